// The pause menu: so far the page it opens on and reopening that page.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"

// The menu's buttons, page switching and the pages themselves come with the HUD; until then the
// menu is a "Paused" face with Resume and Quit (the shortcuts still choose the page it will open
// on). It pauses game time and input while stacked.
//
// Showing, it closes (and every panel stacked above it) on the release of "Pause" or "UIcancel",
// or of Escape on a device that is not a TV box, but not in the frame it was shown in, so the
// press that opened it does not close it. Closing resumes a paused game, so every way out of the
// menu leaves the pause.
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

    // Once true, the crafting page does not give back the previous UI selection when shown.
    static bool m_bOpenedFromQuickSelect;

    // The page the menu opens on the next time it is shown.
    static void SetPanelToOpen(EPanelType type) { ms_PanelToOpen = type; }
    static EPanelType GetPanelToOpen() { return ms_PanelToOpen; }

    // Pushes the page chosen by SetPanelToOpen onto the panel stack; when no page is set for that
    // type (or the type is Invalid), the menu closes itself.
    void OpenSelectedPanel();

    // Closes the menu and every panel above it (the Resume button).
    void Resume();

    // Resume becomes the selection, so Return, Space or a controller's A resumes at once.
    void OnShow() override;
    void OnClose() override;
    void Update() override;
    engine::GameObject* GetDefaultSelection() override;

    bool AlwaysShow() override { return false; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }

    static void DescribeFields(engine::FieldTable<MainPauseMenuPanel>& f);

    // Scene data: the page of each EPanelType, by index (missing entries: no page).
    std::vector<engine::Ref<BasePanel>> m_Pages;

    // Scene data: the Resume button (clicks close the menu).
    engine::Ref<engine::GameObject> m_ResumeButton;

    void Awake() override;

private:
    static EPanelType ms_PanelToOpen;
    // The frame the menu was last shown in.
    int m_ShownFrame = -1;
};
ENGINE_ENUM_NAMES(MainPauseMenuPanel::EPanelType, Crafting, Profile, Journal, Controls, Help, Audio, Quit,
                  Invalid)
