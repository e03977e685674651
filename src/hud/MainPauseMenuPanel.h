// The pause menu: so far the page it opens on and reopening that page.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"

// The menu's buttons, page switching and the pages themselves come with the HUD; this holds what
// the game state's notices already use. It pauses game time and input while stacked.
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

    bool AlwaysShow() override { return false; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }

    static void DescribeFields(engine::FieldTable<MainPauseMenuPanel>& f);

    // Scene data: the page of each EPanelType, by index (missing entries: no page).
    std::vector<engine::Ref<BasePanel>> m_Pages;

private:
    static EPanelType ms_PanelToOpen;
};
ENGINE_ENUM_NAMES(MainPauseMenuPanel::EPanelType, Crafting, Profile, Journal, Controls, Help, Audio, Quit,
                  Invalid)
