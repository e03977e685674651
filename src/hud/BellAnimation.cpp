// The HUD bell: its ring, the ticker's tint while it rings and its reset.
#include "hud/BellAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"

// Rings the bell when the active routine type differs from the last one rung. A ring is a
// countdown in timeLeft: PlayBellAnim starts it together with the sound, picture, tint and
// animation, Update runs it down, and StopBellAnim takes the tint and picture away. bBellOff tells
// the two states apart.
ENGINE_REGISTER_COMPONENT(BellAnimation)

namespace {
constexpr engine::Color kRingingTint{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr float kBellVolume = 0.75f;
}  // namespace

void BellAnimation::DescribeFields(engine::FieldTable<BellAnimation>& f) {
    ENGINE_FIELD(f, tickerLabel);
    ENGINE_FIELD(f, bellSound);
}

void BellAnimation::Start() {
    bBellOff = false;
    BellAnimator = GetGameObject()->GetComponent<engine::Animator>();
    BellRenderer = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    AIWorldEventMan::WorldReset.Subscribe(this, &BellAnimation::ResetBell);
}

void BellAnimation::OnDestroy() {
    AIWorldEventMan::WorldReset.Unsubscribe(this, &BellAnimation::ResetBell);
}

void BellAnimation::Update() {
    // Neither the countdown nor the check for a change runs during loading.
    if (!LoadingManager::IsLoadingFinished()) return;
    if (!bBellOff) {
        timeLeft -= engine::Time::DeltaTime();
        // Stopping sets bBellOff, so a change that came during the ring can start the next ring
        // further down in this same frame.
        if (timeLeft < 0.0f) StopBellAnim();
    }
    const RoutineManager::Routines now = RoutineManager::ActiveRoutineType();
    // m_prev_routine is updated only when a ring starts, so a change held back here stays pending
    // and rings later if the type still differs.
    if (now != m_prev_routine && !RoutineManager::IsSuperLightsOut() && bBellOff &&
        now != RoutineManager::Routines::NumRoutines)
        PlayBellAnim();
}

void BellAnimation::PlayBellAnim() {
    // Without this the type would still differ after the ring, and the bell would ring again and
    // again.
    m_prev_routine = RoutineManager::ActiveRoutineType();
    // Ringing: the countdown above runs until the ring ends.
    bBellOff = false;
    timeLeft = kRingSeconds;
    if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>(); source && bellSound)
        source->PlayOneShot(bellSound, kBellVolume);
    if (engine::SpriteRenderer* picture = BellRenderer.Get()) picture->SetEnabled(true);
    if (engine::UILabel* label = tickerLabel.Get()) label->SetColor(kRingingTint);
    if (engine::Animator* animator = BellAnimator.Get()) animator->SetTrigger("BellAnim");
}

void BellAnimation::StopBellAnim() {
    if (engine::UILabel* label = tickerLabel.Get()) label->SetColor(engine::Color::white());
    if (engine::SpriteRenderer* picture = BellRenderer.Get()) picture->SetEnabled(false);
    bBellOff = true;
    timeLeft = kRingSeconds;
}

void BellAnimation::ResetBell() {
    // LightsOut serves as the remembered type, so a reset straight into LightsOut counts as no
    // change and does not ring.
    m_prev_routine = RoutineManager::Routines::LightsOut;
}
