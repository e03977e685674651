// "recipes check": the recipe table's bad rows and the names in it that are no item template;
// "recipes sheet": every recipe drawn as its ingredients' icons and its product's.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CsvReader.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "framework/ItemObject_XML_Helper.h"
#include "framework/Localization.h"
#include "items/ItemCrafting.h"
#include "items/ItemManager.h"

namespace {

// Checks the recipe table or draws it as a picture, as the first argument says. Both ways get the
// text from ReadTable and have ItemCrafting parse it, so they see the same recipes. Check holds
// every name against the item templates and turns the number of problems into the exit code. Sheet
// makes the items through an ItemManager, copies their icons into a UI laid out row by row, runs
// one frame and saves the screen.
constexpr const char* kTablePath = "Config/Recipes";
constexpr const char* kItemsFolder = "Prefabs/Items";
const char* const kUsage =
    "usage: cellbreak-tool recipes check [FILE]\n"
    "       cellbreak-tool recipes sheet OUT.png\n";

// The table's text and the name it is reported under; false when it cannot be read.
bool ReadTable(const std::string& file, std::string& text, std::string& shownAs) {
    // An empty name stands for the shipped table, loaded as a resource. Its path has no extension,
    // so ".csv" is added to the name that reports show.
    if (file.empty()) {
        const auto* asset = engine::Resources::Load<engine::TextAsset>(kTablePath);
        if (!asset) return false;
        text = asset->GetText();
        shownAs = std::string(kTablePath) + ".csv";
        return true;
    }
    shownAs = file;
    return engine::Files::ReadText(file, text, engine::CsvReader::kMaxBytes);
}

std::set<std::string> ItemTemplateNames() {
    std::set<std::string> names;
    for (const engine::Template* t : engine::Resources::LoadAll<engine::Template>(kItemsFolder)) {
        // The first node of a template's tree carries the item's name; templates with no nodes are
        // passed over. The set folds equal names together.
        if (t && !t->GetTree().nodes.empty())
            names.insert(ItemObject_XML_Helper::CleanName(t->GetTree().nodes[0].name));
    }
    return names;
}

int Check(const std::vector<std::string>& args) {
    // args[0] is the word "check" itself, so the file, if given, is args[1].
    if (args.size() > 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // An empty name is a mistake (an unset variable), not a request for the shipped table.
    if (args.size() == 2 && args[1].empty()) {
        std::fputs("recipes: the table's file name is empty\n", stderr);
        return 2;
    }
    std::string text, shownAs;
    if (!ReadTable(args.size() == 2 ? args[1] : std::string(), text, shownAs)) {
        std::fprintf(stderr, "recipes: cannot read %s\n", args.size() == 2 ? args[1].c_str() : kTablePath);
        return 1;
    }
    engine::ApplicationOptions options;
    engine::Application app(options);
    const ItemCrafting::RecipeTable table = ItemCrafting::ReadRecipeTable(text, shownAs);
    const std::set<std::string> items = ItemTemplateNames();
    // Errors, warnings and unknown names all count, so a table with nothing but a warning also
    // ends in exit code 1.
    int problems = 0;
    for (const engine::SourceError& e : table.errors) std::printf("%s\n", e.ToString().c_str()), ++problems;
    for (const engine::SourceError& e : table.warnings) std::printf("%s\n", e.ToString().c_str()), ++problems;
    for (size_t i = 0; i < table.combos.size(); ++i) {
        const ItemCrafting::ItemCombo& c = table.combos[i];
        // A recipe's product text may name several items, which are checked one by one, followed
        // by the ingredients that are present.
        std::vector<std::string> names = ItemCrafting::SplitProduct(c.finalItem.value_or(""));
        for (const auto* in : {&c.itemIn1, &c.itemIn2, &c.itemIn3})
            if (in->has_value() && !(*in)->empty()) names.push_back(**in);
        for (const std::string& name : names) {
            // Names are not deduplicated: an unknown item used twice in one recipe is printed and
            // counted twice. table.lines runs parallel to table.combos and gives the row's line in
            // the file.
            if (items.count(name)) continue;
            std::printf("%s:%d: \"%s\" is no item template\n", shownAs.c_str(), table.lines[i], name.c_str());
            ++problems;
        }
    }
    std::printf("%s: %zu recipes, %d problems\n", shownAs.c_str(), table.combos.size(), problems);
    return problems ? 1 : 0;
}

// One row per recipe: the ingredients' icons, "=", the products' icons and their English names.
int Sheet(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string text, shownAs;
    // The empty name means that the sheet draws the shipped table only.
    if (!ReadTable({}, text, shownAs)) {
        std::fprintf(stderr, "recipes: cannot read %s\n", kTablePath);
        return 1;
    }
    engine::ApplicationOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    engine::Application app(options);
    const ItemCrafting::RecipeTable table = ItemCrafting::ReadRecipeTable(text, shownAs);
    if (table.combos.empty()) {
        std::fprintf(stderr, "recipes: %s holds no recipe\n", shownAs.c_str());
        return 1;
    }
    // The prefabs have to be loaded before the first icon asks the manager for an item.
    auto* registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
    registry->LoadItemPrefabs();
    constexpr int kCell = 36, kWidth = 420, kScale = 2;
    // In UI units: 36 for each recipe and 4 of margin above and below. Ten recipes give 368, a
    // picture of 840 by 736 pixels at kScale 2.
    const int height = static_cast<int>(table.combos.size()) * kCell + 8;
    engine::RenderModule::Get()->SetScreenSize(kWidth * kScale, height * kScale);
    // The root is as high as the unscaled layout while the screen is kScale times that, so each UI
    // unit covers two pixels.
    engine::UIRoot* root = engine::UIRoot::Create("UI Root", height);
    // Positions are relative to the root, whose origin is the middle of the picture; the new
    // object takes the root's layer.
    const auto place = [&](const std::string& name, float x, float y) -> engine::GameObject* {
        engine::GameObject* go = engine::GameObject::Create(name, root->GetTransform());
        go->SetLayer(root->GetGameObject()->GetLayer());
        go->GetTransform()->SetLocalPosition({x, y, 0.0f});
        return go;
    };
    const auto label = [&](const std::string& words, float x, float y) {
        auto* l = place("Label " + words, x, y)->AddComponent<engine::UILabel>();
        l->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
        l->SetPivot(engine::UIPivot::Left);
        // Set again after the pivot, so that x is the label's left edge even if changing the pivot
        // moved it.
        l->GetTransform()->SetLocalPosition({x, y, 0.0f});
        l->SetFontSize(11);
        l->SetText(words);
    };
    for (size_t row = 0; row < table.combos.size(); ++row) {
        const ItemCrafting::ItemCombo& c = table.combos[row];
        // The middle of the row, counted down from the top edge: with ten recipes row 0 is at 184
        // - 4 - 18 = 162 and row 1 at 126.
        const float y = height / 2.0f - 4.0f - static_cast<float>(row) * kCell - kCell / 2.0f;
        float x = -kWidth / 2.0f + 22.0f;
        const auto icon = [&](const std::string& name) {
            // Captures x by reference and moves it on by 38, which leaves 6 units between icons 32
            // wide.
            auto* sprite = place("Icon " + name, x, y)->AddComponent<engine::UI2DSprite>();
            // A made item has taken its icon from the atlas.
            engine::GameObject* item = registry->InstantiateItemByName(name, true);
            // Without an item or its renderer the icon stays empty but still takes up its place,
            // so the rest of the row does not shift.
            const auto* renderer = item ? item->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (renderer) sprite->SetSprite2D(renderer->GetSprite());
            sprite->SetDimensions(32, 32);
            x += 38.0f;
        };
        std::string ingredients;
        for (const auto* in : {&c.itemIn1, &c.itemIn2, &c.itemIn3}) {
            if (!in->has_value() || (*in)->empty()) continue;
            icon(**in);
            ingredients += (ingredients.empty() ? "" : " + ") + **in;
        }
        // Starts from the place after three ingredient slots, however many were used, so the "="
        // signs line up in one column: x is -74, the sign goes to -88 and the first product to
        // -60.
        x = -kWidth / 2.0f + 22.0f + 3 * 38.0f;
        label("=", x - 14.0f, y);
        x += 14.0f;
        const std::vector<std::string> products = ItemCrafting::SplitProduct(c.finalItem.value_or(""));
        std::string names;
        for (const std::string& product : products) {
            icon(product);
            names += (names.empty() ? "" : ", ") + Localization::GetItem(product, false);
        }
        // x is already one step past the last product. After a single product it is -22, so the
        // names start at -36, 8 units from the icon's right edge.
        label(names, x - 14.0f, y);
        std::printf("row %zu: %s = %s\n", row + 1, ingredients.c_str(), c.finalItem.value_or("").c_str());
    }
    app.Frame(1.0 / 60.0);
    if (!engine::RenderModule::Get()->SaveScreenshot(args[1])) return 1;
    std::printf("wrote %s (%zu recipes)\n", args[1].c_str(), table.combos.size());
    return 0;
}

// Anything but the two known words, no argument included, prints the usage and returns 2.
int Run(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "check") return Check(args);
    if (!args.empty() && args[0] == "sheet") return Sheet(args);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

TOOL_COMMAND(recipes, "recipes",
             "  recipes check [FILE]                 the recipe table's bad rows and unknown item names\n"
             "  recipes sheet OUT.png                every recipe drawn as icons\n",
             Run)
