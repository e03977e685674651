// The HUD bell: rings and turns the ticker yellow for 3 s of game time at each change of the
// routine kind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "regime/RoutineManager.h"

namespace engine {
class Animator;
class AudioClip;
class SpriteRenderer;
class UILabel;
}  // namespace engine

// On the bell's object, beside its sprite renderer, animator (trigger "BellAnim") and sound
// source. It starts ringing silently with 3 s left, so about 3 s after loading it rings for the
// period of the hour, unless it is lights out past that period's first hour. A change while it
// rings is rung once the ring ends. The ring counts game time: it holds while the game is paused.
class BellAnimation : public engine::Component {
public:
    static constexpr float kRingSeconds = 3.0f;

    engine::Ref<engine::UILabel> tickerLabel;
    engine::AudioClip* bellSound = nullptr;
    bool bBellOff = false;
    float timeLeft = kRingSeconds;
    RoutineManager::Routines m_prev_routine = RoutineManager::Routines::LightsOut;
    engine::Ref<engine::Animator> BellAnimator;
    engine::Ref<engine::SpriteRenderer> BellRenderer;

    void PlayBellAnim();
    void StopBellAnim();
    // Forgets the last ring, so the first period after a world reset rings.
    void ResetBell();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<BellAnimation>& f);
};
