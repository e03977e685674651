// The profile's give tab: money and one item handed to the character.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "input_ui/TabbedPanel.h"

class AIOpinionHandler;
class Character;
class ItemContainer;
class ItemInventory;
class UIInventoryItem;

// Available for a conscious character. The money to give is counted with the plus and minus
// buttons in accelerating steps (1 for five presses, 5 up to the ninth, then 25), always between 0
// and the player's money. The give slot holds one item from the player's pockets (select on a
// pocket, or the slot's button with a pocket chosen; the button takes it back when it holds one).
// Give hands over the money, then the item: a full receiver refuses an ordinary item, makes room
// for a delivery and passes a favour item to the favours. The bar shows his opinion of the player,
// flashing green or red when it changes. Closing returns the slot's item to the player.
class GiveTab : public TabbedPanel {
public:
    enum class LastButtonPressed { None = 0, Add = 1, Minus = 2 };

    void OnAdded(engine::GameObject* target) override;
    bool IsAvailable() override { return m_bAvailable; }
    void UpdateTab(bool Focused) override;
    void Initialise() override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnSelect() override;
    void Update() override;

    void AddMoney();
    void RemoveMoney();
    // The slot's button: takes the item back, or with the slot empty puts the chosen pocket's item in.
    void AddItem();
    void GiveButtonPressed();
    void ContainerCallback();
    void UpdateMoney(int ChangeBy);
    int GetNextMoneyAmount() const;
    void ReturnItem();

    // The step of the count-th press in a row.
    static int StepOf(int count);
    // The item in the give slot; none when empty.
    engine::GameObject* GiftItem() const;

    static void DescribeFields(engine::FieldTable<GiveTab>& f);

    void Awake() override;

    engine::Ref<ItemContainer> m_item_container;
    engine::Ref<ItemInventory> m_givetab_item_inventory;
    engine::Ref<UIInventoryItem> m_item;
    engine::Ref<engine::GameObject> m_add_button;
    engine::Ref<engine::UISlider> m_OPN;
    engine::Ref<engine::UILabel> m_Money;
    engine::Ref<engine::UISprite> m_OPNSprite;
    float m_TargetOPN = 0.0f;
    bool m_OPNChanged = false;
    engine::Ref<AIOpinionHandler> m_OpinionComponent;
    float m_ColorFlashTime = 0.0f;
    int m_MoneyGift = 0;
    bool m_bGivingItem = false;
    bool m_bAvailable = true;
    engine::AudioClip* GiveItemSoundEffect = nullptr;
    LastButtonPressed m_eLastButtonPressed = LastButtonPressed::None;
    int m_PressedCount = 0;
    bool m_AllSetUpOk = false;
    // The money buttons and the give button (bound at start; each optional).
    engine::Ref<engine::GameObject> m_PlusButton;
    engine::Ref<engine::GameObject> m_MinusButton;
    engine::Ref<engine::GameObject> m_GiveButton;

private:
    void MoneyPress(LastButtonPressed which);
    void PutInSlot(engine::GameObject* item);
    void ShowBar(float opinion);
    Character* TargetCharacter() const;
    int m_ObserverKey = -1;
    engine::Ref<ItemContainer> m_ObservedContainer;
};
ENGINE_ENUM_NAMES(GiveTab::LastButtonPressed, None, Add, Minus)
