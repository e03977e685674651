// An item cell: picture, name with owner and health, information line and the name's fade.
#include "hud/UIInventoryItem.h"

#include <algorithm>
#include <vector>

#include "ai/NamesManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "hud/DragAndDropItem.h"
#include "hud/UIInventoryView.h"
#include "items/ItemEnums.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

// Keeps one cell's picture, name and information line in step with the item it holds, and runs the
// timer that fades the texts. SetImage stores the item and its name key, draws the picture and
// ends in ShowName, which composes the text, restarts the hide delay and calls the health and
// information steps. Update then counts the delay, fades both labels and refreshes the health of a
// selected cell. m_bWaitingToHide and m_bHiding are the fade's state: waiting, fading or, with
// both false, at rest. SetEmpty returns the cell to blank.
ENGINE_REGISTER_COMPONENT(UIInventoryItem)
ENGINE_REGISTER_MESSAGE(UIInventoryItem, "OnLocalize", &UIInventoryItem::OnLocalize)

namespace {

constexpr engine::Color kNoItem{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};
// Contraband and ordinary items have a pair of colours each, the brighter for the name and the
// darker for the information line.
constexpr engine::Color kContrabandName{1.0f, 56.0f / 255.0f, 56.0f / 255.0f, 1.0f};
constexpr engine::Color kItemName{88.0f / 255.0f, 1.0f, 131.0f / 255.0f, 1.0f};
constexpr engine::Color kContrabandInfo{199.0f / 255.0f, 66.0f / 255.0f, 66.0f / 255.0f, 1.0f};
constexpr engine::Color kItemInfo{0.0f, 182.0f / 255.0f, 46.0f / 255.0f, 1.0f};

std::string WithoutBlanks(std::string text) {
    // The lookup key carries no spaces: "Text.Item.Old Key" is looked up as "Text.Item.OldKey".
    std::erase(text, ' ');
    return text;
}

// The first component of the kind below the object, the object itself left out.
template <class T>
T* FirstInChildren(const engine::GameObject* go) {
    // Each child's subtree is searched in turn and the first hit wins, so the order of the
    // children decides which label becomes the name.
    for (engine::Transform* child : go->GetTransform()->GetChildren()) {
        if (T* t = child->GetGameObject()->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
}

void Paint(engine::UILabel* label, engine::Color colour, bool shadow) {
    label->SetColor(colour);
    // The effect is written in both cases, so a cell that last showed contraband loses its shadow
    // when it is used for another item.
    label->SetEffect(shadow ? engine::UILabel::Effect::Shadow : engine::UILabel::Effect::None);
}

}  // namespace

void UIInventoryItem::DescribeFields(engine::FieldTable<UIInventoryItem>& f) {
    ENGINE_FIELD(f, bIgnoreByUIController);
    ENGINE_FIELD(f, bAlwaysShowName);
    ENGINE_FIELD(f, m_label_name);
    ENGINE_FIELD(f, m_label_info);
    ENGINE_FIELD(f, m_spriteRenderer);
    ENGINE_FIELD(f, m_fHideDelay);
    ENGINE_FIELD(f, m_fFadeTime);
    ENGINE_FIELD(f, m_ItemInventory);
    ENGINE_FIELD(f, m_DragAndDropComponent);
}

void UIInventoryItem::Awake() {
    engine::GameObject* self = GetGameObject();
    std::vector<engine::TweenScale*> tweens;
    self->GetComponentsInChildren(tweens, true);
    if (!tweens.empty()) {
        engine::TweenScale* pop = tweens.front();
        // With a tween on the cell itself and one on a child, the child's is taken, because the
        // view switches the cell's own tween on and off as its pulse. A single tween is taken
        // wherever it sits.
        if (tweens.size() >= 2 && pop->GetGameObject() == self) pop = tweens[1];
        m_scale_tween = pop;
        pop->SetEnabled(false);
    }
    // A widget set through the data fields wins; the search only fills a gap.
    if (!m_spriteRenderer) m_spriteRenderer = FirstInChildren<engine::UI2DSprite>(self);
    if (!m_label_name) m_label_name = FirstInChildren<engine::UILabel>(self);
    // Runs after the searches, since it blanks the widgets they found.
    SetEmpty();
}

// ---------------------------------------------------------------- the item shown

bool UIInventoryItem::isEmpty() const {
    const engine::UI2DSprite* picture = m_spriteRenderer.Get();
    // The picture decides, not the item: a blank cell given an item but a null sprite still counts
    // as empty, though GetItem returns its object.
    return picture ? !picture->GetSprite2D() : !m_item_obj;
}

ItemObject* UIInventoryItem::GetItemObject() const {
    return m_item_obj.Get();
}

UIInventoryView* UIInventoryItem::GetInventoryView() const {
    return m_InventoryView.Get();
}

void UIInventoryItem::SetInventoryView(UIInventoryView* view) {
    m_InventoryView = view;
}

engine::GameObject* UIInventoryItem::GetItem() const {
    const ItemObject* item = m_item_obj.Get();
    return item ? item->GetGameObject() : nullptr;
}

void UIInventoryItem::SetSelected(bool isSelected) {
    m_bIsSelected = isSelected;
    if (DragAndDropItem* drag = m_DragAndDropComponent.Get()) drag->SetSelected(isSelected);
}

void UIInventoryItem::SetEmpty() {
    if (engine::UI2DSprite* picture = m_spriteRenderer.Get()) {
        picture->SetEnabled(false);
        picture->SetSprite2D(nullptr);
    }
    if (engine::UILabel* name = m_label_name.Get()) {
        name->SetAlpha(0.0f);
        name->SetText("");
        // With both strings empty, OnLocalize and SetNameWithHealthPercentage return early and
        // cannot write a name back into the blank cell.
        m_str_name.clear();
        m_composed_name.clear();
        m_bHiding = false;
        m_bWaitingToHide = false;
    }
    if (engine::UILabel* info = m_label_info.Get()) {
        info->SetAlpha(0.0f);
        info->SetText("");
    }
    m_item_obj.Reset();
    // Raised last, so a listener that reads the cell finds it already blank. It is raised for a
    // cell that was empty before, too.
    onItemChanged.Raise();
}

void UIInventoryItem::SetImage(std::shared_ptr<engine::Sprite> sprite, engine::GameObject* item) {
    std::string name, owner;
    if (item) {
        name = item->GetName();
        ItemObject* object = item->GetComponent<ItemObject>();
        if (object) {
            owner = object->characterId;
            m_bShowHealth = object->bCanEquip || object->bForceShowHealth;
            m_bIsContraband = object->IsContraband();
        }
        // Stored before the other SetImage is called, because that one takes the localisation name
        // from m_item_obj. Listeners therefore run while the cell still has its former picture and
        // name.
        m_item_obj = object;
        onItemChanged.Raise();
    }
    SetImage(std::move(sprite), name, owner);
}

void UIInventoryItem::SetImage(std::shared_ptr<engine::Sprite> sprite, const std::string& name,
                               const std::string& characterId) {
    m_str_name = name;
    m_character_id = characterId;
    bool showName = false;
    if (!name.empty()) {
        const ItemObject* item = m_item_obj.Get();
        m_str_name = "Text.Item." + (item ? item->LocalisedName() : name);
        showName = true;
    }
    // An inactive cell keeps the new name key and owner, but its picture and texts stay untouched.
    // SetImage has to be called again once it is active, as the view's OnShow does for its cells.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    engine::UI2DSprite* picture = m_spriteRenderer.Get();
    if (picture) {
        picture->SetEnabled(true);
        // Only a different picture is swapped in and popped, so redrawing the same item does not
        // make the cell bounce. A null sprite leaves the former picture in place.
        if (sprite && sprite != picture->GetSprite2D()) {
            picture->SetSprite2D(sprite);
            if (engine::TweenScale* pop = m_scale_tween.Get()) {
                pop->SetEnabled(true);
                pop->PlayForward();
                engine::Ref<engine::TweenScale> ref(pop);
                pop->SetOnFinished([ref] {
                    if (engine::TweenScale* t = ref.Get()) {
                        // Removed before playing back; otherwise the end of the reverse run would
                        // call this again and the pop would repeat.
                        t->ClearOnFinished();
                        t->PlayReverse();
                    }
                });
            }
        }
    }
    if (showName && m_label_name) ShowName();
}

// ---------------------------------------------------------------- texts

std::string UIInventoryItem::ComposeName() const {
    std::string text = Localization::Get(WithoutBlanks(m_str_name));
    if (!m_character_id.empty()) {
        const NamesManager* names = NamesManager::GetInstance();
        const std::optional<std::string> owner = names ? names->GetNameByID(m_character_id) : std::nullopt;
        // Nothing is put between the "Text.For" text and the owner's name, so a gap there has to
        // come from the translation.
        text += " " + Localization::Get("Text.For") + owner.value_or("");
    }
    return text;
}

void UIInventoryItem::ShowName() {
    engine::UILabel* label = m_label_name.Get();
    if (!label || !GetGameObject()->ActiveInHierarchy()) return;
    if (m_str_name.empty()) {
        label->SetText(" ");
        if (engine::UILabel* info = m_label_info.Get()) info->SetText(" ");
        return;
    }
    // The missing item is tested first because m_bIsContraband keeps the previous item's value
    // when a cell is emptied.
    if (!m_item_obj) {
        Paint(label, kNoItem, false);
    } else if (m_bIsContraband) {
        Paint(label, kContrabandName, true);
    } else {
        Paint(label, kItemName, false);
    }
    // Calling this during a fade stops the fade and starts the full delay again.
    m_bHiding = false;
    m_bWaitingToHide = true;
    m_fShownTime = 0.0f;
    label->SetAlpha(1.0f);
    label->SetText(ComposeName());
    // Kept without the health suffix, which must be appended to this text and not to one that
    // already has a percentage. It has to be set before the health step below, which does nothing
    // while it is empty.
    m_composed_name = label->GetText();
    m_LastHealthValue = 0;
    SetNameWithHealthPercentage();
    ShowAdditionalInfo();
}

void UIInventoryItem::HideName() {
    // Acts on a waiting name only, so repeated calls neither restart a running fade nor bring back
    // a name that has gone.
    if (!m_bWaitingToHide || m_bHiding) return;
    m_fShownTime = 0.0f;
    m_fHideTime = 0.0f;
    m_bWaitingToHide = false;
    m_bHiding = true;
}

void UIInventoryItem::OnLocalize() {
    if (m_str_name.empty()) return;
    // Stored as well as shown, so the next health suffix is added to the name in the new language.
    m_composed_name = ComposeName();
    if (engine::UILabel* label = m_label_name.Get()) label->SetText(m_composed_name);
}

void UIInventoryItem::SetNameWithHealthPercentage() {
    const ItemObject* item = m_item_obj.Get();
    engine::UILabel* label = m_label_name.Get();
    if (!item || !label || !m_bShowHealth || m_composed_name.empty()) return;
    const int health = item->GetItemHealth();
    if (health == m_LastHealthValue) return;
    m_LastHealthValue = health;
    // Built from the bare name each time, so one suffix replaces the other: a fall from 80 to 75
    // turns "Key - 80%" into "Key - 75%".
    label->SetText(m_composed_name + " - " + std::to_string(health) + "%");
}

void UIInventoryItem::ShowAdditionalInfo() {
    engine::UILabel* info = m_label_info.Get();
    const ItemObject* item = m_item_obj.Get();
    if (!info || !item || !GetGameObject()->ActiveInHierarchy()) return;
    Paint(info, m_bIsContraband ? kContrabandInfo : kItemInfo, m_bIsContraband);
    info->SetAlpha(1.0f);
    std::string useKind;
    if (!item->eItemFunction.empty()) {
        // An item with a function is a tool when it neither heals nor gives energy, and a
        // consumable when it does either.
        const bool tool =
            item->eHealingValue == ItemHealingEnum::None && item->eEngeryValue == ItemEnergyEnum::None;
        const UIInventoryView* view = m_InventoryView.Get();
        // A tool is named in each view; a consumable only outside the player's own inventory, and
        // a cell without a view counts as outside.
        if (tool) {
            useKind = Localization::Get("Text.UI.Tool");
        } else if (!view || !view->IsPlayersInventory) {
            useKind = Localization::Get("Text.Item.Consumable");
        }
    }
    std::string joined;
    for (const std::string& part :
         {item->IsWeapon() ? Localization::Get("Text.UI.Weapon") : std::string(), useKind,
          item->IsCraftElement() ? Localization::Get("Text.UI.Component") : std::string()}) {
        if (part.empty()) continue;
        // The slash goes only between kinds that are present: with English texts, a tool that is
        // also a component could read " [ Tool/Component ]".
        joined += (joined.empty() ? "" : "/") + part;
    }
    info->SetText(joined.empty() ? std::string() : " [ " + joined + " ]");
}

// ---------------------------------------------------------------- the fade

void UIInventoryItem::SetNameAlpha(float alpha) {
    if (engine::UILabel* name = m_label_name.Get()) name->SetAlpha(alpha);
    if (engine::UILabel* info = m_label_info.Get()) info->SetAlpha(alpha);
}

void UIInventoryItem::Update() {
    const engine::UI2DSprite* picture = m_spriteRenderer.Get();
    engine::UILabel* label = m_label_name.Get();
    // SetEmpty disables the picture, so a blank cell does no work here.
    if (!picture || !picture->IsEnabled() || !label) return;
    // Real time: the container views pause game time, and their names still fade.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (bAlwaysShowName) {
        // The name does not time out in this mode. Once HideName has set the flag, health updates
        // pause until ShowName or SetEmpty clears it.
        if (m_bHiding) return;
    } else {
        if (m_bWaitingToHide) {
            m_fShownTime += dt;
            if (m_fShownTime > m_fHideDelay) {
                m_bWaitingToHide = false;
                m_bHiding = true;
                // Cancels the dt added just below, so the fade begins at full alpha. With a fade
                // time of 0.5 and frames of 0.1 seconds, alpha runs 1.0, 0.8, 0.6 and so on.
                m_fHideTime = -dt;
            }
        }
        if (m_bHiding) {
            m_fHideTime += dt;
            // A fade time of zero hides the texts at once and avoids the division by zero.
            const float alpha = m_fFadeTime > 0.0f ? 1.0f - m_fHideTime / m_fFadeTime : 0.0f;
            SetNameAlpha(alpha);
            if (alpha > 0.0f) return;
            label->SetAlpha(0.0f);
            m_bHiding = false;
            m_bWaitingToHide = false;
        }
    }
    // Reached only when no fade is running; health is polled for the selected cell alone.
    if (m_bIsSelected) SetNameWithHealthPercentage();
}

std::shared_ptr<engine::Sprite> UIInventoryItem::PictureOf(const engine::GameObject* item) {
    const auto* renderer = item ? item->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return nullptr;
    if (renderer->GetSprite()) return renderer->GetSprite();
    const auto* object = item->GetComponent<ItemObject>();
    return object ? engine::ArtLibrary::GetSprite(ItemObject::kIconAtlas, object->LocalisedName()) : nullptr;
}

int UIInventoryItem::CompareTo(const UIInventoryItem& other) const {
    // Only x counts, so two cells one above the other compare as level.
    const float x = GetTransform()->GetPosition().x;
    const float otherX = other.GetTransform()->GetPosition().x;
    return x > otherX ? 1 : (x < otherX ? -1 : 0);
}
