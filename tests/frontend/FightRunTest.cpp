// Fights played through the runner on the first prison, as a person would with the keyboard:
// knocking out an inmate and looting his pockets, picking a fight with a guard and waking in the
// infirmary, and being seen in another inmate's cell.
//
// Seeds (scripts/seeds test_frontend 'FightRun.OnePunch*'):
//   OnePunchStartsAFightTheInmateLosesUnseenAndIsLooted   1-10
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class FightRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    FightRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~FightRun() override { engine::Files::SetDataFolderOverride(""); }

    // The summary line of a Vulmo run from 12:29 with the script (and the seed, if given).
    std::string Run(const char* script, const char* frames, const char* seed = nullptr) {
        const std::string path = test::FixturePath(std::string("runs/") + script);
        std::vector<std::string> args = {"cellbreak", "--headless", "--map", "Vulmo",    "--clock",
                                         "12:29",     "--input",    path,    "--frames", frames};
        if (seed) args.insert(args.end(), {"--seed", seed});
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame(args), 0);
        return testing::internal::GetCapturedStdout();
    }
    static float Heat(const std::string& out) {
        const size_t at = out.find(" heat=");
        float heat = -1.0f;
        if (at != std::string::npos) std::sscanf(out.c_str() + at, " heat=%f", &heat);
        return heat;
    }
    test::ScratchFolder m_Folder;
};

TEST_F(FightRun, OnePunchStartsAFightTheInmateLosesUnseenAndIsLooted) {
    const std::string out = Run("punch_inmate.input", "1200", test::RunSeed().c_str());
    const std::string looted = test::MarkLine(out, "looted");
    ASSERT_FALSE(looted.empty()) << out;
    EXPECT_NE(looted.find(" player_state=- "), std::string::npos)
        << "the player is up, the pockets shut: " << looted;
    EXPECT_NE(looted.find(" knocked_out=1 "), std::string::npos) << "the inmate lies: " << looted;
    EXPECT_EQ(test::SummaryField(looted, "inventory"), "Energy_Bar,Comb,-,-,-,-")
        << "his comb looted: " << looted;
    EXPECT_NE(looted.find(" guards_in_combat=0 "), std::string::npos) << looted;
    // A guard who joins chases the player (+25.5) and, beating him, makes him the one lying there.
    EXPECT_LT(Heat(looted), 20.0f) << "no guard saw the fight: " << looted;
}

TEST_F(FightRun, AGuardPunchedFightsBackAndThePlayerWakesInAMedicalBed) {
    std::string out = Run("punch_guard.input", "560");
    EXPECT_NE(out.find(" knocked_out=0 "), std::string::npos) << out;
    // The punched guard fights back; guards who see the fight join him.
    EXPECT_EQ(out.find(" guards_in_combat=0 "), std::string::npos) << "the guard fights back: " << out;
    EXPECT_GT(Heat(out), 20.0f) << out;

    // The baton wins: out, the fade, the infirmary; awake again, he still lies in the bed.
    out = Run("punch_guard.input", "1200");
    EXPECT_NE(out.find(" player_position=15.50,-28.00 "), std::string::npos)
        << "on the first medical bed: " << out;
    EXPECT_NE(out.find(" player_state=SleepingState player_location=Infirmary "), std::string::npos)
        << "lying in it: " << out;
    EXPECT_NE(out.find(" knocked_out=0 "), std::string::npos) << "awake: " << out;
    EXPECT_NE(out.find(" heat=0.00 guards_in_combat=0 "), std::string::npos)
        << "the heat is forgiven: " << out;
}

TEST_F(FightRun, AGuardFirstSeeingThePlayerInAnotherCellTurnsUpTheHeat) {
    // Hidden behind the shut door the heat from the roll call only cools, by the same amount in
    // any hundred frames.
    const std::string early = Run("hide_in_cell.input", "1250", "3");
    const std::string before = Run("hide_in_cell.input", "1350", "3");
    const float cooling = Heat(early) - Heat(before);
    EXPECT_GT(cooling, 0.0f) << early << "\n" << before;

    // When the roll call ends the door opens as its inmate leaves for lunch, and a guard sees him
    // there.
    const std::string after = Run("hide_in_cell.input", "1550", "3");
    EXPECT_NE(after.find(" player_location=OtherCell "), std::string::npos) << after;
    EXPECT_NE(after.find(" guards_in_combat=0 "), std::string::npos) << after;
    EXPECT_NEAR(Heat(after) - (Heat(before) - 2.0f * cooling), 15.5f, 0.1f) << before << "\n" << after;
}

TEST_F(FightRun, AnInmateWhoHatesThePlayerAttacksOnFirstSight) {
    // Two fights lost leave him hating the player; the second leaves him lying in his cell.
    const std::string down = Run("hater_first_sight.input", "1480", "8");
    EXPECT_EQ(test::SummaryField(down, "knocked_out"), "1") << "the inmate lies: " << down;
    EXPECT_EQ(test::SummaryField(down, "player_state"), "-") << "the player is up: " << down;

    // Up again, he sees the player and goes for him: the player, who has not struck since frame
    // 996, loses health, and no guard is in the fight.
    const std::string up = Run("hater_first_sight.input", "1540", "8");
    const std::string fight = Run("hater_first_sight.input", "1760", "8");
    EXPECT_EQ(test::SummaryField(up, "knocked_out"), "0") << up;
    EXPECT_LT(std::stof(test::SummaryField(fight, "player_health")),
              std::stof(test::SummaryField(up, "player_health")) - 2.0f)
        << up << "\n"
        << fight;
    EXPECT_EQ(test::SummaryField(fight, "guards_in_combat"), "0") << fight;
}

}  // namespace
