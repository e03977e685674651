// The recipe book: reading the recipe table, the key and product tables, crafting and previews.
#include "items/ItemCrafting.h"

#include <algorithm>
#include <utility>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CultureCompare.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/ui/CsvReader.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "items/CraftedItemTracking.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "tutorial/TutorialLevelMan.h"

// Turns a recipe table into two lookup maps and crafts items through them. Awake reads the rows
// into craftingCombos, and Start then indexes these by sorted ingredient names in craftDict and by
// product text in recipeDict. Preview and crafting share one lookup from inputs to product text,
// so they agree on what a set can give. A craft settles its checks and makes the new item before
// it consumes an input.
ENGINE_REGISTER_COMPONENT(ItemCrafting)

namespace {

constexpr const char* kLog = "ItemCrafting";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Why the name cannot stand in a recipe; "" when it can.
std::string NameProblem(const std::string& name) {
    if (name.empty()) return "an empty item name";
    if (IsBlank(name.front()) || IsBlank(name.back())) return "blanks around the name \"" + name + "\"";
    // The byte is read as unsigned because a plain char may be signed: bytes from 0x80 up, as in
    // UTF-8 letters, would then be negative and fail the test below.
    for (unsigned char c : name) {
        // This range takes in kKeySeparator (0x1f), which is what keeps the separator out of table
        // names and the joined keys unambiguous.
        if (c < 0x20 || c == 0x7f) return "a control character in the name \"" + name + "\"";
    }
    return {};
}

// "true" or "false" in any case.
std::optional<bool> ParseBool(const std::string& text) {
    if (engine::AsciiEqualsIgnoringCase(text, "true")) return true;
    if (engine::AsciiEqualsIgnoringCase(text, "false")) return false;
    // No value marks text that is neither word, so the caller can tell a bad flag from a false
    // one.
    return std::nullopt;
}

// Why the row is no recipe; "" for a good one.
std::string RowProblem(const std::vector<std::string>& cells) {
    // Must come first: the checks below index cells 0 to 4.
    if (cells.size() != 5) return "expected 5 columns, found " + std::to_string(cells.size());
    const std::string& product = cells[0];
    if (product.empty()) return "the product is empty";
    // Tested before the general count so that a gap in the second column gets its own message
    // instead of "fewer than two ingredients".
    if (cells[2].empty() && !cells[3].empty()) return "a third ingredient without a second";
    if (cells[1].empty() || cells[2].empty()) return "fewer than two ingredients";
    if (!ParseBool(cells[4])) return "shownByDefault \"" + cells[4] + "\" is neither true nor false";
    // Each alternative is checked by itself. As the split trims nothing, "A, B" fails on the blank
    // before B and "A,,B" on an empty name.
    for (const std::string& part : ItemCrafting::SplitProduct(product)) {
        if (std::string problem = NameProblem(part); !problem.empty()) return "product: " + problem;
    }
    for (size_t i = 1; i <= 3; ++i) {
        // Only the third ingredient can still be empty here; the first two were checked above.
        if (cells[i].empty()) continue;
        if (std::string problem = NameProblem(cells[i]); !problem.empty()) return problem;
    }
    return {};
}

std::string Value(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

ItemObject* ItemOf(engine::GameObject* go) {
    return go ? go->GetComponent<ItemObject>() : nullptr;
}

// The player now knows the recipe: its product text and the inputs' names in their order.
void RecordKnownRecipe(const std::string& product, const std::vector<engine::GameObject*>& inputs) {
    CraftedItemTracking* tracker = CraftedItemTracking::Instance();
    if (!tracker) return;
    std::vector<std::string> names;
    for (engine::GameObject* input : inputs) {
        if (const ItemObject* item = ItemOf(input); item && !item->GetName().empty())
            names.push_back(item->GetName());
    }
    // Without one named input there is no recipe to record.
    if (names.empty()) return;
    // Pads with empty strings so that names[1] and names[2] exist: inputs A and B are recorded as
    // "A", "B", "".
    names.resize(3);
    tracker->AddCraftedItem(product, names[0], names[1], names[2], false);
}

}  // namespace

// ---------------------------------------------------------------- ingredient sets

ItemCrafting::CraftCombo::CraftCombo(const std::string& item1, const std::string& item2,
                                     const std::string& item3) {
    items.push_back(item1);
    items.push_back(item2);
    if (!item3.empty()) items.push_back(item3);
}

void ItemCrafting::CraftCombo::AddItem(const std::string& name) {
    if (!name.empty()) items.push_back(name);
}

std::string ItemCrafting::CraftCombo::GetIDString() const {
    // Sorts a copy, so the set keeps its given order. Wood and Nail give the same key as Nail and
    // Wood, while a repeated name stays in the key twice and differs from a single one.
    std::vector<std::string> sorted = items;
    std::sort(sorted.begin(), sorted.end(), engine::CultureLess{});
    std::string key;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i) key += kKeySeparator;
        key += sorted[i];
    }
    return key;
}

// ---------------------------------------------------------------- the recipe table

std::vector<std::string> ItemCrafting::SplitProduct(const std::string& product) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = product.find(',', start);
        // For the last part comma is npos, so the count is larger than what remains and substr
        // stops at the end of the text. Empty text therefore gives one empty part, and a trailing
        // comma adds an empty last part.
        parts.push_back(product.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

ItemCrafting::RecipeTable ItemCrafting::ReadRecipeTable(std::string_view text, const std::string& file) {
    RecipeTable table;
    engine::CsvReader reader(text, engine::CsvReader::Options{.convertEscapedNewlines = false});
    std::vector<std::string> cells;
    if (!reader.ReadRow(cells)) {
        table.errors.push_back(engine::SourceError::At(file, std::max(reader.GetLine(), 1),
                                                       "no header \"" + std::string(kRecipeHeader) + "\""));
        return table;
    }
    std::string header;
    for (size_t i = 0; i < cells.size(); ++i) header += (i ? "," : "") + cells[i];
    // The match is exact, including case and column order, because the rows below are read by
    // column position.
    if (header != kRecipeHeader) {
        table.errors.push_back(engine::SourceError::At(
            file, reader.GetLine(),
            "the header is \"" + header + "\", not \"" + std::string(kRecipeHeader) + "\"; no recipe read"));
        return table;
    }
    std::map<std::string, int> setLines;
    std::map<std::string, int> productLines;
    while (reader.ReadRow(cells)) {
        const int line = reader.GetLine();
        if (std::string problem = RowProblem(cells); !problem.empty()) {
            table.errors.push_back(engine::SourceError::At(file, line, problem + "; row skipped"));
            continue;
        }
        const CraftCombo set(cells[1], cells[2], cells[3]);
        if (auto [it, added] = setLines.emplace(set.GetIDString(), line); !added) {
            table.warnings.push_back(engine::SourceError::At(file, line,
                                                             "a second recipe for the ingredients of line " +
                                                                 std::to_string(it->second) + "; line " +
                                                                 std::to_string(it->second) + " is used"));
        }
        // Compares the whole product text, so "A,B" and "A" count as different products.
        if (auto [it, added] = productLines.emplace(cells[0], line); !added) {
            table.warnings.push_back(engine::SourceError::At(
                file, line,
                "a second recipe for \"" + cells[0] + "\" (line " + std::to_string(it->second) + "); line " +
                    std::to_string(it->second) + " is used"));
        }
        // Repeated recipes are stored too; the first one wins later, in BuildTables. The flag has
        // a value here because RowProblem refused the other texts. combos and lines grow together,
        // so an index means the same row in both.
        table.combos.push_back({cells[0], cells[1], cells[2], cells[3], *ParseBool(cells[4])});
        table.lines.push_back(line);
    }
    // The loop ends on a failed read as well as at the end of the text, so the error is asked for
    // afterwards. Rows read before it stay in the table.
    if (reader.HasError())
        table.errors.push_back(
            engine::SourceError::At(file, reader.GetError().Line, reader.GetError().Message));
    return table;
}

// ---------------------------------------------------------------- tables

void ItemCrafting::Awake() {
    if (m_RecipeTable.empty()) return;
    const std::string file = m_RecipeTable + ".csv";
    const auto* asset = engine::Resources::Load<engine::TextAsset>(m_RecipeTable);
    if (!asset) {
        engine::Log::Error(file + ": the recipe table is missing; nothing can be crafted", kLog);
        return;
    }
    RecipeTable table = ReadRecipeTable(asset->GetText(), file);
    for (const engine::SourceError& error : table.errors) engine::Log::Error(error.ToString(), kLog);
    for (const engine::SourceError& warning : table.warnings) engine::Log::Warning(warning.ToString(), kLog);
    // Appends after entries already in craftingCombos, and those win over the table's rows in
    // BuildTables.
    for (ItemCombo& combo : table.combos) craftingCombos.push_back(std::move(combo));
}

void ItemCrafting::Start() {
    BuildTables();
}

void ItemCrafting::BuildTables() {
    for (const ItemCombo& combo : craftingCombos) {
        const std::string product = Value(combo.finalItem);
        // emplace keeps the first recipe of a product. The two maps may differ: if one set is
        // listed for X and later for Y, craftDict gives only X, while recipeDict holds both.
        recipeDict.emplace(product, combo);
        const CraftCombo set(Value(combo.itemIn1), Value(combo.itemIn2), Value(combo.itemIn3));
        if (!craftDict.count(set.GetIDString())) AddCraftCombination(set, product);
    }
}

void ItemCrafting::AddCraftCombination(const CraftCombo& combo, const std::string& product) {
    if ((combo.IsValid2() || combo.IsValid3()) && !product.empty())
        craftDict.emplace(combo.GetIDString(), product);
}

// Returns a copy, so changing the result leaves the book as it was.
std::optional<ItemCrafting::ItemCombo> ItemCrafting::GetItemComboFromProductName(
    const std::string& product) const {
    auto it = recipeDict.find(product);
    if (it == recipeDict.end()) return std::nullopt;
    return it->second;
}

void ItemCrafting::RemoveEmpty() {
    const auto empty = [](const ItemCombo& c) { return Value(c.finalItem).empty(); };
    const size_t emptyCount =
        static_cast<size_t>(std::count_if(craftingCombos.begin(), craftingCombos.end(), empty));
    // Nothing to close up when no product is empty; when all are empty the list is left untouched.
    if (emptyCount == 0 || emptyCount == craftingCombos.size()) return;
    // The texts close up over the empty slots; each slot keeps its own flag.
    size_t to = 0;
    // The write index never passes the read index, so no text is overwritten before it is copied.
    // Products A, "", C with flags true, false, true become A with true and C with false. The
    // lookup maps are not rebuilt.
    for (size_t from = 0; from < craftingCombos.size(); ++from) {
        if (empty(craftingCombos[from])) continue;
        ItemCombo& slot = craftingCombos[to++];
        const ItemCombo& source = craftingCombos[from];
        slot.finalItem = source.finalItem;
        slot.itemIn1 = source.itemIn1;
        slot.itemIn2 = source.itemIn2;
        slot.itemIn3 = source.itemIn3;
    }
    craftingCombos.resize(craftingCombos.size() - emptyCount);
}

// ---------------------------------------------------------------- crafting

const std::string* ItemCrafting::FindProduct(const std::vector<engine::GameObject*>& inputs) const {
    if (inputs.empty() || inputs.size() > static_cast<size_t>(iMaxNumberCraftElements)) return nullptr;
    CraftCombo set;
    for (engine::GameObject* input : inputs) {
        if (!input) return nullptr;
        // An input without an ItemObject or a name adds nothing to the key, so the match rests on
        // the other inputs.
        if (const ItemObject* item = ItemOf(input)) set.AddItem(item->GetName());
    }
    auto it = craftDict.find(set.GetIDString());
    // The pointer refers into craftDict and holds as long as that entry does; adding other keys to
    // the map does not move it.
    return it == craftDict.end() || it->second.empty() ? nullptr : &it->second;
}

std::vector<std::string> ItemCrafting::GetCraftPreviewItems(
    const std::vector<engine::GameObject*>& inputs) const {
    const std::string* product = FindProduct(inputs);
    return product ? SplitProduct(*product) : std::vector<std::string>{};
}

bool ItemCrafting::Craft(const std::vector<engine::GameObject*>& inputs,
                         std::vector<engine::GameObject*>& output, bool bIsPlayer) {
    const std::string* product = FindProduct(inputs);
    if (!product) return false;
    const std::vector<std::string> parts = SplitProduct(*product);
    // The index must stay within 0 to size - 1, so this relies on Range leaving out its upper
    // bound. The draw comes before the checks, so the intellect needed is that of the drawn item
    // and another try may draw a different one.
    const std::string& name =
        parts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(parts.size())))];
    ItemManager* registry = ItemManager::GetInstance();
    // A missing registry also ends as a null recipeItem, so registry can be used without a further
    // test after the return below.
    const ItemObject* recipeItem = registry ? ItemOf(registry->GetItemByName(name)) : nullptr;
    if (!recipeItem) {
        engine::Log::Error("no item \"" + name + "\" to craft (recipe product \"" + *product + "\")", kLog);
        return false;
    }
    Player* player = Player::GetInstance();
    Character* crafter = player ? player->character.Get() : nullptr;
    CharacterStats* stats = crafter ? crafter->stats.Get() : nullptr;
    // Without a player character or stats the check is skipped.
    if (bIsPlayer && stats &&
        stats->intellect() < static_cast<float>(recipeItem->iIntellectRequirementToCraft)) {
        // Cutting off the fraction of the intellect rounds the shortfall up: a requirement of 5
        // with 3.5 gives 5 - 3 = 2.
        const int missing = recipeItem->iIntellectRequirementToCraft - static_cast<int>(stats->intellect());
        std::string needed = Localization::Get("text.requiredintellect");
        // The length 8 is that of "$NUMBER$"; a text without the marker is shown unchanged.
        if (const size_t at = needed.find("$NUMBER$"); at != std::string::npos)
            needed.replace(at, 8, std::to_string(missing));
        MessageBox::Show(MessageBoxButtons::Okay_Button,
                         Localization::Get("Text.Message.CraftingNotEnoughIntellect") + "\n" + needed, {},
                         nullptr, false, false);
        return false;
    }
    // Must run before the inputs are consumed below, because the names are read from them.
    if (bIsPlayer) RecordKnownRecipe(*product, inputs);
    engine::GameObject* made = registry->InstantiateItemByName(name, false);
    // Leaves before the consuming loop, so the inputs survive when no item could be made.
    if (!made) return false;
    const ItemObject* madeItem = ItemOf(made);
    if (bIsPlayer) {
        auto* source = GetComponent<engine::AudioSource>();
        if (source && CraftComplete) source->PlayOneShot(CraftComplete);
        StatSystem* statistics = StatSystem::TheInstance();
        if (statistics && madeItem && madeItem->itemId > 0) {
            statistics->AddIDStat(StatSystem::CraftItemIDs, madeItem->itemId);
            // A craft in a tutorial level still counts under its item id, but not in this total.
            if (!TutorialLevelMan::IsTutorialLevel())
                statistics->IncStat(StatSystem::CraftedItem_NOTINTUTORIAL, 1.0f);
        }
        if (stats && madeItem && !madeItem->bJobItem) stats->IncrementNumberOfItemsCrafted();
    }
    // The product goes in ahead of the kept inputs, after whatever output already held.
    output.push_back(made);
    for (engine::GameObject* input : inputs) {
        ItemObject* item = ItemOf(input);
        // A kept input is handed back as it is; this branch does not take it out of its container.
        if (!item || !item->bDestroyOnCraft) {
            output.push_back(input);
            continue;
        }
        item->NotifyDestroyed();
        // Out of its container first, so no container keeps a destroyed item.
        item->OnItemUnEquipped(false);
        ItemContainer* container = item->GetParentContainer();
        // An item keeps its parent container after removal, so this one may no longer hold it.
        // RemoveItem then returns false and the item is destroyed here instead. The removal is not
        // silent, so the container's deferred observers hear of it.
        if (!container || !container->RemoveItem(input, true, false)) engine::Destroy(input);
    }
    return true;
}

void ItemCrafting::DescribeFields(engine::FieldTable<ItemCrafting>& f) {
    // Only the table path and the sound are described as fields; the recipe list and both maps are
    // filled by Awake and Start.
    ENGINE_FIELD(f, m_RecipeTable);
    ENGINE_FIELD(f, CraftComplete);
}
