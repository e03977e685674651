// Menu navigation by controller: per-frame action flags and the toolkit hook that sends arrow keys.
#include "input_ui/ControllerUIBinding.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/os/DeviceInfo.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "input_ui/BasePanel.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/ControllerNavigationData.h"
#include "input_ui/UIPanelManager.h"

// Splits menu input into polling and acting. Update overwrites the flags with the frame's
// button-downs, and the toolkit calls CustomInput, which reads them to send keys or pick a
// selection. The hook is shared by all bindings, so a static owner reference records whose it is.
// Start must run first, since it installs the hook and fetches the input player.
ENGINE_REGISTER_COMPONENT(ControllerUIBinding)

engine::Ref<ControllerUIBinding> ControllerUIBinding::s_HookOwner;

using engine::KeyCode;
using engine::UICamera;

void ControllerUIBinding::Start() {
    // The hook keeps a reference and resolves it on each call, so a call after this component is
    // gone does nothing.
    engine::Ref<ControllerUIBinding> self = this;
    UICamera::SetCustomInput([self] {
        if (ControllerUIBinding* binding = self.Get()) binding->CustomInput();
    });
    s_HookOwner = this;
    player = engine::Input::GetPlayer(0);
}

void ControllerUIBinding::OnDestroy() {
    // A binding started later owns the hook: if A starts, then B, destroying A leaves B's hook in
    // place.
    if (s_HookOwner.Raw() == this) {
        UICamera::SetCustomInput({});
        s_HookOwner.Reset();
    }
}

void ControllerUIBinding::ClearFlags() {
    moveUp = moveDown = moveLeft = moveRight = uiSelect = uiBack = false;
}

void ControllerUIBinding::OnDisable() {
    ClearFlags();
}

void ControllerUIBinding::Update() {
    if (!player) {
        ClearFlags();
        return;
    }
    // Button-downs last one frame, so a held button gives one move and does not repeat.
    uiSelect = player->GetButtonDown("UISelect");
    uiBack = player->GetButtonDown("UIBack");
    moveUp = player->GetButtonDown("UIvertical+");
    moveDown = player->GetButtonDown("UIvertical-");
    moveLeft = player->GetButtonDown("UIhorizontal-");
    moveRight = player->GetButtonDown("UIhorizontal+");
}

void ControllerUIBinding::CustomInput() {
    // The selection is read at each send, not captured, because the vertical key may have moved it
    // before the horizontal one goes out.
    auto send = [](KeyCode key) {
        UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
        UICamera::SendKey(UICamera::GetSelectedObject(), key);
    };
    engine::GameObject* selected = UICamera::GetSelectedObject();
    if (selected && selected->ActiveInHierarchy()) {
        if (moveUp) {
            send(KeyCode::UpArrow);
        } else if (moveDown) {
            send(KeyCode::DownArrow);
        }
        if (moveLeft) {
            send(KeyCode::LeftArrow);
        } else if (moveRight) {
            send(KeyCode::RightArrow);
        }
        return;
    }
    const UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
    BasePanel* panel = stack ? stack->GetInputPanel() : nullptr;
    const bool menuHoldsGame = panel && panel->PausesGameInput();
    if (selected) {
        // A selection left on an object no longer shown (a screen that went away) would swallow
        // the arrows: a move picks anew, unless the arrows walk the player in play.
        const bool moved = moveUp || moveDown || moveLeft || moveRight;
        // Select and back do not replace a stale selection; only a move does.
        if (!moved || (!menuHoldsGame && Player::GetInstance())) return;
    } else if (!hasBeenControllerInput() &&
               !ControllerMapping::IsFireTVModel(engine::DeviceInfo::GetModel())) {
        return;
    }
    // A holding panel without a default selection falls through to the sources below.
    if (engine::GameObject* first = menuHoldsGame ? panel->GetDefaultSelection() : nullptr) {
        UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
        UICamera::SetSelectedObject(first);
    } else if (ControllerNavigationData* data = ControllerNavigationData::Active()) {
        UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
        UICamera::SetSelectedObject(data->buttonToUseOnNoSelection.Get());
    } else if (engine::UIKeyNavigation* nav = engine::UIKeyNavigation::GetFirstActive()) {
        UICamera::SetSelectedObject(nav->GetGameObject());
    }
}
