// Shows one of four object groups, and an icon, by how the player plays.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UISprite.h"
#include "input_ui/InputSchemeListener.h"

// Controller play shows the controller group, else a TV box the TV-box group, else the scheme's
// group (virtual buttons or touch). The other groups are hidden first and the chosen one shown
// last, so an object listed in two groups shows when either is chosen. Missing groups and a
// missing icon are skipped.
class ToggleObjectsByInputScheme : public InputSchemeListener {
public:
    ToggleObjectsByInputScheme() : InputSchemeListener(true, true) {}

    static void DescribeFields(engine::FieldTable<ToggleObjectsByInputScheme>& f);

    std::vector<engine::Ref<engine::GameObject>> m_VirtualObjects;
    std::vector<engine::Ref<engine::GameObject>> m_TouchObjects;
    std::vector<engine::Ref<engine::GameObject>> m_ControllerObjects;
    std::vector<engine::Ref<engine::GameObject>> m_TVObjects;
    engine::Ref<engine::UISprite> UIIconSprite;
    std::string ControllerSpriteIconName;
    std::string AmazonNonControllerSpriteIconName;
    std::string NonControllerSpriteIconName;

protected:
    void Refresh() override;
};
