// The HUD ticker: clock, routine period, the player's job in job time, the day and, during a
// lockdown, the time left in red.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "regime/RoutineManager.h"

namespace engine {
class UILabel;
}

// On the ticker label's object; one instance. The text reads "HH:MM - " + job text (job time
// only) + period + " (" + day word + " " + day + ")", and in a lockdown " - [ff0000]" + the
// time left (red to the end). The lockdown part shows from the Lockdown event until the next
// RoutineEnded.
class InformationTicker : public engine::Component {
public:
    // The ticker; null before it is created and after it is gone.
    static InformationTicker* Instance() { return ms_instance; }

    // The player's job key; an empty key clears the job text, else the text is the localised key
    // and one blank.
    const std::string& JobNameKey() const { return m_str_jobName_key; }
    void JobNameKey(const std::string& value);

    // Day word, period name and job text again in the current language.
    void OnLocalize();
    // Rebuilds the text; the label is written only when it changes.
    void SetText();
    void OnLockdownBegin();
    void OnLockdownEnd();

    const std::string& Text() const { return m_text; }
    bool IsLockdown() const { return m_IsLockdown; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string RoutineName() const;

    static InformationTicker* ms_instance;

    engine::Ref<engine::UILabel> m_label;
    RoutineManager::Routines m_prev_routine = RoutineManager::Routines::NumRoutines;
    std::string m_str_day;
    std::string m_str_routine;
    bool m_bShowJob = false;
    std::string m_str_jobName;
    std::string m_str_jobName_key;
    bool m_IsLockdown = false;
    std::string m_text;
    std::string m_next;
};
