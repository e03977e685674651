// Item use for climbing a roof edge with a rope: the edge in front, the way across it, and the
// climb itself.
#include <array>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/xml/XmlConvert.h"
#include "items/ItemObject.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Map.h"
#include "world/VedudevedaPhysics2D.h"

namespace {

// The ray in front that finds the edge and its two level markers.
constexpr float kClimbRayLength = 1.5f;
constexpr int kMostHitsAtAnEdge = 3;

// What the ray finds at a climbable edge: the way across it and the level on the far side.
struct ClimbEdge {
    engine::Vector3 offset;
    int toLevel = 0;
};

// The map's tile size in world units, as a real number (0 without pixels per unit).
engine::Vector2 TileSizeInUnits(const GameWorldManager* world) {
    const Pellan::Map* map = world ? world->WorldMap : nullptr;
    if (!map || map->PixelToUnits == 0) return {};
    const auto ppu = static_cast<float>(map->PixelToUnits);
    return {static_cast<float>(map->TileWidth) / ppu, static_cast<float>(map->TileHeight) / ppu};
}

bool FindClimbEdge(const Character* who, bool bUp, ClimbEdge& edge) {
    if (!who) return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? world->GetCurrentFloor() : nullptr;
    const uint32_t mask = floor ? floor->GetLayerMask(true, true) : 0;
    const int n = who->CastRayInFacingDirection(kClimbRayLength, mask);
    if (n <= 0 || n > kMostHitsAtAnEdge) return false;
    // The hits first: nothing below casts again, but the buffer is shared.
    std::array<engine::Collider2D*, kMostHitsAtAnEdge> hits{};
    for (int i = 0; i < n; ++i)
        hits[static_cast<size_t>(i)] = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)].collider;

    const engine::BoxCollider2D* box = nullptr;
    std::array<int, 2> levels{};
    int markers = 0;
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* hit = hits[static_cast<size_t>(i)];
        engine::GameObject* go = hit ? hit->GetGameObject() : nullptr;
        if (!go) continue;
        if (!box && go->CompareTag("RoofCollision")) box = dynamic_cast<const engine::BoxCollider2D*>(hit);
        if (!go->CompareTag("JumpLevels")) continue;
        int level = 0;
        if (!engine::XmlConvert::TryParse(go->GetName(), level)) return false;
        if (markers == 2) return false;
        levels[static_cast<size_t>(markers++)] = level;
    }
    if (!box || markers != 2) return false;
    const int difference = levels[1] - levels[0];
    if (bUp ? difference <= 0 : difference >= 0) return false;

    const engine::Vector2 tile = TileSizeInUnits(world);
    const engine::Vector2 size = box->GetSize();
    using Dir = Character::eDirection;
    switch (who->facingDirection) {
        case Dir::Left:
            edge.offset = {-(tile.x * 0.5f + size.x), 0.0f, 0.0f};
            break;
        case Dir::Right:
            edge.offset = {tile.x * 0.5f + size.x, 0.0f, 0.0f};
            break;
        case Dir::Up:
            edge.offset = {0.0f, tile.y * 0.5f + size.y, 0.0f};
            break;
        case Dir::Down:
            edge.offset = {0.0f, -(tile.y * 0.5f + size.y), 0.0f};
            break;
    }
    edge.toLevel = levels[1];
    return true;
}

}  // namespace

bool ItemObject::CanPlayerClimb(const Character* theCharacter, bool bUp, engine::Vector3& offset) const {
    ClimbEdge edge;
    const bool can = FindClimbEdge(theCharacter, bUp, edge);
    offset = can ? edge.offset : engine::Vector3{};
    return can;
}

ItemObject::UseStep ItemObject::UseClimb(const UseContext&, bool bUp) {
    const Player* player = Player::GetInstance();
    Character* user = player ? player->character.Get() : nullptr;
    ClimbEdge edge;
    if (!user || user->IsCharacterStandingOnSomething(false) || !FindClimbEdge(user, bUp, edge))
        return UseStep::NotFound;
    StartTimedUse(TimedUse::Climbing());
    bIsClimbing = true;
    engine::Transform* body = user->GetTransform();
    body->Translate(edge.offset);
    // The far marker names the floor the rope leads to; a floor the map lacks (a marker that
    // names no floor) leaves the player where he stood.
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (world && edge.toLevel != world->GetCurrentFloorIndex()) {
        const engine::Vector3 at = body->GetPosition();
        if (!world->TransitionToFloor(edge.toLevel, {at.x, at.y}, false)) {
            engine::Log::Warning("the rope leads to floor " + std::to_string(edge.toLevel) +
                                     ", which the player cannot reach; he stays where he was",
                                 "ItemObject");
            body->Translate(-edge.offset);
        }
    }
    return UseStep::GoOn;
}
