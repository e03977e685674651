// The legend strip.
#include "input_ui/Tooltip.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Shows one object from LegendList at a time, found by using the legend's number as index, so the
// list order must match the enum. Open and CraftOpen share Switch, while Close goes back to
// LastObject. The crafting hold is a plain flag, not a count: a single Close releases it, whoever
// calls.
ENGINE_REGISTER_COMPONENT(Tooltip)

void Tooltip::DescribeFields(engine::FieldTable<Tooltip>& f) {
    ENGINE_FIELD(f, LegendList);
}

void Tooltip::Start() {
    // Generic is 3, so a list with fewer than four entries leaves LastObject unchanged.
    if (InList(ToolTipUser::Legends::Generic))
        LastObject = LegendList[static_cast<size_t>(ToolTipUser::Legends::Generic)];
    if (engine::GameObject* generic = LastObject.Get()) generic->SetActive(true);
}

bool Tooltip::InList(ToolTipUser::Legends legend) const {
    const int i = static_cast<int>(legend);
    return i >= 0 && i < static_cast<int>(LegendList.size());
}

void Tooltip::ShowOnly(engine::GameObject* legend) {
    for (const auto& ref : LegendList) {
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    }
    if (legend) legend->SetActive(true);
}

void Tooltip::Switch(ToolTipUser::Legends legend) {
    if (!InList(legend)) return;
    engine::GameObject* go = LegendList[static_cast<size_t>(legend)].Get();
    if (go && go->ActiveSelf()) return;
    // An empty list entry arrives here as null, which hides every legend and shows none.
    ShowOnly(go);
}

void Tooltip::Open(ToolTipUser::Legends legend) {
    if (!bCraftPanelOpen) Switch(legend);
}

void Tooltip::CraftOpen(ToolTipUser::Legends legend) {
    bCraftPanelOpen = true;
    Switch(legend);
}

void Tooltip::Close(ToolTipUser::Legends legend) {
    // Released before the range check, so even INVALID frees the strip from crafting.
    bCraftPanelOpen = false;
    if (!InList(legend)) return;
    engine::GameObject* last = LastObject.Get();
    if (last && last->ActiveSelf()) return;
    ShowOnly(last);
}
