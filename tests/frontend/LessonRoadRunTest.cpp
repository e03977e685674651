// A new player's road into the first prison, from the title: the first new game plays the lesson
// and the profile records it; later new games ask, and No gives the prison with its first save
// and intro lines; the prison list's Tutorial button plays the lesson, whose end is the prison's
// first day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "ToolRun.h"

namespace {

struct Road {
    const char* name;
    const char* script;
    // Mark, field, value.
    std::vector<std::vector<std::string>> expect;
    bool playedLesson;
};

class LessonRoad : public ::testing::TestWithParam<Road> {};

TEST_P(LessonRoad, FromTheTitle) {
    const Road& road = GetParam();
    const test::ScratchFolder folder;
    const test::ScriptRun run = test::RunScript(road.script, {"--data-dir", folder.Path()}, "1", 9000);
    ASSERT_TRUE(run.Completed()) << run.Report();
    for (const std::vector<std::string>& e : road.expect)
        EXPECT_EQ(run.Field(e[0], e[1]), e[2]) << e[0] << " " << e[1] << ":\n" << run.Mark(e[0]);

    const test::ToolRun dump = test::RunTool("profile dump '" + folder / "ExtendedSave.xml" + "'");
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_EQ(dump.out.find("<PlayedTutotial0>1</PlayedTutotial0>") != std::string::npos, road.playedLesson)
        << dump.out;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, LessonRoad,
    ::testing::Values(Road{"ANewProfilesFirstGamePlaysTheLesson",
                           "road_first_game.input",
                           {{"lesson", "map", "Tutorial"}, {"lesson", "saved", "0"}},
                           true},
                      // The intro holds the clock while its lines show, then lets it run.
                      Road{"TheNextGameAsksAndNoGivesThePrisonWithItsLinesAndFirstSave",
                           "road_asks.input",
                           {{"vulmo", "map", "Vulmo"},
                            {"vulmo", "saved", "1"},
                            {"lines", "time", "07:50"},
                            {"played", "day", "1"},
                            {"played", "saved", "1"}},
                           true},
                      Road{"TheListsTutorialButtonPlaysTheLessonIntoThePrisonsFirstDay",
                           "road_tutorial_button.input",
                           {{"lesson", "map", "Tutorial"},
                            {"vulmo", "map", "Vulmo"},
                            {"vulmo", "day", "1"},
                            {"vulmo", "saved", "1"}},
                           true}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
