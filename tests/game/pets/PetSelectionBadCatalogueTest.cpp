/*
 * Opens the pet screen on pet lists that are too short, name a pet without pictures or are not
 * valid JSON, and checks that it still works. One test runs through it all: it compares the pets
 * shown, counts the logged complaints, taps the empty columns and then leaves by way of the
 * dialog. The step that answers yes comes last because it replaces the screen the other steps use.
 */
#include "DataContainer/DataContainer.h"
#include "PetSession.h"
#include "frame/GameLayerBase.h"
#include "frame/MyDialog.h"
#include "support/CasePrinters.h"
#include "support/LogCapture.h"
#include "support/OwnCatalogue.h"

#include <gmock/gmock.h>

using engine::Point;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using test_cases::PrintTo;

struct Catalogue {
    const char* name;
    const char* babys;
    // Indices of the pets expected on the screen; an index is also the pet's column.
    std::vector<int> shown;
};

class PetScreenWithCatalogue : public PetScreen, public ::testing::WithParamInterface<Catalogue> {
protected:
    // As a member it is built before SetUp and the test body run, so the list is in place before
    // the screen opens.
    OwnCatalogue catalogue{"babys.json", GetParam().babys};
};

TEST_P(PetScreenWithCatalogue, ShowsThePetsItCanAndStillLeadsBackToTheMenu) {
    const LogCapture log;
    openSettledPetScreen();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getBackground()->pictureName(), "bg/bg_select_figure.jpg");
    EXPECT_THAT(petIndices(), ElementsAreArray(GetParam().shown));
    for (int index : GetParam().shown) {
        // A missing pet leaves its column empty and the others do not close up: with index 1 gone,
        // index 2 still stands at 149 + 484 = 633.
        EXPECT_NEAR(pet(index)->getPositionX(), 149 + 242 * static_cast<float>(index), 0.01) << index;
    }
    // Every index past the end of the list is reported, none crashes.
    const int pastTheEnd = 4 - static_cast<int>(DataContainer::getInstance()->getBabyCount());
    EXPECT_THAT(log.lines(),
                Contains("Assert failed: 查找的baby index必须比baby size要小").Times(pastTheEnd));

    // Where a pet is missing nothing answers.
    for (int column = 0; column < 4; ++column) {
        if (!pet(column)) {
            driver().tap({149 + 242 * static_cast<float>(column), 363});
        }
    }
    // Longer than the half second between a laugh and the house, so a pick by mistake would have
    // replaced the screen by now.
    driver().wait(1.0);
    EXPECT_THAT(laughs(), IsEmpty());
    ASSERT_NE(screen(), nullptr);

    driver().backKey();
    ASSERT_TRUE(runningSceneShows("Do you want to start over?"));
    // Answering no must leave the screen usable, since the home button is tried on it next.
    answerDialog(MyDialog::kNoButton);
    ASSERT_NE(screen(), nullptr);

    engine::Node* home = screen()->getChildByTag(GameLayerBase::kHomeTag);
    ASSERT_NE(home, nullptr);
    driver().tap(centreOf(home->getChildren()[0]));
    ASSERT_TRUE(runningSceneShows("Do you want to start over?"));
    answerDialog(MyDialog::kYesButton);
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PetScreenWithCatalogue,
    ::testing::Values(
        Catalogue{"TwoPets", R"({"babys": [{"item": "cat"}, {"item": "dog"}]})", {0, 1}},
        Catalogue{"PetWithoutPictures",
                  R"({"babys": [{"item": "cat"}, {"item": "ghost"}, {"item": "dog"}, {"item": "puppy"}]})",
                  {0, 2, 3}},
        Catalogue{"NotJson", R"({"babys": [{"item": "cat"}, )", {}}),
    [](const ::testing::TestParamInfo<Catalogue>& info) { return std::string(info.param.name); });

} // namespace
