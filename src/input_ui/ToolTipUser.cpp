// Legend users: panels, interaction panels, crafting and item slots.
#include "input_ui/ToolTipUser.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "input_ui/Tooltip.h"

// Asks the shared strip for a legend at a moment that depends on the kind of user. Plain users and
// crafting panels ask when enabled, interaction panels on each update while highlighted, and item
// slots through the equip methods. Strip finds the Tooltip on first need and keeps it in
// LegendToolTips.
ENGINE_REGISTER_COMPONENT(ToolTipUser)

void ToolTipUser::DescribeFields(engine::FieldTable<ToolTipUser>& f) {
    ENGINE_FIELD(f, bIsInteractionPanel);
    ENGINE_FIELD(f, bIsCraftPanel);
    ENGINE_FIELD(f, isItemToolTip);
    ENGINE_FIELD(f, LegendList);
    ENGINE_FIELD(f, LegendToolTips);
}

Tooltip* ToolTipUser::Strip() {
    if (!LegendToolTips) {
        if (engine::GameObject* go = engine::GameObject::Find(Tooltip::kContainerName))
            LegendToolTips = go->GetComponent<Tooltip>();
    }
    return LegendToolTips.Get();
}

void ToolTipUser::Update() {
    if (!bIsInteractionPanel) return;
    engine::GameObject* self = GetGameObject();
    if (engine::UICamera::GetHoveredObject() != self && engine::UICamera::GetSelectedObject() != self) return;
    // Repeating this on each update is harmless, since the strip ignores a legend that already
    // shows.
    if (Tooltip* strip = Strip()) strip->Open(LegendList);
}

void ToolTipUser::OnEnable() {
    // Tested first, so a crafting panel takes the hold even if one of the other flags is set.
    if (bIsCraftPanel) {
        if (Tooltip* strip = Strip()) strip->CraftOpen(LegendList);
    } else if (!isItemToolTip && !bIsInteractionPanel) {
        if (Tooltip* strip = Strip()) strip->Open(LegendList);
    }
}

void ToolTipUser::OnDisable() {
    // Uses the remembered strip without searching the scene; a user that has none closes nothing.
    if (Tooltip* strip = LegendToolTips.Get()) strip->Close(LegendList);
}

void ToolTipUser::EnableEquipLegend() {
    if (!isItemToolTip || bIsInteractionPanel) return;
    if (Tooltip* strip = Strip()) strip->Open(Legends::Equippable);
}

void ToolTipUser::EnableEquippedLegend() {
    if (!isItemToolTip || bIsInteractionPanel) return;
    if (Tooltip* strip = Strip()) strip->Open(Legends::Equipped);
}

void ToolTipUser::DisableEquipLegend() {
    if (!isItemToolTip) return;
    Tooltip* strip = Strip();
    // Close would release the crafting hold, hence the test. It uses the legend only for a range
    // check, so passing Equippable also ends an Equipped legend.
    if (strip && !strip->bCraftPanelOpen) strip->Close(Legends::Equippable);
}
