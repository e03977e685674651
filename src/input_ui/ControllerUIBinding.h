// Controller menu navigation turned into the UI toolkit's key events, through its custom-input hook.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputPlayer.h"

// Each frame the binding records which of player 0's menu actions went down: "UISelect",
// "UIBack", "UIvertical+", "UIvertical-", "UIhorizontal-", "UIhorizontal+". The toolkit's hook
// (CustomInput) runs in the UI step, before Update, so it acts on the flags of the previous
// frame: one frame after the press.
//
// With a selection, vertical and horizontal moves are sent as "OnKey" arrows to the selected
// object (Up or Down first, then Left or Right, each to the selection of that moment) and the
// toolkit's scheme becomes Controller; select and back are no keys (menus read them as actions).
// Without a selection, a flag set or a TV box picks one without moving: the default button of
// the stack's input panel when that panel holds game input, else the active
// ControllerNavigationData's button (scheme Controller for both), else the first active
// key-navigation object (scheme unchanged). So on a TV box the UI always holds a selection. A
// selection on an object no longer shown is replaced the same way on a move, except in play
// with no menu holding the game (the arrows walk the player there).
class ControllerUIBinding : public engine::Component {
public:
    bool hasBeenControllerInput() const {
        return moveUp || moveDown || moveLeft || moveRight || uiSelect || uiBack;
    }
    void CustomInput();

    // Installs CustomInput as the toolkit's hook (replacing any other) and looks up player 0.
    void Start() override;
    void Update() override;
    // The flags are cleared, so a disabled binding moves nothing.
    void OnDisable() override;
    // Removes the hook when it is this binding's.
    void OnDestroy() override;

    engine::InputPlayer* player = nullptr;
    bool moveUp = false;
    bool moveDown = false;
    bool moveLeft = false;
    bool moveRight = false;
    bool uiSelect = false;
    bool uiBack = false;

private:
    void ClearFlags();
    static engine::Ref<ControllerUIBinding> s_HookOwner;
};
