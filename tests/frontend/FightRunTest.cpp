// Fights played through the runner on the first prison, as a person would: knocking out an inmate
// pushed back into his cell, picking a fight with a guard and waking in the infirmary, being seen
// in another inmate's cell, and an inmate who hates the player attacking him on sight.
//
// Seeds (scripts/seeds test_frontend 'FightRun.*'; each runs seed 1):
//   OnePunchStartsAFightTheInmateLosesUnseenAndIsLooted       1, 2, 4-10 (on 3 Sparks Lowe is one
//                                                              of the two inmates the level arms,
//                                                              and the player loses)
//   AnInmatePushedBackIntoHisCellLosesTheFightUnseen          1-10
//   AGuardPunchedFightsBackAndThePlayerWakesInAMedicalBed     1-10
//   AGuardSeeingThePlayerInAnotherCellTurnsUpTheHeat          1-10
//   AnInmateWhoHatesThePlayerAttacksOnSight                   1, 5, 6, 8, 9 (on 7 the hater strikes
//                                                              in the corridor during the meal,
//                                                              unwatched, and the player wakes in
//                                                              the infirmary; on 2 and 10 guards are
//                                                              in the fight at his first blow; on 3
//                                                              the second fight is lost; on 4 the
//                                                              night's wait for the morning ends at
//                                                              22:08, the clock stopped; which seeds
//                                                              draw that moves with any change of
//                                                              timing)
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class FightRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    FightRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~FightRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(FightRun, OnePunchStartsAFightTheInmateLosesUnseenAndIsLooted) {
    const test::ScriptRun run = test::RunVulmoScript("punch_inmate.input", "12:29");
    const std::string looted = run.Mark("looted");
    ASSERT_FALSE(looted.empty()) << run.Report();
    EXPECT_EQ(test::SummaryField(looted, "player_state"), "-")
        << "the player is up, the pockets shut: " << looted;
    EXPECT_EQ(test::SummaryField(looted, "knocked_out"), "0") << looted;
    EXPECT_NE(test::SummaryField(looted, "context").find("Action_LootNPC"), std::string::npos)
        << "the inmate lies beside him: " << looted;
    EXPECT_EQ(test::SummaryField(looted, "inventory"), "Energy_Bar,Comb,-,-,-,-") << "his comb looted";
    EXPECT_EQ(test::SummaryField(looted, "guards_in_combat"), "0");
    // A guard who joins chases the player (+25.5) and, beating him, makes him the one lying there.
    EXPECT_LT(run.Number("looted", "heat"), 20.0f) << "no guard saw the fight: " << looted;
}

// The same fight with the inmate of cell 16, pushed back into his cell first (the start the carry
// and hater runs share); then the pop-up's Loot and his outfit taken from his pockets.
TEST_F(FightRun, AnInmatePushedBackIntoHisCellLosesTheFightUnseen) {
    const test::ScriptRun run = test::RunVulmoScript("punch_in_cell.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    const std::string down = run.Mark("down");
    EXPECT_EQ(test::SummaryField(down, "knocked_out"), "0") << "the player is still up: " << down;
    EXPECT_NE(test::SummaryField(down, "context").find("Action_LootNPC"), std::string::npos)
        << "the inmate lies beside him: " << down;
    EXPECT_EQ(test::SummaryField(down, "player_location"), "OtherCell");
    EXPECT_EQ(test::SummaryField(down, "guards_in_combat"), "0");
    EXPECT_LT(test::FieldNumber(down, "heat"), 20.0f) << "no guard saw the fight: " << down;
    // A tap on him opens the pop-up; its Loot opens his pockets, whose outfit cell gives his outfit.
    EXPECT_EQ(run.Field("popup", "panel"), "PersonInteraction") << run.Mark("popup");
    EXPECT_EQ(run.Field("pockets", "panel"), "AIInventoryController") << run.Mark("pockets");
    EXPECT_EQ(run.Field("pockets", "player_state"), "OpenContainerState");
    EXPECT_NE(run.Field("outfit", "inventory").find("Inmates_outfit"), std::string::npos)
        << run.Mark("outfit");
}

TEST_F(FightRun, AGuardPunchedFightsBackAndThePlayerWakesInAMedicalBed) {
    const test::ScriptRun run = test::RunVulmoScript("punch_guard.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    // The punched guard fights back; guards who see the fight join him.
    EXPECT_NE(run.Field("fight", "guards_in_combat"), "0") << run.Mark("fight");
    EXPECT_GT(run.Number("fight", "heat"), 20.0f) << run.Mark("fight");

    // The baton wins: out, the fade, the infirmary; awake again, he still lies in the bed.
    const std::string bed = run.Mark("infirmary");
    EXPECT_EQ(test::SummaryField(bed, "player_position"), "15.50,-28.00")
        << "on the first medical bed: " << bed;
    EXPECT_EQ(test::SummaryField(bed, "heat"), "0.00") << "the heat is forgiven";
    EXPECT_EQ(test::SummaryField(bed, "guards_in_combat"), "0");
}

TEST_F(FightRun, AGuardSeeingThePlayerInAnotherCellTurnsUpTheHeat) {
    const test::ScriptRun run = test::RunVulmoScript("hide_in_cell.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("hidden", "player_location"), "OtherCell") << run.Mark("hidden");
    // A guard's telling-off is 15.5 heat, less from a guard who likes the player.
    EXPECT_GE(run.Number("seen", "heat") - run.Number("hidden", "heat"), 7.0f) << run.Mark("hidden") << "\n"
                                                                               << run.Mark("seen");
    EXPECT_EQ(run.Field("seen", "guards_in_combat"), "0") << "a telling-off, not a fight";
}

// Three fights lost leave him hating the player; waiting by the canteen through lunch, and stepping
// into the hall and out of it in free time, the player is struck by him first. A first fight won
// late (the midday one lost) or with little health left puts the other two off to the next
// morning, and the hater strikes the next day.
TEST_F(FightRun, AnInmateWhoHatesThePlayerAttacksOnSight) {
    const test::ScriptRun run = test::RunVulmoScript("hater_first_sight.input", "12:29", "1", 80000);
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("down", "knocked_out"), "0") << "the player is up: " << run.Mark("down");
    EXPECT_NE(run.Field("down", "context").find("Action_LootNPC"), std::string::npos)
        << "the inmate lies beside him: " << run.Mark("down");
    ASSERT_FALSE(run.Mark("fight").empty()) << run.Report();
    // The run marks the fight at his first blow (the player's health down), in the canteen where
    // the player waits, with no guard drawn in.
    EXPECT_EQ(run.Field("fight", "player_location"), "MealHall") << run.Mark("fight");
    EXPECT_EQ(run.Field("fight", "guards_in_combat"), "0") << run.Mark("fight");
    EXPECT_EQ(run.Field("fight", "knocked_out"), "0") << "the player is up: " << run.Mark("fight");
}

}  // namespace
