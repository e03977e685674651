// The button-hint strip: one legend object shown at a time, indexed by ToolTipUser::Legends.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "input_ui/ToolTipUser.h"

// Sits on the scene object "LegendContainer". While the crafting panel holds the strip, Open is
// ignored; Close returns to LastObject (the Generic legend from the start).
class Tooltip : public engine::Component {
public:
    static constexpr const char* kContainerName = "LegendContainer";

    // Ignored outside the list, while crafting holds the strip, or when that legend shows already.
    void Open(ToolTipUser::Legends legend);
    // Crafting holds the strip; then as Open without the crafting test.
    void CraftOpen(ToolTipUser::Legends legend);
    // Releases the crafting hold and shows LastObject (ignored outside the list or when it shows).
    void Close(ToolTipUser::Legends legend);

    static void DescribeFields(engine::FieldTable<Tooltip>& f);
    void Start() override;

    std::vector<engine::Ref<engine::GameObject>> LegendList;
    engine::Ref<engine::GameObject> LastObject;
    bool bCraftPanelOpen = false;

private:
    bool InList(ToolTipUser::Legends legend) const;
    void ShowOnly(engine::GameObject* legend);
    void Switch(ToolTipUser::Legends legend);
};
