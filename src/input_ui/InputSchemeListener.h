// Base of the UI components that follow how the player plays: the on-screen scheme and the
// controller focus.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class ControllerMapping;

// Subscribes when enabled (the focus only when a controller mapping exists) and unsubscribes when
// disabled. Refresh runs when enabled and at every scheme change it listens to; OnFocusChanged
// (the event's new focus) at every focus change, by default a Refresh.
class InputSchemeListener : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // A controller has focus and the device is not a TV box.
    static bool ControllerPlay();
    static bool TVBox();

protected:
    InputSchemeListener(bool listenToScheme, bool listenToFocus)
        : m_ListenToScheme(listenToScheme), m_ListenToFocus(listenToFocus) {}

    virtual void Refresh() = 0;
    virtual void OnFocusChanged(bool /*focused*/) { Refresh(); }

private:
    void SchemeChanged() { Refresh(); }
    void FocusChanged(bool focused) { OnFocusChanged(focused); }

    bool m_ListenToScheme;
    bool m_ListenToFocus;
    bool m_SchemeSubscribed = false;
    engine::Ref<ControllerMapping> m_FocusSource;
    engine::EventKey m_FocusKey = 0;
};
