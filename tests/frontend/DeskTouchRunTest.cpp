// His desk played through the runner by mouse alone, as on a phone: a click on the rope's cell
// and one on the window's take button take it, the close button shuts the window, and a click
// beside the reopened window shuts it without walking him anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class DeskTouchRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    DeskTouchRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~DeskTouchRun() override { engine::Files::SetDataFolderOverride(""); }

    std::string Run(const char* frames) {
        const std::string path = test::FixturePath("runs/desk_touch.input");
        const std::vector<std::string> args = {"cellbreak", "--headless", "--map", "Vulmo",    "--clock",
                                               "07:50",     "--input",    path,    "--frames", frames};
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame(args), 0);
        return testing::internal::GetCapturedStdout();
    }
    test::ScratchFolder m_Folder;
};

TEST_F(DeskTouchRun, TheTakeButtonTakesAndTheCloseButtonOrAClickBesideTheWindowClosesIt) {
    struct Step {
        const char* frames;
        const char* state;
    };
    const Step steps[] = {
        {"375", "OpenContainerState"},  // taken, the window still open
        {"395", "-"},                   // the close button
        {"415", "OpenContainerState"},  // opened again
        {"440", "-"},                   // a click beside it
    };
    std::string position;
    for (const Step& s : steps) {
        const std::string out = Run(s.frames);
        EXPECT_EQ(test::SummaryField(out, "player_state"), s.state) << "frame " << s.frames << ": " << out;
        EXPECT_EQ(test::SummaryField(out, "inventory"), "Energy_Bar,Rope,-,-,-,-") << "frame " << s.frames;
        if (position.empty()) position = test::SummaryField(out, "player_position");
        EXPECT_EQ(test::SummaryField(out, "player_position"), position)
            << "frame " << s.frames << ": no click walked him";
    }
}

}  // namespace
