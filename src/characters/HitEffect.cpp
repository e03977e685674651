// The hit flash.
#include "characters/HitEffect.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "engine/render/SpriteRenderer.h"

// Flashes an animated sprite for targetTime seconds. Show switches the animator and the sprite on
// and calls Timer, which schedules itself by name every kTimerStep until the time is used up or
// the animator's "Start" bool is false, and then calls Hide. Hide also prepares the next Show.
ENGINE_REGISTER_COMPONENT(HitEffect)
ENGINE_REGISTER_MESSAGE(HitEffect, "Show", &HitEffect::Show)
ENGINE_REGISTER_MESSAGE(HitEffect, "Timer", &HitEffect::Timer)
ENGINE_REGISTER_MESSAGE(HitEffect, "Hide", &HitEffect::Hide)

void HitEffect::Start() {
    animController = GetComponent<engine::Animator>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::Animator* a = animController.Get()) a->SetEnabled(false);
    if (engine::SpriteRenderer* s = spriteRenderer.Get()) s->SetEnabled(false);
}

void HitEffect::Show() {
    engine::Animator* a = animController.Get();
    if (!a) return;
    a->SetEnabled(true);
    a->SetBool("Start", true);
    if (engine::SpriteRenderer* s = spriteRenderer.Get()) s->SetEnabled(true);
    // No time has passed at the direct call below; without this mark the flash would be one step,
    // 0.1 s, too short.
    m_First = true;
    Timer();
}

void HitEffect::Timer() {
    // The first call starts the countdown; each later one comes kTimerStep after the last.
    if (!m_First) targetTime -= kTimerStep;
    m_First = false;
    const engine::Animator* a = animController.Get();
    if (targetTime > 0.0f && a && a->GetBool("Start")) {
        Invoke("Timer", kTimerStep);
    } else {
        Hide();
    }
}

void HitEffect::Hide() {
    if (engine::Animator* a = animController.Get()) {
        a->SetBool("Start", false);
        a->SetEnabled(false);
    }
    // Timer has counted this down; left at zero, the next Show would hide again at once.
    targetTime = 1.0f;
    if (engine::SpriteRenderer* s = spriteRenderer.Get()) s->SetEnabled(false);
}

void HitEffect::DescribeFields(engine::FieldTable<HitEffect>& f) {
    ENGINE_FIELD(f, targetTime);
}
