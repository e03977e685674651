// The job board through the runner, from the title into a new game: at the morning roll call the
// player reads the board on the corridor's wall, which lists the kitchen's and janitor's jobs with
// their holders (the screenshot). With the janitor's job freed for him, he applies, is hired, and
// at job time the ticker names his job and the quota bar counts his shift.
//
// Seeds (scripts/seeds test_frontend 'JobBoardRun.*'):
//   FromTheTitleTheBoardListsTheJobsAndTheirHolders  1-10
//   AVacantJobIsTakenAndItsShiftShowsTheQuota        1-10
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LessonPlayed.h"
#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "TestJobs.h"
#include "engine/core/GameObject.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"
#include "jobs/JobManager.h"

namespace {

// Plays whole headless games from an input script and judges them by the fields of the marks in
// the printed output. RunGameOut holds stdout for the length of one RunGame, returns the text and
// passes the exit code out through rc, then resets the customisation statics so that one test's
// state doesn't reach the next. Other facts are gathered by the levelLoaded callback, which runs
// during RunGame and writes to the test's locals by reference, so those locals must outlive the
// call.
std::string RunGameOut(const std::vector<std::string>& args, const RunWatch& watch, int& rc) {
    testing::internal::CaptureStdout();
    rc = RunGame(args, watch);
    std::string out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    return out;
}

TEST(JobBoardRun, FromTheTitleTheBoardListsTheJobsAndTheirHolders) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    // Must come before the run, which takes its profile from this folder: a new player's first
    // game would play the lesson instead of opening the prison.
    test::WriteLessonPlayedProfile(folder.Path());
    std::filesystem::create_directories("screenshots");
    RunWatch watch;
    int offered = 0;
    // Adds one for each job the level offers, taking the enum values below None. The sum builds up
    // across calls, so it matches the board's count only if the level loads once.
    watch.levelLoaded = [&offered] {
        for (int id = 0; id < static_cast<int>(eJobEnum::None); ++id)
            offered += JobManager::GetInstance()->IsJobPresentInLevel(static_cast<eJobEnum>(id));
    };
    int rc = 0;
    const std::string out =
        RunGameOut({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "9000", "--data-dir",
                    folder.Path(), "--input", test::FixturePath("runs/job_board_list.input"), "--screenshot",
                    "screenshots/job-board.png"},
                   watch, rc);
    ASSERT_EQ(rc, 0) << out;
    const std::string board = test::MarkLine(out, "board");
    EXPECT_EQ(test::SummaryField(board, "panel"), "UI_Job_Board") << board;
    EXPECT_EQ(test::SummaryField(board, "player_state"), "JobBoardState") << board;
    EXPECT_EQ(test::SummaryField(board, "job"), "None") << board;
    // Without this, a callback that never ran would leave 0, and a board with no holders would
    // pass the next check.
    ASSERT_GT(offered, 0);
    EXPECT_EQ(test::SummaryField(board, "jobs_held"), std::to_string(offered))
        << "each offered job held: " << board;
    const std::string still = test::MarkLine(out, "still");
    EXPECT_EQ(test::SummaryField(still, "time"), test::SummaryField(board, "time"))
        << "the board holds the clock";
    EXPECT_GT(std::filesystem::file_size("screenshots/job-board.png"), 0u);
}

TEST(JobBoardRun, AVacantJobIsTakenAndItsShiftShowsTheQuota) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    test::WriteLessonPlayedProfile(folder.Path());
    std::filesystem::create_directories("screenshots");
    // The text is static and outlives a run, so a repeated test could otherwise find the name left
    // by the one before.
    test::TickerWatch::seenInJobTime.clear();
    RunWatch watch;
    bool freed = false;
    int heldByOthers = -1;
    // The job is freed before the count is taken, so the count leaves it out. With five jobs on
    // offer and all held, freeing one leaves four: the board must show 4 and, once the player is
    // hired, 5.
    watch.levelLoaded = [&freed, &heldByOthers] {
        freed = test::FreeJobForThePlayer(eJobEnum::Janitor);
        heldByOthers = JobManager::GetInstance()->NumJobsHeld();
        engine::GameObject::Create("TickerWatch")->AddComponent<test::TickerWatch>();
    };
    int rc = 0;
    const std::string out =
        RunGameOut({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "20000", "--data-dir",
                    folder.Path(), "--input", test::FixturePath("runs/job_board_apply.input"), "--screenshot",
                    "screenshots/job-quota.png"},
                   watch, rc);
    ASSERT_EQ(rc, 0) << out;
    ASSERT_TRUE(freed);
    const std::string board = test::MarkLine(out, "board");
    ASSERT_GT(heldByOthers, 0) << "the inmates hold the other jobs";
    EXPECT_EQ(test::SummaryField(board, "jobs_held"), std::to_string(heldByOthers)) << board;
    const std::string description = test::MarkLine(out, "description");
    // Opening the description must not hire him; his job changes by the next mark.
    EXPECT_EQ(test::SummaryField(description, "job"), "None") << description;
    const std::string applied = test::MarkLine(out, "applied");
    EXPECT_EQ(test::SummaryField(applied, "job"), "Janitor") << applied;
    EXPECT_EQ(test::SummaryField(applied, "jobs_held"), std::to_string(heldByOthers + 1)) << applied;
    const std::string closed = test::MarkLine(out, "closed");
    EXPECT_EQ(test::SummaryField(closed, "game_state"), "Running") << "the player walks again: " << closed;
    const std::string shift = test::MarkLine(out, "shift");
    EXPECT_EQ(test::SummaryField(shift, "period"), "JobTime") << shift;
    EXPECT_EQ(test::SummaryField(shift, "quota"), "0/5") << shift;
    EXPECT_NE(test::TickerWatch::seenInJobTime.find("Janitor"), std::string::npos)
        << test::TickerWatch::seenInJobTime;
}

}  // namespace
