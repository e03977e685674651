// The action-mapping data: actions of player 0 and the keyboard and controller maps that bind them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Controller.h"

namespace engine {

enum class ActionType { Button, Axis };

struct ActionDef {
    std::string name;  // case-sensitive
    ActionType type = ActionType::Button;
    // Axis actions: how fast keys and buttons move the smoothed value towards their target
    // (sensitivity) and back to 0 (gravity), in units per second; snap jumps to 0 first when the
    // direction reverses.
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;
};

enum class BindingSource { Key, ControllerButton, ControllerAxis };
enum class AxisPole { Full, Positive, Negative };

struct BindingDef {
    int action = -1;  // index into InputConfig::actions
    BindingSource source = BindingSource::Key;
    int32_t code = 0;  // SDL key, controller button or controller axis
    // Keys and buttons: the axis value they give while held (-1..1, not 0).
    float value = 1.0f;
    // Controller axes: invert flips the sign first; a pole keeps one half as 0..1 (Negative
    // turns -1 into 1); values within the dead zone read 0 and the rest is rescaled to reach 1.
    bool invert = false;
    AxisPole pole = AxisPole::Full;
    float deadzone = 0.2f;
};

struct ControllerMapDef {
    ControllerType controller = ControllerType::Joystick;  // Keyboard or Joystick
    std::string category;
    std::string layout;
    std::vector<BindingDef> bindings;
};

// File format (XML, UTF-8):
//   <input version="1">
//     <action name="Horizontal" type="axis" sensitivity="3" gravity="3" snap="true"/>
//     <action name="Action"/>                                    (type defaults to "button")
//     <map controller="keyboard" category="Default" layout="Default">
//       <key action="Horizontal" key="Left" value="-1"/>         (SDL key name or legacy code)
//     </map>
//     <map controller="joystick" category="Default" layout="Default" deadzone="0.2">
//       <button action="Action" button="a"/>                     (value="-1" for negative axes)
//       <axis action="Vertical" axis="lefty" invert="true"/>
//       <axis action="UIvertical+" axis="lefty" pole="negative" deadzone="0.5"/>
//     </map>
//   </input>
// Unknown elements or attributes, bad values, unknown actions, keys and buttons, duplicate
// actions and duplicate maps are reported ("file:line: message") and skipped.
struct InputConfig {
    std::vector<ActionDef> actions;
    std::vector<ControllerMapDef> maps;

    static constexpr int kVersion = 1;

    // -1 when there is no such action.
    int FindAction(std::string_view name) const;
    const ControllerMapDef* FindMap(ControllerType controller, std::string_view category,
                                    std::string_view layout) const;

    // False (and out left empty) when the text is not a usable file: bad XML, another root
    // element, a newer version. Skipped entries only add to errors.
    static bool Parse(std::string_view xml, std::string_view sourceName, InputConfig& out,
                      std::vector<std::string>& errors);
    static bool LoadFile(const std::string& path, InputConfig& out, std::vector<std::string>& errors);
};

// Where the game's own actions and maps live.
std::string DefaultInputConfigPath();

}  // namespace engine
