// The options screen: switches, scheme and layout rows, overlays, rating link and version.
#include "frontend/OptionsScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UICamera.h"
#include "framework/BuildInfo.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "framework/SoundManager.h"
#include "frontend/TitleScreen.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/VirtualInputs.h"

// Connects the options widgets to the objects that own the settings. Awake binds the buttons and
// Start fills the switches and scheme labels; clicks then change SoundManager, VirtualInputs or
// ControllerMapping, and what is displayed is read back from them instead of being kept here.
// Overlays share m_CurrentOverlayScreen, which stays set from the show until the fade-out has
// finished, while this screen's own object goes inactive behind a fully shown overlay. Leaving
// through OnBackButton saves the profile before the title screen dismisses the options.
ENGINE_REGISTER_COMPONENT(OptionsScreen)

namespace {
// State indices of the switches. They must match the order of the AddState calls in Start, On
// first and Off second, because Update passes them to SetState.
constexpr int kOn = 0, kOff = 1;

engine::TweenAlpha* AlphaTween(engine::GameObject* go) {
    return go ? go->GetComponent<engine::TweenAlpha>() : nullptr;
}

// The label under a display button, which is shown disabled.
engine::UILabel* PrepareDisplayButton(engine::UIButton* button) {
    // The scheme buttons only display a value; the next and previous buttons beside them do the
    // changing. A missing button gives a null label, which the label setters accept.
    if (!button) return nullptr;
    engine::UILabel* label = button->GetGameObject()->GetComponentInChildren<engine::UILabel>(true);
    button->SetIsEnabled(false);
    button->SetState(engine::UIButton::State::Disabled, true);
    return label;
}
}  // namespace

void OptionsScreen::DescribeFields(engine::FieldTable<OptionsScreen>& f) {
    ENGINE_FIELD(f, m_MusicToggleButton);
    ENGINE_FIELD(f, m_SFXToggleButton);
    ENGINE_FIELD(f, m_CreditsScreen);
    ENGINE_FIELD(f, m_HowToPlayScreen);
    ENGINE_FIELD(f, m_ControlSchemeButton);
    ENGINE_FIELD(f, m_GameControllerSchemeButton);
    ENGINE_FIELD(f, m_BackButton);
    ENGINE_FIELD(f, m_ScreenEnterSFX);
    ENGINE_FIELD(f, m_ScreenExitSFX);
    ENGINE_FIELD(f, m_RateAppURLApple);
    ENGINE_FIELD(f, m_RateAppURLAndroid);
    ENGINE_FIELD(f, m_RateAppURLAmazon);
    ENGINE_FIELD(f, m_audio);
    ENGINE_FIELD(f, m_VersionText);
    ENGINE_FIELD(f, m_TitleScreen);
    ENGINE_FIELD(f, m_NextControlSchemeButton);
    ENGINE_FIELD(f, m_PrevControlSchemeButton);
    ENGINE_FIELD(f, m_NextGameControllerSchemeButton);
    ENGINE_FIELD(f, m_PrevGameControllerSchemeButton);
    ENGINE_FIELD(f, m_CreditsButton);
    ENGINE_FIELD(f, m_HowToPlayButton);
    ENGINE_FIELD(f, m_RateButton);
}

void OptionsScreen::Awake() {
    BindButtons();
}

void OptionsScreen::BindButtons() {
    // Takes a member function pointer so that one helper serves all these buttons; a button
    // missing from the scene is skipped.
    auto bind = [this](engine::Ref<engine::UIButton>& button, void (OptionsScreen::*handler)()) {
        if (button) button->SetOnClick([this, handler] { (this->*handler)(); }, this);
    };
    bind(m_NextControlSchemeButton, &OptionsScreen::OnNextControlScheme);
    bind(m_PrevControlSchemeButton, &OptionsScreen::OnPrevControlScheme);
    bind(m_NextGameControllerSchemeButton, &OptionsScreen::OnNextGameControllerScheme);
    bind(m_PrevGameControllerSchemeButton, &OptionsScreen::OnPrevGameControllerScheme);
    bind(m_CreditsButton, &OptionsScreen::ShowCredits);
    bind(m_HowToPlayButton, &OptionsScreen::ShowHowToPlay);
    bind(m_RateButton, &OptionsScreen::OnRate);
    // The back button is stored as a game object, since OnEnable selects it as one, so its
    // UIButton has to be looked up here.
    if (m_BackButton) {
        if (auto* back = m_BackButton->GetComponent<engine::UIButton>())
            back->SetOnClick([this] { OnBackButton(); }, this);
    }
}

void OptionsScreen::Start() {
    // Uses the audio source from the scene data if there is one and adds its own otherwise, so
    // PlaySound has something to play on.
    if (!m_audio) m_audio = GetGameObject()->AddComponent<engine::AudioSource>();
    // Both states get the same callback. The toggle methods work out the direction from the sound
    // manager, not from the state that was clicked.
    auto addStates = [](ToggleTextButton* toggle, const std::function<void()>& callback) {
        if (!toggle) return;
        toggle->AddState(Localization::Get("Text.UI.On"), false, callback);
        toggle->AddState(Localization::Get("Text.UI.Off"), false, callback);
    };
    addStates(m_MusicToggleButton.Get(), [this] { ToggleMusic(); });
    addStates(m_SFXToggleButton.Get(), [this] { ToggleSFX(); });
    m_ControlSchemeLabel = PrepareDisplayButton(m_ControlSchemeButton.Get());
    SetControlSchemeLabel();
    m_GameControllerSchemeLabel = PrepareDisplayButton(m_GameControllerSchemeButton.Get());
    SetGameControllerSchemeLabel();
}

void OptionsScreen::OnEnable() {
    // With a controller there is no pointer, so something must be selected for navigation to start
    // from; this is repeated each time the screen is enabled, including on return from an overlay.
    if (engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Controller && m_BackButton)
        engine::UICamera::SetSelectedObject(m_BackButton.Get());
    UpdateVersionText();
}

void OptionsScreen::Update() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (m_MusicToggleButton) m_MusicToggleButton->SetState(sound->IsMusicOn() ? kOn : kOff, false);
    if (m_SFXToggleButton) m_SFXToggleButton->SetState(sound->IsSoundOn() ? kOn : kOff, false);
}

void OptionsScreen::ToggleMusic() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Back on at full volume, whatever volume was stored before.
    if (sound->IsMusicOn()) {
        sound->SetMusicVolume(0.0f, true);
        sound->SetMusic(false);
    } else {
        sound->SetMusicVolume(1.0f, true);
        sound->SetMusic(true);
    }
}

// Works like ToggleMusic: volume and flag change together, to 0 and off or to 1 and on. The switch
// itself is not touched here; Update picks up the new state.
void OptionsScreen::ToggleSFX() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (sound->IsSoundOn()) {
        sound->SetSoundVolume(0.0f);
        sound->SetSound(false);
    } else {
        sound->SetSoundVolume(1.0f);
        sound->SetSound(true);
    }
}

void OptionsScreen::OnNextControlScheme() {
    VirtualInputs::CycleToNextControlScheme();
    SetControlSchemeLabel();
}

void OptionsScreen::OnPrevControlScheme() {
    VirtualInputs::CycleToPrevControlScheme();
    SetControlSchemeLabel();
}

void OptionsScreen::OnNextGameControllerScheme() {
    // There are just two layouts, so stepping means flipping the flag. Without a mapping nothing
    // changes and the label is still refreshed.
    if (ControllerMapping* mapping = ControllerMapping::instance())
        mapping->alternativeControls(!mapping->alternativeControls());
    SetGameControllerSchemeLabel();
}

void OptionsScreen::OnPrevGameControllerScheme() {
    // With two layouts, one step back lands on the same layout as one step forward.
    OnNextGameControllerScheme();
}

void OptionsScreen::SetControlSchemeLabel() {
    if (!m_ControlSchemeLabel) return;
    const bool touch = VirtualInputs::GetCurrentControlScheme() == VirtualInputs::ControlScheme::Touch;
    m_ControlSchemeLabel->SetText(
        Localization::Get(touch ? "Text.UI.TouchControls" : "Text.UI.VirtualControls"));
}

void OptionsScreen::SetGameControllerSchemeLabel() {
    if (!m_GameControllerSchemeLabel) return;
    ControllerMapping* mapping = ControllerMapping::instance();
    // Without a mapping the label falls back to the stick text.
    const bool alternative = mapping && mapping->alternativeControls();
    m_GameControllerSchemeLabel->SetText(
        Localization::Get(alternative ? "Text.UI.Movement.DPAD" : "Text.UI.Movement.Stick"));
}

void OptionsScreen::PlaySound(engine::AudioClip* clip) {
    if (m_audio && clip) m_audio->PlayOneShot(clip);
}

void OptionsScreen::ShowOverlayScreen(engine::GameObject* screen) {
    // An overlay that is fading out still counts as open, so a show request during the fade is
    // dropped, not queued.
    if (m_CurrentOverlayScreen || !screen) return;
    m_CurrentOverlayScreen = screen;
    m_Hiding = false;
    screen->SetActive(true);
    engine::TweenAlpha* tween = AlphaTween(screen);
    // Without a tween there is no finish callback to wait for, so the screens swap at once and no
    // sound plays.
    if (!tween) {
        GetGameObject()->SetActive(false);
        return;
    }
    // The callback runs later, so it holds a Ref and tests it before use. This object is switched
    // off only when the fade has ended, which keeps the options visible behind the overlay until
    // then.
    engine::Ref<engine::GameObject> self = GetGameObject();
    tween->SetOnFinished(
        [self] {
            if (self) self->SetActive(false);
        },
        this);
    tween->PlayForward();
    PlaySound(m_ScreenEnterSFX);
}

void OptionsScreen::HideOverlayScreen(engine::GameObject* screen) {
    // The m_Hiding test stops a second back press from restarting the fade and its sound.
    if (!screen || screen != m_CurrentOverlayScreen.Get() || m_Hiding) return;
    // Reactivated before the fade so that the options are already there as the overlay turns
    // transparent; this also triggers OnEnable if the object was inactive.
    GetGameObject()->SetActive(true);
    engine::TweenAlpha* tween = AlphaTween(screen);
    if (!tween) {
        screen->SetActive(false);
        m_CurrentOverlayScreen = nullptr;
        return;
    }
    m_Hiding = true;
    engine::Ref<engine::GameObject> overlay = screen;
    // The overlay stays active until the fade ends. Only then are the pointer and the flag
    // cleared, which allows the next overlay to open.
    tween->SetOnFinished(
        [this, overlay] {
            if (overlay) overlay->SetActive(false);
            m_CurrentOverlayScreen = nullptr;
            m_Hiding = false;
        },
        this);
    tween->PlayReverse();
    PlaySound(m_ScreenExitSFX);
}

void OptionsScreen::OnRate() {
    if (m_RateAppURLAndroid.empty()) {
        engine::Log::Error("[OptionsScreen::OnRate] the game has no store page to open", GetName());
        return;
    }
    engine::UrlOpener::Open(m_RateAppURLAndroid);
}

void OptionsScreen::Close() {
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->Save();
}

void OptionsScreen::OnBackButton() {
    // Saving comes first, so the write is requested before the title screen takes this screen
    // away.
    Close();
    if (m_TitleScreen) m_TitleScreen->DismissOptions();
}

std::string OptionsScreen::VersionText() {
    const std::string version = BuildInfo::Version();
    // Returns an empty string so that no bare prefix or build number is shown.
    if (version.empty()) return {};
    return kVersionPrefix + version + " B:" + std::to_string(BuildInfo::VersionCode());
}

void OptionsScreen::UpdateVersionText() {
    if (m_VersionText) m_VersionText->SetText(VersionText());
}
