// A template's panel as a pause menu page.
#include "hud/PauseMenuPageLink.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIKeyNavigation.h"
#include "hud/PausePages.h"
#include "input_ui/BasePanel.h"

// Joins a page made from a template to the pause menu, which cannot refer to it in the scene. On
// waking it registers the page under its type, marks it so the menu can reopen on it, and links
// the bar button to the page's first control.
ENGINE_REGISTER_COMPONENT(PauseMenuPageLink)

void PauseMenuPageLink::DescribeFields(engine::FieldTable<PauseMenuPageLink>& f) {
    ENGINE_FIELD(f, pauseMenu);
    ENGINE_FIELD(f, m_panelType);
    ENGINE_FIELD(f, m_PageSelection);
}

void PauseMenuPageLink::Awake() {
    MainPauseMenuPanel* menu = pauseMenu.Get();
    BasePanel* page = GetGameObject()->GetComponentInChildren<BasePanel>(true);
    if (!menu || !page) {
        engine::Log::Error(std::string("No ") + (menu ? "panel" : "pause menu") + " for the page under " +
                               GetGameObject()->GetName(),
                           "PauseMenuPageLink");
        return;
    }
    menu->SetPage(m_panelType, page);
    // An existing marker is reused, so the page does not get a second one.
    SetLastPausePanel* marker = page->GetComponent<SetLastPausePanel>();
    if (!marker) marker = page->GetGameObject()->AddComponent<SetLastPausePanel>();
    marker->pauseMenuPanelInstance = menu;
    marker->m_panelType = m_panelType;
    if (m_PageSelection.empty()) return;
    engine::Transform* first = page->GetTransform()->Find(m_PageSelection);
    // Reads the menu's scene lists and not its built items, so the link works even before the menu
    // wakes. Both sizes bound the loop because the lists may differ in length.
    for (size_t i = 0; i < menu->m_MenuItemTypes.size() && i < menu->m_MenuItemButtons.size(); ++i) {
        engine::GameObject* button = menu->m_MenuItemButtons[i].Get();
        auto* keys = button ? button->GetComponent<engine::UIKeyNavigation>() : nullptr;
        if (menu->m_MenuItemTypes[i] == m_panelType && keys && first)
            keys->m_OnRight = first->GetGameObject();
    }
    if (!first)
        engine::Log::Error("No " + m_PageSelection + " below the page " + page->GetGameObject()->GetName(),
                           "PauseMenuPageLink");
}
