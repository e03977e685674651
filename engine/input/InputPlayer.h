// One input player of the action-mapping layer: named actions read from its keyboard and joystick maps.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/Controller.h"
#include "engine/input/InputConfig.h"

namespace engine {

class InputModule;

// Actions are asked for by case-sensitive name; an unknown name reads false or 0. Every action
// has a button view and an axis view:
//  - held while any bound key or button is held, or a bound controller axis reads 0.5 or more
//    (after its dead zone); GetButtonDown / GetButtonUp are true during exactly one frame;
//  - GetAxisRaw is the strongest bound value this frame (-1..1): keys and buttons give their
//    value (opposite keys held together cancel), controller axes their value after dead zone;
//  - GetAxis is the same for controller axes, while keys and buttons of an axis action move it
//    at the action's sensitivity and gravity (unscaled time, so menus work at time scale 0).
// A scripted axis value (InputModule, "axis" in scripts) counts as a controller axis.
class InputPlayer {
public:
    explicit InputPlayer(int id) : m_Id(id) {}

    int GetId() const { return m_Id; }

    bool GetButton(std::string_view action) const;
    bool GetButtonDown(std::string_view action) const;
    bool GetButtonUp(std::string_view action) const;
    float GetAxis(std::string_view action) const;
    float GetAxisRaw(std::string_view action) const;
    // Some action is held.
    bool GetAnyButton() const;
    // Some action went down this frame.
    bool GetAnyButtonDown() const;
    bool HasAction(std::string_view action) const { return Find(action) >= 0; }

    // The joysticks assigned to the player (every connected controller goes to player 0).
    const std::vector<ControllerInfo>& GetJoysticks() const { return m_Joysticks; }

    // Removes every joystick map; the keyboard map stays, it is the desktop's fixed map.
    void ClearJoystickMaps();
    // Loads the map of that category and layout for one of the player's joysticks, replacing
    // the joystick's map of the same category. False (logged) for a joystick the player does not
    // have or a map the data does not define. A disabled map is kept but binds nothing.
    bool LoadJoystickMap(int joystickId, std::string_view category, std::string_view layout,
                         bool enabled = true);
    // The layout of the joystick's loaded map of that category; empty when none is loaded.
    std::string GetJoystickMapLayout(int joystickId, std::string_view category) const;

    // Used by InputModule.
    void SetConfig(const InputConfig* config);
    void AddJoystick(const ControllerInfo& info);
    void RemoveJoystick(int joystickId);
    // False for an unknown action.
    bool SetScriptedAxis(std::string_view action, float value);
    void Update(const InputModule& devices, float unscaledDeltaTime);

private:
    struct ActionState {
        bool held = false;
        bool down = false;
        bool up = false;
        float raw = 0.0f;
        float axis = 0.0f;
        float smoothed = 0.0f;  // keys and buttons of an axis action, after sensitivity and gravity
        float scripted = 0.0f;
    };
    struct LoadedMap {
        int joystickId;  // -1: the keyboard
        const ControllerMapDef* map;
        bool enabled;
    };
    // Bound values of one action during Update.
    struct Sum {
        float positive = 0.0f;
        float negative = 0.0f;
        float analog = 0.0f;
        bool held = false;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    int Find(std::string_view action) const;

    int m_Id;
    const InputConfig* m_Config = nullptr;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_Index;
    std::vector<ActionState> m_State;
    std::vector<ControllerInfo> m_Joysticks;
    std::vector<LoadedMap> m_Maps;
    std::vector<Sum> m_Sums;
    // No action held, released or off zero since the last update: every query reads false or 0
    // without a look-up (the player asks for a dozen actions each frame).
    bool m_Quiet = true;
};

}  // namespace engine
