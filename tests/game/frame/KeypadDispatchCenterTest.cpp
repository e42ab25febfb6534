/*
 * Drives the shared back-key hub through registrations, key presses and removals, and reads the
 * outcome from a journal of receiver names. The hub is one instance for the whole process, so a
 * test takes its receivers out again before it ends, while the journal belongs to the fixture and
 * starts empty each time. A press calls the hub directly, without a platform event.
 */
#include "frame/KeypadDispatchCenter.h"
#include "frame/KeypadDelegate.h"
#include "scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A node that notes its name in a shared journal when it gets the back key.
class Receiver : public engine::Node, public KeypadDelegate {
public:
    Receiver(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    void onBackKey() override { journal_.push_back(name_); }

private:
    std::string name_;
    // Refers to the fixture's journal, so a receiver must not get the key once its test has ended.
    std::vector<std::string>& journal_;
};

class KeypadDispatchCenterTest : public ::testing::Test {
protected:
    void press() { hub->keyBackClicked(); }
    engine::RefPtr<Receiver> receiver(const std::string& name) {
        return engine::RefPtr<Receiver>(new Receiver(name, journal));
    }

    KeypadDispatchCenter* hub = KeypadDispatchCenter::getInstance();
    std::vector<std::string> journal;
};

TEST_F(KeypadDispatchCenterTest, OnlyTheNewestReceiverGetsTheKey) {
    auto scene = receiver("scene");
    auto dialog = receiver("dialog");
    hub->addDelegate(scene);
    hub->addDelegate(dialog);
    press();
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog"}));
    hub->removeDelegate(dialog);
    press();
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog", "scene"}));
    hub->removeDelegate(scene);
    press();
    EXPECT_EQ(journal.size(), 2u) << "with no receiver nothing happens";
}

TEST_F(KeypadDispatchCenterTest, PassesOverObjectsThatAreNoReceivers) {
    auto scene = receiver("scene");
    auto plain = engine::Node::create();
    // Registered first, so the key has to get past both later additions to reach it.
    hub->addDelegate(scene);
    hub->addDelegate(plain);
    hub->addDelegate(nullptr);
    press();
    EXPECT_EQ(journal, (std::vector<std::string>{"scene"}));
    hub->removeDelegate(plain);
    hub->removeDelegate(scene);
}

TEST_F(KeypadDispatchCenterTest, HoldsEachRegistrationAndRemovesOneAtATime) {
    auto scene = receiver("scene");
    auto layer = receiver("layer");
    hub->addDelegate(scene);
    hub->addDelegate(layer);
    hub->addDelegate(scene);
    // One reference is the test's own handle and two are the hub's: 1 + 2 = 3.
    EXPECT_EQ(scene->getReferenceCount(), 3u) << "held once per registration";
    // From scene, layer, scene this takes out the older scene entry and leaves layer, scene. Were
    // the newest entry removed, the next press would note "layer".
    hub->removeDelegate(scene);
    press();
    EXPECT_EQ(journal, (std::vector<std::string>{"scene"})) << "the later registration of scene stays newest";
    hub->removeDelegate(scene);
    press();
    EXPECT_EQ(journal, (std::vector<std::string>{"scene", "layer"}));
    hub->removeDelegate(layer);
    EXPECT_EQ(scene->getReferenceCount(), 1u);
}

TEST_F(KeypadDispatchCenterTest, AReceiverMayLeaveWhileItHandlesTheKey) {
    class Leaving : public engine::Node, public KeypadDelegate {
    public:
        void onBackKey() override { KeypadDispatchCenter::getInstance()->removeDelegate(this); }
    };
    // Compared with the count at the start, not with zero, since the hub outlives single tests.
    const size_t before = hub->receiverCount();
    // The hub holds the only handle: the receiver must survive its own removal until it returns.
    hub->addDelegate(new Leaving());
    press();
    EXPECT_EQ(hub->receiverCount(), before);
}

} // namespace
