/*
 * Back and menu presses are sent through a dispatcher to listeners that write into one shared
 * journal, whose order shows who was called and when. The cases cover double registration and
 * listeners that are added or removed while a press is being delivered.
 */
#include "input/KeypadDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::KeypadDispatcher;
using engine::KeypadListener;

namespace {

class RecordingListener : public KeypadListener {
public:
    RecordingListener(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    void keyBackClicked() override {
        // Written before the hook runs, so the call is on record even if the hook unregisters this
        // listener.
        journal_.push_back(name_ + " back");
        if (onBack) {
            onBack();
        }
    }
    void keyMenuClicked() override { journal_.push_back(name_ + " menu"); }

    std::function<void()> onBack;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

TEST(KeypadDispatcher, DeliversToEveryListenerInRegistrationOrderOnce) {
    KeypadDispatcher dispatcher;
    Journal journal;
    RecordingListener hub("hub", journal), other("other", journal);
    dispatcher.addDelegate(&hub);
    dispatcher.addDelegate(&other);
    // Registering again neither adds a second call nor moves the listener behind the other one.
    dispatcher.addDelegate(&hub);

    dispatcher.dispatchBackKey();
    dispatcher.dispatchMenuKey();

    EXPECT_EQ(journal, (Journal{"hub back", "other back", "hub menu", "other menu"}));
}

TEST(KeypadDispatcher, ChangesDuringAPressApplyFromTheNextPress) {
    KeypadDispatcher dispatcher;
    Journal journal;
    RecordingListener first("first", journal), second("second", journal), added("added", journal);
    dispatcher.addDelegate(&first);
    dispatcher.addDelegate(&second);
    // Runs in the middle of the first press. The second listener is removed before its turn and
    // gets nothing even from this press, while the added one has to wait for the next.
    first.onBack = [&] {
        dispatcher.removeDelegate(&first);
        dispatcher.removeDelegate(&second);
        dispatcher.addDelegate(&added);
    };

    dispatcher.dispatchBackKey();
    dispatcher.dispatchBackKey();

    EXPECT_EQ(journal, (Journal{"first back", "added back"}));
}

} // namespace
