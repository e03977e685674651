// The options from the title, played headless as a player would: music off, the credits to
// their end, how-to-play paged and left with Escape, Back to the menu; the profile keeps the
// switch.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "ToolRun.h"

namespace {

TEST(OptionsRun, MusicOffCreditsToTheEndHowToPlayAndBackLeaveTheProfileWithMusicOff) {
    test::ScratchFolder data;
    const test::ScriptRun run =
        test::RunScript("options_from_title.input", {"--data-dir", data.Path()}, "1", 8000);
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("summary", "scene"), "TitleScene") << run.Report();
    // The credits ran on their own: from open to the options' return takes most of a minute and a half.
    const double opened = run.Number("credits_open", "frames");
    const double done = run.Number("credits_done", "frames");
    EXPECT_GT(done - opened, 60 * 60) << run.Report();

    const test::ToolRun dump = test::RunTool("profile dump " + data / "ExtendedSave.xml");
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_NE(dump.out.find("<MusicStatus>0</MusicStatus>"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("<SoundStatus>1</SoundStatus>"), std::string::npos) << dump.out;
}

}  // namespace
