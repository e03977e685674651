// A short hit flash: an animated sprite shown for a while and then hidden again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// Animation or scene events call Show (message "Show"); it hides itself after targetTime seconds.
class HitEffect : public engine::Component {
public:
    // Seconds the effect stays.
    float targetTime = 1.0f;
    engine::Ref<engine::Animator> animController;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    static constexpr float kTimerStep = 0.1f;

    // Starts the animation, shows the sprite and the countdown; nothing without an animator.
    void Show();
    // Takes the 0.1 s since the last call off targetTime, then calls itself again 0.1 s later
    // while time is left and the animation runs; otherwise hides.
    void Timer();
    void Hide();

    void Start() override;

    static void DescribeFields(engine::FieldTable<HitEffect>& f);

private:
    bool m_First = true;
};
