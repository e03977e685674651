// The escape-damage register: holes, chipped walls, cut fences, fillers, vent covers, toilets and
// the evidence they leave.
#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/GraphUpdate.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/physics/Collider2D.h"
#include "framework/AIWorldEventMan.h"
#include "items/ItemContainer.h"
#include "regime/SolitaryManager.h"
#include "regime/ToiletInteraction.h"
#include "regime/VentCover.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Tile.h"
#include "world/VedudevedaPhysics2D.h"

namespace {

// Compares both floats exactly, so (3.0, 4.0) and (3.0, 4.01) are different entries. A caller must
// hand back the very coordinates it registered; IsHoleAtPos is the tolerant lookup.
bool Contains(const std::vector<engine::Vector2>& list, engine::Vector2 p) {
    return std::any_of(list.begin(), list.end(), [&](engine::Vector2 q) { return q.x == p.x && q.y == p.y; });
}

// Takes out one entry at most, which is enough because the adders of these lists check Contains
// first. A position that is not listed leaves the list as it was.
void RemoveFirst(std::vector<engine::Vector2>& list, engine::Vector2 p) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](engine::Vector2 q) { return q.x == p.x && q.y == p.y; });
    if (it != list.end()) list.erase(it);
}

// The test is a square with its edges included, not a circle: with a reach of 0.5, a point off by
// 0.5 on both axes still matches although it is about 0.71 away.
bool Within(engine::Vector2 a, engine::Vector2 b, float reach) {
    return std::fabs(a.x - b.x) <= reach && std::fabs(a.y - b.y) <= reach;
}

// Looks on the main floor whatever floor is current, since the registered holes and the loose
// items it is asked about belong there.
LocationTypeEnum LocationOnMainFloor(engine::Vector2 p) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    return world ? world->GetLocationAtPos(p, SolitaryManager::kMainFloor) : LocationTypeEnum::UNKNOWN;
}

}  // namespace

// The -1 for a missing world is neither the main floor nor above it, so AddFenceHole and
// AddWallHole then register nothing.
int SolitaryManager::CurrentFloor() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    return world ? world->GetCurrentFloorIndex() : -1;
}

// Changes the main floor's graph only. The adders therefore check the current floor before they
// call this; a position from another floor would open or close the wrong square. Without a
// pathfinder or a world it does nothing.
void SolitaryManager::SetBoxWalkable(engine::Vector2 position, bool walkable) {
    engine::Pathfinder* paths = engine::Pathfinder::Get();
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!paths || !world) return;
    engine::GraphUpdate box =
        engine::GraphUpdate::Walkable({position.x, position.y, 0.0f}, {1.0f, 1.0f, 0.0f}, walkable);
    box.graphIndex = engine::Pathfinder::kMainFloor;
    paths->UpdateGraphs(box);
}

// ---------------------------------------------------------------- holes

void SolitaryManager::AddHole(engine::Vector2 position) {
    if (!Contains(holes, position)) holes.push_back(position);
}

void SolitaryManager::RemoveHole(engine::Vector2 position) {
    RemoveFirst(holes, position);
}

// Matches within kHoleReach, so a position slightly off the registered one still finds the hole.
bool SolitaryManager::IsHoleAtPos(engine::Vector2 position) const {
    return std::any_of(holes.begin(), holes.end(),
                       [&](engine::Vector2 h) { return Within(h, position, kHoleReach); });
}

bool SolitaryManager::IsHoleCoveredByDesk(engine::Vector2 position) const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return false;
    // All layer bits are set except bit 2, so colliders on layer 2 are left out of the query.
    const uint32_t mask = ~(1u << 2);
    for (engine::Vector2 h : holes) {
        // The tile is queried only once a registered hole lies within kDeskReach of the position;
        // a desk standing anywhere else gives false.
        if (!Within(h, position, kDeskReach)) continue;
        const int n = world->GetCollidersOnTileMainPrisionFloor({position.x, position.y, 0.0f}, mask);
        for (int i = 0; i < n; ++i) {
            // The overlap list is shared and static. Only its first n entries belong to this
            // query, so it must be read before another query fills it again.
            const engine::Collider2D* c = VedudevedaPhysics2D::ColliderOverlapList[static_cast<size_t>(i)];
            if (!c || c->IsTrigger()) continue;
            const engine::GameObject* go = c->GetGameObject();
            if (go && go->GetName() == "Desk") return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- fences and walls

void SolitaryManager::AddFenceHole(engine::Vector2 position) {
    const int floor = CurrentFloor();
    if (floor == kMainFloor) {
        // Returning on a duplicate also skips a second graph update for a square that is already
        // open.
        if (Contains(fenceHoles, position)) return;
        SetBoxWalkable(position, true);
        fenceHoles.push_back(position);
    } else if (floor > kMainFloor) {
        // A cut above the main floor is only recorded, without a graph change. It goes in its own
        // list because GetEvidenceOfEscape reports it for whatever location is asked about. A cut
        // below the main floor is not recorded.
        if (!Contains(RoofFenceHoles, position)) RoofFenceHoles.push_back(position);
    }
}

void SolitaryManager::AddWallHole(engine::Vector2 position) {
    // Wall holes are kept for the main floor alone, and the square is opened once per position.
    if (CurrentFloor() != kMainFloor || Contains(wallHoles, position)) return;
    SetBoxWalkable(position, true);
    wallHoles.push_back(position);
}

bool SolitaryManager::IsWallHole(engine::Vector2 position) const {
    return Contains(wallHoles, position);
}

bool SolitaryManager::IsFenceHole(engine::Vector2 position) const {
    return Contains(fenceHoles, position);
}

void SolitaryManager::RemoveFenceHole(engine::Vector2 position) {
    // The square is closed even if the position is not in the list, so pass only the position of a
    // main-floor fence hole. The recalculation is triggered last, when the list no longer holds
    // the hole.
    SetBoxWalkable(position, false);
    RemoveFirst(fenceHoles, position);
    AIWorldEventMan::TriggerRecalcPaths();
}

void SolitaryManager::RemoveWallHole(engine::Vector2 position) {
    // Follows the same order as RemoveFenceHole: close the square, drop the entry, then have the
    // paths recalculated.
    SetBoxWalkable(position, false);
    RemoveFirst(wallHoles, position);
    AIWorldEventMan::TriggerRecalcPaths();
}

// ---------------------------------------------------------------- fillers, vents, toilets

void SolitaryManager::AddFillerObject(engine::GameObject* object) {
    if (object) fillerObjects.emplace_back(object);
}

void SolitaryManager::RemoveFillerObject(engine::GameObject* object) {
    auto it = std::find_if(fillerObjects.begin(), fillerObjects.end(),
                           [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == object; });
    if (it != fillerObjects.end()) fillerObjects.erase(it);
}

void SolitaryManager::DestroyFillerObjects() {
    // Goes from the newest filler to the oldest and skips references that no longer yield an
    // object. Clearing the list afterwards keeps a later stay from destroying the same objects
    // again.
    for (auto it = fillerObjects.rbegin(); it != fillerObjects.rend(); ++it) {
        if (engine::GameObject* go = it->Get()) engine::Destroy(go);
    }
    fillerObjects.clear();
}

void SolitaryManager::AddVentCover(VentCover* cover) {
    if (!cover) return;
    // The same cover may register more than once; comparing pointers keeps RestoreVents from
    // resetting it twice.
    for (const auto& c : ventCovers) {
        if (c.Get() == cover) return;
    }
    ventCovers.emplace_back(cover);
}

// Covers stay registered after the reset, unlike the fillers, so the next stay can reset them
// again.
void SolitaryManager::RestoreVents() {
    for (const auto& ref : ventCovers) {
        if (VentCover* cover = ref.Get()) cover->Reset();
    }
}

void SolitaryManager::AddToiletInteraction(ToiletInteraction* toilet) {
    if (!toilet) return;
    for (const auto& t : toilets) {
        if (t.Get() == toilet) return;
    }
    toilets.emplace_back(toilet);
}

// Each toilet still present is unblocked and then emptied. The list is kept for later stays.
void SolitaryManager::FixToilets() {
    for (const auto& ref : toilets) {
        if (ToiletInteraction* toilet = ref.Get()) {
            toilet->FixBlockedToilet();
            toilet->EmptyToilet();
        }
    }
}

// Searches from the last toilet added to the first, so the newest match wins. A blocked toilet
// counts only if its container also holds contraband; otherwise the search goes on, and null means
// that none qualified.
ToiletInteraction* SolitaryManager::GetBlockedToilet() const {
    for (auto it = toilets.rbegin(); it != toilets.rend(); ++it) {
        ToiletInteraction* toilet = it->Get();
        if (!toilet || !toilet->IsBlocked()) continue;
        if (const ItemContainer* container = toilet->GetItemContainer();
            container && container->HasContrabandNoWear()) {
            return toilet;
        }
    }
    return nullptr;
}

// Passes the current floor to each tile it restores, so call it while the floor that the positions
// belong to is current. Positions without a tile are skipped.
void SolitaryManager::RestoreTiles(const std::vector<engine::Vector2>& positions) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? world->GetCurrentFloor() : nullptr;
    if (!floor) return;
    for (engine::Vector2 p : positions) {
        if (Pellan::Tile* tile = world->GetTileAt(p)) tile->RestoreTile(1.0f, floor);
    }
}

// ---------------------------------------------------------------- evidence

SolitaryManager::SolitaryCause SolitaryManager::GetEvidenceOfEscape(LocationTypeEnum locationType) const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* mainFloor = world ? world->GetFloor(kMainFloor) : nullptr;
    if (const ItemContainer* lying = mainFloor ? mainFloor->GetFloorContainer() : nullptr) {
        // The order of the rows matters, because the first kind found lying on the floor decides
        // how the loop ends.
        static constexpr struct {
            const char* item;
            SolitaryCause cause;
        } kLoose[] = {{kSoilItem, SolitaryCause::Hole},
                      {kWallBlockItem, SolitaryCause::Wall},
                      {kFakeFenceItem, SolitaryCause::Fence}};
        for (const auto& loose : kLoose) {
            const engine::GameObject* item = lying->GetObjectByName(loose.item);
            if (!item) continue;
            const engine::Vector3 p = item->GetTransform()->GetPosition();
            if (LocationOnMainFloor({p.x, p.y}) == locationType) return loose.cause;
            // Only the first kind present is judged. If soil lies in another location, a wall
            // block is not looked at and the search moves on to the registered damage.
            break;
        }
    }
    // The location is not compared here: one cut roof fence is evidence for every location.
    if (!RoofFenceHoles.empty()) return SolitaryCause::Fence;
    auto anyAt = [&](const std::vector<engine::Vector2>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](engine::Vector2 p) { return LocationOnMainFloor(p) == locationType; });
    };
    if (anyAt(holes)) return SolitaryCause::Hole;
    if (anyAt(fenceHoles)) return SolitaryCause::Fence;
    if (anyAt(wallHoles)) return SolitaryCause::Wall;
    // INVALID tells the caller that there is no evidence for this location.
    return SolitaryCause::INVALID;
}
