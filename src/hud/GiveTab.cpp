// The give tab.
#include "hud/GiveTab.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIInventoryView.h"
#include "input_ui/MessageBox.h"
#include "input_ui/TabbedParentPanel.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "jobs/QuestManager.h"
#include "platform/StatSystem.h"

namespace {
// Moves money and one item from the player to the character whose panel is open, and animates a
// bar of that character's opinion. The item sits in a slot container between the two inventories:
// PutInSlot brings it in, GiveButtonPressed passes it on, and AddItem or ReturnItem takes it back.
// Changes in the slot reach the picture through ContainerCallback, which OnShow registers with the
// container. Initialise must have found the bar, its sprite and the money label before OnShow and
// Update touch them. Failed moves put the item back where it came from.
constexpr const char* kLog = "GiveTab";
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kRose{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kFall{0.1f, 0.0f, 0.0f, 1.0f};

Character* PlayerCharacter() {
    Player* p = Player::GetInstance();
    return p ? p->character.Get() : nullptr;
}

ItemInventory* PlayerPockets() {
    Character* c = PlayerCharacter();
    return c ? c->item_inventory.Get() : nullptr;
}

int PlayerMoney() {
    const Character* c = PlayerCharacter();
    return c && c->stats ? c->stats->money : 0;
}

// The gifts the achievements count, besides every item gift.
struct CameoGift {
    const char* receiver;
    int itemId;
    int stat;
};
// An entry counts only when both the receiver's characterID and the item's id match; its stat then
// rises on top of the general gift count.
constexpr CameoGift kCameoGifts[] = {
    {"Zorvik", 1016, StatSystem::RingGivenToVantle},
    {"Trobe", 1017, StatSystem::AShaveGivenToPelloc},
    {"Lunem", 1018, StatSystem::TBagGivenToTuvrel},
};
}  // namespace

void GiveTab::Awake() {
    const std::pair<engine::Ref<engine::GameObject>*, void (GiveTab::*)()> bindings[] = {
        {&m_PlusButton, &GiveTab::AddMoney},
        {&m_MinusButton, &GiveTab::RemoveMoney},
        {&m_add_button, &GiveTab::AddItem},
        {&m_GiveButton, &GiveTab::GiveButtonPressed},
    };
    // The table holds the addresses of the fields, so each reference is resolved here. An unset
    // reference or an object without a button is skipped, and the other buttons still work.
    for (const auto& [ref, handler] : bindings) {
        engine::GameObject* g = ref->Get();
        if (auto* b = g ? g->GetComponent<engine::UIButton>() : nullptr) b->Clicked().Add(this, handler);
    }
}

Character* GiveTab::TargetCharacter() const {
    engine::GameObject* t = GetTarget();
    return t ? t->GetComponent<Character>() : nullptr;
}

// Returns the first entry that still resolves to an object, skipping empty references. Null means
// an empty slot, or no container at all.
engine::GameObject* GiveTab::GiftItem() const {
    const ItemContainer* box = m_item_container.Get();
    if (!box) return nullptr;
    for (const auto& item : box->GetContents()) {
        if (item.Get()) return item.Get();
    }
    return nullptr;
}

// Availability is decided here and kept in m_bAvailable, so a knock-out that comes later shows
// only after the next OnAdded.
void GiveTab::OnAdded(engine::GameObject* target) {
    TabbedPanel::OnAdded(target);
    SetTarget(target);
    const Character* c = target ? target->GetComponent<Character>() : nullptr;
    m_bAvailable = c && !c->isKnockedOut;
}

void GiveTab::UpdateTab(bool Focused) {
    TabbedPanel::UpdateTab(Focused);
    ShowHeader(m_bAvailable);
}

void GiveTab::Initialise() {
    TabbedPanel::Initialise();
    // The flag only ever goes from false to true. OnShow and Update use the three widgets without
    // null checks on the strength of it.
    if (!m_AllSetUpOk && m_OPN && m_Money && m_OPNSprite) m_AllSetUpOk = true;
    m_bGivingItem = false;
}

void GiveTab::OnShow() {
    TabbedPanel::OnShow();
    // Registers once per container: showing the tab again with the same one adds no second
    // observer. The old container is released first, because its key is overwritten by the new
    // one.
    if (ItemContainer* box = m_item_container.Get(); box && box != m_ObservedContainer.Get()) {
        if (ItemContainer* old = m_ObservedContainer.Get()) old->UnRegisterObservingContainer(m_ObserverKey);
        m_ObserverKey = box->RegisterObeservingContainer([this] { ContainerCallback(); });
        m_ObservedContainer = box;
    }
    // Called directly as well, since the slot may have changed before the observer was registered.
    ContainerCallback();
    engine::GameObject* t = GetTarget();
    if (!m_AllSetUpOk || !t || t->CompareTag("Player")) return;
    m_OpinionComponent = t->GetComponent<AIOpinionHandler>();
    const AIOpinionHandler* opinion = m_OpinionComponent.Get();
    if (!opinion) return;
    // Taking the current opinion as the target keeps Update from seeing a change on opening, so
    // the bar starts in place without a flash. An opinion of 40 puts the slider at 0.4.
    m_TargetOPN = opinion->GetOpinion();
    m_OPN->SetValue(m_TargetOPN * 0.01f);
    m_OPNSprite->SetColor(kRed);
    m_MoneyGift = 0;
    m_Money->SetText("0");
    m_OPNChanged = false;
    m_ColorFlashTime = 0.0f;
    m_eLastButtonPressed = LastButtonPressed::None;
    m_PressedCount = 0;
}

// Redraws the slot's cell from what the container holds now, so it can be called at any time and
// any number of times. The container calls it as an observer, and the methods here call it after
// their own moves.
void GiveTab::ContainerCallback() {
    UIInventoryItem* cell = m_item.Get();
    if (!cell) return;
    engine::GameObject* item = GiftItem();
    if (!item) {
        cell->SetEmpty();
        return;
    }
    cell->SetImage(UIInventoryItem::PictureOf(item), item);
}

void GiveTab::Update() {
    if (!IsShowing() || !m_AllSetUpOk) return;
    const AIOpinionHandler* opinion = m_OpinionComponent.Get();
    if (!opinion) return;
    const float now = opinion->GetOpinion();
    // Real seconds: the tab stops game time.
    const float dt = engine::Time::UnscaledDeltaTime();
    // A new opinion only sets the flash colour and restarts the timer; the fade and the bar's
    // movement begin on the next frame. A further change during the animation restarts the flash
    // towards the newer value.
    if (now != m_TargetOPN) {
        m_OPNSprite->SetColor(now > m_TargetOPN ? kRose : kFall);
        m_TargetOPN = now;
        m_OPNChanged = true;
        m_ColorFlashTime = 1.0f;
        return;
    }
    if (!m_OPNChanged) return;
    // The timer falls from 1 to 0 at half a unit per second, so a flash lasts two seconds. The
    // blend starts from the sprite's present colour each frame, and at timer 0 the factor is 1,
    // which lands on kRed.
    m_ColorFlashTime = std::max(0.0f, m_ColorFlashTime - 0.5f * dt);
    const float f = 1.0f - m_ColorFlashTime;
    const engine::Color c = m_OPNSprite->GetColor();
    m_OPNSprite->SetColor(
        {c.r + (kRed.r - c.r) * f, c.g + (kRed.g - c.g) * f, c.b + (kRed.b - c.b) * f, 1.0f});
    const float goal = m_TargetOPN * 0.01f;
    const float bar = m_OPN->GetValue();
    const float step = 0.5f * dt;
    // The bar moves half its length per second: from 0.4 to 0.6 takes 0.4 seconds. The last step
    // assigns the goal itself rather than overshooting, which the exact comparison below depends
    // on.
    m_OPN->SetValue(std::abs(goal - bar) <= step ? goal : bar + (goal > bar ? step : -step));
    if (m_OPN->GetValue() == goal && m_ColorFlashTime <= 0.0f) m_OPNChanged = false;
}

// Puts the selected pocket's item in the slot, swapping it with one already there. Both callers
// pass the pockets' selected item, and RemoveSelectedItem relies on that.
void GiveTab::PutInSlot(engine::GameObject* item) {
    ItemInventory* pockets = PlayerPockets();
    ItemContainer* box = m_item_container.Get();
    if (!pockets || !box || !item) return;
    // Remembered before anything moves, so that a refused item or the swapped one can go into the
    // same pocket.
    const int selected = pockets->GetCurrentIndex();
    engine::GameObject* earlier = GiftItem();
    // The earlier item leaves first, so the slot is free when the new one is added.
    if (earlier) box->RemoveItem(earlier, false, true);
    pockets->RemoveSelectedItem();
    if (!box->AddItem(item, true, false, true)) {
        // The slot refused it: it goes back where it was.
        engine::Log::Warning("the give slot refused the item; it stays in the pockets", kLog);
        pockets->AddItemToSlot(item, selected);
        if (earlier) box->AddItem(earlier, true, false, true);
        return;
    }
    // The earlier item takes the pocket the new one just left; if that pocket refuses it, the
    // first free one is tried.
    if (earlier && !pockets->AddItemToSlot(earlier, selected)) pockets->AddItemToFirstAvailableSpot(earlier);
    PlayUISound(GiveItemSoundEffect);
    ContainerCallback();
}

void GiveTab::OnSelect() {
    TabbedPanel::OnSelect();
    ItemInventory* pockets = PlayerPockets();
    const engine::GameObject* focus = engine::UICamera::GetSelectedObject();
    const engine::GameObject* add = m_add_button.Get();
    if (add && focus == add) {
        AddItem();
        return;
    }
    const Player* player = Player::GetInstance();
    const auto* bar = player ? dynamic_cast<const UIInventoryView*>(player->InventoryPanel()) : nullptr;
    // A selection counts as a pocket only when the player's inventory bar holds the UI selection;
    // selecting something else in the tab moves nothing.
    if (!pockets || !bar || !bar->CheckUICameraSelected()) return;
    if (engine::GameObject* chosen = pockets->GetSelectedItem()) PutInSlot(chosen);
}

void GiveTab::AddItem() {
    // Using the slot's button ends a run of money presses, so the next plus or minus starts again
    // at a step of 1.
    m_eLastButtonPressed = LastButtonPressed::None;
    ItemInventory* pockets = PlayerPockets();
    engine::GameObject* item = GiftItem();
    if (!pockets) return;
    if (!item) {
        if (engine::GameObject* chosen = pockets->GetSelectedItem()) PutInSlot(chosen);
        return;
    }
    // Checked before the item is taken out, so with full pockets it never leaves the slot.
    if (pockets->IsFull()) {
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.NPCInventoryFull");
        return;
    }
    if (ItemContainer* box = m_item_container.Get()) box->RemoveItem(item, false, true);
    if (!pockets->AddItemToFirstAvailableSpot(item)) {
        engine::Log::Warning("the pockets refused the item back; it stays in the give slot", kLog);
        if (ItemContainer* box = m_item_container.Get()) box->AddItem(item, true, false, true);
    }
    ContainerCallback();
}

// The count includes the present press. Ten plus presses in a row add 5 x 1, then 4 x 5, then 25,
// which makes 50 if the player has that much.
int GiveTab::StepOf(int count) {
    if (count < 6) return 1;
    if (count < 10) return 5;
    return 25;
}

int GiveTab::GetNextMoneyAmount() const {
    return StepOf(m_PressedCount);
}

// Counts the press before asking for the step. Changing direction starts a new run at 1, so after
// ten plus presses the first minus takes off 1, not 25.
void GiveTab::MoneyPress(LastButtonPressed which) {
    if (m_eLastButtonPressed == which) {
        ++m_PressedCount;
    } else {
        m_PressedCount = 1;
        m_eLastButtonPressed = which;
    }
    const int step = GetNextMoneyAmount();
    UpdateMoney(which == LastButtonPressed::Add ? step : -step);
}

void GiveTab::AddMoney() {
    MoneyPress(LastButtonPressed::Add);
}

void GiveTab::RemoveMoney() {
    MoneyPress(LastButtonPressed::Minus);
}

void GiveTab::UpdateMoney(int ChangeBy) {
    engine::UILabel* label = m_Money.Get();
    if (!label) return;
    // The inner max keeps the upper bound from dropping below 0, as clamp needs ordered bounds.
    // With 30 money and 25 counted, a step of 25 stops at 30.
    m_MoneyGift = std::clamp(m_MoneyGift + ChangeBy, 0, std::max(0, PlayerMoney()));
    label->SetText(std::to_string(m_MoneyGift));
}

// Settles the money first and on its own: a gift of money alone ends at the empty slot check, and
// an item refused later does not bring the money back.
void GiveTab::GiveButtonPressed() {
    m_eLastButtonPressed = LastButtonPressed::None;
    Character* receiver = TargetCharacter();
    if (!receiver) return;
    Character* giver = PlayerCharacter();
    // Clamped again: the player's money may have changed since it was counted.
    const int money = std::clamp(m_MoneyGift, 0, std::max(0, PlayerMoney()));
    if (money > 0 && giver && giver->stats) {
        receiver->GiveMoney(money, giver);
        giver->stats->money -= money;
    }
    m_MoneyGift = 0;
    if (engine::UILabel* label = m_Money.Get()) label->SetText("0");

    engine::GameObject* item = GiftItem();
    if (!item) return;
    ItemContainer* box = m_item_container.Get();
    ItemInventory* theirs = receiver->item_inventory.Get();
    ItemContainer* theirBox = theirs ? theirs->GetItemContainer() : nullptr;
    if (theirs) theirs->UpdateInventory();
    const ItemObject* io = item->GetComponent<ItemObject>();
    // Read while the item is still in the slot, because the achievement check at the end runs
    // after it has changed hands or been used up.
    const int itemId = io ? io->itemId : 0;
    bool handed = false;
    // A full receiver has three outcomes: a delivery may free a place and go on to the normal
    // handover, a favour item is offered to QuestManager, and another item is left to GiveItem to
    // accept or refuse.
    if (theirBox && theirBox->IsFull()) {
        if (io && io->IsDeliveryItem()) {
            // Room for the delivery: his first item that is not a favour's goes.
            for (const auto& ref : theirBox->GetContents()) {
                engine::GameObject* g = ref.Get();
                const ItemObject* other = g ? g->GetComponent<ItemObject>() : nullptr;
                if (other && !other->IsQuestItem()) {
                    // The loop stops right after the removal, so it does not walk on through
                    // contents that have just changed.
                    theirBox->RemoveItem(g, true, true);
                    break;
                }
            }
            theirs->UpdateInventory();
        }
        if (io && io->IsQuestItem() && theirBox->IsFull()) {
            // If no favour takes it, the item simply stays in the slot.
            if (!QuestManager::ItemWasGivenToCharacter(receiver, item)) return;
            // A favour took it, but his pockets have no room: it goes nowhere.
            engine::Log::Info("a favour item given to full pockets was used up: " + item->GetName(), kLog);
            if (box) box->RemoveItem(item, true, true);
            handed = true;
        } else if (theirBox->IsFull()) {
            // The flag makes ReturnItem do nothing while the item is between owners, so hiding or
            // closing the tab during GiveItem cannot pull it back to the pockets. It is cleared on
            // success and on refusal.
            m_bGivingItem = true;
            if (box) box->RemoveItem(item, false, true);
            const bool took = receiver->GiveItem(item, giver);
            m_bGivingItem = false;
            if (!took) {
                if (box && item) box->AddItem(item, true, false, true);
                ContainerCallback();
                MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.NPCInventoryFull");
                return;
            }
            handed = true;
        }
    }
    // The normal handover, for a receiver with room, including one who just gained it for a
    // delivery. QuestManager is told only after GiveItem has accepted the item.
    if (!handed) {
        m_bGivingItem = true;
        if (box) box->RemoveItem(item, false, true);
        if (!receiver->GiveItem(item, giver)) {
            m_bGivingItem = false;
            if (box && item) box->AddItem(item, true, false, true);
            ContainerCallback();
            MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.NPCInventoryFull");
            return;
        }
        QuestManager::ItemWasGivenToCharacter(receiver, item);
        m_bGivingItem = false;
    }
    ContainerCallback();
    // Reached only when an item was handed over; money alone does not count here.
    if (StatSystem* stats = StatSystem::TheInstance()) {
        stats->IncStat(StatSystem::GiveItem, 1.0f);
        const std::string id = receiver->characterID.value_or("");
        for (const CameoGift& g : kCameoGifts) {
            if (id == g.receiver && itemId == g.itemId) stats->IncStat(g.stat, 1.0f);
        }
    }
    if (TabbedParentPanel* parent = GetParent()) parent->UpdateTabs();
}

// Both OnHide and OnClose call this. Whichever comes second finds the slot empty and does nothing.
void GiveTab::ReturnItem() {
    if (m_bGivingItem) return;
    engine::GameObject* item = GiftItem();
    ItemInventory* pockets = PlayerPockets();
    if (!item || !pockets) return;
    if (ItemContainer* box = m_item_container.Get()) box->RemoveItem(item, false, true);
    if (!pockets->AddItemToFirstAvailableSpot(item)) {
        // No free pocket (he cannot have filled them while the tab was open, but never lose it).
        engine::Log::Warning("no free pocket for the give slot's item; it stays in the slot", kLog);
        if (ItemContainer* box = m_item_container.Get()) box->AddItem(item, true, false, true);
    }
    ContainerCallback();
}

void GiveTab::OnHide() {
    TabbedPanel::OnHide();
    m_OpinionComponent = nullptr;
    ReturnItem();
}

void GiveTab::OnClose() {
    TabbedPanel::OnClose();
    m_OpinionComponent = nullptr;
    ReturnItem();
}

void GiveTab::DescribeFields(engine::FieldTable<GiveTab>& f) {
    f.Inherit<TabbedPanel>();
    ENGINE_FIELD(f, m_item_container);
    ENGINE_FIELD(f, m_givetab_item_inventory);
    ENGINE_FIELD(f, m_item);
    ENGINE_FIELD(f, m_add_button);
    ENGINE_FIELD(f, m_OPN);
    ENGINE_FIELD(f, m_Money);
    ENGINE_FIELD(f, m_OPNSprite);
    ENGINE_FIELD(f, GiveItemSoundEffect);
    ENGINE_FIELD(f, m_PlusButton);
    ENGINE_FIELD(f, m_MinusButton);
    ENGINE_FIELD(f, m_GiveButton);
}

ENGINE_REGISTER_COMPONENT(GiveTab)
