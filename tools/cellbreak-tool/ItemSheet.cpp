// "itemsheet": every item template's icon with its English name, drawn through the real renderer.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "engine/core/Application.h"
#include "engine/core/DataRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "framework/ItemObject_XML_Helper.h"
#include "framework/Localization.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {
// Lays out item icons and names in a grid and saves the picture as a PNG. Run reads the arguments,
// starts an Application, has the ItemManager load its prefabs, and keeps only the template names
// that manager can look up. The length of that list fixes the screen size and the UIRoot height,
// so it has to be complete before any widget is made. Each name then gets an icon object and a
// label object under the root, and one frame is run before the screenshot. The exit code is 2 for
// bad arguments, 1 when nothing is found or saved, and 0 on success.
constexpr int kColumns = 4;
constexpr int kCellWidth = 150;  // unscaled pixels per grid cell
// Leaves 4 pixels of vertical space around the 32-pixel icons.
constexpr int kCellHeight = 36;
constexpr const char* kItemsFolder = "Prefabs/Items";

// Resource paths of every item template, in name order.
std::vector<std::string> ItemTemplatePaths() {
    std::vector<std::string> paths;
    for (const std::string& root : engine::DataRoots::All()) {
        const std::filesystem::path folder = std::filesystem::path(root) / "Resources" / kItemsFolder;
        std::error_code ec;
        // With an error code the iterator starts at its end instead of throwing when the folder
        // can't be opened, so a data root without this folder adds nothing.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.path().extension() != ".xml") continue;
            const std::string path = std::string(kItemsFolder) + "/" + entry.path().stem().string();
            // The same item file under two data roots gives the same resource path, which must
            // appear only once on the sheet.
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
        }
    }
    // Directory iteration has no defined order; sorting keeps each item in the same cell from one
    // run to the next.
    std::sort(paths.begin(), paths.end());
    return paths;
}

int Run(const std::vector<std::string>& args) {
    std::string out;
    int scale = 2;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            // atoi gives 0 for text that is no number, which the clamp turns into 1; likewise 20
            // becomes 8.
            scale = std::max(1, std::min(8, std::atoi(args[++i].c_str())));
        } else if (out.empty()) {
            out = args[i];
        } else {
            // A second file name empties the first one, so the check below ends in the usage text.
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: cellbreak-tool itemsheet OUT.png [--scale N]\n");
        return 2;
    }
    engine::ApplicationOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    engine::Application app(options);

    auto* registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
    // Has to come before the GetItemByName calls below, which decide what goes on the sheet.
    registry->LoadItemPrefabs();
    std::vector<std::string> names;
    for (const std::string& path : ItemTemplatePaths()) {
        const auto* t = engine::Resources::Load<engine::Template>(path);
        if (!t || t->GetTree().nodes.empty()) continue;
        // The name comes from the template's root node, not from its file name, because items are
        // looked up and instantiated by that name.
        const std::string name = ItemObject_XML_Helper::CleanName(t->GetTree().nodes[0].name);
        if (registry->GetItemByName(name)) names.push_back(name);
    }
    if (names.empty()) {
        std::fprintf(stderr, "itemsheet: no item templates under %s\n", kItemsFolder);
        return 1;
    }
    // Rounds up so a partly filled last row still counts: 9 items give (9 + 3) / 4 = 3 rows.
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    // The extra 8 pixels are a margin of 4 above the first row and 4 below the last; 3 rows make
    // 600 by 116.
    const int width = kColumns * kCellWidth, height = rows * kCellHeight + 8;
    // Only the screen size is multiplied by the scale. The root keeps the plain height, so the
    // positions below stay in unscaled pixels.
    engine::RenderModule::Get()->SetScreenSize(width * scale, height * scale);
    engine::UIRoot* root = engine::UIRoot::Create("UI Root", height);

    for (size_t i = 0; i < names.size(); ++i) {
        engine::GameObject* item = registry->InstantiateItemByName(names[i], true);
        const auto* renderer = item ? item->GetComponent<engine::SpriteRenderer>() : nullptr;
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // The root's origin is the centre of the sheet. With a width of 600, column 0 starts at
        // -300 + 6 = -294 and column 3 at 156.
        const float left = -width / 2.0f + col * kCellWidth + 6.0f;
        // The middle of the row, with y pointing up: at a height of 116, rows 0, 1 and 2 lie at
        // 36, 0 and -36.
        const float y = height / 2.0f - 4.0f - row * kCellHeight - kCellHeight / 2.0f;

        engine::GameObject* icon = engine::GameObject::Create("Icon " + names[i], root->GetTransform());
        icon->SetLayer(root->GetGameObject()->GetLayer());
        icon->GetTransform()->SetLocalPosition({left + 16.0f, y, 0.0f});
        auto* sprite = icon->AddComponent<engine::UI2DSprite>();
        // An item without a SpriteRenderer, or one that could not be instantiated, keeps its cell
        // but gets no picture.
        if (renderer) sprite->SetSprite2D(renderer->GetSprite());
        sprite->SetDimensions(32, 32);

        engine::GameObject* text = engine::GameObject::Create("Name " + names[i], root->GetTransform());
        text->SetLayer(root->GetGameObject()->GetLayer());
        auto* label = text->AddComponent<engine::UILabel>();
        label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
        // The pivot keeps the widget where it is: place it afterwards.
        label->SetPivot(engine::UIPivot::Left);
        text->GetTransform()->SetLocalPosition({left + 36.0f, y, 0.0f});
        label->SetFontSize(11);
        // The raw template name stands in when there is no item to ask for its English name.
        label->SetText(item ? Localization::GetItem(item->GetComponent<ItemObject>(), false) : names[i]);
        std::printf("row %d column %d: %s\n", row + 1, col + 1, names[i].c_str());
    }
    // The widgets reach the picture only by being rendered, so a frame has to run before the
    // screenshot.
    app.Frame(1.0 / 60.0);
    if (!engine::RenderModule::Get()->SaveScreenshot(out)) return 1;
    std::printf("wrote %s (%d items at %dx)\n", out.c_str(), static_cast<int>(names.size()), scale);
    return 0;
}
}  // namespace

TOOL_COMMAND(itemsheet, "itemsheet",
             "  itemsheet OUT.png [--scale N]         every item's icon with its English name\n", Run)
