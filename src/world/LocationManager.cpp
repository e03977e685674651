// Classing positions into kinds of place, per floor and by the indoor boxes.
#include "world/LocationManager.h"

#include <cmath>
#include <string>

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "world/GameFloor.h"
#include "world/GameFloorWorld.h"

// Classes a world position by its floor number first, then by the indoor boxes or by the floor's
// layer name. The fixed update sends the player's 2D position and the current floor through the
// same lookup that other callers can use, and keeps the answer for later reads. A box has to be
// registered before a main-floor query can answer Indoors for it.
ENGINE_REGISTER_COMPONENT(LocationManager)

LocationManager* LocationManager::m_Instance = nullptr;

namespace {
constexpr float kTolerance = 0.0001f;

bool Near(engine::Vector2 a, engine::Vector2 b) {
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance;
}
}  // namespace

bool LocationManager::BoxArea::IsInArea(engine::Vector2 point) const {
    // For a box from (0, 0) to (4, 2), the point (0, 1) fails because its x is not above 0, while
    // (4, 1) passes both tests.
    const bool low = Near(point, m_vMin) || (point.x > m_vMin.x && point.y > m_vMin.y);
    const bool high = Near(point, m_vMax) || (point.x <= m_vMax.x && point.y <= m_vMax.y);
    return low && high;
}

void LocationManager::Awake() {
    m_Instance = this;
}

void LocationManager::OnDestroy() {
    // A newer manager may have taken over the pointer by now, and an old one must not clear it.
    if (m_Instance == this) m_Instance = nullptr;
}

void LocationManager::FixedUpdateManager() {
    const Player* player = Player::GetInstance();
    GameFloorWorld* world = GameFloorWorld::Get();
    // Without a player or a world the last class found stays in place.
    if (!player || !world) return;
    const engine::Vector3 p = player->GetTransform()->GetPosition();
    m_eCurrent = GetLocationAtPos({p.x, p.y}, world->GetCurrentFloorIndex());
}

LocationTypeEnum LocationManager::GetLocationAtPos(engine::Vector2 position, int floorIndex) const {
    GameFloorWorld* world = GameFloorWorld::Get();
    const GameFloor* floor = world ? world->GetFloor(floorIndex) : nullptr;
    if (!floor) return LocationTypeEnum::UNKNOWN;
    if (floorIndex == 1) return IsIndoors(position) ? LocationTypeEnum::Indoors : LocationTypeEnum::Outdoors;
    if (floorIndex == 0) return LocationTypeEnum::Underground;
    const std::string name = floor->GetLayerName();
    if (name.find("Roof") != std::string::npos) return LocationTypeEnum::Roof;
    if (name.find("Vent") != std::string::npos) return LocationTypeEnum::Vent;
    if (name.find("Underground") != std::string::npos) return LocationTypeEnum::Underground;
    return LocationTypeEnum::UNKNOWN;
}

bool LocationManager::IsIndoors(engine::Vector2 position) const {
    for (const BoxArea& area : m_IndoorAreaList) {
        if (area.IsInArea(position)) return true;
    }
    return false;
}

void LocationManager::RegisterIndoorArea(const engine::BoxCollider2D* box) {
    if (!box) return;
    const engine::Vector2 half = box->GetSize() * 0.5f;
    const engine::Vector3 p = box->GetGameObject()->GetTransform()->GetPosition();
    const engine::Vector2 centre{p.x, p.y};
    m_IndoorAreaList.push_back({centre - half, centre + half});
}
