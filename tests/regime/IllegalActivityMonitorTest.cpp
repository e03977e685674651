// The illegal-activity monitor on the first prison: which finding wins, what counts as hidden, and
// that looking at a desk wears nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "TestApp.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIRollCall_Guard.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/MainEscapePoint.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/VentCover.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"

namespace {

using Routines = RoutineManager::Routines;

// Out of the way of the map's own safe areas: the test's one safe rectangle and spots beside it.
constexpr engine::Rect kSafe{10.0f, -20.0f, 2.0f, 2.0f};

// The cases of the table arrange through the fixture, so it is open to them.
class IllegalActivityMonitorTest : public ::testing::Test {
public:
    // One level serves all the tests of this fixture, since loading a prison is slow to repeat.
    // Whatever a test changes must therefore be undone through m_Undo, or the next test starts
    // with it.
    static void SetUpTestSuite() {
        s_Level = std::make_unique<test::FirstPrisonLevel>(0.02);
        s_Started = s_Level->Start(500);
        // The safe rectangle is added once and stays for the life of the level, so the later tests
        // must place visible evidence outside it.
        if (IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find()) monitor->AddSafeArea(kSafe);
    }
    // The level goes before other suites run; the instance test at the end relies on no monitor
    // being left.
    static void TearDownTestSuite() { s_Level.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_Started) << "loading never finished";
        monitor = IllegalActivityMonitor::Find();
        player = Player::GetInstance();
        solitary = SolitaryManager::GetInstance();
        world = GameWorldManager::GetInstance();
        ASSERT_TRUE(monitor && player && solitary && world)
            << "the level lacks its monitor, player or managers";
        // Remembered before the test touches it, so that TearDown can put back the routine the
        // level was in.
        routine = RoutineManager::ActiveRoutineType();
    }
    // Runs the undo steps in the order they were added. The table test also calls this by hand
    // after each case, so the list is cleared: a second call then has nothing to undo twice and
    // merely sets the routine again.
    void TearDown() override {
        for (auto& undo : m_Undo) undo();
        m_Undo.clear();
        RoutineManager::SetActiveRoutineType(routine);
    }

    // The finding of one monitor step: its remedy key, "" for none.
    std::string Step() {
        // The monitor is stepped directly instead of through a frame, so the rest of the level
        // does not move between arranging a cause and reading the finding.
        monitor->Update();
        return monitor->HasPerformedIllegalActivity() ? monitor->IllegalActivityInfo()->m_RemedyString : "";
    }
    // Drops a new item on the floor container of floor 1. A name that yields no item fails the
    // test, returns null and leaves nothing to undo.
    engine::GameObject* Loose(const std::string& name, engine::Vector2 at) {
        engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName(name, true);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return nullptr;
        ItemContainer* floor = world->GetFloor(1)->GetFloorContainer();
        floor->AddItem(go, true, false, false);
        // Placed after AddItem so that the x and y of the test have the last word; z keeps the
        // value the item has by then.
        go->GetTransform()->SetPosition({at.x, at.y, go->GetTransform()->GetPosition().z});
        // The undo goes through a Ref and skips the removal if the item no longer exists by then.
        engine::Ref<engine::GameObject> ref(go);
        m_Undo.push_back([floor, ref] {
            if (engine::GameObject* g = ref.Get()) floor->RemoveItem(g, true, true);
        });
        return go;
    }
    // Makes the player their own opponent, which is enough for the monitor to see a fight. The two
    // lists run in parallel, one time for each combatant, so they are filled and cleared together.
    void Fighting() {
        Combat* combat = player->GetComponent<Combat>();
        ASSERT_NE(combat, nullptr);
        combat->combatants.emplace_back(player->GetGameObject());
        combat->combatantsLastSeenTime.push_back(0.0f);
        m_Undo.push_back([combat] {
            combat->combatants.clear();
            combat->combatantsLastSeenTime.clear();
        });
    }
    void RemovedVent(engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create("VentCover");
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        auto* cover = go->AddComponent<VentCover>();
        // The state is set before the cover is handed to the solitary manager, so it is registered
        // as already removed.
        cover->m_currentVentState = VentCover::VentStateEnum::Destroyed;
        solitary->AddVentCover(cover);
        // Destroyed at once and not at the end of a frame: the table test steps the monitor right
        // after the undo, with no frame between, and expects no finding.
        m_Undo.push_back([go] { engine::DestroyImmediate(go); });
    }
    void WallHole(engine::Vector2 at) {
        solitary->AddWallHole(at);
        // The position is captured by value, as it is the key by which the hole is taken away
        // again.
        m_Undo.push_back([this, at] { solitary->RemoveWallHole(at); });
    }
    void Hole(engine::Vector2 at) {
        solitary->AddHole(at);
        m_Undo.push_back([this, at] { solitary->RemoveHole(at); });
    }
    void Routine(Routines type) { RoutineManager::SetActiveRoutineType(type); }

    static inline std::unique_ptr<test::FirstPrisonLevel> s_Level;
    static inline bool s_Started = false;
    IllegalActivityMonitor* monitor = nullptr;
    Player* player = nullptr;
    SolitaryManager* solitary = nullptr;
    GameWorldManager* world = nullptr;
    Routines routine = Routines::NumRoutines;
    // What the helpers and cases must take back, run by TearDown.
    std::vector<std::function<void()>> m_Undo;
};

// One row of the table: arrange sets up the causes on the fixture, then a single monitor step must
// give the remedy key.
struct Case {
    const char* name;
    std::function<void(IllegalActivityMonitorTest&)> arrange;
    const char* remedy;  // "" for no finding
};

// Rows with several causes show which one wins; rows with one cause show whether it counts at all.
// After each row the causes are undone and a second step must find nothing, which also keeps one
// row from leaking into the next.
TEST_F(IllegalActivityMonitorTest, TheFirstCheckInPriorityOrderWinsAndHiddenEvidenceIsSilent) {
    using T = IllegalActivityMonitorTest;
    const std::vector<Case> cases = {
        {"nothing wrong during free time", [](T& t) { t.Routine(Routines::FreeTime); }, ""},
        {"soil beats the lockdown and fighting",
         [](T& t) {
             t.Routine(Routines::Lockdown);
             t.Fighting();
             // The safe rectangle spans x 10 to 12 and y -20 to -18, so x 14.5 lies clearly
             // outside and the soil is visible.
             t.Loose("Soil", {14.5f, -19.5f});
         },
         "Text.Illegal.SoilDroppedDesc"},
        {"a wall block shows its own remedy",
         [](T& t) {
             t.Routine(Routines::FreeTime);
             t.Loose("WallBlock", {14.5f, -19.5f});
         },
         "Text.Illegal.WallBlockDroppedDesc"},
        {"a removed vent beats a wall hole",
         [](T& t) {
             t.Routine(Routines::FreeTime);
             // The wall hole is arranged first, so the vent cannot win merely by having been added
             // earlier.
             t.WallHole({14.5f, -19.5f});
             t.RemovedVent({15.5f, -19.5f});
         },
         "Text.Illegal.VentFiledDesc"},
        {"a vent inside the safe area is hidden, the wall hole is not",
         [](T& t) {
             t.Routine(Routines::FreeTime);
             t.WallHole({14.5f, -19.5f});
             // The middle of the safe rectangle. The hidden vent must not only be silent but also
             // let the lower check for the wall hole have its turn.
             t.RemovedVent({11.0f, -19.0f});
         },
         "Text.Illegal.WallChippedDesc"},
        {"soil inside the safe area, on its min edge, is hidden",
         [](T& t) {
             t.Routine(Routines::FreeTime);
             // The point (10, -20): the minimum edges belong to the area.
             t.Loose("Soil", {kSafe.x, kSafe.y});
         },
         ""},
        {"soil on the safe area's max x edge is outside",
         [](T& t) {
             t.Routine(Routines::FreeTime);
             // x is 10 + 2 = 12 while y -19 is well inside, so the x edge alone decides. The
             // maximum edge does not belong to the area.
             t.Loose("Soil", {kSafe.x + kSafe.width, -19.0f});
         },
         "Text.Illegal.SoilDroppedDesc"},
        {"a hole on the safe area's max y edge is outside",
         [](T& t) {
             t.Routine(Routines::FreeTime);
             // The same for y: -20 + 2 = -18, with x 11 inside.
             t.Hole({11.0f, kSafe.y + kSafe.height});
         },
         "Text.Illegal.GroundHoleDesc"},
        {"own cell at lights out",
         [](T& t) {
             t.Routine(Routines::LightsOut);
             t.player->location = Player::eLocation::PlayerCell;
         },
         ""},
        {"another cell at lights out",
         [](T& t) {
             t.Routine(Routines::LightsOut);
             t.player->location = Player::eLocation::OtherCell;
             // Back to the own cell, where the row before left the player, so that the location
             // causes no finding in later rows.
             t.m_Undo.push_back([&t] { t.player->location = Player::eLocation::PlayerCell; });
         },
         "Text.Illegal.PlayerOutOfCellDesc"},
        {"missed roll call",
         [](T& t) {
             t.Routine(Routines::RollCall);
             // Not undone, as the next row sets the flag to its own value.
             t.player->wentToRollCall = false;
         },
         "Text.Illegal.RollCallDesc"},
        {"at roll call",
         [](T& t) {
             t.Routine(Routines::RollCall);
             t.player->wentToRollCall = true;
         },
         ""},
        {"a guard's taken key beats soil",
         [](T& t) {
             t.Routine(Routines::FreeTime);
             t.Loose("Soil", {14.5f, -19.5f});
             // Taking the first guard is allowed because the list is checked to be non-empty
             // before the rows run.
             AICharacter_Guards* guard = (*AICharacter_Guards::c_GuardList)[0];
             guard->keyMissing = true;
             t.m_Undo.push_back([guard] { guard->keyMissing = false; });
         },
         "Text.Illegal.KeyTakenDesc"},
        {"fighting", [](T& t) { t.Fighting(); }, "Text.Illegal.PlayerFightingDesc"},
        {"nothing in the tutorial, soil and lockdown or not",
         [](T& t) {
             t.Routine(Routines::Lockdown);
             t.Loose("Soil", {14.5f, -19.5f});
             MapData* map = MapsConfiguration::CurrentMapData();
             // Soil and lockdown are each a finding elsewhere in these tests; the tutorial flag
             // silences both. It sits on the current map's data, which later rows share, hence the
             // undo.
             map->IsTutorial = true;
             t.m_Undo.push_back([map] { map->IsTutorial = false; });
         },
         ""},
    };
    // Without this check, a map area over the spot would make rows fail as if the priority order
    // were wrong.
    ASSERT_FALSE(monitor->IsPositionInSafeArea({14.5f, -19.5f}))
        << "the map's own safe areas cover the test's spot";
    ASSERT_TRUE(AICharacter_Guards::c_GuardList && !AICharacter_Guards::c_GuardList->empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        EXPECT_EQ(Step(), c.remedy);
        // Called by hand to end the row; the framework's own call after the test then finds the
        // undo list empty.
        TearDown();
        EXPECT_EQ(Step(), "") << "the finding lingers after its cause is gone";
        EXPECT_FALSE(monitor->HasPerformedIllegalActivity());
    }
}

// The hole is first reported in the open, so the later silence can only be put down to the desk
// set over the same point.
TEST_F(IllegalActivityMonitorTest, AHoleUnderADeskIsHidden) {
    Routine(Routines::FreeTime);
    const engine::Vector2 hole{20.5f, -13.5f};
    Hole(hole);
    EXPECT_EQ(Step(), "Text.Illegal.GroundHoleDesc");
    engine::GameObject* desk = engine::GameObject::Create("Desk");
    desk->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    desk->GetTransform()->SetPosition({hole.x, hole.y, 0.0f});
    desk->AddComponent<engine::BoxCollider2D>();
    m_Undo.push_back([desk] { engine::Destroy(desk); });
    // The desk gets one frame before it is expected to hide the hole. The level runs during that
    // frame, so free time is set again afterwards.
    s_Level->Frames(1);
    Routine(Routines::FreeTime);
    EXPECT_EQ(Step(), "");
}

TEST_F(IllegalActivityMonitorTest, TheFirstMainEscapeMarkerStaysAndShowsTheLockdown) {
    auto* a = engine::GameObject::Create("EscapeA")->AddComponent<MainEscapePoint>();
    auto* b = engine::GameObject::Create("EscapeB")->AddComponent<MainEscapePoint>();
    a->GetTransform()->SetPosition({40.0f, -30.0f, 0.0f});
    b->GetTransform()->SetPosition({5.0f, -5.0f, 0.0f});
    // The map may already have a marker, and then that one must survive both calls; otherwise a is
    // the first. This is read before the calls, which would blur the difference.
    const MainEscapePoint* first = monitor->GetMainEscapePoint() ? monitor->GetMainEscapePoint() : a;
    monitor->SetMainEscapePoint(a);
    monitor->SetMainEscapePoint(b);
    EXPECT_EQ(monitor->GetMainEscapePoint(), first);
    Routine(Routines::Lockdown);
    EXPECT_EQ(Step(), "Text.Illegal.LockdownDesc");
    // The markers stand at different places, so matching coordinates prove which one the finding
    // points to.
    const engine::Vector3 p = first->GetTransform()->GetPosition();
    EXPECT_EQ(monitor->IllegalActivityInfo()->m_Position.x, p.x);
    EXPECT_EQ(monitor->IllegalActivityInfo()->m_Position.y, p.y);
    EXPECT_EQ(monitor->IllegalActivityInfo()->m_OrthoSize, 4.5f);
}

TEST_F(IllegalActivityMonitorTest, APouchInADeskAwaitingSearchIsNotWornByTheCheck) {
    Routine(Routines::FreeTime);
    const Character* me = player->character.Get();
    // The ID is optional and is dereferenced to look up the desk, so it must be present.
    ASSERT_TRUE(me && me->characterID);
    engine::GameObject* desk = GenericItemContainerManager::GetInstance()->GetDeskByOwnerID(*me->characterID);
    ASSERT_NE(desk, nullptr) << "the player has no desk";
    ItemContainer* contents = desk->GetComponent<ItemContainer>();
    ItemManager* items = ItemManager::GetInstance();
    engine::GameObject* tape = items->InstantiateItemByName("Duct Tape", true);
    engine::GameObject* pouch = items->InstantiateItemByName("Contraband Pouch", true);
    ASSERT_TRUE(tape && pouch);
    ASSERT_TRUE(contents->AddItem(tape, true, false, true) && contents->AddItem(pouch, true, false, true));
    // The list of desks awaiting search may not exist yet; it is created on demand and then kept.
    if (!AIRollCall_Guard::ShakedownTargets)
        AIRollCall_Guard::ShakedownTargets = std::make_shared<std::deque<engine::Ref<engine::GameObject>>>();
    AIRollCall_Guard::ShakedownTargets->emplace_back(desk);
    m_Undo.push_back([contents, tape] {
        // The desk was appended last and no frame runs in this test, so the last entry is still
        // this one.
        AIRollCall_Guard::ShakedownTargets->pop_back();
        contents->RemoveItem(tape, true, true);
    });
    const int health = pouch->GetComponent<ItemObject>()->GetItemHealth();
    // Many steps, so that even slight or rare wear of the pouch by the check would add up and
    // show.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Step(), "") << "frame " << i << ": the pouch hides the tape";
    // Asserted before the pouch is used again: it must still be the same object in the desk.
    ASSERT_EQ(contents->GetObjectByName("Contraband Pouch"), pouch);
    EXPECT_EQ(pouch->GetComponent<ItemObject>()->GetItemHealth(), health);
    // With the pouch gone the same desk is a finding, which shows that the pouch was what kept the
    // tape quiet.
    contents->RemoveItem(pouch, true, true);
    EXPECT_EQ(Step(), "Text.Illegal.ShakedownDesc");
}

// Uses a bare app without a level, so no monitor exists. The log sink is created before the call
// in order to catch its message.
TEST(IllegalActivityMonitorInstance, AskingWithoutAMonitorLogsAndGivesNone) {
    test::TestApp app(0.02);
    engine::MemoryLogSink log;
    EXPECT_EQ(IllegalActivityMonitor::GetInstance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No singleton instance of IllegalActivityMonitor."));
}

}  // namespace
