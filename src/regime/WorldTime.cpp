// The game clock: advancing, midnight, the text forms, the lockdown countdown and the save record.
#include "regime/WorldTime.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "input_ui/MessageBox.h"
#include "regime/LockdownTimer.h"
#include "regime/SolitaryManager.h"
#include "tutorial/TutorialLevelMan.h"

ENGINE_REGISTER_COMPONENT(WorldTime)

float WorldTime::gameSecondsPerSecond = 86.0f;
// The clock's readings, countdown and schedule cache are static, so they outlive a single
// component: Awake, Start and OnDestroy have to reset them, or a new level would begin with the
// old one's values.
engine::Event<> WorldTime::NextDay;
float WorldTime::LockdownTimer = 0.0f;
float WorldTime::LockdownWarningTime = 0.0f;
bool WorldTime::LockdownWarned = false;
int WorldTime::seconds = 0;
int WorldTime::minutes = 0;
int WorldTime::hours = 0;
int WorldTime::day = 1;
WorldTime* WorldTime::s_Instance = nullptr;
std::shared_ptr<RoutineManager::RoutineConfigClass> WorldTime::s_RoutineConfig;
int WorldTime::LightsOutHour = -1;
int WorldTime::StartHour = -1;

namespace {

constexpr const char* kLog = "WorldTime";
constexpr float kSecondsPerDay = 86400.0f;
// A new level's clock: 7:50.
constexpr float kCreationSeconds = 28200.0f;
// Extra game seconds per real second while fast-forwarding.
constexpr float kFastForwardRate = 2800.0f;
// Stands for a time that was not stored. It lies outside every hour and minute, so a stored 0 is
// still told apart from nothing.
constexpr int kMissing = INT_MIN;

// The decimal texts of 0 to 60 and the shared buffer of the text forms.
const std::array<std::string, 61>& NumberTable() {
    static const std::array<std::string, 61> table = [] {
        std::array<std::string, 61> t;
        for (int i = 0; i <= 60; ++i) t[static_cast<size_t>(i)] = std::to_string(i);
        return t;
    }();
    return table;
}
std::string& TextBuffer() {
    // "HH:MM" takes five characters, so the reserved eight spare the shared buffer from growing as
    // it is refilled.
    static std::string sb = [] {
        std::string s;
        s.reserve(8);
        return s;
    }();
    return sb;
}
void AppendTwoDigits(std::string& sb, int v) {
    // The clamp also keeps the index inside the 61-entry table: 7 gives "07", -1 gives "00" and 75
    // gives "60".
    v = std::clamp(v, 0, 60);
    if (v < 10) sb += '0';
    sb += NumberTable()[static_cast<size_t>(v)];
}

}  // namespace

void WorldTime::DescribeFields(engine::FieldTable<WorldTime>& f) {
    ENGINE_FIELD(f, ldTimer);
    ENGINE_FIELD(f, LockdownLengthInGameHours);
    ENGINE_FIELD(f, LockdownWarningGameHour);
    ENGINE_FIELD(f, LockdownWarningGameMinute);
}

// The running rate is a copy of the base rate. A later change of gameSecondsPerSecond reaches the
// clock only through PauseTime(false), while the lockdown countdown reads the base rate directly.
WorldTime::WorldTime() : m_currGameSecondsPerSecond(gameSecondsPerSecond) {}

void WorldTime::Awake() {
    s_Instance = this;
    // Drops the handlers of an earlier level, so whoever wants NextDay must subscribe after this
    // point.
    NextDay.Clear();
    m_fTotalGameSeconds = kCreationSeconds;
    day = 1;
    m_fTotalGameSeconds += gameSecondsPerSecond * engine::Time::DeltaTime();
    // Fills the static readings at once, so code that runs before the first Update sees the new
    // level's time and not 0 or an old one.
    ComputeReadings();
    NumberTable();
}

void WorldTime::Start() {
    LockdownTimer = 0.0f;
    LockdownWarningTime = 0.0f;
    Register();
    AIWorldEventMan::Lockdown.Subscribe(this, &WorldTime::LockdownBegin);
    // Forgets the previous map's schedule; the next routineConfigClass call looks it up again.
    s_RoutineConfig.reset();
    LightsOutHour = -1;
    StartHour = -1;
}

void WorldTime::OnDestroy() {
    // If a newer clock has already taken over in Awake, the shared state belongs to it and must
    // survive the end of the old one.
    if (s_Instance != this) return;
    s_Instance = nullptr;
    s_RoutineConfig.reset();
    LightsOutHour = -1;
    StartHour = -1;
}

void WorldTime::Update() {
    if (TutorialLevelMan::IsTutorialLevel()) return;
    const float dt = engine::Time::DeltaTime();
    Advance(dt);
    RunLockdownCountdown(dt);
}

void WorldTime::Advance(float dt) {
    // Fast-forward comes on top of the normal rate, 2800 + 86 = 2886 game seconds per real second,
    // and still moves a clock whose own rate is paused at 0.
    if (m_fastForward) m_fTotalGameSeconds += kFastForwardRate * dt;
    m_fTotalGameSeconds += m_currGameSecondsPerSecond * dt;
    if (m_fTotalGameSeconds >= kSecondsPerDay) {
        // The rest of the frame's time is dropped: the day starts at exactly 00:00:00.
        m_fTotalGameSeconds = 0.0f;
        // The day is counted before the event, so handlers see the new day. The hours, minutes and
        // seconds still hold the previous frame's values until ComputeReadings runs below.
        ++day;
        NextDay.Raise();
    }
    ComputeReadings();
}

void WorldTime::ComputeReadings() {
    // Worked from the whole seconds: 28200 gives 470 minutes, hence 7 hours and 50 minutes.
    // Keeping the total below 86400 is what keeps hours within 0 to 23.
    seconds = static_cast<int>(m_fTotalGameSeconds);
    const int m = seconds / 60;
    hours = m / 60;
    minutes = m % 60;
}

void WorldTime::RunLockdownCountdown(float dt) {
    if (LockdownTimer <= 0.0f) return;
    // The base rate: pausing or fast-forwarding the clock leaves the countdown alone.
    LockdownTimer -= gameSecondsPerSecond * dt;
    // The end is tested before the warning, so a frame long enough to pass both skips the message.
    // The routine is ended first, then the player is sent to solitary.
    if (LockdownTimer <= 0.0f) {
        AIWorldEventMan::TriggerRoutineEnded();
        if (SolitaryManager* solitary = SolitaryManager::GetInstance())
            solitary->SendToSolitary(SolitaryManager::SolitaryCause::Lockdown);
        else
            engine::Log::Error("the lockdown has run out but the level has no solitary manager", kLog);
    } else if (LockdownTimer < LockdownWarningTime && !LockdownWarned) {
        MessageBox::Show(MessageBoxButtons::Okay_Button, "Text.Clock.LockdownWarning", {}, nullptr, true);
        LockdownWarned = true;
    }
}

// Works out both limits from the scene data: with 3 hours and a warning at 2:30, the countdown
// starts at 10800 and the warning limit is 10800 - 9000 = 1800 game seconds left. At 86 a second
// the warning comes after about 105 real seconds.
void WorldTime::LockdownBegin() {
    ShowLockdownLabel(true);
    // A second Lockdown event before the first has ended must not subscribe the end handler twice.
    if (!m_LockdownEndSubscribed) {
        AIWorldEventMan::RoutineEnded.Subscribe(this, &WorldTime::LockdownEnd);
        m_LockdownEndSubscribed = true;
    }
    LockdownTimer = static_cast<float>(LockdownLengthInGameHours * 3600);
    LockdownWarningTime =
        LockdownTimer - static_cast<float>(LockdownWarningGameHour * 3600 + LockdownWarningGameMinute * 60);
    LockdownWarned = false;
    // The exchange uses up the loaded values, so only the first lockdown after a load is shortened
    // and later ones get the full length. The warning limit stays that of a full lockdown, and a
    // warning shown before the save is not repeated.
    if (const std::optional<ResumedLockdown> resumed = std::exchange(m_ResumedLockdown, std::nullopt)) {
        LockdownTimer = resumed->left;
        LockdownWarned = resumed->warned;
    }
}

void WorldTime::LockdownEnd() {
    LockdownTimer = 0.0f;
    LockdownWarned = true;
    ShowLockdownLabel(false);
    // Subscribed only for the length of a lockdown, so the end of an ordinary routine does not
    // come here.
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &WorldTime::LockdownEnd);
    m_LockdownEndSubscribed = false;
}

void WorldTime::ShowLockdownLabel(bool show) {
    if (!s_Instance || !s_Instance->ldTimer) return;
    s_Instance->ldTimer->GetGameObject()->SetActive(show);
}

void WorldTime::SetTime(int targetHours, int targetMins) {
    // C++ remainders keep the sign, hence the added 24 and second remainder: -1 becomes 23 and 25
    // becomes 1. Minutes wrap without carrying into the hour, so 0:75 is 0:15.
    const int h = ((targetHours % 24) + 24) % 24;
    const int m = ((targetMins % 60) + 60) % 60;
    m_fTotalGameSeconds = static_cast<float>(h * 3600 + m * 60);
    ComputeReadings();
}

void WorldTime::AdvanceTime(int targetDays, int targetHours, int targetMins) {
    // Time and day are both set before the event, so here NextDay handlers already read the new
    // time. Hours beyond 23 wrap and add no day; only targetDays does.
    SetTime(targetHours, targetMins);
    day += targetDays;
    NextDay.Raise();
}

void WorldTime::PauseTime(bool bPaused) {
    // A rate of 0 is itself the paused state that isTimePaused tests; there is no separate flag.
    m_currGameSecondsPerSecond = bPaused ? 0.0f : gameSecondsPerSecond;
}

float WorldTime::ConvertGameTimeToSeconds(int iGameHours, int iGameMinutes, int iGameSeconds) {
    // One game hour at the base rate of 86 is 3600 / 86, about 41.9 real seconds.
    return static_cast<float>(iGameHours * 3600 + iGameMinutes * 60 + iGameSeconds) / gameSecondsPerSecond;
}

void WorldTime::ConvertSecondsToGameTime(float realSeconds, int& iGameHours, int& iGameMinutes,
                                         int& iGameSeconds) {
    // Both factors are cut to whole numbers first: 10.9 seconds at 86 gives 860, which is 0:14:20.
    // The hours are not wrapped at 24, so long durations stay whole.
    const int total = static_cast<int>(realSeconds) * static_cast<int>(gameSecondsPerSecond);
    iGameHours = total / 3600;
    iGameMinutes = (total / 60) % 60;
    iGameSeconds = total % 60;
}

const std::string& WorldTime::GetAsString() {
    return GetAsString(hours, minutes);
}

const std::string& WorldTime::GetAsString(int inHours, int inMinutes) {
    // Every text form fills this one buffer and returns a reference to it, so the next call
    // overwrites the text. Copy it to keep it or to compare two times.
    std::string& sb = TextBuffer();
    sb.clear();
    AppendTwoDigits(sb, inHours);
    sb += ':';
    AppendTwoDigits(sb, inMinutes);
    return sb;
}

const std::string& WorldTime::GetLockdownTimerAsString() {
    const int t = static_cast<int>(LockdownTimer);
    // 5399 seconds left gives 1 hour and 89 % 60 = 29 minutes, shown as "01:29".
    return GetAsString(t / 3600, (t / 60) % 60);
}

const RoutineManager::RoutineConfigClass* WorldTime::routineConfigClass() {
    // The returned pointer is owned by this cache and is good only until Start or OnDestroy resets
    // it. A failed lookup caches nothing, so the next call tries again.
    if (s_RoutineConfig) return s_RoutineConfig.get();
    engine::GameObject* managers = engine::GameObject::Find("AIManagers");
    if (!managers || !managers->GetComponent<RoutineManager>()) return nullptr;
    s_RoutineConfig = RoutineManager::GetMapRoutine();
    if (!s_RoutineConfig) return nullptr;
    StartHour = s_RoutineConfig->startHour;
    LightsOutHour =
        s_RoutineConfig->routines.empty() ? -1 : s_RoutineConfig->routines.back().TimeOfRoutine.start;
    return s_RoutineConfig.get();
}

bool WorldTime::IsPastBedTime() {
    if (!LoadingManager::IsLoadingFinished()) return false;
    if (LightsOutHour < 0 || StartHour < 0) routineConfigClass();
    // The two tests join across midnight: with lights out at 22 and a start hour of 8, it is bed
    // time from 22:00 to 8:59.
    return hours >= LightsOutHour || hours < StartHour + 1;
}

void WorldTime::ScheduleStart(int& h, int& m) {
    if (const RoutineManager::RoutineConfigClass* schedule = routineConfigClass()) {
        h = schedule->startHour;
        m = schedule->startMin;
        return;
    }
    const int s = static_cast<int>(kCreationSeconds);
    h = s / 3600;
    m = (s / 60) % 60;
}

int WorldTime::CheckedDay(int savedDay) {
    if (savedDay > 0) return savedDay;
    engine::Log::Error(
        "the saved day " + std::to_string(savedDay) + " is not a day: day 1 at the start of the day", kLog);
    // 0 is no valid day, so it tells ReadTimeOfSave to give up the saved time as well as the day.
    return 0;
}

void WorldTime::DescribeRecord(SaveArchive& record) {
    // A local copy, so a loaded value reaches the static day only after CheckedDay.
    int savedDay = day;
    record.Value("Day", savedDay, {.fallback = 0, .textFallback = -1, .xmlAt = 0});
    // A lockdown's time left (0 for none): a resumed lockdown runs on from there.
    float lockdownLeft = LockdownTimer > 0.0f ? LockdownTimer : 0.0f;
    bool lockdownWarned = LockdownWarned;
    // A load whose lockdown has not begun again yet still holds its values here; saving at that
    // moment must write them back and not the idle timer.
    if (m_ResumedLockdown) {
        lockdownLeft = m_ResumedLockdown->left;
        lockdownWarned = m_ResumedLockdown->warned;
    }
    record.Value("LockdownLeft", lockdownLeft, {.min = 0.0f});
    record.Value("LockdownWarned", lockdownWarned);
    if (record.IsReading()) {
        m_ResumedLockdown.reset();
        // Zero, infinite and NaN times leave nothing to resume; the lockdown then runs its full
        // length.
        if (lockdownLeft > 0.0f && std::isfinite(lockdownLeft))
            m_ResumedLockdown = {lockdownLeft, lockdownWarned};
        ReadTimeOfSave(record, savedDay);
        return;
    }
    // The period of the hour when none is active: in a lockdown the period it interrupted, and in
    // a continued game before its first frame the period it resumes.
    RoutineManager::RoutineSubTypes period = RoutineManager::GetCurrentRoutinePeriod();
    if (period == RoutineManager::RoutineSubTypes::NoRoutine)
        period = RoutineManager::GetScheduledRoutinePeriod();
    int routine = static_cast<int>(period);
    record.Value("Routine", routine);
    SaveGame* registry = SaveGame::Instance();
    if (registry) registry->SetWhenLastSaveWas(day, period);
    // Stays kMissing when no case below supplies a time, and then neither hours nor minutes are
    // written. Solitary is tested first because it needs the exact time whatever kind of save this
    // is.
    int h = kMissing, m = kMissing;
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (solitary && solitary->IsPlayerInSolitary()) {
        // A stay in solitary resumes with the time it has left.
        h = hours;
        m = minutes;
    } else if (registry && registry->IsFromRoutine()) {
        const auto active = RoutineManager::GetActiveRoutine();
        // An active routine of type NumRoutines counts as none, and the scheduled one takes its
        // place.
        const RoutineManager::RoutinePeriod* now =
            active && active->RoutineType != RoutineManager::Routines::NumRoutines
                ? active.get()
                : RoutineManager::GetScheduledRoutine();
        if (RoutineManager::IsLockdownUnderWay()) {
            // A lockdown resumes where it was, with the time it has left.
            h = hours;
            m = minutes;
        } else if (now && now->TimeOfRoutine.start >= 0 && now->TimeOfRoutine.start < 24) {
            // Goes back to the start of the period: a save at 13:40 in a period that began at 13
            // stores 13:00.
            h = now->TimeOfRoutine.start;
            m = 0;
        }
    } else if (const RoutineManager::RoutineConfigClass* schedule = routineConfigClass()) {
        h = schedule->startHour;
        m = schedule->startMin;
    }
    if (h == kMissing) return;
    record.Value("Hours", h);
    record.Value("Minutes", m);
}

// Saves of the first version keep no time in XML: the day starts at the schedule's start.
void WorldTime::ReadTimeOfSave(SaveArchive& record, int savedDay) {
    const int checked = CheckedDay(savedDay);
    day = checked > 0 ? checked : 1;
    int routine = 0;
    record.Value("Routine", routine);
    if (SaveGame* registry = SaveGame::Instance())
        registry->SetWhenLastSaveWas(day, static_cast<RoutineManager::RoutineSubTypes>(routine));
    int h = kMissing, m = kMissing;
    record.Value("Hours", h, {.fallback = kMissing});
    record.Value("Minutes", m, {.fallback = kMissing});
    // Missing means that both values are absent. A single absent one fails the range test below
    // and is logged as a bad time.
    const bool missing = h == kMissing && m == kMissing;
    const bool valid = h >= 0 && h < 24 && m >= 0 && m < 60;
    // A bad day discards even a valid time, and CheckedDay has already logged it, so only a bad
    // time is reported here.
    if (checked <= 0 || !valid) {
        if (checked > 0 && !missing)
            engine::Log::Error("the saved time " + std::to_string(h) + ":" + std::to_string(m) +
                                   " is no time of day: the day starts at the start of the day",
                               kLog);
        ScheduleStart(h, m);
    }
    // Sets the clock and its readings without raising NextDay, so loading does not count as a new
    // day.
    SetTime(h, m);
}
