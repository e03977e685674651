// When the control-scheme choice is offered.
#include "input_ui/ControlSchemeSelectController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/ExtendedSave.h"
#include "framework/FadeIn.h"
#include "framework/LoadingManager.h"
#include "input_ui/ControlSchemeSelectPanel.h"
#include "input_ui/UIPanelManager.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/CameraFade.h"

// Runs a small state machine from Update: wait for the level, push the panel once, wait for it to
// close, then switch the object off. The static flag set from outside can veto the choice,
// whatever the profile says. The profile mark is written when the panel is pushed, so it does not
// depend on a confirmation.
ENGINE_REGISTER_COMPONENT(ControlSchemeSelectController)

bool ControlSchemeSelectController::ms_bFirstRunChoiceOffered = false;

void ControlSchemeSelectController::DescribeFields(engine::FieldTable<ControlSchemeSelectController>& f) {
    ENGINE_FIELD(f, m_TheControlSchemePanel);
}

void ControlSchemeSelectController::Awake() {
    // Without a panel there is nothing to wait for, and the first Update deactivates the object.
    m_CurrentState = m_TheControlSchemePanel ? State::WaitingForLoad : State::Completed;
    // Awake clears this, so a caller that wants the panel forced must set it afterwards.
    m_bAlwaysShow = false;
}

bool ControlSchemeSelectController::IsLevelReady() const {
    if (!LoadingManager::IsLoadingFinished()) return false;
    const ExtendedSave* store = ExtendedSave::Instance();
    // Only an existing store can hold things up; a missing one counts as ready.
    if (store && (store->result() == ExtSaveResult::kNotReady || store->result() == ExtSaveResult::kPending))
        return false;
    if (TutorialLevelMan::IsTutorialLevel()) {
        // When a fade exists it alone decides in the tutorial; without one the check falls through
        // to the intro.
        if (const CameraFade* fade = CameraFade::Instance()) return fade->currentFade() <= kTutorialFadeClear;
    }
    const FadeIn* intro = FadeIn::GetInstance();
    return intro && intro->isFadeOver();
}

void ControlSchemeSelectController::Update() {
    switch (m_CurrentState) {
        case State::WaitingForLoad: {
            if (!IsLevelReady()) return;
            ExtendedSave* store = ExtendedSave::Instance();
            // A missing key reads as 0, so a new profile gets the choice; a stored 1 skips it
            // outside the tutorial unless m_bAlwaysShow is set.
            const bool offered = !store || store->GetInt(kSetControlSchemeKey, 0) == 0;
            UIPanelManager* stack = UIPanelManager::Instance();
            ControlSchemeSelectPanel* panel = m_TheControlSchemePanel.Get();
            if (!ms_bFirstRunChoiceOffered || !stack || !panel ||
                !(offered || TutorialLevelMan::IsTutorialLevel() || m_bAlwaysShow)) {
                m_CurrentState = State::Completed;
                return;
            }
            stack->PushPanel(panel);
            if (store) {
                store->SetInt(kSetControlSchemeKey, 1);
                store->Save();
            }
            m_CurrentState = State::Showing;
            return;
        }
        case State::Showing:
            // First checked one Update after the push; a panel that is gone or not showing by then
            // ends the wait.
            if (!m_TheControlSchemePanel || !m_TheControlSchemePanel->IsShowing())
                m_CurrentState = State::Completed;
            return;
        case State::Completed:
            GetGameObject()->SetActive(false);
            return;
    }
}
