// The intro scene's timing.
#include "frontend/IntroSequence.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

// Polls the time since the scene loaded, first to show the intro object and then to leave for the
// loading scene. With a startDelay of 1, a clip of 5 seconds and a durationClipping of -0.5, it
// leaves at 5.5 seconds.
ENGINE_REGISTER_COMPONENT(IntroSequence)

void IntroSequence::DescribeFields(engine::FieldTable<IntroSequence>& f) {
    ENGINE_FIELD(f, introGameObj);
    ENGINE_FIELD(f, startDelay);
    ENGINE_FIELD(f, durationClipping);
}

float IntroSequence::ClipLength() const {
    if (!introGameObj) return 0.0f;
    const engine::Animator* animator = introGameObj->GetComponent<engine::Animator>();
    return animator ? animator->GetCurrentClipLength(0) : 0.0f;
}

void IntroSequence::Update() {
    if (m_bLeft) return;
    const float t = engine::Time::TimeSinceLevelLoad();
    if (t >= startDelay && introGameObj) introGameObj->SetActive(true);
    // The clip length is read anew each frame, so the end moves with the animator's current state.
    if (t >= ClipLength() + startDelay + durationClipping) {
        // Set before the load is requested, so a further Update of this scene cannot request it
        // again.
        m_bLeft = true;
        engine::SceneManager::LoadScene(kLoadingScene);
    }
}
