// The animation slot of the frame: steps every enabled animator after the routines.
#pragma once

#include <vector>

#include "engine/core/Application.h"

namespace engine {

class Animator;

// Uses the Routines slot at order 550, so animators step after Update and the routines that
// follow it and before LateUpdate.
class AnimatorModule final : public Module {
public:
    AnimatorModule();
    ~AnimatorModule() override;

    // The running application's module; null when no application runs.
    static AnimatorModule* Get();

    void Routines() override;

    size_t GetAnimatorCount() const { return m_Animators.size(); }

    // Internal: animators enabled on an active object are listed.
    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    std::vector<Animator*> m_Animators;
};

}  // namespace engine
