// The input module: SDL translation, device state per frame, controllers, scripts.
#include "engine/input/InputModule.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/os/EventPump.h"

namespace engine {

// Turns SDL events, directly queued events and a script into per-frame state for keys, mouse,
// touches and controllers. HandleSdlEvent translates and queues; the device state itself changes
// in PollInput, which ages the last frame's state, applies the queue, then the script's events,
// and updates the player last. Both kinds of event go through Apply, so scripted and real devices
// follow the same rules. Touches live in two parallel vectors that must change together. An opened
// controller handle waits in m_Opened until its connect event is applied, then belongs to the
// entry in m_Controllers.
ENGINE_BUILTIN_MODULE(InputModule, 100)

InputModule* InputModule::s_Current = nullptr;

namespace {
// Returned by reference for keys without an entry and for mouse buttons out of range.
const ButtonState kIdle{};
constexpr const char* kLog = "Input";

float AxisValue(Sint16 v) {
    // The signed range is lopsided: -32768 / 32767 is slightly below -1, so the clamp brings it
    // back to exactly -1.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}
}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

InputModule::InputModule() {
    if (auto* app = Application::CurrentOrNull()) {
        // The pump is an earlier built-in module, so it outlives this one.
        m_Pump = app->GetModule<EventPump>();
        if (m_Pump) m_PumpListener = m_Pump->AddListener([this](const SDL_Event& e) { HandleSdlEvent(e); });
        // The first module made under an application becomes the current one; a later one does not
        // displace it. Without an application the module still works, but Get does not return it.
        if (!s_Current) s_Current = this;
    }
    InputConfig config;
    std::vector<std::string> errors;
    // The result is not needed: a failed load leaves config empty and its reason in errors, and
    // the module runs on without actions.
    InputConfig::LoadFile(DefaultInputConfigPath(), config, errors);
    for (const auto& e : errors) Log::Error(e, kLog);
    SetConfig(std::move(config));
}

InputModule::~InputModule() {
    // Cleared only by its owner, so destroying another instance leaves the current one in place.
    if (s_Current == this) s_Current = nullptr;
    // The listener captured this, so it must be gone before the object is.
    if (m_Pump) m_Pump->RemoveListener(m_PumpListener);
    for (auto& c : m_Controllers) {
        if (c.handle) SDL_GameControllerClose(c.handle);
    }
    // These controllers were opened, but their connect event was not applied yet, so no entry in
    // m_Controllers owns them. All handles are closed before the subsystem is shut down.
    for (auto& [id, handle] : m_Opened) SDL_GameControllerClose(handle);
    if (m_ControllersInited) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputModule* InputModule::Get() {
    return s_Current;
}

// ---------------------------------------------------------------- sources

void InputModule::Queue(InputEvent event) {
    m_Queue.push_back(std::move(event));
}

void InputModule::PlayScript(InputScript script) {
    m_Script.Play(std::move(script));
}

bool InputModule::EnableControllers() {
    if (m_ControllersInited) return true;
    // Set before the attempt, so after a failure PollInput does not retry and log a warning every
    // frame. A direct call can still try again.
    m_ControllersTried = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("game controllers are not available: ") + SDL_GetError(), kLog);
        return false;
    }
    m_ControllersInited = true;
    return true;
}

Vector2 InputModule::WindowToScreen(uint32_t windowId, float x, float y, bool normalised) {
    // Without a known window the scale stays 1 and the last stored screen size is used, which lets
    // events with no window still be converted.
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (window) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // A window with a zero dimension would divide by zero or store an empty screen, so the
        // earlier size is kept.
        if (w > 0 && h > 0 && pw > 0 && ph > 0) {
            m_ScreenSize = {pw, ph};
            scaleX = static_cast<float>(pw) / static_cast<float>(w);
            scaleY = static_cast<float>(ph) / static_cast<float>(h);
        }
    }
    const float width = static_cast<float>(m_ScreenSize.x);
    const float height = static_cast<float>(m_ScreenSize.y);
    // Normalised input runs from 0 to 1 with y down: on a 1600x1200 pixel screen, (0.25, 0.1)
    // becomes (400, 1080).
    if (normalised) return {x * width, (1.0f - y) * height};
    // Window units are scaled to pixels before y is flipped. For an 800x600 window with 1600x1200
    // pixels, (100, 50) becomes (200, 1200 - 100), that is (200, 1100).
    return {x * scaleX, height - y * scaleY};
}

void InputModule::HandleSdlEvent(const SDL_Event& e) {
    InputEvent out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press, so a held key queues a single KeyDown.
            if (e.type == SDL_KEYDOWN && e.key.repeat) return;
            out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.code = e.key.keysym.sym;
            break;
        case SDL_TEXTINPUT:
            out.type = InputEvent::Type::Text;
            out.text = e.text.text;
            break;
        case SDL_MOUSEMOTION: {
            out.type = InputEvent::Type::MouseMove;
            Vector2 p = WindowToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                       static_cast<float>(e.motion.y), false);
            out.x = p.x;
            out.y = p.y;
            // SDL also sends mouse events made from touches. The mark keeps Apply from adding a
            // mouse finger beside the real one.
            out.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            // Other buttons are dropped before the move below is queued, so they leave no trace at
            // all.
            if (button < 0) return;
            // The pointer first, so the button (and the mouse's finger) starts where it was pressed.
            InputEvent move;
            move.type = InputEvent::Type::MouseMove;
            Vector2 p = WindowToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                       static_cast<float>(e.button.y), false);
            move.x = p.x;
            move.y = p.y;
            move.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            Queue(move);
            out.type =
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            out.code = button;
            out.fromTouch = move.fromTouch;
            break;
        }
        case SDL_MOUSEWHEEL: {
            out.type = InputEvent::Type::Wheel;
            // With flipped scrolling SDL reports the opposite sign; multiplying by -1 restores the
            // physical direction.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.x = e.wheel.preciseX * flip;
            out.y = e.wheel.preciseY * flip;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            out.type = InputEvent::Type::Touch;
            out.device = e.tfinger.touchId;
            out.finger = e.tfinger.fingerId;
            out.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                        : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
            Vector2 p = WindowToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
            out.x = p.x;
            out.y = p.y;
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            out.type = InputEvent::Type::CancelTouches;
            break;
        case SDL_WINDOWEVENT:
            // Called for its side effect of storing the new pixel size. The returned point is
            // dropped and nothing is queued.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                WindowToScreen(e.window.windowID, 0, 0, false);
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is a device index; in the removal and input events it is
            // an instance id. The instance id is therefore read from the opened joystick and used
            // as the device from here on.
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            if (!gc) {
                Log::Warning(std::string("cannot open a game controller: ") + SDL_GetError(), kLog);
                return;
            }
            int64_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            // A controller can be known in two places: opened with its connect event still queued,
            // or already connected. SDL counts opens of the same device, so the extra one has to
            // be closed again.
            if (m_Opened.count(instance) || ControllerByDevice(instance)) {
                SDL_GameControllerClose(gc);  // SDL reports some controllers twice
                return;
            }
            m_Opened[instance] = gc;
            out.type = InputEvent::Type::ControllerConnected;
            out.device = instance;
            const char* name = SDL_GameControllerName(gc);
            out.text = name ? name : "Game Controller";
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            out.type = InputEvent::Type::ControllerDisconnected;
            // The handle is not closed here but in ApplyDisconnect, so events queued before the
            // removal are still applied to a connected controller.
            out.device = e.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::ControllerButtonDown
                                                          : InputEvent::Type::ControllerButtonUp;
            out.device = e.cbutton.which;
            out.code = e.cbutton.button;
            break;
        case SDL_CONTROLLERAXISMOTION:
            out.type = InputEvent::Type::ControllerAxis;
            out.device = e.caxis.which;
            out.code = e.caxis.axis;
            out.x = AxisValue(e.caxis.value);
            break;
        default:
            return;
    }
    Queue(std::move(out));
}

// ---------------------------------------------------------------- frame

void InputModule::PollInput() {
    Application* app = Application::CurrentOrNull();
    // Controllers start at the first poll rather than in the constructor. A headless application
    // skips this, though EnableControllers can still be called directly.
    if (!m_ControllersTried && app && !app->GetOptions().headless) EnableControllers();
    BeginFrame();
    // Applying may queue nothing new, but take the list first all the same.
    std::vector<InputEvent> events;
    // Controller listeners run inside Apply and may call Queue. Their events then land in the
    // emptied queue and wait for the next frame, and the loop below keeps its iterators.
    events.swap(m_Queue);
    for (const auto& e : events) Apply(e);
    // The script comes after the queue, so where both set the same axis in one frame, the script's
    // value stays.
    m_Script.Frame([this](const InputEvent& e) { Apply(e); });
    // Last, so the actions are computed from the finished state of this frame. Without an
    // application no time passes.
    m_Player.Update(*this, app ? app->GetTime().unscaledDeltaTime : 0.0f);
}

void InputModule::BeginFrame() {
    for (auto it = m_Keys.begin(); it != m_Keys.end();) {
        it->second.BeginFrame();
        // An entry lives until its edges are gone. A key tapped within frame 1 is down in frame 1
        // and up in frame 2, and is erased at the start of frame 3.
        if (it->second.Idle()) {
            it = m_Keys.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& b : m_Mouse) b.BeginFrame();
    // Axes are left alone: SDL reports them when they change, so a stick held still must keep its
    // last value.
    for (auto& c : m_Controllers) {
        for (auto& b : c.buttons) b.BeginFrame();
    }
    m_Wheel = {};
    m_InputString.clear();

    // Both touch vectors are compacted in place, in order. keep never passes i, so no unread entry
    // is overwritten.
    size_t keep = 0;
    for (size_t i = 0; i < m_TouchList.size(); ++i) {
        Touch& t = m_TouchList[i];
        TouchRecord& r = m_TouchRecords[i];
        // A finished touch has been visible for its one frame and is dropped.
        if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) && !r.pendingEnd) continue;
        // The touch began and ended within the last frame. It showed Began then and shows its end
        // now, so a quick tap takes two frames and is gone in the third.
        if (r.pendingEnd) {
            r.pendingEnd = false;
            t.phase = r.endPhase;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        t.deltaPosition = {};
        // Movement during the new frame is measured from here.
        r.frameStart = t.position;
        m_TouchList[keep] = t;
        m_TouchRecords[keep] = r;
        ++keep;
    }
    m_TouchList.resize(keep);
    m_TouchRecords.resize(keep);
}

void InputModule::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
            m_Keys[e.code].Press();
            break;
        case T::KeyUp:
            // Looked up rather than indexed, so releasing a key that was never pressed creates no
            // entry.
            if (auto it = m_Keys.find(e.code); it != m_Keys.end()) it->second.Release();
            break;
        case T::Text:
            // Text that arrives while text input is off is discarded, not kept for later.
            if (m_TextInput) m_InputString += e.text;
            break;
        case T::MouseMove:
            m_MousePosition = {e.x, e.y};
            // The mouse acts as a finger only while the left button is held, so plain pointer
            // movement makes no touch.
            if (!e.fromTouch && m_MouseFinger && m_Mouse[0].held)
                ApplyTouch(InputEvent::kMouseTouch, 0, TouchPhase::Moved, m_MousePosition);
            break;
        case T::MouseDown:
        case T::MouseUp: {
            // Queued and scripted events can carry any code, so the array index is checked here
            // too.
            if (e.code < 0 || e.code > 2) break;
            ButtonState& b = m_Mouse[e.code];
            // Taken before Press or Release changes the button. A pending release counts as not
            // held: with down, up, down in one frame, the second down begins a new finger, while
            // the button itself just stays held.
            const bool wasHeld = b.held && !b.releasePending;
            if (e.type == T::MouseDown) {
                b.Press();
            } else {
                b.Release();
            }
            if (e.code == 0 && !e.fromTouch && m_MouseFinger) {
                if (e.type == T::MouseDown && !wasHeld) {
                    ApplyTouch(InputEvent::kMouseTouch, 0, TouchPhase::Began, m_MousePosition);
                } else if (e.type == T::MouseUp && wasHeld) {
                    ApplyTouch(InputEvent::kMouseTouch, 0, TouchPhase::Ended, m_MousePosition);
                }
            }
            break;
        }
        case T::Wheel:
            // Several wheel events in one frame add up; BeginFrame resets the sum.
            m_Wheel += Vector2{e.x, e.y};
            break;
        case T::Touch:
            ApplyTouch(e.device, e.finger, e.phase, {e.x, e.y});
            break;
        case T::CancelTouches:
            CancelTouches();
            break;
        case T::ControllerConnected:
            ApplyConnect(e);
            break;
        case T::ControllerDisconnected:
            ApplyDisconnect(e.device);
            break;
        case T::ControllerButtonDown:
        case T::ControllerButtonUp:
            if (ControllerState* c = ControllerByDevice(e.device)) {
                if (e.code < 0 || e.code >= kControllerButtonCount) break;
                if (e.type == T::ControllerButtonDown) {
                    c->buttons[e.code].Press();
                } else {
                    c->buttons[e.code].Release();
                }
            } else if (e.device == InputEvent::kScriptController) {
                Log::Warning("scripted controller button with no scripted controller connected", kLog);
            }
            break;
        case T::ControllerAxis:
            if (ControllerState* c = ControllerByDevice(e.device)) {
                // Clamping does not remove a NaN, so values that are not finite are dropped and
                // the axis keeps its previous one.
                if (e.code < 0 || e.code >= kControllerAxisCount || !std::isfinite(e.x)) break;
                c->axes[e.code] = std::clamp(e.x, -1.0f, 1.0f);
            } else if (e.device == InputEvent::kScriptController) {
                Log::Warning("scripted controller axis with no scripted controller connected", kLog);
            }
            break;
        case T::ActionAxis:
            // Unlike a controller axis, a value that is not finite becomes 0 here, which lets go
            // of the action.
            if (!m_Player.SetScriptedAxis(e.text, std::isfinite(e.x) ? std::clamp(e.x, -1.0f, 1.0f) : 0.0f))
                Log::Warning("scripted axis for an unknown action \"" + e.text + "\"", kLog);
            break;
    }
}

// ---------------------------------------------------------------- touches

void InputModule::ApplyTouch(int64_t device, int64_t finger, TouchPhase phase, Vector2 position) {
    // The size of the list stands for "not found".
    size_t index = m_TouchRecords.size();
    for (size_t i = 0; i < m_TouchRecords.size(); ++i) {
        const Touch& t = m_TouchList[i];
        // Finished touches do not match, so a source finger that lifts and lands again in one
        // frame gets a new touch instead of reviving the old one.
        bool live =
            t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled && !m_TouchRecords[i].pendingEnd;
        if (live && m_TouchRecords[i].device == device && m_TouchRecords[i].finger == finger) index = i;
    }
    if (phase == TouchPhase::Began) {
        if (index < m_TouchRecords.size()) phase = TouchPhase::Moved;  // a second "down": keep the finger
    }
    if (phase == TouchPhase::Began) {
        int id = 0;
        if (device == InputEvent::kScriptTouch) {
            id = static_cast<int>(finger);
            // The whole list is searched, including touches that ended this frame, so a script can
            // reuse an id only after the old touch has left the list.
            for (const Touch& t : m_TouchList) {
                if (t.fingerId == id) {
                    Log::Warning("scripted finger " + std::to_string(id) + " is already on the screen", kLog);
                    return;
                }
            }
        } else {
            // Other sources get the lowest number free in the list: with 0 and 2 taken, the new
            // finger is 1. Platform ids can be large, so they stay in the record.
            auto taken = [this](int n) {
                return std::any_of(m_TouchList.begin(), m_TouchList.end(),
                                   [n](const Touch& t) { return t.fingerId == n; });
            };
            while (taken(id)) ++id;
        }
        Touch t;
        t.fingerId = id;
        t.position = position;
        t.phase = TouchPhase::Began;
        m_TouchList.push_back(t);
        m_TouchRecords.push_back(TouchRecord{device, finger, position});
        return;
    }
    // A move or end for a finger that is not live is ignored. This happens when a finger lifts
    // after CancelTouches has already ended its touch.
    if (index >= m_TouchRecords.size()) {
        if (device == InputEvent::kScriptTouch)
            Log::Warning("scripted finger " + std::to_string(finger) + " is not on the screen", kLog);
        return;
    }
    Touch& t = m_TouchList[index];
    TouchRecord& r = m_TouchRecords[index];
    switch (phase) {
        case TouchPhase::Began:
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Moved:
            t.position = position;
            // In its first frame a touch takes the new position but still reads Began with no
            // delta, so the start is not hidden by a move.
            if (t.phase != TouchPhase::Began) {
                t.phase = TouchPhase::Moved;
                // Measured from the start of the frame, not from the last event: moves from 10 to
                // 13 and then 18 give a delta of 8.
                t.deltaPosition = position - r.frameStart;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            t.position = position;
            // Ending at once would hide Began from code that reads once per frame, so the end is
            // stored and BeginFrame shows it in the next frame.
            if (t.phase == TouchPhase::Began) {
                r.pendingEnd = true;
                r.endPhase = phase;
            } else {
                t.phase = phase;
                t.deltaPosition = position - r.frameStart;
            }
            break;
    }
}

void InputModule::CancelTouches() {
    // Canceling changes entries in place and neither adds nor removes any, so indices and
    // references hold during the loop.
    for (size_t i = 0; i < m_TouchList.size(); ++i) {
        Touch& t = m_TouchList[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || m_TouchRecords[i].pendingEnd)
            continue;
        ApplyTouch(m_TouchRecords[i].device, m_TouchRecords[i].finger, TouchPhase::Canceled, t.position);
    }
}

// ---------------------------------------------------------------- keys and mouse

const ButtonState& InputModule::GetKeyState(int32_t sdlKey) const {
    auto it = m_Keys.find(sdlKey);
    // Asking about a key does not create an entry. The reference should not be kept past the
    // frame, since BeginFrame may erase what it points to.
    return it == m_Keys.end() ? kIdle : it->second;
}

// which selects the field: 0 held, 1 down, anything else up. One legacy code can stand for several
// SDL keys and any of them counts, so pressing the second while the first is held gives another
// down.
bool InputModule::LegacyKey(KeyCode code, int which) const {
    LegacyKeyMapping m = MapLegacyKey(static_cast<int>(code));
    auto test = [which](const ButtonState& b) { return which == 0 ? b.held : which == 1 ? b.down : b.up; };
    for (int i = 0; i < m.count; ++i) {
        if (test(GetKeyState(m.sdlKeys[i]))) return true;
    }
    // This code is answered by the A button of any connected controller.
    if (m.firstControllerButton) {
        for (const auto& c : m_Controllers) {
            if (test(c.buttons[kControllerButtonA])) return true;
        }
    }
    return false;
}

const ButtonState& InputModule::GetMouseButtonState(int button) const {
    return button >= 0 && button < 3 ? m_Mouse[button] : kIdle;
}

void InputModule::StartTextInput() {
    // The flag is set even without SDL video, so queued or scripted text is accepted there as
    // well.
    m_TextInput = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputModule::StopTextInput() {
    // Text already collected this frame stays readable until the next BeginFrame.
    m_TextInput = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void InputModule::SetScreenSize(int width, int height) {
    // Sizes that are not positive are ignored. A later event from a real window replaces this
    // value.
    if (width > 0 && height > 0) m_ScreenSize = {width, height};
}

// ---------------------------------------------------------------- controllers

InputModule::ControllerState* InputModule::ControllerByDevice(int64_t device) {
    // Searches by device id, unlike FindController, which takes the engine's joystick id. The
    // pointer holds until a connect or disconnect changes the list.
    for (auto& c : m_Controllers) {
        if (c.device == device) return &c;
    }
    return nullptr;
}

const InputModule::ControllerState* InputModule::FindController(int joystickId) const {
    for (const auto& c : m_Controllers) {
        if (c.info.id == joystickId) return &c;
    }
    return nullptr;
}

void InputModule::ApplyConnect(const InputEvent& e) {
    _SDL_GameController* handle = nullptr;
    // Takes the handle out of the waiting list so that it has one owner. A scripted controller has
    // no handle and keeps null.
    if (auto it = m_Opened.find(e.device); it != m_Opened.end()) {
        handle = it->second;
        m_Opened.erase(it);
    }
    if (ControllerByDevice(e.device)) {
        // No entry will take this handle, so it is closed here or it would leak.
        if (handle) SDL_GameControllerClose(handle);
        if (e.device == InputEvent::kScriptController)
            Log::Warning("the scripted controller is already connected", kLog);
        return;
    }
    ControllerState c;
    // Ids count up and are not reused: a pad that was 0 and is plugged in again after a second pad
    // got 1 becomes 2.
    c.info.id = m_NextJoystickId++;
    c.info.name = e.text.empty() ? "Scripted Controller" : e.text;
    c.info.type = ControllerType::Joystick;
    c.device = e.device;
    c.handle = handle;
    m_Controllers.push_back(c);
    ControllerInfo info = c.info;
    // The player has the joystick and its maps before the listeners run, so a listener can already
    // work with them.
    m_Player.AddJoystick(info);
    LoadDefaultMaps(info.id);
    Notify(m_OnConnected, info);
}

void InputModule::ApplyDisconnect(int64_t device) {
    if (auto it = m_Opened.find(device); it != m_Opened.end()) {
        SDL_GameControllerClose(it->second);
        m_Opened.erase(it);
    }
    auto it =
        std::find_if(m_Controllers.begin(), m_Controllers.end(), [&](auto& c) { return c.device == device; });
    if (it == m_Controllers.end()) {
        if (device == InputEvent::kScriptController)
            Log::Warning("no scripted controller to disconnect", kLog);
        return;
    }
    // Copied because erasing the entry invalidates it, while the player and the listeners still
    // need the id and name.
    ControllerInfo info = it->info;
    if (it->handle) SDL_GameControllerClose(it->handle);
    m_Controllers.erase(it);
    m_Player.RemoveJoystick(info.id);
    Notify(m_OnDisconnected, info);
}

void InputModule::Notify(const std::vector<std::pair<int, ControllerListener>>& list,
                         const ControllerInfo& info) {
    // A listener may add or remove listeners while it runs. The change counts from the next
    // notice, so one removed during this round may still be called.
    auto copy = list;
    for (auto& [id, l] : copy) l(info);
}

int InputModule::AddControllerConnectedListener(ControllerListener listener) {
    // Both kinds of listener draw from one counter, so an id is unique across the two lists and
    // RemoveControllerListener can search both without knowing the kind.
    int id = m_NextListener++;
    m_OnConnected.emplace_back(id, std::move(listener));
    return id;
}

int InputModule::AddControllerDisconnectedListener(ControllerListener listener) {
    int id = m_NextListener++;
    m_OnDisconnected.emplace_back(id, std::move(listener));
    return id;
}

void InputModule::RemoveControllerListener(int id) {
    std::erase_if(m_OnConnected, [id](auto& p) { return p.first == id; });
    std::erase_if(m_OnDisconnected, [id](auto& p) { return p.first == id; });
}

void InputModule::LoadDefaultMaps(int joystickId) {
    // Having no default joystick map is allowed, so it is checked first and the controller simply
    // stays unmapped.
    if (m_Config.FindMap(ControllerType::Joystick, "Default", "Default"))
        m_Player.LoadJoystickMap(joystickId, "Default", "Default");
}

void InputModule::SetConfig(InputConfig config) {
    m_Config = std::move(config);
    m_Player.SetConfig(&m_Config);
    // Controllers that are already connected get their default maps from the new config. This must
    // follow the assignment above, because LoadDefaultMaps looks in m_Config.
    for (const auto& c : m_Controllers) LoadDefaultMaps(c.info.id);
}

}  // namespace engine
