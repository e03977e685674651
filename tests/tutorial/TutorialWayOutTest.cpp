// The tutorial's later stages on the real map, set directly: the dropped mace, the doors and the
// guard, the dropped outfit, the hole's ways down and up, digging up, and which demonstrations
// each scheme gets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "hud/CraftDialogView.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/PausePlayerPanel.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/Door.h"
#include "regime/DoorManager.h"
#include "tutorial/TouchControlTutorialMan.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "tutorial/TutorialLevelMan.h"
#include "tutorial/TutorialLocation.h"
#include "tutorial/WorldButtonHighlight.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/TransitionDirection.h"

namespace {

using Stage = TutorialLevelMan::TutorialStage;
using Obj = TutorialLevelMan::TutorialObjects;
using Loc = TutorialLocation::Location;

// Turns a stage into its name, so that failure messages are readable without looking up numbers.
std::string Name(Stage s) {
    return engine::FieldCodec<Stage>::Format(s);
}

// Each test runs the real level but jumps straight to the stage it is about. What the earlier
// stages would have left behind, such as items, a worn outfit or a location, has to be set up by
// the test itself.
class TutorialWayOut : public ::testing::Test {
protected:
    // Statics are cleared before the level starts, so nothing carries over from a previous test.
    // The tutorial is then run up to the welcome board and the board is removed. A failed ASSERT
    // in here keeps the test body from running, so the tests can use man and me without checking
    // them.
    void SetUp() override {
        TutorialLevelMan::ResetStatics();
        ASSERT_TRUE(level.StartTutorial(3000)) << "the tutorial prison loads";
        man = TutorialLevelMan::Instance();
        ASSERT_NE(man, nullptr);
        me = Player::GetInstance()->character.Get();
        ASSERT_NE(me, nullptr);
        // At 60 frames a second the limit is 20 seconds of game time; the loop ends as soon as the
        // stage is reached.
        for (int i = 0; i < 1200 && man->Stage() != Stage::DismissPanel; ++i) level.Frames(1);
        ASSERT_EQ(man->Stage(), Stage::DismissPanel) << "the welcome board goes up";
        // The board is taken off the stack directly, without its fade, and two frames let the
        // tutorial notice.
        UIPanelManager::Instance()->PopPanel(man->BlockingPanel());
        level.Frames(2);
    }
    // Controller focus, control scheme and the hand are reached through statics, so a test that
    // changed them would otherwise affect the next one. The mapping can be missing when SetUp
    // failed early, hence the check.
    void TearDown() override {
        if (ControllerMapping* mapping = ControllerMapping::instance()) mapping->controllerFocus(false);
        VirtualInputs::SetCurrentControlScheme(0, false);
        TouchControlTutorialMan::StopTutorial();
        TutorialLevelMan::ResetStatics();
    }
    // Sets the stage and lets the tutorial react. Many stages, the Init ones above all, move on by
    // themselves within a frame or two, so a test that must catch a stage before that passes 1.
    void Go(Stage stage, int frames = 2) {
        man->SetStage(stage);
        level.Frames(frames);
    }
    // Changes only the location the tutorial is told about; the character himself does not move.
    static void At(Loc where) { TutorialLocation::Instance()->SetLocation(where); }
    static ItemContainer* Pockets() { return Player::GetInstance()->character->inventory.Get(); }
    static GameWorldManager& World() { return *GameWorldManager::GetInstance(); }
    // Creates the item, puts it in his pockets and runs a frame so that the tutorial sees it. A
    // failed creation is recorded but still returns null, so callers that go on to use the item
    // check it themselves.
    engine::GameObject* Give(const char* item) {
        engine::GameObject* obj = ItemManager::GetInstance()->InstantiateItemByName(item, false);
        EXPECT_NE(obj, nullptr) << item;
        if (obj) Pockets()->AddItem(obj, false, true, true);
        level.Frames(1);
        return obj;
    }
    // Null when the tutorial has no fighter registered.
    Character* Guard() {
        auto* fighter = man->GetObject<engine::GameObject>(Obj::TutorialFighter);
        return fighter ? fighter->GetComponent<Character>() : nullptr;
    }
    // Whether every cell door of the inmate next door is locked; false without one.
    static ::testing::AssertionResult NeighboursDoorLocked() {
        int doors = 0, locked = 0;
        for (const auto& obj : DoorManager::GetInstance()->CellDoors) {
            const Door* door = obj ? obj->GetComponent<Door>() : nullptr;
            // Empty entries and the doors of other inmates are passed over, so they cannot sway
            // the result.
            if (!door || door->OwnerID != "Prisoner03") continue;
            ++doors;
            locked += door->IsLocked() ? 1 : 0;
        }
        // Without the first condition, finding no door at all would count as success, since 0
        // equals 0. One locked door out of two is a failure.
        if (doors > 0 && locked == doors) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << locked << " of " << doors << " doors locked";
    }
    void UseController() {
        ControllerMapping::instance()->SetControllerFocused();
        ASSERT_TRUE(TutorialLevelMan::IsControllerOrFireTV());
    }
    void UseTouch() {
        VirtualInputs::SetCurrentControlScheme(1, false);
        ASSERT_FALSE(TutorialLevelMan::IsControllerOrFireTV());
    }
    // The controller's focus has to be given up before touch is chosen, because as long as it
    // lasts IsControllerOrFireTV stays true whatever the scheme, and the check in UseTouch would
    // fail.
    void UseScheme(bool controller) {
        if (controller) {
            UseController();
        } else {
            ControllerMapping::instance()->controllerFocus(false);
            UseTouch();
        }
    }
    static TouchControlTutorialMan& Hand() { return *TouchControlTutorialMan::GetInstance(); }
    // The demonstration comes onto the object: within a few pixels of it while fading in or
    // early in its playback (a drag leaves it at once).
    ::testing::AssertionResult HandOn(const engine::GameObject* target) {
        if (!target) return ::testing::AssertionFailure() << "no target";
        using State = TouchControlTutorialMan::ControlTutorialState;
        // Read once, before the first frame, so the target has to be at rest by the time this is
        // called.
        const engine::Vector3 at = target->GetTransform()->GetPosition();
        float nearest = 1e9f;
        engine::Vector3 closest{};
        // Gives up after 240 frames, four seconds, or after ten frames of playback, when a drag
        // would already be well on its way to its destination.
        for (int i = 0, playing = 0; i < 240 && playing < 10; ++i) {
            level.Frames(1);
            if (Hand().State() == State::Playback) ++playing;
            // An idle hand is not demonstrating anything, so where it happens to be does not
            // count.
            if (Hand().State() == State::Idle) continue;
            const engine::Vector3 hand = Hand().HandPosition();
            const float d = std::hypot(hand.x - at.x, hand.y - at.y);
            if (d < nearest) nearest = d, closest = hand;
        }
        if (nearest < 2.0f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the hand came to (" << closest.x << ", " << closest.y << "), " << target->GetName()
               << " is at (" << at.x << ", " << at.y << ")";
    }
    // The pause menu pushed on the page asked.
    MainPauseMenuPanel* OpenMenu(MainPauseMenuPanel::EPanelType page) {
        auto* menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        // The page has to be chosen before the push, since the push is what brings the menu up.
        MainPauseMenuPanel::SetPanelToOpen(page);
        UIPanelManager::Instance()->PushPanel(menu);
        level.Frames(3);
        return menu;
    }
    // Moves an item from his pockets into another container, as a drag does.
    void Move(engine::GameObject* item, ItemContainer* to) {
        // The item leaves the pockets before it enters the other container. If the removal fails,
        // the helper returns without adding it, so the item never ends up in both.
        ASSERT_TRUE(Pockets()->RemoveItem(item, false, false));
        ASSERT_TRUE(to->AddItem(item, false, true, true));
        level.Frames(1);
    }
    // The tile is worked out from the position of the hole object, and the same index is used on
    // the floor above and the floor below.
    GameFloor::TileIndex HoleTile() {
        const auto* hole = man->GetObject<engine::GameObject>(Obj::Hole);
        return World().WorldPointToTileIndex(hole->GetTransform()->GetPosition());
    }

    // One step is a sixtieth of a second, so 60 frames in these tests are one second of game time.
    test::FirstPrisonLevel level{1.0 / 60.0};
    TutorialLevelMan* man = nullptr;
    Character* me = nullptr;
};

// Follows the mace from his pockets to the floor and back. The floor stage is a detour: picking
// the mace up returns to equipping it and not to an earlier or later part of the tutorial.
TEST_F(TutorialWayOut, TheMaceOutOfHisPocketsIsHighlightedOnTheFloorUntilHePicksItUp) {
    engine::GameObject* mace = Give("Sock Mace");
    ASSERT_NE(mace, nullptr);
    // The mace was handed to him instead of being crafted, so the tutorial has to be told which
    // object it is before it can follow it.
    man->AddObject(Obj::SockMace, mace);
    Go(Stage::EquipWeaponInit);
    // Both stages are accepted because the Init stage may already have handed over to the next
    // one.
    ASSERT_TRUE(man->Stage() == Stage::EquipWeapon || man->Stage() == Stage::EquipWeaponInit)
        << Name(man->Stage());

    ASSERT_TRUE(Pockets()->RemoveItem(mace, false, false));
    man->PlaceItemInWorld(mace);
    level.Frames(2);
    EXPECT_EQ(man->Stage(), Stage::WeaponOnFloor);
    ASSERT_TRUE(man->HighlightShowing()) << "the floor highlight";
    EXPECT_EQ(man->Highlight()->m_target.Get(), mace->GetTransform());

    Pockets()->AddItem(mace, false, true, true);
    level.Frames(1);
    EXPECT_TRUE(man->Stage() == Stage::EquipWeaponInit || man->Stage() == Stage::EquipWeapon)
        << "picked up: " << Name(man->Stage());
}

TEST_F(TutorialWayOut, LeavingAndFightingNeedTheMaceUnlessTheGuardIsDown) {
    engine::GameObject* mace = Give("Sock Mace");
    ASSERT_NE(mace, nullptr);
    Character* guard = Guard();
    ASSERT_NE(guard, nullptr);
    struct Case {
        Stage from;
        bool armed, guardDown;
        Loc where;
        Stage to;
    };
    // While he is still in the cell, ExitDoor waits. In the hallway it goes to the fight when he
    // is armed and back to equipping when he is not. During the fight a knocked-out guard decides
    // first: the last row is unarmed, yet it leads to LootGuard and not to EquipWeaponInit.
    const Case cases[] = {
        {Stage::ExitDoor, true, false, Loc::InmateCell, Stage::ExitDoor},
        {Stage::ExitDoor, true, false, Loc::Hallway, Stage::AttackGuard},
        {Stage::ExitDoor, false, false, Loc::Hallway, Stage::EquipWeaponInit},
        {Stage::AttackGuard, true, false, Loc::Hallway, Stage::AttackGuard},
        {Stage::AttackGuard, false, false, Loc::Hallway, Stage::EquipWeaponInit},
        {Stage::AttackGuard, true, true, Loc::Hallway, Stage::LootGuard},
        {Stage::AttackGuard, false, true, Loc::Hallway, Stage::LootGuard},
    };
    for (const Case& c : cases) {
        const std::string what =
            Name(c.from) + (c.armed ? ", armed" : ", unarmed") + (c.guardDown ? ", guard down" : "");
        // Only what he holds changes from case to case; the test does not take the mace out of his
        // pockets.
        me->weapon(c.armed ? mace->GetComponent<ItemObject>() : nullptr);
        ASSERT_EQ(me->weapon() != nullptr, c.armed) << what;
        guard->isKnockedOut = c.guardDown;
        At(c.where);
        // The weapon, the guard and the location are set before the stage, so the one frame that
        // follows judges the complete case. A longer run could carry the tutorial past the
        // expected stage.
        man->SetStage(c.from);
        level.Frames(1);
        EXPECT_EQ(man->Stage(), c.to) << what << ": " << Name(man->Stage());
    }
    guard->isKnockedOut = false;
}

// The hallway is the one place of the three where the door must be locked. LOST, the state between
// two areas, counts like the inside, so the door has to open again after having been locked.
TEST_F(TutorialWayOut, DuringTheFightTheNeighboursDoorIsOpenWhileHeIsInsideAndLockedInTheHallway) {
    engine::GameObject* mace = Give("Sock Mace");
    ASSERT_NE(mace, nullptr);
    me->weapon(mace->GetComponent<ItemObject>());
    // The rule holds for both stages, and each starts again from inside, so the second round also
    // begins with a locked-to-open change or an open door.
    for (const Stage fight : {Stage::AttackGuard, Stage::LootGuard}) {
        At(Loc::InmateCell);
        Go(fight, 1);
        EXPECT_FALSE(NeighboursDoorLocked()) << "inside, " << Name(fight);
        At(Loc::Hallway);
        level.Frames(1);
        EXPECT_TRUE(NeighboursDoorLocked()) << "in the hallway, " << Name(fight);
        At(Loc::LOST);
        level.Frames(1);
        EXPECT_FALSE(NeighboursDoorLocked()) << "between areas, " << Name(fight);
    }
}

TEST_F(TutorialWayOut, TheOutfitOnTheFloorIsHighlightedAndPickingItUpGoesBackToTheMenu) {
    engine::GameObject* outfit = ItemManager::GetInstance()->InstantiateItemByName("Guards Outfit", false);
    ASSERT_NE(outfit, nullptr);
    // The outfit gets his position before it is placed in the world, so it lies on the floor right
    // where he stands.
    outfit->GetTransform()->SetPosition(me->GetTransform()->GetPosition());
    man->PlaceItemInWorld(outfit);
    man->AddObject(Obj::GuardOutfit, outfit);
    // The Init stage is expected to pass to OutfitOnFloor within the two frames Go runs.
    Go(Stage::OutfitOnFloorInit);
    EXPECT_EQ(man->Stage(), Stage::OutfitOnFloor);
    ASSERT_TRUE(man->HighlightShowing());
    EXPECT_EQ(man->Highlight()->m_target.Get(), outfit->GetTransform());
    // Picking it up does not put it on. That is why the tutorial returns to opening the pause
    // menu, where the outfit can be equipped.
    Pockets()->AddItem(outfit, false, true, true);
    level.Frames(1);
    EXPECT_TRUE(man->Stage() == Stage::OpenPauseMenu2Init || man->Stage() == Stage::OpenPauseMenu2)
        << Name(man->Stage());
}

TEST_F(TutorialWayOut, DroppingOnlyTheInmatesOutfitMovesOnAndTheDisguiseOffGoesBack) {
    // The disguise has to be on already, because without it DropOutfit falls back to EquipOutfit,
    // as the loop at the end of this test shows.
    ASSERT_TRUE(me->GiveOutfit(Character::eOutfit::Guard));
    ASSERT_EQ(me->currentOutfit, Character::eOutfit::Guard);
    // The sock is there to be dropped first: permission to drop covers any item, but only the
    // inmate's outfit completes the stage.
    engine::GameObject* sock = Give("Sock");
    engine::GameObject* own = Give("Inmates outfit");
    ASSERT_NE(sock, nullptr);
    ASSERT_NE(own, nullptr);
    Go(Stage::DropOutfit);
    ASSERT_EQ(man->Stage(), Stage::DropOutfit);
    EXPECT_TRUE(TutorialLevelMan::CanDropItems()) << "dropping is allowed here";

    ASSERT_TRUE(Pockets()->RemoveItem(sock, false, false));
    man->PlaceItemInWorld(sock);
    level.Frames(2);
    EXPECT_EQ(man->Stage(), Stage::DropOutfit) << "another item";
    EXPECT_TRUE(TutorialLevelMan::CanDropItems());

    ASSERT_TRUE(Pockets()->RemoveItem(own, false, false));
    man->PlaceItemInWorld(own);
    level.Frames(2);
    EXPECT_EQ(man->Stage(), Stage::GoToHole);
    // Permission to drop ends together with the stage.
    EXPECT_FALSE(TutorialLevelMan::CanDropItems());

    for (const Stage s : {Stage::DropOutfit, Stage::GoToHole}) {
        ASSERT_TRUE(me->GiveOutfit(Character::eOutfit::Guard)) << Name(s);
        // The first one was dropped above, so DropOutfit needs another in his pockets. GoToHole
        // comes after the drop and does without.
        if (s == Stage::DropOutfit) Give("Inmates outfit");
        Go(s, 1);
        ASSERT_EQ(man->Stage(), s);
        // Taking the outfit off hands the item back to the test, which destroys it at the end of
        // the round so that it is not left over for the next one.
        ItemObject* worn = me->TakeOutfit();
        ASSERT_NE(worn, nullptr);
        level.Frames(1);
        EXPECT_TRUE(man->Stage() == Stage::EquipOutfit)
            << "the disguise off in " << Name(s) << ": " << Name(man->Stage());
        EXPECT_FALSE(TutorialLevelMan::CanDropItems()) << Name(s);
        engine::Destroy(worn->GetGameObject());
    }
}

// The hole is two separate links, up from Underground and down from Prison, and each closes once
// he has used the other direction. He can therefore neither turn back before digging nor return
// after getting out.
TEST_F(TutorialWayOut, DownTheHoleTheWayUpClosesAndOutTheWayDownCloses) {
    GameFloor* under = World().GetFloor("Underground");
    GameFloor* prison = World().GetFloor("Prison");
    ASSERT_NE(under, nullptr);
    ASSERT_NE(prison, nullptr);
    const GameFloor::TileIndex hole = HoleTile();
    ASSERT_TRUE(under->IsValidTransitionPoint(hole, TransitionDirection::Up)) << "the hole leads up";
    ASSERT_TRUE(prison->IsValidTransitionPoint(hole, TransitionDirection::Down)) << "and down";

    ASSERT_TRUE(me->GiveOutfit(Character::eOutfit::Guard));
    Go(Stage::GoToHole);
    EXPECT_EQ(man->Stage(), Stage::GoToHole) << "still above";
    // Floor 0 is the underground one. He is moved there directly, without walking into the hole.
    World().SetPlayersFloor(0, true);
    level.Frames(2);
    EXPECT_TRUE(man->Stage() == Stage::PickUpShovelInit || man->Stage() == Stage::PickUpShovel)
        << Name(man->Stage());
    EXPECT_FALSE(under->IsValidTransitionPoint(hole, TransitionDirection::Up)) << "no way back up";
    // Only the way up closes at this point; the way down stays until he has left.
    EXPECT_TRUE(prison->IsValidTransitionPoint(hole, TransitionDirection::Down));

    // Jumps over the shovel and the digging, since only the change of floor matters for this
    // stage.
    Go(Stage::LeaveHole);
    EXPECT_EQ(man->Stage(), Stage::LeaveHole) << "still below";
    // The index is taken from the floor object, so the test does not depend on how the floors are
    // numbered.
    World().SetPlayersFloor(prison->m_GeneralLayerIndex, true);
    level.Frames(2);
    EXPECT_EQ(man->Stage(), Stage::Escape);
    EXPECT_FALSE(prison->IsValidTransitionPoint(hole, TransitionDirection::Down)) << "no way back down";
}

TEST_F(TutorialWayOut, DiggingUpAnywhereButTheMarkedSpotDoesNotMoveOn) {
    GameFloor* under = World().GetFloor("Underground");
    ASSERT_NE(under, nullptr);
    engine::GameObject* spot = TutorialLevelMan::GetTiledObject("DigUpLocation");
    ASSERT_NE(spot, nullptr);
    const GameFloor::TileIndex marked = World().WorldPointToTileIndex(spot->GetTransform()->GetPosition());
    // He is put below ground before the stage is set, as he would be when digging up.
    World().SetPlayersFloor(0, true);
    Go(Stage::DigUp);
    ASSERT_EQ(man->Stage(), Stage::DigUp);
    // Two tiles along x from the marked one, in the same row, so only the position tells the two
    // openings apart.
    const GameFloor::TileIndex elsewhere{marked.x + 2.0f, marked.y};
    // Adding the transition point stands for the finished dig. The first one is valid too, as the
    // check after it confirms, so the stage can only be holding because of where it is.
    under->AddUpTransitionPoint(elsewhere, GameFloor::TransitionFlagsEnum::Normal);
    ASSERT_TRUE(under->IsValidTransitionPoint(elsewhere, TransitionDirection::Up));
    level.Frames(3);
    EXPECT_EQ(man->Stage(), Stage::DigUp) << "dug up elsewhere";
    under->AddUpTransitionPoint(marked, GameFloor::TransitionFlagsEnum::Normal);
    level.Frames(1);
    EXPECT_EQ(man->Stage(), Stage::LeaveHole);
}

// The shovel's tap (50) and the outfit's drop (46) are shown to a controller only.
TEST_F(TutorialWayOut, TheShovelAndDropDemonstrationsSkipTouch) {
    // The worn disguise keeps DropOutfit from falling back, and the shovel and the inmate's outfit
    // are what the two stages ask him to use.
    ASSERT_TRUE(me->GiveOutfit(Character::eOutfit::Guard));
    Give("Sturdy Shovel");
    Give("Inmates outfit");
    for (const bool controller : {true, false}) {
        UseScheme(controller);
        const char* scheme = controller ? "controller" : "touch";
        for (const Stage s : {Stage::EquipShovelInit, Stage::DropOutfit}) {
            // Ends whatever the previous round started, so IsPlaying answers for this stage and
            // scheme alone.
            TouchControlTutorialMan::StopTutorial();
            Go(s, 1);
            level.Frames(1);
            // In both stages the hand must run exactly when the controller is in use, giving two
            // rounds with it and two without.
            EXPECT_EQ(TouchControlTutorialMan::IsPlaying(), controller) << Name(s) << ", " << scheme;
        }
    }
}

// The hand aims at whatever is still missing from the table, so each Move below changes its
// target, and with both ingredients placed the craft button remains.
TEST_F(TutorialWayOut, WithAControllerTheCraftingHandGoesToTheSockThenTheSoapThenTheCraftButton) {
    engine::GameObject* sock = Give("Sock");
    engine::GameObject* soap = Give("Bar Of Soap");
    ASSERT_TRUE(sock && soap);
    // The controller is chosen before the stage is set, so the demonstrations are picked for it
    // from the start.
    UseController();
    Go(Stage::OpenPauseMenuInit);
    OpenMenu(MainPauseMenuPanel::EPanelType::Crafting);
    // The menu is already open on the crafting page, so the stages in between should pass by
    // themselves within a few frames.
    for (int i = 0; i < 10 && man->Stage() != Stage::Crafting; ++i) level.Frames(1);
    ASSERT_EQ(man->Stage(), Stage::Crafting) << Name(man->Stage());
    auto* dialog = man->GetObject<CraftDialogView>(Obj::CraftPanel);
    ASSERT_TRUE(dialog && dialog->IsShowing());
    ItemContainer* table = dialog->GetItemInventory()->GetItemContainer();
    ASSERT_NE(table, nullptr);

    EXPECT_TRUE(HandOn(man->GetItemPosition("Sock"))) << "the sock first";
    Move(sock, table);
    level.Frames(1);
    EXPECT_TRUE(HandOn(man->GetItemPosition("Bar Of Soap"))) << "then the soap";
    Move(soap, table);
    level.Frames(1);
    EXPECT_TRUE(HandOn(man->GetObject<engine::GameObject>(Obj::CraftButton))) << "then the craft button";
    // Filling the table is not enough to move on; the stage waits until something has been
    // crafted.
    EXPECT_EQ(man->Stage(), Stage::Crafting);
}

// Walks the same crafting steps by touch and goes on until the menu is closed, where no
// demonstration may appear at any step.
TEST_F(TutorialWayOut, ByTouchNoHandRunsFromThePauseMenuToTheMaceCrafted) {
    engine::GameObject* sock = Give("Sock");
    engine::GameObject* soap = Give("Bar Of Soap");
    ASSERT_TRUE(sock && soap);
    UseTouch();
    Go(Stage::OpenPauseMenuInit);
    int hands = 0;
    // Runs one frame at a time and looks after each, because a hand that came and went between two
    // checks would otherwise be missed. Stages outside 23 to 30 are not counted, so a
    // demonstration that belongs to a later stage does no harm.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            level.Frames(1);
            const int s = static_cast<int>(man->Stage());
            if (s >= 23 && s <= 30 && TouchControlTutorialMan::IsPlaying()) ++hands;
        }
    };
    frames(5);
    MainPauseMenuPanel* menu = OpenMenu(MainPauseMenuPanel::EPanelType::Crafting);
    ASSERT_NE(menu, nullptr);
    frames(5);
    ASSERT_EQ(man->Stage(), Stage::Crafting) << Name(man->Stage());
    auto* dialog = man->GetObject<CraftDialogView>(Obj::CraftPanel);
    ItemContainer* table = dialog->GetItemInventory()->GetItemContainer();
    Move(sock, table);
    frames(5);
    Move(soap, table);
    frames(5);
    // Crafting is triggered directly, without a press on the button.
    dialog->DoCrafting();
    frames(5);
    ASSERT_EQ(Pockets()->GetItemCount("Sock Mace"), 1);
    EXPECT_EQ(man->Stage(), Stage::ClosePauseMenu) << Name(man->Stage());
    // Closing the menu is what ends ClosePauseMenu; the tutorial then turns to equipping the new
    // mace.
    menu->Resume();
    frames(5);
    EXPECT_TRUE(man->Stage() == Stage::EquipWeaponInit || man->Stage() == Stage::EquipWeapon)
        << Name(man->Stage());
    EXPECT_EQ(hands, 0) << "frames with a hand in stages 23-30";
}

// The outfit's drag onto the page's cell (43) is shown to both schemes.
TEST_F(TutorialWayOut, TheOutfitDemonstrationRunsForBothSchemes) {
    Give("Guards Outfit");
    OpenMenu(MainPauseMenuPanel::EPanelType::Profile);
    level.Frames(60);  // the item bar settles beside the page
    for (const bool controller : {true, false}) {
        UseScheme(controller);
        // The demonstration of the round before would otherwise still count as playing.
        TouchControlTutorialMan::StopTutorial();
        // With the profile page already open this stage has nothing to wait for and reaches
        // EquipOutfit within the two frames.
        Go(Stage::OpenProfilePanelInit);
        ASSERT_EQ(man->Stage(), Stage::EquipOutfit) << Name(man->Stage());
        EXPECT_TRUE(TouchControlTutorialMan::IsPlaying()) << (controller ? "controller" : "touch");
        EXPECT_TRUE(HandOn(man->GetItemPosition("Guards Outfit")));
    }
}

}  // namespace
