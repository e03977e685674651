// The crafting dialog: three input cells over the dialog's own container, an output cell that
// previews what they make, and the craft button; and the controller that opens it with "Craft".
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "hud/UIInventoryView.h"

class ItemCrafting;

// The viewed inventory is the ItemInventory on the dialog's own object; its slots are the input
// cells, the output cell is not one of them (bIgnoreByUIController). Whenever an input cell
// changes the preview is recomputed; with two or more possible products the output cell steps
// through them every m_NextCraftableThreshold real seconds. Crafting hands the product and the
// inputs that survive to the player: what his pockets cannot take drops at his feet, and what the
// floor refuses too stays in the dialog's cells (nothing is lost). Covered by another exclusive
// panel the dialog closes, and closing returns the inputs (bCloseReturnsItems).
class CraftDialogView : public UIInventoryView {
public:
    engine::AudioClip* m_CraftSuccessSound = nullptr;
    engine::AudioClip* m_CraftFailSound = nullptr;
    engine::Ref<UIInventoryItem> m_inventroy_item_output;
    engine::Ref<engine::GameObject> m_CraftButton;
    engine::Ref<engine::UILabel> m_IntellectLabel;
    std::vector<engine::Ref<engine::GameObject>> m_go_crafted;
    engine::Ref<ItemCrafting> m_PlayerItemCrafting;
    std::vector<std::string> m_Craftables;
    int m_CurrentCraftable = 0;
    float m_ShowNextCraftableTimer = 0.0f;
    float m_NextCraftableThreshold = 0.35f;
    bool m_bCanCraft = false;

    // The craft button's action.
    void DoCrafting();
    // The preview from the inputs; run whenever an input cell changes.
    void PreviewCheck();
    // Shows the product (a template) in the output cell and checks the player's intellect.
    void SetOutputPreview(engine::GameObject* itemToCraft);
    void PutOutputInPlayerInventory();
    // Pending outputs delivered, the inputs back to the player, the selection on the first cell.
    void ReturnAllItems() override;

    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnUse() override;
    void Awake() override;
    void Update() override;
    static void DescribeFields(engine::FieldTable<CraftDialogView>& f);

private:
    void ClearIntellectLabel();
    std::vector<engine::GameObject*> Inputs() const;
};

// On the dialog's parent: "Craft" released opens the dialog during play (the held item put away
// first) and closes it while it shows.
class UICraftDialogController : public engine::Component {
public:
    engine::Ref<CraftDialogView> m_UIinventory_items_controller;

    // Pops the top panel.
    void Hide();

    void Awake() override;
    void Update() override;
    static void DescribeFields(engine::FieldTable<UICraftDialogController>& f);
};
