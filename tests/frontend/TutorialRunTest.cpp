// The tutorial prison's first lesson played through the runner: from the welcome board through
// the desk, the spot under the vent and the screwdriver, the duct and the other cell's vent, to
// the soap bought from the inmate below; each stage reached as the player does what it asks.
//
// Seeds (scripts/seeds test_frontend 'TutorialRun.*'):
//   FromTheDeskToTheSoap                    1-10
//   UndoingAStepGoesBackToItsInstruction    1-10
//   FromTheSoapToTheFirstPrison             1-10
//   UndoingALaterStepGoesBackToItsStage     1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class TutorialRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    TutorialRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~TutorialRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(TutorialRun, FromTheDeskToTheSoap) {
    const test::ScriptRun run = test::RunScript("tutorial_desk_to_soap.input", {"--map", "Tutorial"});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("board_gone", "map"), "Tutorial");
    EXPECT_EQ(run.Field("board_gone", "time"), "12:00") << "the lesson's clock stands at noon";
    EXPECT_EQ(run.Field("board_gone", "money"), "25");
    EXPECT_EQ(run.Field("board_gone", "inventory"), "-,-,-,-,-,-");
    EXPECT_EQ(run.Field("took", "inventory"), "Screwdriver,Sock,-,-,-,-") << "his desk held just these";
    struct Step {
        const char* mark;
        const char* stage;
    };
    const Step steps[] = {
        {"board_gone", "CollectDeskItems"},
        {"desk_open", "PlayersDeskOpen"},
        {"move_desk", "MoveDesk"},
        {"put", "StandOnDesk"},
        {"on_desk", "EquipScrewdriver"},
        {"equipped", "ChippingVent"},
        {"in_vent", "InVent"},
        {"chip_other", "ChipOtherVent"},
    };
    for (const Step& s : steps) EXPECT_EQ(run.Field(s.mark, "tutorial_stage"), s.stage) << run.Mark(s.mark);
    EXPECT_EQ(run.Field("on_desk", "standing_on"), "Desk");
    EXPECT_EQ(run.Field("in_vent", "player_floor"), "2");
    EXPECT_EQ(run.Field("dropped", "player_floor"), "1");
    EXPECT_EQ(run.Field("profile", "panel"), "BuyTab") << "the vendor's wares";
    EXPECT_EQ(run.Field("soap", "inventory"), "Bar_Of_Soap,Sock,-,-,-,-")
        << "the soap bought, the screwdriver worn out on the two covers";
}

TEST_F(TutorialRun, UndoingAStepGoesBackToItsInstruction) {
    const test::ScriptRun run = test::RunScript("tutorial_back_jumps.input", {"--map", "Tutorial"});
    ASSERT_TRUE(run.Completed()) << run.Report();
    // The desk closed with the sock still in it: its instruction again, waiting to be opened.
    EXPECT_EQ(run.Field("closed_early", "tutorial_stage"), "CollectDeskItems") << run.Mark("closed_early");
    EXPECT_EQ(run.Field("emptied", "tutorial_stage"), "MoveDesk") << run.Mark("emptied");
    EXPECT_EQ(run.Field("on_x", "tutorial_stage"), "StandOnDesk") << run.Mark("on_x");
    // Picked up again before he climbs it: back to carrying it onto the X.
    EXPECT_EQ(run.Field("lifted", "tutorial_stage"), "MoveDesk") << run.Mark("lifted");
    EXPECT_EQ(run.Field("lifted", "carrying"), "Desk");
}

// On from the soap: the sock mace crafted and held, the guard knocked out and looted, the disguise
// put on, the inmate outfit dropped, the tunnel under the fence dug and the exit reached: the
// lesson ends in the first prison's first day.
TEST_F(TutorialRun, FromTheSoapToTheFirstPrison) {
    const test::ScriptRun run = test::RunScript("tutorial_full.input", {"--map", "Tutorial"});
    ASSERT_TRUE(run.Completed()) << run.Report();
    struct Step {
        const char* mark;
        const char* stage;
    };
    const Step steps[] = {
        {"menu", "OpenCraftPanel"},    {"craft_tab", "Crafting"},      {"crafted", "ClosePauseMenu"},
        {"equip_page", "EquipWeapon"}, {"armed", "AttackGuard"},       {"guard_down", "LootGuard"},
        {"loot_view", "StealOutfit"},  {"stolen", "OpenPauseMenu2"},   {"profile_page", "EquipOutfit"},
        {"drop_page", "DropOutfit"},   {"dropped_outfit", "GoToHole"}, {"down_hole", "PickUpShovel"},
    };
    for (const Step& s : steps) EXPECT_EQ(run.Field(s.mark, "tutorial_stage"), s.stage) << run.Mark(s.mark);
    EXPECT_EQ(run.Field("crafted", "inventory"), "Sock_Mace,-,-,-,-,-")
        << "the sock and the soap are used up";
    EXPECT_EQ(run.Field("armed", "inventory"), "-,-,-,-,-,-") << "the mace went onto the weapon cell";
    EXPECT_EQ(run.Field("loot_view", "panel"), "AIInventoryController");
    EXPECT_EQ(run.Field("looted", "inventory"), "Guards_Outfit,-,-,-,-,-");
    EXPECT_EQ(run.Field("disguised", "outfit"), "Guards_Outfit");
    EXPECT_EQ(run.Field("disguised", "inventory"), "Inmates_outfit,-,-,-,-,-");
    EXPECT_EQ(run.Field("dropped_outfit", "inventory"), "-,-,-,-,-,-");
    EXPECT_EQ(run.Field("down_hole", "player_floor"), "0");
    EXPECT_EQ(run.Field("shovel", "inventory"), "Sturdy_Shovel,-,-,-,-,-") << "picked up where he landed";
    EXPECT_EQ(run.Field("soil", "inventory"), "Sturdy_Shovel,-,-,-,-,-") << "the lesson takes the soil away";
    EXPECT_EQ(run.Field("out", "player_floor"), "1");
    EXPECT_EQ(run.Field("vulmo", "map"), "Vulmo");
    EXPECT_EQ(run.Field("vulmo", "day"), "1");
}

TEST_F(TutorialRun, UndoingALaterStepGoesBackToItsStage) {
    const test::ScriptRun run = test::RunScript("tutorial_later_back_jumps.input", {"--map", "Tutorial"});
    ASSERT_TRUE(run.Completed()) << run.Report();
    // The menu closed on the Crafting page: open the menu again.
    EXPECT_EQ(run.Field("menu_closed", "tutorial_stage"), "OpenPauseMenu") << run.Mark("menu_closed");
    EXPECT_EQ(run.Field("menu_closed", "inventory"), "Bar_Of_Soap,Sock,-,-,-,-")
        << "nothing left in the cells";
    // Another page while the menu stays open: open the Crafting page again.
    EXPECT_EQ(run.Field("other_tab", "tutorial_stage"), "OpenCraftPanel") << run.Mark("other_tab");
    EXPECT_EQ(run.Field("armed", "tutorial_stage"), "AttackGuard") << run.Mark("armed");
    // His pockets closed with the outfit still on him: search him again.
    EXPECT_EQ(run.Field("loot_closed", "tutorial_stage"), "LootGuard") << run.Mark("loot_closed");
    EXPECT_EQ(run.Field("loot_closed", "outfit"), "Inmates_outfit");
}

}  // namespace
