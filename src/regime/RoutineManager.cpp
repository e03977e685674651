// The routine: the map's schedule, the period of the hour and its events, lockdowns, music, favours.
#include "regime/RoutineManager.h"

#include <array>

#include "ai/AICharacter_Guards.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "framework/AIWorldEventMan.h"
#include "framework/SaveArchive.h"
#include "jobs/JobManager.h"
#include "platform/DLCConfig.h"
#include "platform/DLCManager.h"
#include "regime/SolitaryManager.h"
#include "regime/WorldTime.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Keeps the prison day in step with the clock. At start the map's schedule is checked, copied and
// its favour periods listed; each frame the clock's hour is looked up in it. A new match raises
// RoutineEnded, puts a copy of the new period in place and raises that period's event. A lockdown
// request goes ahead of the lookup and holds until RoutineEnded is raised from elsewhere. The
// state is class-wide, so the queries need no manager object. Awake must run before a save is read
// and before StartManager, because it clears the lockdown flag and the favour lists.
ENGINE_REGISTER_COMPONENT(RoutineManager)

std::shared_ptr<RoutineManager::RoutinePeriod> RoutineManager::c_ActiveRoutine;
std::shared_ptr<RoutineManager::RoutineConfigClass> RoutineManager::c_MapRoutine;
engine::AudioClip* RoutineManager::m_DefaultMusic = nullptr;
bool RoutineManager::m_bNeedToLockDown = false;
// These raw pointers aim into the periods vector of c_MapRoutine, so they hold only while that
// schedule lives and its vector keeps its size.
std::vector<RoutineManager::RoutinePeriod*> RoutineManager::QuestValidRoutines;
std::vector<RoutineManager::RoutinePeriod*> RoutineManager::DistractionQuestValidRoutines;
int RoutineManager::s_ActiveIndex = -1;

namespace {
constexpr const char* kLog = "RoutineManager";
constexpr int kSchedules = static_cast<int>(RoutineConfig::MaxRoutines);
}  // namespace

// ---------------------------------------------------------------- records

bool RoutineManager::TimeSpan::Holds(int h) const {
    // A span past midnight is laid on one line by moving its end, and the hours before that end,
    // up a day. For 22 to 7, e becomes 31: hour 3 becomes 27 and is held, while hour 7 stays 7 and
    // is not. The default span, 25 to 25, holds no hour.
    int e = end;
    if (e < start) {
        // The test needs e before it moves: against 31, hour 23 would turn into 47 and drop out of
        // a 22 to 7 span.
        if (h < e) h += 24;
        e += 24;
    }
    return start <= h && h < e;
}

void RoutineManager::TimeSpan::DescribeFields(engine::FieldTable<TimeSpan>& f) {
    ENGINE_FIELD(f, start);
    ENGINE_FIELD(f, end);
}

// ID is left out of the table because TakeMapSchedule assigns it from the favour list.
void RoutineManager::RoutinePeriod::DescribeFields(engine::FieldTable<RoutinePeriod>& f) {
    ENGINE_FIELD(f, RoutineType);
    ENGINE_FIELD(f, RoutineSubType);
    ENGINE_FIELD(f, TextKey);
    ENGINE_FIELD(f, TimeOfRoutine);
    ENGINE_FIELD(f, CanBeUsedForQuests);
    ENGINE_FIELD(f, RoutineMusic);
    ENGINE_FIELD(f, MusicVolume);
    ENGINE_FIELD(f, FadeInTime);
    ENGINE_FIELD(f, FadeOutTime);
}

void RoutineManager::RoutineConfigClass::DescribeFields(engine::FieldTable<RoutineConfigClass>& f) {
    ENGINE_FIELD(f, RoutineName);
    ENGINE_FIELD(f, startHour);
    ENGINE_FIELD(f, startMin);
    ENGINE_FIELD(f, startHourInfirm);
    ENGINE_FIELD(f, startMinInfirm);
    ENGINE_FIELD(f, defaultMusic);
    ENGINE_FIELD(f, routines);
}

void RoutineManager::DescribeFields(engine::FieldTable<RoutineManager>& f) {
    ENGINE_FIELD(f, CustomRoutines);
    ENGINE_FIELD(f, m_Lockdown);
}

// A save made in a lockdown resumes it: the manager enters the lockdown again in its first frame
// (the clock's record keeps the time it has left).
void RoutineManager::DescribeRecord(SaveArchive& record) {
    // Written to XML saves only and not asked for when reading, so its value has no effect on the
    // game.
    if (record.Is(SaveFormat::Xml) && record.IsWriting()) {
        std::string dummy = "Yaya";
        record.Value("Dummy", dummy);
    }
    // A lockdown asked for (or resumed) and not begun yet is kept as one.
    bool lockdown = IsLockdownUnderWay();
    record.Value("Lockdown", lockdown);
    // Reading sets only the request; UpdateManager then begins the lockdown with its usual events.
    // A lockdown already active needs no request, and a record without one also cancels a pending
    // request.
    if (record.IsReading()) m_bNeedToLockDown = lockdown && ActiveRoutineType() != Routines::Lockdown;
}

// ---------------------------------------------------------------- lifecycle

RoutineManager::RoutineManager() : CustomRoutines(kSchedules) {
    // UpdateManager knows a lockdown by this kind alone; without it the next frame would look up
    // the hour and end the lockdown at once.
    m_Lockdown.RoutineType = Routines::Lockdown;
}

void RoutineManager::Awake() {
    // An empty period rather than null: its kind is NumRoutines, and with s_ActiveIndex at -1 the
    // first hour that matches counts as a change.
    c_ActiveRoutine = std::make_shared<RoutinePeriod>();
    s_ActiveIndex = -1;
    m_DefaultMusic = nullptr;
    m_bNeedToLockDown = false;
    QuestValidRoutines.clear();
    DistractionQuestValidRoutines.clear();
}

void RoutineManager::ResetStatics() {
    // Code that took a pointer from GetActiveRoutine keeps its period alive past this reset. The
    // favour lists do not own their periods, so they are emptied along with the schedule.
    c_ActiveRoutine.reset();
    c_MapRoutine.reset();
    s_ActiveIndex = -1;
    m_bNeedToLockDown = false;
    QuestValidRoutines.clear();
    DistractionQuestValidRoutines.clear();
}

void RoutineManager::OnDestroy() {
    ResetStatics();
}

void RoutineManager::StartManager() {
    Register();
    TakeMapSchedule();
    // The tutorial level still gets its schedule, but its clock is left alone. Without a schedule
    // there is no start time to set.
    if (!c_MapRoutine || TutorialLevelMan::IsTutorialLevel()) return;
    engine::GameObject* clockObject = engine::GameObject::Find("WorldTime");
    if (WorldTime* clock = clockObject ? clockObject->GetComponent<WorldTime>() : nullptr)
        clock->SetTime(c_MapRoutine->startHour, c_MapRoutine->startMin);
}

void RoutineManager::TakeMapSchedule() {
    // Dropped first, so each early return below leaves no schedule. UpdateManager then begins no
    // period, though a lockdown can still run.
    c_MapRoutine.reset();
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    if (!map) {
        engine::Log::Error("no map is selected: the day has no routine", kLog);
        return;
    }
    const engine::Scene* scene = GetGameObject()->GetScene();
    // The prefix tells whoever edits the scene data which file, object and entry to look at; the
    // file part is left out when the object has no scene.
    const std::string where = (scene ? "Scenes/" + scene->GetName() + ".xml: " : std::string()) +
                              GetGameObject()->GetName() + " RoutineManager CustomRoutines[";
    const int index = static_cast<int>(map->eRoutineConfig);
    const std::string record = where + std::to_string(index) + "] (" +
                               engine::FieldCodec<RoutineConfig>::Format(map->eRoutineConfig) + ")";
    // The range is tested before the entry is read, so an index outside the list never reaches
    // CustomRoutines[index].
    if (index < 0 || index >= static_cast<int>(CustomRoutines.size()) ||
        CustomRoutines[index].routines.empty()) {
        engine::Log::Error(record + ": the map " + map->MapName + " has no schedule: the day has no routine",
                           kLog);
        return;
    }
    // One fault is enough to refuse the whole schedule, but all of them are logged so they can be
    // mended together.
    const std::vector<std::string> faults = CheckSchedule(CustomRoutines[index]);
    if (!faults.empty()) {
        for (const std::string& fault : faults) engine::Log::Error(record + ": " + fault, kLog);
        engine::Log::Error(record + ": the schedule is not used: the day has no routine", kLog);
        return;
    }
    // A copy, so the music and IDs set below do not alter the scene's CustomRoutines.
    c_MapRoutine = std::make_shared<RoutineConfigClass>(CustomRoutines[index]);
    TakeMapMusic(*map);
    for (RoutinePeriod& period : c_MapRoutine->routines) {
        // The address is taken in the copy, not in CustomRoutines; adding or removing periods
        // after this point would break the lists.
        if (period.CanBeUsedForQuests) QuestValidRoutines.push_back(&period);
    }
    for (RoutinePeriod* period : QuestValidRoutines) {
        if (period->RoutineType == Routines::FreeTime) continue;
        // The size before the push is the index the period is about to get: the first one gets 0,
        // the next 1.
        period->SetID(static_cast<int>(DistractionQuestValidRoutines.size()));
        DistractionQuestValidRoutines.push_back(period);
    }
}

// An extra prison plays its own set's music where the schedule plays its default; its set's
// configuration becomes the current one. Every other map plays its schedule's.
void RoutineManager::TakeMapMusic(const MapData& map) {
    DLCManager* dlc = DLCManager::GetInstance();
    DLCConfig* config = map.isDLC() && dlc ? dlc->GetDLCConfig(map.dlcId) : nullptr;
    if (!config) {
        m_DefaultMusic = c_MapRoutine->defaultMusic;
        return;
    }
    // Comes before the music check, so the set's configuration becomes current even when it has no
    // music.
    config->MakeInstance();
    if (!config->default_music) {
        engine::Log::Error("Music not set on the DLC Config.", kLog);
        // The periods keep the schedule's own clips here, and with no default set a player without
        // a job hears the job period's clip.
        m_DefaultMusic = nullptr;
        return;
    }
    for (RoutinePeriod& period : c_MapRoutine->routines) {
        // Clips are compared by pointer, so a period with a clip of its own keeps it. When the
        // schedule has no default music, periods without a clip match too and get the set's music.
        if (period.RoutineMusic == c_MapRoutine->defaultMusic) period.RoutineMusic = config->default_music;
    }
    m_DefaultMusic = config->default_music;
}

std::vector<std::string> RoutineManager::CheckSchedule(const RoutineConfigClass& schedule) {
    std::vector<std::string> faults;
    const auto& periods = schedule.routines;
    // Counts for each hour how many periods hold it; a sound schedule ends with 1 in all 24
    // places.
    std::array<int, 24> holders{};
    for (size_t i = 0; i < periods.size(); ++i) {
        const RoutinePeriod& p = periods[i];
        const std::string name = "period " + std::to_string(i) + " (" +
                                 engine::FieldCodec<RoutineSubTypes>::Format(p.RoutineSubType) + ")";
        const int type = static_cast<int>(p.RoutineType);
        const int sub = static_cast<int>(p.RoutineSubType);
        if (type < 0 || type > static_cast<int>(Routines::LightsOut) || sub < 1 ||
            sub > static_cast<int>(RoutineSubTypes::LightsOut))
            faults.push_back(name + " is of no known kind");
        const TimeSpan& span = p.TimeOfRoutine;
        // An end of 24 means midnight without wrapping, so 22 to 24 may stand anywhere in the
        // order, while 22 to 0 counts as a wrap and must come last. Equal start and end would hold
        // no hour.
        if (span.start < 0 || span.start > 23 || span.end < 0 || span.end > 24 || span.start == span.end) {
            faults.push_back(name + " does not span hours of the day (" + std::to_string(span.start) +
                             " to " + std::to_string(span.end) + ")");
            // A bad span is kept out of the count, so the hours it was meant to cover may also be
            // reported as held by no period.
            continue;
        }
        const bool last = i + 1 == periods.size();
        if (span.end < span.start && !last)
            faults.push_back(name + " wraps past midnight but is not the last");
        if (i > 0) {
            const TimeSpan& before = periods[i - 1].TimeOfRoutine;
            // The comparison is skipped after a wrapping period, whose end is a small hour of the
            // next day; that misplacement has been reported already. Starting exactly at the end
            // before, such as 8 to 9 and then 9 to 12, is in order.
            if (before.end >= before.start && span.start < before.end)
                faults.push_back(name + " starts before the period before it ends: out of day order");
        }
        for (int h = 0; h < 24; ++h) holders[static_cast<size_t>(h)] += span.Holds(h) ? 1 : 0;
    }
    for (int h = 0; h < 24; ++h) {
        const int n = holders[static_cast<size_t>(h)];
        if (n == 0) faults.push_back("hour " + std::to_string(h) + " is held by no period");
        if (n > 1)
            faults.push_back("hour " + std::to_string(h) + " is held by " + std::to_string(n) + " periods");
    }
    return faults;
}

// ---------------------------------------------------------------- the frame

void RoutineManager::UpdateManager() {
    // The hour is not looked at during a lockdown, so the schedule cannot cut it short; it ends
    // through LockdownEnded.
    if (ActiveRoutineType() == Routines::Lockdown) return;
    if (m_bNeedToLockDown) {
        m_bNeedToLockDown = false;
        // Raised while the old period is still active, so handlers that ask for the active period
        // see the one that is ending.
        AIWorldEventMan::TriggerRoutineEnded();
        c_ActiveRoutine = std::make_shared<RoutinePeriod>(m_Lockdown);
        s_ActiveIndex = -1;
        AIWorldEventMan::TriggerLockdown();
        // Subscribed only after the RoutineEnded above, which would otherwise end this lockdown as
        // it begins.
        AIWorldEventMan::RoutineEnded.Subscribe(this, &RoutineManager::LockdownEnded);
        return;
    }
    if (!c_MapRoutine) return;
    const int match = FindPeriodIndex(*c_MapRoutine, WorldTime::hours);
    // The index is compared, not the kind, so two neighbouring periods of the same kind still
    // count as a change. An hour without a period leaves the active one running.
    if (match < 0 || match == s_ActiveIndex) return;
    AIWorldEventMan::TriggerRoutineEnded();
    // Only a period that ran charges for being skipped: not the level's start, a continued game's
    // first frame or the end of a lockdown.
    const bool periodRan = s_ActiveIndex >= 0;
    s_ActiveIndex = match;
    c_ActiveRoutine = std::make_shared<RoutinePeriod>(c_MapRoutine->routines[static_cast<size_t>(match)]);
    // The new period is already in place here, so handlers of its event read the right kind, text
    // and music.
    HandleEventTriggers(c_ActiveRoutine->RoutineType);
    ChargeSkippedRoutine(periodRan);
}

void RoutineManager::LockdownEnded() {
    // With the index back at -1, the next frame finds the hour's period as new and raises
    // RoutineEnded once more before it starts. The handler is unsubscribed by then, so that second
    // event does not come back here.
    c_ActiveRoutine = std::make_shared<RoutinePeriod>();
    s_ActiveIndex = -1;
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &RoutineManager::LockdownEnded);
}

int RoutineManager::FindPeriodIndex(const RoutineConfigClass& schedule, int hour) {
    // The first match wins; in a schedule that passed CheckSchedule it is also the only one.
    for (size_t i = 0; i < schedule.routines.size(); ++i) {
        if (schedule.routines[i].TimeOfRoutine.Holds(hour)) return static_cast<int>(i);
    }
    return -1;
}

void RoutineManager::HandleEventTriggers(Routines type) {
    switch (type) {
        case Routines::RollCall:
            AIWorldEventMan::TriggerRollCall();
            break;
        case Routines::MealTime:
            AIWorldEventMan::TriggerMealTime();
            break;
        case Routines::JobTime:
            AIWorldEventMan::TriggerJobTime();
            break;
        case Routines::FreeTime:
            AIWorldEventMan::TriggerFreeTime();
            break;
        case Routines::Excercise:
            AIWorldEventMan::TriggerExcercise();
            break;
        case Routines::ShowerTime:
            AIWorldEventMan::TriggerShowerTime();
            break;
        case Routines::LightsOut:
            AIWorldEventMan::TriggerLightsOut();
            break;
        // Lockdown has no case because UpdateManager raises its event itself; NumRoutines stands
        // for no period and raises nothing.
        default:
            break;
    }
}

void RoutineManager::ChargeSkippedRoutine(bool periodRan) {
    Player* player = Player::GetInstance();
    if (!player) return;
    // A period spent in solitary could not be attended.
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    // Either sign is enough: the player's own location or the solitary manager, which may be
    // absent.
    const bool inSolitary =
        player->location == Player::eLocation::Solitary || (solitary && solitary->IsPlayerInSolitary());
    if (periodRan && !inSolitary && !player->attendedToAppropriateRoutineLocationOnce) {
        MapsConfiguration* maps = MapsConfiguration::GetInstance();
        const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
        if (map) AICharacter_Guards::TurnUpTheHeat(static_cast<float>(map->SkippedRoutineHeat), 1.0f);
    }
    // Cleared at every change of period, charged or not, so attendance in one period does not
    // count for the next.
    player->attendedToAppropriateRoutineLocationOnce = false;
}

// ---------------------------------------------------------------- queries

RoutineManager::Routines RoutineManager::ActiveRoutineType() {
    // NumRoutines stands in for a missing period, so callers can compare kinds without a null
    // check.
    return c_ActiveRoutine ? c_ActiveRoutine->RoutineType : Routines::NumRoutines;
}

void RoutineManager::SetActiveRoutineType(Routines type) {
    if (c_ActiveRoutine) c_ActiveRoutine->RoutineType = type;
}

RoutineManager::RoutineSubTypes RoutineManager::GetCurrentRoutinePeriod() {
    return c_ActiveRoutine ? c_ActiveRoutine->RoutineSubType : RoutineSubTypes::NoRoutine;
}

std::string RoutineManager::GetActiveRoutineTextKey() {
    if (!c_ActiveRoutine || c_ActiveRoutine->RoutineType == Routines::NumRoutines) return {};
    return c_ActiveRoutine->TextKey;
}

int RoutineManager::HowManyMinutesAreWeIntoTheRoutine() {
    if (!c_ActiveRoutine || c_ActiveRoutine->RoutineType == Routines::Lockdown) return 10000;
    const TimeSpan& span = c_ActiveRoutine->TimeOfRoutine;
    int h = WorldTime::hours;
    // For 22 to 7 at 3:30, h becomes 27 and the result is (27 - 22) x 60 + 30 = 330 minutes.
    if (span.end < span.start && h < span.end) h += 24;
    return (h - span.start) * 60 + WorldTime::minutes;
}

bool RoutineManager::IsSuperLightsOut() {
    // Comparing with the start hour alone also works past midnight: for a period from 22, hour 22
    // gives false, 23 and 3 give true.
    return c_ActiveRoutine && c_ActiveRoutine->RoutineSubType == RoutineSubTypes::LightsOut &&
           WorldTime::hours != c_ActiveRoutine->TimeOfRoutine.start;
}

std::string RoutineManager::GetSubRoutineString(RoutineSubTypes period) {
    // Indexed by the enum's value, so the order must follow RoutineSubTypes; a new value needs a
    // row here and a higher limit below.
    static const char* const kKeys[] = {
        "GetSubRoutineString:NoRoutine",
        "Text.Clock.RollCall",
        "Text.Clock.RollCall2",
        "Text.Clock.RollCall3",
        "Text.Clock.Breakfast",
        "Text.Clock.Lunch",
        "Text.Clock.Dinner",
        "Text.Clock.Job",
        "Text.Clock.Morn.Free",
        "Text.Clock.Aft.Free",
        "Text.Clock.Eve.Free",
        "Text.Clock.Exercise",
        "Text.Clock.Showers",
        "Text.Clock.LightsOut",
    };
    const auto i = static_cast<int>(period);
    if (i < 0 || i > 13) return "GetSubRoutineString:Unknown";
    return kKeys[i];
}

PlayerLocation RoutineManager::GetRoutinePeriodLocation(RoutineSubTypes period) {
    using P = PlayerLocation;
    using S = RoutineSubTypes;
    switch (period) {
        case S::MorningRollCall:
        case S::MidDayRollCall:
        case S::EveningRollCall:
            return P::Rollcall;
        case S::BreakfastTime:
        case S::LunchTime:
        case S::DinnerTime:
            return P::MealHall;
        case S::JobTime:
            return P::Job;
        case S::ExcerciseTime:
            return P::Gym;
        case S::ShowerTime:
            return P::Shower;
        case S::LightsOut:
            return P::PlayerCell;
        default:
            return P::NowhereSpecial;
    }
}

void RoutineManager::GetActiveRoutineMusicSettings(engine::AudioClip*& clip, float& volume, float& fadeInTime,
                                                   float& fadeOutTime) {
    // A default period stands in when none is active, which gives the outputs their fallback
    // values without a separate branch.
    const RoutinePeriod none;
    const RoutinePeriod& active = c_ActiveRoutine ? *c_ActiveRoutine : none;
    const Player* player = Player::GetInstance();
    // A level without a job manager counts as the player having no job.
    const bool playerHasNoJob =
        !JobManager::GetInstance() || JobManager::GetInstance()->GetCharactersJobId(
                                          player ? player->character.Get() : nullptr) == eJobEnum::None;
    // All three conditions must hold for the default clip; volume and fades below still come from
    // the job period.
    clip = active.RoutineType == Routines::JobTime && playerHasNoJob && m_DefaultMusic ? m_DefaultMusic
                                                                                       : active.RoutineMusic;
    volume = active.MusicVolume;
    fadeInTime = active.FadeInTime;
    fadeOutTime = active.FadeOutTime;
}

const RoutineManager::RoutinePeriod* RoutineManager::GetScheduledRoutine() {
    if (!c_MapRoutine) return nullptr;
    const int match = FindPeriodIndex(*c_MapRoutine, WorldTime::hours);
    // Points into the shared schedule, not a copy, so it must not be kept beyond the life of
    // c_MapRoutine.
    return match < 0 ? nullptr : &c_MapRoutine->routines[static_cast<size_t>(match)];
}

RoutineManager::RoutineSubTypes RoutineManager::GetScheduledRoutinePeriod() {
    const RoutinePeriod* period = GetScheduledRoutine();
    return period ? period->RoutineSubType : RoutineSubTypes::NoRoutine;
}

void RoutineManager::LockdownStarted() {
    if (TutorialLevelMan::IsTutorialLevel() || ActiveRoutineType() == Routines::Lockdown) return;
    // Only the request is noted; UpdateManager does the switch, so several calls before its next
    // frame still make one lockdown.
    m_bNeedToLockDown = true;
}

RoutineManager::RoutinePeriod* RoutineManager::GetRandomQuestValidRoutinePeriod(bool isDistractionQuest) {
    const auto& list = isDistractionQuest ? DistractionQuestValidRoutines : QuestValidRoutines;
    // Stops an empty list from reaching the random pick, which would have no valid index to
    // return.
    if (QuestValidRoutines.empty() || list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

RoutineManager::RoutinePeriod* RoutineManager::GetDistractionPeriodByID(int iID) {
    if (DistractionQuestValidRoutines.empty()) return nullptr;
    for (RoutinePeriod* period : DistractionQuestValidRoutines) {
        if (period->GetID() == iID) return period;
    }
    // An ID that no listed period carries, such as -1, ends here, so callers get null only when
    // the list is empty.
    return DistractionQuestValidRoutines.front();
}
