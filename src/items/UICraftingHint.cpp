// The recipe letter: its layouts, slots, title and description, and the second before select closes it.
#include "items/UICraftingHint.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI2DSprite.h"
#include "framework/Localization.h"
#include "hud/UIInventoryItem.h"
#include "input_ui/UIPanelManager.h"
#include "items/CraftedItemTracking.h"
#include "items/ItemCrafting.h"
#include "items/ItemManager.h"

// Fills a letter with the ingredients, result and texts of one recipe and opens it as a panel.
// ShowRecipe looks the product up in the player's ItemCrafting, picks the two- or three-ingredient
// layout, fills the slots through FillSlot and reports the recipe to CraftedItemTracking. OnShow
// restarts the fade and stamps the opening time, which OnSelect reads to decide whether a select
// press may close the letter yet.
ENGINE_REGISTER_COMPONENT(UICraftingHint)

namespace {
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void UICraftingHint::DescribeFields(engine::FieldTable<UICraftingHint>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_letter);
    ENGINE_FIELD(f, m_2ItemRecipe);
    ENGINE_FIELD(f, m_3ItemRecipe);
    ENGINE_FIELD(f, m_2ItemRecipe_Item1);
    ENGINE_FIELD(f, m_2ItemRecipe_Item2);
    ENGINE_FIELD(f, m_3ItemRecipe_Item1);
    ENGINE_FIELD(f, m_3ItemRecipe_Item2);
    ENGINE_FIELD(f, m_3ItemRecipe_Item3);
    ENGINE_FIELD(f, m_Result);
    ENGINE_FIELD(f, m_TitleLabel);
    ENGINE_FIELD(f, m_DescriptionLabel);
    ENGINE_FIELD(f, m_alpha_tween);
    ENGINE_FIELD(f, m_TestItem);
}

UICraftingHint* UICraftingHint::Instance() {
    // The path lookup below serves callers that come before Awake has set s_Instance, or after
    // OnDestroy has cleared it. Its result is not stored.
    if (s_Instance) return s_Instance;
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* child = root ? root->GetTransform()->Find(kPath) : nullptr;
    return child ? child->GetGameObject()->GetComponent<UICraftingHint>() : nullptr;
}

void UICraftingHint::Awake() {
    UICraftingHint* older = s_Instance;
    // The newest letter wins. It is stored before the older one is destroyed, so the older one's
    // OnDestroy sees a different instance and leaves the pointer alone.
    s_Instance = this;
    if (older && older != this) engine::Destroy(older->GetGameObject());
}

void UICraftingHint::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void UICraftingHint::ShowRecipe(const std::string& product) {
    if (product.empty()) return;
    const Player* player = Player::GetInstance();
    const ItemCrafting* book = player ? player->GetComponent<ItemCrafting>() : nullptr;
    const std::optional<ItemCrafting::ItemCombo> recipe =
        book ? book->GetItemComboFromProductName(product) : std::nullopt;
    // Everything that can fail is settled before Show, so an unknown product or a missing player
    // opens no empty letter.
    if (!recipe) return;
    const std::string in1 = recipe->itemIn1.value_or("");
    const std::string in2 = recipe->itemIn2.value_or("");
    const std::string in3 = recipe->itemIn3.value_or("");
    // The third ingredient alone chooses the layout; a missing one was turned into an empty string
    // above.
    const bool three = !in3.empty();
    Show(nullptr);
    SetActive(m_2ItemRecipe.Get(), !three);
    SetActive(m_3ItemRecipe.Get(), three);
    if (three) {
        FillSlot(m_3ItemRecipe_Item1.Get(), in1);
        FillSlot(m_3ItemRecipe_Item2.Get(), in2);
        FillSlot(m_3ItemRecipe_Item3.Get(), in3);
    } else {
        FillSlot(m_2ItemRecipe_Item1.Get(), in1);
        FillSlot(m_2ItemRecipe_Item2.Get(), in2);
    }
    SetActive(m_letter.Get(), true);
    FillSlot(m_Result.Get(), product);
    if (engine::UILabel* title = m_TitleLabel.Get())
        title->SetText(Localization::Get("Text.UI.CraftingHintTitle") + " " +
                       Localization::GetItem(product, false));
    if (engine::UILabel* description = m_DescriptionLabel.Get()) {
        const std::string key = DescriptionKey(product);
        const std::string text = Localization::Get(key);
        // A lookup that returns the key itself is taken as having no text, so the description
        // stays blank instead of showing the raw key.
        description->SetText(text == key ? std::string() : text);
    }
    if (CraftedItemTracking* tracker = CraftedItemTracking::Instance())
        tracker->AddCraftedItem(product, in1, in2, in3, false);
}

// Builds the key from the product's name with its spaces removed: "Blue Key" gives
// "Text.Item.BlueKey.Desc".
std::string UICraftingHint::DescriptionKey(const std::string& product) {
    std::string key = "Text.Item." + product + ".Desc";
    std::erase(key, ' ');
    return key;
}

void UICraftingHint::TestRecipe() {
    if (!m_TestItem.empty()) ShowRecipe(m_TestItem);
}

// Sets the slot's picture and label and returns the localized name. A null slot or empty item
// returns an empty string and leaves the slot untouched; a slot without a picture or label skips
// that part.
std::string UICraftingHint::FillSlot(engine::GameObject* slot, const std::string& item) {
    if (!slot || item.empty()) return {};
    if (auto* picture = slot->GetComponentInChildren<engine::UI2DSprite>(true)) {
        const ItemManager* registry = ItemManager::GetInstance();
        // Without an item registry the picture is cleared, so no earlier recipe's item stays
        // visible.
        picture->SetSprite2D(registry ? UIInventoryItem::PictureOf(registry->GetItemByName(item)) : nullptr);
    }
    const std::string name = Localization::GetItem(item, false);
    if (auto* label = slot->GetComponentInChildren<engine::UILabel>(true)) label->SetText(name);
    return name;
}

void UICraftingHint::OnShow() {
    SimplePanel::OnShow();
    SetActive(m_letter.Get(), true);
    if (engine::TweenAlpha* fade = m_alpha_tween.Get()) {
        // Rewound first, so that a letter opened again fades in from the start.
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    // Stamped at each show, so reopening the letter starts the wait anew.
    m_fOpenedTime = engine::Time::RealtimeSinceStartup();
}

void UICraftingHint::OnClose() {
    SimplePanel::OnClose();
}

void UICraftingHint::OnSelect() {
    // The press that opened the letter, or one made too soon after it, must not close it at once.
    // The comparison is strict: at exactly kOpenWaitTime the letter still stays. The base handler
    // runs either way.
    if (engine::Time::RealtimeSinceStartup() - m_fOpenedTime > kOpenWaitTime) {
        if (UIPanelManager* stack = UIPanelManager::Instance()) stack->PopPanel(this);
    }
    SimplePanel::OnSelect();
}
