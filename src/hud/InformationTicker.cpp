// The HUD ticker's text, its language and the lockdown countdown.
#include "hud/InformationTicker.h"

#include <charconv>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/ui/UILabel.h"
#include "framework/AIWorldEventMan.h"
#include "framework/Localization.h"
#include "regime/WorldTime.h"

// Composes one line of HUD text each frame from the time, the routine, the day and, during a
// lockdown, its timer. Update polls the active routine and refreshes the cached words when it
// changes, then SetText joins them and touches the label only if the result differs. OnLocalize
// refills the same cached words when the language changes.
ENGINE_REGISTER_COMPONENT(InformationTicker)
ENGINE_REGISTER_MESSAGE(InformationTicker, "OnLocalize", &InformationTicker::OnLocalize)

InformationTicker* InformationTicker::ms_instance = nullptr;

void InformationTicker::Awake() {
    ms_instance = this;
}

void InformationTicker::OnDestroy() {
    // Cleared only if it still points here, so a newer ticker that has taken over stays
    // registered.
    if (ms_instance == this) ms_instance = nullptr;
    AIWorldEventMan::Lockdown.Unsubscribe(this, &InformationTicker::OnLockdownBegin);
    // This subscription exists only while a lockdown runs, unlike the one made in Start.
    if (m_IsLockdown) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &InformationTicker::OnLockdownEnd);
}

void InformationTicker::Start() {
    OnLocalize();
    m_label = GetGameObject()->GetComponent<engine::UILabel>();
    AIWorldEventMan::Lockdown.Subscribe(this, &InformationTicker::OnLockdownBegin);
}

// The key is kept beside the translated name so that OnLocalize can translate it again. The
// trailing space separates the job from the routine name that follows it in SetText.
void InformationTicker::JobNameKey(const std::string& value) {
    m_str_jobName_key = value;
    m_str_jobName = value.empty() ? std::string() : Localization::Get(value) + " ";
}

std::string InformationTicker::RoutineName() const {
    const std::string key = RoutineManager::GetActiveRoutineTextKey();
    return key.empty() ? std::string() : Localization::Get(key);
}

void InformationTicker::OnLocalize() {
    m_str_day = Localization::Get("Text.Day");
    m_str_routine = RoutineName();
    JobNameKey(m_str_jobName_key);
}

void InformationTicker::Update() {
    const RoutineManager::Routines now = RoutineManager::ActiveRoutineType();
    if (now != m_prev_routine) {
        m_bShowJob = now == RoutineManager::Routines::JobTime;
        m_str_routine = RoutineName();
        m_prev_routine = now;
    }
    SetText();
}

void InformationTicker::SetText() {
    // Built in a kept buffer: no allocation in a frame whose text does not change.
    std::string& text = m_next;
    text = WorldTime::GetAsString();
    text += " - ";
    if (m_bShowJob) text += m_str_jobName;
    text += m_str_routine;
    text += " (";
    text += m_str_day;
    text += " ";
    // Twelve characters hold any 32-bit int, which needs at most 11 with its sign. to_chars writes
    // no terminator, so its end pointer marks where the append stops.
    char day[12];
    text.append(day, std::to_chars(day, day + sizeof(day), WorldTime::day).ptr);
    text += ")";
    if (m_IsLockdown) {
        text += " - [ff0000]";
        text += WorldTime::GetLockdownTimerAsString();
    }
    if (text == m_text) return;
    m_text = text;
    if (engine::UILabel* label = m_label.Get()) label->SetText(m_text);
}

void InformationTicker::OnLockdownBegin() {
    // Listens for the end of a routine only from here on, so the first one to end after the
    // lockdown began closes the countdown.
    AIWorldEventMan::RoutineEnded.Subscribe(this, &InformationTicker::OnLockdownEnd);
    m_IsLockdown = true;
}

void InformationTicker::OnLockdownEnd() {
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &InformationTicker::OnLockdownEnd);
    m_IsLockdown = false;
}
