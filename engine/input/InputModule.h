// The input module: device state (keys, mouse, touches, controllers), player 0's actions, scripts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/input/ButtonState.h"
#include "engine/input/Controller.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class EventPump;

// Every application has one (built-in, PollInput slot at order 100, after the SDL event pump).
// Each frame it applies, in order: the SDL events the pump delivered this frame, events queued
// with Queue, the running script's steps and commands for this frame; then it updates player 0's actions.
// The state is the same whichever source fed it. SDL's game-controller subsystem starts with
// the first frame of a windowed run, or with EnableControllers.
class InputModule : public Module {
public:
    struct ControllerState {
        ControllerInfo info;
        int64_t device = 0;  // SDL instance id, or InputEvent::kScriptController
        _SDL_GameController* handle = nullptr;
        std::array<ButtonState, kControllerButtonCount> buttons{};
        std::array<float, kControllerAxisCount> axes{};
    };
    using ControllerListener = std::function<void(const ControllerInfo&)>;

    InputModule();
    ~InputModule() override;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    // The running application's module; null without one.
    static InputModule* Get();

    void PollInput() override;

    // --- sources
    // Applied at the next PollInput, after that frame's SDL events.
    void Queue(InputEvent event);
    // Translates an SDL event (window coordinates to screen pixels, controllers opened).
    void HandleSdlEvent(const SDL_Event& event);
    // Replaces a running script; its frame 1 is the next PollInput.
    void PlayScript(InputScript script);
    void StopScript() { m_Script.Stop(); }
    // True until every command has run and every step has ended.
    bool IsScriptRunning() const { return m_Script.IsRunning(); }
    // The script's player: its host (the game's steps) and its failure.
    InputScriptPlayer& GetScriptPlayer() { return m_Script; }
    // Starts SDL's game-controller subsystem (SDL's mapping database; SDL_GAMECONTROLLERCONFIG
    // adds mappings). False (logged) when it cannot start. Controllers already plugged in
    // connect in the next frame.
    bool EnableControllers();

    // --- keys
    // Idle for keys never pressed.
    const ButtonState& GetKeyState(int32_t sdlKey) const;
    // Legacy codes (KeyCode.h); unknown codes are never down.
    bool GetKey(KeyCode code) const { return LegacyKey(code, 0); }
    bool GetKeyDown(KeyCode code) const { return LegacyKey(code, 1); }
    bool GetKeyUp(KeyCode code) const { return LegacyKey(code, 2); }

    // --- text
    // Text typed this frame (UTF-8), collected only while text input is on (off at start).
    // Starting also asks SDL for text input (the on-screen keyboard on phones).
    void StartTextInput();
    void StopTextInput();
    bool IsTextInputActive() const { return m_TextInput; }
    const std::string& GetInputString() const { return m_InputString; }

    // --- mouse: buttons 0 left, 1 right, 2 middle; positions in screen pixels, origin at the
    // bottom-left corner, y up (SDL's window y is flipped and scaled to the drawable size).
    const ButtonState& GetMouseButtonState(int button) const;
    Vector2 GetMousePosition() const { return m_MousePosition; }
    // Wheel steps this frame; y > 0 is away from the player.
    Vector2 GetMouseScrollDelta() const { return m_Wheel; }
    // On (the default): the left mouse button is also a finger in the touch list, with the
    // lowest free finger id (0 when no other finger is down). SDL's mouse events made up from
    // real touches never drive it.
    void SetMouseActsAsFinger(bool on) { m_MouseFinger = on; }
    bool GetMouseActsAsFinger() const { return m_MouseFinger; }

    // --- touches, in the order the fingers went down. A finger that goes down and up within
    // one frame reads Began in that frame and Ended in the next; an ended or canceled finger
    // leaves the list the frame after.
    const std::vector<Touch>& GetTouches() const { return m_TouchList; }

    // --- screen size in pixels (for SDL coordinates without a window, and y flipping). Follows
    // the window when SDL reports one; 1280 x 720 until then.
    void SetScreenSize(int width, int height);
    Vector2Int GetScreenSize() const { return m_ScreenSize; }

    // --- controllers, in connection order
    const std::vector<ControllerState>& GetControllers() const { return m_Controllers; }
    const ControllerState* FindController(int joystickId) const;
    // Listeners run inside PollInput, after the controller joined (or left) player 0.
    int AddControllerConnectedListener(ControllerListener listener);
    int AddControllerDisconnectedListener(ControllerListener listener);
    void RemoveControllerListener(int id);
    // Rumble is not produced on this platform; kept for callers.
    void Rumble(int /*joystickId*/, float /*lowFrequency*/, float /*highFrequency*/,
                unsigned /*milliseconds*/) {}

    // --- actions
    // Player 0; null for every other id.
    InputPlayer* GetPlayer(int id) { return id == 0 ? &m_Player : nullptr; }
    const InputConfig& GetConfig() const { return m_Config; }
    // Replaces the actions and maps (the game's file is loaded at start): player 0 gets the
    // keyboard map and each joystick the joystick map of category and layout "Default".
    void SetConfig(InputConfig config);

private:
    struct TouchRecord {
        int64_t device;
        int64_t finger;
        Vector2 frameStart;
        bool pendingEnd = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };

    bool LegacyKey(KeyCode code, int which) const;
    void BeginFrame();
    void Apply(const InputEvent& e);
    void ApplyTouch(int64_t device, int64_t finger, TouchPhase phase, Vector2 position);
    void CancelTouches();
    void ApplyConnect(const InputEvent& e);
    void ApplyDisconnect(int64_t device);
    ControllerState* ControllerByDevice(int64_t device);
    void Notify(const std::vector<std::pair<int, ControllerListener>>& list, const ControllerInfo& info);
    void LoadDefaultMaps(int joystickId);
    Vector2 WindowToScreen(uint32_t windowId, float x, float y, bool normalised);

    // keys and mouse
    std::unordered_map<int32_t, ButtonState> m_Keys;
    std::array<ButtonState, 3> m_Mouse{};
    Vector2 m_MousePosition;
    Vector2 m_Wheel;
    bool m_MouseFinger = true;
    bool m_TextInput = false;
    std::string m_InputString;
    Vector2Int m_ScreenSize{1280, 720};

    // touches: m_TouchList[i] belongs to m_TouchRecords[i]
    std::vector<Touch> m_TouchList;
    std::vector<TouchRecord> m_TouchRecords;

    // controllers
    std::vector<ControllerState> m_Controllers;
    std::unordered_map<int64_t, _SDL_GameController*> m_Opened;  // opened, connect not yet applied
    int m_NextJoystickId = 0;
    bool m_ControllersTried = false;
    bool m_ControllersInited = false;
    std::vector<std::pair<int, ControllerListener>> m_OnConnected;
    std::vector<std::pair<int, ControllerListener>> m_OnDisconnected;
    int m_NextListener = 1;

    // sources
    std::vector<InputEvent> m_Queue;
    EventPump* m_Pump = nullptr;
    int m_PumpListener = 0;
    InputScriptPlayer m_Script;

    // actions
    InputConfig m_Config;
    InputPlayer m_Player{0};

    static InputModule* s_Current;
};

}  // namespace engine
