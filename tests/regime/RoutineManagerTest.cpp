// The routine: the period of the hour and its events, lockdowns, skipped-period heat, music, favour
// periods, broken schedules, and the clock's save record of the period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "platform/DLCConfig.h"
#include "platform/DLCManager.h"
#include "tests/framework/SaveLevel.h"

namespace {

using Routines = RoutineManager::Routines;
using SubTypes = RoutineManager::RoutineSubTypes;
using Period = RoutineManager::RoutinePeriod;
using Schedule = RoutineManager::RoutineConfigClass;

// Runs a RoutineManager against a schedule that covers all 24 hours and checks what each change of
// hour does. RoutineLevel puts the manager beside a clock and an event recorder; a test finishes
// loading, moves the clock with At, and reads the events raised in the following frame. The
// schedule and map settings have to be changed before FinishLoading, since the manager starts with
// them and sets the clock itself. Much of the routine's state is static and read through the
// class. ClockRecord builds on the same level to save and load the clock in both formats.
Period MakePeriod(Routines type, SubTypes sub, int start, int end, bool quests = false) {
    Period p;
    p.RoutineType = type;
    p.RoutineSubType = sub;
    p.TimeOfRoutine = {start, end};
    p.CanBeUsedForQuests = quests;
    return p;
}

// Roll call 8, breakfast 9, work 10-12, roll call 12, lunch 13, free time 14-16, exercise 16,
// showers 17, dinner 18, free time 19-21, roll call 21, lights out 22-8.
Schedule DaySchedule() {
    Schedule s;
    s.RoutineName = "Day";
    // A period holds its start hour but not its end hour, so each one ends where the next begins.
    // Only the last wraps: 22 to 8 holds 22, 23 and 0 to 7, ten hours beside the fourteen of the
    // others. Tests use positions in this list, such as 1 for breakfast, 2 for work and 5 for the
    // afternoon's free time, so a new entry would shift them.
    s.routines = {
        MakePeriod(Routines::RollCall, SubTypes::MorningRollCall, 8, 9),
        MakePeriod(Routines::MealTime, SubTypes::BreakfastTime, 9, 10, true),
        MakePeriod(Routines::JobTime, SubTypes::JobTime, 10, 12),
        MakePeriod(Routines::RollCall, SubTypes::MidDayRollCall, 12, 13),
        MakePeriod(Routines::MealTime, SubTypes::LunchTime, 13, 14, true),
        MakePeriod(Routines::FreeTime, SubTypes::AfternoonFreeTime, 14, 16, true),
        MakePeriod(Routines::Excercise, SubTypes::ExcerciseTime, 16, 17, true),
        MakePeriod(Routines::ShowerTime, SubTypes::ShowerTime, 17, 18),
        MakePeriod(Routines::MealTime, SubTypes::DinnerTime, 18, 19, true),
        MakePeriod(Routines::FreeTime, SubTypes::EveningFreeTime, 19, 21, true),
        MakePeriod(Routines::RollCall, SubTypes::EveningRollCall, 21, 22),
        MakePeriod(Routines::LightsOut, SubTypes::LightsOut, 22, 8),
    };
    return s;
}

// Records the bus's routine events in order.
class EventLog : public engine::Component {
public:
    std::vector<std::string> seen;
    // Only these five events are recorded. The start of a work, free time, exercise or shower
    // period therefore shows up as a RoutineEnded alone.
    void Start() override {
        AIWorldEventMan::RoutineEnded.Subscribe(this, &EventLog::Ended);
        AIWorldEventMan::RollCall.Subscribe(this, &EventLog::RollCall);
        AIWorldEventMan::MealTime.Subscribe(this, &EventLog::MealTime);
        AIWorldEventMan::LightsOut.Subscribe(this, &EventLog::LightsOut);
        AIWorldEventMan::Lockdown.Subscribe(this, &EventLog::Lockdown);
    }
    void Ended() { seen.push_back("RoutineEnded"); }
    void RollCall() { seen.push_back("RollCall"); }
    void MealTime() { seen.push_back("MealTime"); }
    void LightsOut() { seen.push_back("LightsOut"); }
    void Lockdown() { seen.push_back("Lockdown"); }
    // Hands over the events and leaves the list empty, so each check sees only what happened since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

class RoutineLevel : public savetest::SaveLevel {
protected:
    void SetUp() override {
        SaveLevel::SetUp();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<LoadingManager>();
        managers->AddComponent<AIWorldEventMan>();
        clock = engine::GameObject::Create("WorldTime")->AddComponent<WorldTime>();
        routine = engine::GameObject::Create("AIManagers")->AddComponent<RoutineManager>();
        // Slot 0 belongs to the map the level uses, MapsInfo[0]. The copy is made here, so a test
        // can still alter the slot before the manager starts.
        routine->CustomRoutines[0] = DaySchedule();
        events = engine::GameObject::Create("Events")->AddComponent<EventLog>();
    }
    void TearDown() override {
        // The guards' heat is static and outlives the level; without the reset, a test that raised
        // it would pass it on to the next.
        AICharacter_Guards::ResetHeat();
        SaveLevel::TearDown();
    }
    // The managers start and loading finishes; the routine has set the clock to 7:50.
    void FinishLoading() {
        // The frame lets the components start, among them EventLog, which has to be subscribed
        // before the first period raises its events.
        m_App->Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        ASSERT_TRUE(LoadingManager::IsLoadingFinished());
    }
    // Setting the clock does not itself change the period; the manager notices the new hour in the
    // frame that follows.
    void At(int h, int m) {
        clock->SetTime(h, m);
        m_App->Frames(1);
    }

    WorldTime* clock = nullptr;
    RoutineManager* routine = nullptr;
    EventLog* events = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(RoutineLevel, EachChangeOfPeriodEndsTheLastAndRaisesTheNewOnesEvent) {
    FinishLoading();
    EXPECT_EQ(WorldTime::GetAsString(), "07:50") << "the schedule's start";
    m_App->Frames(1);
    // A RoutineEnded comes even though no period was running before. The time 07:50 lies in the
    // period that wraps from 22 to 8, hence LightsOut.
    EXPECT_EQ(events->Take(), (Events{"RoutineEnded", "LightsOut"}))
        << "the first frame starts the hour's period";
    EXPECT_EQ(RoutineManager::GetCurrentRoutinePeriod(), SubTypes::LightsOut);
    m_App->Frames(5);
    EXPECT_TRUE(events->Take().empty()) << "the same period raises nothing again";
    At(8, 0);
    EXPECT_EQ(events->Take(), (Events{"RoutineEnded", "RollCall"}));
    At(9, 30);
    EXPECT_EQ(events->Take(), (Events{"RoutineEnded", "MealTime"}));
    EXPECT_EQ(RoutineManager::GetActiveRoutineTextKey(), "Text.");
    // Counted from the start of the period, 9:00, and not from the moment the clock jumped into
    // it.
    EXPECT_EQ(RoutineManager::HowManyMinutesAreWeIntoTheRoutine(), 30);
    At(3, 15);
    EXPECT_EQ(RoutineManager::GetCurrentRoutinePeriod(), SubTypes::LightsOut);
    // After midnight the hour counts on from 24, so 3:15 is 27:15 and the period that began at 22
    // is 5 hours and 15 minutes old, 315 minutes. Plain subtraction of 22 from 3 would give a
    // negative number.
    EXPECT_EQ(RoutineManager::HowManyMinutesAreWeIntoTheRoutine(), (27 - 22) * 60 + 15);

    // The active period is a copy: changing its kind leaves the schedule alone.
    RoutineManager::SetActiveRoutineType(Routines::FreeTime);
    EXPECT_EQ(RoutineManager::ActiveRoutineType(), Routines::FreeTime);
    // back() is the lights-out entry from which the active period was taken at 3:15.
    EXPECT_EQ(RoutineManager::GetMapRoutine()->routines.back().RoutineType, Routines::LightsOut);
}

TEST_F(RoutineLevel, AnHourNoPeriodHoldsKeepsThePeriodBefore) {
    FinishLoading();
    At(8, 0);
    events->Take();
    // Removes breakfast from the schedule in use, not from CustomRoutines, which the manager has
    // already read. Hour 9 now belongs to no period.
    RoutineManager::c_MapRoutine->routines.erase(RoutineManager::c_MapRoutine->routines.begin() + 1);
    At(9, 10);
    // Not even RoutineEnded may come: the old period ends only when another one takes over.
    EXPECT_TRUE(events->Take().empty());
    EXPECT_EQ(RoutineManager::GetCurrentRoutinePeriod(), SubTypes::MorningRollCall);
}

TEST_F(RoutineLevel, ALockdownEndsThePeriodAndItsEndBringsThePeriodBackWithItsEvent) {
    FinishLoading();
    At(12, 20);
    events->Take();
    // The request is only noted here; the events come in the next frame.
    RoutineManager::LockdownStarted();
    m_App->Frames(1);
    EXPECT_EQ(events->Take(), (Events{"RoutineEnded", "Lockdown"}));
    EXPECT_EQ(RoutineManager::ActiveRoutineType(), Routines::Lockdown);
    EXPECT_EQ(RoutineManager::HowManyMinutesAreWeIntoTheRoutine(), 10000);
    EXPECT_EQ(WorldTime::LockdownTimer, 10800.0f) << "the clock counts the lockdown down";
    // Three frames give a request that was merely postponed time to show itself.
    RoutineManager::LockdownStarted();
    m_App->Frames(3);
    EXPECT_TRUE(events->Take().empty()) << "a request during a lockdown is dropped";

    AIWorldEventMan::TriggerRoutineEnded();  // e.g. the player taken to the infirmary
    // The lockdown is over as soon as the event is raised, before any frame runs. Until the next
    // frame no period is active, which NumRoutines stands for.
    EXPECT_EQ(RoutineManager::ActiveRoutineType(), Routines::NumRoutines);
    EXPECT_EQ(WorldTime::LockdownTimer, 0.0f);
    m_App->Frames(1);
    // The first RoutineEnded is the one the test raised itself. The second comes from the manager
    // as it starts the period for 12:20, followed by that period's own RollCall.
    EXPECT_EQ(events->Take(), (Events{"RoutineEnded", "RoutineEnded", "RollCall"}))
        << "the period of the hour begins again";
    EXPECT_EQ(RoutineManager::GetCurrentRoutinePeriod(), SubTypes::MidDayRollCall);
}

TEST_F(RoutineLevel, APeriodThePlayerSkippedRaisesTheGuardsHeat) {
    Player* player = engine::GameObject::Create("Player")->AddComponent<Player>();
    FinishLoading();
    m_App->Frames(1);
    // The flag is judged when a period ends. It is still set from the start here, so the first
    // change costs nothing, and the manager then clears it for the period just begun.
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f) << "the player's flag starts set";
    EXPECT_FALSE(player->attendedToAppropriateRoutineLocationOnce) << "cleared for the new period";
    At(8, 0);
    // The player did nothing during lights out, so the flag was still clear at 8:00 and the map's
    // penalty is added once.
    EXPECT_EQ(AICharacter_Guards::GetHeat(), static_cast<float>(m_Maps->MapsInfo[0].SkippedRoutineHeat));
    player->attendedToAppropriateRoutineLocationOnce = true;
    At(9, 0);
    // The same value as before: the flag was set during roll call, so the change at 9:00 adds no
    // second penalty.
    EXPECT_EQ(AICharacter_Guards::GetHeat(), static_cast<float>(m_Maps->MapsInfo[0].SkippedRoutineHeat));
}

TEST_F(RoutineLevel, JobTimeWithoutAJobPlaysTheDefaultMusic) {
    // The schedule holds plain pointers to these clips, so the three locals have to live until the
    // last music query.
    const auto clip1 = engine::AudioClip::Create("job", {0, 0}, 1);
    const auto clip2 = engine::AudioClip::Create("default", {0, 0}, 1);
    const auto clip3 = engine::AudioClip::Create("meal", {0, 0}, 1);
    engine::AudioClip &job = *clip1, &fallback = *clip2, &meal = *clip3;
    // Position 2 is the work period from 10 to 12 and position 1 is breakfast. Both are set before
    // FinishLoading, so the manager starts with them.
    routine->CustomRoutines[0].routines[2].RoutineMusic = &job;
    routine->CustomRoutines[0].routines[1].RoutineMusic = &meal;
    routine->CustomRoutines[0].routines[1].MusicVolume = 0.5f;
    routine->CustomRoutines[0].defaultMusic = &fallback;
    FinishLoading();
    engine::AudioClip* clip = nullptr;
    // The two fade values are only received because the call needs somewhere to put them; the test
    // checks clip and volume.
    float volume = 0, in = 0, out = 0;
    At(9, 0);
    RoutineManager::GetActiveRoutineMusicSettings(clip, volume, in, out);
    EXPECT_EQ(clip, &meal);
    EXPECT_EQ(volume, 0.5f);
    // The work period has a clip of its own, but no player with a job exists in this level, so the
    // default takes its place.
    At(10, 0);
    RoutineManager::GetActiveRoutineMusicSettings(clip, volume, in, out);
    EXPECT_EQ(clip, &fallback) << "a player without a job hears the default music";
    RoutineManager::m_DefaultMusic = nullptr;
    RoutineManager::GetActiveRoutineMusicSettings(clip, volume, in, out);
    EXPECT_EQ(clip, &job) << "without default music, the period's own";
}

// An extra prison set delivered with a bundle: one map, its configuration's music ("" none).
int32_t DeliverSet(DLCManager* dlc, const test::ScratchFolder& dir, const std::string& name, int mapId,
                   const std::string& music) {
    using engine::Files;
    EXPECT_TRUE(Files::CreateFolders(dir / "Resources/Prefabs"));
    // Without music the attribute is left out altogether, which is the case that leads to the
    // logged message in the test below.
    const std::string config =
        music.empty() ? "<DLCConfig />" : "<DLCConfig default_music=\"" + music + "\" />";
    // Map and music settings sit on one object in a single template, which is how the set's music
    // can be tied to its map.
    EXPECT_TRUE(Files::WriteText(
        dir / ("Resources/Prefabs/" + name + "Config.xml"),
        "<?xml version=\"1.0\"?><Template version=\"1\"><Object name=\"C\"><MapsConfiguration><MapsInfo>"
        "<Item MapName=\"" +
            name + "\" MapID=\"" + std::to_string(mapId) + "\" /></MapsInfo></MapsConfiguration>" + config +
            "</Object></Template>"));
    return dlc->ParseDLC({.productId = name, .name = name, .bundlePath = dir.Path()});
}

TEST_F(RoutineLevel, EachExtraPrisonPlaysItsOwnSetsMusicWhereTheScheduleHasItsDefault) {
    const auto clip1 = engine::AudioClip::Create("default", {0, 0}, 1);
    const auto clip2 = engine::AudioClip::Create("meal", {0, 0}, 1);
    Schedule schedule = DaySchedule();
    // Every period outside the meals shares this very clip. A period counts as having the default
    // when its clip is the schedule's defaultMusic, and those are the ones an extra prison's music
    // replaces.
    schedule.defaultMusic = clip1.get();
    for (Period& p : schedule.routines)
        p.RoutineMusic = p.RoutineType == Routines::MealTime ? clip2.get() : clip1.get();
    auto* dlc = engine::GameObject::Create("DLC")->AddComponent<DLCManager>();
    test::ScratchFolder a, b, c;
    DeliverSet(dlc, a, "Harbour", 900, "Music/Lockdown");
    DeliverSet(dlc, b, "Quarry", 901, "Music/LightsOut");
    DeliverSet(dlc, c, "Silent", 902, "");
    struct Case {
        int mapId;
        const char* music;  // nullptr: none
    };
    // The last set delivered is not the one that plays.
    for (const Case& k : {Case{900, "Music/Lockdown"}, Case{901, "Music/LightsOut"}, Case{902, nullptr},
                          Case{-1, "default"}}) {
        // The search below overwrites this only when a map has the wanted MapID. The case with -1
        // finds none and so stays on map 0.
        m_Maps->LevelIndex = 0;  // the built-in map
        for (size_t i = 0; i < m_Maps->MapsInfo.size(); ++i) {
            if (m_Maps->MapsInfo[i].MapID == k.mapId) m_Maps->LevelIndex = static_cast<int>(i);
        }
        engine::GameObject* go = engine::GameObject::Create("Routine" + std::to_string(k.mapId));
        auto* r = go->AddComponent<RoutineManager>();
        r->CustomRoutines[0] = schedule;
        // Made anew for each case and before StartManager, so the message check concerns this one
        // start.
        engine::MemoryLogSink log;
        r->StartManager();
        const auto routine = RoutineManager::GetMapRoutine();
        ASSERT_NE(routine, nullptr);
        const std::string expected = k.music ? k.music : "";
        // Clips loaded from resources are told by their path. Those created in the test have no
        // path and are told by their name, and a null clip gives an empty string.
        const auto name = [&](const engine::AudioClip* clip) {
            return clip ? (clip->GetResourcePath().empty() ? clip->GetName() : clip->GetResourcePath()) : "";
        };
        EXPECT_EQ(name(RoutineManager::m_DefaultMusic), expected) << k.mapId;
        // For map 902 the default music is gone, yet the free time period keeps the clip from the
        // schedule: with nothing to put in its place, the entry is left as it was. For 900 and 901
        // it carries the set's clip.
        EXPECT_EQ(name(routine->routines[5].RoutineMusic), k.music ? expected : "default")
            << "free time, " << k.mapId;
        // Position 1 is breakfast, whose clip is not the schedule's default and so is never
        // replaced.
        EXPECT_EQ(name(routine->routines[1].RoutineMusic), "meal") << "a period of its own music keeps it";
        EXPECT_EQ(log.Contains("Music not set on the DLC Config."), k.music == nullptr) << k.mapId;
        // Removed at once and not at the end of a frame, because no frame runs between the cases
        // and the next manager must not find this one.
        engine::DestroyImmediate(go);
    }
}

TEST_F(RoutineLevel, FavourPeriodsAndDistractionPeriods) {
    FinishLoading();
    // The six periods marked for quests are three meals, two free times and exercise. Taking out
    // the free times leaves four, numbered in day order: breakfast 0, lunch 1, exercise 2, dinner
    // 3.
    ASSERT_EQ(RoutineManager::QuestValidRoutines.size(), 6u);
    ASSERT_EQ(RoutineManager::DistractionQuestValidRoutines.size(), 4u)
        << "meals and exercise, not free time";
    for (size_t i = 0; i < RoutineManager::DistractionQuestValidRoutines.size(); ++i)
        EXPECT_EQ(RoutineManager::DistractionQuestValidRoutines[i]->GetID(), static_cast<int>(i));
    EXPECT_EQ(RoutineManager::GetDistractionPeriodByID(3)->RoutineSubType, SubTypes::DinnerTime);
    EXPECT_EQ(RoutineManager::GetDistractionPeriodByID(42)->RoutineSubType, SubTypes::BreakfastTime)
        << "an unknown id gives the first";
    RoutineManager::DistractionQuestValidRoutines.clear();  // as when every favour period is free time
    // The argument asks for a distraction period. With that list empty the answer is null, so
    // callers have to check it, while the full list still provides one.
    EXPECT_EQ(RoutineManager::GetRandomQuestValidRoutinePeriod(true), nullptr);
    EXPECT_NE(RoutineManager::GetRandomQuestValidRoutinePeriod(false), nullptr);
}

TEST_F(RoutineLevel, AMissingScheduleIsAnErrorAndTheClockRunsWithoutPeriods) {
    test::QuietLog quiet;
    engine::MemoryLogSink log;
    // A schedule without any periods stands for a map whose entry was never filled in.
    routine->CustomRoutines[0] = Schedule();
    FinishLoading();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CustomRoutines[0] (MinSecVulmo)"))
        << "names the record";
    const int seconds = WorldTime::seconds;
    m_App->Frames(30);
    // Time still has to pass without a period, and since there is none to start or end, no event
    // is raised in these thirty frames.
    EXPECT_GT(WorldTime::seconds, seconds);
    EXPECT_TRUE(events->Take().empty());
    EXPECT_EQ(RoutineManager::GetCurrentRoutinePeriod(), SubTypes::NoRoutine);
}

TEST_F(RoutineLevel, InTheTutorialTheClockStandsAndNoLockdownBegins) {
    // Set before FinishLoading so that the managers already start in tutorial mode.
    m_Maps->MapsInfo[0].IsTutorial = true;
    FinishLoading();
    clock->SetTime(12, 0);
    m_App->Frames(120);
    // A time set by hand is still accepted, noon being 43200 seconds; 120 frames then leave it
    // exactly there.
    EXPECT_EQ(WorldTime::seconds, 12 * 3600) << "the clock never moves by itself";
    RoutineManager::LockdownStarted();
    m_App->Frames(1);
    EXPECT_NE(RoutineManager::ActiveRoutineType(), Routines::Lockdown);
}

TEST(RoutineSchedules, BrokenSchedulesAreFound) {
    // Each case damages a fresh copy of the sound day in one way. Ending work at 11 leaves hour 11
    // empty, since roll call begins at 12. Ending lights out at 9 puts hour 8 under it and the
    // morning roll call at once. Lockdown is a kind the game enters by itself and not one a
    // schedule may list.
    struct Case {
        const char* name;
        void (*breakIt)(Schedule&);
        const char* fault;  // "" for a sound schedule
    } cases[] = {
        {"sound", [](Schedule&) {}, ""},
        {"out of day order", [](Schedule& s) { std::swap(s.routines[1], s.routines[2]); },
         "out of day order"},
        {"an hour uncovered", [](Schedule& s) { s.routines[2].TimeOfRoutine.end = 11; },
         "hour 11 is held by no"},
        {"an hour doubled", [](Schedule& s) { s.routines.back().TimeOfRoutine.end = 9; },
         "hour 8 is held by 2"},
        {"an unknown kind", [](Schedule& s) { s.routines[0].RoutineType = Routines::Lockdown; },
         "no known kind"},
        {"a wrap before the end",
         [](Schedule& s) {
             // Running past midnight is allowed only for the last period, and this is the first.
             s.routines[0].TimeOfRoutine = {23, 1};
         },
         "wraps past midnight"},
    };
    for (const Case& c : cases) {
        Schedule s = DaySchedule();
        c.breakIt(s);
        const std::vector<std::string> faults = RoutineManager::CheckSchedule(s);
        std::string all;
        for (const std::string& f : faults) all += f + "; ";
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << all;
        } else {
            // One change can break several rules, so only the named fault is looked for in the
            // joined text. The first period moved to 23 to 1, for instance, also leaves hour 8
            // empty and puts 23 and 0 under two periods.
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.name << ": " << all;
        }
    }
}

// The clock's record: a save made in a period loads at the period's start hour, a start-of-day
// save at the schedule's start; in each format.
class ClockRecord : public RoutineLevel, public ::testing::WithParamInterface<SaveGame::SaveType> {
protected:
    bool Xml() const { return GetParam() == SaveGame::SaveType::Original; }
    std::string Save(SubTypes when) {
        // Has to be set before writing: the saved period decides whether the record later loads at
        // a period's start or at the day's.
        m_Save->m_SavedInRoutine = when;
        std::string text, error;
        EXPECT_TRUE(m_Save->WriteSaveText(GetParam(), text, error)) << error;
        return text;
    }
    void Load(const std::string& text) {
        std::string error;
        EXPECT_TRUE(Xml() ? m_Save->LoadXmlText(text, "clock.xml", error)
                          : m_Save->LoadBasicJSonText(text, error))
            << error;
    }
};

TEST_P(ClockRecord, LoadsAtTheStartOfThePeriodOrOfTheDay) {
    FinishLoading();
    // The minutes are deliberately not 0, so the 12:00 expected after loading can come only from
    // the period's start and not from the clock as it stood.
    clock->AdvanceTime(2, 12, 37);
    m_App->Frames(1);
    ASSERT_EQ(RoutineManager::GetCurrentRoutinePeriod(), SubTypes::MidDayRollCall);
    // Both texts are written at the same clock time and differ only in the period given.
    // MidDayRollCall loads as 12:00, its first hour, and LightsOut as 07:50, where the schedule
    // begins.
    const std::string inPeriod = Save(SubTypes::MidDayRollCall);
    const std::string startOfDay = Save(SubTypes::LightsOut);

    // Moved well away before each load, so a day or time that was not restored cannot pass by
    // accident.
    clock->AdvanceTime(5, 16, 45);
    Load(inPeriod);
    EXPECT_EQ(WorldTime::day, 3);
    EXPECT_EQ(WorldTime::GetAsString(), "12:00") << inPeriod;
    EXPECT_EQ(m_Save->GetLastSavePeriod(), SubTypes::MidDayRollCall);

    clock->AdvanceTime(5, 16, 45);
    Load(startOfDay);
    EXPECT_EQ(WorldTime::day, 3);
    EXPECT_EQ(WorldTime::GetAsString(), "07:50") << startOfDay;
}

TEST_P(ClockRecord, ABrokenDayOrTimeStartsDayOneOrTheDayAtTheStart) {
    test::QuietLog quiet;
    FinishLoading();
    // A day that is missing, 0 or not a number becomes day 1 and also discards the time: the typed
    // text gives a valid 12:00 there and still loads at 07:50. A good day survives a bad time, so
    // day 4 with hour 25, or with no hour at all, stays day 4 and starts at 07:50. The XML cases
    // carry no time, only the day.
    struct Case {
        const char* name;
        std::string typedText, xml;
        int day;
        const char* time;
    } cases[] = {
        {"no day", "WorldTime:{Routine:I{2}Hours:I{12}Minutes:I{0}}", "<WorldTime />", 1, "07:50"},
        {"day 0", "WorldTime:{Day:I{0}Routine:I{2}Hours:I{12}Minutes:I{0}}", "<WorldTime Day=\"0\" />", 1,
         "07:50"},
        {"a day that is no number", "WorldTime:{Day:S{x}Routine:I{2}Hours:I{12}Minutes:I{0}}",
         "<WorldTime Day=\"x\" />", 1, "07:50"},
        {"an hour outside the day", "WorldTime:{Day:I{4}Routine:I{2}Hours:I{25}Minutes:I{0}}",
         "<WorldTime Day=\"4\" />", 4, "07:50"},
        {"no time", "WorldTime:{Day:I{4}Routine:I{2}}", "<WorldTime Day=\"4\" />", 4, "07:50"},
    };
    for (const Case& c : cases) {
        clock->AdvanceTime(5, 16, 45);
        engine::MemoryLogSink log;
        Load(Xml() ? "<?xml version=\"1.0\"?><Save SaveGameVersionNumber=\"1\">" + c.xml + "</Save>"
                   : "Prison:{SaveGameVersionNumber:I{1}" + c.typedText + "}");
        EXPECT_EQ(WorldTime::day, c.day) << c.name;
        EXPECT_EQ(WorldTime::GetAsString(), c.time) << c.name;
        // Day 1 is expected only where the saved day was unusable, so this picks out the cases
        // that must also log the error.
        if (c.day == 1) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a day")) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, ClockRecord,
                         ::testing::Values(SaveGame::SaveType::BasicJSon, SaveGame::SaveType::Original),
                         [](const auto& info) {
                             return info.param == SaveGame::SaveType::Original ? "Xml" : "TypedText";
                         });

}  // namespace
