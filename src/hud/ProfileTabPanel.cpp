// The profile's stats tab.
#include "hud/ProfileTabPanel.h"

#include <cmath>
#include <string>

#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UICamera.h"
#include "hud/ProfilePanelController.h"
#include "hud/UIInventoryItem.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

// Fills four stat bars with their labels and two equipment cells from the target character, and
// moves items between those cells and the player's pockets. OnShow copies the values in and
// presets the outfit cell; from then on Update watches the UI focus and ToolkitSelectionChanged
// turns it into m_selectedItem, which OnSelect and OnPickup read to decide which cell they act on.
// A transfer ends in RefreshInventorySlots, so the cells are redrawn from what the character
// really holds. OnSelect also waits for m_panel_loaded, which Show clears and OnShow sets.
void Put(engine::UISlider* bar, engine::UILabel* label, float value) {
    // A stat of 42.5 puts the bar at 0.425 and the label at "42"; either widget may be missing
    // without affecting the other.
    if (bar) bar->SetValue(value * 0.01f);
    if (label) label->SetText(ProfileTabPanel::RoundedText(value));
}

}  // namespace

std::string ProfileTabPanel::RoundedText(float value) {
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour; the integer cast then keeps to_string from printing decimals.
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

Character* ProfileTabPanel::TargetCharacter() const {
    engine::GameObject* t = GetTarget();
    return t ? t->GetComponent<Character>() : nullptr;
}

void ProfileTabPanel::Show(engine::GameObject* o) {
    TabbedPanel::Show(o);
    // A null target is logged but does not stop the call; the later steps each check the target
    // again.
    if (!o) engine::Log::Error("No character to get information from :: ProfileTabPanel", "ProfileTabPanel");
    m_panel_loaded = false;
}

void ProfileTabPanel::OnShow() {
    TabbedPanel::OnShow();
    if (engine::GameObject* t = GetTarget()) {
        RefreshInventorySlots();
        if (const Character* c = t->GetComponent<Character>()) {
            if (const CharacterStats* s = c->stats.Get()) {
                Put(m_STR.Get(), m_STR_label.Get(), s->strength());
                Put(m_SPD.Get(), m_SPD_label.Get(), s->speed());
                Put(m_INT.Get(), m_INT_label.Get(), s->intellect());
            }
        }
        const AIOpinionHandler* opinion = t->GetComponent<AIOpinionHandler>();
        // The player's own profile leaves the opinion widgets untouched, and so does a target
        // without an opinion handler.
        if (!t->CompareTag("Player") && opinion) Put(m_OPN.Get(), m_OPN_label.Get(), opinion->GetOpinion());
    }
    // This preset holds until Update sees a focus different from m_lastFocus, so a select straight
    // after opening acts on the outfit.
    m_selectedItem = SelectedItem::Outfit;
    m_panel_loaded = true;
}

void ProfileTabPanel::Update() {
    engine::GameObject* focus = engine::UICamera::GetSelectedObject();
    // m_lastFocus is compared and not dereferenced, so it may outlive the object it points to.
    if (focus == m_lastFocus) return;
    m_lastFocus = focus;
    ToolkitSelectionChanged();
}

void ProfileTabPanel::ToolkitSelectionChanged() {
    engine::GameObject* focus = engine::UICamera::GetSelectedObject();
    engine::Transform* parent = focus ? focus->GetTransform()->GetParent() : nullptr;
    engine::GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
    // The focused object must be a direct child of the cell's object to count. Focus on the cell
    // itself, or deeper inside it, ends in none, and then select and pick-up move nothing.
    if (parentObject && OutfitSlot && parentObject == OutfitSlot->GetGameObject())
        m_selectedItem = SelectedItem::Outfit;
    else if (parentObject && WeaponSlot && parentObject == WeaponSlot->GetGameObject())
        m_selectedItem = SelectedItem::Weapon;
    else
        m_selectedItem = SelectedItem::none;
}

void ProfileTabPanel::OnSelect() {
    TabbedPanel::OnSelect();
    if (!ProfilePanelController::CanInteract() || !m_panel_loaded) return;
    Character* c = TargetCharacter();
    Player* player = Player::GetInstance();
    ItemInventory* pockets = player ? player->playersInventory.Get() : nullptr;
    engine::GameObject* item = pockets ? pockets->GetSelectedItem() : nullptr;
    // Both ends of the transfer must exist before anything is handed over: a target with a
    // Character, and an item selected in the pockets.
    if (!c || !item) return;
    bool took = false;
    if (m_selectedItem == SelectedItem::Weapon) took = c->GiveWeapon(item);
    if (m_selectedItem == SelectedItem::Outfit) took = c->GiveOutfit(item);
    // The item leaves the pockets after the character has accepted it, so a refused gift stays
    // where it was. With none selected, took is still false and the method ends here.
    if (!took) return;
    pockets->RemoveSelectedItem();
    RefreshInventorySlots();
}

void ProfileTabPanel::OnPickup() {
    TabbedPanel::OnPickup();
    Player* player = Player::GetInstance();
    ItemInventory* pockets = player ? player->playersInventory.Get() : nullptr;
    // Room is checked before the item is taken off the character, so full pockets leave the
    // equipment alone.
    if (!ProfilePanelController::CanInteract() || !pockets || pockets->IsFull()) return;
    Character* c = TargetCharacter();
    if (!c) return;
    ItemObject* taken = nullptr;
    if (m_selectedItem == SelectedItem::Weapon) taken = c->TakeWeapon();
    if (m_selectedItem == SelectedItem::Outfit) taken = c->TakeOutfit();
    if (!taken) return;
    if (!pockets->AddItem(taken->GetGameObject())) {
        // The pockets refused it after all: it goes back on the character rather than nowhere.
        engine::Log::Warning("the pockets refused " + taken->GetGameObject()->GetName() + "; put back",
                             "ProfileTabPanel");
        // m_selectedItem has not changed since the take, so it still names the cell the item came
        // from; none cannot get here because taken would be null.
        if (m_selectedItem == SelectedItem::Weapon)
            c->GiveWeapon(taken->GetGameObject());
        else
            c->GiveOutfit(taken->GetGameObject());
    }
    RefreshInventorySlots();
}

void ProfileTabPanel::RefreshInventorySlots() {
    const Character* c = TargetCharacter();
    if (!c) return;
    auto show = [](UIInventoryItem* cell, ItemObject* item) {
        if (!cell) return;
        auto picture = item ? UIInventoryItem::PictureOf(item->GetGameObject()) : nullptr;
        // The cell is emptied both when there is no item and when the item has no picture.
        if (picture)
            cell->SetImage(picture, item->GetGameObject());
        else
            cell->SetEmpty();
    };
    show(OutfitSlot.Get(), c->outfit());
    show(WeaponSlot.Get(), c->weapon());
}

void ProfileTabPanel::DescribeFields(engine::FieldTable<ProfileTabPanel>& f) {
    // The base panel's fields come first, then the widget references; m_selectedItem and
    // m_panel_loaded are left out because OnShow sets them at run time.
    f.Inherit<TabbedPanel>();
    ENGINE_FIELD(f, m_STR);
    ENGINE_FIELD(f, m_SPD);
    ENGINE_FIELD(f, m_INT);
    ENGINE_FIELD(f, m_OPN);
    ENGINE_FIELD(f, m_STR_label);
    ENGINE_FIELD(f, m_SPD_label);
    ENGINE_FIELD(f, m_INT_label);
    ENGINE_FIELD(f, m_OPN_label);
    ENGINE_FIELD(f, WeaponSlot);
    ENGINE_FIELD(f, OutfitSlot);
}

ENGINE_REGISTER_COMPONENT(ProfileTabPanel)
