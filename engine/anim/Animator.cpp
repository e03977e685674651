// Animator parameters, layer stepping, transitions and sprites.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorModule.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Plays sprite animations as a state machine with one current state per layer. Step moves each
// layer's clocks, ends finished cross-fades, looks for a transition whose conditions hold, and
// passes the result to ApplyFrame, which writes the sprite to the layer's renderer. Play and
// CrossFade enter the same path through StartState, without waiting for a step. Parameters sit in
// m_Params in the order of the controller's own list, so one index serves both. SetController
// builds the parameters and layers together, and they must stay matched to the controller because
// states and conditions are stored as indices into it.
ENGINE_REGISTER_COMPONENT(Animator)

namespace {
// The name getters return references, so their empty answer needs an object that outlives the
// call.
const std::string kEmpty;
// Frame times summed as floats land a hair below a frame's start.
constexpr double kTimeSlack = 1e-6;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// ------------------------------------------------------------ lifecycle

Animator::~Animator() {
    if (m_ModuleIndex >= 0) {
        if (AnimatorModule* m = AnimatorModule::Get()) m->Remove(this);
    }
}

void Animator::Awake() {
    m_Speed = std::max(m_Speed, 0.0f);
    // A controller set before Awake is already built, and building it again would put its layers
    // back to their entry states. Otherwise the pointer held so far goes through SetController to
    // create the parameters and layers.
    if (!m_Initialised) {
        AnimatorController* c = m_Controller;
        m_Controller = nullptr;
        SetController(c);
    }
}

void Animator::OnEnable() {
    // The hierarchy may have changed while the animator was disabled, so the renderers are looked
    // up again before stepping resumes.
    Rebind();
    if (AnimatorModule* m = AnimatorModule::Get()) m->Add(this);
}

void Animator::OnDisable() {
    if (AnimatorModule* m = AnimatorModule::Get()) m->Remove(this);
}

void Animator::OnDestroy() {
    if (AnimatorModule* m = AnimatorModule::Get()) m->Remove(this);
}

// ------------------------------------------------------------ controller

void Animator::SetController(AnimatorController* controller) {
    std::vector<ParameterValue> old = std::move(m_Params);
    // Before the first build m_Controller can be set while m_Params is still empty, so there are
    // no old values to carry over.
    const AnimatorController* before = m_Initialised ? m_Controller : nullptr;
    m_Controller = controller;
    m_Initialised = true;
    m_Params.clear();
    m_Warned.clear();
    // Step compares this count with the one stored in a layer to decide whether its transitions
    // need another look, so replacing the values has to move it.
    ++m_ParamWrites;
    if (controller) {
        for (const AnimatorParameter& p : controller->GetParameters()) {
            ParameterValue v{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
            // A value survives the change when the new controller has a parameter of the same name
            // and type. A float at 2.5 stays 2.5 if the name is still a float, but takes the new
            // default if it has become an int.
            if (before) {
                int i = before->FindParameter(p.name);
                if (i >= 0 && static_cast<size_t>(i) < old.size() && old[i].type == p.type) v = old[i];
            }
            m_Params.push_back(v);
        }
    }
    // Layers do not carry over: each starts in its entry state with the controller's weight, and a
    // running cross-fade is dropped.
    ResetLayers();
}

bool Animator::SetController(std::string_view resourcePath) {
    auto* c = Resources::Load<AnimatorController>(resourcePath);
    if (!c) {
        Log::Error(
            "no animator controller \"" + std::string(resourcePath) + "\"; the controller is unchanged",
            GetGameObject() ? GetName() : std::string_view{});
        return false;
    }
    SetController(c);
    return true;
}

void Animator::ResetLayers() {
    m_Layers.clear();
    if (!m_Controller) return;
    const auto& layers = m_Controller->GetLayers();
    m_Layers.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        LayerState& ls = m_Layers[i];
        ls.state = layers[i].entryState;
        ls.weight = Mathf::Clamp01(layers[i].weight);
        // Binding comes first, since ApplyFrame does nothing for a layer without a renderer.
        BindLayer(static_cast<int>(i));
        ApplyFrame(static_cast<int>(i));
    }
}

// Finds the renderers again and shows the current frames on them, leaving states, clocks and
// weights alone. Clearing missingLogged lets a renderer that is still absent be reported once
// more.
void Animator::Rebind() {
    for (size_t i = 0; i < m_Layers.size(); ++i) {
        m_Layers[i].missingLogged = false;
        BindLayer(static_cast<int>(i));
        ApplyFrame(static_cast<int>(i));
    }
}

void Animator::BindLayer(int layer) {
    LayerState& ls = m_Layers[layer];
    ls.renderer = nullptr;
    GameObject* go = GetGameObject();
    if (!go || !m_Controller) return;
    const AnimatorLayer& L = m_Controller->GetLayers()[layer];
    // An empty target means the animator's own object; otherwise it is looked up from that
    // object's transform.
    Transform* t = L.target.empty() ? go->GetTransform() : go->GetTransform()->Find(L.target);
    if (t) ls.renderer = t->GetGameObject()->GetComponent<SpriteRenderer>();
    if (!ls.renderer && !ls.missingLogged) {
        ls.missingLogged = true;
        Log::Warning("animator layer \"" + L.name + "\" finds no SpriteRenderer at \"" + L.target +
                         "\"; it steps without a picture",
                     GetName());
    }
}

// ------------------------------------------------------------ parameters

void Animator::Warn(std::string_view name, const char* what) const {
    // Each name is reported once until the next SetController, so a call repeated every frame does
    // not flood the log. The name alone is the key: after a wrong-type warning, another problem
    // with the same name stays silent.
    if (std::find(m_Warned.begin(), m_Warned.end(), name) != m_Warned.end()) return;
    m_Warned.emplace_back(name);
    Log::Warning("animator parameter \"" + std::string(name) + "\" " + what,
                 GetGameObject() ? GetName() : "");
}

// Shared lookup of the setters and getters. It returns null after a warning when the name is
// unknown or the type differs; setters then change nothing and getters return 0 or false. The
// write flag only selects the wording.
Animator::ParameterValue* Animator::Param(std::string_view name, AnimatorParameterType type,
                                          bool write) const {
    const int i = m_Controller ? m_Controller->FindParameter(name) : -1;
    if (i < 0 || static_cast<size_t>(i) >= m_Params.size()) {
        Warn(name, m_Controller ? "is not in the controller" : "is set on an animator without a controller");
        return nullptr;
    }
    auto* v = const_cast<ParameterValue*>(&m_Params[i]);
    if (v->type != type) {
        Warn(name, (std::string("is a ") + TypeName(v->type) + ", not a " + TypeName(type) +
                    (write ? " (not set)" : " (read as 0)"))
                       .c_str());
        return nullptr;
    }
    return v;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = Param(name, AnimatorParameterType::Float, true)) Write(v->f, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = Param(name, AnimatorParameterType::Int, true)) Write(v->i, value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = Param(name, AnimatorParameterType::Bool, true)) Write(v->b, value);
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* v = Param(name, AnimatorParameterType::Trigger, true)) {
        // A trigger is a bool that stays set until a transition consumes it or ResetTrigger clears
        // it, so it can wait through many steps.
        Write(v->b, true);
        Record(name, AnimatorTriggerEvent::Kind::Set);
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = Param(name, AnimatorParameterType::Trigger, true)) {
        Write(v->b, false);
        Record(name, AnimatorTriggerEvent::Kind::Reset);
    }
}
float Animator::GetFloat(std::string_view name) const {
    auto* v = Param(name, AnimatorParameterType::Float, false);
    return v ? v->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    auto* v = Param(name, AnimatorParameterType::Int, false);
    return v ? v->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    auto* v = Param(name, AnimatorParameterType::Bool, false);
    return v ? v->b : false;
}
bool Animator::GetTrigger(std::string_view name) const {
    auto* v = Param(name, AnimatorParameterType::Trigger, false);
    return v ? v->b : false;
}
bool Animator::HasParameter(std::string_view name) const {
    return m_Controller && m_Controller->FindParameter(name) >= 0;
}

void Animator::Record(std::string_view name, AnimatorTriggerEvent::Kind kind) {
    Application* app = Application::CurrentOrNull();
    m_History.push_back({std::string(name), kind, app ? app->GetTime().frameCount : 0});
    // The history is bounded: once it exceeds kMaxHistory, the oldest event goes.
    if (m_History.size() > kMaxHistory) m_History.erase(m_History.begin());
}

void Animator::SetSpeed(float speed) {
    // Written as a test for greater than zero so that NaN also becomes 0, as negative speeds do.
    // At 0 the clocks stand still, but Step still evaluates transitions.
    m_Speed = speed > 0.0f ? speed : 0.0f;
}

// ------------------------------------------------------------ layers and states

int Animator::GetLayerIndex(std::string_view name) const {
    if (!m_Controller) return -1;
    const auto& layers = m_Controller->GetLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= GetLayerCount()) return kEmpty;
    return m_Controller->GetLayers()[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < GetLayerCount() ? m_Layers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= GetLayerCount()) return;
    m_Layers[layer].weight = Mathf::Clamp01(weight);
    // A layer raised from weight 0 shows its picture at once instead of at the next step. Lowering
    // it to 0 leaves the last sprite in place, because ApplyFrame then returns early.
    ApplyFrame(layer);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= GetLayerCount() || m_Layers[layer].state < 0) return kEmpty;
    return m_Controller->GetLayers()[layer].states[m_Layers[layer].state].name;
}

const std::string& Animator::GetNextStateName(int layer) const {
    if (layer < 0 || layer >= GetLayerCount() || m_Layers[layer].next < 0) return kEmpty;
    return m_Controller->GetLayers()[layer].states[m_Layers[layer].next].name;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < GetLayerCount() && m_Layers[layer].next >= 0;
}

float Animator::GetCurrentClipLength(int layer) const {
    if (layer < 0 || layer >= GetLayerCount() || m_Layers[layer].state < 0) return 0.0f;
    return m_Controller->GetLayers()[layer].states[m_Layers[layer].state].Length();
}

float Animator::GetNormalizedTime(int layer) const {
    if (layer < 0 || layer >= GetLayerCount() || m_Layers[layer].state < 0) return 0.0f;
    const float length = GetCurrentClipLength(layer);
    // The value is not wrapped for loops: 2 seconds into a 0.8 second clip gives 2.5. A state
    // without length counts as finished, as in Holds.
    return length > 0.0f ? static_cast<float>(m_Layers[layer].time / length) : 1.0f;
}

int Animator::GetCurrentFrameIndex(int layer) const {
    if (layer < 0 || layer >= GetLayerCount()) return -1;
    int state = -1;
    return Shown(layer, state);
}

int Animator::Shown(int layer, int& state) const {
    const LayerState& ls = m_Layers[layer];
    // A cross-fade shows the state it leaves for its first half.
    const bool next = ls.next >= 0 && ls.fadeElapsed * 2.0 >= ls.fadeDuration;
    // With a fade of 0.4 seconds, 0.1 elapsed still shows the old state and 0.2 already shows the
    // new one, at the time its own clock has reached.
    state = next ? ls.next : ls.state;
    return FrameOf(layer, state, next ? ls.nextTime : ls.time);
}

SpriteRenderer* Animator::GetLayerRenderer(int layer) const {
    return layer >= 0 && layer < GetLayerCount() ? m_Layers[layer].renderer.Get() : nullptr;
}

int Animator::FrameOf(int layer, int state, double time) const {
    if (state < 0) return -1;
    const AnimatorState& s = m_Controller->GetLayers()[layer].states[state];
    const auto n = static_cast<long long>(s.frames.size());
    if (n == 0) return -1;
    // The slack is in frames: at 10 frames a second, a time just under 0.3 can give 2.9999999,
    // which would otherwise fall back to frame 2.
    const auto index = static_cast<long long>(std::floor(time * s.frameRate + kTimeSlack));
    // With four frames, tick 5 shows frame 1 in a loop and holds frame 3 otherwise.
    return static_cast<int>(s.loop ? index % n : std::min(index, n - 1));
}

void Animator::ApplyFrame(int layer) {
    LayerState& ls = m_Layers[layer];
    SpriteRenderer* r = ls.renderer.Get();
    if (!r || ls.weight <= 0.0f) return;
    // As in Shown: a cross-fade shows the state it leaves for its first half.
    const bool next = ls.next >= 0 && ls.fadeElapsed * 2.0 >= ls.fadeDuration;
    const int state = next ? ls.next : ls.state;
    if (state < 0) return;
    const double time = next ? ls.nextTime : ls.time;
    // Skips the frame lookup while the same tick is on show; at 10 frames a second and 60 steps,
    // that is most steps. The renderer's present sprite is part of the test, so a sprite put there
    // by other code or another layer is noticed and replaced.
    if (state == ls.shownState && r == ls.shownOn && r->GetSprite().get() == ls.shownSprite &&
        static_cast<long long>(std::floor(time * ls.shownRate + kTimeSlack)) == ls.shownTick)
        return;
    const int frame = FrameOf(layer, state, time);
    if (frame < 0) return;
    const AnimatorState& s = m_Controller->GetLayers()[layer].states[state];
    const auto& sprite = s.frames[frame].sprite;
    // A frame without a sprite leaves the previous picture on the renderer.
    if (sprite && sprite != r->GetSprite()) r->SetSprite(sprite);
    // The frame depends on the state and its frame count only (FrameOf).
    ls.shownState = state;
    ls.shownRate = s.frameRate;
    ls.shownTick = static_cast<long long>(std::floor(time * s.frameRate + kTimeSlack));
    ls.shownOn = r;
    // Read back from the renderer, not taken from the frame, so that an empty frame also matches
    // on the next call.
    ls.shownSprite = r->GetSprite().get();
}

int Animator::ResolveLayer(std::string_view state, int layer) const {
    if (!m_Controller) return -1;
    const auto& layers = m_Controller->GetLayers();
    // A layer given by number is the only one tried; a negative number takes the first layer that
    // has the state.
    if (layer >= 0) return layer < GetLayerCount() && layers[layer].FindState(state) >= 0 ? layer : -1;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].FindState(state) >= 0) return static_cast<int>(i);
    }
    return -1;
}

void Animator::StartState(int layer, int state, float normalizedTime, double fadeSeconds) {
    LayerState& ls = m_Layers[layer];
    const AnimatorState& s = m_Controller->GetLayers()[layer].states[state];
    // Negative and non-finite starts become 0. A start of 0.5 in a 0.8 second state begins at 0.4
    // seconds.
    const double start = std::max(0.0f, std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * s.Length();
    // A fade needs a state to leave. If one is already running, its target is replaced and the
    // fade starts from zero, still leaving the same state; without a fade the switch is immediate
    // and cancels any running one.
    if (fadeSeconds > 0.0 && ls.state >= 0) {
        ls.next = state;
        ls.nextTime = start;
        ls.fadeElapsed = 0.0;
        ls.fadeDuration = fadeSeconds;
    } else {
        ls.state = state;
        ls.time = start;
        ls.next = -1;
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CrossFade(state, 0.0f, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    const int l = ResolveLayer(state, layer);
    if (l < 0) {
        Log::Warning("animator has no state \"" + std::string(state) + "\"" +
                         (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()),
                     GetGameObject() ? GetName() : "");
        return;
    }
    StartState(l, m_Controller->GetLayers()[l].FindState(state), normalizedTime,
               seconds > 0.0f ? seconds : 0.0);
    ApplyFrame(l);
}

// ------------------------------------------------------------ stepping

bool Animator::Holds(const AnimatorTransition& t, int layer) const {
    const LayerState& ls = m_Layers[layer];
    // The layer must have a current state here, which Step ensures. The clock is not wrapped, so
    // an exit time of 0.75 in a looping 0.8 second state holds from 0.6 seconds onwards, not just
    // once per loop.
    if (t.hasExitTime) {
        const double length = m_Controller->GetLayers()[layer].states[ls.state].Length();
        const double normalized = length > 0.0 ? ls.time / length : 1.0;
        if (normalized + kTimeSlack < t.exitTime) return false;
    }
    // Conditions are joined by "and"; a transition with neither conditions nor an exit time holds
    // at once.
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = m_Params[c.parameter];
        const float x = v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                ok = x > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = x < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = x == c.threshold;
                break;
            case AnimatorConditionMode::NotEquals:
                ok = x != c.threshold;
                break;
            case AnimatorConditionMode::True:
            case AnimatorConditionMode::Trigger:
                ok = v.b;
                break;
            case AnimatorConditionMode::False:
                ok = !v.b;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(int layer, const AnimatorTransition& t, std::vector<int>& consumed) {
    for (const AnimatorCondition& c : t.conditions) {
        // Triggers are only noted here and cleared at the end of Step, so that later layers can
        // react to the same trigger in the same step.
        if (c.mode == AnimatorConditionMode::Trigger) consumed.push_back(c.parameter);
    }
    StartState(layer, t.destination, 0.0f, t.duration);
}

const AnimatorTransition* Animator::FirstHolding(int layer, bool& timed) const {
    const LayerState& ls = m_Layers[layer];
    const AnimatorLayer& L = m_Controller->GetLayers()[layer];
    // Any-state transitions take precedence over the state's own, and within each list the first
    // that holds wins.
    for (const AnimatorTransition& t : L.anyStateTransitions) {
        // Without this, a condition that stays true would restart the state again and again.
        if (t.destination == ls.state) continue;
        timed = timed || t.hasExitTime;
        if (Holds(t, layer)) return &t;
    }
    for (const AnimatorTransition& t : L.states[ls.state].transitions) {
        // Tells Step that the answer can change through time alone, even if no parameter does.
        timed = timed || t.hasExitTime;
        if (Holds(t, layer)) return &t;
    }
    return nullptr;
}

void Animator::Step(float deltaTime) {
    if (!m_Controller || m_Layers.empty()) return;
    const double d = static_cast<double>(deltaTime) * m_Speed;
    std::vector<int> consumed;
    for (size_t i = 0; i < m_Layers.size(); ++i) {
        LayerState& ls = m_Layers[i];
        if (ls.state < 0) continue;
        ls.time += d;
        if (ls.next >= 0) {
            ls.nextTime += d;
            ls.fadeElapsed += d;
            if (ls.fadeElapsed + kTimeSlack >= ls.fadeDuration) {
                ls.state = ls.next;
                // The new state keeps the time it gathered during the fade, so its animation runs
                // on without a jump.
                ls.time = ls.nextTime;
                ls.next = -1;
            }
        }
        // A cross-fade runs to its end before the next transition.
        if (ls.next < 0 && (ls.settledState != ls.state || ls.settledAt != m_ParamWrites)) {
            bool timed = false;
            if (const AnimatorTransition* taken = FirstHolding(static_cast<int>(i), timed)) {
                Take(static_cast<int>(i), *taken, consumed);
                // The next search must not be skipped, since the layer has moved on to another
                // state or begun a fade.
                ls.settledState = -1;
            } else {
                ls.settledState = timed ? -1 : ls.state;
                ls.settledAt = m_ParamWrites;
            }
        }
        ApplyFrame(static_cast<int>(i));
    }
    for (int p : consumed) {
        // Two layers may have used the same trigger, so its index can appear twice; the test
        // clears and records it once.
        if (m_Params[p].b) {
            Write(m_Params[p].b, false);
            Record(m_Controller->GetParameters()[p].name, AnimatorTriggerEvent::Kind::Consumed);
        }
    }
}

}  // namespace engine
