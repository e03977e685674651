// The pause menu's player page.
#include "hud/PausePlayerPanel.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "hud/ProfileTabPanel.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "world/PictureInPictureController.h"

// Fills the page from the player's character each time it shows, and lets worn things be taken off
// or put on from it. OnShow hands the character to the inherited view, then draws the cells,
// stats, name and inset and links the worn cells with the item bar for key movement. With a
// controller, ToolkitSelectionChanged records which worn cell has the focus and OnSelect acts on
// it, so the record must be made before an outfit can come off. An item taken off goes to the
// pockets, else to the floor, else back on the character, and RedrawWornCells then redraws page
// and bar.
ENGINE_REGISTER_COMPONENT(PausePlayerPanel)

namespace {

constexpr const char* kLog = "PausePlayerPanel";

// The bar takes a fraction and the label the finished text, so a value of 45 sets the bar to 0.45.
// Either widget may be absent, and values outside 0 to 100 are passed on unclamped.
void Put(engine::UISlider* bar, engine::UILabel* label, float value, const std::string& text) {
    if (bar) bar->SetValue(value * 0.01f);
    if (label) label->SetText(text);
}

engine::GameObject* ParentOf(const engine::GameObject* go) {
    const engine::Transform* parent = go ? go->GetTransform()->GetParent() : nullptr;
    return parent ? parent->GetGameObject() : nullptr;
}

// Both sides are tested first, so an unset cell never matches a null object.
bool IsCell(const engine::GameObject* go, const engine::Ref<UIInventoryItem>& cell) {
    return go && cell && go == cell->GetGameObject();
}

// The object the keys move to in a cell: its button.
engine::GameObject* NavigationObjectOf(const UIInventoryItem* cell) {
    // The object found may be a child of the cell, which is why the selection code compares the
    // parent of the selected object with the cell.
    const auto* keys =
        cell ? cell->GetGameObject()->GetComponentInChildren<engine::UIKeyNavigation>(true) : nullptr;
    return keys ? keys->GetGameObject() : nullptr;
}

}  // namespace

std::string PausePlayerPanel::RoundedStat(float value) {
    return ProfileTabPanel::RoundedText(value);
}

std::string PausePlayerPanel::TruncatedStat(float value) {
    // Truncating before the cast leaves no decimals in the text; -3.7 reads -3.
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

bool PausePlayerPanel::ControllerScheme() {
    return engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Controller;
}

void PausePlayerPanel::DescribeFields(engine::FieldTable<PausePlayerPanel>& f) {
    f.Inherit<UIInventoryView>();
    ENGINE_FIELD(f, m_STR);
    ENGINE_FIELD(f, m_SPD);
    ENGINE_FIELD(f, m_INT);
    ENGINE_FIELD(f, m_STR_label);
    ENGINE_FIELD(f, m_SPD_label);
    ENGINE_FIELD(f, m_INT_label);
    ENGINE_FIELD(f, m_players_pip);
    ENGINE_FIELD(f, m_player_name);
}

void PausePlayerPanel::Awake() {
    UIInventoryView::Awake();
    UIInventoryItem* weapon = WeaponSlot.Get();
    auto* button = weapon ? weapon->GetGameObject()->GetComponentInChildren<engine::UIButton>(true) : nullptr;
    // The weapon goes through this click handler whatever the control scheme, so OnSelect has no
    // weapon branch.
    if (button) button->Clicked().Add(this, &PausePlayerPanel::UnequipWeapon);
}

void PausePlayerPanel::Start() {
    UIInventoryView::Start();
    RefreshOutfitSlot();
}

void PausePlayerPanel::RefreshOutfitSlot() {
    UIInventoryItem* cell = OutfitSlot.Get();
    if (!cell) return;
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    const ItemObject* worn = character ? character->outfit() : nullptr;
    engine::GameObject* go = worn ? worn->GetGameObject() : nullptr;
    // The picture is only taken from an object with a SpriteRenderer; a worn outfit without one
    // shows as an empty cell, just as no outfit does.
    if (go && go->GetComponent<engine::SpriteRenderer>()) {
        cell->SetImage(UIInventoryItem::PictureOf(go), go);
        cell->ShowName();
    } else {
        cell->SetEmpty();
    }
}

void PausePlayerPanel::OnShow() {
    Player* player = Player::GetInstance();
    Character* character = player ? player->character.Get() : nullptr;
    // The page's own (empty) inventory, if it has one; the worn cells are the player's.
    m_item_inventory = GetComponent<ItemInventory>();
    // Set before UIInventoryView::OnShow so the view already has the character when it runs.
    m_character = character;
    UIInventoryView::OnShow();
    RefreshOutfitSlot();

    const CharacterStats* stats = character ? character->stats.Get() : nullptr;
    // Without stats the bars and labels keep what they last showed, and the rest of the page is
    // still set up.
    if (!stats) {
        engine::Log::Error("Unable to get the stats off of the player", kLog);
    } else {
        Put(m_STR.Get(), m_STR_label.Get(), stats->strength(), RoundedStat(stats->strength()));
        Put(m_SPD.Get(), m_SPD_label.Get(), stats->speed(), RoundedStat(stats->speed()));
        // Only the text is cut: an intellect of 44.9 reads 44 while the bar stands at 0.449.
        Put(m_INT.Get(), m_INT_label.Get(), stats->intellect(), TruncatedStat(stats->intellect()));
    }
    if (engine::UILabel* name = m_player_name.Get(); name && character && !character->characterName.empty())
        name->SetText(character->characterName);

    if (UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer()) {
        // Slots 0 to 5 all lead up to the outfit cell; without a navigation object there, the
        // bar's links are left alone.
        if (engine::GameObject* up = NavigationObjectOf(OutfitSlot.Get())) {
            for (int slot = 0; slot < 6; ++slot) bar->SetUIKeyNavigationOverrideUp(up, slot);
        }
        // And down from the page's cells to the bar's first.
        engine::GameObject* first = NavigationObjectOf(bar->GetInventorySlotByIndex(0));
        for (const UIInventoryItem* cell : {OutfitSlot.Get(), WeaponSlot.Get()}) {
            const engine::GameObject* keys = NavigationObjectOf(cell);
            // The component is fetched again from its object because the link is written on it. If
            // the bar has no first cell to go to, the old downward link stays.
            if (auto* nav = keys ? keys->GetComponent<engine::UIKeyNavigation>() : nullptr; nav && first)
                nav->m_OnDown = first;
        }
    }
    if (PictureInPictureController* pip = m_players_pip.Get(); pip && player) {
        // The target is set before the jump so that the jump goes to the player, and both come
        // before ShowInset turns the picture on.
        pip->SetTarget(player->GetTransform());
        pip->JumpToTarget();
    }
    ShowInset(true);
}

void PausePlayerPanel::OnHide() {
    UIInventoryView::OnHide();
    ShowInset(false);
    // The page is popped only while it is still on the stack, so a hide that follows its removal
    // does not pop it a second time.
    if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny(); stack && stack->IsPanelOnStack(this))
        stack->PopPanel(this);
}

void PausePlayerPanel::OnClose() {
    UIInventoryView::OnClose();
    ShowInset(false);
    if (UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer()) {
        bar->SetUIKeyNavigationOverrideUp(nullptr, -1);
        bar->ForceClearSelection();
    }
}

void PausePlayerPanel::ShowInset(bool shown) {
    PictureInPictureController* pip = m_players_pip.Get();
    if (!pip) return;
    if (shown) {
        // Activated before Show, and in the other branch hidden before deactivation, so both calls
        // run on an active object.
        pip->GetGameObject()->SetActive(true);
        pip->Show();
    } else {
        pip->Hide();
        pip->GetGameObject()->SetActive(false);
    }
}

void PausePlayerPanel::ToolkitSelectionChanged() {
    if (!ControllerScheme()) {
        UIInventoryView::ToolkitSelectionChanged();
        return;
    }
    const engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    // When nothing is selected the last recorded cell stays in force.
    if (!selected) return;
    const engine::GameObject* parent = ParentOf(selected);
    if (IsCell(parent, OutfitSlot)) {
        m_selectedItem = SelectedItem::Outfit;
    } else if (IsCell(parent, WeaponSlot)) {
        m_selectedItem = SelectedItem::Weapon;
    } else {
        m_selectedItem = SelectedItem::none;
    }
}

void PausePlayerPanel::OnSelect() {
    if (!ControllerScheme()) {
        // The worn cells change only by the page's own rules (the controller's or the weapon
        // button), never by the view's plain take.
        m_selectedItemType = SelectedItem::none;
        UIInventoryView::OnSelect();
        return;
    }
    // A select that arrives while the page is inactive must not change what the player wears.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    m_selectedItemType = SelectedItem::none;
    UIInventoryView::OnSelect();
    const engine::GameObject* selected = engine::UICamera::GetSelectedObject();
    const engine::GameObject* parent = ParentOf(selected);
    Player* player = Player::GetInstance();
    if (!parent || !player) return;

    if (IsCell(parent, OutfitSlot)) {
        TakeOutfitOff(*player);
        return;
    }
    UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer();
    const ItemInventory* pockets = player->playersInventory.Get();
    // From here on the select concerns the item bar: it must hold the selection, and the current
    // pocket must be filled.
    if (!bar || !bar->CheckUICameraSelected() || !pockets || pockets->IsCurrentSelectionEmpty()) return;
    // The argument tells whether the page has an outfit cell. On Nothing, neither redraw nor sound
    // follows.
    if (player->PutOnSelectedItem(static_cast<bool>(OutfitSlot)) == Player::PutOnResult::Nothing) return;
    RedrawWornCells();
    if (player->OutfitEquipSound) PlayUISound(player->OutfitEquipSound);
}

void PausePlayerPanel::TakeOutfitOff(Player& player) {
    ItemInventory* pockets = player.playersInventory.Get();
    Character* character = player.character.Get();
    // Full pockets refuse here, before the floor is ever considered. The recorded selection must
    // also be the outfit.
    if (!pockets || !character || pockets->IsFull() || m_selectedItem != SelectedItem::Outfit) return;
    const Combat* combat = character->combat.Get();
    // A character without Combat is refused too, since it cannot be told whether he is fighting.
    if (player.isInShower() || character->IsAttackAnimPlaying() || !combat || combat->HasCombatants()) return;
    // From here the outfit is off the character, so each path below has to give it a place or put
    // it back.
    ItemObject* taken = character->TakeOutfit();
    if (!taken) return;
    engine::GameObject* go = taken->GetGameObject();
    if (!pockets->AddItemToFirstAvailableSpot(go) && !character->PlaceItemAtFeet(go)) {
        // Neither the pockets nor the floor take it: it stays on rather than being lost.
        engine::Log::Warning("No place for the outfit \"" + go->GetName() + "\"; it stays on", kLog);
        character->GiveOutfit(go);
    }
    RedrawWornCells();
}

void PausePlayerPanel::UnequipWeapon() {
    Player* player = Player::GetInstance();
    Character* character = player ? player->character.Get() : nullptr;
    ItemInventory* pockets = player ? player->playersInventory.Get() : nullptr;
    if (!character || !character->weapon()) return;
    ItemObject* taken = character->TakeWeapon();
    engine::GameObject* go = taken ? taken->GetGameObject() : nullptr;
    if (!go) return;
    // Unlike the outfit, missing or full pockets do not stop this; the weapon is then offered to
    // the floor, and held again if that fails.
    if (!(pockets && pockets->AddItemToFirstAvailableSpot(go)) && !character->PlaceItemAtFeet(go)) {
        engine::Log::Warning("No place for the weapon \"" + go->GetName() + "\"; it stays held", kLog);
        character->GiveWeapon(go);
    }
    RedrawWornCells();
}

void PausePlayerPanel::RedrawWornCells() {
    RefreshEquippedItems();
    RefreshOutfitSlot();
    if (UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer()) {
        bar->RefreshWeaponSlot();
        bar->RefreshOutfitSlot();
    }
}
