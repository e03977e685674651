// The crafting dialog and its controller.
#include "hud/CraftDialogView.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "framework/Localization.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemCrafting.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

// Previews and carries out crafting from the items in the dialog's own container. A change in an
// input cell runs PreviewCheck, which asks the player's ItemCrafting for product names and hands
// the first template to SetOutputPreview; Update then steps through the rest. SetOutputPreview
// also decides m_bCanCraft, which DoCrafting demands before it consumes anything. Finished
// products wait in m_go_crafted until PutOutputInPlayerInventory finds each a place. The
// controller opens the dialog by pushing it on the panel stack, so OnShow must have bound the
// container and the crafter before a preview can work.
ENGINE_REGISTER_COMPONENT(CraftDialogView)
ENGINE_REGISTER_COMPONENT(UICraftDialogController)

namespace {
constexpr const char* kLog = "CraftDialogView";
}  // namespace

void CraftDialogView::DescribeFields(engine::FieldTable<CraftDialogView>& f) {
    f.Inherit<UIInventoryView>();
    ENGINE_FIELD(f, m_CraftSuccessSound);
    ENGINE_FIELD(f, m_CraftFailSound);
    ENGINE_FIELD(f, m_inventroy_item_output);
    ENGINE_FIELD(f, m_CraftButton);
    ENGINE_FIELD(f, m_IntellectLabel);
    ENGINE_FIELD(f, m_NextCraftableThreshold);
}

// Subscribes to the input cells and the craft button once, for the life of the dialog. The output
// cell is left out because PreviewCheck itself writes to it, and listening there could make a
// preview trigger another one.
void CraftDialogView::Awake() {
    UIInventoryView::Awake();
    std::vector<UIInventoryItem*> cells;
    GetGameObject()->GetComponentsInChildren(cells, true);
    for (UIInventoryItem* cell : cells)
        if (cell != m_inventroy_item_output.Get())
            cell->onItemChanged.Add(this, &CraftDialogView::PreviewCheck);
    engine::GameObject* button = m_CraftButton.Get();
    if (auto* b = button ? button->GetComponent<engine::UIButton>() : nullptr)
        b->Clicked().Add(this, &CraftDialogView::DoCrafting);
}

// Collects the occupied places in index order and skips empty ones, so the result can be shorter
// than the number of cells. It is empty as well while no inventory is bound, which callers treat
// as nothing to craft.
std::vector<engine::GameObject*> CraftDialogView::Inputs() const {
    std::vector<engine::GameObject*> inputs;
    const ItemInventory* inventory = m_item_inventory.Get();
    if (!inventory) return inputs;
    for (int i = 0; i < inventory->GetTotalItems(); ++i)
        if (engine::GameObject* item = inventory->GetItemAtIndex(i)) inputs.push_back(item);
    return inputs;
}

void CraftDialogView::ClearIntellectLabel() {
    if (engine::UILabel* label = m_IntellectLabel.Get()) label->SetText("");
}

// Binds the container before the base class shows the view, since the base works on
// m_item_inventory. The crafter is fetched afterwards, and the preview comes last because it needs
// both.
void CraftDialogView::OnShow() {
    ItemInventory* own = GetComponent<ItemInventory>();
    if (!own) engine::Log::Error("The crafting dialog has no ItemInventory on its object", kLog);
    if (own) {
        own->SetUp();
        m_item_inventory = own;
        SetTarget(own->GetGameObject());
    }
    m_character.Reset();
    if (MainPauseMenuPanel::m_bOpenedFromQuickSelect) {
        UIInventoryView::OnShow();
    } else {
        // The selection is read before the base OnShow and put back after it, so showing the
        // dialog does not move it. When opened from the quick select, whatever the base selects
        // stands.
        engine::GameObject* selected = engine::UICamera::GetSelectedObject();
        UIInventoryView::OnShow();
        if (selected) engine::UICamera::SetSelectedObject(selected);
    }
    const Player* player = Player::GetInstance();
    m_PlayerItemCrafting = player ? player->GetGameObject()->GetComponent<ItemCrafting>() : nullptr;
    // Makes the craft button the upward neighbour of the player's item bar for key navigation;
    // OnClose takes the override away again.
    if (UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer())
        bar->SetUIKeyNavigationOverrideUp(m_CraftButton.Get(), -1);
    ClearIntellectLabel();
    PreviewCheck();
}

// Restarts the preview at the first product with the timer at zero, so a changed input does not
// inherit a half-elapsed step. With no inputs, no crafter or no matching product it forbids
// crafting and empties the label and the output cell.
void CraftDialogView::PreviewCheck() {
    if (!m_item_inventory) return;
    const std::vector<engine::GameObject*> inputs = Inputs();
    ItemCrafting* crafting = m_PlayerItemCrafting.Get();
    if (!inputs.empty() && crafting) {
        m_Craftables = crafting->GetCraftPreviewItems(inputs);
        if (!m_Craftables.empty()) {
            m_CurrentCraftable = 0;
            m_ShowNextCraftableTimer = 0.0f;
            const ItemManager* registry = ItemManager::GetInstance();
            if (engine::GameObject* product = registry ? registry->GetItemByName(m_Craftables[0]) : nullptr) {
                SetOutputPreview(product);
            } else if (UIInventoryItem* output = m_inventroy_item_output.Get()) {
                output->SetEmpty();
            }
            return;
        }
    }
    m_bCanCraft = false;
    ClearIntellectLabel();
    if (UIInventoryItem* output = m_inventroy_item_output.Get()) output->SetEmpty();
}

// Takes a template from the ItemManager, not an item the player owns; only its requirement, name
// and picture are read. Update calls this at each step too, so m_bCanCraft follows the product on
// show.
void CraftDialogView::SetOutputPreview(engine::GameObject* itemToCraft) {
    if (!itemToCraft) return;
    const ItemObject* item = itemToCraft->GetComponent<ItemObject>();
    engine::UILabel* label = m_IntellectLabel.Get();
    if (item && label) {
        const Player* player = Player::GetInstance();
        const Character* character = player ? player->character.Get() : nullptr;
        const CharacterStats* stats = character ? character->stats.Get() : nullptr;
        // Missing stats count as intellect 0, so any positive requirement then blocks crafting.
        const float intellect = stats ? stats->intellect() : 0.0f;
        const int required = item->iIntellectRequirementToCraft;
        if (intellect < static_cast<float>(required)) {
            std::string text = Localization::Get("text.requiredintellect");
            // The label gives the shortfall, not the requirement. The player's value is cut to a
            // whole number first: required 40 with intellect 37.5 gives 40 - 37 = 3, and 39.6
            // still gives 1, so a blocked product with a whole-number requirement never reads 0.
            // The 8 is the length of the placeholder.
            if (const size_t at = text.find("$NUMBER$"); at != std::string::npos)
                text.replace(at, 8, std::to_string(required - static_cast<int>(intellect)));
            label->SetText(text);
            m_bCanCraft = false;
        } else {
            m_bCanCraft = true;
            label->SetText("");
        }
    }
    UIInventoryItem* output = m_inventroy_item_output.Get();
    if (!output) return;
    const ItemManager* registry = ItemManager::GetInstance();
    // The cell's name key is "Text.Item." + the item's text name (its object's name for others).
    const std::string name = item ? item->LocalisedName() : itemToCraft->GetName();
    output->SetImage(registry ? registry->GetItemImage(itemToCraft->GetName()) : nullptr, name, "");
}

void CraftDialogView::Update() {
    UIInventoryView::Update();
    // Stepping needs at least two products, and it pauses while crafted items still wait for
    // delivery, so the preview cannot replace their picture.
    if (!m_go_crafted.empty() || m_Craftables.size() < 2) return;
    // Unscaled time keeps the preview stepping when the game's time scale is slowed or zero. The
    // timer restarts from zero, dropping any excess over the threshold.
    m_ShowNextCraftableTimer += engine::Time::UnscaledDeltaTime();
    if (m_ShowNextCraftableTimer <= m_NextCraftableThreshold) return;
    m_ShowNextCraftableTimer = 0.0f;
    // The index wraps: with three products it runs 0, 1, 2, 0.
    m_CurrentCraftable = (m_CurrentCraftable + 1) % static_cast<int>(m_Craftables.size());
    const ItemManager* registry = ItemManager::GetInstance();
    engine::GameObject* product =
        registry ? registry->GetItemByName(m_Craftables[static_cast<size_t>(m_CurrentCraftable)]) : nullptr;
    if (product) {
        SetOutputPreview(product);
    } else if (UIInventoryItem* output = m_inventroy_item_output.Get()) {
        output->SetEmpty();
    }
}

// Craft comes last in the condition, so it is not called when there are no inputs, no permission
// or no crafter. Any refusal plays the fail sound and leaves the cells as they were.
void CraftDialogView::DoCrafting() {
    const std::vector<engine::GameObject*> inputs = Inputs();
    ItemCrafting* crafting = m_PlayerItemCrafting.Get();
    std::vector<engine::GameObject*> outputs;
    if (inputs.empty() || !m_bCanCraft || !crafting || !crafting->Craft(inputs, outputs, true)) {
        if (m_CraftFailSound) PlayUISound(m_CraftFailSound);
        return;
    }
    RemoveAllItems(false);
    if (UIInventoryItem* output = m_inventroy_item_output.Get(); output && !outputs.empty())
        output->SetImage(UIInventoryItem::PictureOf(outputs.front()), std::string{}, std::string{});
    // An empty list stops Update from stepping, and the products go into m_go_crafted before
    // delivery because PutOutputInPlayerInventory reads them from there.
    m_Craftables.clear();
    m_go_crafted.assign(outputs.begin(), outputs.end());
    if (m_CraftSuccessSound) PlayUISound(m_CraftSuccessSound);
    PutOutputInPlayerInventory();
}

// Tries the pockets, then the floor, then the dialog's own container for each product, and logs an
// error only when all three refuse it. With nothing pending it returns at once and leaves the
// output cell alone.
void CraftDialogView::PutOutputInPlayerInventory() {
    if (m_go_crafted.empty()) return;
    const Player* player = Player::GetInstance();
    ItemInventory* pockets = player ? player->playersInventory.Get() : nullptr;
    Character* character = player ? player->character.Get() : nullptr;
    ItemInventory* own = m_item_inventory.Get();
    // The list is emptied by the swap before any item is placed, so a nested call during placement
    // finds nothing pending and cannot deliver an item twice.
    std::vector<engine::Ref<engine::GameObject>> pending;
    pending.swap(m_go_crafted);
    for (const auto& ref : pending) {
        engine::GameObject* item = ref.Get();
        if (!item) continue;
        if (pockets && pockets->AddItemToFirstAvailableSpot(item)) continue;
        // Full pockets: at his feet; where the floor refuses it too, back into the dialog.
        if (character && character->PlaceItemAtFeet(item)) {
            engine::Log::Info("no room in the pockets: " + item->GetName() + " dropped at the player's feet",
                              kLog);
            continue;
        }
        if (own && own->AddItemToFirstAvailableSpot(item)) {
            engine::Log::Warning("no room for " + item->GetName() + ": it stays in the crafting dialog",
                                 kLog);
            continue;
        }
        engine::Log::Error("no place for the crafted " + item->GetName(), kLog);
    }
    if (UIInventoryItem* output = m_inventroy_item_output.Get()) output->SetEmpty();
}

// Products are delivered before the inputs, so they get first claim on the free pockets.
void CraftDialogView::ReturnAllItems() {
    PutOutputInPlayerInventory();
    UIInventoryView::ReturnAllItems();
    SetSelected(0);
}

// Clears the preview state and the item bar's override before the base class closes the view.
void CraftDialogView::OnClose() {
    if (UIInventoryItem* output = m_inventroy_item_output.Get()) output->SetEmpty();
    m_Craftables.clear();
    m_bCanCraft = false;
    ClearIntellectLabel();
    if (UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer())
        bar->SetUIKeyNavigationOverrideUp(nullptr, -1);
    UIInventoryView::OnClose();
}

// The dialog can be hidden by something other than its own pop; it then takes itself off the
// stack. The check skips the pop when it has already been removed.
void CraftDialogView::OnHide() {
    UIInventoryView::OnHide();
    if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny(); stack && stack->IsPanelOnStack(this))
        stack->PopPanel(this);
}

void CraftDialogView::OnUse() {
    UIInventoryView::OnUse();
}

// ---------------------------------------------------------------- the controller

void UICraftDialogController::DescribeFields(engine::FieldTable<UICraftDialogController>& /*f*/) {}

// Expects the dialog on the first child of this object. Otherwise the reference stays empty, an
// error is logged and Update ignores the button.
void UICraftDialogController::Awake() {
    engine::Transform* own = GetTransform();
    engine::Transform* first = own->GetChildCount() > 0 ? own->GetChild(0) : nullptr;
    m_UIinventory_items_controller =
        first ? first->GetGameObject()->GetComponent<CraftDialogView>() : nullptr;
    if (!m_UIinventory_items_controller)
        engine::Log::Error("No crafting dialog on the first child of " + GetGameObject()->GetName(),
                           "UICraftDialogController");
}

void UICraftDialogController::Hide() {
    if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny()) stack->PopPanel();
}

void UICraftDialogController::Update() {
    CraftDialogView* dialog = m_UIinventory_items_controller.Get();
    if (!dialog || !PlatformInput::GetButtonUp("Craft")) return;
    // Closing is decided before the game-input and sleep checks, so an open dialog can be closed
    // even while those would forbid opening it.
    if (dialog->IsShowing()) {
        Hide();
        return;
    }
    UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
    Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    if (!stack || !stack->IsGameInputActive() || (character && character->isAsleep)) return;
    if (player) player->UnequipCurrentlyEquippedItem();
    stack->PushPanel(dialog);
}
