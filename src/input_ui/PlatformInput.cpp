// The input facade: source choice for buttons and axes, touches from the touch area.
#include "input_ui/PlatformInput.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/VirtualInputs.h"

// Answers every query afresh and stores no readings between calls. For buttons and axes, a
// controller side that applies gives the final answer, and the other sources are not asked.
// Otherwise the on-screen controls and player 0 are combined, by a logical or for buttons and by
// Stronger for axes, with an absent source counting as false or 0. The touch methods forward to
// VirtualInputs alone.
ENGINE_REGISTER_COMPONENT(PlatformInput)

int PlatformInput::activePad = -1;

namespace {
// The controller side, when it is the one to ask.
ControllerMapping* ControllerSide() {
    ControllerMapping* mapping = ControllerMapping::instance();
    // An existing mapping is not enough: without focus or a TV box the result is null, and callers
    // go on to the other sources.
    if (mapping && (mapping->isControllerFocused() || mapping->isRunningFireTV())) return mapping;
    return nullptr;
}

engine::InputPlayer* Player0() {
    return engine::Input::GetPlayer(0);
}

float Stronger(float onScreen, float player) {
    // The sign is kept and only the size compared: 0.3 on screen against -0.8 gives -0.8. The
    // strict comparison leaves ties, such as 0.5 against -0.5, to the on-screen value.
    return std::fabs(player) > std::fabs(onScreen) ? player : onScreen;
}
}  // namespace

bool PlatformInput::GetButtonDown(std::string_view name) {
    if (ControllerMapping* c = ControllerSide()) return c->GetButtonDown(name);
    // Only a true answer ends the search here; a false one still lets player 0 report the press.
    if (const VirtualInputs* vi = VirtualInputs::Instance(); vi && vi->GetButtonDown(name)) return true;
    const engine::InputPlayer* p = Player0();
    return p && p->GetButtonDown(name);
}

bool PlatformInput::GetButtonUp(std::string_view name) {
    if (ControllerMapping* c = ControllerSide()) return c->GetButtonUp(name);
    if (const VirtualInputs* vi = VirtualInputs::Instance(); vi && vi->GetButtonUp(name)) return true;
    const engine::InputPlayer* p = Player0();
    return p && p->GetButtonUp(name);
}

float PlatformInput::GetAxis(std::string_view name) {
    if (ControllerMapping* c = ControllerSide()) return c->GetAxis(name);
    const VirtualInputs* vi = VirtualInputs::Instance();
    const engine::InputPlayer* p = Player0();
    return Stronger(vi ? vi->GetAxis(name) : 0.0f, p ? p->GetAxis(name) : 0.0f);
}

float PlatformInput::GetAxisRaw(std::string_view name) {
    // ControllerSide is not used because the two cases need different calls. Focus is tested
    // first, so a focused controller on a TV box is read through GetAxisRaw, not GetAxisAmazonRaw.
    if (ControllerMapping* mapping = ControllerMapping::instance()) {
        if (mapping->isControllerFocused()) return mapping->GetAxisRaw(name);
        if (mapping->isRunningFireTV()) return mapping->GetAxisAmazonRaw(name);
    }
    const VirtualInputs* vi = VirtualInputs::Instance();
    const engine::InputPlayer* p = Player0();
    return Stronger(vi ? vi->GetAxisRaw(name) : 0.0f, p ? p->GetAxisRaw(name) : 0.0f);
}

int PlatformInput::touchCount() {
    const VirtualInputs* vi = VirtualInputs::Instance();
    return vi ? vi->touchCount() : 0;
}

bool PlatformInput::GetTouchPressed(int index) {
    const VirtualInputs* vi = VirtualInputs::Instance();
    return vi && vi->GetTouchPressed(index);
}

bool PlatformInput::GetTouchReleased(int index) {
    const VirtualInputs* vi = VirtualInputs::Instance();
    return vi && vi->GetTouchReleased(index);
}

engine::Vector2 PlatformInput::GetTouchPosition(int index) {
    const VirtualInputs* vi = VirtualInputs::Instance();
    // The default vector does not tell a caller that there was no touch, so check touchCount
    // first.
    return vi ? vi->GetTouchPosition(index) : engine::Vector2{};
}

int PlatformInput::GetRawTouchCount() {
    const VirtualInputs* vi = VirtualInputs::Instance();
    return vi ? vi->GetRawTouchCount() : 0;
}

bool PlatformInput::GetRawTouchPressed(int index) {
    const VirtualInputs* vi = VirtualInputs::Instance();
    return vi && vi->GetRawTouchPressed(index);
}

bool PlatformInput::GetRawTouchReleased(int index) {
    const VirtualInputs* vi = VirtualInputs::Instance();
    return vi && vi->GetRawTouchReleased(index);
}

std::string PlatformInput::GetInputNameForPad(std::string_view genericName) {
    // With activePad at -1 or 0 the name comes back unchanged; with 2, "Jump" becomes "Jump_Pad2".
    if (activePad <= 0) return std::string(genericName);
    return std::string(genericName) + "_Pad" + std::to_string(activePad);
}

engine::Vector2 PlatformInput::GetRawTouchPosition(int index) {
    const VirtualInputs* vi = VirtualInputs::Instance();
    // Indices here go with GetRawTouchCount, not touchCount, which depends on the movement mode.
    return vi ? vi->GetRawTouchPosition(index) : engine::Vector2{};
}
