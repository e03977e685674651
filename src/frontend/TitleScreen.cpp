// The title scene's controller: menu phases, sub-screen switching, the continue rule and the quit question.
#include "frontend/TitleScreen.h"

#include "frontend/CustomisationScreen.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICamera.h"
#include "framework/ExtendedSave.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/OptionsScreen.h"
#include "frontend/PrisonUnlockedPanel.h"
#include "frontend/PromotionPanelHost.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/FirstSelection.h"
#include "input_ui/MessageBox.h"
#include "input_ui/PlatformInput.h"
#include "platform/SocialAccountManager.h"
#include "world/MapsConfiguration.h"
#include "world/TransitionEffect.h"

// Runs the title scene as a small state machine over the prompt, the button groups and one
// sub-screen. Start picks the prompt or the menu from the static OpeningLocation, which outlives
// scene loads; answering the prompt first tries to resume the last session, then falls through to
// the unlock panel, the completion panel or the menu. Opening a screen is only a request:
// ShowScreen stores it in m_PendingScreen and starts clearing what is on display, and Update makes
// it m_ActiveScreen once the buttons have stopped moving. DismissScreen runs the slide backwards,
// and its end handler brings the buttons back unless another screen has taken over.
ENGINE_REGISTER_COMPONENT(TitleScreen)

namespace {
// Asked at the moment of use rather than stored, so a change of input device in mid-menu is picked
// up by the next slide or screen change.
bool InControllerMode() {
    return engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Controller;
}
// Null for a missing object as well as for one without the tween, so callers need a single test
// before they slide something.
engine::TweenPosition* PositionTween(engine::GameObject* go) {
    return go ? go->GetComponent<engine::TweenPosition>() : nullptr;
}
engine::TweenAlpha* AlphaTween(engine::GameObject* go) {
    return go ? go->GetComponent<engine::TweenAlpha>() : nullptr;
}
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

// The newly unlocked map; a stored index outside the map list is logged and taken as none.
static int NewlyUnlockedMap() {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (!maps) return -1;
    const int index = maps->GetNewlyUnlockedMap();
    // -1 is the ordinary "nothing new" value and leaves quietly here; the range test below would
    // otherwise log it as a bad index. With 10 maps, a stored 12 or -5 is logged and becomes -1,
    // while 9 is returned as it is.
    if (index == -1) return -1;
    if (index < 0 || index >= static_cast<int>(maps->MapsInfo.size())) {
        engine::Log::Warning("[TitleScreen::NewlyUnlockedMap] the profile's newly unlocked map " +
                                 std::to_string(index) + " is not in the map list; taken as none",
                             "TitleScreen");
        return -1;
    }
    return index;
}

// Only scene data is described. Running state such as m_ActiveScreen, m_PendingScreen and the
// upsell timer is left out and starts from the defaults in the header.
void TitleScreen::DescribeFields(engine::FieldTable<TitleScreen>& f) {
    ENGINE_FIELD(f, m_MenuButtonContainers);
    ENGINE_FIELD(f, m_Press_A);
    ENGINE_FIELD(f, m_ButtonTouchToStart);
    ENGINE_FIELD(f, m_AlertIconStart);
    ENGINE_FIELD(f, m_AlertIconExtra);
    ENGINE_FIELD(f, m_PrisonSelect);
    ENGINE_FIELD(f, m_ExtraPrisonSelect);
    ENGINE_FIELD(f, m_Options);
    ENGINE_FIELD(f, m_CustomisationScreen);
    ENGINE_FIELD(f, m_GameCompletePanel);
    ENGINE_FIELD(f, m_PrisonUnlockedPanel);
    ENGINE_FIELD(f, m_AppVersionLabel);
    ENGINE_FIELD(f, m_DebugUnlockLevelsButton);
    ENGINE_FIELD(f, m_SocialButtonIcon);
    ENGINE_FIELD(f, m_ButtonShowSequelUpsell);
    ENGINE_FIELD(f, m_ScreenEnterSFX);
    ENGINE_FIELD(f, m_ScreenExitSFX);
    ENGINE_FIELD(f, m_ButtonEnterSFX);
    ENGINE_FIELD(f, m_ButtonExitSFX);
    ENGINE_FIELD(f, m_automaticUpsellDelaySequel);
    ENGINE_FIELD(f, m_StartButton);
    ENGINE_FIELD(f, m_OptionsButton);
    ENGINE_FIELD(f, m_ExtrasButton);
    ENGINE_FIELD(f, m_PrisonUnlockedOkayButton);
    ENGINE_FIELD(f, m_GameCompleteOkayButton);
}

void TitleScreen::OnLoginSocial() {
    if (SocialAccountManager* social = SocialAccountManager::instance()) social->AuthenticateUser();
}

void TitleScreen::Awake() {
    BindButtons();
}

// Every button is optional, so each is tested before its click is bound. The handlers capture this
// and call the same public methods that the rest of the controller uses.
void TitleScreen::BindButtons() {
    if (m_ButtonTouchToStart) m_ButtonTouchToStart->SetOnClick([this] { OnTouchToStart(); }, this);
    if (m_StartButton) m_StartButton->SetOnClick([this] { OnStartButton(); }, this);
    if (m_OptionsButton) m_OptionsButton->SetOnClick([this] { ShowOptions(); }, this);
    if (m_ExtrasButton) m_ExtrasButton->SetOnClick([this] { ShowExtraPrisonSelect(); }, this);
    if (m_SocialButtonIcon) {
        // The scene reference points at the icon, while the clickable button is looked up on the
        // icon's parent. Start switches off that same parent, which hides icon and button
        // together.
        engine::Transform* parent = m_SocialButtonIcon->GetTransform()->GetParent();
        if (auto* signIn = parent ? parent->GetGameObject()->GetComponent<engine::UIButton>() : nullptr)
            signIn->SetOnClick([this] { OnLoginSocial(); }, this);
    }
    if (m_PrisonUnlockedOkayButton)
        m_PrisonUnlockedOkayButton->SetOnClick([this] { DismissPrisonUnlocked(); }, this);
    if (m_GameCompleteOkayButton)
        m_GameCompleteOkayButton->SetOnClick([this] { DismissGameComplete(); }, this);
    if (m_ButtonShowSequelUpsell)
        m_ButtonShowSequelUpsell->SetOnClick(
            [] {
                if (PromotionPanelHost* host = PromotionPanelHost::Instance()) host->ShowVezarareze2Panel();
            },
            this);
}

void TitleScreen::Start() {
    ConfigurePromotionHost();
    SetActive(m_DebugUnlockLevelsButton.Get(), false);
    if (m_SocialButtonIcon) {
        if (engine::Transform* parent = m_SocialButtonIcon->GetTransform()->GetParent())
            parent->GetGameObject()->SetActive(false);
    }
    // Fetched before either opening path runs, because StartMainMenu can reach PlaySound through
    // ShowMenuButtons. Without an AudioSource the screen simply stays silent.
    m_Audio = GetGameObject()->GetComponent<engine::AudioSource>();
    if (m_AppVersionLabel) m_AppVersionLabel->GetGameObject()->SetActive(false);
    if (OpeningLocation == OpenLocation::PressA)
        StartPressA();
    else
        StartMainMenu();
}

void TitleScreen::PlaySound(engine::AudioClip* clip) {
    if (m_Audio && clip) m_Audio->PlayOneShot(clip);
}

void TitleScreen::StartPressA() {
    SetActive(m_Press_A.Get(), true);
    if (m_ButtonTouchToStart) m_ButtonTouchToStart->GetGameObject()->SetActive(true);
    ShowVezarareze2PanelButton();
}

// Tries the openings in order of priority and stops at the first that applies: a newly unlocked
// map, the completion panel, the automatic promotion, then the prison list or the plain menu.
// ExtraPrisonsSelect has no branch of its own here and opens the plain menu.
void TitleScreen::StartMainMenu() {
    // The prompt has to be inactive before a screen is requested: Update returns early while it is
    // up and would never open the pending screen.
    SetActive(m_Press_A.Get(), false);
    if (const int unlocked = NewlyUnlockedMap(); unlocked != -1) {
        ShowPrisonUnlocked(unlocked);
        return;
    }
    if (ShouldShowGameCompletePanel()) {
        ShowGameComplete();
        return;
    }
    if (CheckAutomaticUpsellDisplayVezarareze2()) return;
    if (OpeningLocation == OpenLocation::PrisonSelect) {
        // Makes the list appear in place instead of sliding in. The buttons have not been shown on
        // this path, so Update can open it on its next pass.
        m_TweenPendingScreen = false;
        ShowPrisonSelect();
    } else {
        ShowMenuButtons();
    }
}

void TitleScreen::OnTouchToStart() {
    // The touch button and the Action button both lead here, possibly in the same frame. The first
    // call deactivates the prompt, so a second one stops at this test.
    if (!m_Press_A || !m_Press_A->ActiveInHierarchy()) return;
    m_Press_A->SetActive(false);
    if (m_ButtonTouchToStart) m_ButtonTouchToStart->GetGameObject()->SetActive(false);
    SaveGame* save = SaveGame::Instance();
    if (ExtendedSave::Instance() && save && OpeningLocation != OpenLocation::PrisonSelect &&
        save->IsNewSaveSystem()) {
        // On success the scene is already on its way out, so no menu or panel is opened behind the
        // closing curtain. On failure the auto-loaded mark is cleared and the normal opening
        // follows.
        if (ContinuePreviousSession()) return;
        SaveGame::SetAutoLoaded(false);
    }
    if (PromotionPanelHost* host = PromotionPanelHost::Instance()) host->HideVezarareze2Panel();
    if (const int unlocked = NewlyUnlockedMap(); unlocked != -1) {
        ShowPrisonUnlocked(unlocked);
        return;
    }
    if (ShouldShowGameCompletePanel()) {
        ShowGameComplete();
        return;
    }
    ShowMenuButtons();
}

// Resumes only if every link holds: the profile says a game was running, it names a map, that map
// is listed, its save file exists and ContinueGame accepts it. A false result leaves the caller
// free to open the menu, since ContinueGame changes nothing before its own checks pass.
bool TitleScreen::ContinuePreviousSession() {
    ExtendedSave* profile = ExtendedSave::Instance();
    if (!profile || profile->GetInt("WasInGame", 0) != 1) return false;
    const std::string sMapName = profile->GetString("LastMapSaved", "");
    if (sMapName.empty()) return false;
    // The file name comes from the listed map, never from the stored text itself.
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (!maps) return false;
    const MapData* listed = nullptr;
    for (const MapData& m : maps->MapsInfo) {
        if (m.MapName == sMapName) {
            listed = &m;
            break;
        }
    }
    if (!listed) {
        engine::Log::Warning(
            "[TitleScreen::ContinuePreviousSession] the last saved map is not in the map list", GetName());
        return false;
    }
    if (!SaveGame::SaveFileExists(SaveGame::FormatSaveName_BasicJSon(listed->MapName))) return false;
    if (!ContinueGame(listed->MapName)) return false;
    SaveGame::SetAutoLoaded(true);
    return true;
}

// Returns true once the load has been started or the curtain has begun to close, not when the game
// is running. The map must match by name, be unlocked and have its map file; the first match wins,
// and its position in MapsInfo becomes the map index.
bool TitleScreen::ContinueGame(const std::string& mapName) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (!maps) return false;
    int index = -1;
    for (size_t i = 0; i < maps->MapsInfo.size(); ++i) {
        const MapData& m = maps->MapsInfo[i];
        if (m.MapName == mapName && m.IsUnlocked && m.HasMapFile()) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) return false;
    // The customisation data is static and is filled in before the scene change, so the choice of
    // map and the load-not-new flags are in place when the Loading scene starts.
    GameCustomisationData::SetMapIndex(index);
    GameCustomisationData::bLoadGame = true;
    GameCustomisationData::bNewGame = false;
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->SetInt("LastPlayedMap", index);
    // Also moves OpeningLocation away from PressA, so the next visit to the title scene in this
    // process goes past the prompt.
    OpeningLocation = maps->MapsInfo[static_cast<size_t>(index)].isDLC() ? OpenLocation::ExtraPrisonsSelect
                                                                         : OpenLocation::PrisonSelect;
    if (TransitionEffect* curtain = TransitionEffect::Instance()) {
        // The finish handler is attached before Close so that the end of the closing cannot be
        // missed. With no curtain in the scene the load starts at once.
        curtain->SetOnFinished([] { engine::SceneManager::LoadScene("Loading"); });
        curtain->Close();
    } else {
        engine::SceneManager::LoadScene("Loading");
    }
    return true;
}

// Compares finished maps with countable maps, leaving out tutorials, DLC and any map beyond the
// end of the progress bits. For example, 6 maps with one tutorial and one DLC give n = 4: 3 set
// bits mean not complete, 4 mean complete. With nothing to count, 0 >= 0 is complete too. With a
// profile, the SeenCompletedAllMaps flag then limits the panel to one showing.
bool TitleScreen::ShouldShowGameCompletePanel() const {
    bool complete = true;
    if (MapsConfiguration* maps = MapsConfiguration::GetInstance()) {
        const std::vector<bool> bits = maps->GetProgressBitArray();
        int n = 0, done = 0;
        for (size_t i = 0; i < maps->MapsInfo.size(); ++i) {
            const MapData& m = maps->MapsInfo[i];
            if (m.IsTutorial || m.isDLC() || i >= bits.size()) continue;
            ++n;
            if (bits[i]) ++done;
        }
        complete = done >= n;
    }
    if (ExtendedSave* profile = ExtendedSave::Instance())
        return complete && profile->GetInt("SeenCompletedAllMaps", 0) != 1;
    return complete;
}

void TitleScreen::SetGameCompleteShown() {
    if (ExtendedSave* profile = ExtendedSave::Instance()) {
        profile->SetInt("SeenCompletedAllMaps", 1);
        // Written out at once, so the panel counts as seen even if the game is closed while it is
        // still open.
        profile->Save();
    }
}

// Does nothing if the buttons are already up, so the several paths that end in the menu can all
// call it. The flag is set before the slide begins, which means "showing" covers the whole way in.
void TitleScreen::ShowMenuButtons() {
    if (m_bShowingMenuButtons || m_MenuButtonContainers.empty()) return;
    m_bShowingMenuButtons = true;
    ShowVezarareze2PanelButton();
    bool first = true;
    for (auto& group : m_MenuButtonContainers) {
        if (!group) continue;
        group->GetGameObject()->SetActive(true);
        engine::TweenPosition* tween = PositionTween(group->GetGameObject());
        if (!tween) continue;
        // A handler left from HideMenuButtons would deactivate the group at the end of this
        // forward slide, so it has to go first.
        tween->ClearOnFinished();
        // Only the first group that has a tween restores the selection, so it happens once per
        // showing however many groups slide in. It waits for the end of the slide and applies to
        // controller mode only.
        if (first) {
            tween->SetOnFinished(
                [this] {
                    if (InControllerMode()) RestorLastSelectedObject();
                },
                this);
            first = false;
        }
        tween->PlayForward();
    }
    PlaySound(m_ButtonEnterSFX);
    if (m_AlertIconStart) {
        // The two alert icons exclude each other here: a new map lights the start icon and turns
        // the extras icon off. Otherwise the extras icon is lit as long as the profile holds no
        // HasSeenExtraMenu mark; with no profile it stays off.
        if (NewlyUnlockedMap() != -1) {
            m_AlertIconStart->SetActive(true);
            SetActive(m_AlertIconExtra.Get(), false);
            return;
        }
        m_AlertIconStart->SetActive(false);
    }
    ExtendedSave* profile = ExtendedSave::Instance();
    SetActive(m_AlertIconExtra.Get(), profile && profile->GetInt("HasSeenExtraMenu", 0) == 0);
}

void TitleScreen::HideMenuButtons() {
    if (!m_bShowingMenuButtons || m_MenuButtonContainers.empty()) return;
    m_bShowingMenuButtons = false;
    // Remembered before the groups are deactivated, for RestorLastSelectedObject to use when they
    // return. If nothing is selected, the earlier choice is kept.
    if (engine::GameObject* selected = engine::UICamera::GetSelectedObject()) m_LastButtonSelected = selected;
    HideVezarareze2PanelButton();
    for (auto& group : m_MenuButtonContainers) {
        if (!group) continue;
        engine::TweenPosition* tween = PositionTween(group->GetGameObject());
        if (!tween) continue;
        engine::Ref<engine::GameObject> go = group->GetGameObject();
        // The group stays active until it has slid out, as switching it off now would cut the
        // movement short. The handler holds its own reference and tests it, since it runs some
        // frames later.
        tween->SetOnFinished(
            [go] {
                if (go) go->SetActive(false);
            },
            this);
        tween->PlayReverse();
    }
    PlaySound(m_ButtonExitSFX);
}

// An enabled tween counts as one still moving, in either direction. Update relies on this to hold
// a pending screen back until the buttons are out, and to ignore Escape in mid-slide.
bool TitleScreen::AreButtonsInTransition() const {
    for (const auto& group : m_MenuButtonContainers) {
        if (!group) continue;
        engine::TweenPosition* tween = PositionTween(group->GetGameObject());
        if (tween && tween->IsEnabled()) return true;
    }
    return false;
}

// Never activates the screen itself. It records the request and clears the way: the buttons slide
// out if no screen is active, an active screen slides out if the change is animated, or it is
// switched off at once if m_TweenPendingScreen is false.
void TitleScreen::ShowScreen(engine::GameObject* screen) {
    if (InControllerMode() && m_bShowingMenuButtons) {
        if (engine::GameObject* selected = engine::UICamera::GetSelectedObject())
            m_LastButtonSelected = selected;
    }
    // Must come before DismissScreen, which copies m_PendingScreen into its end handler to tell a
    // change of screen from a return to the menu.
    m_PendingScreen = screen;
    if (!m_ActiveScreen) {
        HideMenuButtons();
    } else if (m_TweenPendingScreen) {
        DismissScreen(m_ActiveScreen.Get());
    } else {
        m_ActiveScreen->SetActive(false);
        m_ActiveScreen = nullptr;
    }
}

void TitleScreen::DismissScreen(engine::GameObject* screen) {
    // Only the active screen can be dismissed. A null, or a late call for a screen that has
    // already gone, is ignored and cannot bring the buttons up over another screen.
    if (!screen || screen != m_ActiveScreen.Get()) return;
    engine::TweenPosition* position = PositionTween(screen);
    engine::TweenAlpha* alpha = AlphaTween(screen);
    if (!position || !alpha) {
        screen->SetActive(false);
        m_ActiveScreen = nullptr;
        ShowMenuButtons();
        return;
    }
    alpha->ClearOnFinished();
    alpha->PlayReverse();
    engine::Ref<engine::GameObject> closing = screen;
    engine::Ref<engine::GameObject> pending = m_PendingScreen;
    // When one screen replaces another, Update has normally made the pending one active before
    // this slide ends; the two then match and the menu stays away. In a plain dismissal pending is
    // null, so the active screen is cleared and the buttons return.
    position->SetOnFinished(
        [this, closing, pending] {
            if (closing) closing->SetActive(false);
            if (!pending || pending.Get() != m_ActiveScreen.Get()) {
                m_ActiveScreen = nullptr;
                ShowMenuButtons();
            }
        },
        this);
    position->PlayReverse();
    PlaySound(m_ScreenExitSFX);
}

void TitleScreen::ShowPrisonSelect() {
    // Hidden here as well as in HideMenuButtons, because that method returns early when the
    // buttons are not up, as when StartMainMenu opens the list directly.
    HideVezarareze2PanelButton();
    if (m_PrisonSelect) ShowScreen(m_PrisonSelect.Get());
}
void TitleScreen::ShowExtraPrisonSelect() {
    HideVezarareze2PanelButton();
    if (m_ExtraPrisonSelect) ShowScreen(m_ExtraPrisonSelect.Get());
}
void TitleScreen::ShowOptions() {
    if (m_Options) ShowScreen(m_Options.Get());
}
void TitleScreen::DismissOptions() {
    DismissScreen(m_Options.Get());
}
void TitleScreen::DismissPrisonSelect() {
    DismissScreen(m_PrisonSelect.Get());
}
void TitleScreen::DismissExtraPrisonSelect() {
    DismissScreen(m_ExtraPrisonSelect.Get());
}
void TitleScreen::DismissGameComplete() {
    DismissScreen(m_GameCompletePanel.Get());
}
void TitleScreen::DismissPrisonUnlocked() {
    if (m_PrisonUnlockedPanel) DismissScreen(m_PrisonUnlockedPanel->GetGameObject());
}

void TitleScreen::ShowPrisonUnlocked(int mapIndex) {
    if (!m_PrisonUnlockedPanel) return;
    // The panel is filled in for this map before the request is made, so its contents are set by
    // the time Update shows it.
    m_PrisonUnlockedPanel->Populate(mapIndex);
    ShowScreen(m_PrisonUnlockedPanel->GetGameObject());
}

void TitleScreen::ShowGameComplete() {
    if (!m_GameCompletePanel) return;
    SetGameCompleteShown();
    ShowScreen(m_GameCompletePanel.Get());
}

void TitleScreen::ShowCustomisationScreen() {
    StartCoroutine(_ShowCustomisationScreen());
}

void TitleScreen::DismissCustomisationScreen() {
    if (m_CustomisationScreen && m_CustomisationScreen.Get() == m_ActiveScreen.Get())
        StartCoroutine(_DismissCustomisationScreen());
}

// Brings the customisation screen up in place over the list. It is activated first and only then
// handed to ShowScreen, which switches the old screen off at once; since the new one is already
// active, nothing empty appears between them. The references are tested again after the wait
// because the object may have gone in the meantime.
engine::Routine TitleScreen::_ShowCustomisationScreen() {
    if (!m_CustomisationScreen) co_return;
    m_CustomisationScreen->SetActive(true);
    while (m_CustomisationScreen && !m_CustomisationScreen->ActiveInHierarchy()) co_await engine::NextFrame{};
    if (!m_CustomisationScreen) co_return;
    m_TweenPendingScreen = false;
    ShowScreen(m_CustomisationScreen.Get());
}

// Goes back to the list without ShowScreen or DismissScreen, as the latter would bring back the
// menu buttons. OpeningLocation decides which list that is: the extra one for ExtraPrisonsSelect,
// the normal one for every other value.
engine::Routine TitleScreen::_DismissCustomisationScreen() {
    engine::Ref<engine::GameObject> list =
        OpeningLocation == OpenLocation::ExtraPrisonsSelect ? m_ExtraPrisonSelect : m_PrisonSelect;
    if (!list) co_return;
    list->SetActive(true);
    m_ActiveScreen = nullptr;
    m_PendingScreen = nullptr;
    PlaySound(m_ScreenExitSFX);
    // The list should stand where it is, so its slide and fade are stopped instead of being played
    // again.
    if (auto* p = PositionTween(list.Get())) p->SetEnabled(false);
    if (auto* a = AlphaTween(list.Get())) a->SetEnabled(false);
    // List and customisation screen overlap for one frame, so the list is in place before the
    // other is switched off. Only then does the list become the active screen.
    co_await engine::NextFrame{};
    SetActive(m_CustomisationScreen.Get(), false);
    m_ActiveScreen = list;
}

void TitleScreen::CloseGameCallback(int responce) {
    // Any positive answer quits; zero or a negative one only closes the question. The flag is
    // cleared either way so that the question can be asked again.
    if (responce > 0) engine::Application::Current().Quit();
    m_bShowingQuitDialog = false;
}

void TitleScreen::RestorLastSelectedObject() {
    if (m_LastButtonSelected) {
        engine::UICamera::SetSelectedObject(m_LastButtonSelected.Get());
        return;
    }
    // Nothing has been remembered yet on the first showing, so the scene's FirstSelection object
    // supplies the starting point.
    if (FirstSelection* first = engine::FindObjectOfType<FirstSelection>())
        engine::UICamera::SetSelectedObject(first->GetGameObject());
}

namespace {
bool UpsellEnabled() {
    const PromotionPanelHost* host = PromotionPanelHost::Instance();
    return host && host->IsVezarareze2UpsellEnabled;
}
}  // namespace

void TitleScreen::ShowVezarareze2PanelButton() {
    if (!m_ButtonShowSequelUpsell) return;
    // A promotion that is off has no button at all.
    m_ButtonShowSequelUpsell->GetGameObject()->SetActive(UpsellEnabled());
    if (!UpsellEnabled()) return;
    m_ButtonShowSequelUpsell->SetIsEnabled(true);
    if (auto* tween = m_ButtonShowSequelUpsell->GetComponent<engine::TweenPosition>()) tween->PlayForward();
}

void TitleScreen::HideVezarareze2PanelButton() {
    if (!m_ButtonShowSequelUpsell) return;
    // Clicks are refused from the start of the slide, not from its end. The object itself stays
    // active, and ShowVezarareze2PanelButton enables it again.
    m_ButtonShowSequelUpsell->SetIsEnabled(false);
    if (auto* tween = m_ButtonShowSequelUpsell->GetComponent<engine::TweenPosition>()) tween->PlayReverse();
}

// Returning true means the promotion takes this opening and the caller must show nothing else. It
// needs the promotion enabled, a profile, and no record of it having been seen. The timer started
// here is counted down by Update, and the hide event brings the menu up after the panel closes.
bool TitleScreen::CheckAutomaticUpsellDisplayVezarareze2() {
    ExtendedSave* profile = ExtendedSave::Instance();
    if (!UpsellEnabled() || !profile || profile->GetInt(PromotionPanelHost::kHasSeenKey, 0) == 1)
        return false;
    OpeningLocation = OpenLocation::MainMenu;
    m_automaticUpsellDelayTimerSequel = m_automaticUpsellDelaySequel;
    HideMenuButtons();
    return true;
}

// A negative timer means idle. With a delay of 1.0 and frames of 0.4 s it goes 0.6, 0.2, -0.2: the
// third frame shows the panel, and the reset to -1 keeps it from firing again.
void TitleScreen::UpdateUpsellTimerSequel() {
    if (m_automaticUpsellDelayTimerSequel < 0.0f) return;
    m_automaticUpsellDelayTimerSequel -= engine::Time::DeltaTime();
    if (m_automaticUpsellDelayTimerSequel < 0.0f) {
        m_automaticUpsellDelayTimerSequel = -1.0f;
        ShowAutomaticUpsellSequel();
    }
}

void TitleScreen::ShowAutomaticUpsellSequel() {
    if (PromotionPanelHost* host = PromotionPanelHost::Instance()) host->ShowVezarareze2Panel();
    // The mark makes CheckAutomaticUpsellDisplayVezarareze2 return false on later openings.
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->SetInt(PromotionPanelHost::kHasSeenKey, 1);
}

void TitleScreen::ConfigurePromotionHost() {
    PromotionPanelHost* host = PromotionPanelHost::Instance();
    if (!host) return;
    // The panel lies over the title: the menu goes while it shows and comes back after it, unless
    // the prompt or a screen has taken over.
    host->m_OnShowEvent.Add([this] { HideMenuButtons(); }, this);
    host->m_OnHideEvent.Add(
        [this] {
            if ((!m_Press_A || !m_Press_A->ActiveInHierarchy()) && !m_ActiveScreen && !m_PendingScreen)
                ShowMenuButtons();
        },
        this);
}

void TitleScreen::Update() {
    // Handled ahead of everything else because the prompt has to respond even though the later
    // parts of Update are skipped while it is up.
    if (m_Press_A && m_Press_A->ActiveInHierarchy() && PlatformInput::GetButtonDown("Action"))
        OnTouchToStart();
    // Back: Escape, or a controller's B (Backspace too, unless a name is being typed).
    const bool escapeUp = engine::Input::GetKeyUp(engine::KeyCode::Escape) ||
                          (PlatformInput::GetButtonUp("UIcancel") && !engine::Input::IsTextInputActive());
    const PromotionPanelHost* host = PromotionPanelHost::Instance();
    const bool promotionOpen = host && host->IsPanelOpen();
    // While the buttons are up or moving, or the promotion is open, the frame ends inside this
    // branch. A pending screen therefore waits, and the upsell timer stands still.
    if (m_bShowingMenuButtons || AreButtonsInTransition() || promotionOpen) {
        // A box answered by this same release has just cleared the flag; it must not ask again.
        const bool boxOpen = m_bShowingQuitDialog || m_TitleScreenQuitGameMessageBox;
        if (escapeUp && !AreButtonsInTransition() && !boxOpen && !promotionOpen) {
            m_TitleScreenQuitGameMessageBox = MessageBox::ShowOnTitleScene(
                MessageBoxButtons::YesNo_Buttons, kQuitQuestionKey,
                [this](int32_t r) { CloseGameCallback(r); }, nullptr, true, true, false);
            // Follows whether a box was really created; if none was, the flag stays false and the
            // next Escape can ask again.
            m_bShowingQuitDialog = static_cast<bool>(m_TitleScreenQuitGameMessageBox);
        }
        return;
    }
    if (escapeUp) {
        ControllerMapping* mapping = ControllerMapping::instance();
        // On Fire TV the release is swallowed here, so Escape closes no sub-screen.
        if (mapping && mapping->isRunningFireTV()) return;
        // The options screen leaves Escape to its open overlay, and goes back as its Back does.
        OptionsScreen* options = m_ActiveScreen ? m_ActiveScreen->GetComponent<OptionsScreen>() : nullptr;
        if (options) {
            if (!options->IsShowingOverlay()) options->OnBackButton();
            return;
        }
        // The customisation screens go back one screen, as their Back button does.
        CustomisationScreen* customisation =
            m_CustomisationScreen && m_ActiveScreen.Get() == m_CustomisationScreen.Get()
                ? m_CustomisationScreen->GetComponent<CustomisationScreen>()
                : nullptr;
        if (customisation) {
            customisation->OnCancelPressed();
        } else {
            DismissScreen(m_ActiveScreen.Get());
        }
        return;
    }
    if (m_Press_A && m_Press_A->ActiveInHierarchy()) return;
    UpdateUpsellTimerSequel();
    if (m_PendingScreen) {
        engine::GameObject* screen = m_PendingScreen.Get();
        screen->SetActive(true);
        engine::TweenPosition* position = PositionTween(screen);
        engine::TweenAlpha* alpha = AlphaTween(screen);
        if (position && alpha) {
            // An animated entry first drops old end handlers, because one left from an earlier
            // dismissal would deactivate the screen as soon as it had slid in. Otherwise both
            // tweens are stopped and the screen stands where it is.
            if (m_TweenPendingScreen) {
                position->ClearOnFinished();
                alpha->ClearOnFinished();
                position->PlayForward();
                alpha->PlayForward();
            } else {
                position->SetEnabled(false);
                alpha->SetEnabled(false);
            }
        }
        // The instant change applies to one request only; the next screen slides again unless its
        // caller clears the flag anew.
        m_TweenPendingScreen = true;
        // The request becomes the active screen before it is cleared. An outgoing screen's end
        // handler compares against this value to decide whether the menu should return.
        m_ActiveScreen = m_PendingScreen;
        m_PendingScreen = nullptr;
        PlaySound(m_ScreenEnterSFX);
    }
}
