// The context buttons played through the runner on the first prison: walking up to an inmate
// offers talk, profile and attack, and talking to him brings his answer in a bubble.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class ContextRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    ContextRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~ContextRun() override { engine::Files::SetDataFolderOverride(""); }

    // The summary line of a Vulmo run from 12:29 with the script.
    std::string Run(const std::string& script, int frames) {
        testing::internal::CaptureStdout();
        const std::string count = std::to_string(frames);
        EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", "12:29", "--input",
                           script.c_str(), "--frames", count.c_str()}),
                  0);
        return testing::internal::GetCapturedStdout();
    }
    static int Bubbles(const std::string& out) {
        const size_t at = out.find(" bubbles=");
        int n = -1;
        if (at != std::string::npos) std::sscanf(out.c_str() + at, " bubbles=%d", &n);
        return n;
    }
    test::ScratchFolder m_Folder;
};

TEST_F(ContextRun, TalkingToTheInmateInTheDoorwayBringsHisAnswer) {
    const std::string talk = test::FixturePath("runs/talk_inmate.input");
    std::string out = Run(talk, 419);
    EXPECT_NE(out.find(" context=Action_TalkToNPC,Stats_OpenNPCProfileMenu,None,None,Fight_AttackNPC,None "),
              std::string::npos)
        << "facing up to the inmate: " << out;

    out = Run(talk, 424);
    EXPECT_NE(out.find(" context=Action_TalkToNPC_Invalid,"), std::string::npos)
        << "talked to, he cannot be talked to again at once: " << out;
    // The same walk without the talk.
    const std::string walk = m_Folder / "walk.input";
    std::FILE* f = std::fopen(walk.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("version 1\nat 250 axis Vertical -1\nat 400 axis Vertical 0\n", f);
    std::fclose(f);
    EXPECT_EQ(Bubbles(out), Bubbles(Run(walk, 424)) + 1) << "his answer is one more bubble: " << out;
}

}  // namespace
