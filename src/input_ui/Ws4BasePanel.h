// A pop-up panel that slides in and out by the position tween on its own object, outside the panel
// stack, with a list of Ws4Buttons that are off while it slides out.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "input_ui/Ws4Button.h"

// Subclasses call the base Awake first, then register their buttons. Without a tween the panel
// shows and hides at once.
class Ws4BasePanel : public engine::Component {
public:
    void Awake() override;
    // Appends the button unless it is in the list already.
    void RegisterButton(Ws4Button* button);
    // With a parent: moves under it at scale 1. Activates the panel, slides in from the start
    // whatever the tween was doing, then OnShow.
    void Show(engine::Transform* parent);
    virtual void OnShow() {}
    // Buttons off and slide out; nothing when the panel is inactive and already sliding out.
    void Hide();
    virtual void SetIsFrontEnd(bool isFrontEnd);
    virtual void Set2D();
    virtual void Set3D();
    virtual void ToggleButtonsEnabled(bool enabled);
    // The tween's end: after sliding out the panel goes inactive, after sliding in its buttons on.
    void OnFinishedTween();

    const std::vector<engine::Ref<Ws4Button>>& GetButtons() const { return m_buttons; }

    engine::Ref<engine::TweenPosition> m_tweenPosition;
    std::vector<engine::Ref<Ws4Button>> m_buttons;

private:
    void ResetTweens();
};
