// Statistics: counters written to the profile on an interval (the part the profile store uses).
#pragma once

#include <map>

#include "engine/core/Component.h"

// One for the whole run. The first instance created becomes TheInstance; it is cleared when that
// instance is destroyed.
class StatSystem : public engine::Component {
public:
    static constexpr float kStatSaveInterval = 30.0f;

    static StatSystem* TheInstance() { return s_Instance; }

    // Clears the unsaved flag and restarts the interval of periodic profile writes (the last-save
    // time becomes the real time since start-up). Never fails.
    void ResetSaveTime();

    // Adds the amount to a counter statistic and marks the statistics unsaved. The achievement
    // rules and the profile write come with the rest of the statistics.
    void IncStat(int statId, int amount);
    // The counter's value; 0 for one never counted.
    int GetStat(int statId) const;

    bool HasUnsavedChanges() const { return m_bUnSavedStatChange; }
    float GetLastSaveTime() const { return m_LastSaveTime; }

    void Awake() override;
    void OnDestroy() override;

private:
    static StatSystem* s_Instance;
    bool m_bUnSavedStatChange = false;
    float m_LastSaveTime = 0.0f;
    std::map<int, int> m_Counters;
};
