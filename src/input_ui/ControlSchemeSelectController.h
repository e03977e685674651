// Offers the control-scheme choice once per profile, and at every start of the tutorial level.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class ControlSchemeSelectPanel;

// Waits until loading has finished, the profile store has read its file and the level intro is
// over (in the tutorial level: the screen fade is clear, when there is one). Then, when the profile
// int "SetControlScheme" is 0, in the tutorial level, or with m_bAlwaysShow, it shows the panel and
// stores "SetControlScheme" = 1 at once; it is done when the panel closes, or at once when the
// choice is not offered. Done, it deactivates its own object.
//
// The choice belongs to games started from the title: the runner offers it unless it starts a
// level itself (--map). A start straight into a level (--map, the tests' and benchmarks' level
// starts) skips it: the scheme stays the platform's default and nothing is stored.
class ControlSchemeSelectController : public engine::Component {
public:
    enum class State : int32_t { WaitingForLoad = 0, Showing = 1, Completed = 2 };

    static constexpr const char* kSetControlSchemeKey = "SetControlScheme";
    static constexpr float kTutorialFadeClear = 0.005f;

    // False until set (a fresh process, GameWideState::Reset).
    static void SetFirstRunChoiceOffered(bool offered) { ms_bFirstRunChoiceOffered = offered; }
    static bool IsFirstRunChoiceOffered() { return ms_bFirstRunChoiceOffered; }

    void Awake() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<ControlSchemeSelectController>& f);

    engine::Ref<ControlSchemeSelectPanel> m_TheControlSchemePanel;
    State m_CurrentState = State::Completed;
    bool m_bAlwaysShow = false;

private:
    bool IsLevelReady() const;

    static bool ms_bFirstRunChoiceOffered;
};
ENGINE_ENUM_NAMES(ControlSchemeSelectController::State, WaitingForLoad, Showing, Completed)
