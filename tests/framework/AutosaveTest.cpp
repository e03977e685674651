// The autosave at routine events: once per period and day, within its window, only when safe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveLevel.h"
#include "SaveTestRecords.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

using Sub = RoutineManager::RoutineSubTypes;
using Routines = RoutineManager::Routines;
using State = SaveGame::SaveState;

// Follows an autosave from the routine event that asks for it to the file that holds it. A trigger
// on AIWorldEventMan moves m_SaveState at once, to Save when the moment is safe or to PendingSave
// when the player is not ready, and later frames write the file, try again or give up. The routine
// and the time are static state, so Period, At and Day set them before a trigger is fired. The
// fixture starts at 08:05 in a roll call from 8 to 9, and m_Saved collects the sub types that the
// save event reports.
class Autosave : public savetest::SaveLevel {
protected:
    void SetUp() override {
        SaveLevel::SetUp();
        // The handler captures this and the event is static, so the key is kept for TearDown; a
        // handler left behind would write into a destroyed fixture.
        m_SavedKey = SaveGame::m_SaveGameEvent.Add([this](Sub when) { m_Saved.push_back(when); });
        engine::GameObject* level = engine::GameObject::Create("Level");
        level->AddComponent<LoadingManager>();
        level->AddComponent<AIWorldEventMan>();
        // Each pair is a sub type and its window in minutes from the start of the period: the roll
        // call at 8 can save up to 8:29.
        m_Save->m_SaveRoutines = {{Sub::MorningRollCall, 30}, {Sub::LunchTime, 20}};
        m_Clock = Make<savetest::TestClock>("Clock");
        Period(Routines::RollCall, Sub::MorningRollCall, 8, 9);
        At(8, 5);
        m_App->Frames(1);  // the registry subscribes to the new bus
    }
    void TearDown() override {
        SaveGame::m_SaveGameEvent.Remove(m_SavedKey);
        SaveLevel::TearDown();
    }

    // Replaces the active routine with a fresh object and keeps the test clock in step, so m_Clock
    // must exist first. An end hour below the start, such as 22 to 7, means a period that runs
    // past midnight.
    void Period(Routines type, Sub sub, int start, int end) {
        RoutineManager::RoutinePeriod p;
        p.RoutineType = type;
        p.RoutineSubType = sub;
        p.TimeOfRoutine = {start, end};
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>(p);
        m_Clock->routine = sub;
    }
    void At(int hours, int minutes) {
        WorldTime::hours = hours;
        WorldTime::minutes = minutes;
    }
    void Day(int day) {
        WorldTime::day = day;
        m_Clock->day = day;
    }

    // A player standing where the routine wants him, awake and idle. Started first: a character's
    // start resets its flags, so tests set them afterwards.
    Character* MakePlayer() {
        engine::GameObject* go = engine::GameObject::Create("Player");
        Character* c = go->AddComponent<Character>();
        Player* p = go->AddComponent<Player>();
        m_App->Frames(1);
        p->location = Player::eLocation::Rollcall;
        p->wentToRollCall = true;
        // The place check counts as stale unless it was made for the active routine, so a test
        // that calls Period after MakePlayer has to set this field again.
        p->m_LastRoutineChecked = RoutineManager::ActiveRoutineType();
        p->isInAppropriateRoutineLocation = true;
        return c;
    }

    bool Written() const { return engine::Files::Exists(TypedTextPath()); }

    savetest::TestClock* m_Clock = nullptr;
    std::vector<Sub> m_Saved;
    engine::EventKey m_SavedKey = 0;
};

TEST_F(Autosave, SavesOncePerPeriodAndDay) {
    AIWorldEventMan::TriggerRollCall();
    // The trigger itself sets the state; the file appears in the next frame. No player was made
    // here, and that does not hold the save back.
    EXPECT_EQ(m_Save->m_SaveState, State::Save);
    m_App->Frames(1);
    EXPECT_EQ(m_Saved, std::vector<Sub>{Sub::MorningRollCall});
    EXPECT_TRUE(Written());
    EXPECT_TRUE(m_Save->HasAutoSaved());
    EXPECT_EQ(m_Save->GetLastSaveDay(), 1);
    EXPECT_EQ(m_Save->GetLastSavePeriod(), Sub::MorningRollCall);

    AIWorldEventMan::TriggerRollCall();
    m_App->Frames(1);
    EXPECT_EQ(m_Saved.size(), 1u) << "the same period of the same day has its save";

    // The period stays the same and the day alone changes, which shows that both belong to the
    // once-only check.
    Day(2);
    AIWorldEventMan::TriggerRollCall();
    m_App->Frames(1);
    EXPECT_EQ(m_Saved.size(), 2u) << "the next day saves again";
}

TEST_F(Autosave, OnlyPeriodsWithASlotAndOnlyTypedText) {
    Period(Routines::MealTime, Sub::BreakfastTime, 8, 9);
    AIWorldEventMan::TriggerMealTime();
    EXPECT_EQ(m_Save->m_SaveState, State::Inactive) << "no slot for breakfast";

    Period(Routines::MealTime, Sub::LunchTime, 12, 13);
    At(12, 0);
    // Lunch has a slot and 12:00 is minute 0 of its window, so the save type is the one thing that
    // stops this attempt.
    m_Save->m_SaveType = SaveGame::SaveType::Original;
    AIWorldEventMan::TriggerMealTime();
    EXPECT_EQ(m_Save->m_SaveState, State::Inactive) << "the XML format has no autosave";

    m_Save->m_SaveType = SaveGame::SaveType::BasicJSon;
    AIWorldEventMan::TriggerMealTime();
    m_App->Frames(1);
    EXPECT_EQ(m_Saved, std::vector<Sub>{Sub::LunchTime});
}

TEST_F(Autosave, AnUnsafeMomentKeepsItPendingUntilSafe) {
    Character* player = MakePlayer();
    player->isAsleep = true;
    AIWorldEventMan::TriggerRollCall();
    EXPECT_EQ(m_Save->m_SaveState, State::PendingSave);
    m_App->Frames(5);
    EXPECT_FALSE(Written());
    EXPECT_EQ(m_Save->m_SaveState, State::PendingSave) << "tried again every frame";
    // Minute 29 of a 30-minute window is the last one in which a pending save still goes through.
    At(8, 29);
    player->isAsleep = false;
    // The roll call began afresh: he is counted once he stands at it.
    player->GetComponent<Player>()->wentToRollCall = true;
    m_App->Frames(1);
    EXPECT_EQ(m_Saved, std::vector<Sub>{Sub::MorningRollCall}) << "saved in the frame it became safe";
    EXPECT_EQ(m_Save->m_SaveState, State::Inactive);
}

TEST_F(Autosave, AnExpiredWindowDropsIt) {
    Character* player = MakePlayer();
    player->isKnockedOut = true;
    AIWorldEventMan::TriggerRollCall();
    m_App->Frames(1);
    // 30 minutes in equals the window's length, and that already counts as closed.
    At(8, 30);
    m_App->Frames(1);
    EXPECT_EQ(m_Save->m_SaveState, State::Inactive);
    // The player is now safe, so an attempt that was still pending would save in one of the next
    // three frames.
    player->isKnockedOut = false;
    m_App->Frames(3);
    EXPECT_TRUE(m_Saved.empty()) << "that period gets no autosave";
    EXPECT_FALSE(m_Save->HasAutoSaved());

    At(8, 45);
    AIWorldEventMan::TriggerRollCall();
    EXPECT_EQ(m_Save->m_SaveState, State::Inactive) << "an event after the window saves nothing";
}

TEST_F(Autosave, ALockdownClosesAPendingAttemptAtOnce) {
    Character* player = MakePlayer();
    player->isBound = true;
    AIWorldEventMan::TriggerRollCall();
    ASSERT_EQ(m_Save->m_SaveState, State::PendingSave);
    // The sub type still has a slot. What ends the attempt is the minute count, which reads 10000
    // under a lockdown and so lies beyond the 30-minute window.
    Period(Routines::Lockdown, Sub::MorningRollCall, 8, 9);
    EXPECT_EQ(RoutineManager::HowManyMinutesAreWeIntoTheRoutine(), 10000);
    m_App->Frames(1);
    EXPECT_EQ(m_Save->m_SaveState, State::Inactive);
}

TEST_F(Autosave, NeverReplacesAnExplicitSaveOrLoad) {
    Character* player = MakePlayer();
    player->isCarryingObject = true;
    ASSERT_TRUE(m_Save->SAVE(Sub::LightsOut));  // the save-and-sleep request
    // The slot is noted although the player is unsafe, which is why HasAutoSaved holds below after
    // a save made for LightsOut.
    AIWorldEventMan::TriggerRollCall();
    EXPECT_EQ(m_Save->m_SaveState, State::Save) << "an unsafe attempt keeps the explicit save";
    m_App->Frames(1);
    EXPECT_EQ(m_Saved, std::vector<Sub>{Sub::LightsOut});
    EXPECT_TRUE(m_Save->HasAutoSaved()) << "a slot was pending when the save was written";

    Day(2);
    std::optional<bool> loaded;
    ASSERT_TRUE(m_Save->LOAD([&](bool ok) { loaded = ok; }));
    AIWorldEventMan::TriggerRollCall();
    EXPECT_EQ(m_Save->m_SaveState, State::Load) << "an unsafe attempt keeps the explicit load";
    // 90 minutes in, past the window. A closed window sets a pending autosave to Inactive, but a
    // requested load has to survive it.
    At(9, 30);
    AIWorldEventMan::TriggerRollCall();
    EXPECT_EQ(m_Save->m_SaveState, State::Load) << "a closed window keeps it too";
    m_App->Frames(1);
    EXPECT_EQ(loaded, true);
}

TEST_F(Autosave, AnExplicitSaveTakesOverAPendingAutosave) {
    Character* player = MakePlayer();
    player->isStandingOnSomethingCount = 1;
    AIWorldEventMan::TriggerRollCall();
    ASSERT_EQ(m_Save->m_SaveState, State::PendingSave);
    // SAVE is accepted while an autosave is pending, and one write serves both: JobTime alone is
    // reported, yet HasAutoSaved turns true.
    ASSERT_TRUE(m_Save->SAVE(Sub::JobTime));
    m_App->Frames(1);
    EXPECT_EQ(m_Saved, std::vector<Sub>{Sub::JobTime});
    EXPECT_TRUE(m_Save->HasAutoSaved());
}

TEST_F(Autosave, ANewBusIsSubscribedAgain) {
    // Destroyed at once and not at the end of a frame, so the old bus is gone and the new one in
    // place before the next frame runs.
    engine::DestroyImmediate(engine::GameObject::Find("Level"));
    engine::GameObject::Create("Next level")->AddComponent<AIWorldEventMan>();
    m_App->Frames(1);
    AIWorldEventMan::TriggerRollCall();
    EXPECT_EQ(m_Save->m_SaveState, State::Save) << "the bus replaced between two frames";
}

struct Unsafe {
    const char* name;
    void (*make)(Player& player, Character& character);
};

void PrintTo(const Unsafe& u, std::ostream* os) {
    *os << u.name;
}

class SafeToSave : public Autosave, public ::testing::WithParamInterface<Unsafe> {};

TEST_P(SafeToSave, IsFalseWhen) {
    Character* character = MakePlayer();
    // Checked before the change, so that the later false can be put down to the condition the case
    // sets.
    ASSERT_TRUE(m_Save->IsSafeToSave()) << "the player as made is safe";
    GetParam().make(*Player::GetInstance(), *character);
    EXPECT_FALSE(m_Save->IsSafeToSave());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeToSave,
    ::testing::Values(
        Unsafe{"asleep", [](Player&, Character& c) { c.isAsleep = true; }},
        Unsafe{"carrying", [](Player&, Character& c) { c.isCarryingObject = true; }},
        Unsafe{"bound", [](Player&, Character& c) { c.isBound = true; }},
        Unsafe{"knocked_out", [](Player&, Character& c) { c.isKnockedOut = true; }},
        Unsafe{"standing_on_something", [](Player&, Character& c) { c.isStandingOnSomethingCount = 1; }},
        Unsafe{"using_a_door", [](Player&, Character& c) { c.SetIsUsingDoor(true); }},
        Unsafe{"missed_roll_call", [](Player& p, Character&) { p.wentToRollCall = false; }},
        Unsafe{"out_of_place", [](Player& p, Character&) { p.isInAppropriateRoutineLocation = false; }},
        Unsafe{"stale_place_check",
               [](Player& p, Character&) { p.m_LastRoutineChecked = Routines::MealTime; }},
        Unsafe{"lockdown",
               [](Player& p, Character&) {
                   // The place check is moved to Lockdown as well, otherwise the case would be
                   // unsafe because of a stale check and would not test the lockdown.
                   RoutineManager::SetActiveRoutineType(Routines::Lockdown);
                   p.m_LastRoutineChecked = Routines::Lockdown;
               }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Autosave, AnOffenceOnRecordIsUnsafe) {
    auto* monitor = engine::GameObject::Create("Monitor")->AddComponent<IllegalActivityMonitor>();
    MakePlayer();
    Player::GetInstance()->location = Player::eLocation::MealHall;
    Period(Routines::LightsOut, Sub::LightsOut, 22, 7);
    Player::GetInstance()->m_LastRoutineChecked = Routines::LightsOut;
    m_App->Frames(1);
    EXPECT_FALSE(monitor->HasPerformedIllegalActivity()) << "nothing before loading has finished";
    LoadingManager::StartManagers();
    LoadingManager::SetLoadingFinished();
    ASSERT_TRUE(LoadingManager::IsLoadingFinished());
    m_App->Frames(1);
    ASSERT_TRUE(monitor->HasPerformedIllegalActivity()) << "out of the cell at lights out";
    EXPECT_EQ(monitor->IllegalActivityInfo()->m_TitleString, "Text.Illegal.PlayerOutOfCellTitle");
    EXPECT_FALSE(m_Save->IsSafeToSave());
    // The location is the one thing changed; the monitor looks again in the next frame and
    // withdraws its finding.
    Player::GetInstance()->location = Player::eLocation::PlayerCell;
    m_App->Frames(1);
    EXPECT_FALSE(monitor->HasPerformedIllegalActivity()) << "a finding never lingers";
    EXPECT_TRUE(m_Save->IsSafeToSave());
}

// Sets the static routine and clock directly, without the fixture, and clears both before it ends
// so that later tests do not start from 23:00.
TEST(RoutineQueries, MinutesIntoAPeriodAndClockKeys) {
    RoutineManager::RoutinePeriod p;
    p.RoutineType = Routines::LightsOut;
    p.RoutineSubType = Sub::LightsOut;
    p.TimeOfRoutine = {22, 7};
    RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>(p);
    WorldTime::hours = 3;
    WorldTime::minutes = 15;
    EXPECT_EQ(RoutineManager::HowManyMinutesAreWeIntoTheRoutine(), 315) << "(27 - 22) x 60 + 15";
    // On the same side of midnight as the start no 24 hours are added: (23 - 22) x 60 = 60.
    WorldTime::hours = 23;
    WorldTime::minutes = 0;
    EXPECT_EQ(RoutineManager::HowManyMinutesAreWeIntoTheRoutine(), 60);
    // With no active routine the queries answer with fallback values in place of reading through
    // an empty pointer.
    RoutineManager::c_ActiveRoutine.reset();
    EXPECT_EQ(RoutineManager::HowManyMinutesAreWeIntoTheRoutine(), 10000);
    EXPECT_EQ(RoutineManager::GetCurrentRoutinePeriod(), Sub::NoRoutine);
    EXPECT_EQ(RoutineManager::ActiveRoutineType(), Routines::NumRoutines);
    EXPECT_EQ(RoutineManager::GetSubRoutineString(Sub::MorningRollCall), "Text.Clock.RollCall");
    EXPECT_EQ(RoutineManager::GetSubRoutineString(Sub::LightsOut), "Text.Clock.LightsOut");
    EXPECT_EQ(RoutineManager::GetSubRoutineString(static_cast<Sub>(14)), "GetSubRoutineString:Unknown");
    WorldTime::hours = 0;
    WorldTime::minutes = 0;
}

}  // namespace
