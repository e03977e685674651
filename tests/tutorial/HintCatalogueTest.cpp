// The catalogue's triggers: the places (cutlery on the second visit, the cell after roll call,
// the gym lost behind another clipboard), the workout bubbles, and the bed sheet waiting for the
// panel to close.
#include <gtest/gtest.h>

#include <optional>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "TestHints.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "hud/UIWorkoutController.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "tutorial/ChainedHints.h"
#include "tutorial/GymHints.h"
#include "tutorial/PlaceHints.h"

namespace {

using Id = TutorialManager::Tutorials;
using At = PlayerLocation;

// Puts a player with an inventory beside the hint panels and lets the hints find their own
// triggers. A test adds its hints, calls Start, then changes the player's location, the current
// workout or the inventory and runs frames for the hints to notice. Results are read from the
// clipboard (modal), the bubble and the manager's pending set. Hints go in before Start, so that
// they are present when loading finishes.
class HintCatalogue : public testing::Test {
protected:
    // The members are built before this body runs, so the app already exists when the player is
    // created. The folder override is in place before Start runs the first frame.
    HintCatalogue() {
        engine::Files::SetDataFolderOverride(folder.Path());
        engine::GameObject* me = engine::GameObject::Create("Player");
        me->SetTag("Player");
        character = me->AddComponent<Character>();
        character->inventory = me->AddComponent<ItemContainer>();
        character->inventory->iMaxNumItems = 6;
        player = me->AddComponent<Player>();
        player->character = character;
    }
    // Runs before the members are destroyed, so the override stops naming the scratch folder while
    // that folder still exists.
    ~HintCatalogue() override { engine::Files::SetDataFolderOverride(""); }
    void Start() {
        app.Frames(1);
        test::TestHints::FinishLoading();
        app.Frames(2);
    }
    // 72 frames are 1.2 s at 60 frames a second, past the first second in which a clipboard
    // ignores the buttons. The last frame lets whatever waited for the closing happen.
    void Close() {
        app.Frames(72);
        hints.modal->OnSelect();
        app.Frames(1);
    }
    test::ScratchFolder folder;
    test::TestApp app;
    test::TestHints hints;
    Character* character = nullptr;
    Player* player = nullptr;
};

TEST_F(HintCatalogue, ThePlacesShowTheirHintsInTheOrderThePlayerMeetsThem) {
    hints.Add<CutleryHint>();
    hints.Add<ClimbHint>();
    hints.Add<GymFacilitiesTutorial>();
    auto* escape = hints.Add<EscapeTutorial>();
    Start();
    // An empty clipboard means that none may be showing, while an empty bubble is simply not
    // checked.
    struct Step {
        At at;
        std::optional<Id> clipboard, bubble;
        const char* what;
    } steps[] = {
        {At::MealHall, std::nullopt, std::nullopt, "the first visit to the meal hall"},
        {At::NowhereSpecial, std::nullopt, std::nullopt, "out again"},
        {At::MealHall, Id::BasicTools, std::nullopt, "the second visit: the cutlery"},
        {At::PlayerCell, std::nullopt, std::nullopt, "a cell before any roll call"},
        {At::Rollcall, std::nullopt, std::nullopt, "roll call"},
        {At::PlayerCell, std::nullopt, Id::Climbing, "a cell after roll call"},
    };
    // The steps build on each other: the second meal hall visit needs the first one and the step
    // outside, and the last cell visit needs the roll call.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        player->location = s.at;
        app.Frames(2);
        EXPECT_EQ(hints.modal->ShownHint(), s.clipboard);
        if (s.bubble) EXPECT_EQ(hints.bubble->ShownHint(), s.bubble);
        // Left open, this clipboard would still be showing in the next step, which expects none.
        if (s.clipboard) Close();
    }
    // Into the gym while another clipboard is open: its clipboard is lost for this level.
    escape->Show();
    app.Frames(1);
    player->location = At::Gym;
    app.Frames(2);
    Close();
    // Leaving and entering again makes a second visit with no clipboard in the way, which shows
    // that the missed one is not tried again.
    player->location = At::NowhereSpecial;
    app.Frames(2);
    player->location = At::Gym;
    app.Frames(2);
    EXPECT_FALSE(hints.modal->IsShowing());
    EXPECT_TRUE(hints.manager->GetTutorialPending(Id::GymTutorial)) << "shown in a later level";
}

TEST_F(HintCatalogue, AWorkoutShowsItsMachinesBubbleOnceAndOthersNothing) {
    hints.Add<GymWeightsHint>();
    hints.Add<GymTreadmillHint>();
    auto* gym = engine::GameObject::Create("Workout")->AddComponent<UIWorkoutController>();
    Start();
    // Both machine hints are live but only the weights are in use, so the treadmill's must stay
    // pending.
    gym->m_CurrentWorkout = WorkoutEnum::Weights;
    app.Frames(2);
    EXPECT_EQ(hints.bubble->ShownHint(), Id::Weights);
    EXPECT_FALSE(hints.manager->GetTutorialPending(Id::Weights));
    EXPECT_TRUE(hints.manager->GetTutorialPending(Id::Treadmill));
}

TEST_F(HintCatalogue, ABedSheetPickedUpWhileAClipboardShowsOpensItsOwnTheFrameAfterItCloses) {
    hints.Add<PickedUpBedSheet>();
    auto* escape = hints.Add<EscapeTutorial>();
    Start();
    escape->Show();
    app.Frames(1);
    engine::GameObject* sheet = engine::GameObject::Create("Bed Sheet");
    sheet->AddComponent<ItemObject>();
    sheet->SetTag("GameItem");
    ASSERT_TRUE(character->inventory->AddItem(sheet, false, false, true));
    // The sheet is already in the inventory, yet its hint has to wait here and neither replace the
    // open clipboard nor get lost.
    app.Frames(3);
    EXPECT_EQ(hints.modal->ShownHint(), Id::EscapePanel);
    app.Frames(72);
    // Closed by hand instead of with Close(), whose extra frame would skip the moment when no
    // clipboard shows.
    hints.modal->OnSelect();
    EXPECT_FALSE(hints.modal->IsShowing());
    app.Frames(1);
    EXPECT_EQ(hints.modal->ShownHint(), Id::PickedUpBedSheet);
}

}  // namespace
