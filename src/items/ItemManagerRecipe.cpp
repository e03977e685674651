// The recipe of a product as text for the screens that show one.
#include "characters/Player.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "items/ItemCrafting.h"
#include "items/ItemManager.h"

// The recipe comes from the player's own ItemCrafting component, the wording from Localization and
// the sprite from the registry. A null result alone does not mean failure; the text does, being
// empty only without a recipe. The text is cleared before the product is read, so the two must not
// be one string.
std::shared_ptr<engine::Sprite> ItemManager::CreateRecipeString(const std::string& product, std::string& text,
                                                                bool colour_text, bool getImage) {
    text.clear();
    const Player* player = Player::GetInstance();
    const ItemCrafting* crafting = player ? player->GetComponent<ItemCrafting>() : nullptr;
    const std::optional<ItemCrafting::ItemCombo> recipe =
        crafting ? crafting->GetItemComboFromProductName(product) : std::nullopt;
    if (!recipe) {
        engine::Log::Error("no recipe for \"" + product + "\"", "ItemManager");
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Text.Message.RecipeNotFound");
        return nullptr;
    }
    text = Localization::Get("Text.Hint.Recipe");
    // The 6 is the length of "%name%"; a wording without that placeholder stays as it is.
    if (const size_t at = text.find("%name%"); at != std::string::npos)
        text.replace(at, 6, Localization::GetItem(product, colour_text));
    text += "\n";
    for (const std::optional<std::string>* ingredient :
         {&recipe->itemIn1, &recipe->itemIn2, &recipe->itemIn3}) {
        // Absent and empty ingredients get no line, so two filled slots give two lines.
        if (!ingredient->has_value() || (*ingredient)->empty()) continue;
        text += "\n\t" + Localization::GetItem(**ingredient, false);
    }
    if (!getImage) return nullptr;
    const ItemManager* registry = GetInstance();
    return registry ? registry->GetItemImage(product) : nullptr;
}
