// Placing a timber brace on a floor's tile.
#include "regime/TunnelBraceObject.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"

ENGINE_REGISTER_COMPONENT(TunnelBraceObject)

bool TunnelBraceObject::PlaceBrace(engine::Vector3 position, int floorIndex, bool bJustTesting) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? world->GetFloor(floorIndex) : nullptr;
    engine::Vector3 centre;
    if (!floor || !world->GetTileCentreAtWorldPosOnFloorIndex(position, floorIndex, centre)) return false;
    if (bJustTesting) return true;

    engine::GameObject* go = GetGameObject();
    engine::Transform* t = go->GetTransform();
    if (engine::GameObject* objects = floor->ObjectsLayer.Get()) t->SetParent(objects->GetTransform(), true);
    t->SetPosition({centre.x, centre.y, t->GetPosition().z});
    std::vector<engine::Collider2D*> colliders;
    go->GetComponents(colliders);
    for (engine::Collider2D* c : colliders) c->SetEnabled(false);
    const std::string name = floor->GetLayerName();
    MapMaterials::SetObjectsMaterial(go, name, MaterialType::MT_TileOrGameObject, true);
    if (auto* renderer = go->GetComponent<engine::SpriteRenderer>())
        renderer->SetSortingOrder(kPlacedSortingOrder);
    if (const int layer = engine::LayerMask::NameToLayer(name); layer >= 0) go->SetLayer(layer);
    m_PlacedFloorIndex = floorIndex;
    return true;
}
