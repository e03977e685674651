// The HUD's save icon (3 real seconds after every save) and illegal-activity warning icon.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "regime/RoutineManager.h"

class UIIllegalActivityInfo;

// The warning icon is active exactly while the illegal-activity monitor has a finding, except
// while the save icon shows: then it stays hidden. A save while the save icon shows does not
// restart it. Pressing the warning icon (a button) opens the explanation panel with the monitor's
// finding of the frame (nothing without a finding or a panel).
class ActivityIndicators : public engine::Component {
public:
    static constexpr float kSaveIndicatorDuration = 3.0f;
    // The explanation panel under "UI Root", found at start when none is set.
    static constexpr const char* kPanelName = "IllegalActivityInfo";

    // Real seconds since the save icon appeared.
    float m_SaveTimer = 0.0f;
    engine::Ref<engine::GameObject> m_IllegalActivityIndicator;
    engine::Ref<engine::GameObject> m_SaveIndicator;
    engine::Ref<UIIllegalActivityInfo> m_IllegalActivityInfoPanel;

    // The save event's handler; the period is not used.
    void OnSaveGame(RoutineManager::RoutineSubTypes eWhen);
    // The save icon's routine; the duration is not used (kSaveIndicatorDuration is).
    engine::Routine ShowSaveIndicator(float duration);
    void OnIllegalActivityInteract();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<ActivityIndicators>& f);
};
