// Lunch on the first prison through the runner: reading at a canteen bookshelf gives the map's
// intellect point, and another inmate's desk opens only after the theft's 3 s bar; opened while a
// guard sees it, the heat rises. In the afternoon two bed sheets dragged into the crafting page
// make a rope.
//
// Seeds (scripts/seeds test_frontend 'ActivitiesRun.*'):
//   ReadingAtABookshelfGivesAnIntellectPoint     1-10
//   AnotherInmatesDeskOpensAfterTheTheftsBar     1-10
//   AGuardWhoSeesTheTheftTurnsUpTheHeat          1-10
//   TwoSheetsInTheCraftingPageMakeARope          1-10
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

// Each test plays an input script, asserts that it completed, and then compares the fields
// recorded at the script's named marks, often as a difference between two marks. PlayRun starts
// the script at 12:29 with the data folder override set to a new scratch folder, and clears the
// override before that folder goes out of scope. Only the returned ScriptRun outlives the call, so
// the tests take their results from it. The rope test sets and clears the override itself because
// it needs another start time and more arguments.
test::ScriptRun PlayRun(const std::string& script, const char* seed = "1") {
    test::ScratchFolder folder;
    engine::Files::SetDataFolderOverride(folder.Path());
    test::ScriptRun run = test::RunVulmoScript(script, "12:29", seed);
    engine::Files::SetDataFolderOverride("");
    return run;
}

TEST(ActivitiesRun, ReadingAtABookshelfGivesAnIntellectPoint) {
    const test::ScriptRun run = PlayRun("bookshelf_read.input");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("before", "player_location"), "MealHall") << run.Mark("before");
    const float gain = run.Number("read", "player_intellect") - run.Number("before", "player_intellect");
    // A gain from 0.89 to 1.11 passes, so a second point or none at all fails.
    EXPECT_NEAR(gain, 1.0f, 0.11f) << run.Mark("read");
    const float tired = run.Number("read", "player_fatigue") - run.Number("before", "player_fatigue");
    EXPECT_GT(tired, 1.5f) << "3 fatigue, less what he recovers meanwhile";
    EXPECT_LE(tired, 3.05f);
}

TEST(ActivitiesRun, AnotherInmatesDeskOpensAfterTheTheftsBar) {
    const test::ScriptRun run = PlayRun("desk_theft.input");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("opening", "player_state"), "OpenContainerState") << run.Mark("opening");
    EXPECT_EQ(run.Field("opening", "panel"), "-") << "the bar, not the window yet";
    EXPECT_EQ(run.Field("opened", "player_location"), "OtherCell");
    // 30 frames into the bar, the window 3 s after the bar began.
    const double waited = run.Number("opened", "frames") - run.Number("opening", "frames");
    // At 60 frames a second the bar takes 180 frames; 30 have passed at the first mark, which
    // leaves 150, and 144 to 156 are accepted.
    EXPECT_NEAR(waited, 3 * 60 - 30, 6) << run.Mark("opened");
}

TEST(ActivitiesRun, AGuardWhoSeesTheTheftTurnsUpTheHeat) {
    test::QuietLog quiet;
    std::vector<std::string> sightings;
    // The sink holds a reference to sightings, so it is removed straight after the run, before a
    // failing ASSERT could leave the test and destroy the vector.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.message.find(" stealing") != std::string::npos) sightings.push_back(e.message);
    });
    const test::ScriptRun run = PlayRun("desk_theft_seen.input");
    engine::Log::RemoveSink(sink);
    ASSERT_TRUE(run.Completed()) << run.Report();
    ASSERT_NE(run.Mark("seen"), "") << "no named desk of another inmate\n" << run.Report();
    EXPECT_EQ(run.Field("seen", "period"), "LunchTime");
    EXPECT_EQ(run.Field("before", "player_location"), "OtherCell") << run.Mark("before");
    EXPECT_GE(run.Number("seen", "heat") - run.Number("before", "heat"), 20.0) << run.Mark("seen");
    // More heat alone would not prove the theft was seen, so a logged sighting is required too.
    // This has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(sightings.empty()) << "the heat came from something else\n" << run.Report();
    EXPECT_NE(sightings.front().find("Player"), std::string::npos) << sightings.front();
}

TEST(ActivitiesRun, TwoSheetsInTheCraftingPageMakeARope) {
    test::ScratchFolder folder;
    engine::Files::SetDataFolderOverride(folder.Path());
    const test::ScriptRun run = test::RunScript(
        "craft_rope.input", {"--map", "Vulmo", "--clock", "14:00", "--hints", "off"}, "1", 12000);
    // Cleared ahead of the first ASSERT: a failure there returns at once and would leave later
    // tests pointing at this folder.
    engine::Files::SetDataFolderOverride("");
    ASSERT_TRUE(run.Completed()) << run.Report();
    // Counts occurrences of the name, searching again one character past each hit:
    // "Bed_Sheet,Bed_Sheet,-" matches at 0 and 10 and gives 2.
    const auto sheets = [](const std::string& inventory) {
        int n = 0;
        for (size_t at = inventory.find("Bed_Sheet"); at != std::string::npos;
             at = inventory.find("Bed_Sheet", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(sheets(run.Field("sheets", "inventory")), 2) << run.Mark("sheets");
    EXPECT_EQ(run.Field("filled", "pause_page"), "Crafting") << run.Mark("filled");
    EXPECT_EQ(sheets(run.Field("filled", "inventory")), 0) << "both in the dialog's cells";
    const std::string after = run.Field("crafted", "inventory");
    EXPECT_NE(after.find("Rope"), std::string::npos) << run.Mark("crafted");
    EXPECT_EQ(sheets(after), 0) << "the sheets are used up";
}

}  // namespace
