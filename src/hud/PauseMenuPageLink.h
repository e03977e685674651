// Makes a template's panel one of the pause menu's pages.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "hud/MainPauseMenuPanel.h"

// On the scene object that holds the page's TemplateInstance (listed before this component): at
// wake the first panel below it becomes the menu's page of m_panelType and gets the
// SetLastPausePanel marker, as a page written in the scene has; the bar button's "right" leads to
// the page's object at m_PageSelection (a path below the page; nothing when empty).
class PauseMenuPageLink : public engine::Component {
public:
    engine::Ref<MainPauseMenuPanel> pauseMenu;
    MainPauseMenuPanel::EPanelType m_panelType = MainPauseMenuPanel::EPanelType::Crafting;
    std::string m_PageSelection;

    void Awake() override;
    static void DescribeFields(engine::FieldTable<PauseMenuPageLink>& f);
};
