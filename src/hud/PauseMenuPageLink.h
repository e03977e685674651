// Makes a template's panel one of the pause menu's pages.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "hud/MainPauseMenuPanel.h"

// On the scene object that holds the page's TemplateInstance (listed before this component): at
// wake the first panel below it becomes the menu's page of m_panelType and gets the
// SetLastPausePanel marker, as a page written in the scene has.
class PauseMenuPageLink : public engine::Component {
public:
    engine::Ref<MainPauseMenuPanel> pauseMenu;
    MainPauseMenuPanel::EPanelType m_panelType = MainPauseMenuPanel::EPanelType::Crafting;

    void Awake() override;
    static void DescribeFields(engine::FieldTable<PauseMenuPageLink>& f);
};
