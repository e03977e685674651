// "mappreview": draws one floor of a map through the game's map reader and renderer and saves a PNG.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

const char* const kUsage =
    "usage: cellbreak-tool mappreview FILE.tmx FLOOR OUT.png [--scale N] [--overlay] [--cast]\n"
    "                                 [--region X Y W H]\n"
    "  FLOOR is a floor number (0 underground, 1 main floor, ...) or its tile layer's name; --overlay\n"
    "  outlines colliders (red), triggers (cyan), waypoints (yellow) and safe areas (green); --cast\n"
    "  puts the map's people in place from their templates, standing; --region draws only that\n"
    "  rectangle of tiles\n";

// Side files from the map's folder; pictures from there too, else from the same resource path
// in the data roots (the generated art, when the map lies under a root's Resources/ folder).
class PreviewAssets final : public Pellan::MapAssets {
public:
    explicit PreviewAssets(const std::string& mapFile)
        : m_Folder(engine::Files::FolderOf(mapFile)), m_Files(m_Folder) {
        // A bare file name lies in the working folder; these never throw.
        std::error_code ec;
        const std::string folder = std::filesystem::absolute(m_Folder.empty() ? "." : m_Folder, ec)
                                       .lexically_normal()
                                       .generic_string();
        for (const std::string& root : engine::DataRoots::All()) {
            const std::string resources =
                std::filesystem::absolute(std::filesystem::path(root) / "Resources", ec)
                    .lexically_normal()
                    .generic_string();
            if (folder.rfind(resources + "/", 0) == 0) {
                m_ResourceFolder = folder.substr(resources.size() + 1);
                break;
            }
        }
    }
    bool LoadText(const std::string& path, std::string& text, std::string& error) override {
        return m_Files.LoadText(path, text, error);
    }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path, std::string& error) override {
        auto texture = Find(path, error);
        if (!texture) m_Unread.push_back(path + ": " + error);
        return texture;
    }
    bool PeekPictureSize(const std::string& path, int& width, int& height, std::string& error) override {
        return engine::Files::Exists(m_Files.Describe(path)) &&
               m_Files.PeekPictureSize(path, width, height, error);
    }
    std::string Describe(const std::string& path) const override { return m_Files.Describe(path); }
    // The pictures that could not be read, each with its reason.
    const std::vector<std::string>& Unread() const { return m_Unread; }

private:
    std::shared_ptr<engine::Texture> Find(const std::string& path, std::string& error) {
        if (engine::Files::Exists(m_Files.Describe(path))) return m_Files.LoadTexture(path, error);
        if (m_ResourceFolder.empty()) {
            error = "no picture " + m_Files.Describe(path) + " (and the map lies under no data root)";
            return nullptr;
        }
        std::string resource = m_ResourceFolder + "/" + path;
        const size_t dot = resource.rfind('.');
        if (dot != std::string::npos && dot > resource.rfind('/')) resource.resize(dot);
        auto texture = engine::ArtLibrary::GetTexture(resource);
        if (!texture) error = "no picture " + resource + " in the data roots";
        return texture;
    }

    std::vector<std::string> m_Unread;
    std::string m_Folder;
    Pellan::FolderMapAssets m_Files;
    std::string m_ResourceFolder;
};

constexpr int kFloorOrder = 100000;  // sorting orders of a floor: above every floor below it
constexpr int kObjectOrder = 30000;  // spawned objects: above the floor's tiles and shadows

void SetTree(engine::GameObject* root, int floor, float shade) {
    std::vector<engine::SpriteRenderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    for (auto* r : renderers) {
        r->SetSortingOrder(floor * kFloorOrder + r->GetSortingOrder());
        r->SetColor({shade, shade, shade, 1.0f});
    }
}

bool HasFloorType(const Pellan::Layer& layer) {
    return !Pellan::MapProperties::FloorType.Read(layer).empty();
}

// The picture an object's first spawn entry names ("Atlases/MapObjects/Bed"), at its centre.
void PlaceObjectSprite(const Pellan::MapObject& object, int floor, float shade) {
    const std::string path = object.GetPropertyAsString(
        Pellan::PropertyCollection::Hash(Pellan::MapProperties::SpawnEntryName(0, "-prefab sprite")));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    auto sprite = engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
    if (!sprite) return;
    auto* go = engine::GameObject::Create(object.Name);
    go->GetTransform()->SetPosition(
        {object.Bounds.x + object.Bounds.width / 2, -(object.Bounds.y + object.Bounds.height / 2), 0.0f});
    // The spawner's turn and mirror of entry 0.
    const std::string direction = engine::AsciiLower(object.GetPropertyAsString(
        Pellan::PropertyCollection::Hash(Pellan::MapProperties::SpawnEntryName(0, "-prefab direction"))));
    const std::string flip = engine::AsciiLower(object.GetPropertyAsString(
        Pellan::PropertyCollection::Hash(Pellan::MapProperties::SpawnEntryName(0, "-prefab flip"))));
    const float turn = direction == "down"    ? 180.0f
                       : direction == "right" ? 270.0f
                       : direction == "left"  ? 90.0f
                                              : 0.0f;
    go->GetTransform()->SetLocalRotation(turn);
    go->GetTransform()->SetLocalScale(
        {flip == "horizontal" ? -1.0f : 1.0f, flip == "vertical" ? -1.0f : 1.0f, 1.0f});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(floor * kFloorOrder + kObjectOrder + static_cast<int>(object.Bounds.y * 10));
    r->SetColor({shade, shade, shade, 1.0f});
}

std::string EntryProperty(const Pellan::MapObject& object, const char* suffix) {
    return object.GetPropertyAsString(
        Pellan::PropertyCollection::Hash(Pellan::MapProperties::SpawnEntryName(0, suffix)));
}

// The drawing layer of the people with --cast.
constexpr const char* kCastLayer = "Cast";

// The player's start: the object named "Player" in the file (read as layer + "_Player" + its number).
bool IsPlayerStart(const Pellan::MapObject& object, const std::string& layerName) {
    const std::string prefix = layerName + "_Player";
    return object.Name.size() > prefix.size() && object.Name.compare(0, prefix.size(), prefix) == 0 &&
           object.Name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// The template's root carries a Character.
bool IsPersonTemplate(const engine::Template* t) {
    if (!t || t->GetTree().nodes.empty()) return false;
    for (const auto& spec : t->GetTree().nodes.front().components) {
        if (dynamic_cast<const Character*>(spec.prototype.get())) return true;
    }
    return false;
}

// With --cast: a person of the map stands in place, spawned by the level's own spawner (its
// template with the id, name, team flag and look the map gives it); the player's start (which
// spawns nothing) gets the player's template. False for an object that is no person (its picture
// is drawn instead).
bool PlaceCharacter(Pellan::Map& map, const Pellan::MapObject& object, const std::string& layerName,
                    const std::string& sortingLayer, std::vector<Character*>& cast) {
    const size_t before = Character::allCharacters.size();
    if (IsPlayerStart(object, layerName)) {
        const auto* player = engine::Resources::Load<engine::Template>("Prefabs/Characters/Player");
        if (!player) return false;
        engine::InstantiateOptions options;
        options.position = engine::Vector3{object.Bounds.x + object.Bounds.width / 2,
                                           -(object.Bounds.y + object.Bounds.height / 2), 0.0f};
        engine::Instantiate(player, options);
    } else {
        const std::string path = EntryProperty(object, "-prefab path") + EntryProperty(object, "-prefab");
        if (!engine::DataRoots::IsSafeRelativePath(path) ||
            !IsPersonTemplate(engine::Resources::Load<engine::Template>(path)))
            return false;
        map.SpawnMapObjects(object, sortingLayer, -1, -1, nullptr, true, false, nullptr, nullptr);
    }
    for (size_t i = before; i < Character::allCharacters.size(); ++i) {
        Character* c = Character::allCharacters[i];
        std::vector<engine::SpriteRenderer*> renderers;
        c->GetGameObject()->GetComponentsInChildren(renderers, true);
        for (auto* r : renderers) r->SetSortingLayerName(kCastLayer);
        cast.push_back(c);
    }
    return Character::allCharacters.size() > before;
}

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
    return static_cast<int>(v);
}

// Rectangles of the floor's object layers and of the waypoint and safe-area layers on the picture.
void DrawOverlay(engine::Image& image, const Pellan::Map& map, int floor, int ppu,
                 const engine::Rect& region) {
    for (const auto& layer : map.Layers) {
        if (layer->Kind() != Pellan::LayerKind::Object) continue;
        const auto& objects = static_cast<const Pellan::MapObjectLayer&>(*layer).Objects;
        const bool ofFloor = HasFloorType(*layer) && Pellan::MapProperties::FloorID.Read(*layer) == floor;
        const bool markers = !HasFloorType(*layer) && floor == 1;
        if (!ofFloor && !markers) continue;
        const std::string kind = Pellan::MapProperties::FloorType.Read(*layer);
        engine::Color32 c{255, 60, 60, 255};
        if (kind == "trigger") c = {60, 220, 230, 255};
        if (markers)
            c = layer->Name.find("Safe") != std::string::npos ? engine::Color32{80, 255, 80, 255}
                                                              : engine::Color32{255, 255, 0, 255};
        for (const auto& o : objects) {
            const double bx = static_cast<double>(o->Bounds.x) - region.x;
            const double by = static_cast<double>(o->Bounds.y) - region.y;
            const int x0 = Pixel(bx * ppu, image.Width()), y0 = Pixel(by * ppu, image.Height());
            const int x1 = Pixel((bx + o->Bounds.width) * ppu, image.Width()) - 1;
            const int y1 = Pixel((by + o->Bounds.height) * ppu, image.Height()) - 1;
            if (markers && o->Bounds.width <= 1 && o->Bounds.height <= 1) {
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
            scale = std::max(1, std::min(4, n));
        } else if (args[i] == "--overlay") {
            overlay = true;
        } else if (args[i] == "--cast") {
            withCast = true;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& file = words[0];
    const std::string& out = words[2];
    std::string text, error;
    if (!engine::Files::ReadText(file, text, &error)) {
        std::fprintf(stderr, "cellbreak-tool mappreview: %s\n", error.c_str());
        return 1;
    }

    // The reader's and renderer's notes (layers the project has not named yet) would drown the
    // output: show errors only.
    engine::Log::SetStderrEnabled(false);
    const int sink = engine::Log::AddSink([](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) std::fprintf(stderr, "error: %s\n", e.message.c_str());
    });
    struct SinkGuard {
        int id;
        ~SinkGuard() { engine::Log::RemoveSink(id); }
    } guard{sink};
    engine::ApplicationOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    engine::Application app(options);
    PreviewAssets assets(file);
    Pellan::MapLoadSettings settings;
    settings.mapName = Pellan::TileSet::FileStem(file);
    settings.sourceName = file;
    settings.assets = &assets;
    Pellan::Map map;
    if (!map.Load(std::move(text), settings)) {
        std::fprintf(stderr, "%s\n", map.GetError().ToString().c_str());
        return 1;
    }
    // A picture missing from the preview would show a floor unlike the game's.
    if (!assets.Unread().empty()) {
        for (const std::string& why : assets.Unread())
            std::fprintf(stderr, "cellbreak-tool mappreview: cannot read the picture %s\n", why.c_str());
        return 1;
    }

    // The floor asked for, by number or by the name of its tile layer.
    int floor = -1;
    if (!words[1].empty() && words[1].find_first_not_of("0123456789") == std::string::npos) {
        floor = std::atoi(words[1].c_str());
    } else if (const Pellan::TileLayer* named = map.GetTileLayer(words[1])) {
        floor = Pellan::MapProperties::FloorID.Read(*named);
    }
    const int floors = Pellan::MapProperties::TotalFloors.Read(map);
    if (floor < 0 || floor >= floors) {
        std::fprintf(stderr, "cellbreak-tool mappreview: no floor \"%s\" (the map has %d)\n",
                     words[1].c_str(), floors);
        return 1;
    }

    // What the game shows on that floor: the floor itself and, above the underground, the main
    // floor under it (dimmed below a floor that is looked into, like the vents).
    map.MapObject->SetActive(true);
    bool peekable = false;
    for (const auto& layer : map.Layers) {
        if (layer->Kind() == Pellan::LayerKind::Tile && HasFloorType(*layer) &&
            Pellan::MapProperties::FloorID.Read(*layer) == floor)
            peekable = Pellan::MapProperties::Peekable.Read(*layer);
    }
    // The people of the floor shown draw on a drawing layer of their own above the floors (which
    // keep to "Default" here and are told apart by their orders); their own orders sort them.
    std::vector<Character*> cast;
    if (withCast) engine::SortingLayers::SetSortingLayers({"Default", kCastLayer});
    for (const auto& layer : map.Layers) {
        const int id = Pellan::MapProperties::FloorID.Read(*layer);
        const bool shown = HasFloorType(*layer) && (id == floor || (floor > 1 && id == 1));
        const float shade = id == floor ? 1.0f : (peekable ? 0.45f : 0.8f);
        engine::GameObject* go = nullptr;
        if (layer->Kind() == Pellan::LayerKind::Tile)
            go = static_cast<Pellan::TileLayer&>(*layer).LayerGameObject.Get();
        if (layer->Kind() == Pellan::LayerKind::Object)
            go = static_cast<Pellan::MapObjectLayer&>(*layer).LayerGameObject.Get();
        if (go) {
            go->SetActive(shown);
            if (shown) SetTree(go, id, shade);
        }
        if (!shown || layer->Kind() != Pellan::LayerKind::Object) continue;
        for (const auto& o : static_cast<Pellan::MapObjectLayer&>(*layer).Objects) {
            if (withCast && id == floor &&
                PlaceCharacter(map, *o, layer->Name, Pellan::MapProperties::SortingLayer.Read(*layer), cast))
                continue;
            PlaceObjectSprite(*o, id, shade);
        }
    }

    engine::Rect view{0.0f, 0.0f, static_cast<float>(map.Width), static_cast<float>(map.Height)};
    if (regionGiven) {
        // Inside the map, so every size below stays small.
        const auto [x, y, w, h] = region;
        if (x < 0 || y < 0 || w < 1 || h < 1 || x > map.Width - w || y > map.Height - h) {
            std::fprintf(stderr,
                         "cellbreak-tool mappreview: --region %d %d %d %d is not a rectangle of tiles inside "
                         "the %dx%d map\n",
                         x, y, w, h, map.Width, map.Height);
            return 2;
        }
        view = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    }
    const int ppu = map.TileWidth * scale;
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
    cam->GetTransform()->SetPosition({view.x + width / 2.0f, -(view.y + height / 2.0f), -10.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(height / 2.0f);
    camera->SetBackgroundColor(engine::Color::FromRGBA32(0x101218ff));
    // A few frames for the people to start, dress and settle into their standing pictures.
    for (int i = 0; i < (cast.empty() ? 1 : 3); ++i) app.Frame(1.0 / 60.0);
    if (!engine::RenderModule::Get()->SaveScreenshot(out)) return 1;
    if (overlay) {
        engine::Image image = engine::Image::LoadFile(out);
        if (image.Empty()) return 1;
        DrawOverlay(image, map, floor, ppu, view);
        if (!image.SavePNG(out)) return 1;
    }
    std::printf("wrote %s (floor %d, %dx%d", out.c_str(), floor, static_cast<int>(width) * ppu,
                static_cast<int>(height) * ppu);
    if (withCast) std::printf(", %zu people", cast.size());
    std::printf(")\n");
    return 0;
}

}  // namespace

TOOL_COMMAND(mappreview, "mappreview",
             "  mappreview FILE.tmx FLOOR OUT.png [--scale N] [--overlay] [--cast] [--region X Y W H]\n"
             "                                          one floor of a map as a picture\n",
             Run)
