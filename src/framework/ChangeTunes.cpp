// Area music fades on unscaled time.
#include "framework/ChangeTunes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(ChangeTunes)

void ChangeTunes::Start() {
    if (engine::Camera* camera = engine::Camera::GetMain())
        CurrentAudio = camera->GetComponent<engine::AudioSource>();
}

void ChangeTunes::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player") || !TargetAudio || isInside) return;
    isInside = true;
    StartFade(true);
    TargetAudio->Play();
}

void ChangeTunes::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player") || !CurrentAudio || !isInside) return;
    isInside = false;
    StartFade(false);
    CurrentAudio->Play();
}

void ChangeTunes::StartFade(bool intoArea) {
    StopCoroutine(m_Fade);
    m_Fade = StartCoroutine(Fade(intoArea));
}

engine::Routine ChangeTunes::Fade(bool intoArea) {
    float t = 0.0f;
    float last = engine::Time::UnscaledTime();
    while (true) {
        engine::AudioSource* out = intoArea ? CurrentAudio.Get() : TargetAudio.Get();
        engine::AudioSource* in = intoArea ? TargetAudio.Get() : CurrentAudio.Get();
        if (!out || !in) co_return;
        if (engine::Mathf::Approximately(t, 1.0f)) {
            out->Stop();
            co_return;
        }
        const float now = engine::Time::UnscaledTime();
        t = engine::Mathf::Clamp01(t + (now - last));
        last = now;
        out->SetVolume(1.0f - t);
        in->SetVolume(t);
        co_await engine::WaitForSecondsRealtime{0.02f};
    }
}
