// An inventory view: taking items into the player's inventory and putting the bar's item in.
#include <vector>

#include "characters/Character.h"
#include "characters/Player.h"
#include "framework/AIWorldEventMan.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIInventoryView.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

// These handlers move items between the viewed container and the player's inventory. The select
// and pickup buttons lead to TakeFromSelection, which picks a worn item, the selected cell or the
// whole container according to m_selectedItemType and bTakeEmpties; select can also put the item
// chosen in the player's bar into the container. Moves between containers add to the receiver
// first and remove from the giver only once the add succeeded, so a refused item stays where it
// was. Without a player there is no target inventory and nothing moves.
ItemInventory* PlayersInventory() {
    const Player* player = Player::GetInstance();
    return player ? player->playersInventory.Get() : nullptr;
}

}  // namespace

void UIInventoryView::PutSelectedItemIntoPlayersInventory() {
    ItemInventory* viewed = m_item_inventory.Get();
    ItemInventory* mine = PlayersInventory();
    // The player's own view is excluded, because source and target would be the same inventory.
    if (IsPlayersInventory || !viewed || !mine) return;
    engine::GameObject* item = viewed->GetSelectedItem();
    if (!item || !mine->AddItemToFirstAvailableSpot(item)) return;
    PlayClip(added);
    // The add made the player's container the item's parent; the removal leaves that link alone.
    viewed->RemoveSelectedItem();
    // Only a container sitting on a character can count as robbed, and only while that character
    // is knocked out or bound. This comes after the move, so a refused item raises no theft event.
    const Character* owner = viewed->GetComponent<Character>();
    if (owner && (owner->isKnockedOut || owner->isBound)) {
        if (const Player* player = Player::GetInstance())
            AIWorldEventMan::TriggerThieving(player->GetGameObject());
    }
}

void UIInventoryView::PutAllItemsIntoPlayersInventory() {
    // Goes through the virtual ReturnAllItems, so a derived view's override decides what taking
    // everything means.
    if (m_item_inventory) ReturnAllItems();
}

void UIInventoryView::ReturnAllItems() {
    ItemInventory* viewed = m_item_inventory.Get();
    ItemInventory* mine = PlayersInventory();
    if (IsPlayersInventory || !viewed || !mine) return;
    // Accepted items are collected first and removed after the loop, so the indices being walked
    // don't shift. With three items and the second refused, the first and third leave and the
    // second stays.
    std::vector<engine::GameObject*> given;
    for (int i = 0; i < viewed->GetTotalItems(); ++i) {
        viewed->SetCurrentIndex(i);
        engine::GameObject* item = viewed->GetItemAtIndex(i);
        if (item && mine->AddItemToClosestSelection(item)) given.push_back(item);
    }
    // Only what the player took leaves the viewed container; a refused item stays there.
    for (engine::GameObject* item : given) viewed->RemoveItem(item, false);
    viewed->UpdateInventory();
    for (int i = 0; i < static_cast<int>(m_inventoryItems.size()); ++i) RefreshInventorySlot(i);
}

void UIInventoryView::RemoveAllItems(bool destroyItems) {
    for (const auto& ref : m_inventoryItems) ResetInventorySlot(ref.Get());
    if (ItemInventory* viewed = m_item_inventory.Get()) {
        viewed->RemoveAllItems(destroyItems);
        viewed->UpdateInventory();
    }
}

bool UIInventoryView::MoveItem(UIInventoryItem* from, UIInventoryView* /*toView*/, UIInventoryItem* to) {
    return ItemInventory::MoveItem(from, to, false);
}

// ---------------------------------------------------------------- the panel's buttons

void UIInventoryView::TakeFromSelection() {
    ItemInventory* mine = PlayersInventory();
    // Checked before anything is taken off a character, so a full inventory leaves weapon and
    // outfit on him.
    if (!mine || mine->IsFull()) return;
    Character* character = m_character.Get();
    switch (m_selectedItemType) {
        case SelectedItem::none:
            if (bTakeEmpties) {
                PutAllItemsIntoPlayersInventory();
            } else {
                PutSelectedItemIntoPlayersInventory();
            }
            return;
        case SelectedItem::Weapon:
        case SelectedItem::Outfit: {
            if (!character) return;
            const bool weapon = m_selectedItemType == SelectedItem::Weapon;
            ItemObject* taken = weapon ? character->TakeWeapon() : character->TakeOutfit();
            if (!taken) return;
            engine::GameObject* go = taken->GetGameObject();
            // A taken item the inventory still refuses goes back rather than being lost.
            if (!mine->AddItem(go)) {
                if (weapon) {
                    character->GiveWeapon(go);
                } else {
                    character->GiveOutfit(go);
                }
            }
            // Runs whether the item was kept or given back, since both paths changed what the
            // character wears.
            RefreshEquippedItems();
            // The bar needs its own redraw only when it shows the same character as this view.
            if (UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer();
                bar && character == bar->GetCharacter()) {
                bar->RefreshWeaponSlot();
                bar->RefreshOutfitSlot();
            }
            return;
        }
        case SelectedItem::count:
            return;
    }
}

void UIInventoryView::OnSelect() {
    if (CheckUICameraSelected()) {
        BasePanel::OnSelect();
        TakeFromSelection();
    } else {
        // Clearing the selection lets the test below pass, which opens the way from the bar into
        // this container.
        SetSelected(c_InvalidSlotID);
        BasePanel::OnSelect();
    }
    if (m_iCurrentSelection != c_InvalidSlotID || IsPlayersInventory) return;
    UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer();
    ItemInventory* mine = PlayersInventory();
    ItemInventory* viewed = m_item_inventory.Get();
    if (!bar || !mine || !viewed || !bar->CheckUICameraSelected()) return;
    engine::GameObject* item = mine->GetSelectedItem();
    if (!item) return;
    const ItemObject* object = item->GetComponent<ItemObject>();
    // An item in use can't be put away; the bar highlights the refusal and both inventories stay
    // unchanged.
    if (object && object->IsItemInUse()) {
        bar->SetInvalidUseHighlight();
        return;
    }
    if (!viewed->AddItemToFirstAvailableSpot(item)) return;
    mine->RemoveSelectedItem();
    PlayClip(added);
}

void UIInventoryView::OnPickup() {
    BasePanel::OnPickup();
    TakeFromSelection();
}

void UIInventoryView::OnCancel() {
    BasePanel::OnCancel();
    if (UIPanelManager* manager = UIPanelManager::Instance()) manager->PopPanel();
}

void UIInventoryView::OnUse() {
    BasePanel::OnUse();
}
