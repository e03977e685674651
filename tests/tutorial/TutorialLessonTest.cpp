// The tutorial prison's lesson on the real map, started as the first prison's: stage 0 while his
// desk is missing, the dug soil and the soil dropped underground, a touch over the hand, the
// jumps of stages 7 and 16-18, the buy tab's demonstrations in stage 22 and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "framework/ExtendedSave.h"
#include "framework/LoadingManager.h"
#include "framework/Localization.h"
#include "frontend/ResultsHandler.h"
#include "hud/BuyTab.h"
#include "hud/ObjectiveArrowMan.h"
#include "hud/ProfilePanelController.h"
#include "hud/UIInventoryView.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "items/CraftedItemTracking.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "tutorial/TouchControlTutorialMan.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "tutorial/TutorialLevelMan.h"
#include "tutorial/TutorialLocation.h"
#include "world/CameraFade.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"

namespace {

using Stage = TutorialLevelMan::TutorialStage;
using Loc = TutorialLocation::Location;

// Plays the tutorial prison on its real map, stepping 60 frames a second, and checks how the stage
// machine reacts to the world. Apart from the desk test, which stays in stage 0, the tests use
// Begin to get past the welcome board and jump to a stage. They then change what the machine
// watches, such as the player's floor, his tutorial location, his pockets or the open panels, and
// run a few frames before looking at the stage, the arrow, the hand or the instruction. A derived
// fixture adds the vendor and his buy tab.
class TutorialLesson : public ::testing::Test {
protected:
    void SetUp() override {
        // The statics outlive a level, so they are cleared before the load as well as after the
        // test; what an earlier test registered must not be found by the new map.
        TutorialLevelMan::ResetStatics();
        ASSERT_TRUE(level.StartTutorial(3000)) << "the tutorial prison loads";
        man = TutorialLevelMan::Instance();
        ASSERT_NE(man, nullptr) << "the map spawns the stage machine";
        me = Player::GetInstance()->character.Get();
        ASSERT_NE(me, nullptr);
    }
    void TearDown() override {
        // The level is a member and is destroyed after TearDown, so the hand is stopped while its
        // scene still exists.
        TouchControlTutorialMan::StopTutorial();
        TutorialLevelMan::ResetStatics();
    }
    // Frames until the stage is reached; false when it is not within max frames.
    bool RunTo(Stage stage, int max = 120) {
        // The stage is compared between frames, so one that is entered and left within a single
        // frame would be missed. If the stage is already current, no frame is run.
        for (int i = 0; i < max && man->Stage() != stage; ++i) level.Frames(1);
        return man->Stage() == stage;
    }
    // Past stage 0, then straight to the stage asked.
    void Begin(Stage stage) {
        // The limit of 1200 frames is 20 seconds of game time, far more than the default of 120,
        // because the level's opening has to play out first.
        ASSERT_TRUE(RunTo(Stage::DismissPanel, 1200)) << "the welcome board goes up";
        if (UIPanelManager* panels = UIPanelManager::GetInstanceIfAny())
            panels->PopPanel(man->BlockingPanel());
        // Closing the board gets two frames to take effect; SetStage then overrides whatever stage
        // that led to.
        level.Frames(2);
        man->SetStage(stage);
    }
    static void At(Loc where) { TutorialLocation::Instance()->SetLocation(where); }
    static ItemContainer* Pockets() { return Player::GetInstance()->character->inventory.Get(); }
    static engine::GameObject* Tiled(const char* key) { return TutorialLevelMan::GetTiledObject(key); }
    static TutorialLevelInfoPanel& Upper() {
        for (TutorialLevelInfoPanel* p : engine::FindObjectsOfType<TutorialLevelInfoPanel>(true))
            if (p->GetGameObject()->GetName().find("Upper") != std::string::npos) return *p;
        throw std::runtime_error("no upper instruction panel");
    }
    static GameWorldManager& World() { return *GameWorldManager::GetInstance(); }
    static TouchControlTutorialMan& Hand() { return *TouchControlTutorialMan::GetInstance(); }
    // Where the hand demonstration points first: its fade starts off the target by the offset.
    // The hand demonstration, once faded in, rests on the object.
    ::testing::AssertionResult HandOn(const engine::Transform* target) {
        // Up to 4 seconds are allowed for the hand to fade in. Positions are read after that wait,
        // because during the fade the hand is not yet on its target.
        for (int i = 0; i < 240 && Hand().State() != TouchControlTutorialMan::ControlTutorialState::Playback;
             ++i)
            level.Frames(1);
        const engine::Vector3 hand = Hand().HandPosition(), at = target->GetPosition();
        // Half a unit of difference in x and y passes; depth is left out, since hand and target
        // may lie in different planes.
        if (std::abs(hand.x - at.x) < 0.5f && std::abs(hand.y - at.y) < 0.5f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the hand is at (" << hand.x << ", " << hand.y << "), "
               << target->GetGameObject()->GetName() << " at (" << at.x << ", " << at.y << ")";
    }

    // The step is a sixtieth of a second, so frame counts in the tests read as time: 120 frames
    // are 2 seconds.
    test::FirstPrisonLevel level{1.0 / 60.0};
    // Both pointers belong to the loaded level and are not owned here; SetUp fills them again for
    // the next test.
    TutorialLevelMan* man = nullptr;
    Character* me = nullptr;
};

TEST_F(TutorialLesson, WithoutHisDeskTheSetUpRunsOnceAndStageZeroWaitsForIt) {
    // His desk is taken off the register before stage 0 first looks.
    GenericItemContainerManager& reg = *GenericItemContainerManager::GetInstance();
    // His desk is the one whose container carries his character ID as owner. The register may hold
    // empty entries, hence the check on `d` first.
    auto mine = std::find_if(reg.Desks.begin(), reg.Desks.end(), [&](const auto& d) {
        return d && d->template GetComponent<ItemContainer>()->GetOwnerID() == *me->characterID;
    });
    ASSERT_NE(mine, reg.Desks.end()) << "the map gives him a desk";
    // The reference is kept so the same desk can be put back later; erasing it from the register
    // leaves the object in the scene.
    const engine::Ref<engine::GameObject> desk = *mine;
    reg.Desks.erase(mine);

    level.Frames(3);
    ASSERT_TRUE(man->Started());
    EXPECT_EQ(man->Stage(), Stage::Startup);
    EXPECT_EQ(me->stats->money, 25);
    // An odd amount serves as a marker: if the set-up ran again, the money would be back at 25.
    me->stats->money = 3;
    level.Frames(30);
    EXPECT_EQ(man->Stage(), Stage::Startup) << "no desk of his: stage 0 holds";
    EXPECT_EQ(me->stats->money, 3) << "the set-up is not redone";
    EXPECT_EQ(engine::FindObjectsOfType<TutorialLevelBlockingInfo>(true).size(), 1u) << "one welcome board";
    // His own desk is off the register now, so this covers the other desks. A second set-up would
    // show here as an extra sock.
    for (const auto& d : reg.Desks) EXPECT_EQ(d->GetComponent<ItemContainer>()->GetItemCount("Sock"), 1);

    reg.Desks.push_back(desk);
    // Two frames are enough for the waiting stage to find the desk and fill it.
    level.Frames(2);
    EXPECT_NE(man->Stage(), Stage::Startup) << "his desk turned up";
    const ItemContainer* his = desk->GetComponent<ItemContainer>();
    // The total of 2 matters beside the two single counts: a screwdriver and a sock, and nothing
    // else left in the desk.
    EXPECT_EQ(his->Count(), 2);
    EXPECT_EQ(his->GetItemCount("Screwdriver"), 1);
    EXPECT_EQ(his->GetItemCount("Sock"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<TutorialLevelBlockingInfo>(true).size(), 1u);
}

TEST_F(TutorialLesson, DugSoilLeavesThePocketsByTheFramesEnd) {
    Begin(Stage::MoveDesk);
    // One frame lets the stage entered by SetStage run before the test interferes.
    level.Frames(1);
    ItemContainer* pockets = Pockets();
    engine::GameObject* soil = ItemManager::GetInstance()->InstantiateItemByName("Soil", false);
    ASSERT_NE(soil, nullptr);
    pockets->AddItem(soil, false, true, true);
    level.Frames(1);
    EXPECT_EQ(pockets->GetItemCount("Soil"), 0);
    // An empty pocket alone could also mean the soil was never added; this flag shows that it was
    // noticed and then taken away.
    EXPECT_TRUE(man->m_bSoilAdded) << "the dig stage gets to know";
    EXPECT_FALSE(man->m_bRefreshInventory) << "the frame's end has refreshed the bar";
}

TEST_F(TutorialLesson, SoilDroppedUndergroundShowsTheMessageAndStaysOffTheFloor) {
    Begin(Stage::MoveDesk);
    level.Frames(1);
    struct Case {
        int playerFloor;
        bool canDropUnderground;
        bool onTheFloor;
    };
    // The first row is the refused drop: player on floor 0, soil not allowed underground. The
    // other two rows change one condition each, and either change lets the soil lie.
    const Case cases[] = {{0, false, false}, {0, true, true}, {1, false, true}};
    for (const Case& c : cases) {
        World().SetPlayersFloor(c.playerFloor, true);
        level.Frames(1);
        engine::GameObject* soil = ItemManager::GetInstance()->InstantiateItemByName("Soil", false);
        ASSERT_NE(soil, nullptr);
        soil->GetComponent<ItemObject>()->bCanDropUnderground = c.canDropUnderground;
        // The item's sorting layer picks the floor it lands on: in the last row the player is on
        // floor 1, yet the soil is looked for in the underground container.
        soil->GetComponent<engine::Renderer>()->SetSortingLayerName("Underground");
        man->PlaceItemInWorld(soil);
        level.Frames(1);
        ItemContainer* ground = World().GetFloor("Underground")->GetFloorContainer();
        // The cast gives null both when no panel is open and when the top one is of another type,
        // so null means no message box on top.
        const auto* box = dynamic_cast<MessageBox*>(UIPanelManager::Instance()->GetTopPanel());
        const std::string what = "player on floor " + std::to_string(c.playerFloor) +
                                 (c.canDropUnderground ? ", may go underground" : "");
        // The list is taken once, so that begin and end below belong to the same vector.
        const std::vector<engine::GameObject*> lying = ground->GetItems();
        EXPECT_EQ(std::find(lying.begin(), lying.end(), soil) != lying.end(), c.onTheFloor) << what;
        if (c.onTheFloor) {
            EXPECT_EQ(box, nullptr) << what;
        } else {
            ASSERT_NE(box, nullptr) << what;
            EXPECT_EQ(box->m_label_message->GetText(), Localization::Get("text.help.soilfail"));
            // The box has to go before the next row, which expects no message on top.
            UIPanelManager::Instance()->PopPanel(const_cast<MessageBox*>(box));
            level.Frames(1);
        }
    }
}

TEST_F(TutorialLesson, AFingerOnTheScreenPausesTheHand) {
    Begin(Stage::MoveDesk);
    level.Frames(1);
    // The test starts the gesture itself, so the pause is checked without depending on which
    // demonstration the stage would run.
    ASSERT_TRUE(TouchControlTutorialMan::StartControlTutorial(
        TouchControlTutorialMan::TouchControlEnum::QuickTap, {Tiled("PlayerVent")}, {}));
    level.Frames(2);
    ASSERT_TRUE(TouchControlTutorialMan::IsPlaying());
    EXPECT_FALSE(Hand().Paused()) << "no finger yet";
    engine::InputEvent finger;
    finger.type = engine::InputEvent::Type::Touch;
    finger.device = engine::InputEvent::kScriptTouch;
    finger.x = 40.0f;
    finger.y = 40.0f;
    // Just the beginning of the touch is queued and no end follows, so the finger counts as newly
    // down in the next frame.
    finger.phase = engine::TouchPhase::Began;
    engine::InputModule::Get()->Queue(finger);
    level.Frames(1);
    EXPECT_TRUE(Hand().Paused());
    // The stage machine keeps its own note of the pause beside the hand's, and both have to agree.
    EXPECT_TRUE(man->m_bTouchTutorialPaused);
}

TEST_F(TutorialLesson, TheHandDrawsAboveTheWindowsItPointsInto) {
    Begin(Stage::CollectDeskItems);
    auto* desk = man->GetObject<UIInventoryView>(TutorialLevelMan::TutorialObjects::DeskUIView);
    ASSERT_NE(desk, nullptr) << "the desk window";
    UIPanelManager::Instance()->PushPanel(desk);
    // The depths are read with the window on the panel stack and a frame run, so the hand has to
    // be above an open window.
    level.Frames(1);
    const engine::UIPanel* hand = Hand().GetGameObject()->GetComponent<engine::UIPanel>();
    ASSERT_NE(hand, nullptr);
    EXPECT_GT(hand->GetDepth(), desk->GetUIPanel()->GetDepth());
    UIPanelManager::Instance()->PopPanel(desk);
}

TEST_F(TutorialLesson, ReachingTheVentFloorWhileTheDeskWaitsGoesOnInTheDuct) {
    Begin(Stage::MoveDesk);
    level.Frames(1);
    ASSERT_EQ(man->Stage(), Stage::MoveDesk);
    EXPECT_TRUE(TutorialLevelMan::IsAtMoveDeskStage());
    // Floor 2 is the duct, as the vent layer check below confirms. The desk has not been moved, so
    // the stage must follow where the player is and not wait for the step he skipped.
    World().SetPlayersFloor(2, true);
    level.Frames(3);
    EXPECT_EQ(man->Stage(), Stage::InVent);
    EXPECT_TRUE(World().IsCurrentLayerVentLayer());
    EXPECT_FALSE(TutorialLevelMan::IsAtMoveDeskStage());
    // The arrow has to move on with the stage, or it would still point at the earlier goal.
    EXPECT_EQ(ObjectiveArrowMan::GetInstance()->TutorialTarget.Get(), Tiled("OtherVent"));
}

TEST_F(TutorialLesson, LeavingTheSpotAboveTheOtherCellGoesBackToTheDuctsInstruction) {
    Begin(Stage::InVentInit);
    World().SetPlayersFloor(2, true);
    for (Stage from : {Stage::ChipOtherVentEquip, Stage::ChipOtherVent, Stage::DropDown}) {
        const std::string name = engine::FieldCodec<Stage>::Format(from);
        // The location is set before the stage, so the stage's first frame already finds him on
        // the spot.
        At(Loc::VentsAboveInmate);
        man->SetStage(from);
        // Stage 17 waits on the spot while the chipping has begun.
        man->m_ActionChippingDone = true;
        // The arrow is cleared in each round; otherwise the target left by the round before would
        // satisfy the last check.
        ObjectiveArrowMan::GetInstance()->TutorialTarget = nullptr;
        level.Frames(1);
        EXPECT_EQ(man->Stage(), from) << "on the spot " << name << " waits";
        // The tracker reports LOST after he leaves one area and before he enters the next.
        // Treating that as having left would throw the lesson back on the way between two areas.
        At(Loc::LOST);
        level.Frames(1);
        EXPECT_EQ(man->Stage(), from) << "between two areas is not away: " << name;
        // A different known area does count as away, and the stage falls back within two frames.
        At(Loc::Vents);
        level.Frames(2);
        EXPECT_EQ(man->Stage(), Stage::InVent) << "from " << name;
        EXPECT_EQ(ObjectiveArrowMan::GetInstance()->TutorialTarget.Get(), Tiled("OtherVent")) << name;
    }
}

// Starts the lesson in the other inmate's cell and looks up the vendor, the profile panel and its
// buy tab, so that the tests can begin by opening the tab.
class TutorialBuying : public TutorialLesson {
protected:
    void SetUp() override {
        TutorialLesson::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the code below would go on with a null `man`.
        if (HasFatalFailure()) return;
        Begin(Stage::InmateCellInit);
        level.Frames(1);
        vendor = engine::GameObject::Find("TutorialVendor");
        ASSERT_NE(vendor, nullptr);
        profile = dynamic_cast<ProfilePanelController*>(Player::GetInstance()->ProfilePanel.Get());
        ASSERT_NE(profile, nullptr);
        tab = profile->GetGameObject()->GetComponentInChildren<BuyTab>(true);
        ASSERT_NE(tab, nullptr);
    }
    void OpenTheBuyTab() {
        vendor->GetComponent<Character>()->isAsleep = false;
        profile->Show(vendor, false);
        // Showing the vendor's profile is what moves the lesson to BuyingSoap; the stage isn't set
        // by hand here.
        ASSERT_TRUE(RunTo(Stage::BuyingSoap, 10));
        ASSERT_TRUE(tab->IsShowing());
        level.Frames(1);
    }
    engine::GameObject* vendor = nullptr;
    ProfilePanelController* profile = nullptr;
    BuyTab* tab = nullptr;
};

TEST_F(TutorialBuying, WithAControllerTheHandPointsAtTheFirstOfferUntilOneIsChosenThenAtTheBuyButton) {
    ControllerMapping* mapping = ControllerMapping::instance();
    ASSERT_NE(mapping, nullptr);
    // The focus is given before the tab opens, because the panel chooses its first offer for a
    // controller as it opens.
    mapping->SetControllerFocused();
    ASSERT_TRUE(TutorialLevelMan::IsControllerOrFireTV());
    OpenTheBuyTab();
    ASSERT_FALSE(tab->m_SlotButtons.empty());
    level.Frames(30);
    // Index 2 asks for the controller's wording; the touch test below asks for 1 with the same
    // set.
    EXPECT_EQ(Upper().ShownKey(), TutorialLevelInfoPanel::ChooseKey(man->m_buySoapKey, 2));
    ASSERT_EQ(tab->selectedSlotIndex(), 0) << "the panel chose the first offer for him";
    ASSERT_TRUE(TouchControlTutorialMan::IsPlaying());
    // An offer is already chosen, so the demonstration skips the list and goes straight to the buy
    // button.
    EXPECT_TRUE(HandOn(tab->m_buyButton->GetTransform()));

    engine::Transform* cross = profile->GetTransform()->Find("PanelCloser/CrossButton");
    ASSERT_NE(cross, nullptr) << "the profile's close button";
    // Selecting something outside the offers drops the chosen one, and the index goes to -1. This
    // is how the test gets to the case where the hand points at the first offer.
    engine::UICamera::SetSelectedObject(cross->GetGameObject());
    level.Frames(2);
    ASSERT_EQ(tab->selectedSlotIndex(), -1);
    ASSERT_TRUE(TouchControlTutorialMan::IsPlaying());
    EXPECT_TRUE(HandOn(tab->m_SlotButtons.front()->GetTransform())) << "no offer chosen";

    // Going back to the offer gives index 0 again, and the running demonstration has to change its
    // target for the second time.
    engine::UICamera::SetSelectedObject(tab->m_SlotButtons.front().Get());
    level.Frames(2);
    ASSERT_EQ(tab->selectedSlotIndex(), 0);
    EXPECT_TRUE(HandOn(tab->m_buyButton->GetTransform())) << "then the buy button";

    // Once the soap is his, the hand taps the panel's cross.
    me->stats->money = 100;
    // Bought by slot number, without pressing the button; the pocket check below then also proves
    // that the first offer is the soap.
    tab->BuyItem(0);
    level.Frames(1);
    ASSERT_EQ(Pockets()->GetItemCount("Bar Of Soap"), 1);
    EXPECT_TRUE(HandOn(cross));
    level.Frames(30);
    EXPECT_EQ(Upper().ShownKey(), TutorialLevelInfoPanel::ChooseKey(man->m_closeBuyTabKey, 2));
    // Controller focus is handed back at the end so that it doesn't carry over.
    mapping->controllerFocus(false);
}

TEST_F(TutorialBuying, WithTouchTheInstructionShowsAndNoHandRuns) {
    // Scheme 1 is touch. It is set before the tab opens, so the stage starts its instruction under
    // that scheme.
    VirtualInputs::SetCurrentControlScheme(1, false);
    ASSERT_FALSE(TutorialLevelMan::IsControllerOrFireTV());
    OpenTheBuyTab();
    level.Frames(30);
    EXPECT_EQ(Upper().ShownKey(), TutorialLevelInfoPanel::ChooseKey(man->m_buySoapKey, 1));
    EXPECT_FALSE(TouchControlTutorialMan::IsPlaying());
    // With a controller a change of selection restarts the hand; here the same kind of change must
    // leave it off.
    engine::UICamera::SetSelectedObject(tab->m_SlotButtons.back().Get());
    level.Frames(2);
    EXPECT_FALSE(TouchControlTutorialMan::IsPlaying());
    // The scheme is set through a static call and would last into the next test, so it goes back
    // to 0.
    VirtualInputs::SetCurrentControlScheme(0, false);
}

// Looks in the saved profile and not in the tracker's memory, so a recipe that was crafted but not
// yet saved gives false. A profile without a list gives false too.
bool ProfileHoldsRecipe(const char* product) {
    ExtendedSave::ItemComboList saved;
    if (!ExtendedSave::Instance()->GetItemComboList(CraftedItemTracking::sCraftedItemsKey, saved))
        return false;
    return std::any_of(saved.begin(), saved.end(),
                       [product](const auto& r) { return r.finalItem == product; });
}

TEST_F(TutorialLesson, AtTheExitTheLessonCountsFadesSavesTheRecipesAndLoadsOn) {
    // A new user starts without recipes from earlier tests, which could otherwise pass for this
    // one's.
    ExtendedSave::Instance()->NewUser();
    Begin(Stage::Escape);
    CraftedItemTracking::Instance()->AddCraftedItem("Sock Mace", "Sock", "Bar Of Soap", "", true);
    StatSystem& stats = *StatSystem::TheInstance();
    // Read now, because the map loaded after the lesson replaces the current one.
    const int levelIndex = MapsConfiguration::GetInstance()->LevelIndex;
    ASSERT_TRUE(MapsConfiguration::CurrentMapData()->IsTutorial);
    // The total is also the index of the next entry: with 3 entries before, the new total is 4 and
    // the new entry is at index 3.
    const int before = stats.GetIDStatTotal(1015);
    level.Frames(5);
    EXPECT_EQ(man->Stage(), Stage::Escape) << "not at the exit yet";
    // Crafting alone doesn't write to the profile; this is the baseline for the check after the
    // fade.
    EXPECT_FALSE(ProfileHoldsRecipe("Sock Mace"));

    At(Loc::Exit);
    level.Frames(1);
    EXPECT_EQ(man->Stage(), Stage::FadeWait);
    ASSERT_EQ(stats.GetIDStatTotal(1015), before + 1);
    EXPECT_EQ(stats.GetIDStatIDFromIndex(1015, before), levelIndex);
    EXPECT_FLOAT_EQ(CameraFade::Instance()->fadeTime, 2.0f);

    // Two seconds of fade, then the loading scene; no results on the way.
    bool loading = false;
    int frames = 0;
    // The count includes the frame in which the loading scene appears. Two seconds of fade are 120
    // frames, inside the band of 100 to 130 checked below, and 200 ends a fade that doesn't
    // finish.
    for (; frames < 200 && !loading; ++frames) {
        level.Frames(1);
        // Looked for in each frame, since a results screen could open and be gone again before
        // loading starts.
        for (ResultsHandler* results : engine::FindObjectsOfType<ResultsHandler>(false))
            ADD_FAILURE() << "a results screen: " << results->GetGameObject()->GetName();
        loading = engine::SceneManager::GetActiveSceneName() == "Loading";
    }
    ASSERT_TRUE(loading);
    EXPECT_GE(frames, 100) << "the fade takes about two seconds";
    EXPECT_LE(frames, 130);
    EXPECT_TRUE(ProfileHoldsRecipe("Sock Mace")) << "the recipes reach the profile";

    // The loading scene goes on to the prison whose lesson it was.
    for (int i = 0; i < 3000 && !LoadingManager::IsLoadingFinished(); ++i) level.Frames(1);
    ASSERT_TRUE(LoadingManager::IsLoadingFinished());
    EXPECT_EQ(MapsConfiguration::CurrentMapData()->MapName, "Vulmo");
}

}  // namespace
