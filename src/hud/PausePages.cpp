// The pause menu's settings, controls-help and load-or-quit pages.
#include "hud/PausePages.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UICamera.h"
#include "framework/ExtendedSave.h"
#include "framework/GameStateManager.h"
#include "framework/Localization.h"
#include "framework/SaveGame.h"
#include "framework/SoundManager.h"
#include "frontend/GameCustomisationData.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/MessageBox.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/QuitButton.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "tutorial/TutorialLevelMan.h"

// Runs the pages beside the pause menu's bar and records which one the menu reopens with. Pages
// leave the panel stack by themselves when hidden. The settings page mirrors the stored profile in
// two switches, passes changes to the sound and input systems and then asks for a profile write.
// The controls page picks one grid by input scheme and scrolls it. The load-or-quit page remembers
// the pressed button, asks a yes/no question and either leaves the scene or puts itself back with
// that button selected.
ENGINE_REGISTER_COMPONENT(SetLastPausePanel)
ENGINE_REGISTER_COMPONENT(PauseMenuPanel)
ENGINE_REGISTER_COMPONENT(PauseAudioSettings)
ENGINE_REGISTER_COMPONENT(PauseControlsPanel)
ENGINE_REGISTER_COMPONENT(PauseLoadSavePanel)

namespace {
// Lets Awake list its buttons without testing each one, since a missing button is skipped here.
void Bind(engine::UIButton* button, PauseAudioSettings* page, void (PauseAudioSettings::*method)()) {
    if (button) button->Clicked().Add(page, method);
}

// The first label under a button, for buttons that serve as labels.
engine::UILabel* FirstLabelUnder(engine::UIButton* button) {
    return button ? button->GetGameObject()->GetComponentInChildren<engine::UILabel>(true) : nullptr;
}
}  // namespace

void SetLastPausePanel::DescribeFields(engine::FieldTable<SetLastPausePanel>& f) {
    ENGINE_FIELD(f, pauseMenuPanelInstance);
    ENGINE_FIELD(f, m_panelType);
}

void SetLastPausePanel::OnEnable() {
    // The opening page is recorded through a static call, so it is kept even when no menu instance
    // is linked; only the bar's active item needs the instance.
    MainPauseMenuPanel::SetPanelToOpen(m_panelType);
    if (MainPauseMenuPanel* menu = pauseMenuPanelInstance.Get()) menu->SetActiveItem(m_panelType);
}

void PauseMenuPanel::DescribeFields(engine::FieldTable<PauseMenuPanel>& f) {
    f.Inherit<SimplePanel>();
}

void PauseMenuPanel::OnHide() {
    SimplePanel::OnHide();
    // The stack test matters because a page can be hidden after it has already been popped; it
    // must not pop a second time.
    if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny(); stack && stack->IsPanelOnStack(this))
        stack->PopPanel(this);
}

// --- settings

void PauseAudioSettings::DescribeFields(engine::FieldTable<PauseAudioSettings>& f) {
    // m_MusicOn, m_SFXOn and m_bLoadSettings are not listed because they are run-time state, set
    // by OnShow, Load and the switches.
    f.Inherit<PauseMenuPanel>();
    ENGINE_FIELD(f, m_Music_Text);
    ENGINE_FIELD(f, m_SFX_Text);
    ENGINE_FIELD(f, m_HelpPanel);
    ENGINE_FIELD(f, m_ControlSchemeButton);
    ENGINE_FIELD(f, m_GameControllerSchemeButton);
    ENGINE_FIELD(f, m_ControlSchemeLabel);
    ENGINE_FIELD(f, m_GameControllerSchemeLabel);
    ENGINE_FIELD(f, m_MusicButton);
    ENGINE_FIELD(f, m_SFXButton);
    ENGINE_FIELD(f, m_NextControlSchemeButton);
    ENGINE_FIELD(f, m_PrevControlSchemeButton);
    ENGINE_FIELD(f, m_NextGameControllerSchemeButton);
    ENGINE_FIELD(f, m_PrevGameControllerSchemeButton);
    ENGINE_FIELD(f, m_HelpButton);
}

void PauseAudioSettings::Awake() {
    Bind(m_MusicButton.Get(), this, &PauseAudioSettings::OnToggleMusic);
    Bind(m_SFXButton.Get(), this, &PauseAudioSettings::OnToggleSounds);
    Bind(m_NextControlSchemeButton.Get(), this, &PauseAudioSettings::OnNextControlScheme);
    Bind(m_PrevControlSchemeButton.Get(), this, &PauseAudioSettings::OnPrevControlScheme);
    Bind(m_NextGameControllerSchemeButton.Get(), this, &PauseAudioSettings::OnNextGameControllerScheme);
    Bind(m_PrevGameControllerSchemeButton.Get(), this, &PauseAudioSettings::OnPrevGameControllerScheme);
    Bind(m_HelpButton.Get(), this, &PauseAudioSettings::ShowHelp);
    // Help opens how to play: without one in the scene the button is hidden.
    if (m_HelpButton && !m_HelpPanel) m_HelpButton->GetGameObject()->SetActive(false);
}

void PauseAudioSettings::OnShow() {
    PauseMenuPanel::OnShow();
    if (m_Music_Text && m_SFX_Text) {
        // The flag goes up before the first attempt. If the profile is ready, Load lowers it at
        // once; if not, it stays up and Update tries again. Without both text labels no load is
        // requested.
        m_bLoadSettings = true;
        Load();
    }
}

void PauseAudioSettings::Update() {
    if (m_bLoadSettings) Load();
}

void PauseAudioSettings::Load() {
    const ExtendedSave* profile = ExtendedSave::Instance();
    if (!profile || profile->result() != ExtSaveResult::kSuccess) return;
    // A stored volume is reduced to on or off: 0.4 reads as on, 0 as off, and a missing value
    // defaults to 1 and so reads as on.
    m_MusicOn = profile->GetFloat(SoundManager::sMusicVolume, 1.0f) > 0.0f;
    m_SFXOn = profile->GetFloat(SoundManager::sSoundVolume, 1.0f) > 0.0f;
    // Lowered only after a successful read, which is what ends the retries in Update.
    m_bLoadSettings = false;
    UpdateSettings();
}

void PauseAudioSettings::RequestProfileWrite() {
    // Starts the write only; the callers make their change first, so this call belongs after it.
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->Save();
}

void PauseAudioSettings::OnToggleMusic() {
    m_MusicOn = !m_MusicOn;
    if (SoundManager* sound = SoundManager::Instance()) {
        // The switch sets full volume or silence, not the earlier level. With 0.4 stored, the page
        // shows on, the first press sends 0 and the second sends 1.
        sound->SetMusicVolume(m_MusicOn ? 1.0f : 0.0f, true);
        sound->SetMusic(m_MusicOn);
    }
    RequestProfileWrite();
    UpdateSettings();
}

void PauseAudioSettings::OnToggleSounds() {
    m_SFXOn = !m_SFXOn;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetSoundVolume(m_SFXOn ? 1.0f : 0.0f);
        sound->SetSound(m_SFXOn);
    }
    RequestProfileWrite();
    UpdateSettings();
}

void PauseAudioSettings::UpdateSettings() {
    if (m_Music_Text) m_Music_Text->SetText(Localization::Get(m_MusicOn ? "Text.UI.On" : "Text.UI.Off"));
    if (m_SFX_Text) m_SFX_Text->SetText(Localization::Get(m_SFXOn ? "Text.UI.On" : "Text.UI.Off"));
    if (m_ControlSchemeButton) {
        SetControlSchemeLabel();
        // The scheme button is only a carrier for the label here, so it is disabled; the next and
        // previous buttons do the changing.
        m_ControlSchemeButton->SetIsEnabled(false);
    }
    if (m_GameControllerSchemeButton) {
        SetGameControllerSchemeLabel();
        m_GameControllerSchemeButton->SetIsEnabled(false);
    }
}

void PauseAudioSettings::SetControlSchemeLabel() {
    // The label is looked up once and kept in the field, so later calls reuse it. A label assigned
    // in the scene takes precedence over the search.
    if (!m_ControlSchemeLabel) m_ControlSchemeLabel = FirstLabelUnder(m_ControlSchemeButton.Get());
    if (!m_ControlSchemeLabel) return;
    const bool touch = VirtualInputs::GetCurrentControlScheme() == VirtualInputs::ControlScheme::Touch;
    m_ControlSchemeLabel->SetText(
        Localization::Get(touch ? "Text.UI.TouchControls" : "Text.UI.VirtualControls"));
}

void PauseAudioSettings::SetGameControllerSchemeLabel() {
    if (!m_GameControllerSchemeLabel)
        m_GameControllerSchemeLabel = FirstLabelUnder(m_GameControllerSchemeButton.Get());
    if (!m_GameControllerSchemeLabel) return;
    const ControllerMapping* mapping = ControllerMapping::instance();
    // Without a controller mapping the page falls back to the stick text.
    const bool alternative = mapping && mapping->alternativeControls();
    m_GameControllerSchemeLabel->SetText(
        Localization::Get(alternative ? "Text.UI.Movement.DPAD" : "Text.UI.Movement.Stick"));
}

void PauseAudioSettings::OnNextControlScheme() {
    // The scheme changes first because the label reads the current scheme back from VirtualInputs.
    VirtualInputs::CycleToNextControlScheme();
    SetControlSchemeLabel();
    RequestProfileWrite();
}

void PauseAudioSettings::OnPrevControlScheme() {
    VirtualInputs::CycleToPrevControlScheme();
    SetControlSchemeLabel();
    RequestProfileWrite();
}

void PauseAudioSettings::OnNextGameControllerScheme() {
    if (ControllerMapping* mapping = ControllerMapping::instance())
        mapping->alternativeControls(!mapping->alternativeControls());
    SetGameControllerSchemeLabel();
    RequestProfileWrite();
}

void PauseAudioSettings::OnPrevGameControllerScheme() {
    // The layout is a single true/false value, so stepping back gives the same result as stepping
    // forward.
    OnNextGameControllerScheme();
}

void PauseAudioSettings::ShowHelp() {
    if (BasePanel* help = m_HelpPanel.Get()) help->Show(nullptr);
}

// --- controls help

void PauseControlsPanel::DescribeFields(engine::FieldTable<PauseControlsPanel>& f) {
    f.Inherit<PauseMenuPanel>();
    ENGINE_FIELD(f, m_ScrollViewPanel);
    ENGINE_FIELD(f, m_GridHelper);
    ENGINE_FIELD(f, m_KeyboardGrid);
    ENGINE_FIELD(f, m_ControllerGrid);
    ENGINE_FIELD(f, m_TouchGrid);
    ENGINE_FIELD(f, m_TabLeftButton);
    ENGINE_FIELD(f, m_TabRightButton);
}

PauseControlsPanel::Scheme PauseControlsPanel::CurrentScheme() {
    const ControllerMapping* mapping = ControllerMapping::instance();
    // Tested before touch, so the controller's help wins when a controller is focused while the UI
    // camera still reports touch.
    if (mapping && (mapping->isControllerFocused() || mapping->isRunningFireTV())) return Scheme::Controller;
    if (engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Touch) return Scheme::Touch;
    return Scheme::Keyboard;
}

void PauseControlsPanel::Awake() {
    if (engine::UIButton* left = m_TabLeftButton.Get())
        left->Clicked().Add(this, &PauseControlsPanel::OnTabLeftButtonPressed);
    if (engine::UIButton* right = m_TabRightButton.Get())
        right->Clicked().Add(this, &PauseControlsPanel::OnTabRightButtonPressed);
}

void PauseControlsPanel::OnShow() {
    PauseMenuPanel::OnShow();
    const Scheme scheme = CurrentScheme();
    GridItemHelper* chosen = scheme == Scheme::Controller ? m_ControllerGrid.Get()
                             : scheme == Scheme::Touch    ? m_TouchGrid.Get()
                                                          : m_KeyboardGrid.Get();
    // When the scheme in use has no grid, the grids keep their active state and m_GridHelper keeps
    // its earlier value.
    if (chosen) {
        for (GridItemHelper* grid : {m_KeyboardGrid.Get(), m_ControllerGrid.Get(), m_TouchGrid.Get()}) {
            // Compares grid objects, not schemes, so one grid assigned to two schemes stays active
            // for both.
            if (grid) grid->GetGameObject()->SetActive(grid == chosen);
        }
        m_GridHelper = chosen;
        // The chosen grid is already active at this point, and the jump to item 0 discards the
        // scroll position left from an earlier show.
        chosen->NumGridItems(-1);
        chosen->ScrollToItem(GridItemHelper::ScrollType::JumpTo, 0);
    }
    engine::UIPanel* own = GetUIPanel();
    // Keeps the scroll view one step above the page at its present depth, for example 21 over a
    // page at 20.
    if (engine::UIPanel* view = m_ScrollViewPanel.Get()) view->SetDepth((own ? own->GetDepth() : 0) + 1);
}

void PauseControlsPanel::Update() {
    // The tab inputs are polled every frame, so a page that isn't showing must not react to them.
    // If both are pressed in one frame, left wins.
    if (!IsShowing()) return;
    if (PlatformInput::GetButtonDown("UITabLeft"))
        OnTabLeftButtonPressed();
    else if (PlatformInput::GetButtonDown("UITabRight"))
        OnTabRightButtonPressed();
}

void PauseControlsPanel::ScrollBy(int step) {
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    GridItemHelper* grid = m_GridHelper.Get();
    if (!grid) return;
    const int focused = grid->FocusedGridItemIndex();
    // A negative focused index means no item has focus and is treated as item 0. With focus on 2,
    // a right step asks for 3; with no focus, it asks for 1.
    grid->ScrollToItem(GridItemHelper::ScrollType::ScrollTo, (focused < 0 ? 0 : focused) + step);
}

void PauseControlsPanel::OnTabLeftButtonPressed() {
    ScrollBy(-1);
}

void PauseControlsPanel::OnTabRightButtonPressed() {
    ScrollBy(1);
}

// --- load or quit

void PauseLoadSavePanel::DescribeFields(engine::FieldTable<PauseLoadSavePanel>& f) {
    // m_previous_pressed_button is not listed because LoadPressed and QuitPressed set it at run
    // time.
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, m_label_text);
    ENGINE_FIELD(f, m_load_button);
    ENGINE_FIELD(f, m_quit_button);
}

void PauseLoadSavePanel::Awake() {
    auto bind = [this](engine::GameObject* go, void (PauseLoadSavePanel::*method)()) {
        if (auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
            button->Clicked().Add(this, method);
    };
    bind(m_load_button.Get(), &PauseLoadSavePanel::LoadPressed);
    bind(m_quit_button.Get(), &PauseLoadSavePanel::QuitPressed);
    engine::UICamera::SelectionChanged().Add(
        [this] {
            // The selection event belongs to the whole UI, so it also arrives while other panels
            // are in use. The test keeps this page from changing its label then.
            if (!IsShowing()) return;
            const engine::GameObject* selected = engine::UICamera::GetSelectedObject();
            // The null test is needed because an unassigned button is null as well and would match
            // an empty selection.
            if (selected && selected == m_load_button.Get()) LoadSelected();
            if (selected && selected == m_quit_button.Get()) QuitSelected();
        },
        this);
}

void PauseLoadSavePanel::OnShow() {
    // Loading is blocked in the tutorial level: the button is disabled, or its whole object is
    // hidden when it carries no UIButton. LoadPressed makes the same test before it asks anything.
    if (TutorialLevelMan::IsTutorialLevel()) {
        engine::GameObject* load = m_load_button.Get();
        auto* button = load ? load->GetComponent<engine::UIButton>() : nullptr;
        if (button)
            button->SetIsEnabled(false);
        else if (load)
            load->SetActive(false);
    }
    BasePanel::OnShow();
    // Gives the label a text from the start, before any selection event has arrived.
    QuitSelected();
}

// This page derives from BasePanel and not from PauseMenuPanel, so it needs its own copy of the
// step that takes it off the stack.
void PauseLoadSavePanel::OnHide() {
    BasePanel::OnHide();
    if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny(); stack && stack->IsPanelOnStack(this))
        stack->PopPanel(this);
}

void PauseLoadSavePanel::OnResume() {
    BasePanel::OnResume();
    // Empty until a button has been pressed, in which case the selection is left alone.
    if (engine::GameObject* pressed = m_previous_pressed_button.Get())
        engine::UICamera::SetSelectedObject(pressed);
}

void PauseLoadSavePanel::LoadSelected() {
    if (m_label_text) m_label_text->SetText(Localization::Get("Text.LOAD"));
}

void PauseLoadSavePanel::QuitSelected() {
    if (m_label_text) m_label_text->SetText(Localization::Get("Text.QUIT"));
}

void PauseLoadSavePanel::LoadPressed() {
    if (TutorialLevelMan::IsTutorialLevel()) return;
    // Stored before the box opens, because OnResume and ShowAgain use it to restore the selection.
    m_previous_pressed_button = m_load_button;
    // The answer arrives later, so the callback holds a Ref and tests it before use instead of
    // capturing a plain this pointer.
    engine::Ref<PauseLoadSavePanel> self(this);
    MessageBox::ShowSmall(
        MessageBoxButtons::YesNo_Buttons, SaveGame::GetLoadingMessage(),
        [self](int32_t response) {
            if (PauseLoadSavePanel* page = self.Get()) page->MessageBoxCallbackLoad(response);
        },
        nullptr, false, false);
}

void PauseLoadSavePanel::QuitPressed() {
    m_previous_pressed_button = m_quit_button;
    engine::Ref<PauseLoadSavePanel> self(this);
    MessageBox::ShowSmall(MessageBoxButtons::YesNo_Buttons, "Text.Exit.New", [self](int32_t response) {
        if (PauseLoadSavePanel* page = self.Get()) page->MessageBoxCallback(response);
    });
}

void PauseLoadSavePanel::ShowAgain() {
    UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
    // OnHide may have popped the page when the box covered it. It is pushed back only if absent,
    // so it can't stand on the stack twice.
    if (stack && !stack->IsPanelOnStack(this)) stack->PushPanel(this);
    if (engine::GameObject* pressed = m_previous_pressed_button.Get())
        engine::UICamera::SetSelectedObject(pressed);
}

void PauseLoadSavePanel::MessageBoxCallback(int responce) {
    // Any response other than Yes counts as a refusal and brings the page back.
    if (responce == static_cast<int>(MessageBox::Response::Yes)) {
        QuitButton::QuitToTitle();
        return;
    }
    ShowAgain();
}

void PauseLoadSavePanel::MessageBoxCallbackLoad(int responce) {
    if (responce != static_cast<int>(MessageBox::Response::Yes)) {
        ShowAgain();
        return;
    }
    // Without a save the level restarts as it was started.
    if (SaveGame::SaveFileExists(SaveGame::GetCurrentMapSaveFileName())) {
        // The two flags are changed as a pair, before the scene change below; with no save file
        // both keep their present values.
        GameCustomisationData::bNewGame = false;
        GameCustomisationData::bLoadGame = true;
    }
    // The page pauses game time while it is up, so normal speed is restored before the next scene
    // starts.
    engine::Time::SetTimeScale(1.0f);
    if (GameStateManager* state = GameStateManager::GetInstanceIfAny()) {
        while (state->IsGamePaused()) state->ResumeGame();
    }
    engine::SceneManager::LoadScene("Loading");
}
