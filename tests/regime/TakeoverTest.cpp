// The inmate takeover on a small level: the counts of guards down that begin an attempt and the
// takeover proper, a map that disallows it, a small staff, the message once per takeover, the end
// when every guard is up again, and a lockdown begun for another reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "characters/KOManager.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRoot.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "regime/Checkpoint.h"
#include "regime/Door.h"
#include "regime/DoorManager.h"
#include "regime/GuardTowersManager.h"
#include "regime/TakeoverManager.h"
#include "tests/framework/SaveLevel.h"

namespace {

using Routines = RoutineManager::Routines;

// The number of guards down in total, not the change from the step before.
struct Step {
    int down;
    const char* state;  // quiet, attempt or taken
};

// The steps run in order on one level, so the state expected at a step can depend on those before
// it.
struct TakeoverCase {
    const char* name;
    int guards;
    const char* map;
    bool enabled;
    std::vector<Step> steps;
};

// gtest finds this by argument-dependent lookup and prints the case's name in failures instead of
// the raw bytes of the struct.
void PrintTo(const TakeoverCase& c, std::ostream* os) {
    *os << c.name;
}

class TakeoverLevel : public savetest::SaveLevel {
protected:
    // Builds the smallest level on which a takeover can run; each test calls it once, first. The
    // map's name and its takeover setting are written before the managers exist, and the guards
    // are counted before StartManagers, so the managers start with the final values.
    void Build(int guards, const std::string& mapName, bool enabled) {
        m_Maps->MapsInfo[0].MapName = mapName;
        m_Maps->MapsInfo[0].m_fTakeoverEnabled = enabled;
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        engine::UIRoot::Create("UI Root", 720);
        UIPanelManager::Instance()->m_MessageBoxTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kTemplatePath);

        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<LoadingManager>();
        managers->AddComponent<AIWorldEventMan>();
        ko = managers->AddComponent<KOManager>();
        doors = managers->AddComponent<DoorManager>();
        towers = managers->AddComponent<GuardTowersManager>();
        // A prison with a tower: on a map without any the towers stand down when they start.
        towers->RegisterGuardTower({40.0f, -40.0f});
        takeover = managers->AddComponent<TakeoverManager>();
        engine::GameObject::Create("WorldTime")->AddComponent<WorldTime>();
        RoutineManager* routine = engine::GameObject::Create("AIManagers")->AddComponent<RoutineManager>();
        // One period of free time from 0:00 is the schedule, with no lockdown in it. When the
        // tests see Lockdown as the active routine, it has been started by an event and not by the
        // clock.
        RoutineManager::RoutinePeriod freeTime;
        freeTime.RoutineType = Routines::FreeTime;
        freeTime.TimeOfRoutine = {0, 0};
        routine->CustomRoutines[0].routines = {freeTime};
        routine->m_Lockdown.RoutineType = Routines::Lockdown;

        engine::GameObject* gateObj = engine::GameObject::Create("CheckpointGate");
        gateObj->AddComponent<engine::SpriteRenderer>();
        gateCollider = gateObj->AddComponent<engine::BoxCollider2D>();
        gate = gateObj->AddComponent<Checkpoint>();
        engine::GameObject* doorObj = engine::GameObject::Create("Door_Silver");
        doorObj->SetTag("MapObjects");
        silver = doorObj->AddComponent<Door>();
        doors->AddDoor(doorObj, "Silver", silver);

        // The guards are bare objects: the manager needs their number, through IncrementGuards,
        // and a pointer for each one that is knocked out.
        for (int i = 0; i < guards; ++i) {
            staff.push_back(engine::GameObject::Create("Guard" + std::to_string(i)));
            ko->IncrementGuards();
        }
        m_App->Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        m_App->Frames(2);
    }
    // Exactly that many guards down, then two frames (the lockdown begins a frame after the ask).
    void Down(int n) {
        while (static_cast<int>(ko->GetGuards().size()) < n) ko->AddKOedGuard(staff[ko->GetGuards().size()]);
        // Guards go down in the order of staff and get up from the back, so those down are the
        // first ones in staff and the list's size is the index of the next one standing. Going
        // from 10 down to 1 leaves staff[0] on the floor. n must not exceed the number of guards
        // built.
        while (static_cast<int>(ko->GetGuards().size()) > n)
            ko->RemoveKOedGuard(ko->GetGuards().back().Get());
        m_App->Frames(2);
    }
    // The gate tells an attempt from a full takeover, and it is looked at only while an attempt is
    // in progress.
    std::string State() const {
        return !takeover->IsTakeoverAttemptInProgress() ? "quiet"
               : takeover->gateIsOpen                   ? "taken"
                                                        : "attempt";
    }
    int Messages() const { return static_cast<int>(engine::FindObjectsOfType<MessageBox>(false).size()); }
    // The frame after the calls lets the destruction take effect before messages are counted
    // again.
    void CloseMessages() {
        for (MessageBox* box : engine::FindObjectsOfType<MessageBox>(false))
            engine::Destroy(box->GetGameObject());
        m_App->Frames(1);
    }

    test::QuietLog m_QuietLog;
    KOManager* ko = nullptr;
    DoorManager* doors = nullptr;
    GuardTowersManager* towers = nullptr;
    TakeoverManager* takeover = nullptr;
    Checkpoint* gate = nullptr;
    engine::BoxCollider2D* gateCollider = nullptr;
    Door* silver = nullptr;
    std::vector<engine::GameObject*> staff;
};

// Adds the parameter to the plain fixture, so that the same level also serves the TEST_F cases
// below.
class TakeoverCounts : public TakeoverLevel, public ::testing::WithParamInterface<TakeoverCase> {};

TEST_P(TakeoverCounts, GuardsDownBeginTheAttemptAndTheTakeover) {
    const TakeoverCase& c = GetParam();
    Build(c.guards, c.map, c.enabled);
    ASSERT_EQ(State(), "quiet") << "nobody down";
    // Nothing in this test closes the message, so once a takeover has happened the count stays at
    // 1, even after the state is quiet again.
    bool everTaken = false;
    for (const Step& s : c.steps) {
        Down(s.down);
        SCOPED_TRACE(std::to_string(s.down) + " down");
        // Fatal, because the later steps build on this state and would only repeat the failure.
        ASSERT_EQ(State(), s.state);
        // A takeover is also an attempt: lockdown and towers follow the wider flag, while doors,
        // gate and collider follow the narrower one.
        const bool attempt = State() != "quiet", taken = State() == "taken";
        everTaken = everTaken || taken;
        EXPECT_EQ(RoutineManager::ActiveRoutineType() == Routines::Lockdown, attempt)
            << "an attempt is a lockdown";
        EXPECT_EQ(towers->IsPrisonInTakeover, attempt) << "the towers stand down";
        EXPECT_EQ(silver->IsLocked(), !taken) << "the silver doors";
        EXPECT_EQ(gate->IsOpen(), taken) << "the gate";
        EXPECT_EQ(gateCollider->IsEnabled(), !taken) << "the gate's collider";
        EXPECT_EQ(Messages(), everTaken ? 1 : 0) << "the message, left open";
    }
}

// The rows sit on both sides of each threshold. With ten guards, 3 down is quiet and 4 an attempt,
// 7 is still an attempt and 8 a takeover. Falling back below a threshold does not undo it: with 1
// down the prison is still taken, and only 0 ends it. With the takeover disabled, even all ten
// down stay an attempt. The two rows with two guards differ in the map's name, which alone moves
// the start from one down to two.
INSTANTIATE_TEST_SUITE_P(
    Takeover, TakeoverCounts,
    ::testing::Values(TakeoverCase{.name = "TenGuards",
                                   .guards = 10,
                                   .map = "Test Prison",
                                   .enabled = true,
                                   .steps = {{3, "quiet"},
                                             {4, "attempt"},
                                             {7, "attempt"},
                                             {8, "taken"},
                                             {10, "taken"},
                                             {1, "taken"},
                                             {0, "quiet"}}},
                      TakeoverCase{.name = "TakeoverDisabled",
                                   .guards = 10,
                                   .map = "Test Prison",
                                   .enabled = false,
                                   .steps = {{4, "attempt"}, {10, "attempt"}, {0, "quiet"}}},
                      // Two guards give a start count of 0: an attempt still needs one down.
                      TakeoverCase{.name = "TwoGuardsNeedOneDown",
                                   .guards = 2,
                                   .map = "Test Prison",
                                   .enabled = true,
                                   .steps = {{0, "quiet"}, {1, "taken"}, {0, "quiet"}}},
                      TakeoverCase{.name = "QuillmooreNeedsTwoDown",
                                   .guards = 2,
                                   .map = "Quillmoore",
                                   .enabled = true,
                                   .steps = {{1, "quiet"}, {2, "taken"}, {0, "quiet"}}},
                      TakeoverCase{.name = "SixGuards",
                                   .guards = 6,
                                   .map = "Test Prison",
                                   .enabled = true,
                                   .steps = {{1, "quiet"}, {2, "attempt"}, {3, "attempt"}, {4, "taken"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TakeoverLevel, TheMessageShowsOncePerTakeoverAndANewAttemptFollowsWhenAllAreUp) {
    Build(10, "Test Prison", true);
    Down(8);
    ASSERT_EQ(State(), "taken");
    ASSERT_EQ(Messages(), 1);
    // With the box gone, a second message would show up as a count of 1; left open, the old one
    // would hide the difference.
    CloseMessages();
    // One more guard down and 30 further frames give the manager both a new event and plenty of
    // updates in which it could wrongly repeat the message.
    Down(9);
    m_App->Frames(30);
    EXPECT_EQ(Messages(), 0) << "once per takeover";
    Down(0);
    EXPECT_EQ(State(), "quiet");
    EXPECT_NE(RoutineManager::ActiveRoutineType(), Routines::Lockdown) << "the lockdown is over";
    EXPECT_TRUE(silver->IsLocked());
    EXPECT_FALSE(gate->IsOpen());
    // Eight at once passes both thresholds, so the attempt and the takeover have to begin within
    // the two frames that Down runs. The old box was closed, so the single message counted here is
    // a new one.
    Down(8);
    EXPECT_EQ(State(), "taken") << "a new attempt, and a new takeover";
    EXPECT_EQ(Messages(), 1);
}

TEST_F(TakeoverLevel, ALockdownBegunOtherwiseEndsWhenTheLastGuardWakesDuringAnAttempt) {
    Build(10, "Test Prison", true);
    // The lockdown is started directly, with nobody down, so it does not come from the attempt.
    // The attempt then begins inside it, and the last guard waking must still end it.
    RoutineManager::LockdownStarted();
    m_App->Frames(2);
    ASSERT_EQ(RoutineManager::ActiveRoutineType(), Routines::Lockdown);
    Down(4);
    ASSERT_EQ(State(), "attempt");
    Down(0);
    EXPECT_EQ(State(), "quiet");
    EXPECT_NE(RoutineManager::ActiveRoutineType(), Routines::Lockdown);
}

// The eight guards stay down throughout, so it is the reset that closes the gate and not the end
// of the takeover. No frame runs between the event and the checks: gate and collider have to
// change during the call itself.
TEST_F(TakeoverLevel, TheGateClosesWhenTheWorldIsReset) {
    Build(10, "Test Prison", true);
    Down(8);
    ASSERT_TRUE(gate->IsOpen());
    AIWorldEventMan::TriggerWorldReset();
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_TRUE(gateCollider->IsEnabled());
}

}  // namespace
