// Reading a map file element by element, building its objects as it goes.
#include "world/Pellan/MapParser.h"

#include <algorithm>
#include <cctype>

#include "engine/core/AsciiCase.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Encryption.h"
#include "world/MapMaterials.h"
#include "world/MapMaterialsFile.h"
#include "world/Pellan/MapProperties.h"
#include "world/Pellan/TmxAttributes.h"

namespace Pellan {
namespace {

// Builds a Map from map XML in small steps. Begin parses the text, checks the root's attributes
// and makes the root scene object; Step then walks the elements in file order until the status is
// Finished or Failed. Tilesets fill m_Map.Tiles and layers look their tiles up there, so a tileset
// has to stand before the layers that use it. A tile or object layer is only begun by its element:
// m_TileWork or m_ObjectWork points to it, and the next element waits until that pointer is null.
// A broken map ends in m_Map.m_Error, while a missing picture or material is only logged.
std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetPhysicsLayer(engine::GameObject* go, const std::string& name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    // A negative index means the name is unknown; the object then keeps the layer it already has,
    // and the load goes on.
    if (layer >= 0) {
        go->SetLayer(layer);
    } else {
        engine::Log::Warning("unknown physics layer \"" + name + "\"", go->GetName());
    }
}
}  // namespace

MapParser::MapParser(Map& map, MapLoadSettings settings) : m_Map(map), m_Settings(std::move(settings)) {}

// Keeps only the file name, so "../sets/town.tsx" is looked up as "town.tsx". An empty result
// means refusal, with the reason in error; a source ending in a slash ends there too.
std::string MapParser::TileSetPath(const std::string& source, std::string& error) {
    std::string path = FileName(source);
    if (path.empty()) {
        error = "a tileset file without a name";
        return {};
    }
    if (!engine::DataRoots::IsSafeRelativePath(path, &error)) return {};
    return path;
}

// Unlike a tileset's path, a picture's keeps its folders unless it starts with "..": "img/a.png"
// stays as it is, "../img/a.png" becomes "a.png". An empty result means refusal, with the reason
// in error.
std::string MapParser::PicturePath(const std::string& source, std::string& error) {
    std::string path = source.rfind("..", 0) == 0 ? FileName(source) : source;
    if (path.empty()) {
        error = "a picture without a name";
        return {};
    }
    if (!engine::DataRoots::IsSafeRelativePath(path, &error)) return {};
    return path;
}

MapParser::Status MapParser::Fail(const engine::XmlDocument& doc, const std::string& file,
                                  const ReadError& error) {
    engine::SourceError e{.File = file, .Message = error.Message};
    // Without a node the error names just the file and the message. The line is looked up in doc,
    // so doc must be the document the node came from.
    if (error.Node) {
        e.Element = error.Node.name();
        e.Line = doc.LineOf(error.Node);
    }
    // Logged before the next line moves e away.
    engine::Log::Error(e.ToString());
    m_Map.m_Error = std::move(e);
    if (engine::GameObject* root = m_Map.MapObject.Get()) engine::Destroy(root);
    // Both pointers lead to layers whose scene objects hang under the root destroyed above, so no
    // building may go on with them.
    m_TileWork = nullptr;
    m_ObjectWork = nullptr;
    m_Status = Status::Failed;
    return m_Status;
}

// A map's errors name the line and the element, not the column: the element is the one whose tag
// opens last before the fault.
MapParser::Status MapParser::FailXml(const std::string& text, engine::SourceError e) {
    if (e.Line > 0) {
        size_t offset = 0;
        for (int l = 1; l < e.Line && offset < text.size(); ++l) {
            size_t nl = text.find('\n', offset);
            offset = nl == std::string::npos ? text.size() : nl + 1;
        }
        offset = std::min(text.size(), offset + static_cast<size_t>(std::max(e.Column - 1, 0)));
        for (size_t i = offset; i-- > 0;) {
            if (text[i] != '<' || i + 1 >= text.size()) continue;
            const unsigned char c = static_cast<unsigned char>(text[i + 1]);
            // Skips closing tags, comments and declarations, whose "<" is followed by "/", "!" or
            // "?".
            if (!std::isalpha(c) && c != '_') continue;
            size_t j = i + 1;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_' ||
                                       text[j] == '-' || text[j] == '.' || text[j] == ':')) {
                ++j;
            }
            e.Element = text.substr(i + 1, j - i - 1);
            break;
        }
    }
    e.Column = 0;
    engine::Log::Error(e.ToString());
    m_Map.m_Error = std::move(e);
    m_Status = Status::Failed;
    return m_Status;
}

// Must run once before Step: it sets the map's names, size and orientation, the root object and
// the first node, all of which the layer readers rely on. On failure the status is Failed and Step
// does nothing.
MapParser::Status MapParser::Begin(std::string text) {
    Map& m = m_Map;
    m._mapName = m_Settings.mapName.empty() ? "Map" : m_Settings.mapName;
    m._mapPath = m_Settings.mapPath;
    if (m._mapPath.empty() || m._mapPath.back() != '/') m._mapPath += '/';
    m.Parent = m_Settings.parent;
    m.DefaultSortingOrder = m_Settings.defaultSortingOrder;
    m_Source = m_Settings.sourceName.empty() ? m._mapName : m_Settings.sourceName;

    engine::SourceError xmlError;
    if (!m_Doc.LoadString(std::move(text), m_Source, xmlError)) {
        // Not XML: a scrambled map. When unscrambling gives no XML either, the file is broken; the
        // error is told in the text that begins like XML, as that is the one a person wrote.
        std::string original = m_Doc.Text();
        // Plain XML is tried first, so a readable map does not pass through XOR. The copy in
        // original is needed because the next LoadString gives m_Doc another text, while FailXml
        // may still have to search this one.
        std::string unscrambled = Encryption::XOR(original);
        engine::SourceError secondError;
        if (!m_Doc.LoadString(unscrambled, m_Source, secondError)) {
            // Blanks and the bytes of a UTF-8 byte order mark are passed over, so a file saved
            // with the mark still counts as beginning with "<".
            const size_t first = original.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
            if (first != std::string::npos && original[first] == '<') return FailXml(original, xmlError);
            return FailXml(unscrambled, secondError);
        }
    }
    pugi::xml_node root = m_Doc.DocumentElement();
    if (std::string_view(root.name()) != "map") {
        return Fail(root, std::string("not a map: the root element is <") + root.name() + ">");
    }
    m.Version = root.attribute("version").as_string();
    // Lowered first, so "Orthogonal" is accepted too; the message below quotes the text as the
    // file has it.
    const std::string orientation = engine::AsciiLower(root.attribute("orientation").as_string());
    if (orientation == "orthogonal") {
        m.Orientation = Orientation::Orthogonal;
    } else if (orientation == "isometric") {
        m.Orientation = Orientation::Isometric;
    } else if (orientation == "staggered") {
        m.Orientation = Orientation::Staggered;
    } else {
        return Fail(root, "orientation \"" + std::string(root.attribute("orientation").as_string()) +
                              "\" is not supported (orthogonal, isometric or staggered)");
    }
    ReadError e;
    // The lower bound of 1 matters beyond plain sense: UnitX and UnitY hand the tile size to
    // readers that divide by it.
    if (!TmxAttributes::IntInRange(root, "width", m.Width, 1, Map::kMaxSide, e, true) ||
        !TmxAttributes::IntInRange(root, "height", m.Height, 1, Map::kMaxSide, e, true) ||
        !TmxAttributes::IntInRange(root, "tilewidth", m.TileWidth, 1, 1 << 16, e, true) ||
        !TmxAttributes::IntInRange(root, "tileheight", m.TileHeight, 1, 1 << 16, e, true)) {
        return Fail(e);
    }
    if (TmxAttributes::Flag(root, "infinite", false)) {
        return Fail(root, "infinite maps are not supported: untick \"Infinite\" in the map's properties");
    }
    // Widened before multiplying, because a product such as 65536 x 65536 = 4294967296 does not
    // fit a 32-bit int.
    if (static_cast<int64_t>(m.Width) * m.Height > TileLayer::kMaxCells) {
        return Fail(root, "a map of " + std::to_string(m.Width) + "x" + std::to_string(m.Height) +
                              " tiles is larger than " + std::to_string(TileLayer::kMaxCells) + " cells");
    }
    m.StaggerAxisX = std::string_view(root.attribute("staggeraxis").as_string()) == "x";
    m.StaggerIndexEven = std::string_view(root.attribute("staggerindex").as_string()) == "even";

    if (m_Settings.buildObjects) {
        engine::GameObject* parent = m.Parent.Get();
        engine::GameObject* go =
            engine::GameObject::Create(m._mapName, parent ? parent->GetTransform() : nullptr);
        // Made inactive so that the half-built map does not show between steps; the parser itself
        // does not activate it.
        go->SetActive(false);
        go->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        m.MapObject = go;
    }
    m_Next = root.first_child();
    return m_Status;
}

// Returns the next element in file order, passing over text and comments, or an empty node at the
// end. When a group's children run out, it goes on with the group's next sibling and drops the
// group, so "a, group(b), c" comes out as a, group, b, c. On return m_Groups.back() is therefore
// the group that encloses the node.
pugi::xml_node MapParser::NextElement() {
    while (true) {
        if (!m_Next) {
            if (m_Groups.empty()) return {};
            m_Next = m_Groups.back().node.next_sibling();
            m_Groups.pop_back();
            continue;
        }
        pugi::xml_node node = m_Next;
        // Moved on before the node is returned, so that Step can point m_Next at a group's first
        // child instead.
        m_Next = node.next_sibling();
        if (node.type() == pugi::node_element) return node;
    }
}

// On an isometric map object positions are counted in tile heights on both axes. With tiles of
// 64x32 pixels, x = 64 is 2 units there but 1 unit on an orthogonal map.
float MapParser::UnitX() const {
    return static_cast<float>(m_Map.Orientation == Orientation::Isometric ? m_Map.TileHeight
                                                                          : m_Map.TileWidth);
}
float MapParser::UnitY() const {
    return static_cast<float>(m_Map.TileHeight);
}

// Does at most passes units of work, where an element, a row of tiles or a map object costs one,
// and returns Running while more remains. Call it again until the status changes; after Finished
// or Failed it returns at once.
MapParser::Status MapParser::Step(int passes) {
    while (m_Status == Status::Running && passes > 0) {
        // Begun layers go first: their tiles and objects must be built before later elements are
        // read. BuildRows and BuildObjects take passes by reference and lower it themselves, so
        // the loop stops in the middle of a layer when it reaches 0.
        if (m_TileWork) {
            BuildRows(passes);
            continue;
        }
        if (m_ObjectWork) {
            BuildObjects(passes);
            continue;
        }
        pugi::xml_node node = NextElement();
        if (!node) {
            m_Map.m_bFinishedLoading = true;
            m_Status = Status::Finished;
            break;
        }
        --passes;
        const std::string_view name = node.name();
        if (name == "tileset") {
            ReadTileSet(node);
        } else if (name == "layer") {
            BeginTileLayer(node);
        } else if (name == "objectgroup") {
            BeginObjectLayer(node);
        } else if (name == "imagelayer") {
            ReadImageLayer(node);
        } else if (name == "group") {
            // Its layers are read as if they stood in its place, hidden and faded with it.
            Group g{node, m_Groups.empty() || m_Groups.back().visible,
                    m_Groups.empty() ? 1.0f : m_Groups.back().opacity};
            // A group starts from its parent's values, so its entry already holds the combined
            // state of the whole nesting: 0.5 inside 0.5 gives 0.25. AddLayer thus needs only the
            // innermost group.
            g.visible = g.visible && TmxAttributes::Flag(node, "visible", true);
            float opacity = 1.0f;
            ReadError e;
            if (!TmxAttributes::Float(node, "opacity", opacity, e)) {
                Fail(e);
                break;
            }
            g.opacity *= opacity;
            m_Groups.push_back(g);
            // Replaces the sibling NextElement had stored; it finds that sibling again from the
            // group's node. A group without children is left at the next call.
            m_Next = node.first_child();
        } else if (name == "properties") {
            // A group's own properties are not the map's.
            if (!m_Groups.empty()) continue;
            // A second <properties> element adds to the same collection.
            if (!m_Map.Properties) m_Map.Properties = std::make_unique<PropertyCollection>();
            std::string why;
            if (!m_Map.Properties->Read(node, why)) {
                Fail(node, why);
            } else {
                // Can only be checked after the read, since it takes the number from the map's
                // properties.
                FloorsWithinLimit(node);
            }
        } else if (name == "editorsettings") {
            continue;
        } else {
            Fail(node, "Unknown layer name: " + std::string(name));
        }
    }
    return m_Status;
}

// Reads a tileset written in the map or kept in a file of its own. The set joins m_Map only at the
// end, after its checks, so a refused tileset leaves no tiles behind in the map.
bool MapParser::ReadTileSet(pugi::xml_node node) {
    ReadError e;
    int firstGid = 1;
    if (!TmxAttributes::IntInRange(node, "firstgid", firstGid, 1, 0x0FFFFFFF, e, true)) return Refuse(e);
    auto set = std::make_unique<TileSet>();
    if (pugi::xml_attribute sourceAttr = node.attribute("source")) {
        const std::string source = sourceAttr.value();
        std::string why;
        const std::string path = TileSetPath(source, why);
        if (path.empty()) return Refuse(node, "tileset \"" + source + "\" refused: " + why);
        if (!m_Settings.assets)
            return Refuse(node, "tileset \"" + source + "\": no place to read side files from");
        std::string text;
        if (!m_Settings.assets->LoadText(path, text, why)) {
            return Refuse(node, "cannot read the tileset \"" + source + "\": " + why);
        }
        const std::string file = m_Settings.assets->Describe(path);
        engine::XmlDocument doc;
        engine::SourceError xmlError;
        // From here on faults lie in the tileset's own file, so they are reported with its text
        // and name and the line is right for that file. Faults in the reference itself blame the
        // map's node.
        if (!doc.LoadString(std::move(text), file, xmlError)) return RefuseXml(doc.Text(), xmlError);
        pugi::xml_node root = doc.DocumentElement();
        if (std::string_view(root.name()) != "tileset") {
            return Refuse(
                doc, file,
                ReadError{root, std::string("not a tileset: the root element is <") + root.name() + ">"});
        }
        if (!set->Read(root, firstGid, e)) return Refuse(doc, file, e);
        set->Source = source;
    } else if (!set->Read(node, firstGid, e)) {
        return Refuse(e);
    }
    // Summed over the map's tilesets, so many small ones meet the same limit as one large one.
    m_TileRecords += set->TileRecords.size();
    if (m_TileRecords > Map::kMaxTileRecords) {
        return Refuse(node, "the tilesets hold more than " + std::to_string(Map::kMaxTileRecords) +
                                " tiles together; a map may have at most that many");
    }
    // Sprites are put on the records before the records are entered in m_Map.Tiles and layers can
    // find them.
    if (m_Settings.buildObjects) LoadPictures(*set);
    // When two tilesets claim the same GID, the later one takes the entry.
    for (const auto& record : set->TileRecords) m_Map.Tiles[record->GID] = record;
    m_Map.TileSets.push_back(std::move(set));
    return true;
}

// Gives the set's tiles their sprites. Nothing here fails the map: a picture that is refused or
// cannot be loaded is logged, and its tiles simply have no sprite.
void MapParser::LoadPictures(TileSet& set) {
    if (!m_Settings.assets) return;
    auto load = [&](const std::string& source) -> std::shared_ptr<engine::Texture> {
        std::string why;
        const std::string path = PicturePath(source, why);
        std::shared_ptr<engine::Texture> texture;
        // Either call may fill why, so the one message below serves a refused path as well as a
        // failed load.
        if (!path.empty()) texture = m_Settings.assets->LoadTexture(path, why);
        if (!texture)
            engine::Log::Error(m_Source + ": tileset \"" + set.Name + "\": picture \"" + source +
                               "\": " + why);
        return texture;
    };
    // Pixels per unit equal the tile width, so a tile is one map unit wide: with 32-pixel tiles, a
    // sprite of 32x64 pixels covers 1x2 units.
    const float ppu = static_cast<float>(set.TileWidth);
    if (!set.IsImageCollection()) {
        // A picture larger than its tileset says is not the one the tileset was made for; its
        // header tells, so it is refused before it is decoded.
        auto tooLarge = [&](int width, int height) {
            // A set that declares no size is not checked. With 256x256 declared, 512x256 is
            // refused and 128x128 passes; tiles beyond the smaller picture are sorted out further
            // down.
            if (set.ImageWidth <= 0 || set.ImageHeight <= 0 ||
                (width <= set.ImageWidth && height <= set.ImageHeight))
                return false;
            engine::Log::Error(m_Source + ": tileset \"" + set.Name + "\": picture \"" + set.ImageSource +
                               "\" is " + std::to_string(width) + "x" + std::to_string(height) +
                               " pixels, larger than the " + std::to_string(set.ImageWidth) + "x" +
                               std::to_string(set.ImageHeight) + " the tileset declares");
            return true;
        };
        std::string why;
        if (const std::string path = PicturePath(set.ImageSource, why); !path.empty()) {
            int width = 0, height = 0;
            // If the size cannot be peeked, the code goes on to the load, which reports its own
            // reason.
            if (m_Settings.assets->PeekPictureSize(path, width, height, why) && tooLarge(width, height))
                return;
        }
        set.Image = load(set.ImageSource);
        if (!set.Image) return;
        // Checked again on the decoded picture, because the peek above may have given no size.
        if (tooLarge(set.Image->Width(), set.Image->Height())) {
            set.Image = nullptr;
            return;
        }
        int outside = 0;
        for (const auto& tile : set.TileRecords) {
            const engine::Rect& r = tile->Source;
            // In a picture 256 pixels wide, a tile at x = 240 with width 32 ends at 272 and gets
            // no sprite. These tiles are counted and told in one warning instead of one each.
            if (r.xMax() > set.Image->Width() || r.yMax() > set.Image->Height()) {
                ++outside;
                continue;
            }
            tile->TileSprite =
                engine::Sprite::Create(set.Image, r, {0.0f, 0.0f}, ppu, std::to_string(tile->GID));
        }
        if (outside > 0) {
            engine::Log::Warning(m_Source + ": tileset \"" + set.Name + "\": " + std::to_string(outside) +
                                 " tiles lie outside its picture and have no sprite");
        }
        return;
    }
    // TileImageSources runs parallel to TileRecords, so one index serves both. A tile without a
    // picture of its own is skipped.
    for (size_t i = 0; i < set.TileRecords.size(); ++i) {
        Tile& tile = *set.TileRecords[i];
        if (set.TileImageSources[i].empty()) continue;
        auto texture = load(set.TileImageSources[i]);
        if (!texture) continue;
        // The tile's rectangle is the whole picture, known only now that it is loaded.
        tile.Source = {0.0f, 0.0f, static_cast<float>(texture->Width()),
                       static_cast<float>(texture->Height())};
        tile.TileSprite =
            engine::Sprite::Create(texture, tile.Source, {0.0f, 0.0f}, ppu, std::to_string(tile.GID));
    }
}

// Takes the layer over, applies the enclosing group to it and gives it a free name. Callers make
// the scene object afterwards, since MakeLayerObject uses the final name, and keep a raw pointer,
// which stays valid because m_Map.Layers owns the layer itself and only the unique_ptr moves.
void MapParser::AddLayer(std::unique_ptr<Layer> layer) {
    if (!m_Groups.empty()) {
        layer->Visible = layer->Visible && m_Groups.back().visible;
        layer->Opacity *= m_Groups.back().opacity;
    }
    std::string name = layer->Name;
    if (m_Map.namedLayers.count(name)) {
        // Three layers called "Walls" become "Walls", "Walls2" and "Walls3". A number already
        // taken by another layer is passed over.
        for (int n = 2;; ++n) {
            std::string candidate = layer->Name + std::to_string(n);
            if (!m_Map.namedLayers.count(candidate)) {
                name = std::move(candidate);
                break;
            }
        }
    }
    if (layer->Kind() == LayerKind::Object) {
        // An object layer's objects carry its name as a prefix, so they must be renamed with it.
        static_cast<MapObjectLayer*>(layer.get())->Rename(name);
    } else {
        layer->Name = name;
    }
    m_Map.namedLayers[name] = layer.get();
    m_Map.Layers.push_back(std::move(layer));
}

// Needs the map's root object, so it may be called only when buildObjects is set. The layer's
// depth becomes the local z.
engine::GameObject* MapParser::MakeLayerObject(const Layer& layer) {
    engine::GameObject* go = engine::GameObject::Create(layer.Name, m_Map.MapObject->GetTransform());
    go->GetTransform()->SetLocalPosition({0.0f, 0.0f, static_cast<float>(layer.LayerDepth)});
    return go;
}

bool MapParser::BeginTileLayer(pugi::xml_node node) {
    // Tested before reading, so a layer too many costs no work.
    if (!RoomForLayer(node)) return false;
    SetUpMaterials();
    auto layer = std::make_unique<TileLayer>();
    ReadError e;
    // The depth follows from the layers already added: the first gets 1, the second 0, the third
    // -1. It must be worked out before AddLayer raises the count.
    if (!layer->Read(node, 1 - static_cast<int>(m_Map.Layers.size()), m_Map.Width, m_Map.Height, e)) {
        return Refuse(e);
    }
    // Counts the cells of the tile layers read so far, in 64 bits; the limit holds for the map as
    // a whole, not for one layer.
    m_TileCells += static_cast<int64_t>(layer->Width) * layer->Height;
    if (m_TileCells > Map::kMaxTileCells) {
        return Refuse(node, "the tile layers hold more than " + std::to_string(Map::kMaxTileCells) +
                                " cells together; a map may have at most that many");
    }
    TileLayer* raw = layer.get();
    AddLayer(std::move(layer));
    if (m_Settings.buildObjects) raw->LayerGameObject = MakeLayerObject(*raw);
    // Set even when no scene objects are wanted, because BuildRows also fills the layer's cells.
    m_TileWork = raw;
    m_NextRow = 0;
    m_UnknownGids = 0;
    return true;
}

// Fills rows from m_NextRow on and, when the layer has a scene object, makes an object for each
// filled cell. It keeps its place in m_NextRow, so it can stop after any row and go on in the next
// Step.
void MapParser::BuildRows(int& passes) {
    TileLayer& layer = *m_TileWork;
    engine::GameObject* parent = layer.LayerGameObject.Get();
    const auto* materials = parent ? MapMaterials::GetMaterialSetForLayer(layer.SortingLayerName) : nullptr;
    std::string name;
    while (passes > 0 && m_NextRow < layer.Height) {
        const int y = m_NextRow++;
        --passes;
        layer.FillRow(y, m_Map.Tiles, m_Settings.makeUnique, m_UnknownGids);
        // Without a scene object the map is read as data only; the cells are filled and the row is
        // done.
        if (!parent) continue;
        for (int x = 0; x < layer.Width; ++x) {
            Tile* tile = layer.Tiles.Get(x, y);
            if (!tile) continue;
            // The one string is reused from cell to cell to spare allocations in large layers. It
            // yields names such as "Walls[3, 7]".
            name = layer.Name;
            name += '[';
            name += std::to_string(x);
            name += ", ";
            name += std::to_string(y);
            name += ']';
            const engine::Vector2 at = m_Map.TileDrawOrigin(x, y);
            tile->CreateTileObject(name, parent->GetTransform(), layer.SortingLayerName, {at.x, at.y, 0.0f},
                                   materials, layer.PhysicsLayerName);
        }
    }
    // Rows are left for a later call; the warning waits until the layer is complete and so comes
    // once, with the full count.
    if (m_NextRow < layer.Height) return;
    if (m_UnknownGids > 0) {
        engine::Log::Warning(m_Source + ": layer \"" + layer.Name + "\": " + std::to_string(m_UnknownGids) +
                             " cells name tiles of no tileset and stay empty");
    }
    m_TileWork = nullptr;
}

// Nothing can stand farther out than kObjectMargin tiles (or the map's own size) beyond an edge:
// such a number is a broken file, and drawing or stepping over it would never end.
bool MapParser::ObjectsNearTheMap(pugi::xml_node node, const MapObjectLayer& layer, ReadError& e) const {
    // On a map of 100x50 tiles, if kObjectMargin is not above 100, x may run from -100 to 200 and
    // y from -100 to 150.
    const float margin = static_cast<float>(std::max({m_Map.Width, m_Map.Height, kObjectMargin}));
    const float lowX = -margin, highX = static_cast<float>(m_Map.Width) + margin;
    const float lowY = -margin, highY = static_cast<float>(m_Map.Height) + margin;
    // Written as "within" tests on purpose useful for NaN: such a comparison is false, so a
    // position that is not a number counts as outside.
    auto inside = [&](float x, float y) { return x >= lowX && x <= highX && y >= lowY && y <= highY; };
    pugi::xml_node o = node.child("object");
    for (const auto& object : layer.Objects) {
        const engine::Rect& b = object->Bounds;
        bool ok = inside(b.x, b.y) && inside(b.x + b.width, b.y + b.height);
        // Corners are relative to the object's position, so the position is added before the test.
        for (const engine::Vector2& p : object->Points) ok = ok && inside(b.x + p.x, b.y + p.y);
        if (!ok) {
            return e.Set(o, "object " + std::to_string(object->Id) + " (\"" + object->Name.substr(0, 64) +
                                "\") lies far outside the map: more than " +
                                std::to_string(static_cast<int>(margin)) + " tiles beyond its edge");
        }
        // Objects were read from these elements in the same order, so o keeps step with the loop
        // and names the element to blame.
        o = o.next_sibling("object");
    }
    return true;
}

// Reads and checks an object layer, then leaves its tile objects to BuildObjects. The checks on
// positions and people come before AddLayer, so a refused layer does not enter the map.
bool MapParser::BeginObjectLayer(pugi::xml_node node) {
    if (!RoomForLayer(node)) return false;
    // Counted before the objects are read, so a layer of millions is never read at all.
    for (pugi::xml_node o = node.child("object"); o; o = o.next_sibling("object")) {
        // m_Objects runs on from layer to layer, so the limit is for the whole map.
        if (++m_Objects > Map::kMaxObjects) {
            return Refuse(o, "more than " + std::to_string(Map::kMaxObjects) +
                                 " objects; a map may have at most that many");
        }
    }
    SetUpMaterials();
    auto layer = std::make_unique<MapObjectLayer>();
    ReadError e;
    if (!layer->Read(node, 1 - static_cast<int>(m_Map.Layers.size()), UnitX(), UnitY(), e)) return Refuse(e);
    if (!ObjectsNearTheMap(node, *layer, e)) return Refuse(e);
    if (!PeopleWithinLimit(node, *layer)) return false;
    MapObjectLayer* raw = layer.get();
    AddLayer(std::move(layer));
    if (!m_Settings.buildObjects) return true;
    engine::GameObject* go = MakeLayerObject(*raw);
    go->SetActive(raw->Visible);
    SetPhysicsLayer(go, raw->PhysicsLayerName);
    raw->LayerGameObject = go;
    const int materialLayer = MapMaterials::GetLayerMaterialIndex(raw->Name, true, true);
    // With sorting layers configured, a layer that has no material set keeps its scene object but
    // loses its objects. With none configured, a negative index is accepted and the objects are
    // built all the same.
    if (materialLayer < 0 && !m_Settings.sortingLayers.empty()) {
        if (!raw->Objects.empty()) {
            engine::Log::Warning(m_Source + ": object layer \"" + raw->Name +
                                 "\" has no material set (no sorting layer entry, no \"Default\"): its " +
                                 std::to_string(raw->Objects.size()) + " objects are not read");
        }
        raw->Objects.clear();
        return true;
    }
    // Looked up once here and kept, because building the objects may take several Steps.
    m_ObjectMaterials = MapMaterials::GetMaterialSetForLayer(materialLayer);
    m_ObjectWork = raw;
    m_NextObject = 0;
    return true;
}

bool MapParser::FloorsWithinLimit(pugi::xml_node properties) {
    const int floors = MapProperties::TotalFloors.Read(m_Map);
    if (floors <= Map::kMaxFloors) return true;
    // Blames the <properties> element unless a matching <property> is found; when the name occurs
    // more than once, the last one is blamed.
    pugi::xml_node at = properties;
    for (pugi::xml_node p = properties.child("property"); p; p = p.next_sibling("property")) {
        if (std::string_view(p.attribute("name").value()) == MapProperties::TotalFloors.Name) at = p;
    }
    return Refuse(at, "property \"" + std::string(MapProperties::TotalFloors.Name) + "\" is " +
                          std::to_string(floors) + "; a map has at most " + std::to_string(Map::kMaxFloors) +
                          " floors");
}

bool MapParser::RoomForLayer(pugi::xml_node node) {
    // Counts the layers already added, of whatever kind, so kMaxLayers themselves are allowed and
    // the next is refused.
    if (m_Map.Layers.size() < Map::kMaxLayers) return true;
    return Refuse(
        node, "more than " + std::to_string(Map::kMaxLayers) + " layers; a map may have at most that many");
}

namespace {
// The object puts a person on the map: it names a character, or one of its spawn entries is a
// character's template.
bool PlacesPerson(const MapObject& object) {
    if (!MapProperties::CharacterID.Read(object).empty()) return true;
    // Spawn entries are numbered from 0 without gaps: the first number with no prefab ends the
    // search, so with 0 and 2 filled but 1 missing, entry 2 is not looked at.
    for (int n = 0;; ++n) {
        auto entry = [&](std::string_view suffix) {
            return object.GetPropertyAsString(
                PropertyCollection::Hash(MapProperties::SpawnEntryName(n, suffix)));
        };
        const std::string name = entry(MapProperties::SpawnSuffix::Prefab);
        if (name.empty()) return false;
        // Path and prefab are joined before the test, so it does not matter which of them holds
        // the folder. Searching from position 0 makes it a test of the beginning only.
        if ((entry(MapProperties::SpawnSuffix::Path) + name).rfind(Map::kCharacterTemplates, 0) == 0)
            return true;
    }
}
}  // namespace

bool MapParser::PeopleWithinLimit(pugi::xml_node node, const MapObjectLayer& layer) {
    pugi::xml_node o = node.child("object");
    for (const auto& object : layer.Objects) {
        // The order of the test matters: the counter rises only for objects that place a person.
        // It runs on over the map's object layers.
        if (PlacesPerson(*object) && ++m_People > Map::kMaxCharacters) {
            return Refuse(o, "object " + std::to_string(object->Id) + " (\"" + object->Name.substr(0, 64) +
                                 "\") is one person more than the " + std::to_string(Map::kMaxCharacters) +
                                 " a map may place (objects with a \"" +
                                 std::string(MapProperties::CharacterID.Name) + "\" or a template under " +
                                 std::string(Map::kCharacterTemplates) + ")");
        }
        o = o.next_sibling("object");
    }
    return true;
}

// Once per map, before its first layer: the registry is refilled with a copy of the right material
// for every tileset read so far, per sorting layer entry, plus the entry's water material.
void MapParser::SetUpMaterials() {
    // The flag is set before the work, so later layers return here and the registry is not cleared
    // under materials already handed out.
    if (m_MaterialsReady || !m_Settings.buildObjects) return;
    m_MaterialsReady = true;
    MapMaterials::ClearMaterials();
    auto load = [&](const std::string& name) -> std::shared_ptr<engine::Material> {
        // An empty name means the entry wants no such material and is passed over silently; a name
        // that cannot be loaded is logged.
        if (name.empty()) return nullptr;
        auto material =
            m_Settings.loadMaterial ? m_Settings.loadMaterial(name) : MapMaterialsFile::Load(name);
        if (!material) engine::Log::Error(m_Source + ": the map material \"" + name + "\" cannot be loaded");
        return material;
    };
    for (const SortingLayerInfo& info : m_Settings.sortingLayers) {
        const auto defaultMaterial = load(info.DefaultMaterial);
        const auto shadows = load(info.ShadowsMaterial);
        const auto lights = load(info.LightsMaterial);
        const auto flood = load(info.FloodMaterial);
        const engine::Shader* tileShader = nullptr;
        if (!info.DefaultMaterialTileShader.empty()) {
            tileShader = engine::Shader::Find(info.DefaultMaterialTileShader);
            if (!tileShader) {
                engine::Log::Error(m_Source + ": unknown tile shader \"" + info.DefaultMaterialTileShader +
                                   "\"");
            }
        }
        for (const auto& set : m_Map.TileSets) {
            const std::string type = MapProperties::Type.Read(*set);
            std::shared_ptr<engine::Material> copy;
            MaterialType kind = MaterialType::MT_TileOrGameObject;
            // A "Shadow" or "Lights" tileset whose special material is missing falls through to
            // the default material.
            if (type == "Shadow" && shadows) {
                copy = shadows->Clone();
                kind = MaterialType::MT_Shadow;
            } else if (type == "Lights" && lights) {
                copy = lights->Clone();
                kind = MaterialType::MT_Light;
            } else if (defaultMaterial) {
                // Cloned because each tileset's picture is set on its material; with a shared one
                // the last tileset's picture would replace the others.
                copy = defaultMaterial->Clone();
                if (tileShader) copy->SetShader(tileShader);
                // The first "Ground" tileset that gets a default material decides; once the value
                // is not 0, later ones leave it alone.
                if (type == "Ground" && m_Map.PixelToUnits == 0) m_Map.PixelToUnits = set->TileWidth;
            } else {
                continue;
            }
            copy->SetMainTexture(set->Image);
            MapMaterials::AddMaterial(std::move(copy), info.SortingLayerName, kind);
        }
        // Added without cloning, since no tileset's picture is set on it.
        if (flood) MapMaterials::AddMaterial(flood, info.SortingLayerName, MaterialType::MT_Water);
    }
}

// Makes scene objects for the layer's tile objects, going on from m_NextObject at each call.
// Boxes, points and other shapes cost a pass but stay plain data.
void MapParser::BuildObjects(int& passes) {
    MapObjectLayer& layer = *m_ObjectWork;
    engine::Transform* root = m_Map.MapObject->GetTransform();
    while (passes > 0 && m_NextObject < layer.Objects.size()) {
        MapObject& object = *layer.Objects[m_NextObject++];
        --passes;
        if (object.MapObjectType != MapObjectType::Tile) continue;
        auto it = m_Map.Tiles.find(object.GID);
        if (it == m_Map.Tiles.end()) {
            engine::Log::Warning(m_Source + ": map object \"" + object.Name + "\" names tile " +
                                 std::to_string(object.GID) + " of no tileset");
            continue;
        }
        // The record in m_Map.Tiles is shared by whatever uses this GID, so the flips go on a
        // clone.
        std::shared_ptr<Tile> tile = it->second->Clone(object.Flips);
        std::string physics = MapProperties::PhysicsLayer.Read(object);
        if (physics.empty()) physics = "Default";
        // The object is placed under the map's root, so the layer's depth is passed as z here. Map
        // y grows downwards and scene y upwards, so y = 3 becomes -3.
        engine::GameObject* go =
            tile->CreateTileObject(object.Name, root, layer.Name,
                                   {object.Bounds.x, -object.Bounds.y, static_cast<float>(layer.LayerDepth)},
                                   m_ObjectMaterials, physics);
        go->SetActive(object.Visible);
        engine::Transform* t = go->GetTransform();
        // The property's angle is added to the rotation the new object already has, not put in its
        // place.
        t->SetLocalRotation(t->GetLocalRotation() + MapProperties::RotZ.Read(object));
        object.TileObject = go;
    }
    // Clearing the pointer lets Step read the next element; an empty layer gets here without using
    // a pass.
    if (m_NextObject >= layer.Objects.size()) m_ObjectWork = nullptr;
}

// Done within one pass, as there is just one picture. A picture that cannot be loaded is logged,
// and the layer stays in the map without a renderer.
bool MapParser::ReadImageLayer(pugi::xml_node node) {
    if (!RoomForLayer(node)) return false;
    SetUpMaterials();
    auto layer = std::make_unique<ImageLayer>();
    ReadError e;
    if (!layer->Read(node, 1 - static_cast<int>(m_Map.Layers.size()), UnitX(), UnitY(), e)) return Refuse(e);
    ImageLayer* raw = layer.get();
    AddLayer(std::move(layer));
    if (!m_Settings.buildObjects) return true;
    engine::GameObject* go = MakeLayerObject(*raw);
    // Replaces the position set by MakeLayerObject in order to add the layer's offset, with y
    // turned as for map objects. The depth must be given again or it would be lost.
    go->GetTransform()->SetLocalPosition(
        {raw->Offset.x, -raw->Offset.y, static_cast<float>(raw->LayerDepth)});
    go->SetActive(raw->Visible);
    raw->LayerGameObject = go;
    if (raw->ImageSource.empty() || !m_Settings.assets) return true;
    std::string why;
    const std::string path = PicturePath(raw->ImageSource, why);
    if (!path.empty()) raw->Image = m_Settings.assets->LoadTexture(path, why);
    if (!raw->Image) {
        engine::Log::Error(m_Source + ": image layer \"" + raw->Name + "\": picture \"" + raw->ImageSource +
                           "\": " + why);
        return true;
    }
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName(raw->SortingLayerName);
    // The scale is the map's tile width, so a picture 320 pixels wide on a map with 32-pixel tiles
    // spans 10 units.
    renderer->SetSprite(engine::Sprite::Create(
        raw->Image,
        {0.0f, 0.0f, static_cast<float>(raw->Image->Width()), static_cast<float>(raw->Image->Height())},
        {0.0f, 1.0f}, static_cast<float>(m_Map.TileWidth), raw->Name));
    return true;
}

}  // namespace Pellan
