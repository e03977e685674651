// The title scene's controller: the prompt, the main menu, its sub-screens, the continue rule and the quit
// question.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

class MessageBox;
class PrisonUnlockedPanel;

// Three phases: the prompt, the menu (button groups in) and one sub-screen (buttons out). A screen
// is shown once the buttons have slid out and slides out before they slide back. A group or
// screen slides by its TweenPosition (and a screen fades by its TweenAlpha); one without them
// just appears. Missing optional objects are skipped. The sequel promotion needs the scene's
// PromotionPanelHost with the promotion enabled; otherwise its button stays hidden.
class TitleScreen : public engine::Component {
public:
    enum class OpenLocation : int32_t {
        PressA = 0,
        PrisonSelect = 1,
        ExtraPrisonsSelect = 2,
        MainMenu = 3,
        Count = 4
    };

    // Where the title scene opens the next time it loads; PressA at start-up.
    static inline OpenLocation ms_OpeningLocation = OpenLocation::PressA;
    static inline OpenLocation& OpeningLocation = ms_OpeningLocation;

    static constexpr const char* kQuitQuestionKey = "Text.ConfirmQuitApplication";

    // Scene data.
    std::vector<engine::Ref<engine::UIWidget>> m_MenuButtonContainers;
    engine::Ref<engine::GameObject> m_Press_A;
    engine::Ref<engine::UIButton> m_ButtonTouchToStart;
    engine::Ref<engine::GameObject> m_AlertIconStart;
    engine::Ref<engine::GameObject> m_AlertIconExtra;
    engine::Ref<engine::GameObject> m_PrisonSelect;
    engine::Ref<engine::GameObject> m_ExtraPrisonSelect;
    engine::Ref<engine::GameObject> m_Options;
    engine::Ref<engine::GameObject> m_CustomisationScreen;
    engine::Ref<engine::GameObject> m_GameCompletePanel;
    engine::Ref<PrisonUnlockedPanel> m_PrisonUnlockedPanel;
    engine::Ref<engine::UILabel> m_AppVersionLabel;
    engine::Ref<engine::GameObject> m_DebugUnlockLevelsButton;
    engine::Ref<engine::GameObject> m_SocialButtonIcon;
    engine::Ref<engine::UIButton> m_ButtonShowSequelUpsell;
    engine::AudioClip* m_ScreenEnterSFX = nullptr;
    engine::AudioClip* m_ScreenExitSFX = nullptr;
    engine::AudioClip* m_ButtonEnterSFX = nullptr;
    engine::AudioClip* m_ButtonExitSFX = nullptr;
    float m_automaticUpsellDelaySequel = 1.0f;
    // Buttons whose clicks the controller binds when it wakes.
    engine::Ref<engine::UIButton> m_StartButton;
    engine::Ref<engine::UIButton> m_OptionsButton;
    engine::Ref<engine::UIButton> m_ExtrasButton;
    engine::Ref<engine::UIButton> m_PrisonUnlockedOkayButton;
    engine::Ref<engine::UIButton> m_GameCompleteOkayButton;

    // State.
    bool m_bShowingMenuButtons = false;
    engine::Ref<engine::GameObject> m_ActiveScreen;
    engine::Ref<engine::GameObject> m_PendingScreen;
    bool m_TweenPendingScreen = true;
    engine::Ref<engine::GameObject> m_LastButtonSelected;
    engine::Ref<MessageBox> m_TitleScreenQuitGameMessageBox;
    bool m_bShowingQuitDialog = false;
    float m_automaticUpsellDelayTimerSequel = -1.0f;

    void StartPressA();
    void StartMainMenu();
    void OnTouchToStart();
    void ShowMenuButtons();
    void HideMenuButtons();
    bool AreButtonsInTransition() const;
    void ShowScreen(engine::GameObject* screen);
    void DismissScreen(engine::GameObject* screen);
    void ShowPrisonSelect();
    void ShowExtraPrisonSelect();
    void ShowOptions();
    void DismissOptions();
    void DismissPrisonSelect();
    void DismissExtraPrisonSelect();
    void DismissPrisonUnlocked();
    void DismissGameComplete();
    void ShowPrisonUnlocked(int mapIndex);
    void ShowGameComplete();
    bool ShouldShowGameCompletePanel() const;
    void SetGameCompleteShown();
    void ShowCustomisationScreen();
    void DismissCustomisationScreen();
    bool ContinuePreviousSession();
    bool ContinueGame(const std::string& mapName);
    void CloseGameCallback(int responce);
    void RestorLastSelectedObject();
    void ShowVezarareze2PanelButton();
    void HideVezarareze2PanelButton();
    bool CheckAutomaticUpsellDisplayVezarareze2();
    void UpdateUpsellTimerSequel();
    void ShowAutomaticUpsellSequel();
    void OnStartButton() { ShowPrisonSelect(); }
    // The sign-in button (hidden at start): the games service's sign-in.
    void OnLoginSocial();

    static void DescribeFields(engine::FieldTable<TitleScreen>& f);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine _ShowCustomisationScreen();
    engine::Routine _DismissCustomisationScreen();
    void PlaySound(engine::AudioClip* clip);
    void BindButtons();
    void ConfigurePromotionHost();
    engine::Ref<engine::AudioSource> m_Audio;
};
ENGINE_ENUM_NAMES(TitleScreen::OpenLocation, PressA, PrisonSelect, ExtraPrisonsSelect, MainMenu, Count)
