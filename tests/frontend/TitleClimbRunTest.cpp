// A new player from the title, played from runs/title_climb_zip.input: the mess at its limits, a
// push into his desk that puts him on it and a step down, his desk emptied of its tools (the rope
// among them) once the morning roll call is over, so a shakedown naming him finds nothing, and
// after breakfast the roof over cell S1 and the zip wire across the yard to the staff roof.
//
// Seeds (scripts/seeds test_frontend 'TitleClimbRun.*'):
//   HePushesOntoHisDeskAndStepsDownAgain                 1-10
//   TheRopeTakesHimAlongTheZipWireToTheStaffRoof         1-10
// The test runs seed 1.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ToolRun.h"

namespace {

class TitleClimbRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Folder = std::make_unique<test::ScratchFolder>();
        s_Run = std::make_unique<test::ToolRun>(test::RunProgram(
            "cellbreak --headless --seed " + test::RunSeed("1") + " --frames 20000 --data-dir '" +
            s_Folder->Path() + "' --input '" + test::FixturePath("runs/title_climb_zip.input") + "'"));
    }
    static void TearDownTestSuite() {
        s_Run.reset();
        s_Folder.reset();
    }
    static std::string Mark(const std::string& name) { return test::MarkLine(s_Run->out, name); }
    static std::string Field(const std::string& mark, const std::string& name) {
        return test::SummaryField(Mark(mark), name);
    }
    // The world position X,Y of a mark's player_position.
    static std::pair<float, float> Position(const std::string& mark) {
        const std::string p = Field(mark, "player_position");
        const size_t comma = p.find(',');
        if (comma == std::string::npos) return {NAN, NAN};
        return {static_cast<float>(test::Number(p.substr(0, comma), "player_position's x")),
                static_cast<float>(test::Number(p.substr(comma + 1), "player_position's y"))};
    }

    static inline std::unique_ptr<test::ScratchFolder> s_Folder;
    static inline std::unique_ptr<test::ToolRun> s_Run;
};

TEST_F(TitleClimbRun, HePushesOntoHisDeskAndStepsDownAgain) {
    ASSERT_FALSE(Mark("off_desk").empty()) << s_Run->err << s_Run->out;
    EXPECT_EQ(Field("start", "mess"), "10,10") << "the map's limits of dirty floors and weeds";
    EXPECT_EQ(Field("start", "standing_on"), "-");
    EXPECT_EQ(Field("on_desk", "standing_on"), "Desk") << Mark("on_desk");
    EXPECT_EQ(Field("on_desk", "player_location"), "PlayerCell");
    // On top of his desk (its centre 20.5, -8.5), not in front of it.
    EXPECT_GT(Position("on_desk").second, -8.8f) << Mark("on_desk");
    EXPECT_EQ(Field("off_desk", "standing_on"), "-") << Mark("off_desk");
}

TEST_F(TitleClimbRun, TheRopeTakesHimAlongTheZipWireToTheStaffRoof) {
    ASSERT_EQ(s_Run->code, 0) << s_Run->err << s_Run->out;
    EXPECT_EQ(Field("roof", "player_floor"), "3") << Mark("roof");
    EXPECT_EQ(Field("zipping", "player_state"), "OnZipWireState") << Mark("zipping");
    EXPECT_EQ(Field("far_end", "player_state"), "-") << Mark("far_end");
    EXPECT_EQ(Field("far_end", "player_floor"), "3") << "the far end's floor";
    // Beside the far end at (16.5, -27.5).
    const auto [x, y] = Position("far_end");
    EXPECT_LT(std::hypot(x - 16.5f, y + 27.5f), 1.6f) << Mark("far_end");
}

}  // namespace
