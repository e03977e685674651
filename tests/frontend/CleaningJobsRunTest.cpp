// The cleaning and mail jobs in play: at job time the janitor, the gardener and the mailman are at
// work; and, from the title, a player who takes the yard's rake first leaves the gardener nothing to
// work with, takes the job he loses and rakes the yard the next day.
//
// Seeds (scripts/seeds test_frontend 'CleaningJobsRun.*'):
//   TheRakeTakenFirstCostsTheGardenerHisJobAndThePlayerTakesIt   1-6, 8-10 (on 7 he is out of his
//                                                                cell at lights out and the solitary
//                                                                letter stops the night)
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "ScriptRun.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "frontend/GameCustomisationData.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"

namespace {

TEST(CleaningJobsRun, AtHalfPastTenTheJanitorGardenerAndMailmanAreAtWork) {
    test::ScratchFolder folder;
    // Seed 1: at 10:30 four workers stand at their stops: the three and one of the two workshops'.
    const test::ScriptRun run = test::RunHeadless({"--map", "Vulmo", "--clock", "09:55", "--seed", "1",
                                                   "--frames", "1500", "--data-dir", folder.Path()});
    ASSERT_EQ(run.code, 0) << run.Report();
    EXPECT_EQ(run.Field("summary", "time"), "10:30") << run.Summary();
    EXPECT_EQ(run.Field("summary", "period"), "JobTime");
    EXPECT_EQ(run.Field("summary", "ai_at_place"), "4") << run.Summary();
    EXPECT_EQ(run.Field("summary", "jobs_held"), "5");
}

TEST(CleaningJobsRun, TheRakeTakenFirstCostsTheGardenerHisJobAndThePlayerTakesIt) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    // His desk emptied, so the whole day long no shakedown finds his tools.
    RunWatch watch;
    bool emptied = false;
    watch.levelLoaded = [&emptied] {
        const Player* player = Player::GetInstance();
        const Character* me = player ? player->character.Get() : nullptr;
        const auto* desks = GenericItemContainerManager::GetInstance();
        engine::GameObject* desk =
            me && me->characterID && desks ? desks->GetDeskByOwnerID(*me->characterID) : nullptr;
        if (auto* container = desk ? desk->GetComponent<ItemContainer>() : nullptr) {
            // Gone for good: a tracked item destroyed would come back into the desk.
            for (engine::GameObject* item : container->GetItems()) {
                if (auto* object = item->GetComponent<ItemObject>()) {
                    object->trackedItemContainer = nullptr;
                    object->trackedItemContainerSID.clear();
                }
            }
            container->RemoveAllItems(true);
            emptied = true;
        }
    };
    test::ScriptRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.code =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed("2"), "--frames", "140000", "--data-dir",
                 folder.Path(), "--input", test::FixturePath("runs/gardener_rake.input")},
                watch);
    run.err = testing::internal::GetCapturedStderr();
    run.out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    ASSERT_TRUE(emptied);
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Field("rake", "period"), "JobTime") << run.Mark("rake");
    EXPECT_NE(run.Field("rake", "inventory").find("Rake"), std::string::npos) << run.Mark("rake");
    const int before = std::stoi(run.Field("before", "jobs_held"));
    const int after = std::stoi(run.Field("after", "jobs_held"));
    // The cook may miss his own quota in the same period; the gardener's is the job the board then
    // offers him.
    EXPECT_LE(after, before - 1) << run.Mark("before") << "\n" << run.Mark("after");
    EXPECT_EQ(run.Field("hired", "job"), "Gardener") << run.Mark("hired");
    EXPECT_EQ(run.Field("shift", "day"), "2");
    EXPECT_EQ(run.Field("shift", "quota"), "0/5") << run.Mark("shift");
    EXPECT_EQ(run.Field("raked", "quota"), "1/5") << run.Mark("raked");
}

}  // namespace
