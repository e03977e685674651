// The one scene-surviving owner of controller focus, TV-box detection and the controller layout.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/Controller.h"
#include "engine/input/InputPlayer.h"

// Focus: set when a controller connects; kept while any controller stays connected and cleared
// when the last one goes; a controller button pressed while unfocused gives it back (a controller
// that was already plugged in when this started, or after ResetControllerFocused). The focus is
// not saved: every run starts without it.
//
// TV box: decided when the component is created, from the device model (engine::DeviceInfo): a
// model holding "aft" in any case. On a TV box the buttons and axes come from the remote
// (FireTVRemoteInput) first and from player 0 of the action-mapping layer second.
//
// Layout: the preference int "AltControls" (1 alternative "NonAnalog" layout, the d-pad walks;
// 0 or missing the standard "Default" layout, the stick walks), applied to every joystick of
// player 0 when the component starts, when a controller connects and when it is set.
//
// Without an input player every query answers false or 0 and isControllerFocused is false.
class ControllerMapping : public engine::Component {
public:
    static constexpr const char* kAltControlsKey = "AltControls";
    static constexpr const char* kMapCategory = "Default";
    static constexpr const char* kStandardLayout = "Default";
    static constexpr const char* kAlternativeLayout = "NonAnalog";

    // The stored instance; when it is missing or destroyed, the first active one in the loaded
    // scenes is stored and its object survives scene loads from then on. Null when none exists.
    static ControllerMapping* instance();
    // A model holding the letters "aft" in a row, in any case.
    static bool IsFireTVModel(std::string_view deviceModel);

    bool controllerFocus() const { return _controllerFocus; }
    // Stores the value, raises onControllerFocusChanged with it and logs
    // "Controller Active set to : True" (or "False"), also when the value did not change.
    void controllerFocus(bool value);
    bool alternativeControls() const { return _alternativeControls; }
    // Stores the value and the preference (written to disk when it changed), then reloads the
    // joystick maps of player 0: all cleared, then the chosen layout for every joystick it has.
    void alternativeControls(bool value);
    bool isControllerFocused() const { return playerController && _controllerFocus; }
    bool isControllerFocusedAndNotRunningFireTV() const { return isControllerFocused() && !_isRunningFireTV; }
    bool isRunningFireTV() const { return _isRunningFireTV; }
    // Some action was held, or (with focus) "Horizontal" or "Vertical" was off centre, in the
    // last frame; unchanged while there is no player.
    bool hasBeenInput() const { return _hasBeenInput; }

    // On a TV box true when the remote says so; otherwise (or when it says false) player 0's
    // button-down of the action.
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // On a TV box the remote's axis when it is not 0, else player 0's smoothed axis.
    float GetAxis(std::string_view name);
    // As GetAxis with player 0's unsmoothed axis.
    float GetAxisAmazonRaw(std::string_view name);
    // Player 0's unsmoothed axis only.
    float GetAxisRaw(std::string_view name);
    void SetControllerFocused() { controllerFocus(true); }
    void ResetControllerFocused() { controllerFocus(false); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Player 0 of the action-mapping layer, looked up when starting and on each connection.
    engine::InputPlayer* playerController = nullptr;
    // Raised with the new focus each time it is set. Listeners run inside the setter.
    engine::Event<bool> onControllerFocusChanged;

private:
    void OnControllerConnected(const engine::ControllerInfo& info);
    void OnControllerDisconnected(const engine::ControllerInfo& info);
    static std::string Describe(const engine::ControllerInfo& info);

    static engine::Ref<ControllerMapping> _instance;
    bool _controllerFocus = false;
    bool _hasBeenInput = false;
    bool _isRunningFireTV = false;
    bool _alternativeControls = false;
    int m_ConnectedListener = 0;
    int m_DisconnectedListener = 0;
};
