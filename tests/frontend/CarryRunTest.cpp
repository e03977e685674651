// Carrying played through the runner on the first prison: a knocked-out inmate carried into the
// corridor and put down, and an item dropped, picked up and dropped elsewhere.
//
// Seeds (scripts/seeds test_frontend 'CarryRun.*'):
//   TheKnockedOutInmateIsCarriedIntoTheCorridorThenTheBarDroppedAndTakenUp   1-7, 9, 10 (on 8 the
//       fight is lost at midday and the evening's breaks off with nobody down)
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "engine/core/Files.h"

namespace {

class CarryRun : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
    CarryRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~CarryRun() override { engine::Files::SetDataFolderOverride(""); }
};

TEST_F(CarryRun, TheKnockedOutInmateIsCarriedIntoTheCorridorThenTheBarDroppedAndTakenUp) {
    const test::ScriptRun run = test::RunVulmoScript("carry_inmate.input", "12:29");
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("corridor", "carrying"), "Inmate") << run.Mark("corridor");
    EXPECT_EQ(run.Field("corridor", "knocked_out"), "0") << "the player is up";
    EXPECT_EQ(run.Field("corridor", "guards_in_combat"), "0") << "no guard saw the fight";
    EXPECT_EQ(run.Field("put_down", "carrying"), "(absent)") << "put down: " << run.Mark("put_down");
    EXPECT_NE(run.Field("put_down", "context").find("Pickup_PickupNPC"), std::string::npos)
        << "he still lies there, beside the player: " << run.Mark("put_down");

    // The prison's item count moves by itself after the midday roll call (on seed 10 it drops by one
    // at 13:03 and is back at 13:12 with nobody playing), so each step is compared with the count
    // just before it.
    struct Step {
        const char* mark;
        const char* before;
        const char* inventory;
    };
    for (const Step& s : {Step{"dropped", "before_drop", "-,-,-,-,-,-"},
                          Step{"picked_up", "before_pick_up", "Energy_Bar,-,-,-,-,-"},
                          Step{"dropped_again", "before_drop_again", "-,-,-,-,-,-"}}) {
        EXPECT_EQ(run.Field(s.mark, "inventory"), s.inventory) << run.Mark(s.mark);
        EXPECT_EQ(run.Field(s.mark, "items"), run.Field(s.before, "items"))
            << "no item is lost or made: " << run.Mark(s.before) << "\n"
            << run.Mark(s.mark);
    }
    EXPECT_NE(run.Field("dropped", "player_position"), run.Field("dropped_again", "player_position"))
        << "dropped elsewhere";
}

}  // namespace
