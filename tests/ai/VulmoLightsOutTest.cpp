// The first prison's inmates at lights out: asleep in their own beds, up again in the morning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AILightsOut_Inmates.h"
#include "ai/AIRollCall_Inmates.h"
#include "characters/Character.h"
#include "characters/SleepingState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "items/ItemContainer.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

// Runs a night and a morning on one level: it waits until the inmates are all asleep in beds they
// own, moves the clock to 8:00 and waits until they are all up and at roll call. Each wait
// rebuilds its list of stragglers every frame and ends once the list is empty, so what remains
// afterwards names those who failed at the last frame. Id supplies the names for these messages,
// falling back to the object's name when a character has no ID.
std::string Id(const Character& c) {
    return c.characterID ? *c.characterID : c.GetGameObject()->GetName();
}

// Asleep in the bed it owns.
bool AsleepInOwnBed(const Character& c) {
    // The bed is whatever the character interacts with now; with no target both pointers stay null
    // and the result is false.
    const engine::GameObject* bed = c.interactionTarget.Get();
    const ItemContainer* owned = bed ? bed->GetComponent<ItemContainer>() : nullptr;
    // The asleep flag alone is not enough: the object must be a bed, its container's owner must
    // match the character's ID, and the active state must be the sleeping one.
    return c.isAsleep && bed && bed->GetName() == "Bed" && owned && c.characterID &&
           owned->GetOwnerID() == *c.characterID && dynamic_cast<const SleepingState*>(c.state.Get());
}

TEST(VulmoLightsOut, TheInmatesSleepInTheirOwnBedsAndGetUpForTheMorningRollCall) {
    test::FirstPrisonLevel level{1.0 / 60.0};
    ASSERT_TRUE(level.Start(500)) << "loading never finished";
    std::vector<Character*> inmates;
    for (Character* c : Character::allCharacters)
        if (c->GetComponent<AILightsOut_Inmates>()) inmates.push_back(c);
    ASSERT_EQ(inmates.size(), 11u);
    // The level opens in the lights-out period, so the night needs no clock change.
    ASSERT_EQ(RoutineManager::GetCurrentRoutinePeriod(), RoutineManager::RoutineSubTypes::LightsOut);

    std::vector<std::string> awake;
    // 1000 frames at 1/60 s are about 16.7 s.
    for (int frame = 0; frame < 20 * 50; ++frame) {
        level.Frames(1);
        awake.clear();
        for (const Character* c : inmates)
            if (!AsleepInOwnBed(*c) || !c->GetComponent<AILightsOut_Inmates>()->IsAtPlace())
                awake.push_back(Id(*c));
        if (awake.empty()) break;
    }
    EXPECT_TRUE(awake.empty()) << "not asleep in their own beds: " << testing::PrintToString(awake);

    WorldTime::GetInstance()->SetTime(8, 0);
    std::vector<std::string> missing;
    for (int frame = 0; frame < 60 * 50; ++frame) {
        level.Frames(1);
        missing.clear();
        for (const Character* c : inmates)
            if (c->isAsleep || !c->GetComponent<AIRollCall_Inmates>()->IsAtPlace()) missing.push_back(Id(*c));
        if (missing.empty()) break;
    }
    EXPECT_TRUE(missing.empty()) << "still in bed or not at roll call: " << testing::PrintToString(missing);
    // Adds the position of anyone still asleep, which the list of names above does not give.
    for (const Character* c : inmates) {
        if (!c->isAsleep) continue;
        const engine::Vector3 p = c->GetTransform()->GetPosition();
        ADD_FAILURE() << Id(*c) << " still asleep at " << p.x << "," << p.y;
    }
}

}  // namespace
