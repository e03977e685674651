// Crafting: the level's recipe book (read from the recipe table) and the crafting of an item from
// two or three others.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SourceError.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

// One on the player's object. The tables are built once at Start from craftingCombos, which the
// recipe table named by m_RecipeTable fills first; until then every lookup finds nothing.
class ItemCrafting : public engine::Component {
public:
    static constexpr int iMaxNumberCraftElements = 3;
    // The recipe table's only accepted header.
    static constexpr std::string_view kRecipeHeader = "finalItem,itemIn1,itemIn2,itemIn3,shownByDefault";
    // Joins the sorted names of a recipe key; no item name may hold it, so two sets never join
    // alike.
    static constexpr char kKeySeparator = '\x1f';

    // A recipe. The product is one item name or several separated by "," (one drawn per craft).
    // Item names; any of them may be absent (null).
    struct ItemCombo {
        std::optional<std::string> finalItem;
        std::optional<std::string> itemIn1;
        std::optional<std::string> itemIn2;
        std::optional<std::string> itemIn3;
        bool shownByDefault = false;
    };

    // An ingredient set: item names in the order given.
    class CraftCombo {
    public:
        CraftCombo() = default;
        // item1 and item2 always; item3 only when not empty.
        CraftCombo(const std::string& item1, const std::string& item2, const std::string& item3);
        // Ignores an empty name.
        void AddItem(const std::string& name);
        bool IsValid2() const { return items.size() == 2; }
        bool IsValid3() const { return items.size() == 3; }
        const std::vector<std::string>& GetItems() const { return items; }
        // The names in culture-aware order joined by kKeySeparator: the order of the set does
        // not matter.
        std::string GetIDString() const;

    private:
        std::vector<std::string> items;
    };

    // What reading a recipe table gave: the good rows in order with their lines, and one message
    // per bad row (its file and line, the row skipped) and per second recipe of a set or a
    // product (a warning naming both lines; the first recipe wins).
    struct RecipeTable {
        std::vector<ItemCombo> combos;
        std::vector<int> lines;
        std::vector<engine::SourceError> errors;
        std::vector<engine::SourceError> warnings;
    };
    // Reads the table text; file names it in the messages. Logs nothing.
    static RecipeTable ReadRecipeTable(std::string_view text, const std::string& file);
    // The product text split on "," (nothing trimmed).
    static std::vector<std::string> SplitProduct(const std::string& product);

    // Resource path of the recipe table read at Awake ("" for none).
    std::string m_RecipeTable;
    std::vector<ItemCombo> craftingCombos;
    engine::AudioClip* CraftComplete = nullptr;
    std::map<std::string, std::string> craftDict;
    std::map<std::string, ItemCombo> recipeDict;

    // Makes the product of the inputs (1 to 3 items) and appends it to output, then each input
    // that is not destroyed on crafting; consumed inputs leave their container and are destroyed.
    // Any refusal changes nothing. The player's craft checks his intellect (a message box when
    // short), sounds and counts; an AI craft does none of that.
    bool Craft(const std::vector<engine::GameObject*>& inputs, std::vector<engine::GameObject*>& output,
               bool bIsPlayer);
    // The names the inputs could give; none without a recipe or outside 1 to 3 inputs.
    std::vector<std::string> GetCraftPreviewItems(const std::vector<engine::GameObject*>& inputs) const;
    // The first recipe with exactly that product text, or none.
    std::optional<ItemCombo> GetItemComboFromProductName(const std::string& product) const;
    bool CraftingItemsReady() const { return !craftDict.empty(); }
    // Adds key -> product when the set holds 2 or 3 names and the product is not empty; a key
    // already there is kept.
    void AddCraftCombination(const CraftCombo& combo, const std::string& product);
    // Drops the recipes with an empty product by moving the later texts forward; the
    // shownByDefault flags stay where they are. Authoring aid.
    void RemoveEmpty();

    static void DescribeFields(engine::FieldTable<ItemCrafting>& f);

    void Awake() override;
    void Start() override;

private:
    // The product text the inputs' names key, or null.
    const std::string* FindProduct(const std::vector<engine::GameObject*>& inputs) const;
    void BuildTables();
};
