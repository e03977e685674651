// A floor's layers, masks, switching, peeking, automatic colliders, transition points, braces and changed
// tiles.
#include "world/GameFloor.h"

#include <cmath>
#include <cstdlib>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "world/GameFloorWorld.h"
#include "world/MapMaterials.h"
#include "world/Pellan/MapProperties.h"
#include "world/Pellan/TileSet.h"

namespace MP = Pellan::MapProperties;
using Flags = GameFloor::TransitionFlagsEnum;

namespace {
// Keeps one floor's lookups and changes consistent while the player moves between floors and tiles
// are swapped. Arrival goes through ActivateFloor, which switches the layer objects on, may swap
// the tile underfoot and makes the automatic boxes once; UpdateFloor then moves those boxes around
// the player. Tile questions pass through Cell, while points and braces pass through KeyAt, which
// uses the tile object's id. Both kinds of tile swap use TakeOver, so the object and its id
// outlive the record. Masks need TileLayerAdded to have run after XTile was set.
constexpr const char* kNoLayerName = "NOLAYERNAME";
// The order matters: UpdateFloor compares names with entries 0, 1 and 2 for left, right and top,
// and takes whatever is left as bottom. CollectAutoColliders finds the boxes by these same names.
constexpr const char* kAutoNames[4] = {"AutoCollObjectLeft", "AutoCollObjectRight", "AutoCollObjectTop",
                                       "AutoCollObjectBottom"};

// An unset or destroyed object is skipped, so the floor switches below can name optional layers
// without testing each one.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

// Masking with 31 keeps the shift inside the 32-bit word, because a shift by 32 or more is
// undefined in C++. Layer 8 gives 256.
uint32_t Bit(int layer) {
    return 1u << (static_cast<unsigned>(layer) & 31u);
}
}  // namespace

// ---------------------------------------------------------------- set-up, names and masks

void GameFloor::AddCollisionLayer(engine::GameObject* layer) {
    // Collision layers are paired with their map layers by position alone. Each layer needs both
    // this call and AddXCollisionLayer, in the same order; a null dropped from just one list would
    // shift every later pair.
    if (layer) m_CollisionLayers.emplace_back(layer);
}

void GameFloor::AddXCollisionLayer(Pellan::MapObjectLayer* layer) {
    if (layer) m_XCollisionLayers.push_back(layer);
}

void GameFloor::AddTriggerLayer(engine::GameObject* layer) {
    if (layer) m_TriggerLayers.emplace_back(layer);
}

void GameFloor::AddXTriggerLayer(Pellan::MapObjectLayer* layer) {
    if (layer) m_XTriggerLayers.push_back(layer);
}

void GameFloor::TileLayerAdded() {
    const std::string n = GetLayerName();
    const int solid = engine::LayerMask::NameToLayer(n);
    // The lookup result is tested before Bit, since a negative index would be masked into a valid
    // but wrong bit: -1 & 31 is 31.
    if (solid >= 0) {
        m_PhysicsLayerMaskLayer = Bit(solid);
    } else {
        m_PhysicsLayerMaskLayer = 0;
        engine::Log::Warning("the floor \"" + n + "\" has no physics layer of its name in the layer table",
                             "GameFloor");
    }
    // The walkable and trigger bits are OR-ed in, so a second call adds to what is there, while
    // the solid mask starts over.
    if (const int walkable = engine::LayerMask::NameToLayer(n + "NPCWalkable"); walkable >= 0)
        m_PhysicsLayerMaskWalkables |= Bit(walkable);
    if (const int triggers = engine::LayerMask::NameToLayer(n + "Triggers"); triggers >= 0)
        m_PhysicsLayerMaskTriggers |= Bit(triggers);
}

std::string GameFloor::GetLayerName() const {
    return XTile ? XTile->Name : std::string(kNoLayerName);
}

// The solid layer is always included. With the solid layer at 8 and triggers at 9, asking for
// triggers gives 256 | 512 = 768.
uint32_t GameFloor::GetLayerMask(bool bWantTriggers, bool bWantWalkables) const {
    uint32_t mask = m_PhysicsLayerMaskLayer;
    if (bWantTriggers) mask |= m_PhysicsLayerMaskTriggers;
    if (bWantWalkables) mask |= m_PhysicsLayerMaskWalkables;
    return mask;
}

bool GameFloor::IsLayerPartOfFloor(int physicsLayer) {
    // The list is built on the first call that finds XTile set and is then kept, so a later change
    // of the floor's name is not picked up. If no layer matches, the list stays empty and the scan
    // runs again on the next call.
    if (m_LayerIndexsForThisFloor.empty() && XTile) {
        for (int i = 0; i < engine::LayerMask::kLayerCount; ++i) {
            const std::string& name = engine::LayerMask::LayerToName(i);
            // A substring match is used so that one search takes in the solid layer as well as the
            // layers with "Triggers" and "NPCWalkable" appended.
            if (!name.empty() && name.find(XTile->Name) != std::string::npos)
                m_LayerIndexsForThisFloor.push_back(i);
        }
    }
    for (int l : m_LayerIndexsForThisFloor) {
        if (l == physicsLayer) return true;
    }
    return false;
}

// The first map layer with the property decides. If its object is missing or destroyed the answer
// is null, even when a later layer has the property too.
engine::GameObject* GameFloor::CollisionLayerWith(int32_t propertyHash) const {
    for (size_t i = 0; i < m_XCollisionLayers.size(); ++i) {
        if (!m_XCollisionLayers[i]->GetPropertyAsBoolean(propertyHash)) continue;
        return i < m_CollisionLayers.size() ? m_CollisionLayers[i].Get() : nullptr;
    }
    return nullptr;
}

engine::GameObject* GameFloor::GetChippableCollisionLayer() const {
    return CollisionLayerWith(MP::Chippable.Hash);
}

engine::GameObject* GameFloor::GetCuttableCollisionLayer() const {
    return CollisionLayerWith(MP::Cuttable.Hash);
}

engine::GameObject* GameFloor::ElectricFenceCollisonLayer() const {
    return CollisionLayerWith(MP::Electric.Hash);
}

// ---------------------------------------------------------------- switching and peeking

void GameFloor::ActiveFloor() {
    // Only the layer objects are switched here; opacity and m_IsPeeking belong to Peek and Unpeek
    // and stay as they are.
    SetActive(TileLayer, true);
    SetActive(ObjectsLayer, true);
    for (const auto& l : m_CollisionLayers) SetActive(l, true);
    for (const auto& l : m_TriggerLayers) SetActive(l, true);
    SetActive(ShadowLayer, true);
    SetActive(LightsLayer, true);
}

void GameFloor::DeactiveFloor() {
    SetActive(TileLayer, false);
    SetActive(ObjectsLayer, false);
    for (const auto& l : m_CollisionLayers) SetActive(l, false);
    for (const auto& l : m_TriggerLayers) SetActive(l, false);
    SetActive(ShadowLayer, false);
    SetActive(LightsLayer, false);
}

Pellan::Tile* GameFloor::ActivateFloor(TileIndex t, TransitionDirection direction,
                                       bool bValidTransitionCheck) {
    ActiveFloor();
    const TileIndex cell{std::floor(t.x), std::floor(t.y)};
    std::shared_ptr<Pellan::Tile> tile = GetTileRecord(cell);
    // The map's 0..255 components are scaled to the engine's 0..1: the default 51 becomes 0.2 and
    // alpha 255 becomes 1.
    engine::RenderSettings::SetAmbientLight(AmbientLightColor * (1.0f / 255.0f));
    if (bValidTransitionCheck) {
        tile = UpdateTransitionTile(tile, direction);
        // A non-null tile came from this very cell, so XTile is set and the cell is inside the
        // grid. When there was no swap, the same record is simply written back.
        if (tile) XTile->Tiles.Set(static_cast<int>(cell.x), static_cast<int>(cell.y), tile);
    }
    // GenerateAutoColliders does not look for boxes made earlier, so this flag is what prevents
    // duplicates. It is set only when some layer got its boxes; otherwise the next arrival tries
    // again. The loop runs on after a success because each marked layer gets its own four.
    if (!bAutoCollidersGenerated) {
        for (size_t i = 0; i < m_XCollisionLayers.size(); ++i) {
            if (MP::AutoGenCollision.Read(*m_XCollisionLayers[i]) &&
                GenerateAutoColliders(static_cast<int>(i), t)) {
                bAutoCollidersGenerated = true;
            }
        }
    }
    // The raw pointer outlives the local shared_ptr because the grid holds the record, and it
    // holds good only until the cell is given another one.
    return tile.get();
}

// Moves the visible tile onto a fresh clone of another tileset record. The scene object is handed
// over, not recreated, so its instance id, and with it any transition point or brace keyed by that
// id, survives the swap. m_ReplacedIndex is left for ReplaceTile to set. Callers must have checked
// that from.TileSet is not null.
std::shared_ptr<Pellan::Tile> GameFloor::TakeOver(Pellan::Tile& from, int index) {
    const std::shared_ptr<Pellan::Tile>& record = from.TileSet->GetRecord(index);
    // Leaving before anything is moved keeps the old tile complete when the tileset has no such
    // record.
    if (!record) return nullptr;
    std::shared_ptr<Pellan::Tile> copy = record->Clone(from.SpriteEffects);
    copy->Color = from.Color;
    if (engine::GameObject* go = from.TileObject.Get()) {
        copy->TileObject = go;
        copy->PhysicsLayerName = from.PhysicsLayerName;
        copy->m_FlipOffset = from.m_FlipOffset;
        if (auto* renderer = go->GetComponent<engine::SpriteRenderer>())
            renderer->SetSprite(copy->TileSprite);
        if (engine::GameObject* overlay = from.DamagedTileObject()) copy->_DamagedTileObject = overlay;
        // The object and overlay are the copy's now: the old record lets go of them.
        from.TileObject.Reset();
        from._DamagedTileObject.Reset();
    }
    return copy;
}

std::shared_ptr<Pellan::Tile> GameFloor::UpdateTransitionTile(std::shared_ptr<Pellan::Tile> tile,
                                                              TransitionDirection direction) {
    if (!tile) return nullptr;
    int32_t property = 0;
    if (direction == TransitionDirection::Down) {
        property = MP::TransTileId_Down.Hash;
    } else if (direction == TransitionDirection::Up) {
        property = MP::TransTileId_UP.Hash;
    } else {
        return tile;
    }
    const std::string text = tile->GetPropertyAsString(property);
    if (text.empty() || !tile->TileSet) return tile;
    int n = -1;
    if (!Pellan::PropertyCollection::ParseInt(text, n)) n = -1;
    // In a tileset of 40 tiles, "12" selects tile 12, while "0", "40" and text that is not a
    // number leave the tile alone.
    if (n <= 0 || n >= tile->TileSet->TileCount) return tile;
    std::shared_ptr<Pellan::Tile> copy = TakeOver(*tile, n);
    return copy ? copy : tile;
}

bool GameFloor::IsFloorAbovePeekable() const {
    GameFloorWorld* world = GameFloorWorld::Get();
    const GameFloor* above = world ? world->GetFloor(m_GeneralLayerIndex + 1) : nullptr;
    return above && above->m_bIsPeekable;
}

// The result tells the caller whether a peek is in force; it is also true when the floor above was
// already peeked at 0.6.
bool GameFloor::PeekAbove() {
    GameFloorWorld* world = GameFloorWorld::Get();
    GameFloor* above = world ? world->GetFloor(m_GeneralLayerIndex + 1) : nullptr;
    if (!above || !above->m_bIsPeekable) return false;
    above->Peek(0.6f);
    return true;
}

void GameFloor::UnpeekAbove() {
    GameFloorWorld* world = GameFloorWorld::Get();
    GameFloor* above = world ? world->GetFloor(m_GeneralLayerIndex + 1) : nullptr;
    if (above && above->m_bIsPeekable) above->Unpeek();
}

void GameFloor::Peek(float newOpacity) {
    // The exact float comparison works because XTile->Opacity was assigned from an earlier
    // newOpacity. A peek at a different opacity goes on and updates the materials.
    if (m_IsPeeking && XTile && XTile->Opacity == newOpacity) return;
    SetActive(TileLayer, true);
    SetActive(ObjectsLayer, true);
    SetMaterialsAlpha(newOpacity);
    if (XTile) {
        // The normal opacity is saved only on entering the peek. From opacity 1, Peek(0.6)
        // followed by Peek(0.3) still keeps 1, which Unpeek puts back; saving each time would
        // restore 0.6.
        if (!m_IsPeeking) fDefaultTileOpacity = XTile->Opacity;
        XTile->Opacity = newOpacity;
    }
    m_IsPeeking = true;
}

void GameFloor::Unpeek() {
    // Without this test, a call on a floor that was never peeked would switch off its tile and
    // objects layers.
    if (!m_IsPeeking) return;
    SetActive(TileLayer, false);
    SetActive(ObjectsLayer, false);
    SetMaterialsAlpha(fDefaultTileOpacity);
    if (XTile) XTile->Opacity = fDefaultTileOpacity;
    m_IsPeeking = false;
}

void GameFloor::SetMaterialsAlpha(float alpha) {
    MapMaterials::SetLayerAlpha(MaterialLayerIndex, alpha);
}

// ---------------------------------------------------------------- automatic colliders

bool GameFloor::GenerateAutoColliders(int collisionLayerIndex, TileIndex /*t*/) {
    if (collisionLayerIndex < 0 || collisionLayerIndex >= static_cast<int>(m_CollisionLayers.size()))
        return false;
    engine::GameObject* layer = m_CollisionLayers[static_cast<size_t>(collisionLayerIndex)].Get();
    if (!layer) return false;
    const int underground = engine::LayerMask::NameToLayer("Underground");
    for (const char* name : kAutoNames) {
        engine::GameObject* go = engine::GameObject::Create(name, layer->GetTransform());
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.0f, 1.0f});
        box->SetOffset({0.0f, 0.0f});
        // When the layer table has no "Underground", the boxes keep the physics layer they were
        // created with.
        if (underground >= 0) go->SetLayer(underground);
    }
    // Makes the next UpdateFloor search again, so the new boxes get into m_AutoColliders.
    m_AutoCollidersFound = false;
    return true;
}

namespace {
// Walks the whole subtree, including the starting object, and gathers each object bearing one of
// the four names at any depth.
void CollectAutoColliders(engine::Transform* t, std::vector<engine::Ref<engine::GameObject>>& out) {
    engine::GameObject* go = t->GetGameObject();
    for (const char* name : kAutoNames) {
        if (go->GetName() == name) {
            out.emplace_back(go);
            break;
        }
    }
    for (engine::Transform* child : t->GetChildren()) CollectAutoColliders(child, out);
}
}  // namespace

void GameFloor::UpdateFloor(TileIndex p) {
    // Both lists are indexed with the same i below, so they must match in length.
    if (m_CollisionLayers.empty() || m_XCollisionLayers.empty() ||
        m_CollisionLayers.size() != m_XCollisionLayers.size()) {
        return;
    }
    if (!m_AutoCollidersFound) {
        // The outer list gets one entry per collision layer, left empty for layers without
        // "AutoGenCollision", so that its indices keep matching the layer lists.
        m_AutoColliders.assign(m_CollisionLayers.size(), {});
        for (size_t i = 0; i < m_CollisionLayers.size(); ++i) {
            if (!MP::AutoGenCollision.Read(*m_XCollisionLayers[i])) continue;
            if (engine::GameObject* layer = m_CollisionLayers[i].Get())
                CollectAutoColliders(layer->GetTransform(), m_AutoColliders[i]);
        }
        m_AutoCollidersFound = true;
    }
    // Rounding down differs from a plain cast for negative positions: -0.5 becomes cell -1, where
    // a cast would give 0.
    const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
    for (size_t i = 0; i < m_AutoColliders.size(); ++i) {
        for (const auto& ref : m_AutoColliders[i]) {
            engine::GameObject* go = ref.Get();
            if (!go) {
                // A box was destroyed: the remaining ones are still placed now, and the next call
                // collects the list anew.
                m_AutoCollidersFound = false;
                continue;
            }
            const std::string& name = go->GetName();
            int x = px, y = py;
            if (name == kAutoNames[0]) {
                x = px - 1;
            } else if (name == kAutoNames[1]) {
                x = px + 1;
            } else if (name == kAutoNames[2]) {
                y = py + 1;
            } else {
                y = py - 1;
            }
            const Pellan::Tile* tile = GetTile({x, y});
            // A null tile fails this test, so its box stays on and blocks the way.
            if (tile && MP::Walkable.Read(*tile)) {
                go->SetActive(false);
                continue;
            }
            go->SetActive(true);
            engine::Vector3 at;
            if (tile && tile->TileObject.Get()) {
                at = tile->GetCellPosition();
            } else if (engine::GameObject* layer = TileLayer.Get()) {
                // No tile (outside the grid or an empty cell): where its object would stand.
                at = layer->GetTransform()->TransformPoint(
                    {static_cast<float>(x), -static_cast<float>(y) - 1.0f, 0.0f});
            } else {
                at = {static_cast<float>(x), -static_cast<float>(y) - 1.0f, 0.0f};
            }
            // Cell positions are corners; half a unit on each axis centres the 1 x 1 box. With an
            // untransformed layer, cell (3, 2) ends at (3.5, -2.5).
            go->GetTransform()->SetPosition({at.x + 0.5f, at.y + 0.5f, at.z});
        }
    }
}

// ---------------------------------------------------------------- transition points and braces

bool GameFloor::Cell(TileIndex t, int& x, int& y) const {
    if (!XTile) return false;
    // Written as a negated "inside" test so that a NaN coordinate, for which every comparison is
    // false, counts as outside. Since both values are at least 0 here, the casts below round down.
    if (!(t.x >= 0.0f && t.y >= 0.0f && t.x < static_cast<float>(XTile->Tiles.Width()) &&
          t.y < static_cast<float>(XTile->Tiles.Height()))) {
        return false;
    }
    x = static_cast<int>(t.x);
    y = static_cast<int>(t.y);
    return true;
}

// The key belongs to the object, not to the cell or the tile record, so it stays the same when
// TakeOver passes the object to a replacement tile.
bool GameFloor::KeyAt(TileIndex t, int& key) const {
    const Pellan::Tile* tile = GetTile(t);
    const engine::GameObject* go = tile ? tile->TileObject.Get() : nullptr;
    if (!go) return false;
    key = go->GetInstanceID();
    return true;
}

void GameFloor::AddPoint(PointMap<Flags>& flags, PointMap<int>& xs, PointMap<int>& ys, TileIndex t,
                         Flags add) {
    int key = 0;
    if (!KeyAt(t, key)) return;
    // A known key only gains flags; its coordinates and its place in the order remain. A point
    // that was turned Off comes back at its old place.
    if (Flags* existing = flags.Find(key)) {
        *existing = *existing | add;
        return;
    }
    flags[key] = add;
    xs[key] = static_cast<int>(t.x);
    ys[key] = static_cast<int>(t.y);
}

void GameFloor::RemovePoint(PointMap<Flags>& flags, TileIndex t, Flags remove) {
    int key = 0;
    if (!KeyAt(t, key)) return;
    // Taking Normal (1) from Both (3) leaves OnSomething (2). The entry is kept even at Off, so
    // readers must test the flags and not just the presence of the key.
    if (Flags* existing = flags.Find(key)) *existing = *existing & ~remove;
}

void GameFloor::AddUpTransitionPoint(TileIndex t, Flags flags) {
    AddPoint(UpTransitionPoints, UpTransitionPointsX, UpTransitionPointsY, t, flags);
}

void GameFloor::AddDownTransitionPoint(TileIndex t, Flags flags) {
    AddPoint(DownTransitionPoints, DownTransitionPointsX, DownTransitionPointsY, t, flags);
}

void GameFloor::RemoveUpTransitionPoint(TileIndex t, Flags flags) {
    RemovePoint(UpTransitionPoints, t, flags);
}

void GameFloor::RemoveDownTransitionPoint(TileIndex t, Flags flags) {
    RemovePoint(DownTransitionPoints, t, flags);
}

// The three maps share their keys and must be emptied together; leftover coordinates would no
// longer belong to any point.
void GameFloor::RemoveAllUpTransitionPoints() {
    UpTransitionPoints.clear();
    UpTransitionPointsX.clear();
    UpTransitionPointsY.clear();
}

void GameFloor::RemoveAllDownTransitionPoints() {
    DownTransitionPoints.clear();
    DownTransitionPointsX.clear();
    DownTransitionPointsY.clear();
}

bool GameFloor::IsValidTransitionPoint(TileIndex t, TransitionDirection direction) const {
    // Without a player or a character the situation stays Normal.
    Flags situation = Flags::Normal;
    if (const Player* player = Player::GetInstance()) {
        if (const Character* c = player->character.Get(); c && c->IsCharacterStandingOnSomething(true))
            situation = Flags::OnSomething;
    }
    int key = 0;
    if (!KeyAt(t, key)) return false;
    const PointMap<Flags>* points = direction == TransitionDirection::Up     ? &UpTransitionPoints
                                    : direction == TransitionDirection::Down ? &DownTransitionPoints
                                                                             : nullptr;
    if (!points) return false;
    const Flags* flags = points->Find(key);
    // One shared bit is enough: on furniture (2), a Both point (3 & 2 = 2) is valid and a Normal
    // point (1 & 2 = 0) is not.
    return flags && (*flags & situation) != Flags::Off;
}

void GameFloor::AddBracePoint(TileIndex t) {
    int key = 0;
    if (!KeyAt(t, key)) return;
    if (const bool* braced = BracePoints.Find(key); braced && *braced) return;
    BracePoints[key] = true;
    BracePointsX[key] = static_cast<int>(t.x);
    BracePointsY[key] = static_cast<int>(t.y);
}

bool GameFloor::IsPointBraced(TileIndex t) const {
    int key = 0;
    if (!KeyAt(t, key)) return false;
    if (const Flags* up = UpTransitionPoints.Find(key); up && *up != Flags::Off) return true;
    const bool* braced = BracePoints.Find(key);
    return braced && *braced;
}

bool GameFloor::IsPointBracedWithinNTiles(TileIndex t, int N, bool includeSelf) const {
    if (N < 0) return false;
    for (int row = -N; row <= N; ++row) {
        // Rows widen towards t.y and narrow again, forming a diamond. For N = 2 the widths are 1,
        // 3, 5, 3 and 1, 13 cells in all. Cells beyond the grid need no test, because
        // IsPointBraced answers false there.
        const int width = 2 * (N - std::abs(row)) + 1;
        const float y = t.y + static_cast<float>(row);
        const float startX = t.x - static_cast<float>((width - 1) / 2);
        for (int k = 0; k < width; ++k) {
            const float x = startX + static_cast<float>(k);
            if (!IsPointBraced({x, y})) continue;
            // Neighbours lie a whole tile apart, so a tolerance of 0.25 singles out t itself
            // despite float rounding.
            if (!includeSelf && std::abs(x - t.x) < 0.25f && std::abs(y - t.y) < 0.25f) continue;
            return true;
        }
    }
    return false;
}

GameFloor::SavedPoints GameFloor::GetPointsToSave() const {
    SavedPoints out;
    for (int key : BracePoints.Keys()) {
        // Keys() and Find read the same PointMap, which adds and clears keys and values together,
        // so the pointer is never null here.
        if (!*BracePoints.Find(key)) continue;
        const int* x = BracePointsX.Find(key);
        const int* y = BracePointsY.Find(key);
        // Braces have no flags of their own; Off just fills the field.
        out.braces.push_back({x ? *x : 0, y ? *y : 0, Flags::Off});
    }
    auto collect = [](const PointMap<Flags>& flags, const PointMap<int>& xs, const PointMap<int>& ys,
                      std::vector<SavedPoint>& to) {
        for (int key : flags.Keys()) {
            const Flags f = *flags.Find(key);
            if (f == Flags::Off) continue;
            const int* x = xs.Find(key);
            const int* y = ys.Find(key);
            to.push_back({x ? *x : 0, y ? *y : 0, f});
        }
    };
    collect(UpTransitionPoints, UpTransitionPointsX, UpTransitionPointsY, out.ups);
    collect(DownTransitionPoints, DownTransitionPointsX, DownTransitionPointsY, out.downs);
    return out;
}

// ---------------------------------------------------------------- tiles

Pellan::Tile* GameFloor::GetTile(TileIndex t) const {
    int x = 0, y = 0;
    return Cell(t, x, y) ? XTile->Tiles.Get(x, y) : nullptr;
}

std::shared_ptr<Pellan::Tile> GameFloor::GetTileRecord(TileIndex t) const {
    int x = 0, y = 0;
    return Cell(t, x, y) ? XTile->Tiles.At(x, y) : nullptr;
}

bool GameFloor::IsTileWalkable(TileIndex t) const {
    const Pellan::Tile* tile = GetTile(t);
    return tile && MP::Walkable.Read(*tile);
}

bool GameFloor::IsTileEarth(TileIndex t) const {
    const Pellan::Tile* tile = GetTile(t);
    return tile && MP::Earth.Read(*tile);
}

bool GameFloor::IsTileDiggable(TileIndex t) const {
    const Pellan::Tile* tile = GetTile(t);
    return tile && tile->Diggable();
}

int GameFloor::GetTileHealth(TileIndex t) const {
    const Pellan::Tile* tile = GetTile(t);
    return tile ? tile->TileHealth() : -1;
}

// All tests come before TakeOver, since that strips the old tile of its object. The caller must
// pass the record that stands in cell (x, y); this match is not checked.
bool GameFloor::ReplaceTile(std::shared_ptr<Pellan::Tile>& tile, int x, int y, int replacementTileIndex) {
    if (!tile || !tile->TileSet || !XTile) return false;
    if (replacementTileIndex <= 0 || replacementTileIndex >= tile->TileSet->TileCount) return false;
    if (!XTile->Tiles.InBounds(x, y) || !tile->TileObject.Get()) return false;
    std::shared_ptr<Pellan::Tile> copy = TakeOver(*tile, replacementTileIndex);
    if (!copy) return false;
    // Recorded so that RestoreUngroundTilesToNoneUpDamage can make the same replacement again
    // later.
    copy->m_ReplacedIndex = replacementTileIndex;
    XTile->Tiles.Set(x, y, copy);
    AddToSaveList(x, y);
    // The caller's reference now names the new record; the old one no longer has an object.
    tile = std::move(copy);
    return true;
}

// ---------------------------------------------------------------- changed tiles

void GameFloor::AddToSaveList(int x, int y) {
    // A linear search keeps the cells unique and in order of first change.
    for (const auto& t : TilesToSave) {
        if (t.Item1() == x && t.Item2() == y) return;
    }
    TilesToSave.emplace_back(x, y);
}

void GameFloor::RestoreTiles() {
    for (const auto& t : TilesToSave) {
        if (Pellan::Tile* tile = GetTile({t.Item1(), t.Item2()})) tile->RestoreTile(1.0f, this);
    }
    TilesToSave.clear();
}

void GameFloor::RestoreDamagedTileAtUpTransitionPoints() {
    // Goes by the points and not by TilesToSave, so a tile under a hole is restored whether or not
    // it is listed.
    for (int key : UpTransitionPoints.Keys()) {
        if (*UpTransitionPoints.Find(key) == Flags::Off) continue;
        const int* x = UpTransitionPointsX.Find(key);
        const int* y = UpTransitionPointsY.Find(key);
        if (!x || !y) continue;
        if (Pellan::Tile* tile = GetTile({*x, *y})) tile->RestoreTile(1.0f, this);
    }
}

void GameFloor::RestoreUngroundTilesToNoneUpDamage() {
    // ReplaceTile calls AddToSaveList, which may append to TilesToSave; looping over a copy keeps
    // the iteration independent of that.
    const std::vector<Tuple<int, int>> listed = TilesToSave;
    for (const auto& t : listed) {
        std::shared_ptr<Pellan::Tile> tile = GetTileRecord({t.Item1(), t.Item2()});
        if (!tile) continue;
        tile->SetTileHealth(0);
        tile->RestoreTile(1.0f, this);
        // Replacing comes last because it makes tile refer to the new copy; restoring after it
        // would act on a different record.
        if (tile->m_ReplacedIndex != 0) ReplaceTile(tile, t.Item1(), t.Item2(), tile->m_ReplacedIndex);
    }
}

// Compares the parent of the tile's object with each floor's tile layer, so it finds only tiles
// placed directly under that layer. The search counts up from floor 0 and ends at the first index
// without a floor.
GameFloor* GameFloor::FindFloorOfTile(const Pellan::Tile& tile) {
    GameFloorWorld* world = GameFloorWorld::Get();
    const engine::GameObject* go = tile.TileObject.Get();
    const engine::Transform* parent = go ? go->GetTransform()->GetParent() : nullptr;
    if (!world || !parent) return nullptr;
    for (int i = 0;; ++i) {
        GameFloor* floor = world->GetFloor(i);
        if (!floor) return nullptr;
        if (const engine::GameObject* layer = floor->TileLayer.Get();
            layer && layer->GetTransform() == parent)
            return floor;
    }
}

// Looked up anew on each call, so a container added or removed later is noticed.
ItemContainer* GameFloor::GetFloorContainer() const {
    engine::GameObject* layer = ObjectsLayer.Get();
    return layer ? layer->GetComponent<ItemContainer>() : nullptr;
}
