// One item cell of an inventory view: the item's picture, its name (fading) and information line.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class TweenScale;
class UI2DSprite;
class UILabel;
}  // namespace engine
class DragAndDropItem;
class ItemInventory;
class ItemObject;
class UIInventoryView;

// Created (Awake) after its children: it takes the picture widget and, when none is set, the name
// label from them, and its pop tween (the first scale tween below it, the second one when the
// first sits on the cell itself: that one is the favour pulse the view drives). The name shows
// for m_fHideDelay seconds of real time, then fades over m_fFadeTime.
class UIInventoryItem : public engine::Component {
public:
    bool bIgnoreByUIController = false;
    bool bAlwaysShowName = false;
    engine::Ref<engine::UILabel> m_label_name;
    engine::Ref<engine::UILabel> m_label_info;
    engine::Ref<engine::UI2DSprite> m_spriteRenderer;
    float m_fShownTime = 0.0f;
    float m_fHideTime = 0.0f;
    float m_fHideDelay = 2.0f;
    float m_fFadeTime = 0.5f;
    bool m_bHiding = false;
    bool m_bWaitingToHide = false;
    bool m_bIsContraband = false;
    bool m_bShowHealth = false;
    bool m_bIsSelected = false;
    // "Text.Item." and the item's localisation name; empty for none.
    std::string m_str_name;
    std::string m_character_id;
    // The name as last composed, before the health suffix.
    std::string m_composed_name;
    engine::Ref<ItemObject> m_item_obj;
    int m_LastHealthValue = 0;
    engine::Ref<engine::TweenScale> m_scale_tween;
    engine::Ref<UIInventoryView> m_InventoryView;
    // The inventory of a cell outside any view.
    engine::Ref<ItemInventory> m_ItemInventory;
    engine::Ref<DragAndDropItem> m_DragAndDropComponent;
    // Raised whenever the cell's item is set or cleared.
    engine::Event<> onItemChanged;

    // No picture in the picture widget (without a widget: no item).
    bool isEmpty() const;
    engine::UI2DSprite* GetImage() const { return m_spriteRenderer.Get(); }
    ItemObject* GetItemObject() const;
    // The shown item's object; null when empty.
    engine::GameObject* GetItem() const;
    UIInventoryView* GetInventoryView() const;
    void SetInventoryView(UIInventoryView* view);
    void SetSelected(bool isSelected);

    // Shows an item; with no item given the cell keeps its item and only the picture changes.
    void SetImage(std::shared_ptr<engine::Sprite> sprite, engine::GameObject* item);
    // Shows a picture under a name key (the item's localisation name replaces it when the cell
    // has an item). A new picture pops once.
    void SetImage(std::shared_ptr<engine::Sprite> sprite, const std::string& name,
                  const std::string& characterId);
    // Clears the picture, the texts and the item.
    void SetEmpty();
    // Shows the name (grey without an item, red for contraband, else green), the owner after
    // "Text.For", the health suffix and the information line.
    void ShowName();
    // Starts the fade at once when the name is waiting to fade.
    void HideName();
    void OnLocalize();
    // Appends " - N%" for an equippable item when its health changed since it was last written
    // (0 at every ShowName, so health 0 adds nothing).
    void SetNameWithHealthPercentage();
    // " [ weapon/tool-or-consumable/component ]", the kinds the item has.
    void ShowAdditionalInfo();
    // The picture of an item: its renderer's sprite, else its icon (an item whose object has not
    // been active yet has no sprite on its renderer); null without a renderer.
    static std::shared_ptr<engine::Sprite> PictureOf(const engine::GameObject* item);
    // 1 when this cell lies further right than the other, -1 further left, 0 level.
    int CompareTo(const UIInventoryItem& other) const;

    static void DescribeFields(engine::FieldTable<UIInventoryItem>& f);

    void Awake() override;
    void Update() override;

private:
    void SetNameAlpha(float alpha);
    std::string ComposeName() const;
};
