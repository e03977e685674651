// The level's full-screen fade cover: fading to black (or the knock-out look) and back, and the loading
// fade-in.
#pragma once

#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIPanel.h"
#include "framework/BaseManager.h"

// One per level scene, started with the level's managers. The cover is the UI panel
// "UI Root/FullScreenFade"; its alpha is the cover's opacity and always equals the fade state
// (clamped to 0..1) once the manager has started, so what input and other managers read of the
// fade is what the player sees.
//
// Start: the state is 1 (opaque). With the loading fade-in (the default, and what every level
// uses) the cover then clears from 0.98 over 6.5 s from the first frame after loading; without
// it the cover starts clear and the state is 0.
//
// A fade runs from the current state: towards opaque it starts at least at about 0.1, towards
// clear at most at 0.98, so it never ends in its first frame; a new start while a fade runs turns
// it round from where it stands. Each frame after loading the state moves by the scaled frame
// time / fadeTime (at most 1, so a frame longer than fadeTime ends a fade in one step) and the
// fade ends once the state is below Mathf::Epsilon (the smallest float: the cover is fully clear)
// or above 0.999. Callers set fadeTexture, fadeColour and fadeTime before a fade; the first two
// describe the look for them and do not change the cover's drawing.
class CameraFade : public BaseManager {
public:
    static constexpr float kLoadingFadeTime = 6.5f;
    static constexpr const char* kUIRootName = "UI Root";
    static constexpr const char* kFadePanelName = "FullScreenFade";

    // The level's fade; null before the managers start and after the level ends.
    static CameraFade* Instance() { return ms_instance; }

    // The state clamped to 0..1 (the cover's opacity).
    float currentFade() const { return engine::Mathf::Clamp01(alpha); }
    bool isFading() const { return fadeActive; }
    // The running or last fade goes towards an opaque cover.
    bool GetFadeIn() const { return fadeIn; }
    float GetAlpha() const { return alpha; }

    // Starts fading the cover in (towards opaque).
    void FadeToTexture();
    // Starts fading the cover out (towards clear).
    void FadeFromTexture();

    void StartManager() override;
    void UpdateManager() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<CameraFade>& f);

    // Look of the cover for the callers (not drawn by it).
    std::shared_ptr<engine::Texture> fadeTexture;
    engine::Color fadeColour = engine::Color::black();
    // Seconds of a full fade; not above Mathf::Epsilon becomes 1 at start.
    float fadeTime = 1.0f;
    std::shared_ptr<engine::Texture> loadTexture;
    bool bEnableLoadingFadeIn = true;
    engine::Ref<engine::UIPanel> fadePanel;

    // State: starts at -1, 1 once started.
    float alpha = -1.0f;
    bool fadeIn = false;
    bool fadeActive = false;

private:
    void ShowState();

    static CameraFade* ms_instance;
};
