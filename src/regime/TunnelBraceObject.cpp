// Placing a timber brace on a tunnel tile.
#include "regime/TunnelBraceObject.h"

#include <string>
#include <vector>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"

// Turns a carried brace item into a fixed object on an underground tile. PutDownItemAsMapObject is
// the player's route: it calls PlaceBrace, which checks the position and dresses the object, then
// takes the item from the inventory and marks the tile as braced. PlaceBrace alone leaves the
// floor's brace points as they are, so other callers must see to those themselves.
ENGINE_REGISTER_COMPONENT(TunnelBraceObject)

namespace {

// Splits at the last slash, so "A/B/C" asks for sprite "C" of atlas "A/B". A path without a slash
// gives null.
std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    return engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
}

}  // namespace

bool TunnelBraceObject::IsValidPositionToUse(engine::Vector3 position, int floor) const {
    if (floor != 0 || m_PlacedSprite.empty()) return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    const GameFloor* underground = world ? world->GetFloor(0) : nullptr;
    if (!underground) return false;
    const GameFloor::TileIndex t = world->WorldPointToTileIndex(position);
    return !underground->IsPointBraced(t) && underground->IsTileWalkable(t);
}

bool TunnelBraceObject::PlaceBrace(engine::Vector3 vPos, int FloorIndex, bool bJustTesting) {
    if (!IsValidPositionToUse(vPos, FloorIndex)) return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world->GetFloor(FloorIndex);
    engine::Vector3 centre;
    if (!world->GetTileCentreAtWorldPosOnFloorIndex(vPos, FloorIndex, centre)) return false;
    // A test stops here, before anything on the object or the floor has changed.
    if (bJustTesting) return true;

    engine::GameObject* go = GetGameObject();
    auto* renderer = go->GetComponent<engine::SpriteRenderer>();
    if (!renderer) return false;
    renderer->SetSprite(SpriteAt(m_PlacedSprite));
    renderer->SetSortingOrder(kPlacedSortingOrder);
    engine::Transform* t = go->GetTransform();
    // The parent is set before the position, so the world position written next is the final one.
    if (engine::GameObject* objects = floor->ObjectsLayer.Get()) t->SetParent(objects->GetTransform(), true);
    t->SetPosition({centre.x, centre.y, 0.0f});
    std::vector<engine::Collider2D*> colliders;
    go->GetComponents(colliders);
    for (engine::Collider2D* c : colliders) c->SetEnabled(false);
    renderer->SetEnabled(true);
    const std::string name = floor->GetLayerName();
    MapMaterials::SetObjectsMaterial(go, name, MaterialType::MT_TileOrGameObject, true);
    // Set once more after the material call, so the placed order is what remains whatever that
    // call did to the renderer.
    renderer->SetSortingOrder(kPlacedSortingOrder);
    if (const int layer = engine::LayerMask::NameToLayer(name); layer >= 0) go->SetLayer(layer);
    m_PlacedFloorIndex = FloorIndex;
    return true;
}

bool TunnelBraceObject::PutDownItemAsMapObject(engine::Vector3 vPos, Character* cOwner, bool bJustTesting) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return false;
    const int floorIndex = world->GetCurrentFloorIndex();
    if (!PlaceBrace(vPos, floorIndex, bJustTesting)) return false;
    if (bJustTesting) return true;
    if (ItemContainer* container = cOwner ? cOwner->inventory.Get() : nullptr)
        container->RemoveItem(GetGameObject(), false, false);
    // The tile is marked only after PlaceBrace succeeded; marked earlier, it would count as braced
    // and IsValidPositionToUse would refuse it.
    if (GameFloor* floor = world->GetFloor(floorIndex))
        floor->AddBracePoint(world->WorldPointToTileIndex(vPos));
    return true;
}

void TunnelBraceObject::DescribeFields(engine::FieldTable<TunnelBraceObject>& f) {
    ENGINE_FIELD(f, m_PlacedSprite);
}
