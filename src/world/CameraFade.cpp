// The fade state machine and the cover panel it drives.
#include "world/CameraFade.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// Runs the level's cover fade as one number, alpha, which FadeToTexture and FadeFromTexture aim up
// or down and UpdateManager moves by a share of fadeTime each frame. ShowState copies the clamped
// value to the panel at start and after each step, so a nudge made by the two Fade calls shows
// with the next step. StartManager has to run first: it finds the panel and lifts alpha off its
// initial -1.
ENGINE_REGISTER_COMPONENT(CameraFade)

CameraFade* CameraFade::ms_instance = nullptr;

namespace {
constexpr float kOpaque = 0.999f;
constexpr float kFadeOutStart = 0.98f;
constexpr float kFadeInNudge = 0.1f;
}  // namespace

void CameraFade::DescribeFields(engine::FieldTable<CameraFade>& f) {
    ENGINE_FIELD(f, fadeColour);
    ENGINE_FIELD(f, fadeTime);
    ENGINE_FIELD(f, bEnableLoadingFadeIn);
}

void CameraFade::StartManager() {
    ms_instance = this;
    if (fadeTime <= engine::Mathf::Epsilon) fadeTime = 1.0f;
    // Set before FadeFromTexture, which then sees a full cover and starts from 0.98.
    alpha = 1.0f;
    if (bEnableLoadingFadeIn) {
        fadeTexture = loadTexture;
        fadeColour = engine::Color::black();
        fadeTime = kLoadingFadeTime;
        FadeFromTexture();
    } else {
        // Nothing covers the level, so the state says so too.
        alpha = 0.0f;
    }
    fadePanel = nullptr;
    if (engine::GameObject* root = engine::GameObject::Find(kUIRootName)) {
        if (engine::Transform* cover = root->GetTransform()->Find(kFadePanelName))
            fadePanel = cover->GetGameObject()->GetComponent<engine::UIPanel>();
    }
    if (!fadePanel) {
        engine::Log::Warning(std::string("No fade cover: the scene has no panel \"") + kUIRootName + "/" +
                                 kFadePanelName + "\"",
                             GetName());
    }
    ShowState();
}

void CameraFade::FadeToTexture() {
    fadeIn = true;
    fadeActive = true;
    if (alpha < engine::Mathf::Epsilon) alpha = engine::Mathf::Epsilon + kFadeInNudge;
}

void CameraFade::FadeFromTexture() {
    fadeIn = false;
    fadeActive = true;
    // From exactly 1 a short frame would end the fade at once: 0.004 s of 6.5 s is a step of
    // 0.0006, and 0.9994 is still above kOpaque.
    if (alpha > kOpaque) alpha = kFadeOutStart;
}

void CameraFade::UpdateManager() {
    if (!fadeActive) return;
    // A fade time a caller set to 0 ends the fade at once (and never divides by 0).
    float step = fadeTime > engine::Mathf::Epsilon
                     ? engine::Mathf::Clamp01(engine::Time::DeltaTime() / fadeTime)
                     : 1.0f;
    // May pass the ends, for example 0.98 + 0.05 = 1.03; currentFade clamps what the panel gets.
    alpha += fadeIn ? step : -step;
    if (alpha < engine::Mathf::Epsilon || alpha > kOpaque) fadeActive = false;
    ShowState();
}

void CameraFade::ShowState() {
    if (engine::UIPanel* panel = fadePanel.Get()) panel->SetAlpha(currentFade());
}

void CameraFade::OnDestroy() {
    if (ms_instance == this) ms_instance = nullptr;
}
