// "mappreview": draws one floor of a map through the game's map reader and renderer and saves a PNG.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MapScene.h"
#include "ToolCommand.h"
#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/xml/XmlConvert.h"
#include "world/Pellan/FolderMapAssets.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/MapProperties.h"

namespace {

// Renders one floor of a map to a PNG. Run splits the arguments into options and three words, lets
// tool::MapScene load the map and fill the scene, and aims an orthographic camera at the whole map
// or the --region rectangle. The screenshot goes straight to the output file; with --overlay that
// file is loaded again, DrawOverlay marks the object layers on it, and it is saved under the same
// name. Camera and overlay share the view rectangle and the pixels per tile, which is what keeps
// the marks on their tiles.
const char* const kUsage =
    "usage: cellbreak-tool mappreview FILE.tmx FLOOR OUT.png [--scale N] [--overlay] [--cast]\n"
    "                                 [--region X Y W H]\n"
    "  FLOOR is a floor number (0 underground, 1 main floor, ...) or its tile layer's name; --overlay\n"
    "  outlines colliders (red), triggers (cyan), waypoints (yellow) and safe areas (green); --cast\n"
    "  puts the map's people in place from their templates, standing; --region draws only that\n"
    "  rectangle of tiles\n";

// Both corners are included. They may lie just off the picture, as Pixel returns -1 or size + 1,
// so this relies on SetPixel accepting such coordinates.
void Outline(engine::Image& image, int x0, int y0, int x1, int y1, engine::Color32 c) {
    for (int x = x0; x <= x1; ++x) {
        image.SetPixel(x, y0, c);
        image.SetPixel(x, y1, c);
    }
    for (int y = y0; y <= y1; ++y) {
        image.SetPixel(x0, y, c);
        image.SetPixel(x1, y, c);
    }
}

// A picture coordinate clamped to one pixel beyond either edge, so an object far outside the
// picture (or at a coordinate no int holds) costs no more drawing than one along its border.
int Pixel(double v, int size) {
    if (!(v > -1.0)) return -1;  // NaN too
    if (v > size + 1.0) return size + 1;
    // Here v is above -1 and at most size + 1, so the cast can't overflow. For a size of 640, -50
    // has already become -1 and 9000 has become 641, while 100.7 is cut to 100.
    return static_cast<int>(v);
}

// Rectangles of the floor's object layers and of the waypoint and safe-area layers on the picture.
void DrawOverlay(engine::Image& image, const Pellan::Map& map, int floor, int ppu,
                 const engine::Rect& region) {
    for (const auto& layer : map.Layers) {
        if (layer->Kind() != Pellan::LayerKind::Object) continue;
        const auto& objects = static_cast<const Pellan::MapObjectLayer&>(*layer).Objects;
        const bool ofFloor =
            tool::HasFloorType(*layer) && Pellan::MapProperties::FloorID.Read(*layer) == floor;
        // Layers without a floor type belong to no floor; they are drawn with floor 1 only.
        const bool markers = !tool::HasFloorType(*layer) && floor == 1;
        if (!ofFloor && !markers) continue;
        const std::string kind = Pellan::MapProperties::FloorType.Read(*layer);
        engine::Color32 c{255, 60, 60, 255};
        if (kind == "trigger") c = {60, 220, 230, 255};
        // Marker layers have an empty floor type, so their colour comes from the layer's name
        // instead.
        if (markers)
            c = layer->Name.find("Safe") != std::string::npos ? engine::Color32{80, 255, 80, 255}
                                                              : engine::Color32{255, 255, 0, 255};
        for (const auto& o : objects) {
            // Bounds and region are both in tiles. With the region at x 10 and 32 pixels per tile,
            // an object at x 12 that is 2 wide covers pixels 64 to 127.
            const double bx = static_cast<double>(o->Bounds.x) - region.x;
            const double by = static_cast<double>(o->Bounds.y) - region.y;
            const int x0 = Pixel(bx * ppu, image.Width()), y0 = Pixel(by * ppu, image.Height());
            // The last pixel is included when drawing, so it is one less than where the next tile
            // starts.
            const int x1 = Pixel((bx + o->Bounds.width) * ppu, image.Width()) - 1;
            const int y1 = Pixel((by + o->Bounds.height) * ppu, image.Height()) - 1;
            if (markers && o->Bounds.width <= 1 && o->Bounds.height <= 1) {
                // A marker of one tile or less becomes a small filled square in the middle of its
                // tile: at 32 pixels per tile the inset is 10, leaving 12 by 12 pixels.
                const int inset = ppu / 3;
                for (int y = y0 + inset; y <= y1 - inset; ++y) {
                    for (int x = x0 + inset; x <= x1 - inset; ++x) image.SetPixel(x, y, c);
                }
            } else {
                Outline(image, x0, y0, x1, y1, c);
            }
        }
    }
}

int Run(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    int scale = 2;
    bool overlay = false;
    bool withCast = false;
    int region[4] = {0, 0, 0, 0};
    bool regionGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--region" && i + 4 < args.size()) {
            for (int& r : region) {
                // Moves i past each number as it reads it; the check above made sure that four
                // arguments follow.
                if (!engine::XmlConvert::TryParse(std::string_view(args[++i]), r)) {
                    std::fprintf(stderr,
                                 "cellbreak-tool mappreview: --region wants four whole numbers, not \"%s\"\n",
                                 args[i].c_str());
                    return 2;
                }
            }
            regionGiven = true;
            continue;
        }
        if (args[i] == "--scale" && i + 1 < args.size()) {
            int n = 0;
            if (!engine::XmlConvert::TryParse(std::string_view(args[++i]), n)) {
                std::fprintf(stderr, "cellbreak-tool mappreview: --scale wants 1 to 4, not \"%s\"\n",
                             args[i].c_str());
                return 2;
            }
            // Numbers out of range are clamped rather than refused, so 9 draws at 4; only text
            // that is no number is an error.
            scale = std::max(1, std::min(4, n));
        } else if (args[i] == "--overlay") {
            overlay = true;
        } else if (args[i] == "--cast") {
            withCast = true;
        } else {
            words.push_back(args[i]);
        }
    }
    // An unknown option is collected as a word too, so next to the three proper words it makes a
    // fourth and ends here.
    if (words.size() != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& file = words[0];
    const std::string& out = words[2];

    // Must exist before the scene is built, and being declared first it also outlives the scene's
    // map and objects.
    tool::QuietApplication quiet(1.0 / 60.0);
    engine::Application& app = quiet.App();
    tool::MapScene scene;
    // Build prints its own error message, so only the exit code is left to set.
    if (!scene.Build("mappreview", file, words[1], withCast)) return 1;
    const Pellan::Map& map = scene.map;
    const int floor = scene.floor;
    const std::vector<Character*>& cast = scene.cast;

    engine::Rect view{0.0f, 0.0f, static_cast<float>(map.Width), static_cast<float>(map.Height)};
    if (regionGiven) {
        // Inside the map, so every size below stays small.
        const auto [x, y, w, h] = region;
        // Compares with the width minus w because x + w could overflow; w is already known to be
        // at least 1. On a map 100 tiles wide, x 95 with w 5 passes and x 96 does not.
        if (x < 0 || y < 0 || w < 1 || h < 1 || x > map.Width - w || y > map.Height - h) {
            std::fprintf(stderr,
                         "cellbreak-tool mappreview: --region %d %d %d %d is not a rectangle of tiles inside "
                         "the %dx%d map\n",
                         x, y, w, h, map.Width, map.Height);
            return 2;
        }
        view = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    }
    // Screen pixels per tile, used for both axes: 16-pixel tiles at scale 2 give 32.
    const int ppu = map.TileWidth * scale;
    // Checks the longer side in 64 bits before the int products below are formed, so an oversized
    // map is refused instead of overflowing them.
    if (const int64_t side = static_cast<int64_t>(std::max(view.width, view.height)) * ppu;
        side > engine::Image::kMaxSide) {
        std::fprintf(stderr,
                     "cellbreak-tool mappreview: the picture would be %lld pixels a side, more than %d "
                     "(draw a smaller --region or --scale)\n",
                     static_cast<long long>(side), engine::Image::kMaxSide);
        return 2;
    }
    const float width = view.width, height = view.height;
    engine::RenderModule::Get()->SetScreenSize(static_cast<int>(width) * ppu, static_cast<int>(height) * ppu);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // One world unit is one tile, and map rows count downwards while world y points up, hence the
    // minus. Region 10 5 20 10 puts the camera at (20, -10).
    cam->GetTransform()->SetPosition({view.x + width / 2.0f, -(view.y + height / 2.0f), -10.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, so exactly the view's rows fit the screen;
    // the columns follow from the screen's aspect ratio.
    camera->SetOrthographicSize(height / 2.0f);
    camera->SetBackgroundColor(engine::Color::FromRGBA32(0x101218ff));
    // A few frames for the people to start, dress and settle into their standing pictures.
    for (int i = 0; i < (cast.empty() ? 1 : 3); ++i) app.Frame(1.0 / 60.0);
    if (!engine::RenderModule::Get()->SaveScreenshot(out)) return 1;
    if (overlay) {
        // The marks are painted on the finished picture rather than rendered, so they lie above
        // everything in the scene.
        engine::Image image = engine::Image::LoadFile(out);
        if (image.Empty()) return 1;
        DrawOverlay(image, map, floor, ppu, view);
        if (!image.SavePNG(out)) return 1;
    }
    std::printf("wrote %s (floor %d, %dx%d", out.c_str(), floor, static_cast<int>(width) * ppu,
                static_cast<int>(height) * ppu);
    // Shown whenever --cast was given, so a floor without anyone reports 0 people.
    if (withCast) std::printf(", %zu people", cast.size());
    std::printf(")\n");
    return 0;
}

}  // namespace

TOOL_COMMAND(mappreview, "mappreview",
             "  mappreview FILE.tmx FLOOR OUT.png [--scale N] [--overlay] [--cast] [--region X Y W H]\n"
             "                                          one floor of a map as a picture\n",
             Run)
