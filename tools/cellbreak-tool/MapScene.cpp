// Putting a map's floor in the scene: the map read through the game's reader, its tiles, pictures
// and (when asked) its people, sorted and tinted as the game draws them.
#include "MapScene.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/AsciiCase.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "world/Pellan/FolderMapAssets.h"
#include "world/Pellan/MapProperties.h"

namespace tool {
namespace {
// Side files from the map's folder; pictures from there too, else from the same resource path
// in the data roots (the generated art, when the map lies under a root's Resources/ folder).
}  // namespace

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

namespace {

constexpr int kFloorOrder = 100000;  // sorting orders of a floor: above every floor below it
constexpr int kObjectOrder = 30000;  // spawned objects: above the floor's tiles and shadows

void SetTree(engine::GameObject* root, int floor, engine::Color color) {
    std::vector<engine::SpriteRenderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    for (auto* r : renderers) {
        r->SetSortingOrder(floor * kFloorOrder + r->GetSortingOrder());
        r->SetColor(color);
    }
}

// The picture an object's first spawn entry names ("Atlases/MapObjects/Bed"), at its centre.
void PlaceObjectSprite(const Pellan::MapObject& object, int floor, engine::Color color) {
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
    r->SetColor(color);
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

}  // namespace

bool HasFloorType(const Pellan::Layer& layer) {
    return !Pellan::MapProperties::FloorType.Read(layer).empty();
}

QuietApplication::QuietApplication(double frameTime)
    : m_Sink{engine::Log::AddSink([](const engine::LogEntry& e) {
          if (e.level == engine::LogLevel::Error) std::fprintf(stderr, "error: %s\n", e.message.c_str());
      })} {
    engine::Log::SetStderrEnabled(false);
    engine::ApplicationOptions options;
    options.fixedFrameTime = frameTime;
    m_App = std::make_unique<engine::Application>(options);
}

QuietApplication::Sink::~Sink() {
    engine::Log::RemoveSink(id);
}

MapScene::MapScene() = default;
MapScene::~MapScene() = default;

bool MapScene::Build(const std::string& command, const std::string& file, const std::string& floorWord,
                     bool withCast, engine::Color tint) {
    const std::string tool = "cellbreak-tool " + command;
    std::string text, error;
    if (!engine::Files::ReadText(file, text, &error)) {
        std::fprintf(stderr, "%s: %s\n", tool.c_str(), error.c_str());
        return false;
    }
    m_Assets = std::make_unique<PreviewAssets>(file);
    Pellan::MapLoadSettings settings;
    settings.mapName = Pellan::TileSet::FileStem(file);
    settings.sourceName = file;
    settings.assets = m_Assets.get();
    if (!map.Load(std::move(text), settings)) {
        std::fprintf(stderr, "%s\n", map.GetError().ToString().c_str());
        return false;
    }
    // A picture missing from the preview would show a floor unlike the game's.
    if (!m_Assets->Unread().empty()) {
        for (const std::string& why : m_Assets->Unread())
            std::fprintf(stderr, "%s: cannot read the picture %s\n", tool.c_str(), why.c_str());
        return false;
    }
    // The floor asked for, by number or by the name of its tile layer.
    if (!floorWord.empty() && floorWord.find_first_not_of("0123456789") == std::string::npos) {
        floor = std::atoi(floorWord.c_str());
    } else if (const Pellan::TileLayer* named = map.GetTileLayer(floorWord)) {
        floor = Pellan::MapProperties::FloorID.Read(*named);
    }
    const int floors = Pellan::MapProperties::TotalFloors.Read(map);
    if (floor < 0 || floor >= floors) {
        std::fprintf(stderr, "%s: no floor \"%s\" (the map has %d)\n", tool.c_str(), floorWord.c_str(),
                     floors);
        return false;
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
    if (withCast) engine::SortingLayers::SetSortingLayers({"Default", kCastLayer});
    for (const auto& layer : map.Layers) {
        const int id = Pellan::MapProperties::FloorID.Read(*layer);
        const bool shown = HasFloorType(*layer) && (id == floor || (floor > 1 && id == 1));
        const float shade = id == floor ? 1.0f : (peekable ? 0.45f : 0.8f);
        const engine::Color color{tint.r * shade, tint.g * shade, tint.b * shade, 1.0f};
        engine::GameObject* go = nullptr;
        if (layer->Kind() == Pellan::LayerKind::Tile)
            go = static_cast<Pellan::TileLayer&>(*layer).LayerGameObject.Get();
        if (layer->Kind() == Pellan::LayerKind::Object)
            go = static_cast<Pellan::MapObjectLayer&>(*layer).LayerGameObject.Get();
        if (go) {
            go->SetActive(shown);
            if (shown) SetTree(go, id, color);
        }
        if (!shown || layer->Kind() != Pellan::LayerKind::Object) continue;
        for (const auto& o : static_cast<Pellan::MapObjectLayer&>(*layer).Objects) {
            if (withCast && id == floor &&
                PlaceCharacter(map, *o, layer->Name, Pellan::MapProperties::SortingLayer.Read(*layer), cast))
                continue;
            PlaceObjectSprite(*o, id, color);
        }
    }
    return true;
}

}  // namespace tool
