// Plays an animator controller on an object: parameters, the current state of each layer, sprites.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {

class SpriteRenderer;

// One trigger event, kept for tests (see GetTriggerHistory).
struct AnimatorTriggerEvent {
    enum class Kind { Set, Reset, Consumed };
    std::string name;
    Kind kind;
    int frame;  // Time::FrameCount() when it happened
};

// Steps once a frame after Update and the routines, before LateUpdate (the animator module), by
// the scaled frame time x speed, so animations stand still at time scale 0. Each step, per
// layer: the state's time moves on; then the first transition whose conditions hold (the layer's
// any-state transitions first, then the current state's, in file order) is taken, so a parameter
// set during a frame is acted on in that frame's step; triggers used by a taken transition are
// cleared after every layer has stepped. Then the current frame's sprite goes to the layer's
// SpriteRenderer, unless the layer's weight is 0; when layers share a renderer, the later wins.
// Headless it runs the same, so tests see states, frames and the trigger history.
//
// Parameters are those of the controller. Setting or reading one the controller does not have,
// or of another type, is logged once per name and does nothing (reads give 0 / false).
class Animator final : public Component {
public:
    Animator() = default;
    ~Animator() override;

    AnimatorController* GetController() const { return m_Controller; }
    // Swaps the controller: parameters of the same name and type keep their values (a set
    // trigger stays set), the others start at the new controller's defaults; every layer starts
    // again in its entry state and the renderers are found again. Null leaves no states.
    void SetController(AnimatorController* controller);
    // By resource path; false (logged, nothing changed) when it does not load.
    bool SetController(std::string_view resourcePath);

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    // Whether the trigger is set (not yet consumed or reset).
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Multiplies the time of every layer; 0 freezes the frame. Negative values are taken as 0.
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed);

    // Jumps to the state at a normalised time (0 the start, 1 the end of its clip) and shows its
    // frame at once. layer -1: the first layer that has the state. An unknown state is logged and
    // ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Cross-fades to the state over seconds (the picture switches half-way, see transitions),
    // starting it at the normalised time. 0 seconds is Play.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0.0f);

    int GetLayerCount() const { return static_cast<int>(m_Layers.size()); }
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view name) const;
    const std::string& GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    // 0..1 (clamped); 0 keeps the layer stepping without touching its renderer.
    void SetLayerWeight(int layer, float weight);

    // The state the layer is in (during a cross-fade: the one it leaves). "" without one.
    const std::string& GetCurrentStateName(int layer = 0) const;
    // The state being faded to, "" when not in a transition.
    const std::string& GetNextStateName(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Seconds of the current state's clip (frames / frame rate).
    float GetCurrentClipLength(int layer = 0) const;
    // Time in the current state over its length: above 1 once a looping state has wrapped (the
    // whole part counts the loops) or a one-shot state has ended; 1 for a state without frames.
    float GetNormalizedTime(int layer = 0) const;
    // Index of the frame shown by the layer; -1 without frames.
    int GetCurrentFrameIndex(int layer = 0) const;
    // The renderer the layer drives; null when its target has none.
    SpriteRenderer* GetLayerRenderer(int layer) const;
    // Finds each layer's renderer again (after the object's children changed).
    void Rebind();

    // The last kMaxHistory trigger events, oldest first.
    static constexpr size_t kMaxHistory = 256;
    const std::vector<AnimatorTriggerEvent>& GetTriggerHistory() const { return m_History; }
    void ClearTriggerHistory() { m_History.clear(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Internal: the animator module's step.
    void Step(float deltaTime);

    // Fields of data files: the controller's resource path and the speed.
    static void DescribeFields(FieldTable<Animator>& f) {
        ENGINE_FIELD(f, m_Controller);
        ENGINE_FIELD(f, m_Speed);
    }

private:
    struct ParameterValue {
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct LayerState {
        int state = -1;
        double time = 0.0;  // seconds in the state
        int next = -1;      // cross-fade target, -1 when none
        double nextTime = 0.0;
        double fadeElapsed = 0.0;
        double fadeDuration = 0.0;
        float weight = 1.0f;
        Ref<SpriteRenderer> renderer;
        bool missingLogged = false;
        // The state whose transitions were last found not to hold, and the parameter writes
        // counted then: while both stay, its transitions (none with an exit time) still do not.
        int settledState = -1;
        uint64_t settledAt = 0;
        // The picture last applied: while the layer shows the same state at the same frame count
        // and its renderer still holds this sprite, applying again would change nothing.
        int shownState = -1;
        long long shownTick = -1;
        double shownRate = 0.0;
        const SpriteRenderer* shownOn = nullptr;
        const void* shownSprite = nullptr;
    };

    ParameterValue* Param(std::string_view name, AnimatorParameterType type, bool write) const;
    void Warn(std::string_view name, const char* what) const;
    void ResetLayers();
    void BindLayer(int layer);
    bool Holds(const AnimatorTransition& t, int layer) const;
    // The frame the layer shows and the state it belongs to.
    int Shown(int layer, int& state) const;
    void Take(int layer, const AnimatorTransition& t, std::vector<int>& consumed);
    void StartState(int layer, int state, float normalizedTime, double fadeSeconds);
    int FrameOf(int layer, int state, double time) const;
    void ApplyFrame(int layer);
    int ResolveLayer(std::string_view state, int layer) const;
    void Record(std::string_view name, AnimatorTriggerEvent::Kind kind);
    // The first transition of the layer that holds; null when none. `timed` tells whether one
    // looked at waits for an exit time.
    const AnimatorTransition* FirstHolding(int layer, bool& timed) const;
    template <class V>
    void Write(V& field, V value) {
        if (field == value) return;
        field = value;
        ++m_ParamWrites;
    }

    AnimatorController* m_Controller = nullptr;
    float m_Speed = 1.0f;

    std::vector<ParameterValue> m_Params;
    std::vector<LayerState> m_Layers;
    std::vector<AnimatorTriggerEvent> m_History;
    mutable std::vector<std::string> m_Warned;
    uint64_t m_ParamWrites = 0;  // parameter changes, for skipping transitions that cannot hold
    int m_ModuleIndex = -1;      // place in the animator module's list, -1 when not listed
    bool m_Initialised = false;

    friend class AnimatorModule;
};

}  // namespace engine
