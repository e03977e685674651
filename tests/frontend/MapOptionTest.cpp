// The runner's --map option: a new game on a prison, headless, with the map and the loading state
// in the summary line; unknown maps and misplaced options are refused.
//
// Seeds (scripts/seeds test_frontend 'MapOption.*'):
//   ThePlayerStartsOnHisMarkerAndWalksOutOfHisCell   1-10
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "frontend/GameRunner.h"

namespace {

class MapOption : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    MapOption() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~MapOption() override { engine::Files::SetDataFolderOverride(""); }
    test::ScratchFolder m_Folder;
};

TEST_F(MapOption, StartsThePrisonAndReportsTheEndOfLoading) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--floor", "0", "--frames", "90"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("summary: frames=90 "), std::string::npos) << out;
    EXPECT_NE(out.find(" scene=MainScene map=Vulmo loading finished game_state=Running day=1 time="),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" period=LightsOut daylight=1.00 player_floor=1 "), std::string::npos)
        << "--floor 0 shows the underground; the player stays on his own floor: " << out;

    // The level scene comes after "Loading": a few frames in, the level runs but is not loaded yet.
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--frames", "5"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(" scene=MainScene map=Vulmo loading not finished"),
              std::string::npos);
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--frames", "1"}), 0);
    const std::string first = testing::internal::GetCapturedStdout();
    EXPECT_NE(first.find(" scene=Loading\n"), std::string::npos) << "no level runs yet: " << first;
}

TEST_F(MapOption, WithoutAMapTheGameOpensTheTitleScene) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--frames", "30"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" wall_seconds="), std::string::npos) << out;
    EXPECT_NE(out.find(" scene=TitleScene\n"), std::string::npos) << out;
}

// The summary's player part: floor and position, or false when the line has none.
bool PlayerInSummary(const std::string& out, int& floor, float& x, float& y) {
    const size_t at = out.find(" player_floor=");
    return at != std::string::npos &&
           std::sscanf(out.c_str() + at, " player_floor=%d player_position=%f,%f", &floor, &x, &y) == 3;
}

TEST_F(MapOption, ThePlayerStartsOnHisMarkerAndWalksOutOfHisCell) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--frames", "60"}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // The 21 AI characters (11 inmates, 6 guards, the medic, and the warden, the prison worker and a
    // visitor waiting outside, none of them in yet) and 147 items: 79 the map gives (a pillow
    // and a sheet in each of the 17 beds, soap and a sock in each other cell's desk, the player's
    // tools, cutlery on the cook's 3 counters, the janitor's overalls, mop and rake, the laundry shelf's 3
    // jumpsuits, Sparks Lowe's comb and the player's energy bar), a key dealt to each of the 6
    // guards, the 19 outfits the cast wears, the guards' 6 batons, the 2 armed inmates' weapons and
    // the things the level's stocking puts in desks, pockets and the infirmary's desk (seed 0), and
    // the 2 raw foods the kitchen job puts in its crate and the 2 dirty bundles the laundry's basket gets;
    // the two tool desks, stocked with the other desks, are emptied for the janitor's mop and the
    // gardener's rake. Five inmates hold the five jobs on offer.
    // The player has the default name and the first look, holds only the bar (the fist in his
    // hand) and wears the inmate outfit; no state runs; the heat is 0 and no guard fights; his cell
    // is indoors; no fight, snitch's call or guard's answer yet, and no takeover. The first roll call's desks
    // are drawn.
    EXPECT_NE(
        out.find(
            " loading finished game_state=Running day=1 time=07:50 period=LightsOut daylight=1.00 "
            "player_floor=1 "
            "player_position=20.50,-10.50 player_name=\"Elwin\" player_look=1 player_state=- "
            "player_location=PlayerCell standing_on=- player_health=15.2 player_fatigue=30.0 "
            "player_strength=30.0 "
            "player_speed=30.0 player_intellect=30.0 knocked_out=0 hand=fist "
            "inventory=Energy_Bar,-,-,-,-,- "
            "outfit=Inmates_outfit context=None,None,None,None,Fight_AttackNPC,None heat=0.00 "
            "guards_in_combat=0 ai=21 "
            "ai_walking=6 ai_at_place=0 bubbles=0 "
            "items=147 holes=0 wall_holes=0 fence_holes=0 mess=10,10 blocked_toilets=0 solitary=0 escaped=0 "
            "score=0 money=0 followers=0 job=None jobs_held=5 favours=0/0 fights=0 snitch_calls=0 "
            "guard_responses=0 takeover=quiet visiting=0 shakedown=Prisoner09,Prisoner12 "
            "objective=PlayerCellTrigger "
            "panel=- "
            "saved=0 "
            "loaded=0 player_location_kind=Indoors front=-\n"),
        std::string::npos)
        << "the middle of the marker's tile 20, 10 on the main floor, and the map's starting items: " << out;

    // From 07:30, once he can walk (a walk to where he stands ends then): down into the cell door,
    // then east. Before the 08:00 roll call the door is locked.
    const std::string script = m_Folder / "walk.txt";
    std::ofstream(script) << "version 2\n"
                             "walk to 20 10 within 600\n"
                             "hold Down 60\n"
                             "hold Right 120\n"
                             "wait 30\n"
                             "end\n";
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", "07:30", "--seed",
                       test::RunSeed(), "--input", script, "--frames", "2000"}),
              0);
    out = testing::internal::GetCapturedStdout();
    int floor = -1;
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(PlayerInSummary(out, floor, x, y)) << out;
    EXPECT_GT(y, -11.0f) << "through the locked cell door: " << out;
    EXPECT_LT(x, 22.0f) << "out of the cell: " << out;

    // After the roll call has begun the door is open: his own travel takes him out into the
    // corridor, east of the cell.
    std::ofstream(script) << "version 2\n"
                             "walk to 24 13 within 900\n"
                             "end\n";
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", "08:05", "--seed",
                       test::RunSeed(), "--input", script, "--frames", "2000"}),
              0);
    out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(PlayerInSummary(out, floor, x, y)) << out;
    EXPECT_EQ(floor, 1);
    // The cell is tiles 19..21 x 7..10; the corridor south of its door rows 12..14.
    EXPECT_GT(x, 22.5f) << "east of the cell";
    EXPECT_LT(y, -12.0f);
    EXPECT_GT(y, -15.0f) << "in the corridor";
}

TEST_F(MapOption, RefusesUnknownMapsAndMisplacedOptions) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Nowhere", "--frames", "1"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("maps with content: Vulmo"), std::string::npos);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Brinot", "--frames", "1"}), 2)
        << "no map file yet";
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--floor", "1", "--frames", "1"}), 2)
        << "--floor needs --map";
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--floor", "up", "--frames", "1"}), 2);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--test-scene", "ui", "--frames", "1"}),
              2);
}

}  // namespace
