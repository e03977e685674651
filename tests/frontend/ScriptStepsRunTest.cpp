// The input script's steps played by the runner on the first prison: walks by the player's own
// travel, a wait on the summary's period, marks, the end, a step that times out, and the fields a
// condition may read.
//
// Seeds (scripts/seeds test_frontend 'ScriptStepsRun.*'):
//   TheWalksAndTheWaitEndWhereTheScriptSays   1-10
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"
#include "frontend/RunSummary.h"

namespace {

class ScriptStepsRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    test::ScratchFolder m_Folder;
    ScriptStepsRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~ScriptStepsRun() override { engine::Files::SetDataFolderOverride(""); }

    struct Result {
        int code;
        std::string out;
        std::string err;
    };
    // Vulmo from 12:29, the midday roll call, with the script; at most 5000 frames.
    Result Run(const std::string& script) {
        const std::string path = m_Folder / "steps.input";
        std::ofstream(path) << script;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", "12:29", "--seed",
                                  test::RunSeed(), "--input", path, "--frames", "5000"});
        const std::string err = testing::internal::GetCapturedStderr();
        return {code, testing::internal::GetCapturedStdout(), err};
    }
    // The player's tile in a summary or mark line; (-1, -1) when the field is missing.
    static std::pair<int, int> Tile(const std::string& fields) {
        float x = -1.0f, y = 1.0f;
        if (std::sscanf(test::SummaryField(fields, "player_position").c_str(), "%f,%f", &x, &y) != 2)
            return {-1, -1};
        return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(-y))};
    }
};

TEST_F(ScriptStepsRun, TheWalksAndTheWaitEndWhereTheScriptSays) {
    const Result r =
        Run("version 2\n"
            "walk to 27 13 within 1200\n"
            "mark corridor\n"
            "walk to Inmate near 17 14 within 1200\n"
            "mark inmate\n"
            "wait until period=LunchTime within 3000\n"
            "mark lunch\n"
            "end\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const std::string corridor = test::MarkLine(r.out, "corridor");
    EXPECT_EQ(Tile(corridor), (std::pair{27, 13})) << "out of his cell by his own travel: " << corridor;
    EXPECT_EQ(test::SummaryField(corridor, "period"), "MidDayRollCall") << corridor;
    EXPECT_EQ(test::SummaryField(corridor, "scene"), "MainScene") << "a mark has the summary's fields";

    const std::string inmate = test::MarkLine(r.out, "inmate");
    const auto [x, y] = Tile(inmate);
    EXPECT_LE(std::abs(x - 17) + std::abs(y - 14), 2) << "beside the inmate: " << r.out;
    EXPECT_NE(test::SummaryField(inmate, "context").find("Action_TalkToNPC"), std::string::npos)
        << "within his reach: " << inmate;
    const std::string lunch = test::MarkLine(r.out, "lunch");
    EXPECT_EQ(test::SummaryField(lunch, "period"), "LunchTime") << lunch;
    const std::string summary = r.out.substr(r.out.find("summary:"));
    EXPECT_EQ(test::SummaryField(lunch, "frames"), test::SummaryField(summary, "frames"))
        << "the run ended at the script's end, not at --frames";
    EXPECT_EQ(r.err.find("ended before the script"), std::string::npos) << r.err;

    // Every field the summary shows is one a condition may name.
    std::istringstream words(summary);
    for (std::string word; words >> word;) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = word.substr(0, eq);
        if (key == "frames" || key == "fixed_steps" || key == "wall_seconds") continue;
        EXPECT_TRUE(RunSummary::IsKnownField(key)) << key;
    }
}

TEST_F(ScriptStepsRun, AStepNotDoneInTimeFailsTheRunWithItsReason) {
    const Result r = Run("version 2\npress a\nrelease a\nwait until period=Lockdown within 30\npress a\n");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.err.find("the run failed: line 4: wait until period=Lockdown: not done within 30 frames "
                         "(period=MidDayRollCall)"),
              std::string::npos)
        << r.err;
    EXPECT_LT(test::FieldNumber(r.out, "frames"), 100) << "the run stops at the failure";

    // Before the intro has handed him control, then on the way to a desk far away.
    for (const char* within : {"40", "650"}) {
        const Result walk = Run(std::string("walk to Desk near 1 1 within ") + within + "\n");
        EXPECT_EQ(walk.code, 3);
        const std::string reason =
            std::string(within) == "40" ? "he stands on 20 10 and cannot walk (his input off" : ", Desk at ";
        EXPECT_NE(walk.err.find("line 1: walk to Desk near 1 1: not done within " + std::string(within) +
                                " frames ("),
                  std::string::npos)
            << walk.err;
        EXPECT_NE(walk.err.find(reason), std::string::npos) << walk.err;
    }
}

// The run tests read numbers from marks through FieldNumber: a field that is absent or holds no
// number fails the test, naming the field, instead of throwing out of it.
TEST(SummaryNumber, AFieldThatHoldsNoNumberFailsTheTestWithItsName) {
    EXPECT_EQ(test::FieldNumber(" items=146 heat=7.18", "items"), 146.0);
    EXPECT_FLOAT_EQ(test::FieldNumber(" items=146 heat=7.18", "heat"), 7.18);
    EXPECT_NONFATAL_FAILURE(test::FieldNumber(" items=146", "heat"), "heat is not a number: \"(absent)\"");
    EXPECT_NONFATAL_FAILURE(test::FieldNumber(" heat= items=1", "heat"), "heat is not a number: \"\"");
    EXPECT_NONFATAL_FAILURE(test::FieldNumber(" heat=7x", "heat"), "heat is not a number: \"7x\"");
}

}  // namespace
