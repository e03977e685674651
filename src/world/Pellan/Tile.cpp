// Tile records and their scene objects.
#include "world/Pellan/Tile.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SafeRead.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "hud/UIItemBuilder.h"
#include "regime/ElectricFenceManager.h"
#include "world/GameFloor.h"
#include "world/GameFloorWorld.h"
#include "world/Pellan/MapProperties.h"
#include "world/Pellan/TileSet.h"

namespace Pellan {
namespace {

// The renderer settings that draw a picture of size w x h (pivot at its bottom-left corner) with the
// flips inside the same w x h cell: a turn in quarter turns, a mirror in x, and the offset of the
// pivot from the cell's bottom-left corner.
struct Placement {
    // In degrees, counterclockwise, one of 0, 90, 180 or 270. The mirror in flipX acts first, then
    // this turn.
    float rotation = 0.0f;
    bool flipX = false;
    // In the units of w and h, and never negative on either axis.
    engine::Vector2 offset;
};

// Multiplies the flips into one matrix, splits that into a mirror and a turn, then measures how
// far the picture left its cell. A horizontal flip of a 1 x 1 picture gives a mirror, no turn and
// offset (1, 0). A diagonal plus a horizontal flip gives no mirror, 270 degrees and offset (0, w).
Placement Place(SpriteEffects fx, float w, float h) {
    // The picture's linear map in world axes (x right, y up), applied in Tiled's order: the
    // diagonal flip (a swap across the top-left to bottom-right diagonal), then horizontal, then
    // vertical.
    int m[2][2] = {{1, 0}, {0, 1}};
    // Multiplies from the left, so each new flip acts on the result of the earlier ones. The
    // product goes into r first because every element of m is still needed while it is computed.
    auto apply = [&](int a, int b, int c, int d) {
        int r[2][2] = {{a * m[0][0] + b * m[1][0], a * m[0][1] + b * m[1][1]},
                       {c * m[0][0] + d * m[1][0], c * m[0][1] + d * m[1][1]}};
        std::copy(&r[0][0], &r[0][0] + 4, &m[0][0]);
    };
    // The order matters: diagonal then horizontal is a turn by 270 degrees, horizontal then
    // diagonal one by 90.
    if (HasFlag(fx, SpriteEffects::FlipDiagonally)) apply(0, -1, -1, 0);
    if (HasFlag(fx, SpriteEffects::FlipHorizontally)) apply(-1, 0, 0, 1);
    if (HasFlag(fx, SpriteEffects::FlipVertically)) apply(1, 0, 0, -1);

    Placement p;
    // m = turn * mirror, where the renderer's mirror negates local x.
    const int det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    int turn[2][2] = {{m[0][0], m[0][1]}, {m[1][0], m[1][1]}};
    // One flip or all three give a determinant of -1, two give 1. Negating the first column takes
    // the x mirror out of m and leaves a pure rotation, which the tests below rely on.
    if (det < 0) {
        p.flipX = true;
        turn[0][0] = -m[0][0];
        turn[1][0] = -m[1][0];
    }
    // turn is a rotation by a multiple of 90 degrees: (cos, sin) is its first column.
    if (turn[0][0] == 1) {
        p.rotation = 0.0f;
    } else if (turn[1][0] == 1) {
        p.rotation = 90.0f;
    } else if (turn[0][0] == -1) {
        p.rotation = 180.0f;
    } else {
        p.rotation = 270.0f;
    }
    // Where the picture's corners land; move the lowest one back onto the cell's corner.
    float minX = 0.0f, minY = 0.0f;
    // The corner (0, 0) stays at the origin, so both minima start at 0 and can only fall.
    for (float cx : {0.0f, w}) {
        for (float cy : {0.0f, h}) {
            minX = std::min(minX, m[0][0] * cx + m[0][1] * cy);
            minY = std::min(minY, m[1][0] * cx + m[1][1] * cy);
        }
    }
    p.offset = {-minX, -minY};
    return p;
}

}  // namespace

// The vector is created on the heap and never deleted, so a tile destroyed during static teardown
// can still reach it. The reference itself is bound once.
std::vector<Tile*>& Tile::ALL_SPRITES = *new std::vector<Tile*>();

// The index is taken before the push and so equals the slot the tile is about to fill. Properties
// starts at the shared empty collection and not at null.
Tile::Tile() : Properties(NoProperties()), m_AllSpritesIndex(ALL_SPRITES.size()) {
    ALL_SPRITES.push_back(this);
}

Tile::~Tile() {
    // Tiles that DestroyAllTiles has already taken out carry an index beyond any vector size and
    // stop here, before another tile's slot could be touched.
    if (m_AllSpritesIndex >= ALL_SPRITES.size() || ALL_SPRITES[m_AllSpritesIndex] != this) return;
    // The last tile moves into the freed slot, so removal needs no search or shifting: destroying
    // A in [A, B, C] leaves [C, B] with C at index 0. The list's order is therefore not stable. If
    // this tile is the last, it is simply popped.
    Tile* last = ALL_SPRITES.back();
    ALL_SPRITES[m_AllSpritesIndex] = last;
    last->m_AllSpritesIndex = m_AllSpritesIndex;
    ALL_SPRITES.pop_back();
}

// One empty collection serves all tiles without properties; it is const, so no tile can change it
// for the others.
const std::shared_ptr<const PropertyCollection>& Tile::NoProperties() {
    static const std::shared_ptr<const PropertyCollection> empty = std::make_shared<PropertyCollection>();
    return empty;
}

// Copies what describes the tile, with the given effects in place of this tile's own. Health, the
// cached answers and the scene objects are not carried over, so the new tile works them out
// afresh. Its constructor enters it in ALL_SPRITES.
std::shared_ptr<Tile> Tile::Clone(Pellan::SpriteEffects effects) const {
    auto t = std::make_shared<Tile>();
    t->m_TileIndex = m_TileIndex;
    t->GID = GID;
    t->TileSet = TileSet;
    t->Source = Source;
    t->Properties = Properties;
    t->TileSprite = TileSprite;
    t->SpriteEffects = effects;
    return t;
}

// Builds the scene object in order: tag, renderer, material, flip, position, physics layer. The
// handle is stored last, and damage, repair and position queries all go through it afterwards.
engine::GameObject* Tile::CreateTileObject(std::string_view name, engine::Transform* parent,
                                           std::string_view sortingLayer, engine::Vector3 position,
                                           const std::vector<std::shared_ptr<engine::Material>>* materials,
                                           std::string_view physicsLayerName) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // The type comes from the tile set, and the tag chosen from it later decides which damage,
    // repair and load steps apply to this tile.
    const std::string type = TileSet ? MapProperties::Type.Read(*TileSet) : std::string();
    if (type == "Ground") {
        go->SetTag("GroundTile");
    } else if (type == "Wall") {
        go->SetTag("WallTile");
    } else if (type == "Fence") {
        go->SetTag("FenceTile");
    }
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    // Within one sorting layer, shadows draw over ordinary tiles and lights over shadows.
    renderer->SetSortingOrder(type == "Lights" ? 21000 : type == "Shadow" ? 20000 : 0);
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSprite(TileSprite);
    if (materials && TileSet) {
        const std::string image = TileSet->GetImageName();
        for (const auto& m : *materials) {
            // A material fits when its main texture has the tile set's image name. The loop does
            // not stop at a match, so the last fitting one is used; with none, the renderer keeps
            // the material it had.
            if (m && m->GetMainTexture() && m->GetMainTexture()->GetName() == image)
                renderer->SetSharedMaterial(m);
        }
    }
    // The flip needs the sprite's size for the offset, so a tile without a sprite is placed
    // unflipped.
    if (SpriteEffects != Pellan::SpriteEffects::None && TileSprite) {
        const engine::Vector2 size = TileSprite->GetSize();
        Placement p = Place(SpriteEffects, size.x, size.y);
        renderer->SetFlipX(p.flipX);
        go->GetTransform()->SetLocalRotation(p.rotation);
        position.x += p.offset.x;
        position.y += p.offset.y;
        // Position now points at the shifted pivot and no longer at the cell's corner;
        // GetCellPosition subtracts this offset to get the corner back.
        m_FlipOffset = p.offset;
    }
    go->GetTransform()->SetLocalPosition(position);

    // Kept even when the tile's own property overrides it below, because DamagedTileObject asks
    // later whether any layer was named.
    PhysicsLayerName = std::string(physicsLayerName);
    std::string layer = MapProperties::PhysicsLayer.Read(*this);
    if (layer.empty()) layer = PhysicsLayerName;
    if (!layer.empty()) {
        const int index = engine::LayerMask::NameToLayer(layer);
        if (index >= 0) {
            go->SetLayer(index);
        } else {
            // Shared by all tiles, so each unknown layer name is reported once and not for every
            // tile of a layer. The object keeps its default layer in that case.
            static std::set<std::string, std::less<>> warned;
            if (warned.insert(layer).second) {
                engine::Log::Warning("unknown physics layer \"" + layer + "\" (first met on " +
                                     go->GetName() + ")");
            }
        }
    }
    TileObject = go;
    return go;
}

// Takes the flip shift off in the parent's space, where it was added, and only then transforms to
// world space. A mirrored tile 1 wide in cell (4, -3) sits at (5, -3), and this yields (4, -3)
// before the parent's transform. Without a scene object the result is the zero vector.
engine::Vector3 Tile::GetCellPosition() const {
    const engine::GameObject* go = TileObject.Get();
    if (!go) return {};
    const engine::Transform* t = go->GetTransform();
    engine::Vector3 local = t->GetLocalPosition();
    local.x -= m_FlipOffset.x;
    local.y -= m_FlipOffset.y;
    const engine::Transform* parent = t->GetParent();
    return parent ? parent->TransformPoint(local) : local;
}

// ---------------------------------------------------------------- health and capabilities

int Tile::MaxTileHealth() const {
    // INT_MIN marks "not read yet". A missing or zero property means 100, and the answer is kept
    // for later calls.
    if (_MaxTileHealth == INT_MIN) {
        const int max = MapProperties::MaxTileHealth.Read(*this);
        _MaxTileHealth = max == 0 ? 100 : max;
    }
    return _MaxTileHealth;
}

int Tile::TileHealth() const {
    // A starting health of 0 or none means full health. A health set to 0 later is kept as 0,
    // because only INT_MIN triggers the read, so a destroyed tile stays destroyed.
    if (_TileHealth == INT_MIN) {
        const int health = MapProperties::TileHealth.Read(*this);
        _TileHealth = health == 0 ? MaxTileHealth() : health;
    }
    return _TileHealth;
}

// Stores the number without clamping and without touching pictures or colliders; callers bring it
// into range and call the update that fits.
void Tile::SetTileHealth(int health) {
    _TileHealth = health;
}

namespace {
// Type names are compared in any case here. A tile without a tile set is of no type.
bool TypeIs(const TileSet* set, std::string_view type) {
    return set && engine::AsciiEqualsIgnoringCase(MapProperties::Type.Read(*set), type);
}
}  // namespace

// Ground tiles can be dug unless marked otherwise. The answer is worked out once, so a later
// change to the tile set or the property has no effect on it; Chippable and Cuttable follow the
// same pattern for walls and fences.
bool Tile::Diggable() const {
    if (!_DiggableSet) {
        _Diggable = TypeIs(TileSet, "Ground") && !MapProperties::NotDiggable.Read(*this);
        _DiggableSet = true;
    }
    return _Diggable;
}

bool Tile::Chippable() const {
    if (!_ChippableSet) {
        _Chippable = TypeIs(TileSet, "Wall") && !MapProperties::NotChippable.Read(*this);
        _ChippableSet = true;
    }
    return _Chippable;
}

bool Tile::Cuttable() const {
    if (!_CuttableSet) {
        _Cuttable = TypeIs(TileSet, "Fence") && !MapProperties::NotCuttable.Read(*this);
        _CuttableSet = true;
    }
    return _Cuttable;
}

// The tile's own value wins when it is not 0, otherwise the tile set's is used. A tile cannot
// switch a tile set value off by giving 0: own 0 and set 7 read as 7.
int Tile::GetProperty(int32_t nameHash) const {
    const int own = GetPropertyAsInt(nameHash);
    if (own != 0 || !TileSet) return own;
    return TileSet->GetPropertyAsInt(nameHash);
}

// -1 marks an empty cache. A missing property is cached as 0 and not looked up again.
int Tile::CachedProperty(int& cache, int32_t nameHash) const {
    if (cache == -1) cache = GetProperty(nameHash);
    return cache;
}

// ---------------------------------------------------------------- pictures

engine::SpriteRenderer* Tile::Renderer() const {
    engine::GameObject* go = TileObject.Get();
    return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Indexes are local to the tile set and valid from 1 to TileCount - 1. Index 0 is refused because
// a missing property reads as 0 and must not select the first tile.
const Tile* Tile::RecordOf(int index) const {
    if (!TileSet || index <= 0 || index >= TileSet->TileCount) return nullptr;
    return TileSet->GetRecord(index).get();
}

std::shared_ptr<engine::Sprite> Tile::GetSpriteFromTileIndex(int index) const {
    const Tile* record = RecordOf(index);
    return record ? record->TileSprite : nullptr;
}

// Changes only the displayed picture; the tile's index, health and own sprite stay as they are,
// which lets RestoreTile bring the old picture back.
bool Tile::SetSpriteFromTileIndex(int index) {
    const Tile* record = RecordOf(index);
    engine::SpriteRenderer* renderer = Renderer();
    if (!record || !renderer) return false;
    renderer->SetSprite(record->TileSprite);
    return true;
}

// Makes the overlay for damage pictures on first need and returns the same one afterwards. Only
// diggable and chippable tiles get one; for others, or without a scene object, the result is null.
engine::GameObject* Tile::DamagedTileObject() {
    if (engine::GameObject* made = _DamagedTileObject.Get()) return made;
    engine::GameObject* tile = TileObject.Get();
    if (!tile || !(Diggable() || Chippable())) return nullptr;
    // As a child at local zero the overlay takes over the tile's position and turn, which leaves
    // only the mirror to copy.
    engine::GameObject* overlay =
        engine::GameObject::Create(tile->GetName() + "Damaged", tile->GetTransform());
    overlay->SetTag(tile->GetTag());
    overlay->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* renderer = overlay->AddComponent<engine::SpriteRenderer>();
    if (const engine::SpriteRenderer* own = Renderer()) {
        renderer->SetSortingLayerName(own->GetSortingLayerName());
        // One above the tile in the same sorting layer, so the damage covers the tile's picture.
        renderer->SetSortingOrder(own->GetSortingOrder() + 1);
        renderer->SetSharedMaterial(own->GetSharedMaterial());
        // Mirrored like the tile, so the picture lands in the same cell.
        renderer->SetFlipX(own->GetFlipX());
        renderer->SetFlipY(own->GetFlipY());
    } else {
        renderer->SetSortingOrder(1);
    }
    // The layer is copied from the tile object and not looked up again by name, so an unknown name
    // leaves both on the same layer.
    if (!MapProperties::PhysicsLayer.Read(*this).empty() || !PhysicsLayerName.empty())
        overlay->SetLayer(tile->GetLayer());
    overlay->SetActive(true);
    _DamagedTileObject = overlay;
    return overlay;
}

void Tile::RemoveDamagedTileObject() {
    engine::GameObject* overlay = _DamagedTileObject.Get();
    if (!overlay) return;
    // Hidden before Destroy, so it no longer shows whenever the destruction takes effect. Clearing
    // the handle lets the next damage build a new overlay.
    overlay->SetActive(false);
    engine::Destroy(overlay);
    _DamagedTileObject.Reset();
}

// Collects pairs of damage threshold and sprite index from the damage properties, sorted by
// threshold. The result is kept, an empty list too, so the names are parsed once per tile.
const std::vector<std::pair<int, int>>& Tile::SpriteList() const {
    if (m_SpriteList) return *m_SpriteList;
    constexpr std::string_view prefix = MapProperties::kDamagedTileIDPrefix;
    auto collect = [&](const PropertyCollection* from, std::vector<std::pair<int, int>>& out) {
        if (!from) return;
        for (const Property& p : from->All()) {
            const std::string_view name = p.Name;
            // The digit test directly after the prefix drops names with a sign or a blank there,
            // which a lenient number parse might let through. The cast matters because isdigit is
            // undefined for negative char values.
            if (name.size() <= prefix.size() ||
                !engine::AsciiEqualsIgnoringCase(name.substr(0, prefix.size()), prefix) ||
                !std::isdigit(static_cast<unsigned char>(name[prefix.size()]))) {
                continue;
            }
            // "DamagedTileID_25": exactly two parts at "_", the second a whole number.
            const std::string_view threshold = name.substr(prefix.size());
            if (threshold.find('_') != std::string_view::npos) continue;
            int value = 0;
            if (!PropertyCollection::ParseInt(threshold, value)) continue;
            out.emplace_back(value, from->GetPropertyAsInt(p.NameHashCode));
        }
    };
    std::vector<std::pair<int, int>> list;
    collect(Properties.get(), list);
    // The tile set's list is a fallback as a whole: a single usable entry on the tile hides all of
    // the set's.
    if (list.empty() && TileSet) collect(TileSet->Properties.get(), list);
    // Sorted as numbers, so 100 comes after 25. Equal thresholds stay in file order, and the
    // lookup below then takes the first.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_SpriteList = std::move(list);
    return *m_SpriteList;
}

// Picks the lowest threshold that is not below the damage taken. With thresholds 25, 50 and 100, a
// maximum of 100 and health 70, the damage is 30 and the sprite of 50 is chosen. Damage above the
// last threshold gives 0, which RecordOf refuses.
int Tile::GetNearestSpriteToHealth() const {
    const int damage = MaxTileHealth() - TileHealth();
    for (const auto& [threshold, sprite] : SpriteList()) {
        if (threshold >= damage) return sprite;
    }
    return 0;
}

int Tile::GetNoHealthSprite() const {
    return CachedProperty(m_DestroyedSpriteIndex, MapProperties::ReplaceTileID.Hash);
}

namespace {
std::string PhysicsLayerNameOf(const engine::GameObject* go) {
    return go ? engine::LayerMask::LayerToName(go->GetLayer()) : std::string();
}

// False when there is no overlay or it has no renderer, so callers can pass DamagedTileObject's
// result on without a test.
bool PutSprite(engine::GameObject* overlay, std::shared_ptr<engine::Sprite> sprite) {
    auto* renderer = overlay ? overlay->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return false;
    renderer->SetSprite(std::move(sprite));
    return true;
}
}  // namespace

// Shows the current health. Ground gets an overlay chosen by damage; walls and fences keep their
// picture until health runs out and then switch their own sprite. The result says whether a
// picture was set, except that ground marked as showing no damage also returns true.
bool Tile::UpdateDamagedTile() {
    engine::GameObject* tile = TileObject.Get();
    if (tile && tile->CompareTag("GroundTile")) {
        const int health = TileHealth(), max = MaxTileHealth();
        if (health < max) UIItemBuilder::SetTileHealth(tile, PhysicsLayerNameOf(tile), health, max, true);
        if (MapProperties::NoVisibleDamage.Read(*this)) return true;
        if (health >= max) return false;
        const int index = GetNearestSpriteToHealth();
        // Checked before DamagedTileObject is called, so an index without a tile leaves no empty
        // overlay behind.
        if (!RecordOf(index)) return false;
        return PutSprite(DamagedTileObject(), GetSpriteFromTileIndex(index));
    }
    if (Cuttable() || Chippable()) {
        UIItemBuilder::SetTileHealth(tile, PhysicsLayerNameOf(tile), TileHealth(), MaxTileHealth(), true);
        // The replacement goes on the tile's own renderer, not on an overlay. Without a valid
        // replacement index the old picture stays and the result is false.
        if (TileHealth() <= 0) return SetSpriteFromTileIndex(GetNoHealthSprite());
        return false;
    }
    return false;
}

// Uses the same overlay as the ordinary damage picture and so replaces it. Undamaged ground is
// left alone, and the picture's index is read from the tile set only.
bool Tile::UpdateCantDigDownTile() {
    engine::GameObject* tile = TileObject.Get();
    if (!tile || !tile->CompareTag("GroundTile") || TileHealth() >= MaxTileHealth() || !TileSet) return false;
    const int index = MapProperties::DamagedTileBlockedID.Read(*TileSet);
    if (!RecordOf(index)) return false;
    return PutSprite(DamagedTileObject(), GetSpriteFromTileIndex(index));
}

// ---------------------------------------------------------------- posters and fake pieces

bool Tile::HasValidProperties(DynamicMapObjectType kind) const {
    // Fake pieces need just one of the two directions. All other kinds are treated as posters,
    // which need either the upper picture or both side pictures, the same condition under which
    // GetReplacementSprite finds an index.
    switch (kind) {
        case DynamicMapObjectType::FakeFence:
            return Cuttable() && (CachedProperty(m_FakeFenceH, MapProperties::FakeH.Hash) > 0 ||
                                  CachedProperty(m_FakeFenceV, MapProperties::FakeV.Hash) > 0);
        case DynamicMapObjectType::FakeWallBlock:
            return Chippable() && (CachedProperty(m_iFakeWallH, MapProperties::FakeH.Hash) > 0 ||
                                   CachedProperty(m_FakeWallV, MapProperties::FakeV.Hash) > 0);
        default: {
            // The left index is read from PosterRight and the right one from PosterLeft.
            // GetReplacementSprite fills the same caches with the same pairing, so both places
            // have to change together, or the result would depend on which ran first.
            const int left = CachedProperty(m_iLeftPosterIndex, MapProperties::PosterRight.Hash);
            const int right = CachedProperty(m_iRightPosterIndex, MapProperties::PosterLeft.Hash);
            const int top = CachedProperty(m_iTopPosterIndex, MapProperties::PosterUp.Hash);
            return Chippable() && ((left > 0 && right > 0) || top > 0);
        }
    }
}

// Chooses the picture for a fake piece or poster. Fake pieces prefer the vertical picture; posters
// prefer the upper one, and otherwise pick a side by what lies left and right of the tile and by
// the player's facing. Null means nothing suitable is defined.
std::shared_ptr<engine::Sprite> Tile::GetReplacementSprite(DynamicMapObjectType kind) const {
    if (kind == DynamicMapObjectType::FakeWallBlock || kind == DynamicMapObjectType::FakeFence) {
        const bool wall = kind == DynamicMapObjectType::FakeWallBlock;
        const int h = wall ? CachedProperty(m_iFakeWallH, MapProperties::FakeH.Hash)
                           : CachedProperty(m_FakeFenceH, MapProperties::FakeH.Hash);
        const int v = wall ? CachedProperty(m_FakeWallV, MapProperties::FakeV.Hash)
                           : CachedProperty(m_FakeFenceV, MapProperties::FakeV.Hash);
        if (v > 0) return GetSpriteFromTileIndex(v);
        if (h > 0) return GetSpriteFromTileIndex(h);
        return nullptr;
    }
    const int top = CachedProperty(m_iTopPosterIndex, MapProperties::PosterUp.Hash);
    if (top > 0) return GetSpriteFromTileIndex(top);
    const int left = CachedProperty(m_iLeftPosterIndex, MapProperties::PosterRight.Hash);
    const int right = CachedProperty(m_iRightPosterIndex, MapProperties::PosterLeft.Hash);
    if (left <= 0 || right <= 0) return nullptr;

    using L = LocationTypeEnum;
    L leftKind = L::UNKNOWN, rightKind = L::UNKNOWN;
    GameFloorWorld* world = GameFloorWorld::Get();
    // Without a scene object or a world both sides stay UNKNOWN, which counts as equal below, so
    // the player's facing decides.
    if (const engine::GameObject* tile = TileObject.Get(); tile && world) {
        const engine::Vector3 p = GetCellPosition();
        // The cell position is a corner and tiles are one unit wide: half a unit reaches the
        // centre, one more the centre of a neighbour.
        const engine::Vector2 centre{p.x + 0.5f, p.y + 0.5f};
        const int floor = world->GetCurrentFloorIndex();
        leftKind = world->GetLocationAtPos({centre.x - 1.0f, centre.y}, floor);
        rightKind = world->GetLocationAtPos({centre.x + 1.0f, centre.y}, floor);
    }
    // This default remains when exactly one side is UNKNOWN.
    int chosen = right;
    // Between indoors and outdoors, the picture named for the outdoor side is used.
    if (leftKind == L::Outdoors && rightKind == L::Indoors) {
        chosen = left;
    } else if (leftKind == L::Indoors && rightKind == L::Outdoors) {
        chosen = right;
    } else if (leftKind == rightKind) {
        // Equal surroundings give no preference, so a player facing left gets the left picture.
        // Any other facing, or no player, gets the right one.
        const Player* player = Player::GetInstance();
        const Character* character = player ? player->character.Get() : nullptr;
        chosen = character && character->facingDirection == Character::eDirection::Left ? left : right;
    } else if (leftKind != L::UNKNOWN && rightKind != L::UNKNOWN) {
        // Two known but different kinds that are not an indoor and outdoor pair always take the
        // left picture.
        chosen = left;
    }
    return GetSpriteFromTileIndex(chosen);
}

// ---------------------------------------------------------------- repair

void Tile::RestoreTile(float fraction, GameFloor* floor) {
    // Its own sprite, also for the first tile of its tileset (index 0, which names no sprite in
    // the map data).
    if (TileSet) {
        // Turns the map-wide index into a local one: 105 with a first GID of 101 is record 4.
        // RecordOf is bypassed because it refuses 0.
        const Tile* own = TileSet->GetRecord(m_TileIndex - TileSet->FirstGID).get();
        if (engine::SpriteRenderer* renderer = Renderer(); own && renderer)
            renderer->SetSprite(own->TileSprite);
    }
    engine::GameObject* tile = TileObject.Get();
    // Must run before the health is written below, since it asks whether the tile was destroyed
    // until now. Only a full repair of a destroyed wall or fence puts a collider back.
    if (fraction == 1.0f && TileHealth() <= 0 && tile &&
        (tile->CompareTag("WallTile") || tile->CompareTag("FenceTile"))) {
        if (!floor) floor = GameFloor::FindFloorOfTile(*this);
        const bool wall = tile->CompareTag("WallTile");
        // Walls and fences have separate collision layers on the floor. Without a floor the
        // collider is created with no parent and keeps its default layer.
        engine::GameObject* layer =
            floor ? (wall ? floor->GetChippableCollisionLayer() : floor->GetCuttableCollisionLayer())
                  : nullptr;
        const engine::Vector3 p = GetCellPosition();
        const engine::Vector3 centre{p.x + 0.5f, p.y + 0.5f, p.z};
        engine::GameObject* collider = engine::GameObject::Create(
            wall ? "Replaced Wall Tile" : "Replaced fence Tile", layer ? layer->GetTransform() : nullptr);
        collider->SetTag(wall ? "Chippable" : "Cuttable");
        if (layer) collider->SetLayer(layer->GetLayer());
        // Set as a world position after parenting, so the layer object's own transform does not
        // shift it.
        collider->GetTransform()->SetPosition(centre);
        collider->AddComponent<engine::BoxCollider2D>();
        if (ElectricFenceManager* fences = ElectricFenceManager::GetInstance()) {
            // When an electric fence is restored at this spot, the plain collider just made is
            // dropped, so the two do not stand on top of each other.
            if (fences->RestoreElectricFenceAt({centre.x, centre.y}, floor ? floor->m_GeneralLayerIndex : -1,
                                               floor ? floor->ElectricFenceCollisonLayer() : nullptr)) {
                engine::Destroy(collider);
            }
        }
    }
    // A fraction outside 0 to 1 counts as 1, and so does NaN, because both comparisons fail for
    // it.
    const float g = fraction >= 0.0f && fraction <= 1.0f ? fraction : 1.0f;
    // Adding 0.5 before the cast rounds to the nearest whole number: half of 75 is 37.5 and
    // becomes 38.
    SetTileHealth(static_cast<int>(g * static_cast<float>(MaxTileHealth()) + 0.5f));
    if (fraction >= 1.0f) {
        RemoveDamagedTileObject();
        UIItemBuilder::RemoveTileHealth(tile, PhysicsLayerNameOf(tile));
    }
}

// Drops every tile's sprite and scene objects and empties the list, but does not delete the tiles,
// whose owners may still hold them.
void Tile::DestroyAllTiles() {
    for (Tile* t : ALL_SPRITES) {
        t->TileSprite.reset();
        if (engine::GameObject* overlay = t->_DamagedTileObject.Get()) engine::Destroy(overlay);
        t->_DamagedTileObject.Reset();
        if (engine::GameObject* go = t->TileObject.Get()) engine::Destroy(go);
        t->TileObject.Reset();
        // The largest index tells the destructor that this tile is no longer listed. With its old
        // index it could remove a tile that took that slot later.
        t->m_AllSpritesIndex = static_cast<size_t>(-1);
    }
    ALL_SPRITES.clear();
}

// ---------------------------------------------------------------- save fields

void Tile::DescribeSavedPlace(SaveArchive& tile, SavedTile& saved) {
    // One description of the fields serves writing and reading, in XML and JSON alike, so the
    // forms cannot drift apart. The names and xmlAt places belong to the save format; the health
    // field continues the numbering at 4.
    tile.Value("X", saved.x, {.fallback = 0, .textFallback = -1, .xmlAt = 0});
    tile.Value("Y", saved.y, {.fallback = 0, .textFallback = -1, .xmlAt = 1});
    tile.Value("spriteIndex", saved.spriteIndex, {.fallback = 0, .textFallback = -1, .xmlAt = 2});
    tile.Value("replacedIndex", saved.replacedIndex, {.fallback = 0, .xmlAt = 3});
}

void Tile::DescribeSavedHealth(SaveArchive& tile, SavedTile& saved) {
    tile.Value("HP", saved.hp, {.fallback = 0, .textFallback = -1, .xmlAt = 4});
}

// Leaves the element open so that SaveContents can add the health to it. The order is
// WriteTileElement, SaveContents, WriteTileEndElement.
void Tile::WriteTileElement(int x, int y, int spriteIndex, int replacedIndex, engine::XmlWriter& writer) {
    writer.WriteStartElement("Tile");
    SavedTile saved{x, y, spriteIndex, replacedIndex};
    SaveArchive tile = SaveArchive::Writing(writer);
    DescribeSavedPlace(tile, saved);
}

void Tile::SaveContents(engine::XmlWriter& writer) const {
    // Saves the effective health, so a tile whose health was never asked for writes its starting
    // value and not the INT_MIN marker.
    SavedTile saved{.hp = TileHealth()};
    SaveArchive tile = SaveArchive::Writing(writer);
    DescribeSavedHealth(tile, saved);
}

void Tile::WriteTileEndElement(engine::XmlWriter& writer) {
    writer.WriteEndElement();
}

// The caller's node takes the place of the XML element, so there is no closing call;
// SaveContents_BasicJSon given the same node adds the health beside these fields.
void Tile::WriteTileElement_BasicJSon(int x, int y, int spriteIndex, int replacedIndex, BasicJSon& node) {
    SavedTile saved{x, y, spriteIndex, replacedIndex};
    SaveArchive tile = SaveArchive::Writing(node);
    DescribeSavedPlace(tile, saved);
}

void Tile::SaveContents_BasicJSon(BasicJSon& node) const {
    SavedTile saved{.hp = TileHealth()};
    SaveArchive tile = SaveArchive::Writing(node);
    DescribeSavedHealth(tile, saved);
}

void Tile::ReadTileElement(int& x, int& y, int& spriteIndex, int& replacedIndex, engine::XmlReader& reader) {
    SavedTile saved;
    const SafeRead guard(reader);
    // Reads forward to the first Tile element and skips everything before it. Breaking there
    // leaves the reader on that element, where LoadContents can still read its health. If none
    // comes, the results are SavedTile's defaults.
    while (guard.Read(reader)) {
        if (reader.NodeType() != engine::XmlNodeType::Element || reader.Name() != "Tile") continue;
        const SaveXmlElement element = SaveXmlElement::Attributes(reader);
        SaveArchive tile = SaveArchive::Reading(element);
        DescribeSavedPlace(tile, saved);
        break;
    }
    x = saved.x;
    y = saved.y;
    spriteIndex = saved.spriteIndex;
    replacedIndex = saved.replacedIndex;
}

void Tile::ReadTileElement_BasicJSon(int& x, int& y, int& spriteIndex, int& replacedIndex,
                                     const BasicJSon& node) {
    SavedTile saved;
    SaveArchive tile = SaveArchive::Reading(node);
    DescribeSavedPlace(tile, saved);
    x = saved.x;
    y = saved.y;
    spriteIndex = saved.spriteIndex;
    replacedIndex = saved.replacedIndex;
}

// Reads from the element the reader stands on and does not advance, so it has to follow
// ReadTileElement directly.
void Tile::LoadContents(const engine::XmlReader& reader) {
    SavedTile saved;
    const SaveXmlElement element = SaveXmlElement::Attributes(reader);
    SaveArchive tile = SaveArchive::Reading(element);
    DescribeSavedHealth(tile, saved);
    ApplySavedHealth(saved.hp);
}

void Tile::LoadContents_BasicJSon(const BasicJSon& node) {
    SavedTile saved;
    SaveArchive tile = SaveArchive::Reading(node);
    DescribeSavedHealth(tile, saved);
    ApplySavedHealth(saved.hp);
}

void Tile::ApplySavedHealth(int hp) {
    // Saved numbers are brought into range: with a maximum of 100, 150 becomes 100 and -1 becomes
    // 0, which counts as destroyed.
    SetTileHealth(std::clamp(hp, 0, MaxTileHealth()));
    PostLoadContents();
}

// Brings the scene in line with a loaded health: first the picture, then, for a destroyed wall or
// fence, the opening in its collider. Ground needs only the first step.
void Tile::PostLoadContents() {
    UpdateDamagedTile();
    engine::GameObject* tile = TileObject.Get();
    if (TileHealth() >= 1 || !tile ||
        !(tile->CompareTag("FenceTile") || tile->CompareTag("WallTile") ||
          tile->CompareTag("ElectricFence"))) {
        return;
    }
    const engine::Vector3 p = GetCellPosition();
    const engine::Vector2 centre{p.x + 0.5f, p.y + 0.5f};
    // The tile box of the world's tile queries: 0.05 inside the tile's edges.
    constexpr float h = 0.45f;
    engine::BoxCollider2D* box = nullptr;
    // For a tile centred at (4.5, -2.5) the query spans x 4.05 to 4.95, so colliders that merely
    // touch the tile's edge are not found.
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapAreaAll({centre.x - h, centre.y + h}, {centre.x + h, centre.y - h},
                                           engine::Physics2D::kDefaultRaycastLayers)) {
        // RemoveAreaAt works on a box, so other collider shapes are passed over.
        auto* candidate = dynamic_cast<engine::BoxCollider2D*>(c);
        if (!candidate) continue;
        const engine::GameObject* owner = candidate->GetGameObject();
        // The first box tagged as wall or fence collision is taken; anything else standing on the
        // tile is ignored.
        if (owner->CompareTag("Cuttable") || owner->CompareTag("Chippable")) {
            box = candidate;
            break;
        }
    }
    // No such collider means there is nothing to open here.
    if (!box) return;
    if (GameFloorWorld* world = GameFloorWorld::Get()) {
        // The tile's centre goes along because the box may cover more than this one tile.
        world->RemoveAreaAt(box, centre);
    } else {
        engine::Log::Warning("no world to open the gap in " + box->GetGameObject()->GetName(),
                             tile->GetName());
    }
}

}  // namespace Pellan
