// Random fights on the first prison: on an afternoon inmates pick fights with each other and the
// guards who see one step in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIRandomFights_Inmates.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "engine/core/Random.h"
#include "regime/WorldTime.h"

namespace {

// Game minutes of frames of 0.02 s: the clock's minute is 0.7 s.
constexpr int kFramesAMinute = 35;

TEST(VulmoFights, OnAnAfternoonInmatesBrawlAndGuardsStepIn) {
    int steppedIn = 0;
    for (uint32_t seed : {1u, 2u}) {
        test::FirstPrisonLevel level{0.02};
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        ASSERT_TRUE(WorldTime::GetInstance());
        WorldTime::GetInstance()->SetTime(14, 0);
        engine::Random::InitState(seed);
        // Guards who took an inmate on, and the inmates who fought each other.
        std::set<const Character*> guards;
        std::set<const Character*> brawlers;
        for (int frame = 0; frame < 4 * 60 * kFramesAMinute; ++frame) {
            level.Frames(1);
            for (Character* c : Character::allCharacters) {
                const Combat* fists = c->combat.Get();
                if (!fists) continue;
                for (const auto& ref : fists->combatants) {
                    const engine::GameObject* other = ref.Get();
                    if (!other || !other->CompareTag("Inmate")) continue;
                    if (c->GetComponent<AICharacter_Guards>()) guards.insert(c);
                    if (c->GetComponent<AICharacter_Inmates>()) brawlers.insert(c);
                }
            }
        }
        EXPECT_GE(AIRandomFights_Inmates::fightsStarted, 1) << "seed " << seed;
        EXPECT_GE(brawlers.size(), 2u) << "an attacker and his volunteer, seed " << seed;
        steppedIn += static_cast<int>(guards.size());
    }
    EXPECT_GE(steppedIn, 1) << "guards saw a fight and took the hitter on";
}

}  // namespace
