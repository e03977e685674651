// The level's stocking seen from outside, on the first prison: from the title a new player opens
// his desk (his tools and the everyday things the level put there) and goes out to the morning
// roll call, for which the restock runs once and chooses the two vendors; the same seed gives the
// same morning. The runs write screenshots/stocked-desk.png (the desk's window) and
// screenshots/roll-call-vendors.png (the roll call, the vendors' indicators over two inmates).
//
// Seeds (scripts/seeds test_frontend 'StockingRun.*'):
//   FromTheTitleTheMorningRestocksOnceBeforeTheRollCall    1-10
//   ThePlayersDeskHoldsHisToolsAndEverydayThings           1-10
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunSeed.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ToolRun.h"
#include "engine/core/Files.h"
#include "engine/render/Image.h"

namespace {

constexpr const char* kRestockLine = "the morning restock filled";

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The summary without the one field that differs from run to run.
std::string WithoutWallTime(std::string summary) {
    const size_t at = summary.find(" wall_seconds=");
    if (at != std::string::npos) summary.erase(at, summary.find(' ', at + 1) - at);
    return summary;
}

TEST(StockingRun, FromTheTitleTheMorningRestocksOnceBeforeTheRollCall) {
    test::ScratchFolder folder;
    std::filesystem::create_directories("screenshots");
    const test::ToolRun run =
        test::RunProgram("cellbreak --headless --seed " + test::RunSeed() + " --frames 20000 --data-dir '" +
                         folder.Path() + "' --input '" + test::FixturePath("runs/morning_restock.input") +
                         "' --screenshot screenshots/roll-call-vendors.png");
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    ASSERT_EQ(run.err.find("ended before the script did"), std::string::npos) << run.err;

    const std::string desk = test::MarkLine(run.out, "desk");
    EXPECT_EQ(test::SummaryField(desk, "player_state"), "OpenContainerState") << desk;
    EXPECT_EQ(test::SummaryField(desk, "panel"), "DeskUIController") << desk;
    const std::string roll = test::MarkLine(run.out, "roll_call");
    EXPECT_EQ(test::SummaryField(roll, "period"), "MorningRollCall") << roll;
    EXPECT_EQ(test::SummaryField(roll, "player_location"), "Rollcall") << roll;
    EXPECT_EQ(test::SummaryField(roll, "heat"), "0.00") << "counted, as the routine asks: " << roll;
    EXPECT_EQ(Count(run.err, kRestockLine), 1u) << "one restock for the morning: " << run.err;
    EXPECT_EQ(engine::Image::LoadFile("screenshots/roll-call-vendors.png").Width(), 1280);
}

TEST(StockingRun, ThePlayersDeskHoldsHisToolsAndEverydayThings) {
    std::filesystem::create_directories("screenshots");
    const test::ToolRun run = test::RunProgram(
        "cellbreak --headless --map Vulmo --seed " + test::RunSeed() + " --frames 3000 --input '" +
        test::FixturePath("runs/stocked_desk.input") + "' --screenshot screenshots/stocked-desk.png");
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    const std::string desk = test::MarkLine(run.out, "desk");
    EXPECT_EQ(test::SummaryField(desk, "panel"), "DeskUIController") << desk;
    EXPECT_EQ(engine::Image::LoadFile("screenshots/stocked-desk.png").Width(), 1280);
}

// The runner's own door: a fixed seed crosses 08:00 in 900 frames, restocks once, and plays the
// same morning twice.
TEST(StockingRun, TheSameSeedGivesTheSameMorning) {
    std::string summaries[2];
    for (std::string& summary : summaries) {
        const test::ToolRun run = test::RunProgram("cellbreak --headless --map Vulmo --seed 5 --frames 900");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Count(run.err, kRestockLine), 1u) << run.err;
        summary = WithoutWallTime(run.out.substr(run.out.rfind("summary:")));
        EXPECT_EQ(test::SummaryField(" " + summary.substr(9), "period"), "MorningRollCall") << summary;
    }
    EXPECT_EQ(summaries[0], summaries[1]);
}

}  // namespace
