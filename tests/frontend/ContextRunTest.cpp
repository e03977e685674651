// The context buttons played through the runner on the first prison: walking up to an inmate
// offers talk, profile and attack, and talking to him brings his answer in a bubble.
//
// Seeds (scripts/seeds test_frontend 'ContextRun.*'):
//   TalkingToTheInmateBesideHimBringsHisAnswer   1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class ContextRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    ContextRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~ContextRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(ContextRun, TalkingToTheInmateBesideHimBringsHisAnswer) {
    const test::ScriptRun run = test::RunVulmoScript("talk_inmate.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("facing", "context"),
              "Action_TalkToNPC,Stats_OpenNPCProfileMenu,None,None,Fight_AttackNPC,None")
        << "facing up to the inmate";
    EXPECT_TRUE(run.Field("talked", "context").starts_with("Action_TalkToNPC_Invalid,"))
        << "talked to, he cannot be talked to again at once: " << run.Mark("talked");
    EXPECT_GT(run.Number("talked", "bubbles"), run.Number("facing", "bubbles"))
        << "his answer is one more bubble: " << run.Mark("facing") << "\n"
        << run.Mark("talked");
}

}  // namespace
