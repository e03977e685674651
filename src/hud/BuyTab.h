// The profile's buy tab: a vendor's four items, their prices, and buying one.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "input_ui/TabbedPanel.h"

class Character;
class CharacterStats;
class ItemContainer;
class ItemInventory;
class UIInventoryItem;

// Available for a conscious, awake vendor. Each time it is pushed it holds copies of the vendor's
// stock (empty places skipped, so they fill the first slots); closing destroys the copies. A slot
// is chosen by focusing it (a press focuses it too); moving the focus to the buy button keeps it.
// Below the minimum opinion nothing is sold and every price reads "XXX". Buying moves the copy to
// the player's first free pocket, the price to the vendor, and the name out of his stock.
class BuyTab : public TabbedPanel {
public:
    static constexpr int kNoFreePrice = 999999;

    struct Slots {
        engine::Ref<engine::GameObject> m_Button;
        engine::Ref<UIInventoryItem> m_Item;
        engine::Ref<engine::UILabel> m_Price;
        engine::Ref<engine::UILabel> m_ItemName;
        int m_Cost = -1;
    };

    void OnAdded(engine::GameObject* target) override;
    bool IsAvailable() override { return m_bAvailable; }
    void UpdateTab(bool Focused) override;
    void Initialise() override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnCancel() override;
    void Update() override;

    int selectedSlotIndex() const { return m_selectedSlotIndex; }
    bool CanBuy(int index) const;
    void BuyItem(int index);
    void OnBuyButton() { BuyItem(m_selectedSlotIndex); }
    // A press on a slot focuses it.
    void PressedItem(int index);
    void UpdateMessage();
    void UpdateItemPrices();
    void UpdateItems();
    void UpdateItemName();
    void UpdateBuyButton();
    void ReturnItems();
    // The copy shown in slot i; none when the slot is empty.
    engine::GameObject* ItemInSlot(int index) const;

    static void DescribeFields(engine::FieldTable<BuyTab>& f);

    void Awake() override;

    engine::Ref<ItemContainer> m_item_container;
    engine::Ref<ItemInventory> m_item_inventory;
    std::vector<Slots> m_Slots;
    // The slots as authored: button, picture cell, price and name of each, in slot order.
    std::vector<engine::Ref<engine::GameObject>> m_SlotButtons;
    std::vector<engine::Ref<UIInventoryItem>> m_SlotItems;
    std::vector<engine::Ref<engine::UILabel>> m_SlotPrices;
    std::vector<engine::Ref<engine::UILabel>> m_SlotNames;
    std::string m_normalButtonSprite;
    std::string m_selectedButtonSprite;
    engine::Ref<engine::GameObject> m_buyButton;
    engine::Ref<engine::UILabel> m_MessageText;
    int m_MinimumOPNRequired = 50;
    engine::AudioClip* m_AudioSuccess = nullptr;
    engine::AudioClip* m_AudioFail = nullptr;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_bAvailable = true;
    int m_TargetsOpinion = 0;
    std::string m_TargetsName = "NO NAME";
    int m_TargetsVendorNumber = -1;
    engine::Ref<CharacterStats> m_TargetsStats;
    engine::Ref<Character> m_TargetsCharacter;
    engine::Ref<engine::GameObject> m_LastFocusedObject;
    int m_selectedSlotIndex = -1;
};
