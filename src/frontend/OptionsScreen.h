// The title menu's options: music and sound switches, control scheme, controller layout, the
// credits and how-to-play overlays, the rating link and the version line.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "input_ui/ToggleTextButton.h"

class TitleScreen;

// One overlay at a time: showing another while one is open, or hiding one that is not open (or
// is already fading out), is ignored. The switches mirror the sound manager every frame; without
// one they do nothing. Settings are stored by their owners; Close asks for one profile write.
class OptionsScreen : public engine::Component {
public:
    static constexpr const char* kVersionPrefix = "Version: ";

    engine::Ref<ToggleTextButton> m_MusicToggleButton;
    engine::Ref<ToggleTextButton> m_SFXToggleButton;
    engine::Ref<engine::GameObject> m_CreditsScreen;
    engine::Ref<engine::GameObject> m_HowToPlayScreen;
    engine::Ref<engine::UIButton> m_ControlSchemeButton;
    engine::Ref<engine::UIButton> m_GameControllerSchemeButton;
    engine::Ref<engine::GameObject> m_BackButton;
    engine::AudioClip* m_ScreenEnterSFX = nullptr;
    engine::AudioClip* m_ScreenExitSFX = nullptr;
    std::string m_RateAppURLApple;
    std::string m_RateAppURLAndroid;
    std::string m_RateAppURLAmazon;
    engine::Ref<engine::GameObject> m_CurrentOverlayScreen;
    engine::Ref<engine::AudioSource> m_audio;
    engine::Ref<engine::UILabel> m_ControlSchemeLabel;
    engine::Ref<engine::UILabel> m_GameControllerSchemeLabel;
    engine::Ref<engine::UILabel> m_VersionText;

    // Buttons whose clicks the screen binds when it wakes (scene data; each may be missing).
    engine::Ref<TitleScreen> m_TitleScreen;
    engine::Ref<engine::UIButton> m_NextControlSchemeButton;
    engine::Ref<engine::UIButton> m_PrevControlSchemeButton;
    engine::Ref<engine::UIButton> m_NextGameControllerSchemeButton;
    engine::Ref<engine::UIButton> m_PrevGameControllerSchemeButton;
    engine::Ref<engine::UIButton> m_CreditsButton;
    engine::Ref<engine::UIButton> m_HowToPlayButton;
    engine::Ref<engine::UIButton> m_RateButton;

    void ToggleMusic();
    void ToggleSFX();
    void OnNextControlScheme();
    void OnPrevControlScheme();
    void OnNextGameControllerScheme();
    void OnPrevGameControllerScheme();
    void ShowCredits() { ShowOverlayScreen(m_CreditsScreen.Get()); }
    void HideCredits() { HideOverlayScreen(m_CreditsScreen.Get()); }
    void ShowHowToPlay() { ShowOverlayScreen(m_HowToPlayScreen.Get()); }
    void HideHowToPlay() { HideOverlayScreen(m_HowToPlayScreen.Get()); }
    // Opens the store page; an empty or non-web link opens nothing (logged).
    void OnRate();
    // The profile write of this frame's late phase.
    void Close();
    // Back: Close, then the title menu takes the screen away.
    void OnBackButton();

    void ShowOverlayScreen(engine::GameObject* screen);
    void HideOverlayScreen(engine::GameObject* screen);
    bool IsShowingOverlay() const { return static_cast<bool>(m_CurrentOverlayScreen); }
    void SetControlSchemeLabel();
    void SetGameControllerSchemeLabel();
    // "Version: 0.1.0 B:123" from the build constants; an empty label without a version.
    void UpdateVersionText();
    static std::string VersionText();

    static void DescribeFields(engine::FieldTable<OptionsScreen>& f);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void PlaySound(engine::AudioClip* clip);
    void BindButtons();
    // Set while the open overlay fades out.
    bool m_Hiding = false;
};
