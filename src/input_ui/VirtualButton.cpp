// On-screen buttons: press and release edges from the toolkit button, answered by action name.
#include "input_ui/VirtualButton.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"

// Turns toolkit press events into flags that callers poll by action name. Awake subscribes on the
// toolkit button's object, OnToolkitPress filters the events, and the two OnButton methods set the
// flags and stamp a frame number shared by all buttons. LateUpdate clears the flags but not
// m_Held, which has to last until the release.
ENGINE_REGISTER_COMPONENT(VirtualButton)

void VirtualButton::DescribeFields(engine::FieldTable<VirtualButton>& f) {
    ENGINE_FIELD(f, m_RespondList);
}

engine::UIButton* VirtualButton::GetUIButton() const {
    return GetComponentInChildren<engine::UIButton>(true);
}

void VirtualButton::Awake() {
    engine::UIButton* button = GetUIButton();
    engine::GameObject* target = button ? button->GetGameObject() : GetGameObject();
    engine::UIEventListener::Get(target)->Pressed().Add(this, &VirtualButton::OnToolkitPress);
}

void VirtualButton::OnToolkitPress(bool pressed) {
    if (pressed) {
        engine::UIButton* button = GetUIButton();
        // Leaving before m_Held is set also drops the release that follows a refused press.
        if (button && (!button->IsEnabled() || !button->IsActiveAndEnabled())) return;
        OnButtonPressed();
    } else if (m_Held) {
        OnButtonReleased();
    }
}

void VirtualButton::OnButtonPressed() {
    m_IsPressed = true;
    m_Held = true;
    NoteEdge();
}

void VirtualButton::OnButtonReleased() {
    m_IsReleased = true;
    m_Held = false;
    NoteEdge();
}

void VirtualButton::NoteEdge() {
    s_EdgeFrame = engine::Time::FrameCount();
}

bool VirtualButton::AnyEdgeNow() {
    const int now = engine::Time::FrameCount();
    // The start value of -2 fails the first test. An edge stamped in frame 100 counts in frames
    // 100 and 101; a stamp ahead of the current frame count is rejected.
    return s_EdgeFrame >= 0 && now - s_EdgeFrame <= 1 && now >= s_EdgeFrame;
}

bool VirtualButton::DoesRespondTo(std::string_view name) const {
    return std::find(m_RespondList.begin(), m_RespondList.end(), name) != m_RespondList.end();
}

void VirtualButton::LateUpdate() {
    m_IsPressed = false;
    m_IsReleased = false;
}

void VirtualButton::OnDisable() {
    m_IsPressed = false;
    m_IsReleased = false;
    m_Held = false;
}
