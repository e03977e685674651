// No per-frame path of the living first prison searches the whole scene: in every routine period,
// once its start has passed, frames go by without a search by type, name or tag.
#include <gtest/gtest.h>

#include <string>

#include "FirstPrisonLevel.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

struct Moment {
    const char* what;
    int hours, minutes;
};

TEST(FrameSearch, NoRoutinePeriodSearchesTheSceneEveryFrame) {
    test::FirstPrisonLevel level{0.02};
    ASSERT_TRUE(level.Start(500)) << "loading never finished";
    ASSERT_NE(WorldTime::GetInstance(), nullptr);
    engine::Application& app = level.App();
    auto play = [&](int frames) {
        int searching = 0;
        for (int f = 0; f < frames; ++f) {
            // Counted at every roll call, so no lockdown breaks into the day.
            if (Player* player = Player::GetInstance()) player->wentToRollCall = true;
            const uint64_t before = app.GetSceneSearchCount();
            level.Frames(1);
            searching += app.GetSceneSearchCount() != before;
        }
        return searching;
    };
    const Moment moments[] = {{"roll call", 8, 5},  {"breakfast", 9, 5},  {"work", 10, 5},
                              {"lunch", 13, 5},     {"free time", 14, 5}, {"exercise", 16, 5},
                              {"showers", 17, 5},   {"dinner", 18, 5},    {"evening", 19, 5},
                              {"lights out", 23, 5}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        WorldTime::GetInstance()->SetTime(m.hours, m.minutes);
        // The period's start (its events, the walks it sends) may look things up once.
        play(100);
        const std::string period = engine::FieldCodec<RoutineManager::RoutineSubTypes>::Format(
            RoutineManager::GetCurrentRoutinePeriod());
        EXPECT_EQ(play(150), 0) << "frames that searched the scene in " << period;
    }
    RoutineManager::LockdownStarted();
    play(100);
    EXPECT_EQ(play(150), 0) << "frames that searched the scene in a lockdown";
}

}  // namespace
