// The touch area: presses on nothing, and the touch list read through them.
#include "input_ui/VirtualTouch.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"

// Turns the toolkit's fall-through presses into touch answers. OnPress keeps one held state and
// two one-frame flags, the query methods combine these with the engine's touch list and mouse
// buttons, and LateUpdate drops the flags again. Start claims the toolkit's fall-through slot and
// OnDestroy gives it back.
ENGINE_REGISTER_COMPONENT(VirtualTouch)

void VirtualTouch::Start() {
    engine::UICamera::SetFallThrough(GetGameObject());
}

void VirtualTouch::OnDestroy() {
    // Another object may have claimed the slot since Start; clearing it without this test would
    // cut that one off.
    if (engine::UICamera::GetFallThrough() == GetGameObject()) engine::UICamera::SetFallThrough(nullptr);
}

void VirtualTouch::OnPress(bool IsPressed) {
    if (IsPressed) {
        const engine::UICamera::Pointer* p = engine::UICamera::GetCurrentPointer();
        const engine::Vector2 at = p ? p->position : engine::UICamera::GetLastTouchPosition();
        // Returning before m_IsDown is set also makes the matching release do nothing below.
        if (engine::UICamera::Raycast(at)) return;
        m_IsPressed = true;
        m_IsDown = true;
        return;
    }
    if (m_IsDown) {
        m_IsReleased = true;
        m_IsDown = false;
    }
}

void VirtualTouch::LateUpdate() {
    // m_IsDown stays, as a hold lasts until its release arrives.
    m_IsPressed = false;
    m_IsReleased = false;
}

int VirtualTouch::touchCount() const {
    return m_IsDown ? engine::Input::TouchCount() : 0;
}

bool VirtualTouch::GetTouchPressed(int index) const {
    if (!m_IsPressed) return false;
    if (index >= 0 && index < engine::Input::TouchCount() &&
        engine::Input::GetTouch(index).phase == engine::TouchPhase::Began)
        return true;
    return index >= 0 && index <= 2 && engine::Input::GetMouseButtonDown(index);
}

bool VirtualTouch::GetTouchReleased(int index) const {
    if (m_IsReleased) return true;
    if (!m_IsPressed) return false;
    if (index >= 0 && index < engine::Input::TouchCount()) {
        engine::TouchPhase phase = engine::Input::GetTouch(index).phase;
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) return true;
    }
    return index >= 0 && index <= 2 && engine::Input::GetMouseButtonUp(index);
}

engine::Vector2 VirtualTouch::GetTouchPosition(int index) const {
    if (index >= 0 && index < engine::Input::TouchCount()) {
        const engine::Touch t = engine::Input::GetTouch(index);
        // A touch in its first or last phase drops through: index 0 then answers with the pointer,
        // a higher index with zero.
        if (t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary)
            return t.position;
    }
    if (index == 0) return engine::Input::MousePosition();
    return {};
}
