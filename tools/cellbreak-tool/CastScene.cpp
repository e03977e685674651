// "cast": a small hand-built cell block with the prison's cast standing in it, facing every way, saved as a
// PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "SampleRoom.h"
#include "ToolCommand.h"
#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using Dir = Character::eDirection;

// A 16 x 9 room: walls round a cell floor with a canteen corner; furniture on top.
constexpr int kW = 16, kH = 9;
// Row 0 is the top of the room. Each string needs kW characters, since BuildRoom reads that many
// from each row. The letters c and k are bare floor; the others also name a wall, door or piece of
// furniture in BuildRoom's switch.
const char* const kRoom[kH] = {
    "1hhhhhhhhhhhhhh2", "vBccDccSTckkkkkv", "vccccccccckkKkkv", "vccccccccckkkkkv", "vccccccccckkCkkv",
    "vccccccccckkkkkv", "vccccccccckkkkkv", "vccccccccckkkkkv", "3hhhhhhdhhhhhhh4",
};

// A name the atlas lacks is skipped silently and leaves a gap in the picture, not an error.
void Tile(const engine::SpriteAtlas& atlas, const char* name, float x, float y, int order) {
    auto sprite = atlas.GetSprite(name);
    if (!sprite) return;
    auto* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition({x, y, 0.0f});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(order);
}

void BuildRoom(const engine::SpriteAtlas& atlas) {
    // Rows run downward while y runs upward: row 0 lies between y = -1 and 0, and row 8 between -9
    // and -8.
    for (int ty = 0; ty < kH; ++ty) {
        for (int tx = 0; tx < kW; ++tx) {
            // Tile (tx, ty) has its bottom-left corner at (tx, -ty - 1).
            const float x = static_cast<float>(tx), y = -ty - 1.0f;
            const char ch = kRoom[ty][tx];
            const char* floor = ch == 'k' || ch == 'K' || ch == 'C' ? "FloorCanteen" : "FloorCell";
            const char* piece = nullptr;
            switch (ch) {
                case '1':
                case '2':
                case '3':
                case '4':
                case 'h':
                case 'v':
                    piece = SampleWallPiece(ch);
                    break;
                // The door keeps a floor under it, as it is not among the wall characters tested
                // after the switch.
                case 'd':
                    floor = "FloorConcrete";
                    piece = SampleWallPiece(ch);
                    break;
                case 'B':
                    // A bed is drawn only for a B in row 1; a B in another row would show plain
                    // floor.
                    piece = ty == 1 ? "PropBed" : nullptr;
                    break;
                case 'D':
                    piece = "PropDesk";
                    break;
                case 'S':
                    piece = "PropSink";
                    break;
                case 'T':
                    piece = "PropToilet";
                    break;
                case 'K':
                    piece = "PropTable";
                    break;
                case 'C':
                    piece = "PropChair";
                    break;
                default:
                    break;
            }
            // Wall pieces stand without floor below them. If no piece was found for a wall
            // character, the floor stays and fills the place.
            if (piece && (ch == 'h' || ch == 'v' || (ch >= '1' && ch <= '4'))) floor = nullptr;
            // The very low order keeps the floor behind the walls, furniture and people.
            if (floor) Tile(atlas, floor, x, y, -10000);
            // Walls and furniture sort by their place like the characters, so people in front of
            // them draw over them.
            if (piece) Tile(atlas, piece, x, y, Character::SortingOrderAt({x + 0.5f, y + 0.5f, 0.0f}) - 20);
        }
    }
}

// The cast table in Run fills these fields by position, so a new field belongs at the end with a
// default value.
struct Extra {
    // Completes the template path "Prefabs/Characters/" and also decides who gets a numbered look.
    const char* who;
    float x, y;
    Dir facing;
    bool walking = false;
    const char* outfit = nullptr;  // worn instead of the template's
    int indicator = 0;             // 1 favour, 2 vendor, 3 follower
    bool knockedOut = false;
};

int Run(const std::vector<std::string>& args) {
    std::string out;
    int scale = 4;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            // The scale is held to 1 to 8: "20" becomes 8, and a word that is not a number reads
            // as 0 and becomes 1.
            scale = std::max(1, std::min(8, std::atoi(args[++i].c_str())));
        } else {
            out = args[i];
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: cellbreak-tool cast OUT.png [--scale N]\n");
        return 2;
    }
    engine::ApplicationOptions options;
    // A fixed step makes the animations advance by the same amount on every run, however fast the
    // machine is.
    options.fixedFrameTime = 1.0 / 60.0;
    engine::Application app(options);
    auto tiles = engine::ArtLibrary::GetAtlas("Atlases/MapTiles");
    if (!tiles) return 1;
    // One world unit is one 16-texel tile. At the default scale of 4 that is 64 pixels, so the
    // picture is 1024 x 576.
    const int ppu = 16 * scale;
    engine::RenderModule::Get()->SetScreenSize(kW * ppu, kH * ppu);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // The middle of the room, (8, -4.5). With a half height of 4.5 and the 16 to 9 screen set
    // above, the view runs from x = 0 to 16 and y = -9 to 0, exactly the room's edges.
    cam->GetTransform()->SetPosition({kW / 2.0f, -kH / 2.0f, -10.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kH / 2.0f);
    camera->SetBackgroundColor(engine::Color::FromRGBA32(0x1d1b26ff));
    BuildRoom(*tiles);

    // Positions are tile centres: (column + 0.5, -(row + 0.5)).
    const Extra cast[] = {
        {"Player", 4.5f, -3.5f, Dir::Down},
        {"Inmate", 2.5f, -4.5f, Dir::Right, false, nullptr, 1},
        {"Inmate", 6.5f, -4.5f, Dir::Left, false, nullptr, 2},
        {"Inmate", 4.5f, -5.5f, Dir::Up, true},
        {"Guard", 8.5f, -2.5f, Dir::Down, false},
        {"Guard", 8.5f, -6.5f, Dir::Left, true},
        {"Medic", 11.5f, -5.5f, Dir::Right},
        {"Warden", 13.5f, -5.5f, Dir::Left},
        {"Inmate", 12.5f, -3.5f, Dir::Down, false, nullptr, 3},
        {"Inmate", 2.5f, -7.5f, Dir::Down, false, nullptr, 0, true},
    };
    // Points into the cast array, which has to outlive this list; both last until Run returns.
    std::vector<std::pair<Character*, const Extra*>> people;
    int look = 0;
    for (const Extra& e : cast) {
        auto* t = engine::Resources::Load<engine::Template>(std::string("Prefabs/Characters/") + e.who);
        if (!t) return 1;
        engine::InstantiateOptions o;
        // The table's position is used as it stands: the player at (4.5, -3.5) is in the middle of
        // column 4, row 3.
        o.position = engine::Vector3{e.x, e.y, 0.0f};
        engine::GameObject* go = engine::Instantiate(t, o);
        Character* c = go ? go->GetComponent<Character>() : nullptr;
        if (!c) return 1;
        // Inmates and guards share one counter that runs through looks 1 to 6 in table order. The
        // seventh of them, the knocked-out inmate, wraps round to look 1 again.
        if (std::string(e.who) == "Inmate" || std::string(e.who) == "Guard")
            c->SetAnimation("Prefabs/Characters/AnimatorControllers/avatar_" +
                            std::to_string(1 + look++ % 6) + "_anims");
        people.emplace_back(c, &e);
    }
    // Runs one frame between creating the characters and posing them, so whatever they set up in
    // that frame comes before the settings below and cannot undo them.
    app.Frame(1.0 / 60.0);
    for (auto& [c, e] : people) {
        c->FaceDirection(e->facing);
        c->isWalking = e->walking;
        // An indicator of 0 matches none of these tests and leaves the character as created.
        if (e->indicator == 1) c->SetQuestAvailableIndicatorVisibility(true);
        if (e->indicator == 2) c->SetVendorNumber(0);
        if (e->indicator == 3) c->SetFollowerIndicatorVisibility(true);
        if (e->knockedOut) {
            // The flag, the animation trigger and the hit effect are all set here, before the
            // frames below, which give them time to show.
            c->isKnockedOut = true;
            c->OneFrameDelayTriggerAnimation("StartKO");
            c->ShowHitEffect();
        }
    }
    // Long enough for every animator to settle, short enough that the hit stars still show.
    for (int i = 0; i < 20; ++i) app.Frame(1.0 / 60.0);
    // By now 21 frames have run, about a third of a second. A failed save exits with 1 and prints
    // no "wrote" line.
    if (!engine::RenderModule::Get()->SaveScreenshot(out)) return 1;
    std::printf("wrote %s (%zu characters)\n", out.c_str(), people.size());
    return 0;
}
}  // namespace

TOOL_COMMAND(cast, "cast",
             "  cast OUT.png [--scale N]                the prison's cast standing in a small cell block\n",
             Run)
