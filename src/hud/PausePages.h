// The pause menu's simple pages: settings, controls help, load or quit; and the marker that makes a
// page the one the menu reopens with.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "hud/MainPauseMenuPanel.h"
#include "input_ui/GridItemHelper.h"
#include "input_ui/SimplePanel.h"

// On a page's object: enabling it makes its type the menu's opening page and disables its button.
class SetLastPausePanel : public engine::Component {
public:
    void OnEnable() override;
    static void DescribeFields(engine::FieldTable<SetLastPausePanel>& f);

    engine::Ref<MainPauseMenuPanel> pauseMenuPanelInstance;
    MainPauseMenuPanel::EPanelType m_panelType = MainPauseMenuPanel::EPanelType::Profile;
};

// A page beside the menu bar: covered by the next page, it takes itself off the stack, so the
// stack holds the menu and one page.
class PauseMenuPanel : public SimplePanel {
public:
    void OnHide() override;
    // Cancel is the menu's: it closes the whole menu.
    void OnCancel() override {}
    static void DescribeFields(engine::FieldTable<PauseMenuPanel>& f);
};

// Music and sound switches, the on-screen control scheme and the controller layout. Stored values
// are shown only once the profile store has finished loading; until then the page retries each
// frame. Each switch asks for one profile write.
class PauseAudioSettings : public PauseMenuPanel {
public:
    void Awake() override;
    void OnShow() override;
    void Update() override;

    void OnToggleMusic();
    void OnToggleSounds();
    void OnNextControlScheme();
    void OnPrevControlScheme();
    void OnNextGameControllerScheme();
    void OnPrevGameControllerScheme();
    // Shows the help panel (how to play) when the scene has one.
    void ShowHelp();
    void Load();
    void UpdateSettings();
    void SetControlSchemeLabel();
    void SetGameControllerSchemeLabel();

    static void DescribeFields(engine::FieldTable<PauseAudioSettings>& f);

    engine::Ref<engine::UILabel> m_Music_Text;
    engine::Ref<engine::UILabel> m_SFX_Text;
    engine::Ref<BasePanel> m_HelpPanel;
    engine::Ref<engine::UIButton> m_ControlSchemeButton;
    engine::Ref<engine::UIButton> m_GameControllerSchemeButton;
    bool m_MusicOn = true;
    bool m_SFXOn = true;
    engine::Ref<engine::UILabel> m_ControlSchemeLabel;
    engine::Ref<engine::UILabel> m_GameControllerSchemeLabel;
    bool m_bLoadSettings = false;

    // Scene data: the buttons whose clicks the page binds (each may be missing).
    engine::Ref<engine::UIButton> m_MusicButton;
    engine::Ref<engine::UIButton> m_SFXButton;
    engine::Ref<engine::UIButton> m_NextControlSchemeButton;
    engine::Ref<engine::UIButton> m_PrevControlSchemeButton;
    engine::Ref<engine::UIButton> m_NextGameControllerSchemeButton;
    engine::Ref<engine::UIButton> m_PrevGameControllerSchemeButton;
    engine::Ref<engine::UIButton> m_HelpButton;

private:
    void RequestProfileWrite();
};

// The controls of the scheme in use in a scrolling grid of pages; the tab inputs (and the page's
// arrows) scroll it by one. The scheme: the controller's while one is in use or on a TV box, touch
// while the UI is touched, else the keyboard's. Showing, the page shows that scheme's grid from
// its first page.
class PauseControlsPanel : public PauseMenuPanel {
public:
    enum class Scheme { Keyboard, Controller, Touch };
    static Scheme CurrentScheme();

    void Awake() override;
    void OnShow() override;
    void Update() override;
    void OnTabLeftButtonPressed();
    void OnTabRightButtonPressed();
    static void DescribeFields(engine::FieldTable<PauseControlsPanel>& f);

    engine::Ref<engine::UIPanel> m_ScrollViewPanel;
    engine::Ref<GridItemHelper> m_GridHelper;
    // Scene data: a grid per scheme (the one shown becomes m_GridHelper) and the arrows.
    engine::Ref<GridItemHelper> m_KeyboardGrid;
    engine::Ref<GridItemHelper> m_ControllerGrid;
    engine::Ref<GridItemHelper> m_TouchGrid;
    engine::Ref<engine::UIButton> m_TabLeftButton;
    engine::Ref<engine::UIButton> m_TabRightButton;

private:
    void ScrollBy(int step);
};

// Load the last save or quit to the title, each after a yes/no question. No question answered No
// leaves the page with the pressed button selected; Quit's Yes writes no file.
class PauseLoadSavePanel : public BasePanel {
public:
    bool AlwaysShow() override { return true; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }

    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void OnResume() override;
    void OnCancel() override {}

    void LoadSelected();
    void QuitSelected();
    void LoadPressed();
    void QuitPressed();
    void MessageBoxCallback(int responce);
    void MessageBoxCallbackLoad(int responce);

    static void DescribeFields(engine::FieldTable<PauseLoadSavePanel>& f);

    engine::Ref<engine::UILabel> m_label_text;
    engine::Ref<engine::GameObject> m_load_button;
    engine::Ref<engine::GameObject> m_quit_button;
    engine::Ref<engine::GameObject> m_previous_pressed_button;

private:
    void ShowAgain();
};
