// An extra prison set delivered to the game from outside (the runner's bundle option), played
// from the title: its announcement over the menu, closed by the player, and its profile record.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "TestApp.h"
#include "ToolRun.h"

namespace {

TEST(DLCAnnouncementRun, TheDeliveredSetIsAnnouncedOnceClosedAndRecordedAsSeen) {
    test::ScratchFolder data;
    const test::ScriptRun run = test::RunScript(
        "bundle_announcement.input",
        {"--data-dir", data.Path(), "--bundle", test::FixturePath("roots/security")}, "1", 3000);
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_GE(run.Number("closed", "frames") - run.Number("announced", "frames"), 60)
        << "the first Okay, within the panel's first second, must not close it\n"
        << run.Report();
    const test::ToolRun dump = test::RunTool("profile dump " + data / "ExtendedSave.xml");
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_NE(dump.out.find("<idsecurity-test name=\"SecurityTest\" completed=\"False\" new=\"False\" />"),
              std::string::npos)
        << dump.out;

    // Announced once: the next start shows the menu at once.
    const test::ScriptRun again = test::RunScript(
        "bundle_announcement.input",
        {"--data-dir", data.Path(), "--bundle", test::FixturePath("roots/security")}, "1", 3000);
    EXPECT_NE(again.code, 0) << "no announcement the second time\n" << again.Report();
    EXPECT_NE(again.err.find("click Okay"), std::string::npos) << again.Report();
}

TEST(DLCAnnouncementRun, ABundleFolderWithoutItsRecordIsRefusedBeforeTheRun) {
    test::ScratchFolder empty;
    const test::ScriptRun run = test::RunHeadless({"--frames", "1", "--bundle", empty.Path()});
    EXPECT_EQ(run.code, 2) << run.Report();
    EXPECT_NE(run.err.find("--bundle"), std::string::npos) << run.Report();
}

}  // namespace
