// Stepping the animators once a frame.
#include "engine/anim/AnimatorModule.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_BUILTIN_MODULE(AnimatorModule, 550)

namespace {
AnimatorModule* s_Instance = nullptr;
}  // namespace

AnimatorModule::AnimatorModule() {
    s_Instance = this;
}

AnimatorModule::~AnimatorModule() {
    if (s_Instance == this) s_Instance = nullptr;
}

AnimatorModule* AnimatorModule::Get() {
    return s_Instance;
}

void AnimatorModule::Routines() {
    const float dt = Time::DeltaTime();
    // Stepping runs no game code, so the list cannot change meanwhile.
    for (Animator* a : m_Animators) a->Step(dt);
}

void AnimatorModule::Add(Animator* animator) {
    if (animator->m_ModuleIndex >= 0) return;
    animator->m_ModuleIndex = static_cast<int>(m_Animators.size());
    m_Animators.push_back(animator);
}

// Animators step independently of each other, so the last one may take the free place.
void AnimatorModule::Remove(Animator* animator) {
    const int i = animator->m_ModuleIndex;
    if (i < 0 || i >= static_cast<int>(m_Animators.size()) || m_Animators[i] != animator) return;
    m_Animators[i] = m_Animators.back();
    m_Animators[i]->m_ModuleIndex = i;
    m_Animators.pop_back();
    animator->m_ModuleIndex = -1;
}

}  // namespace engine
