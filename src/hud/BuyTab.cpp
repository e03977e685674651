// The buy tab.
#include "hud/BuyTab.h"

#include <algorithm>
#include <cmath>

#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "framework/Localization.h"
#include "hud/UIInventoryItem.h"
#include "input_ui/ControllerMapping.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "tutorial/TutorialLevelMan.h"

namespace {
// Initialise asks for the vendor's places 0 to 3.
constexpr int kStockPlaces = 4;
const engine::Color kWontSell{1.0f, 0.176f, 0.176f, 1.0f};
const engine::Color kWillSell{0.34f, 0.88f, 0.2f, 1.0f};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kGreen{0.34f, 0.88f, 0.2f, 1.0f};
const engine::Color kRed{1.0f, 0.176f, 0.176f, 1.0f};

// May return null; the helpers below turn that into an answer that prevents buying.
Character* PlayerCharacter() {
    Player* p = Player::GetInstance();
    return p ? p->character.Get() : nullptr;
}

// A missing character or missing stats counts as no money, so any price above 0 is out of reach.
int PlayerMoney() {
    const Character* c = PlayerCharacter();
    return c && c->stats ? c->stats->money : 0;
}

// A missing inventory counts as full. CanBuy therefore refuses, and BuyItem can use item_inventory
// without a check of its own.
bool PlayerPocketsFull() {
    const Character* c = PlayerCharacter();
    return !c || !c->item_inventory || c->item_inventory->IsFull();
}

bool OnTvBox() {
    const ControllerMapping* m = ControllerMapping::instance();
    return m && m->isRunningFireTV();
}
}  // namespace

// Joins four parallel scene arrays into one slot list. The button array sets the number of slots;
// where another array is shorter, that part of the slot stays empty and the update methods skip
// it.
void BuyTab::Awake() {
    m_Slots.clear();
    for (size_t i = 0; i < m_SlotButtons.size(); ++i) {
        Slots s;
        s.m_Button = m_SlotButtons[i];
        if (i < m_SlotItems.size()) s.m_Item = m_SlotItems[i];
        if (i < m_SlotPrices.size()) s.m_Price = m_SlotPrices[i];
        if (i < m_SlotNames.size()) s.m_ItemName = m_SlotNames[i];
        m_Slots.push_back(s);
        engine::GameObject* g = s.m_Button.Get();
        if (auto* b = g ? g->GetComponent<engine::UIButton>() : nullptr) {
            // Captured by value, so each button's handler keeps its own slot number after the loop
            // has moved on.
            const int index = static_cast<int>(i);
            b->Clicked().Add([this, index] { PressedItem(index); }, this);
        }
    }
    engine::GameObject* buy = m_buyButton.Get();
    if (auto* b = buy ? buy->GetComponent<engine::UIButton>() : nullptr)
        b->Clicked().Add(this, &BuyTab::OnBuyButton);
}

void BuyTab::OnAdded(engine::GameObject* target) {
    TabbedPanel::OnAdded(target);
    SetTarget(target);
    // Everything about the previous target is cleared first, so a target without a Character
    // leaves the tab unavailable, and its vendor number of -1 makes Initialise stock nothing.
    m_bAvailable = false;
    m_TargetsName = "NO NAME";
    m_TargetsVendorNumber = -1;
    m_TargetsStats = nullptr;
    m_TargetsCharacter = nullptr;
    Character* c = target ? target->GetComponent<Character>() : nullptr;
    if (!c) return;
    m_TargetsName = c->characterName;
    m_TargetsStats = c->stats;
    m_TargetsCharacter = c;
    // Worked out once per added target; UpdateTab shows or hides the header from this stored
    // value.
    m_bAvailable = c->IsVendor() && !c->isKnockedOut && !c->isAsleep;
    m_TargetsVendorNumber = c->m_VendorHandle;
}

void BuyTab::UpdateTab(bool Focused) {
    TabbedPanel::UpdateTab(Focused);
    ShowHeader(m_bAvailable);
}

void BuyTab::Initialise() {
    TabbedPanel::Initialise();
    ItemContainer* box = m_item_container.Get();
    ItemManager* items = ItemManager::GetInstance();
    if (m_TargetsVendorNumber == -1 || !box || !items) return;
    for (int place = 0; place < kStockPlaces; ++place) {
        const std::string name = items->GetVendorItem(place, m_TargetsVendorNumber);
        if (name.empty()) continue;
        engine::GameObject* copy = items->InstantiateItemByName(name, false);
        if (!copy) {
            engine::Log::Warning("the vendor's stock names an unknown item: " + name, "BuyTab");
            continue;
        }
        // A copy the box refuses has no other owner, so it is destroyed here.
        if (!box->AddItem(copy, true, false, true)) engine::Destroy(copy);
    }
}

// Slot numbers count only the live items in the box, not raw positions: contents of A, null, B
// give A for 0, B for 1 and null for 2. After a sale the later items therefore move up one slot,
// and pictures, prices and names must all be refreshed.
engine::GameObject* BuyTab::ItemInSlot(int index) const {
    const ItemContainer* box = m_item_container.Get();
    if (!box || index < 0) return nullptr;
    int at = 0;
    for (const auto& ref : box->GetContents()) {
        engine::GameObject* g = ref.Get();
        if (!g) continue;
        if (at++ == index) return g;
    }
    return nullptr;
}

void BuyTab::OnShow() {
    TabbedPanel::OnShow();
    const Character* c = m_TargetsCharacter.Get();
    // Fractions are cut off towards zero, so an opinion of 59.9 counts as 59 and misses a minimum
    // of 60.
    if (const AIOpinionHandler* opinion = c ? c->GetComponent<AIOpinionHandler>() : nullptr)
        m_TargetsOpinion = static_cast<int>(std::trunc(opinion->GetOpinion()));
    UpdateMessage();
    UpdateItemPrices();
    UpdateItems();
    if (!OnTvBox()) engine::UICamera::SetSelectedObject(nullptr);
    // Comes after UpdateItems, which may set a selection from the current focus. With -1, CanBuy
    // refuses and the buy button starts disabled.
    m_selectedSlotIndex = -1;
    UpdateBuyButton();
}

void BuyTab::UpdateMessage() {
    engine::UILabel* label = m_MessageText.Get();
    if (!label) return;
    const bool sells = m_TargetsOpinion >= m_MinimumOPNRequired;
    std::string text = Localization::Get(sells ? "Text.BuyItem.WillSellNew" : "Text.BuyItem.WontSellNew");
    // The search resumes behind the inserted name, so a name that itself contains the marker
    // cannot cause an endless loop. With "Hi $NAME$" and "Bob", the 6 characters at position 3 are
    // replaced and the search goes on from 6.
    for (size_t at = text.find("$NAME$"); at != std::string::npos;
         at = text.find("$NAME$", at + m_TargetsName.size()))
        text.replace(at, 6, m_TargetsName);
    label->SetText(text);
    label->SetColor(sells ? kWillSell : kWontSell);
}

void BuyTab::UpdateItemPrices() {
    const bool sells = m_TargetsOpinion >= m_MinimumOPNRequired;
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        Slots& s = m_Slots[i];
        engine::UILabel* price = s.m_Price.Get();
        if (!price || !s.m_Item) continue;
        engine::GameObject* item = ItemInSlot(static_cast<int>(i));
        const ItemObject* io = item ? item->GetComponent<ItemObject>() : nullptr;
        if (item && !io) continue;
        if (!io) {
            // Marks the slot as empty; CanBuy refuses this cost.
            s.m_Cost = -1;
            price->SetText("");
            price->SetColor(kGrey);
            continue;
        }
        int cost = io->GetPurchaseValue();
        // No item is given away: a purchase value of 0 is replaced by the fixed price.
        if (cost == 0) cost = kNoFreePrice;
        s.m_Cost = cost;
        // The real cost stays in m_Cost even when "XXX" is shown; an unwilling vendor is stopped
        // by the opinion test in CanBuy, not by the price.
        price->SetText(sells ? "$ " + std::to_string(cost) : "XXX");
        // White means the purchase is affordable from a willing vendor. Having exactly the price
        // is enough: 20 in hand for a cost of 20 shows white.
        price->SetColor(sells && PlayerMoney() >= cost ? engine::Color::white() : kGrey);
    }
}

void BuyTab::UpdateItems() {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        UIInventoryItem* cell = m_Slots[i].m_Item.Get();
        if (!cell) continue;
        engine::GameObject* item = ItemInSlot(static_cast<int>(i));
        if (item) {
            cell->SetImage(UIInventoryItem::PictureOf(item), item);
        } else {
            cell->SetEmpty();
        }
    }
    UpdateItemName();
}

// Derives the selection from the UI focus instead of keeping it separately. A slot is selected
// only if its button has the focus and it holds an item with an ItemObject; every other slot gets
// a blank name and the normal sprite. Callers refresh the buy button afterwards, since that
// depends on the index set here.
void BuyTab::UpdateItemName() {
    engine::GameObject* focus = engine::UICamera::GetSelectedObject();
    m_selectedSlotIndex = -1;
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        Slots& s = m_Slots[i];
        engine::GameObject* button = s.m_Button.Get();
        engine::GameObject* item = ItemInSlot(static_cast<int>(i));
        const ItemObject* io = item ? item->GetComponent<ItemObject>() : nullptr;
        auto* ui = button ? button->GetComponent<engine::UIButton>() : nullptr;
        if (button && focus == button && io) {
            if (engine::UILabel* name = s.m_ItemName.Get()) {
                name->SetText(Localization::GetItem(io, false));
                name->SetColor(io->IsContraband() ? kRed : kGreen);
            }
            if (ui && !m_selectedButtonSprite.empty())
                ui->SetStateSprite(engine::UIButton::State::Normal, m_selectedButtonSprite);
            m_selectedSlotIndex = static_cast<int>(i);
            continue;
        }
        if (engine::UILabel* name = s.m_ItemName.Get()) name->SetText(" ");
        if (ui && !m_normalButtonSprite.empty())
            ui->SetStateSprite(engine::UIButton::State::Normal, m_normalButtonSprite);
    }
    // Update compares against this, so the slots are rebuilt only when the focus moves.
    m_LastFocusedObject = focus;
}

void BuyTab::Update() {
    if (!IsShowing()) return;
    engine::GameObject* focus = engine::UICamera::GetSelectedObject();
    // Focus moving to the buy button must not count as a change: UpdateItemName would find no
    // focused slot, drop the selection to -1 and disable the button just as the player reaches it.
    if (focus == m_LastFocusedObject.Get() || (focus && focus == m_buyButton.Get())) return;
    UpdateItemName();
    UpdateBuyButton();
}

// Selects a slot without buying. The focus has to be set before UpdateItemName, which reads the
// selection from it.
void BuyTab::PressedItem(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_Slots.size()) return;
    if (engine::GameObject* button = m_Slots[static_cast<size_t>(index)].m_Button.Get())
        engine::UICamera::SetSelectedObject(button);
    UpdateItemName();
    UpdateBuyButton();
}

void BuyTab::UpdateBuyButton() {
    engine::GameObject* buy = m_buyButton.Get();
    if (auto* b = buy ? buy->GetComponent<engine::UIButton>() : nullptr)
        b->SetIsEnabled(CanBuy(m_selectedSlotIndex));
}

// The index test comes first, both to turn away -1 for no selection and to protect the access to
// m_Slots. The cost is the one stored by the last UpdateItemPrices, while money, pockets and the
// item itself are looked up anew.
bool BuyTab::CanBuy(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_Slots.size()) return false;
    if (m_TargetsOpinion < m_MinimumOPNRequired) return false;
    const int cost = m_Slots[static_cast<size_t>(index)].m_Cost;
    return cost != -1 && PlayerMoney() >= cost && !PlayerPocketsFull() && ItemInSlot(index);
}

void BuyTab::BuyItem(int index) {
    engine::GameObject* item = ItemInSlot(index);
    Character* buyer = PlayerCharacter();
    // Checked again because money or pocket space may have changed since the buy button was last
    // refreshed.
    if (!CanBuy(index) || !item || !buyer) {
        PlayUISound(m_AudioFail, m_Volume);
        return;
    }
    const int cost = m_Slots[static_cast<size_t>(index)].m_Cost;
    ItemContainer* box = m_item_container.Get();
    // The item leaves the box before it enters the pockets, so it is not held by both. If the
    // pockets refuse it, it goes back into the box, and no money has moved yet.
    box->RemoveItem(item, false, true);
    if (!buyer->item_inventory->AddItemToFirstAvailableSpot(item)) {
        engine::Log::Warning("the pockets refused a bought item; nothing was sold", "BuyTab");
        box->AddItem(item, true, false, true);
        PlayUISound(m_AudioFail, m_Volume);
        return;
    }
    // Payment follows only once the item is in the pockets. A buyer with 50 paying 20 keeps 30,
    // and the vendor gains the same 20 if its stats are still there.
    buyer->stats->money -= cost;
    if (!TutorialLevelMan::IsTutorialLevel()) {
        if (StatSystem* stats = StatSystem::TheInstance())
            stats->IncStat(StatSystem::BuyAnItem_NOTINTUTORIAL, 1.0f);
    }
    if (CharacterStats* vendor = m_TargetsStats.Get()) vendor->money += cost;
    if (ItemManager* items = ItemManager::GetInstance()) {
        const ItemObject* io = item->GetComponent<ItemObject>();
        // Initialise fills the box from the item manager's stock, so the sale has to be recorded
        // there as well as in the box.
        items->RemoveVendorItem(io ? io->GetName() : item->GetName(), m_TargetsVendorNumber);
    }
    if (!OnTvBox()) engine::UICamera::SetSelectedObject(nullptr);
    m_selectedSlotIndex = -1;
    PlayUISound(m_AudioSuccess, m_Volume);
    // UpdateItems also recomputes the selection from the focus, and UpdateItemPrices stores the
    // costs of items that moved up a slot. The buy button depends on both, so it comes last.
    UpdateItems();
    UpdateItemPrices();
    UpdateBuyButton();
}

// Hiding, closing and cancelling all end here, so unsold copies do not stay in the box. The
// vendor's stock is untouched, because only a completed purchase calls RemoveVendorItem.
void BuyTab::ReturnItems() {
    if (ItemContainer* box = m_item_container.Get()) box->RemoveAllItems(true);
}

void BuyTab::OnHide() {
    TabbedPanel::OnHide();
    ReturnItems();
}

void BuyTab::OnClose() {
    TabbedPanel::OnClose();
    ReturnItems();
}

void BuyTab::OnCancel() {
    TabbedPanel::OnCancel();
    ReturnItems();
}

void BuyTab::DescribeFields(engine::FieldTable<BuyTab>& f) {
    f.Inherit<TabbedPanel>();
    ENGINE_FIELD(f, m_item_container);
    ENGINE_FIELD(f, m_item_inventory);
    ENGINE_FIELD(f, m_SlotButtons);
    ENGINE_FIELD(f, m_SlotItems);
    ENGINE_FIELD(f, m_SlotPrices);
    ENGINE_FIELD(f, m_SlotNames);
    ENGINE_FIELD(f, m_normalButtonSprite);
    ENGINE_FIELD(f, m_selectedButtonSprite);
    ENGINE_FIELD(f, m_buyButton);
    ENGINE_FIELD(f, m_MessageText);
    ENGINE_FIELD(f, m_MinimumOPNRequired);
    ENGINE_FIELD(f, m_AudioSuccess);
    ENGINE_FIELD(f, m_AudioFail);
    ENGINE_FIELD(f, m_Volume);
    ENGINE_FIELD(f, m_Pitch);
}

ENGINE_REGISTER_COMPONENT(BuyTab)
