// The material fade-in.
#include "world/FadeInTexture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

// Drives a one-way fade of the renderer's material: enabling the object arms canFade, and Update
// disarms it once alpha is full or no material is found.
ENGINE_REGISTER_COMPONENT(FadeInTexture)

void FadeInTexture::OnEnable() {
    canFade = true;
}

void FadeInTexture::Update() {
    if (!canFade) return;
    auto* renderer = GetComponent<engine::Renderer>();
    engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) {
        canFade = false;
        return;
    }
    engine::Color c = material->GetMainColor();
    // With _timeForFade 2, a frame of 0.5 s adds 0.25.
    c.a = _timeForFade > 0.0f ? c.a + engine::Time::DeltaTime() / _timeForFade : 1.0f;
    if (c.a >= 1.0f) {
        c.a = 1.0f;
        canFade = false;
    }
    material->SetMainColor(c);
}
