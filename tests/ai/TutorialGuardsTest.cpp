// The tutorial's two guards from their real templates on a small world: the hallway guard's fight
// (one line a fight, the chase in the combat slot, the controller told once it is over) and the
// yard guard's watch (one shout each time the player comes into view, facing him, seeded turns).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "characters/Combat.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tutorial/AICharacter_TutorialFightGuard.h"
#include "tutorial/AICharacter_TutorialWatcher.h"

namespace {

// Counts the controller's "combat over" notices.
class FinishedLog : public engine::Component {
public:
    int count = 0;
    void Finished() { ++count; }
};

// Googletest builds a new fixture for each test, so every test gets its own level and nothing a
// guard said or saw carries over.
class TutorialGuards : public ::testing::Test {
protected:
    TutorialGuards() : level("world_floors.tmx", false) { level.playerObject->AddComponent<Combat>(); }

    // Returns null if the template cannot be made, and sets the name only on a real object. The
    // name is given before the level starts, so "Grimm" is what the guard's own start-up works on;
    // the fight guard is later expected to have turned it into "Officer Grimm".
    engine::GameObject* Make(const std::string& path, int x, int y) {
        engine::GameObject* go = worldtest::InstantiateAt(path, x, y);
        if (go) go->GetComponent<Character>()->characterName = "Grimm";
        return go;
    }
    // Each comparison adds 0 or 1. A line counts only if it has the key and was forced, so the
    // same key said unforced leaves the number unchanged.
    int Said(const engine::GameObject* guard, const std::string& key) const {
        int n = 0;
        for (const auto& line : guard->GetComponent<AIChat>()->saidLines) n += line.key == key && line.forced;
        return n;
    }

    worldtest::WorldLevel level;
};

TEST_F(TutorialGuards, TheFightGuardChasesWhileFoughtAndSaysHisLineOncePerFight) {
    level.PlacePlayer(8, 5);
    engine::GameObject* guard = Make("Prefabs/Characters/TutorialFightGuard", 10, 5);
    auto* fighter = guard->GetComponent<AICharacter_TutorialFightGuard>();
    auto* ai = guard->GetComponent<AIBehaviourController>();
    auto* combat = guard->GetComponent<Combat>();
    auto* log = guard->AddComponent<FinishedLog>();
    // Hooked up before the level starts, so a notice sent too early would also be counted and
    // upset the totals below.
    ai->CombatBehaviourfinished.Add(log, &FinishedLog::Finished);
    level.Start();
    level.app.Frames(30);
    EXPECT_EQ(guard->GetComponent<Character>()->characterName, "Officer Grimm");
    EXPECT_FALSE(fighter->inCombat) << "he stands still until fought";
    EXPECT_FALSE(AIBehaviourController::IsSet(ai->DoCombatBehaviour));

    // The second round shows that the guard is ready again after a fight: the line and notice
    // totals must go from 1 to 2, so a guard who spoke only in his first fight would fail here.
    for (int fight = 1; fight <= 2; ++fight) {
        combat->AddCombatant(level.playerObject);
        // Twenty frames rather than one, so that a line repeated on every step would push the
        // total past the fight's number.
        level.app.Frames(20);
        EXPECT_TRUE(fighter->inCombat) << "fight " << fight;
        EXPECT_TRUE(AIBehaviourController::IsSet(ai->DoCombatBehaviour));
        EXPECT_EQ(guard->GetComponent<AIChase>()->GetTarget(), level.playerObject);
        EXPECT_EQ(Said(guard, AICharacter_TutorialFightGuard::kFightingKey), fight) << "once a fight";

        combat->RemoveAllCombatants();
        // The frames after the list empties give a repeated notice time to show up in the count.
        level.app.Frames(20);
        EXPECT_FALSE(fighter->inCombat);
        EXPECT_FALSE(AIBehaviourController::IsSet(ai->DoCombatBehaviour));
        EXPECT_EQ(guard->GetComponent<AIChase>()->GetTarget(), nullptr);
        EXPECT_EQ(log->count, fight) << "told once when the list empties";
    }
}

TEST_F(TutorialGuards, TheWatcherShoutsOnceEachTimeThePlayerComesIntoViewAndFacesHim) {
    level.PlacePlayer(8, 5);
    engine::GameObject* guard = Make("Prefabs/Characters/TutorialWatcher", 11, 5);
    auto* watcher = guard->GetComponent<AICharacter_TutorialWatcher>();
    level.Start();
    level.app.Frames(30);
    // The test sets neither bound, so these are the values the guard has after loading and
    // starting.
    EXPECT_EQ(watcher->MinSpinTime, 2);
    EXPECT_EQ(watcher->MaxSpinTime, 5);
    EXPECT_TRUE(watcher->canSeePlayer);
    EXPECT_EQ(Said(guard, AICharacter_TutorialWatcher::kDisguiseKey), 1);
    // The guard is at x 11 and the player at x 8, so the direction to him has a negative x. The
    // limit of -0.5 leaves room for a direction that is not exactly west.
    const engine::Vector2 facing = guard->GetComponent<Character>()->GetNormalizedDirection();
    EXPECT_LT(facing.x, -0.5f) << "he faces west, towards the player";

    // Taking the reference away ends the sighting without moving anyone. Both flags must drop
    // before it is given back, or the return would not count as a new sighting.
    watcher->playerRef = nullptr;  // out of his sight
    level.app.Frames(10);
    EXPECT_FALSE(watcher->canSeePlayer);
    EXPECT_FALSE(watcher->couldSeePlayer);
    watcher->playerRef = level.playerObject;
    level.app.Frames(30);
    EXPECT_EQ(Said(guard, AICharacter_TutorialWatcher::kDisguiseKey), 2) << "once more, not every step";
}

TEST_F(TutorialGuards, TheWatchersTurnsComeAfterASeededWholeNumberOfSeconds) {
    engine::GameObject* guard = Make("Prefabs/Characters/TutorialWatcher", 11, 5);
    auto* watcher = guard->GetComponent<AICharacter_TutorialWatcher>();
    // The level is not started here: the bounds are set by hand and the draw is called directly,
    // so no timing is involved.
    watcher->MinSpinTime = 3;
    watcher->MaxSpinTime = 3;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(watcher->DrawSpinTime(), 3) << "equal bounds give that value";

    watcher->MaxSpinTime = 5;
    std::vector<int> first, second;
    for (std::vector<int>* draws : {&first, &second}) {
        // Seeded again before each list. Without this the second list would continue the first
        // one's sequence and the two would differ.
        engine::Random::InitState(7);
        for (int i = 0; i < 20; ++i) draws->push_back(watcher->DrawSpinTime());
    }
    EXPECT_EQ(first, second) << "the run's seed decides the turns";
    for (int d : first) {
        EXPECT_GE(d, 3);
        // The upper bound is exclusive: with 3 and 5 only 3 and 4 can be drawn.
        EXPECT_LT(d, 5);
    }
}

}  // namespace
