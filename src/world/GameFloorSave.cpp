// A floor's part of the world save record: changed tiles, braces and transition points in both formats.
#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "regime/TunnelBraceObject.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/TileSet.h"

using Flags = GameFloor::TransitionFlagsEnum;

namespace {
constexpr const char* kLog = "GameFloor";

// A brace or transition point as saved; typed text reads a missing place as -1 (skipped).
struct PointEntry {
    int x = -1;
    int y = -1;
    int flags = 0;
};

// Serves both directions: a writing archive takes the values from p, a reading one puts them
// there. The names and the xmlAt places are part of the saved format, so changing one breaks
// existing saves.
void DescribeBrace(SaveArchive& brace, PointEntry& p) {
    brace.Value("X", p.x, {.fallback = 0, .textFallback = -1, .xmlAt = 0});
    brace.Value("Y", p.y, {.fallback = 0, .textFallback = -1, .xmlAt = 1});
}

void DescribeTransition(SaveArchive& point, PointEntry& p) {
    DescribeBrace(point, p);
    point.Value("Flags", p.flags, {.xmlAt = 2});
}

// The flags travel as a plain number; LoadSavedPoint checks the range before turning it back into
// the enum.
std::vector<PointEntry> EntriesOf(const std::vector<GameFloor::SavedPoint>& points) {
    std::vector<PointEntry> out;
    out.reserve(points.size());
    for (const GameFloor::SavedPoint& p : points) out.push_back({p.x, p.y, static_cast<int>(p.flags)});
    return out;
}
}  // namespace

// Saving and loading both look the floor up by this name, so a renamed layer no longer finds its
// saved node.
std::string GameFloor::GetSaveName() const {
    return SaveGame::SanitiseSaveID("TileLayer_" + GetLayerName());
}

// One description serves saving and loading. When writing, the four lists are filled from the
// floor before the archive walks them; when reading, the archive fills them and the floor takes
// them over at the end. A load without a node for this floor changes nothing.
void GameFloor::DescribeContents(SaveArchive& scope) {
    const bool found = scope.Child(GetSaveName(), [this](SaveArchive& floor) {
        std::vector<Pellan::Tile::SavedTile> tiles;
        std::vector<PointEntry> braces, ups, downs;
        if (floor.IsWriting()) {
            for (const auto& t : TilesToSave) {
                // A listed place that no longer has a tile is left out of the save.
                const Pellan::Tile* tile = GetTile({t.Item1(), t.Item2()});
                // The replacement index as saved: 0 for none.
                if (tile)
                    tiles.push_back({t.Item1(), t.Item2(), tile->GetTileIndex(),
                                     std::max(tile->m_ReplacedIndex, 0), tile->TileHealth()});
            }
            const SavedPoints points = GetPointsToSave();
            braces = EntriesOf(points.braces);
            ups = EntriesOf(points.ups);
            downs = EntriesOf(points.downs);
        }
        const bool tilesFound = floor.List("Tiles", "Tile", tiles,
                                           [](SaveArchive& tile, Pellan::Tile::SavedTile& saved) {
                                               Pellan::Tile::DescribeSavedPlace(tile, saved);
                                               Pellan::Tile::DescribeSavedHealth(tile, saved);
                                           },
                                           {.xmlCount = "Num_Tiles"});
        const bool pointsFound =
            floor.Group("Points", {.xmlCount = "Num_PointsKeys"}, [&](SaveArchive& points) {
                points.List("Braces", "Brace", braces, DescribeBrace);
                points.List("Ups", "Up", ups, DescribeTransition);
                points.List("Downs", "Down", downs, DescribeTransition);
            });
        // Everything below applies loaded data; on a save it would wipe the floor's own lists and
        // rebuild them.
        if (floor.IsWriting()) return;
        // A typed-text floor node without tiles has none; an XML floor element without "Tiles"
        // keeps them.
        if (tilesFound || floor.Is(SaveFormat::TypedText)) {
            // Cleared first because LoadSavedTile puts each place it restores back on the list, so
            // the next save carries them again.
            TilesToSave.clear();
            for (const Pellan::Tile::SavedTile& saved : tiles) LoadSavedTile(saved);
        }
        if (!pointsFound) return;
        // The saved points replace the present ones rather than add to them; without a Points
        // group the return above keeps them all.
        ForgetPointsAndBraces();
        for (const PointEntry& p : braces) LoadSavedBrace(p.x, p.y);
        for (const PointEntry& p : ups) LoadSavedPoint(true, p.x, p.y, p.flags);
        for (const PointEntry& p : downs) LoadSavedPoint(false, p.x, p.y, p.flags);
    });
    if (!found && scope.IsWriting())
        engine::Log::Error("no save node for the floor \"" + GetLayerName() + "\"", kLog);
}

// ---------------------------------------------------------------- the formats' own entry points

void GameFloor::SaveContents(engine::XmlWriter& writer) {
    SaveArchive scope = SaveArchive::Writing(writer);
    DescribeContents(scope);
}

void GameFloor::LoadContents(engine::XmlReader& reader) {
    const SaveXmlElement element = SaveXmlElement::Read(reader);
    SaveArchive scope = SaveArchive::Reading(element);
    DescribeContents(scope);
}

void GameFloor::SaveContents_BasicJSon(BasicJSon& floorNode) {
    SaveArchive scope = SaveArchive::Writing(floorNode);
    DescribeContents(scope);
}

void GameFloor::LoadContents_BasicJSon(const BasicJSon& floorElement) {
    SaveArchive scope = SaveArchive::Reading(floorElement);
    DescribeContents(scope);
}

// ---------------------------------------------------------------- applying what was read

void GameFloor::LoadSavedTile(const Pellan::Tile::SavedTile& saved) {
    const int x = saved.x;
    const int y = saved.y;
    // Entries with -1 as place or picture are skipped, and the bounds test drops places outside
    // the current map's tile grid.
    if (x == -1 || y == -1 || saved.spriteIndex == -1 || !XTile || !XTile->Tiles.InBounds(x, y)) return;
    std::shared_ptr<Pellan::Tile> tile = XTile->Tiles.At(x, y);
    if (!tile) return;
    // The swap comes before picture and health, so both are applied to the record it leaves in
    // tile. With a tileset whose FirstGID is 201, a saved index of 215 then selects picture 14.
    if (saved.replacedIndex > 0) ReplaceTile(tile, x, y, saved.replacedIndex);
    // The saved index is a GID; the tile's pictures are named by their place in its tileset.
    if (tile->GetTileIndex() != saved.spriteIndex && tile->TileSet)
        tile->SetSpriteFromTileIndex(saved.spriteIndex - tile->TileSet->FirstGID);
    tile->ApplySavedHealth(saved.hp);
    AddToSaveList(x, y);
}

void GameFloor::LoadSavedPoint(bool up, int x, int y, int flags) {
    // Checked before the cast, so a number outside Normal to Both never becomes a flag value; the
    // entry is dropped.
    if (flags < static_cast<int>(Flags::Normal) || flags > static_cast<int>(Flags::Both)) return;
    if (up) {
        AddUpTransitionPoint({x, y}, static_cast<Flags>(flags));
    } else {
        AddDownTransitionPoint({x, y}, static_cast<Flags>(flags));
    }
}

void GameFloor::LoadSavedBrace(int x, int y) {
    if (x < 0 || y < 0) return;
    const auto* source = engine::Resources::Load<engine::Template>(TunnelBraceObject::kTemplatePath);
    engine::GameObject* go = source ? engine::Instantiate(source) : nullptr;
    TunnelBraceObject* brace = go ? go->GetComponent<TunnelBraceObject>() : nullptr;
    if (!brace) {
        engine::Log::Error(std::string("no brace object from \"") + TunnelBraceObject::kTemplatePath +
                               "\": the brace at " + std::to_string(x) + ", " + std::to_string(y) +
                               " is lost",
                           kLog);
        // The copy exists but lacks the component, so it must go or it would stay in the level
        // unowned.
        if (go) engine::Destroy(go);
        return;
    }
    const GameWorldManager* world = GameWorldManager::GetInstance();
    const engine::Vector2 point =
        world ? world->TiledPositionToWorldPoint(static_cast<float>(x), static_cast<float>(y))
              : engine::Vector2{};
    // Only a brace that was placed is remembered in m_LoadedBraces, which is what lets
    // ForgetPointsAndBraces destroy it before the next load.
    if (brace->PlaceBrace({point.x, point.y, 0.0f}, 0, false)) {
        m_LoadedBraces.emplace_back(go);
    } else {
        engine::Destroy(go);
    }
    AddBracePoint({x, y});
}

// Empties the floor for a fresh set of points. BracePoints, BracePointsX and BracePointsY are
// cleared together, and the brace objects destroyed are those listed in m_LoadedBraces.
void GameFloor::ForgetPointsAndBraces() {
    RemoveAllUpTransitionPoints();
    RemoveAllDownTransitionPoints();
    BracePoints.clear();
    BracePointsX.clear();
    BracePointsY.clear();
    for (const auto& ref : m_LoadedBraces) {
        // The object may already be gone, so each reference is resolved before it is destroyed.
        if (engine::GameObject* go = ref.Get()) engine::Destroy(go);
    }
    m_LoadedBraces.clear();
}
