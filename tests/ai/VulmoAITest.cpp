// The first prison with its AI: every standing place and patrol point can be reached from every AI
// spawn, and a guard sent across the prison gets there without stepping onto a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "ai/AIRollCall_Guard.h"
#include "ai/NamesManager.h"
#include "ai/Patrol.h"
#include "ai/PatrolManager.h"
#include "ai/RoutinePatrols.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/pathfinding/Pathfinder.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/RunSummary.h"
#include "items/ItemContainer.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/WorldTime.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/Tile.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

// A new game on Vulmo, headless, run to the end of loading.
class VulmoLevel : public test::FirstPrisonLevel {
public:
    VulmoLevel() : FirstPrisonLevel(0.02) {}
    bool Start() { return FirstPrisonLevel::Start(500); }
};

// Characters without a behaviour controller are left out. The pointers belong to the running
// level, so the list must not be used after it is gone.
std::vector<Character*> AICast() {
    std::vector<Character*> cast;
    for (Character* c : Character::allCharacters)
        if (c->GetComponent<AIBehaviourController>()) cast.push_back(c);
    return cast;
}

// Used in failure messages; a character without an ID is named by his object instead.
std::string Id(const Character& c) {
    return c.characterID ? *c.characterID : c.GetGameObject()->GetName();
}

// Every standing place and patrol point of every period and agent type.
std::vector<engine::Vector2> RoutinePlaces() {
    // Duplicates are kept: a point shared by several periods is listed, and later asked for, once
    // per period. The number of answers is compared with this same list, so the repeats do not
    // upset the count.
    std::vector<engine::Vector2> places;
    using R = RoutineManager::Routines;
    using A = RoutineManager::AgentTypes;
    // Accepts null because not every period and agent type needs a patrol manager, and a manager
    // may in turn have no routes for a type.
    auto addPatrols = [&](const PatrolManager* patrols) {
        if (!patrols) return;
        for (int a = 0; a < PatrolManager::kAgentTypes; ++a) {
            const auto* routes = patrols->GetPatrols(static_cast<A>(a));
            if (!routes) continue;
            for (const Patrol& route : *routes)
                for (const auto& point : route.GetPatrol()) places.push_back(point.position);
        }
    };
    // The enums are walked as integers, with their last entries serving as the counts, so a newly
    // added period or agent type is covered without a change here.
    for (int r = 0; r < static_cast<int>(R::NumRoutines); ++r) {
        for (int a = 0; a < static_cast<int>(A::NumAgentTypes); ++a) {
            if (const WaypointManager* cell =
                    RoutineWaypoints::GetWaypointManager(static_cast<R>(r), static_cast<A>(a))) {
                places.insert(places.end(), cell->freeWaypoints.begin(), cell->freeWaypoints.end());
                places.insert(places.end(), cell->priorityWaypoints.begin(), cell->priorityWaypoints.end());
            }
            addPatrols(RoutinePatrols::GetRoutinePatrolManager(static_cast<R>(r), static_cast<A>(a)));
        }
    }
    // These patrols belong to no period, so the loop over periods above does not reach them.
    addPatrols(RoutinePatrols::GetNonRoutinePatrolManager());
    return places;
}

TEST(VulmoAI, EveryRoutinePlaceIsReachableFromEveryAISpawnOnTheMainGraph) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    engine::Pathfinder* pf = engine::Pathfinder::Get();
    ASSERT_NE(pf, nullptr);
    const std::vector<Character*> cast = AICast();
    // The exact number, 17 + 1 + 3 = 21, keeps the test from passing on a cast that is only partly
    // loaded.
    ASSERT_EQ(cast.size(), 21u) << "the 17 of the prison, the medic, and the warden, the prison worker and "
                                   "the visitor waiting outside";
    const std::vector<engine::Vector2> places = RoutinePlaces();
    // With an empty list no path would be asked for and the test would pass without checking
    // anything.
    ASSERT_GT(places.size(), 20u) << "the map's standing places and patrol points";

    struct Failure {
        std::string who;
        engine::Vector2 place;
        engine::PathError error;
    };
    // The path callbacks write to this list and to the counter by reference during later frames,
    // so both must outlive the loop that makes the requests.
    std::vector<Failure> failures;
    size_t answered = 0;
    engine::PathOptions graph0;
    // Limits the search to the main floor, so a route that leads over another floor's graph does
    // not count as reaching the place.
    graph0.graphIndex = engine::Pathfinder::kMainFloor;
    pf->SetTimeBudget(0.0);
    for (const Character* c : cast) {
        const engine::Vector3 from = c->GetTransform()->GetPosition();
        for (const engine::Vector2 place : places) {
            // The name and the place are captured by value, because the loop has moved on by the
            // time the answer comes. The goal takes the character's own z, so both ends lie in the
            // same plane.
            pf->RequestPathLength(
                from, {place.x, place.y, from.z},
                [&failures, &answered, who = Id(*c), place](engine::PathResult& r) {
                    // Counted before the error check, so failed and successful requests both count
                    // as answered.
                    ++answered;
                    if (r.HasError()) failures.push_back({who, place, r.GetError()});
                },
                nullptr, graph0);
        }
    }
    // Runs frames until no request is waiting, 200 at most. If requests are still open then, the
    // count below falls short and the test fails instead of hanging.
    for (int i = 0; i < 200 && pf->GetPendingRequestCount() > 0; ++i) level.Frames(1);
    EXPECT_EQ(answered, cast.size() * places.size());
    // Reported together at the end, so one run shows every blocked pair and not just the first.
    for (const Failure& f : failures)
        ADD_FAILURE() << f.who << " cannot reach (" << f.place.x << ", " << f.place.y << "): error "
                      << static_cast<int>(f.error);
}

// Keeps a count and not a flag, so that a second call for the same walk would show.
class Arrival : public engine::Component {
public:
    int arrived = 0;
    void Arrived() { ++arrived; }
};

TEST(VulmoAI, AGuardSentAcrossThePrisonArrivesWithoutSteppingOntoAWall) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    Character* guard = nullptr;
    for (Character* c : AICast())
        if (c->role == Character::eRole::Guard && !guard) guard = c;
    ASSERT_NE(guard, nullptr);
    // The standing place farthest from the guard.
    const engine::Vector3 from = guard->GetTransform()->GetPosition();
    // Starts at the guard's own position, at distance 0, so the first place elsewhere replaces it
    // and only a farther one does after that. With no places the distance stays 0 and the check
    // below fails.
    engine::Vector2 target{from.x, from.y};
    for (const engine::Vector2 place : RoutinePlaces())
        if (engine::Vector2::Distance(place, {from.x, from.y}) >
            engine::Vector2::Distance(target, {from.x, from.y}))
            target = place;
    ASSERT_GT(engine::Vector2::Distance(target, {from.x, from.y}), 15.0f) << "across the prison";

    GameWorldManager* world = GameWorldManager::GetInstance();
    ASSERT_TRUE(world && world->GetFloor(1));
    GameFloor* main = world->GetFloor(1);
    // A guard in the corridor sees along it.
    auto* ai = guard->GetComponent<AIBehaviourController>();
    EXPECT_TRUE(ai->CanISeeThisPoint({from.x + 4.0f, from.y, from.z}, nullptr));
    // Made after loading, so it holds only messages from the walk and the preparations for it.
    engine::MemoryLogSink log;
    // His patrol and his roll call stand down, or they would take the walk over.
    guard->GetComponent<AIBehaviourController>()->DoDefaultBehaviour.Clear();
    engine::Destroy(guard->GetComponent<AIRollCall_Guard>());
    // The counter sits on the guard's own object, so it is there as long as the guard who reports
    // to it.
    auto* arrival = guard->GetGameObject()->AddComponent<Arrival>();
    auto* move = guard->GetComponent<AIMovement>();
    move->TravelToPosition({target.x, target.y, from.z}, {arrival, &Arrival::Arrived}, 0.0f);
    int walkingFrames = 0;
    // Stops at the first arrival or after 60 * 50 = 3000 frames. A guard who gets stuck leaves the
    // count at 0, which the check after the loop catches.
    for (int frame = 0; frame < 60 * 50 && arrival->arrived == 0; ++frame) {
        level.Frames(1);
        walkingFrames += guard->isWalking;
        const engine::Vector3 p = guard->GetTransform()->GetPosition();
        // Looked up after every single frame, because a brief step onto a wall would be missed if
        // only the end of the walk were checked.
        const engine::Vector2 index = world->WorldPointToTileIndex(p);
        const Pellan::Tile* tile = main->GetTile({index.x, index.y});
        const engine::GameObject* drawn = tile ? tile->TileObject.Get() : nullptr;
        // A position with no tile, or a tile with no object, counts as free. The null check must
        // come first, since the tags are read through the pointer.
        ASSERT_FALSE(drawn && (drawn->CompareTag("WallTile") || drawn->CompareTag("FenceTile")))
            << "on the wall tile " << index.x << ", " << index.y << " at frame " << frame;
    }
    EXPECT_EQ(arrival->arrived, 1);
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("found no path"), std::string::npos) << e.message;
    // Shows that he walked there and was not simply put at the target.
    EXPECT_GT(walkingFrames, 0);
    const engine::Vector3 end = guard->GetTransform()->GetPosition();
    EXPECT_LT(engine::Vector2::Distance({end.x, end.y}, target), 0.5f) << "at the place";
}

TEST(VulmoAI, APlayerSeenInTheStaffRoomDrivesTheHeatToTheMaximumAndIsAttacked) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    ASSERT_TRUE(WorldTime::GetInstance());
    WorldTime::GetInstance()->SetTime(10, 0);
    // The new time needs frames to take effect before the period is checked.
    level.Frames(2);
    ASSERT_FALSE(RoutineManager::IsSuperLightsOut()) << "a morning clock";
    // The list is optional, so it must be present as well as filled before its first guard is
    // taken.
    ASSERT_TRUE(AICharacter_Guards::c_GuardList && !AICharacter_Guards::c_GuardList->empty());
    AICharacter_Guards* guard = AICharacter_Guards::c_GuardList->front();
    Player* player = Player::GetInstance();
    ASSERT_TRUE(player && player->character);
    // The staff room: tiles 7..13, 27..31 of the main floor. The guard's patrol stands down and
    // his walk ends, so he stays there.
    guard->behaviourController->DoDefaultBehaviour.Clear();
    guard->GetComponent<AIMovement>()->CancelCurrentPath();
    // Centre of tile (12, 28): tile rows count downwards while world y falls, so row 28 gives
    // -28.5. The player goes to the centre of tile (10, 30), about 2.8 units away and inside the
    // same room.
    guard->GetTransform()->SetPosition({12.5f, -28.5f, guard->GetTransform()->GetPosition().z});
    player->GetTransform()->SetPosition({10.5f, -30.5f, player->GetTransform()->GetPosition().z});
    // Heat is shared by all guards, so it is reset here to make sure the maximum comes from this
    // sighting alone.
    AICharacter_Guards::ResetHeat();
    // Ends as soon as the guard fights, so the heat is read close to its peak, before more steps
    // can lower it.
    for (int frame = 0; frame < 10 && !guard->inCombat; ++frame) level.Frames(1);
    EXPECT_EQ(player->location, Player::eLocation::OutOfBounds) << "the staff room's area";
    EXPECT_TRUE(AICharacter_Guards::HeatReachedMax);
    EXPECT_GT(AICharacter_Guards::GetHeat(), 99.9f) << "at the maximum, less a step's decay at most";
    ASSERT_TRUE(guard->combat);
    ASSERT_TRUE(guard->combat->HasCombatants());
    EXPECT_EQ(guard->combat->combatants.front().Get(), player->GetGameObject());
    EXPECT_TRUE(guard->inCombat);
}

TEST(VulmoAI, AGuardRobbedOfHisKeyWhileOutGetsANewOneAndThePlayerGoesToSolitary) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    ASSERT_NE(solitary, nullptr);
    AICharacter_Guards* guard = nullptr;
    // A missing list becomes an empty one, the loop does nothing and the check below reports it.
    // The first guard with exactly one red key is taken.
    for (AICharacter_Guards* g : AICharacter_Guards::c_GuardList.value_or(std::vector<AICharacter_Guards*>{}))
        if (!guard && g->GetComponent<ItemContainer>()->GetItemCount("RedKey") == 1) guard = g;
    ASSERT_NE(guard, nullptr) << "a guard with the red key";
    auto* pockets = guard->GetComponent<ItemContainer>();
    Character* self = guard->ownerChar.Get();

    // The state is set directly, without a fight, so no combat can affect the outcome.
    self->isKnockedOut = true;

    self->koTimer = 100.0f;  // stays out for the test
    level.Frames(1);
    engine::GameObject* key = nullptr;
    for (engine::GameObject* item : pockets->GetItems())
        if (item->GetName() == "RedKey") key = item;
    ASSERT_TRUE(pockets->RemoveItem(key, true, false));
    level.Frames(2);
    // The loss is noticed while he is out and he is recorded as the guard without a key, but the
    // punishment waits until he is awake.
    EXPECT_TRUE(guard->IsKeyMissing());
    EXPECT_EQ(AICharacter_Guards::GetGuardWithMissingKey(), guard);
    EXPECT_EQ(solitary->cause, SolitaryManager::SolitaryCause::INVALID) << "nothing while he is out";

    // Waking him is the only change made here, so the new key, the cleared record and the solitary
    // cause all follow from it.
    self->isKnockedOut = false;
    level.Frames(2);
    EXPECT_EQ(pockets->GetItemCount("RedKey"), 1) << "a new key";
    EXPECT_FALSE(guard->IsKeyMissing());
    EXPECT_EQ(solitary->cause, SolitaryManager::SolitaryCause::MissingKey) << "wherever the player is";
    EXPECT_EQ(AICharacter_Guards::GetGuardWithMissingKey(), nullptr);
}

}  // namespace

TEST(VulmoAI, TheNamedCastTalksInBubblesTheSummaryCounts) {
    VulmoLevel level;
    ASSERT_TRUE(level.Start()) << "loading never finished";
    const NamesManager* names = NamesManager::GetInstance();
    ASSERT_NE(names, nullptr);
    // 11 inmates and 6 guards make the 17 that the first test counts for the prison itself.
    EXPECT_EQ(names->InmateNames.size(), 11u);
    EXPECT_EQ(names->GuardNames.size(), 6u);
    for (const auto& [id, name] : names->InmateNames) EXPECT_FALSE(name.empty()) << id << " has no name";
    for (const auto& [id, name] : names->GuardNames) EXPECT_FALSE(name.empty()) << id << " has no name";

    // Three guards at most are made to talk, to match the three bubbles looked for in the summary;
    // the checks for chat, opinions and bubble still cover the whole cast.
    int talking = 0;
    for (Character* c : AICast()) {
        AIChat* chat = c->GetComponent<AIChat>();
        ASSERT_NE(chat, nullptr) << Id(*c);
        ASSERT_NE(c->GetComponent<AIOpinionHandler>(), nullptr) << Id(*c);
        ASSERT_TRUE(chat->speechBox) << Id(*c) << " has no bubble";
        if (c->CompareTag("Guard") && talking < 3) {
            chat->NewMessage().SaySomethingOpinionBased();
            ++talking;
        }
    }
    level.Frames(1);
    // The spaces around the field matter: without the last one, 30 bubbles would match as well.
    EXPECT_NE(RunSummary::GameFields().find(" bubbles=3 "), std::string::npos) << RunSummary::GameFields();
}
