// TV remote: action names to remote keys to engine keys, the d-pad axes and the menu long press.
#include "input_ui/FireTVRemoteInput.h"

#include <array>
#include <string>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

// Answers a named query in steps: name to action number, number to the bound remote key, remote
// key to engine key, then the engine's key state. Long-press bindings leave that path and ask the
// menu hold timer instead. The timer is shared by all queries and by Update, and whoever comes
// first in a frame advances it. The axes use no action names; they read the four direction fields
// directly.
ENGINE_REGISTER_COMPONENT(FireTVRemoteInput)

engine::Ref<FireTVRemoteInput> FireTVRemoteInput::_instance;

namespace {
using Binding = RemoteKeyCode FireTVRemoteInput::*;

// In action-number order.
constexpr std::array<Binding, FireTVRemoteInput::kActionCount> kBindings = {
    &FireTVRemoteInput::PauseKey,          &FireTVRemoteInput::ResumeKey,
    &FireTVRemoteInput::ActionKey,         &FireTVRemoteInput::ExerciseKey,
    &FireTVRemoteInput::OpenNPCStatsKey,   &FireTVRemoteInput::UseKey,
    &FireTVRemoteInput::PickupKey,         &FireTVRemoteInput::FightKey,
    &FireTVRemoteInput::DiscardKey,        &FireTVRemoteInput::UISelectKey,
    &FireTVRemoteInput::UICancelKey,       &FireTVRemoteInput::EquipKey,
    &FireTVRemoteInput::UITabRightKey,     &FireTVRemoteInput::UITabLeftKey,
    &FireTVRemoteInput::InventoryRightKey, &FireTVRemoteInput::InventoryLeftKey,
};

// The index is the action number, so this table must keep the order of kBindings: "selectfist" is
// entry 11, as is EquipKey. Entries must be lower case, because a lookup lowers only the name
// asked for.
constexpr std::array<const char*, FireTVRemoteInput::kActionCount> kNames = {
    "pause",      "resume",    "action",         "exercise",      "opennpcstats", "use",
    "pickup",     "fight",     "discard",        "uiselect",      "uicancel",     "selectfist",
    "uitabright", "uitableft", "inventoryright", "inventoryleft",
};
}  // namespace

void FireTVRemoteInput::DescribeFields(engine::FieldTable<FireTVRemoteInput>& f) {
    ENGINE_FIELD(f, longPressDuration);
    ENGINE_FIELD(f, VerticalPositiveKey);
    ENGINE_FIELD(f, VerticalNegativeKey);
    ENGINE_FIELD(f, HorizontalPositiveKey);
    ENGINE_FIELD(f, HorizontalNegativeKey);
    ENGINE_FIELD(f, PauseKey);
    ENGINE_FIELD(f, ResumeKey);
    ENGINE_FIELD(f, ActionKey);
    ENGINE_FIELD(f, ExerciseKey);
    ENGINE_FIELD(f, OpenNPCStatsKey);
    ENGINE_FIELD(f, UseKey);
    ENGINE_FIELD(f, PickupKey);
    ENGINE_FIELD(f, FightKey);
    ENGINE_FIELD(f, DiscardKey);
    ENGINE_FIELD(f, UISelectKey);
    ENGINE_FIELD(f, UICancelKey);
    ENGINE_FIELD(f, EquipKey);
    ENGINE_FIELD(f, UITabRightKey);
    ENGINE_FIELD(f, UITabLeftKey);
    ENGINE_FIELD(f, InventoryRightKey);
    ENGINE_FIELD(f, InventoryLeftKey);
}

FireTVRemoteInput* FireTVRemoteInput::Instance() {
    // The search below runs only while the stored reference does not resolve; its result is stored
    // for later calls.
    if (FireTVRemoteInput* stored = _instance.Get()) return stored;
    if (!engine::Application::CurrentOrNull()) return nullptr;
    FireTVRemoteInput* found = engine::FindObjectOfType<FireTVRemoteInput>();
    if (!found) found = engine::GameObject::Create("FireTVRemoteInput")->AddComponent<FireTVRemoteInput>();
    _instance = found;
    return found;
}

// ---------------------------------------------------------------- actions

int FireTVRemoteInput::FindAction(std::string_view actionName) {
    static const std::unordered_map<std::string, int> table = [] {
        std::unordered_map<std::string, int> t;
        t.reserve(kActionCount);
        for (int i = 0; i < kActionCount; ++i) t.emplace(kNames[static_cast<size_t>(i)], i);
        return t;
    }();
    if (actionName.empty()) return -1;
    // "UISelect" becomes "uiselect" and gives 9; a name not in the table gives -1.
    auto it = table.find(engine::AsciiLower(actionName));
    return it == table.end() ? -1 : it->second;
}

RemoteKeyCode FireTVRemoteInput::Binding(int action) const {
    // The number is not checked here: it must be 0 to 15, which GetAction ensures by rejecting -1
    // first.
    return this->*kBindings[static_cast<size_t>(action)];
}

bool FireTVRemoteInput::GetButtonDown(std::string_view name) {
    return GetAction(name, InputKeyType::Down);
}

bool FireTVRemoteInput::GetButtonUp(std::string_view name) {
    return GetAction(name, InputKeyType::Up);
}

bool FireTVRemoteInput::GetAction(std::string_view actionName, InputKeyType type) {
    const int action = FindAction(actionName);
    if (action < 0) return false;
    const RemoteKeyCode binding = Binding(action);
    // Tested before the key lookup, because GetKeyCode turns MenuLongPress into the plain menu
    // key, which would also answer to a short press. The requested type plays no part on this
    // path.
    if (IsLongPressButton(binding)) return GetLongPressResult(binding);
    return GetKeyInput(GetKeyCode(binding), type);
}

// ---------------------------------------------------------------- keys

engine::KeyCode FireTVRemoteInput::GetKeyCode(RemoteKeyCode remoteKey) {
    using engine::KeyCode;
    switch (remoteKey) {
        case RemoteKeyCode::DPadUp:
            return KeyCode::UpArrow;
        case RemoteKeyCode::DPadDown:
            return KeyCode::DownArrow;
        case RemoteKeyCode::DPadRight:
            return KeyCode::RightArrow;
        case RemoteKeyCode::DPadLeft:
            return KeyCode::LeftArrow;
        case RemoteKeyCode::DPadCenter:
            return KeyCode::JoystickButton0;
        case RemoteKeyCode::Back:
            return KeyCode::Escape;
        case RemoteKeyCode::Menu:
            // The timer must be current before it is compared. After a 1.2 second hold the old
            // time would still hide the key; on the frame of a new press this call resets it to 0,
            // so the press is seen. With a duration of 1, a release after 0.4 seconds still gives
            // the menu key, one after 1.2 gives None.
            MenuLongPress();
            return menuLongpressTime < longPressDuration ? KeyCode::Menu : KeyCode::None;
        case RemoteKeyCode::MenuLongPress:
            return KeyCode::Menu;
        case RemoteKeyCode::None:
        case RemoteKeyCode::Rewind:
        case RemoteKeyCode::PlayPause:
        case RemoteKeyCode::FastForward:
            break;
    }
    return KeyCode::None;
}

bool FireTVRemoteInput::GetLongPressResult(RemoteKeyCode remoteKeyCode) {
    if (!IsLongPressButton(remoteKeyCode)) return false;
    MenuLongPress();
    // Clearing the flag uses up the hold and stops its timing: with a duration of 1, a query at
    // 0.9 is false, one at 1.1 is true and the next is false. A release clears the flag too, so a
    // hold must be queried while the key is still down.
    if (menuLongpressTime > longPressDuration && isMenuLongpressActive) {
        isMenuLongpressActive = false;
        return true;
    }
    return false;
}

bool FireTVRemoteInput::GetKeyInput(engine::KeyCode keyCode, InputKeyType type) {
    if (keyCode == engine::KeyCode::None) return false;
    switch (type) {
        case InputKeyType::Up:
            return engine::Input::GetKeyUp(keyCode);
        case InputKeyType::Down:
            return engine::Input::GetKeyDown(keyCode);
        case InputKeyType::Press:
            return engine::Input::GetKey(keyCode);
        case InputKeyType::LongPress:
            break;
    }
    return false;
}

void FireTVRemoteInput::MenuLongPress() {
    engine::Application* app = engine::Application::CurrentOrNull();
    if (!app) return;
    const engine::TimeState& time = app->GetTime();
    // Several queries may arrive in one frame; without this guard each would add the frame's time
    // again and the hold would seem longer than it is.
    if (m_TimedFrame == time.frameCount) return;
    m_TimedFrame = time.frameCount;
    // The press frame only sets the time to 0; its delta is not counted. With later frames of 0.5
    // seconds the time runs 0.5, 1.0, 1.5, so a duration of 1 is passed on the third.
    if (engine::Input::GetKeyDown(engine::KeyCode::Menu)) {
        isMenuLongpressActive = true;
        menuLongpressTime = 0.0f;
    } else if (engine::Input::GetKeyUp(engine::KeyCode::Menu)) {
        isMenuLongpressActive = false;
    } else if (isMenuLongpressActive) {
        menuLongpressTime += time.unscaledDeltaTime;
    }
}

// ---------------------------------------------------------------- axes

bool FireTVRemoteInput::Held(RemoteKeyCode key) {
    return GetKeyInput(GetKeyCode(key), InputKeyType::Press);
}

float FireTVRemoteInput::GetVertical() {
    // Either key of the other axis shortens this one, so up with right gives 0.707 on both axes
    // and a combined length of about 1.
    const bool diagonal = Held(HorizontalPositiveKey) || Held(HorizontalNegativeKey);
    const float step = diagonal ? kDiagonal : 1.0f;
    float value = 0.0f;
    if (Held(VerticalPositiveKey)) value = step;
    // Subtracting instead of assigning lets opposite keys cancel: 1 - 1 = 0.
    if (Held(VerticalNegativeKey)) value -= step;
    return value;
}

float FireTVRemoteInput::GetHorizontal() {
    // Mirrors GetVertical, with the vertical keys deciding the step.
    const bool diagonal = Held(VerticalPositiveKey) || Held(VerticalNegativeKey);
    const float step = diagonal ? kDiagonal : 1.0f;
    float value = 0.0f;
    if (Held(HorizontalPositiveKey)) value = step;
    if (Held(HorizontalNegativeKey)) value -= step;
    return value;
}

float FireTVRemoteInput::GetAxis(std::string_view name) {
    if (name == "Vertical") return GetVertical();
    if (name == "Horizontal") return GetHorizontal();
    return 0.0f;
}
