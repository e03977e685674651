// The pause menu: a bar of page buttons with one page shown beside it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "input_ui/BasePanel.h"

// The menu and exactly one page sit on the panel stack while it shows: each page takes itself off
// when the next one covers it. The page last shown (its SetLastPausePanel) is the page the menu
// opens on next, and its button is disabled. A type without a page opens nothing: the bar shows
// alone.
//
// Showing, it closes (and every panel stacked above it) on the release of "Pause" or "UIcancel",
// or of Escape on a device that is not a TV box, but not in the frame it was shown in, so the
// press that opened it does not close it; the close button closes it in the next frame. Closing
// resumes a paused game, so every way out of the menu leaves the pause. HUD parts hidden while it
// shows come back as they were.
class MainPauseMenuPanel : public BasePanel {
public:
    enum class EPanelType : int32_t {
        Crafting = 0,
        Profile = 1,
        Journal = 2,
        Controls = 3,
        Help = 4,
        Audio = 5,
        Quit = 6,
        Invalid = 7,
    };

    struct MenuItem {
        EPanelType m_PanelType = EPanelType::Invalid;
        engine::Ref<engine::GameObject> m_Button;
        engine::Ref<BasePanel> m_Panel;
    };

    // Once true, the crafting page does not give back the previous UI selection when shown.
    static bool m_bOpenedFromQuickSelect;

    // The page the menu opens on the next time it is shown: Profile when the program starts,
    // Crafting once a menu has been destroyed (a level ended).
    static void SetPanelToOpen(EPanelType type) { m_OpeningType = type; }
    static EPanelType GetPanelToOpen() { return m_OpeningType; }

    // Makes panel the page of every item of that type (a page made from a template, which scene
    // references cannot name); before or after the menu wakes.
    void SetPage(EPanelType type, BasePanel* panel);
    // Pushes the page of the opening type and selects its button; without one the bar shows alone.
    void OpenSelectedPanel();
    // The page, or the button, of the first item of that type; null for none.
    BasePanel* GetPanelItem(EPanelType type) const;
    engine::GameObject* GetButtonItem(EPanelType type) const;
    // Every item's button enabled except those of type.
    void SetActiveItem(EPanelType type);
    void SetPreviousPanel(BasePanel* panel) { m_previousPanelType = panel; }
    // Closes the menu in the next frame (the close button).
    void CloseNow() { m_bClose_now = true; }
    // The bar hidden once the parent's tween finishes (nothing without one); shown at once.
    void DeactivatePanel();
    void ActivatePanel();
    // The item bar's remembered selection is one of the menu's buttons.
    bool ValidatePreviouslySelectedItem() const;
    // The type of the page on the stack above the menu; Invalid when none is.
    EPanelType OpenPageType() const;

    // Closes the menu and every panel above it.
    void Resume();

    void OnShow() override;
    void OnResume() override;
    void OnClose() override;
    void Update() override;
    void OnDestroy() override;
    engine::GameObject* GetDefaultSelection() override;

    bool AlwaysShow() override { return true; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }
    // The bar and an open page (or a tab inside one) are one screen: the bar takes clicks too.
    bool SharesBlockerWith(const BasePanel* top) const override;

    static void DescribeFields(engine::FieldTable<MainPauseMenuPanel>& f);
    void Awake() override;

    // Scene data: the menu items as three lists of one length (type, bar button, page; a missing
    // page or button is null).
    std::vector<EPanelType> m_MenuItemTypes;
    std::vector<engine::Ref<engine::GameObject>> m_MenuItemButtons;
    std::vector<engine::Ref<BasePanel>> m_MenuItemPanels;
    engine::Ref<engine::UIPanel> m_Menu_panel;
    engine::Ref<engine::UISprite> m_PauseHUDIcon;
    std::vector<engine::Ref<engine::GameObject>> m_ObjectsToHideWhenPaused;
    // Scene data: the close button (its clicks run CloseNow).
    engine::Ref<engine::GameObject> m_CloseButton;

    // The items, built from the lists when the menu wakes (tests may fill them directly).
    std::vector<MenuItem> m_MenuItems;
    bool m_bClose_now = false;
    std::vector<bool> m_StateOfObjectsToPause;
    bool m_bShowingQuitDialog = false;
    engine::Ref<BasePanel> m_previousPanelType;
    bool initiatedDeactivatePanel = false;

private:
    static EPanelType m_OpeningType;
    void HideObjects();
    void RestoreObjects();
    void ForceSelection();
    // The frame the menu was last shown in.
    int m_ShownFrame = -1;
    // Frames until the forced selection runs; negative when none is pending.
    int m_ForcedSelectionFrames = -1;
};
ENGINE_ENUM_NAMES(MainPauseMenuPanel::EPanelType, Crafting, Profile, Journal, Controls, Help, Audio, Quit,
                  Invalid)
