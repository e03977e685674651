// Subscriptions of the scheme-dependent UI components.
#include "input_ui/InputSchemeListener.h"

#include "input_ui/ControllerMapping.h"
#include "input_ui/VirtualInputs.h"

// Keeps a component subscribed to scheme and controller-focus changes while it is enabled, and
// answers two static questions about the device, both false while no mapping exists. The flag and
// the key record what was added, so a repeated OnEnable doesn't subscribe twice and OnDisable
// undoes just that.
bool InputSchemeListener::ControllerPlay() {
    const ControllerMapping* mapping = ControllerMapping::instance();
    return mapping && mapping->isControllerFocusedAndNotRunningFireTV();
}

bool InputSchemeListener::TVBox() {
    const ControllerMapping* mapping = ControllerMapping::instance();
    return mapping && mapping->isRunningFireTV();
}

void InputSchemeListener::OnEnable() {
    if (m_ListenToScheme && !m_SchemeSubscribed) {
        VirtualInputs::OnControlSchemeChanged.Add(this, &InputSchemeListener::SchemeChanged);
        m_SchemeSubscribed = true;
    }
    if (m_ListenToFocus && !m_FocusKey) {
        if (ControllerMapping* mapping = ControllerMapping::instance()) {
            m_FocusSource = mapping;
            m_FocusKey = mapping->onControllerFocusChanged.Add(this, &InputSchemeListener::FocusChanged);
        }
    }
    Refresh();
}

void InputSchemeListener::OnDisable() {
    if (m_SchemeSubscribed) {
        VirtualInputs::OnControlSchemeChanged.Remove(this, &InputSchemeListener::SchemeChanged);
        m_SchemeSubscribed = false;
    }
    if (m_FocusKey) {
        // The event belongs to the mapping that issued the key, so the key goes back to that one;
        // if the reference yields nothing, only the local state is reset.
        if (ControllerMapping* mapping = m_FocusSource.Get())
            mapping->onControllerFocusChanged.Remove(m_FocusKey);
        m_FocusKey = 0;
        m_FocusSource = nullptr;
    }
}
