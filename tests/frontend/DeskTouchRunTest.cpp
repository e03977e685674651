// His desk played through the runner by the pointer, as on a phone: a click on the rope's cell and
// one on the window's Take button take it, the close button shuts the window, and a click beside
// the reopened window shuts it without walking him anywhere.
//
// Seeds (scripts/seeds test_frontend 'DeskTouchRun.*'):
//   TheTakeButtonTakesAndTheCloseButtonOrAClickBesideTheWindowClosesIt   1-10
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class DeskTouchRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    DeskTouchRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~DeskTouchRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(DeskTouchRun, TheTakeButtonTakesAndTheCloseButtonOrAClickBesideTheWindowClosesIt) {
    const test::ScriptRun run = test::RunVulmoScript("desk_touch.input", "07:50");
    ASSERT_TRUE(run.Completed()) << run.Report();
    struct Step {
        const char* mark;
        const char* state;
    };
    const Step steps[] = {
        {"taken", "OpenContainerState"},     // taken, the window still open
        {"closed", "-"},                     // the close button
        {"reopened", "OpenContainerState"},  // opened again
        {"beside", "-"},                     // a click beside it
    };
    const std::string position = run.Field("taken", "player_position");
    for (const Step& s : steps) {
        EXPECT_EQ(run.Field(s.mark, "player_state"), s.state) << run.Mark(s.mark);
        EXPECT_EQ(run.Field(s.mark, "inventory"), "Energy_Bar,Rope,-,-,-,-") << s.mark;
        EXPECT_EQ(run.Field(s.mark, "player_position"), position) << s.mark << ": no click walked him";
    }
}

}  // namespace
