// Action evaluation of an input player.
#include "engine/input/InputPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {
// Turns device state into named action values once per frame and answers queries from the result.
// SetConfig numbers the actions by their position in the config, and that index is shared by the
// name table, the states and the per-frame sums. Update gathers the bindings of each enabled map
// into the sums, then folds them into the states that the getters read. Loaded maps point into the
// config, so it must stay alive and unchanged until SetConfig is called again.
constexpr float kPressThreshold = 0.5f;

// Rescales what lies beyond the dead zone so the output starts at 0 instead of jumping: with a
// dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
float ApplyDeadzone(float v, float deadzone) {
    float a = std::fabs(v);
    if (a <= deadzone) return 0.0f;
    float scaled = std::min(1.0f, (a - deadzone) / (1.0f - deadzone));
    return v < 0.0f ? -scaled : scaled;
}
}  // namespace

int InputPlayer::Find(std::string_view action) const {
    auto it = m_Index.find(action);
    return it == m_Index.end() ? -1 : it->second;
}

bool InputPlayer::GetButton(std::string_view action) const {
    if (m_Quiet) return false;
    int i = Find(action);
    return i >= 0 && m_State[i].held;
}
bool InputPlayer::GetButtonDown(std::string_view action) const {
    if (m_Quiet) return false;
    int i = Find(action);
    return i >= 0 && m_State[i].down;
}
bool InputPlayer::GetButtonUp(std::string_view action) const {
    // The frame of a release does not count as quiet, so this shortcut cannot hide it.
    if (m_Quiet) return false;
    int i = Find(action);
    return i >= 0 && m_State[i].up;
}
float InputPlayer::GetAxis(std::string_view action) const {
    if (m_Quiet) return 0.0f;
    int i = Find(action);
    return i >= 0 ? m_State[i].axis : 0.0f;
}
float InputPlayer::GetAxisRaw(std::string_view action) const {
    if (m_Quiet) return 0.0f;
    int i = Find(action);
    return i >= 0 ? m_State[i].raw : 0.0f;
}
bool InputPlayer::GetAnyButton() const {
    return std::any_of(m_State.begin(), m_State.end(), [](const ActionState& s) { return s.held; });
}

bool InputPlayer::GetAnyButtonDown() const {
    return std::any_of(m_State.begin(), m_State.end(), [](const ActionState& s) { return s.down; });
}

// Drops the joystick maps along with the keyboard's, since they point into the old config, but
// keeps the joysticks themselves; their maps have to be loaded again.
void InputPlayer::SetConfig(const InputConfig* config) {
    m_Config = config;
    m_Index.clear();
    m_State.clear();
    m_Maps.clear();
    m_Quiet = true;
    if (!config) return;
    // With duplicate names emplace keeps the first, so the name finds the earlier action.
    for (size_t i = 0; i < config->actions.size(); ++i)
        m_Index.emplace(config->actions[i].name, static_cast<int>(i));
    m_State.resize(config->actions.size());
    if (const ControllerMapDef* keyboard = config->FindMap(ControllerType::Keyboard, "Default", "Default"))
        m_Maps.push_back({-1, keyboard, true});
}

// Loads no map: the joystick drives nothing until LoadJoystickMap is called for it.
void InputPlayer::AddJoystick(const ControllerInfo& info) {
    for (const auto& j : m_Joysticks) {
        if (j.id == info.id) return;
    }
    m_Joysticks.push_back(info);
}

void InputPlayer::RemoveJoystick(int joystickId) {
    std::erase_if(m_Joysticks, [joystickId](const ControllerInfo& j) { return j.id == joystickId; });
    std::erase_if(m_Maps, [joystickId](const LoadedMap& m) { return m.joystickId == joystickId; });
}

void InputPlayer::ClearJoystickMaps() {
    std::erase_if(m_Maps, [](const LoadedMap& m) { return m.joystickId >= 0; });
}

bool InputPlayer::LoadJoystickMap(int joystickId, std::string_view category, std::string_view layout,
                                  bool enabled) {
    bool known =
        std::any_of(m_Joysticks.begin(), m_Joysticks.end(), [&](auto& j) { return j.id == joystickId; });
    if (!known) {
        Log::Warning("player " + std::to_string(m_Id) + " has no joystick " + std::to_string(joystickId),
                     "Input");
        return false;
    }
    const ControllerMapDef* map =
        m_Config ? m_Config->FindMap(ControllerType::Joystick, category, layout) : nullptr;
    // Also reached when no config is set. The old map is erased only after this check, so a failed
    // load leaves it in place.
    if (!map) {
        Log::Warning("no joystick map " + std::string(category) + "/" + std::string(layout), "Input");
        return false;
    }
    std::erase_if(m_Maps, [&](const LoadedMap& m) {
        return m.joystickId == joystickId && m.map->category == category;
    });
    m_Maps.push_back({joystickId, map, enabled});
    return true;
}

// A disabled map is reported too.
std::string InputPlayer::GetJoystickMapLayout(int joystickId, std::string_view category) const {
    for (const auto& m : m_Maps) {
        if (m.joystickId == joystickId && m.map->category == category) return m.map->layout;
    }
    return {};
}

// The value stays until it is set again, as Update reads it without clearing it; it shows in the
// getters after the next Update.
bool InputPlayer::SetScriptedAxis(std::string_view action, float value) {
    int i = Find(action);
    if (i < 0) return false;
    m_State[i].scripted = value;
    return true;
}

void InputPlayer::Update(const InputModule& devices, float dt) {
    if (!m_Config) return;
    const size_t n = m_State.size();
    bool quiet = true;
    std::vector<Sum>& sums = m_Sums;
    // Refills the member vector so its storage is reused from frame to frame.
    sums.assign(n, Sum{});
    for (const LoadedMap& m : m_Maps) {
        if (!m.enabled) continue;
        const InputModule::ControllerState* pad =
            m.joystickId >= 0 ? devices.FindController(m.joystickId) : nullptr;
        if (m.joystickId >= 0 && !pad) continue;
        for (const BindingDef& b : m.map->bindings) {
            Sum& s = sums[b.action];
            bool active = false;
            switch (b.source) {
                case BindingSource::Key:
                    active = devices.GetKeyState(b.code).held;
                    break;
                case BindingSource::ControllerButton:
                    active =
                        pad && b.code >= 0 && b.code < kControllerButtonCount && pad->buttons[b.code].held;
                    break;
                case BindingSource::ControllerAxis: {
                    if (!pad || b.code < 0 || b.code >= kControllerAxisCount) break;
                    float v = pad->axes[b.code];
                    // Inversion comes before the pole is picked, so the pole refers to the
                    // inverted axis. The negative pole is mirrored to positive: -0.8 reads 0.8.
                    if (b.invert) v = -v;
                    if (b.pole == AxisPole::Positive) v = std::max(v, 0.0f);
                    if (b.pole == AxisPole::Negative) v = std::max(-v, 0.0f);
                    v = ApplyDeadzone(v, b.deadzone);
                    if (std::fabs(v) > std::fabs(s.analog)) s.analog = v;
                    break;
                }
            }
            if (active) {
                s.held = true;
                // Taking the extreme on each side keeps two keys of value 1 at 1 rather than 2. A
                // value of 0 moves nothing but still marks the action held.
                if (b.value > 0.0f) {
                    s.positive = std::max(s.positive, b.value);
                } else {
                    s.negative = std::min(s.negative, b.value);
                }
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const ActionDef& def = m_Config->actions[i];
        ActionState& st = m_State[i];
        Sum& s = sums[i];
        if (std::fabs(st.scripted) > std::fabs(s.analog)) s.analog = st.scripted;
        // Opposite keys of 1 and -1 give 0 here, while the action still counts as held.
        const float digital = s.positive + s.negative;
        st.raw = std::clamp(std::fabs(s.analog) > std::fabs(digital) ? s.analog : digital, -1.0f, 1.0f);
        if (def.type == ActionType::Axis) {
            float cur = st.smoothed;
            if (digital != 0.0f) {
                // Snap restarts from 0 on a reversal: at 0.6 with -1 pressed, sensitivity 3 and dt
                // 0.1, the result is -0.3; without snap it is 0.3.
                if (def.snap && cur != 0.0f && (cur > 0.0f) != (digital > 0.0f)) cur = 0.0f;
                cur =
                    def.sensitivity > 0.0f ? Mathf::MoveTowards(cur, digital, def.sensitivity * dt) : digital;
            } else {
                cur = def.gravity > 0.0f ? Mathf::MoveTowards(cur, 0.0f, def.gravity * dt) : 0.0f;
            }
            // Only the key and button part is stored, so a released stick drops out at once
            // instead of decaying with gravity.
            st.smoothed = cur;
            st.axis = std::clamp(std::fabs(s.analog) > std::fabs(cur) ? s.analog : cur, -1.0f, 1.0f);
        } else {
            st.axis = st.raw;
        }
        const bool held = s.held || std::fabs(s.analog) >= kPressThreshold;
        // Both edges compare with the previous frame's held, so they must be computed before it is
        // overwritten.
        st.down = held && !st.held;
        st.up = !held && st.held;
        st.held = held;
        // An axis still easing back to 0 keeps the player from being quiet, or GetAxis would cut
        // it short.
        quiet = quiet && !held && !st.up && st.raw == 0.0f && st.axis == 0.0f;
    }
    m_Quiet = quiet;
}

}  // namespace engine
