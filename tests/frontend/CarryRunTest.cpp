// Carrying played through the runner on the first prison with the keyboard: a knocked-out inmate
// carried into the corridor and put down, and an item dropped, picked up and dropped elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace {

class CarryRun : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    CarryRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~CarryRun() override { engine::Files::SetDataFolderOverride(""); }

    // The summary line of a Vulmo run from 12:29 with the carrying script.
    std::string Run(const char* frames) {
        const std::string path = test::FixturePath("runs/carry_inmate.input");
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", "12:29", "--input",
                           path.c_str(), "--frames", frames}),
                  0);
        return testing::internal::GetCapturedStdout();
    }
    static std::string Field(const std::string& out, const std::string& name) {
        return test::SummaryField(out, name);
    }
    test::ScratchFolder m_Folder;
};

TEST_F(CarryRun, TheKnockedOutInmateIsCarriedIntoTheCorridorAndPutDown) {
    std::string out = Run("860");
    EXPECT_EQ(Field(out, "carrying"), "Inmate") << out;
    EXPECT_EQ(Field(out, "knocked_out"), "1") << out;
    EXPECT_EQ(Field(out, "player_location"), "Rollcall") << "in the corridor: " << out;
    EXPECT_EQ(Field(out, "guards_in_combat"), "0") << "no guard saw the fight: " << out;

    out = Run("900");
    EXPECT_EQ(Field(out, "carrying"), "(absent)") << "put down: " << out;
    EXPECT_EQ(Field(out, "knocked_out"), "1") << "he still lies there: " << out;
}

TEST_F(CarryRun, TheEnergyBarIsDroppedPickedUpAndDroppedElsewhere) {
    struct Step {
        const char* frames;
        const char* inventory;
        const char* position;
    };
    for (const Step& s :
         {Step{"1085", "-,-,-,-,-,-", "20.65,-9.55"}, Step{"1145", "Energy_Bar,-,-,-,-,-", "20.65,-9.55"},
          Step{"1220", "-,-,-,-,-,-", "21.69,-9.55"}}) {
        const std::string out = Run(s.frames);
        EXPECT_EQ(Field(out, "inventory"), s.inventory) << "frame " << s.frames << ": " << out;
        EXPECT_EQ(Field(out, "player_position"), s.position) << "frame " << s.frames << ": " << out;
        EXPECT_EQ(Field(out, "items"), "116") << "no item is lost or made: " << out;
    }
}

}  // namespace
