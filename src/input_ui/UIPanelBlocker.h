// The full-screen blocker the panel stack keeps just under its top panel; a press on it cancels that panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIPanel.h"

// One per UI scene, inside a full-screen toolkit panel of its own, with a full-screen hit area on
// the blocker's own object so presses under the top panel land on it. It starts hidden; the stack
// shows it at a depth or hides it.
class UIPanelBlocker : public engine::Component, public engine::UIEventReceiver {
public:
    // The blocker in use: the cached one, else the first found among the active objects of the
    // loaded scenes (then cached); null when there is none.
    static UIPanelBlocker* instance();
    // The toolkit panel holding the blocker (its own or the nearest one above it).
    engine::UIPanel* panel() const { return panelObject.Get(); }

    // Deactivates the blocker's toolkit panel.
    void Hide();
    // Activates the blocker's toolkit panel at that drawing depth.
    void SetDepth(int depth);
    // With a top panel that closes on a blocker press, that panel's OnCancel.
    void DefaultCancelPanel();

    void OnPress(bool pressed) override;

    // Logs an error when another blocker is in use, finds the toolkit panel and hides it.
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::UIPanel> panelObject;

private:
    static engine::Ref<UIPanelBlocker> _instance;
};
