// "people": draws the people of the characters atlas dressed, every pose and direction, and saves a PNG.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ToolCommand.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Lays out the characters' sprites as a grid in the scene and photographs a window of it. Sprite
// names are joined from a look in kRows and a pose from Columns, and Place puts each one in its
// cell. Run always places the whole sheet; the row and column options only move the camera and
// size the picture. One frame is run once everything is in place, and then the screen is saved.
constexpr const char* kAtlas = "Atlases/Characters";
constexpr const char* kDirs[] = {"Down", "Left", "Up", "Right"};

// The columns: each standing frame in the four directions, then the lying poses.
std::vector<std::string> Columns() {
    // Nine poses for each of four directions, then three lying ones, make 39 columns: Down is 0 to
    // 8, Left 9 to 17, Up 18 to 26, Right 27 to 35, and the lying poses 36 to 38. These are the
    // numbers --cols takes.
    std::vector<std::string> out;
    for (const char* d : kDirs) {
        const std::string dir(d);
        for (const std::string& f : {"Idle_" + dir, "Walk_" + dir + "_0", "Walk_" + dir + "_1",
                                     "Attack_" + dir + "_0", "Attack_" + dir + "_1", "Carry_" + dir,
                                     "CarryWalk_" + dir + "_0", "Food_" + dir, "FoodWalk_" + dir + "_1"})
            out.push_back(f);
    }
    for (const char* f : {"KO", "Sleep", "Bound"}) out.emplace_back(f);
    return out;
}

// Rows: a body look and the outfit over it ("" for none).
const std::pair<const char*, const char*> kRows[] = {
    {"Body1", ""},       {"Body1", "Inmate"}, {"Body2", "Inmate"}, {"Body3", "Inmate"}, {"Body4", "Inmate"},
    {"Body5", "Inmate"}, {"Body6", "Inmate"}, {"Body7", "Inmate"}, {"Body8", "Inmate"}, {"Body9", "Inmate"},
    {"Body2", "Guard"},  {"Body3", "Guard"},  {"Body4", "Guard"},  {"Body5", "Medic"},  {"Warden", ""},
};

// A name the atlas lacks is reported and its cell left without that sprite; the rest of the sheet
// is still drawn.
void Place(const engine::SpriteAtlas& atlas, const std::string& name, float x, float y, int order) {
    auto sprite = atlas.GetSprite(name);
    if (!sprite) {
        std::fprintf(stderr, "no sprite %s\n", name.c_str());
        return;
    }
    auto* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition({x, y, 0.0f});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(order);
}

const char* const kUsage = "usage: cellbreak-tool people OUT.png [--scale N] [--rows A-B] [--cols A-B]\n";

// "A-B" (0 <= A <= B) or "A" for one row or column; false for anything else, a reversed range too.
bool ParseRange(const std::string& text, int& first, int& last) {
    auto number = [](std::string_view t, int& v) {
        // Digits only, so signs and blanks are refused, and at most six of them, so std::stoi
        // cannot go out of range and throw.
        if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        v = std::stoi(std::string(t));
        return true;
    };
    // Split at the first dash: "3-5" gives 3 and 5, "-5" fails on its empty first half, and
    // "3-5-7" fails because the second half still holds a dash.
    const size_t dash = text.find('-');
    int a = 0, b = 0;
    if (dash == std::string::npos) {
        if (!number(text, a)) return false;
        b = a;
    } else if (!number(std::string_view(text).substr(0, dash), a) ||
               !number(std::string_view(text).substr(dash + 1), b) || a > b) {
        return false;
    }
    // The outputs are written only on success, so a refused range leaves the caller's values
    // alone.
    first = a;
    last = b;
    return true;
}

int Run(const std::vector<std::string>& args) {
    std::string out;
    int scale = 4;
    // A window of the sheet, in cells: first and last row and column (inclusive).
    int row0 = 0, row1 = 1000, col0 = 0, col1 = 1000;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            // std::atoi gives 0 for text that is no number, which the lower limit turns into 1;
            // the scale stays within 1 to 8.
            scale = std::max(1, std::min(8, std::atoi(args[++i].c_str())));
        } else if ((args[i] == "--rows" || args[i] == "--cols") && i + 1 < args.size()) {
            // Bound before the index moves to the value, so the message can still name the option.
            const std::string& option = args[i];
            const std::string& text = args[++i];
            if (!ParseRange(text, option == "--rows" ? row0 : col0, option == "--rows" ? row1 : col1)) {
                std::fprintf(
                    stderr,
                    "cellbreak-tool people: %s wants A-B with 0 <= A <= B, or one number, not \"%s\"\n",
                    option.c_str(), text.c_str());
                return 2;
            }
        } else {
            out = args[i];
        }
    }
    if (out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    engine::ApplicationOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    engine::Application app(options);
    auto atlas = engine::ArtLibrary::GetAtlas(kAtlas);
    if (!atlas) return 1;
    const std::vector<std::string> columns = Columns();
    const float cellW = 1.25f, cellH = 1.75f;
    // The extra row is the one for the indicators and stars below the people.
    const int rows = static_cast<int>(std::size(kRows)) + 1;
    // Upper ends are cut to the sheet first, because the lower ends are then clamped to them. With
    // 16 rows "--rows 14-99" shows 14 to 15, and "--rows 40" shows row 15 alone.
    row1 = std::min(row1, rows - 1);
    col1 = std::min(col1, static_cast<int>(columns.size()) - 1);
    row0 = std::clamp(row0, 0, row1);
    col0 = std::clamp(col0, 0, col1);
    // The extra 0.5 is a margin of 0.25 on each side, the same 0.25 that offsets the sprites
    // below.
    const float widthUnits = (col1 - col0 + 1) * cellW + 0.5f, heightUnits = (row1 - row0 + 1) * cellH + 0.5f;
    // Sixteen pixels a unit times the scale: the whole sheet at scale 4 is 49.25 by 28.5 units, so
    // 3152 by 1824 pixels.
    const int ppu = 16 * scale;
    engine::RenderModule::Get()->SetScreenSize(static_cast<int>(widthUnits * ppu),
                                               static_cast<int>(heightUnits * ppu));
    auto* cam = engine::GameObject::Create("Main Camera");
    // Centres the camera on the window; y is negative because rows run downward from 0.
    cam->GetTransform()->SetPosition(
        {col0 * cellW + widthUnits / 2.0f, -(row0 * cellH + heightUnits / 2.0f), -10.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(heightUnits / 2.0f);
    camera->SetBackgroundColor(engine::Color::FromRGBA32(0x7d818aff));

    int row = 0;
    for (const auto& [body, outfit] : kRows) {
        for (size_t c = 0; c < columns.size(); ++c) {
            // The middle of the column, and 1.25 below the top of the row: the first cell's sprite
            // goes to (0.875, -1.5).
            const float x = 0.25f + cellW * (c + 0.5f), y = -(0.25f + cellH * row + 1.25f);
            Place(*atlas, std::string(body) + "_" + columns[c], x, y, 0);
            // The outfit shares the body's position and has the higher sorting order, so it is
            // drawn over it.
            if (*outfit) Place(*atlas, std::string(outfit) + "_" + columns[c], x, y, 1);
        }
        ++row;
    }
    // The indicators and the hit stars.
    int c = 0;
    // `row` has been counted past the last look by now, so these land in the extra row: fifteen
    // indicator frames in columns 0 to 14, then the stars in 15 to 18.
    for (const char* ind : {"QuestIndicator", "ItemIndicator", "FollowerIndicator"}) {
        for (const char* f : {"_Pop_0", "_Pop_1", "_Pop_2", "_Idle_0", "_Idle_1"}) {
            Place(*atlas, std::string(ind) + f, 0.25f + cellW * (c + 0.5f), -(0.25f + cellH * row + 1.0f), 0);
            ++c;
        }
    }
    for (int i = 0; i < 4; ++i, ++c)
        Place(*atlas, "DustAndStars_" + std::to_string(i), 0.25f + cellW * (c + 0.5f),
              -(0.25f + cellH * row + 1.0f), 0);
    app.Frame(1.0 / 60.0);
    if (!engine::RenderModule::Get()->SaveScreenshot(out)) return 1;
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
}  // namespace

TOOL_COMMAND(people, "people",
             "  people OUT.png [--scale N] [--rows A-B] [--cols A-B]\n"
             "                                          the characters' bodies and outfits in every pose\n",
             Run)
