// The static input facade.
#include "engine/input/Input.h"

#include "engine/input/InputModule.h"

namespace engine {
namespace {
// Answers game code's input queries by forwarding them to the current InputModule, with a constant
// default when there is none. The module pointer is fetched anew for every query, so nothing here
// goes stale when the application ends. The fallbacks sit at namespace scope because InputString
// and Touches return references, which must not point at temporaries.
const ButtonState kIdle{};
const std::string kEmpty;
const std::vector<Touch> kNoTouches;

// Returns the whole ButtonState, so the held, down and up queries differ just in the field they
// read.
const ButtonState& Key(int32_t k) {
    auto* m = InputModule::Get();
    return m ? m->GetKeyState(k) : kIdle;
}
const ButtonState& Mouse(int b) {
    auto* m = InputModule::Get();
    return m ? m->GetMouseButtonState(b) : kIdle;
}
}  // namespace

bool Input::GetKey(KeyCode code) {
    auto* m = InputModule::Get();
    return m && m->GetKey(code);
}
bool Input::GetKeyDown(KeyCode code) {
    auto* m = InputModule::Get();
    return m && m->GetKeyDown(code);
}
bool Input::GetKeyUp(KeyCode code) {
    auto* m = InputModule::Get();
    return m && m->GetKeyUp(code);
}
bool Input::GetSdlKey(int32_t sdlKey) {
    return Key(sdlKey).held;
}
bool Input::GetSdlKeyDown(int32_t sdlKey) {
    return Key(sdlKey).down;
}
bool Input::GetSdlKeyUp(int32_t sdlKey) {
    return Key(sdlKey).up;
}

const std::string& Input::InputString() {
    auto* m = InputModule::Get();
    return m ? m->GetInputString() : kEmpty;
}
void Input::StartTextInput() {
    if (auto* m = InputModule::Get()) m->StartTextInput();
}
void Input::StopTextInput() {
    if (auto* m = InputModule::Get()) m->StopTextInput();
}
bool Input::IsTextInputActive() {
    auto* m = InputModule::Get();
    return m && m->IsTextInputActive();
}

bool Input::GetMouseButton(int button) {
    return Mouse(button).held;
}
bool Input::GetMouseButtonDown(int button) {
    return Mouse(button).down;
}
bool Input::GetMouseButtonUp(int button) {
    return Mouse(button).up;
}
Vector2 Input::MousePosition() {
    auto* m = InputModule::Get();
    return m ? m->GetMousePosition() : Vector2{};
}
Vector2 Input::MouseScrollDelta() {
    auto* m = InputModule::Get();
    return m ? m->GetMouseScrollDelta() : Vector2{};
}

int Input::TouchCount() {
    // Counts the same list that GetTouch indexes, so indices below the count are valid until the
    // list changes.
    return static_cast<int>(Touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& t = Touches();
    // With two touches, 0 and 1 pass, while -1 and 2 give a default Touch instead of reading
    // outside the vector.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::Touches() {
    auto* m = InputModule::Get();
    return m ? m->GetTouches() : kNoTouches;
}

InputPlayer* Input::GetPlayer(int id) {
    auto* m = InputModule::Get();
    return m ? m->GetPlayer(id) : nullptr;
}

}  // namespace engine
