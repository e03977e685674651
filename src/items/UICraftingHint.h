// The recipe letter: a product's ingredients with their pictures and names, after a hint is bought
// or read again.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "input_ui/SimplePanel.h"

// One under "UI Root". Two layouts, for two and for three ingredients; every item slot is an
// object with a picture (a UI2DSprite) and a label somewhere below it. Select closes the letter,
// but not in its first second, so the press that bought the hint does not close it at once;
// cancel closes it at any time. Showing it records the recipe as known.
class UICraftingHint : public SimplePanel {
public:
    static constexpr float kOpenWaitTime = 1.0f;

    static constexpr const char* kPath = "UI Crafting Hint";

    // The letter: the one made last, or (before it was first shown, while its object is still
    // inactive) the one under "UI Root"; null when there is none.
    static UICraftingHint* Instance();

    // The product's letter on the panel stack; nothing for an empty product, without the player's
    // recipe book or without a recipe for it.
    void ShowRecipe(const std::string& product);
    // ShowRecipe(m_TestItem) when it is set (for trying the letter out).
    void TestRecipe();
    // The text key of a product's description: "Text.Item." + its name without blanks + ".Desc".
    static std::string DescriptionKey(const std::string& product);
    // The slot's picture and label for the item; the label's text ("" for no slot or no name).
    std::string FillSlot(engine::GameObject* slot, const std::string& item);

    bool ShowsPlayersInventory() override { return false; }
    void OnShow() override;
    void OnClose() override;
    void OnSelect() override;

    static void DescribeFields(engine::FieldTable<UICraftingHint>& f);

    void Awake() override;
    void OnDestroy() override;

    // Scene data.
    engine::Ref<engine::GameObject> m_letter;
    engine::Ref<engine::GameObject> m_2ItemRecipe;
    engine::Ref<engine::GameObject> m_3ItemRecipe;
    engine::Ref<engine::GameObject> m_2ItemRecipe_Item1;
    engine::Ref<engine::GameObject> m_2ItemRecipe_Item2;
    engine::Ref<engine::GameObject> m_3ItemRecipe_Item1;
    engine::Ref<engine::GameObject> m_3ItemRecipe_Item2;
    engine::Ref<engine::GameObject> m_3ItemRecipe_Item3;
    engine::Ref<engine::GameObject> m_Result;
    engine::Ref<engine::UILabel> m_TitleLabel;
    engine::Ref<engine::UILabel> m_DescriptionLabel;
    engine::Ref<engine::TweenAlpha> m_alpha_tween;
    std::string m_TestItem;

    // Real time when it was last shown.
    float m_fOpenedTime = 0.0f;

private:
    static inline UICraftingHint* s_Instance = nullptr;
};
