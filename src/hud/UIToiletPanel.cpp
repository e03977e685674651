// The toilet view.
#include "hud/UIToiletPanel.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/UIProgressController.h"
#include "items/ItemInventory.h"
#include "regime/ToiletInteraction.h"

// Ties the inventory view to the toilet whose inventory it displays. OnShow finds the toilet on
// the inventory's object, Update follows its refill and blocked state, and the flush button acts
// on it. The Awake, OnShow and Update overrides run the base class's step first.
ENGINE_REGISTER_COMPONENT(UIToiletPanel)

void UIToiletPanel::DescribeFields(engine::FieldTable<UIToiletPanel>& f) {
    f.Inherit<UIInventoryView>();
    ENGINE_FIELD(f, FlushButton);
    ENGINE_FIELD(f, Progress);
}

void UIToiletPanel::Awake() {
    UIInventoryView::Awake();
    engine::GameObject* button = FlushButton.Get();
    if (auto* b = button ? button->GetComponent<engine::UIButton>() : nullptr)
        b->Clicked().Add(this, &UIToiletPanel::FlushToilet);
}

void UIToiletPanel::OnShow() {
    UIInventoryView::OnShow();
    const ItemInventory* inventory = GetItemInventory();
    // Looked up again on each show, so the view follows the current inventory. When it is null,
    // Update stops after the base step.
    toiletInteraction = inventory ? inventory->GetGameObject()->GetComponent<ToiletInteraction>() : nullptr;
}

void UIToiletPanel::FlushToilet() {
    UIInventoryView::OnUse();
    const Player* player = Player::GetInstance();
    // Without a player the toilet is still flushed, with a null character.
    if (ToiletInteraction* toilet = toiletInteraction.Get())
        toilet->Flush(player ? player->character.Get() : nullptr);
    if (UIPanelManager* panels = UIPanelManager::Instance()) panels->PopPanel(this);
}

void UIToiletPanel::Update() {
    UIInventoryView::Update();
    const ToiletInteraction* toilet = toiletInteraction.Get();
    engine::GameObject* button = FlushButton.Get();
    engine::GameObject* bar = Progress.Get();
    UIProgressController* progress = bar ? bar->GetComponent<UIProgressController>() : nullptr;
    if (!toilet) return;
    // A blocked toilet shows neither, even while the flush that blocked it refills.
    if (toilet->IsToiletRefilling() && !toilet->IsBlocked()) {
        if (button && button->ActiveSelf()) button->SetActive(false);
        // Show runs on the change into a refill, Progress on each update during it; m_bBarShown
        // tells the two apart.
        if (progress && !m_bBarShown) progress->Show({});
        m_bBarShown = true;
        if (progress) progress->Progress(toilet->GetToiletRefillPercentage());
        return;
    }
    // Equal values mean the button is in the wrong state: active while blocked, or inactive while
    // not blocked.
    if (button && button->ActiveSelf() == toilet->IsBlocked()) button->SetActive(!toilet->IsBlocked());
    // The flag starts true, so the first update outside a refill hides the bar.
    if (progress && m_bBarShown) progress->Hide();
    m_bBarShown = false;
}
