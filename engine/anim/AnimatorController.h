// An animator controller: parameters, and layers of sprite-frame states joined by transitions.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// Greater, Less, Equals, NotEquals compare an int or float parameter with the threshold; True,
// False test a bool; Trigger holds while the trigger is set (and consumes it when the transition
// is taken).
enum class AnimatorConditionMode { Greater, Less, Equals, NotEquals, True, False, Trigger };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = 0;  // state index in the layer
    // With an exit time the transition waits until the state's normalised time reaches it
    // (1 = the end of the clip); without one it is taken as soon as its conditions hold. A
    // transition without conditions needs an exit time.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Seconds over which the two states cross-fade; the picture switches half-way.
    float duration = 0.0f;
    std::vector<AnimatorCondition> conditions;
};

struct AnimationFrame {
    std::shared_ptr<Sprite> sprite;  // null when the sprite was missing: the frame leaves the picture
    std::string spriteName;
};

struct AnimatorState {
    std::string name;
    std::vector<AnimationFrame> frames;
    float frameRate = 12.0f;  // frames a second, above 0
    bool loop = true;
    std::vector<AnimatorTransition> transitions;
    // Seconds; 0 for a state without frames.
    float Length() const { return frames.empty() ? 0.0f : static_cast<float>(frames.size()) / frameRate; }
};

struct AnimatorLayer {
    std::string name;
    // Path of the object below the animator's object whose SpriteRenderer the layer drives
    // ("Body", "Outfit/Sprite"); "" for the animator's own object.
    std::string target;
    float weight = 1.0f;
    int entryState = 0;
    std::vector<AnimatorState> states;
    // Checked before the current state's own transitions, from whatever state is current; never
    // taken into the state that is already current (or being faded to).
    std::vector<AnimatorTransition> anyStateTransitions;

    // -1 when there is no such state.
    int FindState(std::string_view name) const;
};

// Loaded with Resources::Load<AnimatorController>("Animators/Inmate") from "Animators/Inmate.controller",
// an XML file in the format of docs/animator-format.md.
class AnimatorController final : public Resource {
public:
    static constexpr int kVersion = 1;

    // All or nothing: on a structural error (unknown element or attribute, a missing or unknown
    // state or parameter, a bad value) null with one error naming source and line. A sprite
    // missing from its atlas is only logged (with source and line) and leaves a null frame.
    static std::unique_ptr<AnimatorController> Parse(std::string text, const std::string& sourceName,
                                                     std::string& error);

    const std::vector<AnimatorParameter>& GetParameters() const { return m_Parameters; }
    // -1 when there is no such parameter.
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorLayer>& GetLayers() const { return m_Layers; }

private:
    friend class AnimatorControllerReader;
    std::vector<AnimatorParameter> m_Parameters;
    std::map<std::string, int, std::less<>> m_ParameterIndex;
    std::vector<AnimatorLayer> m_Layers;
};

}  // namespace engine
