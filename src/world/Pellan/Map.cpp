// The loaded map: lookups, coordinates, and the parse entry points.
#include "world/Pellan/Map.h"

#include <cmath>

#include "world/Pellan/GameMapAssets.h"
#include "world/Pellan/MapParser.h"

namespace Pellan {

// Starts map loads and answers questions about the loaded map. Both load forms drive a MapParser
// that fills this object: LoadAsync spreads its steps over frames, Load runs them in one call, and
// InitializeAsync only prepares settings for LoadAsync. The lookups then read the layers, and the
// coordinate methods convert between tile and world space by orientation, size and stagger flags,
// so their results mean something only once those are set.
const char* ToString(Orientation orientation) {
    switch (orientation) {
        case Orientation::Orthogonal:
            return "Orthogonal";
        case Orientation::Isometric:
            return "Isometric";
        case Orientation::Staggered:
            return "Staggered";
    }
    return "?";
}

Map::Map() = default;
Map::~Map() = default;

engine::Routine Map::InitializeAsync(const engine::TextAsset* mapText, bool makeUnique, std::string mapPath,
                                     engine::GameObject* parent, int defaultSortingOrder,
                                     std::vector<SortingLayerInfo> sortingLayers) {
    // The settings carry a bare pointer to this local. It lives in the routine's own frame, which
    // stays alive while LoadAsync is awaited below. It takes a copy of mapPath, which is moved
    // away only afterwards.
    GameMapAssets assets(mapPath);
    MapLoadSettings s;
    if (mapText) s.mapName = TileSet::FileStem(mapText->GetResourcePath());
    s.sourceName =
        mapText && !mapText->GetResourcePath().empty() ? mapText->GetResourcePath() : std::string();
    s.mapPath = std::move(mapPath);
    s.makeUnique = makeUnique;
    s.parent = parent;
    s.defaultSortingOrder = defaultSortingOrder;
    s.sortingLayers = std::move(sortingLayers);
    s.assets = &assets;
    // Named first: temporaries inside a co_await expression are destroyed twice by g++ 12.
    std::string text = mapText ? mapText->GetText() : std::string();
    co_await LoadAsync(std::move(text), std::move(s));
}

// The parser keeps working on this map across frames, so the map must outlive the routine. If
// Begin already ends the parse, the routine finishes without waiting for a frame; otherwise it
// yields after each step that leaves work to do.
engine::Routine Map::LoadAsync(std::string text, MapLoadSettings settings) {
    MapParser parser(*this, std::move(settings));
    if (parser.Begin(std::move(text)) != MapParser::Status::Running) co_return;
    while (parser.Step(kPassesPerFrame) == MapParser::Status::Running) co_await engine::NextFrame{};
}

// Each step gets a pass budget of 1 << 30, so one step will normally do; the loop covers a parser
// that still reports Running. No frame is awaited, so the caller blocks until the end.
bool Map::Load(std::string text, MapLoadSettings settings) {
    MapParser parser(*this, std::move(settings));
    MapParser::Status s = parser.Begin(std::move(text));
    while (s == MapParser::Status::Running) s = parser.Step(1 << 30);
    return s == MapParser::Status::Finished;
}

Layer* Map::GetLayer(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = namedLayers.find(name);
    return it == namedLayers.end() ? nullptr : it->second;
}

TileLayer* Map::GetTileLayer(std::string_view name) const {
    Layer* l = GetLayer(name);
    // The kind check is what makes the static_cast valid; a missing layer and one of another kind
    // both give null.
    return l && l->Kind() == LayerKind::Tile ? static_cast<TileLayer*>(l) : nullptr;
}

MapObjectLayer* Map::GetObjectLayer(std::string_view name) const {
    Layer* l = GetLayer(name);
    return l && l->Kind() == LayerKind::Object ? static_cast<MapObjectLayer*>(l) : nullptr;
}

size_t Map::ObjectCount() const {
    size_t n = 0;
    for (const auto& l : Layers) {
        if (l->Kind() == LayerKind::Object) n += static_cast<const MapObjectLayer&>(*l).Objects.size();
    }
    return n;
}

namespace {
// True when the parity of the index is the shifted one: odd indices when even is false, even
// indices when it is true. Testing the low bit also works for negative indices, where index % 2
// could be -1.
bool Shifted(int index, bool even) {
    return ((index & 1) != 0) != even;
}
}  // namespace

engine::Vector2 Map::TiledPositionToWorldPoint(float x, float y) const {
    switch (Orientation) {
        case Pellan::Orientation::Isometric:
            // Adding half the height keeps the left corner of the map at x 0. With Height 10, tile
            // (0, 0) has its top corner at (5, 0) and (0, 10) lands on (0, -5).
            return {(x - y) * 0.5f + Height * 0.5f, -(x + y) * 0.5f};
        case Pellan::Orientation::Staggered:
            if (StaggerAxisX) {
                // The whole column decides the shift, so every point within one column moves by
                // the same amount. Neighbouring columns start half a unit apart, hence x * 0.5.
                const int column = static_cast<int>(std::floor(x));
                return {x * 0.5f, -(y + (Shifted(column, StaggerIndexEven) ? 0.5f : 0.0f))};
            } else {
                const int row = static_cast<int>(std::floor(y));
                return {x + (Shifted(row, StaggerIndexEven) ? 0.5f : 0.0f), -y * 0.5f};
            }
        case Pellan::Orientation::Orthogonal:
            break;
    }
    return {x, -y};
}

engine::Vector2 Map::TiledPositionToWorldCenterPosition(int x, int y) const {
    const engine::Vector2 p = TiledPositionToWorldPoint(static_cast<float>(x), static_cast<float>(y));
    // The isometric point is already centred across the tile, being its top corner, so only the
    // half step down is needed.
    if (Orientation == Pellan::Orientation::Isometric) return {p.x, p.y - 0.5f};
    return {p.x + 0.5f, p.y - 0.5f};
}

engine::Vector2 Map::TileDrawOrigin(int x, int y) const {
    const engine::Vector2 p = TiledPositionToWorldPoint(static_cast<float>(x), static_cast<float>(y));
    // From the top corner, half a tile left and a full tile down reaches the bottom-left of the
    // tile's bounding box.
    if (Orientation == Pellan::Orientation::Isometric) return {p.x - 0.5f, p.y - 1.0f};
    return {p.x, p.y - 1.0f};
}

engine::Vector2 Map::WorldPointToTiledPosition(engine::Vector2 world) const {
    switch (Orientation) {
        case Pellan::Orientation::Isometric: {
            // Undoes the isometric formula: px is (x - y) / 2 and py is (x + y) / 2, so their sum
            // gives x and their difference y. With Height 10, world (6, -3) gives px 1 and py 3,
            // hence tile (4, 2).
            const float px = world.x - Height * 0.5f, py = -world.y;
            return {py + px, py - px};
        }
        case Pellan::Orientation::Staggered: {
            // Only whole tile indices come back here; the position inside the diamond is lost.
            // This call and the one in WorldPointToTileIndex do not loop, because each is made for
            // orientations the other handles itself.
            const engine::Vector2Int t = WorldPointToTileIndex(world);
            return {static_cast<float>(t.x), static_cast<float>(t.y)};
        }
        case Pellan::Orientation::Orthogonal:
            break;
    }
    return {world.x, -world.y};
}

engine::Vector2Int Map::WorldPointToTileIndex(engine::Vector2 world) const {
    if (Orientation != Pellan::Orientation::Staggered) {
        const engine::Vector2 t = WorldPointToTiledPosition(world);
        return {static_cast<int>(std::floor(t.x)), static_cast<int>(std::floor(t.y))};
    }
    // The editor's staggered geometry in units of one tile: find the grid-aligned cell, then the
    // diamond of it or of a neighbour that holds the point.
    float x = world.x, y = -world.y;
    // With even indices shifted, the unshifted odd rows or columns start half a unit in. Removing
    // that half lines them up with whole numbers before the floor.
    if (StaggerAxisX) {
        if (StaggerIndexEven) x -= 0.5f;
    } else if (StaggerIndexEven) {
        y -= 0.5f;
    }
    engine::Vector2Int ref{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    const float relX = x - ref.x, relY = y - ref.y;
    int& axis = StaggerAxisX ? ref.x : ref.y;
    // Unshifted rows or columns lie one unit apart but two indices apart, so the cell number is
    // doubled, plus one when the unshifted ones are odd.
    axis *= 2;
    if (StaggerIndexEven) ++axis;
    const bool even = StaggerIndexEven;
    // These four helpers step to a diagonal neighbour. The stagger index changes by one, while the
    // other index changes only on the side that the cell's own shift does not already cover.
    auto topLeft = [&](int cx, int cy) -> engine::Vector2Int {
        if (!StaggerAxisX)
            return Shifted(cy, even) ? engine::Vector2Int{cx, cy - 1} : engine::Vector2Int{cx - 1, cy - 1};
        return Shifted(cx, even) ? engine::Vector2Int{cx - 1, cy} : engine::Vector2Int{cx - 1, cy - 1};
    };
    auto topRight = [&](int cx, int cy) -> engine::Vector2Int {
        if (!StaggerAxisX)
            return Shifted(cy, even) ? engine::Vector2Int{cx + 1, cy - 1} : engine::Vector2Int{cx, cy - 1};
        return Shifted(cx, even) ? engine::Vector2Int{cx + 1, cy} : engine::Vector2Int{cx + 1, cy - 1};
    };
    auto bottomLeft = [&](int cx, int cy) -> engine::Vector2Int {
        if (!StaggerAxisX)
            return Shifted(cy, even) ? engine::Vector2Int{cx, cy + 1} : engine::Vector2Int{cx - 1, cy + 1};
        return Shifted(cx, even) ? engine::Vector2Int{cx - 1, cy + 1} : engine::Vector2Int{cx - 1, cy};
    };
    auto bottomRight = [&](int cx, int cy) -> engine::Vector2Int {
        if (!StaggerAxisX)
            return Shifted(cy, even) ? engine::Vector2Int{cx + 1, cy + 1} : engine::Vector2Int{cx, cy + 1};
        return Shifted(cx, even) ? engine::Vector2Int{cx + 1, cy + 1} : engine::Vector2Int{cx + 1, cy};
    };
    const float yPos = relX;  // a tile's height over its width is 1 in these units
    // The diamond touches the middle of each side of its cell, leaving four corner triangles to
    // neighbours. With odd rows shifted, world (2.1, -1.2) gives cell (2, 2) and rest (0.1, 0.2);
    // 0.4 > 0.2 picks the top left neighbour, (1, 1). The comparisons are strict, so a point
    // exactly on an edge stays with the cell.
    if (0.5f - yPos > relY) return topLeft(ref.x, ref.y);
    if (-0.5f + yPos > relY) return topRight(ref.x, ref.y);
    if (0.5f + yPos < relY) return bottomLeft(ref.x, ref.y);
    if (1.5f - yPos < relY) return bottomRight(ref.x, ref.y);
    return ref;
}

std::string Map::ToString() const {
    return "Map size: " + std::to_string(Width) + "x" + std::to_string(Height) +
           "\nTile size: " + std::to_string(TileWidth) + "x" + std::to_string(TileHeight) +
           "\nOrientation: " + Pellan::ToString(Orientation) + "\nVersion: " + Version + "\n";
}

}  // namespace Pellan
