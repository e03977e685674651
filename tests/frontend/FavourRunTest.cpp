// Favours on the first prison as a player meets them: the first one is offered half a minute into
// play, and from the title the player walks up to its giver, opens his profile on the favour page
// with the profile key and takes it on.
//
// Seeds (scripts/seeds test_frontend 'FavourRun.*'):
//   TheFirstFavourIsOfferedHalfAMinuteIntoPlay                   1-10
//   FromTheTitleTheGiversProfileOpensOnTheFavourAndOkayTakesIt   1-10
#include <gtest/gtest.h>

#include <string>

#include "RunSeed.h"
#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "SummaryField.h"

namespace {

TEST(FavourRun, TheFirstFavourIsOfferedHalfAMinuteIntoPlay) {
    test::ScratchFolder folder;
    // 29 s and 35 s of play (60 frames a second), the level's first frames included.
    for (const auto& [frames, favours] : {std::pair{"1740", "0/0"}, std::pair{"2100", "1/0"}}) {
        const test::ScriptRun run = test::RunHeadless({"--map", "Vulmo", "--seed", test::RunSeed("1"),
                                                       "--data-dir", folder.Path(), "--frames", frames});
        ASSERT_EQ(run.code, 0) << run.Report();
        EXPECT_EQ(run.Field("summary", "favours"), favours) << frames << " frames: " << run.Summary();
    }
}

TEST(FavourRun, FromTheTitleTheGiversProfileOpensOnTheFavourAndOkayTakesIt) {
    test::ScratchFolder folder;
    const test::ScriptRun run = test::RunScript("title_favour.input", {"--data-dir", folder.Path()});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("offered", "favours"), "1/0") << run.Mark("offered");
    EXPECT_EQ(run.Field("favour_tab", "panel"), "FavourTab") << "a giver's profile opens on his favour";
    const std::string taken = run.Field("accepted", "favours");
    EXPECT_EQ(taken.substr(taken.find('/')), "/1") << run.Mark("accepted");
    EXPECT_EQ(run.Field("accepted", "money"), "0") << "paid only once it is done";
}

}  // namespace
