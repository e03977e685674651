// Controller focus from connect and disconnect notices, TV-box detection, layouts and queries.
#include "input_ui/ControllerMapping.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/os/DeviceInfo.h"
#include "input_ui/FireTVRemoteInput.h"

// Turns connection notices, button presses and a stored preference into focus and joystick maps,
// and merges the TV remote with player 0 for queries. Awake reads the device model; Start takes
// the player, hooks the notices and applies the layout; Update then tracks focus and input. Focus
// changes go through controllerFocus(bool), which tells the listeners, and layout changes through
// alternativeControls(bool), which saves and reloads the maps. instance() fills the shared
// reference only on demand, so Awake recognises a duplicate only once some caller has used it.
ENGINE_REGISTER_COMPONENT(ControllerMapping)

engine::Ref<ControllerMapping> ControllerMapping::_instance;

namespace {
bool AnyControllerButtonDown() {
    const engine::InputModule* input = engine::InputModule::Get();
    if (!input) return false;
    for (const auto& c : input->GetControllers()) {
        for (const auto& b : c.buttons) {
            if (b.down) return true;
        }
    }
    return false;
}
}  // namespace

// ---------------------------------------------------------------- instance

ControllerMapping* ControllerMapping::instance() {
    // The search runs only while the reference is empty or its object is gone; later calls return
    // here.
    if (ControllerMapping* stored = _instance.Get()) return stored;
    engine::Application* app = engine::Application::CurrentOrNull();
    if (!app) return nullptr;
    ControllerMapping* found = engine::FindObjectOfType<ControllerMapping>();
    if (!found) return nullptr;
    _instance = found;
    app->DontDestroyOnLoad(found->GetGameObject());
    return found;
}

bool ControllerMapping::IsFireTVModel(std::string_view deviceModel) {
    // A plain substring test on the lowercased model: "AFTx" matches, and so does "craft".
    return engine::AsciiLower(deviceModel).find("aft") != std::string::npos;
}

void ControllerMapping::Awake() {
    _isRunningFireTV = IsFireTVModel(engine::DeviceInfo::GetModel());
    if (ControllerMapping* stored = _instance.Get(); stored && stored != this) {
        engine::Log::Info("One already exists destroying ControllerMapping", GetName());
        // Only this component is destroyed; its object and the other components on it stay.
        engine::Destroy(this);
    }
}

void ControllerMapping::Start() {
    // A duplicate marked in Awake can still get here; it must not add listeners or reload the
    // maps.
    if (IsDestroyRequested()) return;
    playerController = engine::Input::GetPlayer(0);
    if (engine::InputModule* input = engine::InputModule::Get()) {
        m_ConnectedListener = input->AddControllerConnectedListener(
            [this](const engine::ControllerInfo& info) { OnControllerConnected(info); });
        m_DisconnectedListener = input->AddControllerDisconnectedListener(
            [this](const engine::ControllerInfo& info) { OnControllerDisconnected(info); });
    }
    // Going through the setter loads the maps too, and on a first run writes the missing
    // preference as 0.
    alternativeControls(engine::PreferenceStore::GetInt(kAltControlsKey, 0) != 0);
}

void ControllerMapping::OnDestroy() {
    if (engine::InputModule* input = engine::InputModule::Get()) {
        // The listeners capture this, so they must be gone before the component is. A key of 0
        // means none was added.
        if (m_ConnectedListener) input->RemoveControllerListener(m_ConnectedListener);
        if (m_DisconnectedListener) input->RemoveControllerListener(m_DisconnectedListener);
    }
    m_ConnectedListener = 0;
    m_DisconnectedListener = 0;
}

void ControllerMapping::Update() {
    if (IsDestroyRequested()) return;
    // Comes before the input test below, so a stick already off centre counts in the same frame
    // that focus returns.
    if (!_controllerFocus && AnyControllerButtonDown()) SetControllerFocused();
    if (!playerController) return;
    // Buttons count without focus, but the two axes only with it.
    _hasBeenInput = playerController->GetAnyButton() ||
                    (_controllerFocus && (playerController->GetAxisRaw("Horizontal") != 0.0f ||
                                          playerController->GetAxisRaw("Vertical") != 0.0f));
}

// ---------------------------------------------------------------- focus and layout

void ControllerMapping::controllerFocus(bool value) {
    // Stored before the event is raised, so a listener that asks for the focus reads the new
    // value.
    _controllerFocus = value;
    onControllerFocusChanged.Raise(value);
    engine::Log::Info(std::string("Controller Active set to : ") + (value ? "True" : "False"), GetName());
}

std::string ControllerMapping::Describe(const engine::ControllerInfo& info) {
    return "Name = " + info.name + " Id = " + std::to_string(info.id) +
           " Type = " + engine::ControllerTypeName(info.type);
}

void ControllerMapping::OnControllerConnected(const engine::ControllerInfo& info) {
    controllerFocus(true);
    playerController = engine::Input::GetPlayer(0);
    // A newly connected joystick needs its map; the setter reloads the maps of the whole player,
    // and an unchanged preference costs no save.
    alternativeControls(engine::PreferenceStore::GetInt(kAltControlsKey, 0) != 0);
    engine::Log::Info("A controller was connected! " + Describe(info), GetName());
}

void ControllerMapping::OnControllerDisconnected(const engine::ControllerInfo& info) {
    // The module has already dropped this controller from its list.
    const engine::InputModule* input = engine::InputModule::Get();
    // With two controllers connected, losing one leaves the list non-empty and the focus stays;
    // losing the second clears it.
    if (!input || input->GetControllers().empty()) controllerFocus(false);
    engine::Log::Info("A controller was disconnected! " + Describe(info), GetName());
}

void ControllerMapping::alternativeControls(bool value) {
    _alternativeControls = value;
    const int stored = value ? 1 : 0;
    // A missing key and a stored 0 both read as 0, so HasKey is needed to get the first value
    // saved.
    const bool changed = !engine::PreferenceStore::HasKey(kAltControlsKey) ||
                         engine::PreferenceStore::GetInt(kAltControlsKey, 0) != stored;
    engine::PreferenceStore::SetInt(kAltControlsKey, stored);
    if (changed) engine::PreferenceStore::Save();

    engine::InputPlayer* player = engine::Input::GetPlayer(0);
    // The preference is already stored at this point, so a choice made without a player is applied
    // by a later Start or connection.
    if (!player) return;
    // Cleared first so that maps of the previous layout do not stay loaded beside the new ones.
    player->ClearJoystickMaps();
    const char* layout = value ? kAlternativeLayout : kStandardLayout;
    // A copy: loading a map does not change the list, but the list is the player's own.
    const auto joysticks = player->GetJoysticks();
    // The map category is the same for both layouts; only the layout name differs.
    for (const auto& joystick : joysticks) player->LoadJoystickMap(joystick.id, kMapCategory, layout, true);
}

// ---------------------------------------------------------------- queries

bool ControllerMapping::GetButtonDown(std::string_view name) {
    if (_isRunningFireTV) {
        // A false from the remote is not final: the query goes on to player 0, so a controller
        // works beside the remote.
        if (FireTVRemoteInput* remote = FireTVRemoteInput::Instance(); remote && remote->GetButtonDown(name))
            return true;
    }
    return playerController && playerController->GetButtonDown(name);
}

bool ControllerMapping::GetButtonUp(std::string_view name) {
    if (_isRunningFireTV) {
        if (FireTVRemoteInput* remote = FireTVRemoteInput::Instance(); remote && remote->GetButtonUp(name))
            return true;
    }
    return playerController && playerController->GetButtonUp(name);
}

float ControllerMapping::GetAxis(std::string_view name) {
    if (_isRunningFireTV) {
        if (FireTVRemoteInput* remote = FireTVRemoteInput::Instance()) {
            // Exactly 0 hands over to the player: remote 0 and player 0.4 give 0.4, while remote
            // -1 gives -1 whatever the player's stick does.
            if (float v = remote->GetAxis(name); v != 0.0f) return v;
        }
    }
    return playerController ? playerController->GetAxis(name) : 0.0f;
}

float ControllerMapping::GetAxisAmazonRaw(std::string_view name) {
    if (_isRunningFireTV) {
        if (FireTVRemoteInput* remote = FireTVRemoteInput::Instance()) {
            // The remote is read through the same GetAxis as above; only the player's part is
            // unsmoothed.
            if (float v = remote->GetAxis(name); v != 0.0f) return v;
        }
    }
    return playerController ? playerController->GetAxisRaw(name) : 0.0f;
}

float ControllerMapping::GetAxisRaw(std::string_view name) {
    // Skips the remote even on a TV box, so callers that must react to it need GetAxisAmazonRaw.
    return playerController ? playerController->GetAxisRaw(name) : 0.0f;
}
