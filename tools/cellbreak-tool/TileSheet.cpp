// "tilesheet": draws every sprite of an atlas in a grid through the real renderer and saves a PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "SampleRoom.h"
#include "ToolCommand.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Each sprite name gets one grid cell, filled left to right and top to bottom, and the sample room
// is laid out under the last grid row. Run starts the application, sizes the screen from the
// number of rows, places a camera and the sprite objects, then runs a single frame and saves it.
// World y grows upwards, so the picture starts at y = 0 and both the grid and the sample go down
// into negative y.
constexpr int kColumns = 8;
constexpr float kCell = 3.0f;  // world units per grid cell: a 2 x 2 tile block and a gap

// Tiles that repeat across a map are shown as a 2 x 2 block, so their joins can be checked.
bool Tiles(const std::string& name) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "FloorCell" passes, a name with "Floor" further in does not.
    for (const char* p : {"Floor", "Ground", "Wall", "Fence"}) {
        if (name.rfind(p, 0) == 0) return true;
    }
    return false;
}

// A small sample of map pieces put together: a cell, a canteen and a yard, below the grid.
constexpr int kSampleRows = 9;
// A space draws nothing and makes the gaps between the rooms. The first row has 23 characters and
// starts at x = 0.5, so it ends at 23.5, inside the 24 units that 8 columns of 3 give; a longer
// row would run off the right edge. The number of rows also sets the height of the picture.
const char* const kSample[kSampleRows] = {
    // Walls: 1 2 3 4 corners, h v straight, d door. Floors: c cell, k canteen, t concrete. Ground:
    // g grass, p path, w water, e earth, f fence. Furniture on cell or canteen floor: B bed,
    // D desk, C chair, S sink, T toilet, K table.
    "1hhhhhhh2 1hhhhhh2 ffff", "vBcDcSTcv vkkkkkkv gpgg", "vBcCccccv vkKkkKkv gpww",
    "vcccccccv vkCCkCCv gpww", "vcccccccv vkkkkkkv gpgg", "vcccccccv vkkkkkkv gpee",
    "3hhhdhhh4 3hhdhhh4 gpee", "ttttttttttttttttttttppt", "ttttttttttttttttttttppt",
};

void Place(const engine::SpriteAtlas& atlas, const char* name, float x, float y, int order) {
    // A name the atlas lacks is skipped without a message, so an atlas without the map pieces
    // still gives its grid.
    auto sprite = atlas.GetSprite(name);
    if (!sprite) return;
    auto* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition({x, y, 0.0f});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(order);
}

void BuildSample(const engine::SpriteAtlas& atlas, float ox, float oy) {
    for (int ty = 0; ty < kSampleRows; ++ty) {
        for (int tx = 0; kSample[ty][tx]; ++tx) {
            char ch = kSample[ty][tx];
            // Text rows count downwards and world y upwards: row 0 lies one unit below oy, row 8
            // nine units below.
            float x = ox + tx, y = oy - ty - 1.0f;
            const char* floor = nullptr;
            const char* piece = nullptr;
            int order = 1;
            switch (ch) {
                case '1':
                case '2':
                case '3':
                case '4':
                case 'h':
                case 'v':
                    piece = SampleWallPiece(ch);
                    break;
                // A door gets concrete under it, while the other wall pieces are placed with no
                // floor.
                case 'd':
                    floor = "FloorConcrete";
                    piece = SampleWallPiece(ch);
                    break;
                case 'c':
                    floor = "FloorCell";
                    break;
                case 'k':
                    floor = "FloorCanteen";
                    break;
                case 'g':
                    floor = "GroundGrass";
                    break;
                case 'p':
                    floor = "GroundDirtPath";
                    break;
                case 'w':
                    floor = "GroundWater";
                    break;
                case 'e':
                    floor = "GroundEarth";
                    break;
                case 't':
                    floor = "FloorConcrete";
                    break;
                case 'f':
                    floor = "GroundGrass";
                    piece = "FenceH";
                    break;
                // The bed is one sprite over two cells, so both B cells, in rows 1 and 2, get
                // floor but only the lower one places the bed. Moving the bed in the sample means
                // changing this row number too.
                case 'B':
                    floor = "FloorCell";
                    piece = ty == 2 ? "PropBed" : nullptr;
                    break;
                case 'D':
                    floor = "FloorCell";
                    piece = "PropDesk";
                    break;
                // The row tells which room a chair is in: row 2 is the chair in the cell, the
                // others are in the canteen.
                case 'C':
                    floor = ty == 2 ? "FloorCell" : "FloorCanteen";
                    piece = "PropChair";
                    break;
                case 'S':
                    floor = "FloorCell";
                    piece = "PropSink";
                    break;
                case 'T':
                    floor = "FloorCell";
                    piece = "PropToilet";
                    break;
                case 'K':
                    floor = "FloorCanteen";
                    piece = "PropTable";
                    break;
                default:
                    break;
            }
            // The floor has sorting order 0 and the piece 1, so the piece is drawn over the floor
            // of its own cell.
            if (floor) Place(atlas, floor, x, y, 0);
            if (piece) Place(atlas, piece, x, y, order);
        }
    }
}

int Run(const std::vector<std::string>& args) {
    std::string out, atlasPath = "Atlases/MapTiles";
    int scale = 3;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            // atoi gives 0 for a word that is no number, which the limits turn into 1; 20 becomes
            // 8.
            scale = std::max(1, std::min(8, std::atoi(args[++i].c_str())));
        } else if (out.empty()) {
            out = args[i];
        } else {
            atlasPath = args[i];
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: cellbreak-tool tilesheet OUT.png [ATLAS] [--scale N]\n");
        return 2;
    }
    engine::ApplicationOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    engine::Application app(options);
    auto atlas = engine::ArtLibrary::GetAtlas(atlasPath);
    if (!atlas) return 1;
    const auto& names = atlas->GetSpriteNames();
    // Rounds up, so a part-filled last row counts: 17 names give (17 + 7) / 8 = 3 rows.
    int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    float widthUnits = kColumns * kCell, gridUnits = rows * kCell;
    // The grid, one unit for each sample row, and one unit of margin at the bottom.
    float heightUnits = gridUnits + kSampleRows + 1.0f;
    // At the default scale of 3 this is 48 pixels to a world unit, so the picture is 24 * 48 =
    // 1152 pixels wide.
    int ppu = 16 * scale;
    engine::RenderModule::Get()->SetScreenSize(static_cast<int>(widthUnits * ppu),
                                               static_cast<int>(heightUnits * ppu));

    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // The orthographic size is half the visible height, so with the camera at the middle the view
    // reaches from y = 0 down to -heightUnits.
    cam->GetTransform()->SetPosition({widthUnits / 2.0f, -heightUnits / 2.0f, -10.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(heightUnits / 2.0f);
    camera->SetBackgroundColor(engine::Color::FromRGBA32(0x2a2f3aff));

    for (size_t i = 0; i < names.size(); ++i) {
        auto sprite = atlas->GetSprite(names[i]);
        int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Sprite 9 has column 1 and row 1, so x = 3.5 and top = -3.5; its lower row of tiles is
        // placed at y = -5.5. A sprite that is not doubled takes only that lower left place.
        float x = col * kCell + 0.5f, top = -(row * kCell + 0.5f);
        int n = Tiles(names[i]) ? 2 : 1;
        for (int dy = 0; dy < n; ++dy) {
            for (int dx = 0; dx < n; ++dx) {
                auto* go = engine::GameObject::Create(names[i]);
                go->GetTransform()->SetPosition({x + dx, top - 2.0f + dy, 0.0f});
                go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
            }
        }
        // The picture carries no names, so this list, counted from 1, is the key to it.
        std::printf("row %d column %d: %s\n", row + 1, col + 1, names[i].c_str());
    }
    BuildSample(*atlas, 0.5f, -gridUnits);
    app.Frame(1.0 / 60.0);
    if (!engine::RenderModule::Get()->SaveScreenshot(out)) return 1;
    std::printf("wrote %s (%d sprites at %dx)\n", out.c_str(), static_cast<int>(names.size()), scale);
    return 0;
}
}  // namespace

TOOL_COMMAND(tilesheet, "tilesheet",
             "  tilesheet OUT.png [ATLAS] [--scale N]   every sprite of an atlas, drawn in a grid\n", Run)
