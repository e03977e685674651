// The waiting hints' state machines.
#include "tutorial/TimedHints.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "framework/FadeIn.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/WorldTime.h"

ENGINE_REGISTER_COMPONENT(IllegalActivityTutorial)
ENGINE_REGISTER_COMPONENT(SaveHint)
ENGINE_REGISTER_COMPONENT(StartFromSaveTutorial)

void IllegalActivityTutorial::DescribeFields(engine::FieldTable<IllegalActivityTutorial>& f) {
    ENGINE_FIELD(f, m_StartHour);
    ENGINE_FIELD(f, m_StartMinutes);
}

// At most one transition is made per frame, so the clipboard is asked for on the third frame at
// the earliest after loading has finished: time, then deed, then request.
void IllegalActivityTutorial::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    switch (m_State) {
        case State::WaitingForTime:
            // The minutes count only within the start hour. With 11:30, 11:29 still waits, while
            // 11:30 and 12:05 both go on.
            if (WorldTime::GetInstance() &&
                (WorldTime::hours > m_StartHour ||
                 (WorldTime::hours == m_StartHour && WorldTime::minutes >= m_StartMinutes)))
                m_State = State::WaitingToShow;
            break;
        case State::WaitingToShow: {
            const IllegalActivityMonitor* monitor = IllegalActivityMonitor::GetInstance();
            if (monitor && monitor->HasPerformedIllegalActivity()) m_State = State::Show;
            break;
        }
        case State::Show:
            // A refused request leaves the state at Show, so it is repeated every frame until it
            // is accepted.
            if (AskClipboard()) m_State = State::HasShown;
            break;
        case State::HasShown:
            SetEnabled(false);
            break;
    }
}

// Ends the waiting from any state, so a hint completed early does not ask later.
void IllegalActivityTutorial::OnComplete() {
    m_State = State::HasShown;
    SetEnabled(false);
}

void SaveHint::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    switch (m_State) {
        case State::WaitingToShow: {
            const SaveGame* saves = SaveGame::Instance();
            // Without a SaveGame the hint keeps waiting.
            if (saves && saves->HasAutoSaved()) m_State = State::Show;
            break;
        }
        case State::Show:
            if (AskClipboard()) m_State = State::HasShown;
            break;
        case State::HasShown:
            SetEnabled(false);
            break;
    }
}

void SaveHint::OnComplete() {
    m_State = State::HasShown;
    SetEnabled(false);
}

void StartFromSaveTutorial::DescribeFields(engine::FieldTable<StartFromSaveTutorial>& f) {
    ENGINE_FIELD(f, m_SecondsBeforeShowing);
}

void StartFromSaveTutorial::Initialise() {
    if (SaveGame::GetAutoLoaded()) return;
    m_State = State::HasShown;
    SetEnabled(false);
}

void StartFromSaveTutorial::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    const FadeIn* intro = FadeIn::GetInstance();
    // A missing FadeIn holds the hint back just like a running one.
    if (!intro || !intro->isFadeOver()) return;
    switch (m_State) {
        case State::WaitingToShow:
            // The per-frame check may run before Initialise has ruled the level out.
            if (!SaveGame::GetAutoLoaded()) break;
            // The described field is itself the countdown and is used up here. From 0.5 with
            // frames of 0.2 s it goes 0.3, 0.1, -0.1; the third frame moves to Show and the fourth
            // asks.
            m_SecondsBeforeShowing -= engine::Time::DeltaTime();
            if (m_SecondsBeforeShowing < 0.0f) m_State = State::Show;
            break;
        case State::Show:
            if (AskClipboard()) {
                m_State = State::HasShown;
                // Cleared only once the clipboard is accepted. The flag is static, so the next
                // level's Initialise then finds it false and switches its hint off.
                SaveGame::SetAutoLoaded(false);
            }
            break;
        case State::HasShown:
            SetEnabled(false);
            break;
    }
}

void StartFromSaveTutorial::OnComplete() {
    m_State = State::HasShown;
    SetEnabled(false);
}
