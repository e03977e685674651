// A blocked toilet's water: the first tile and hiding underground.
#include "regime/ToiletWaterFloodManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "regime/FloodedTile.h"
#include "regime/ToiletWaterFloodTiles.h"
#include "world/GameWorldManager.h"

// Creates the first water tile under this object, hands it to the tile register beside it, and
// then tells the register on every update whether to hide its tiles. Init has to succeed first:
// FloodObject is set as its last step, and Update does nothing while it is null.
ENGINE_REGISTER_COMPONENT(ToiletWaterFloodManager)

void ToiletWaterFloodManager::DescribeFields(engine::FieldTable<ToiletWaterFloodManager>& f) {
    ENGINE_FIELD(f, FloorAnimation);
}

void ToiletWaterFloodManager::Init(engine::Vector3 floodOrigin, const engine::Transform* toiletTransform) {
    FloodedTiles = GetGameObject()->GetComponent<ToiletWaterFloodTiles>();
    if (!FloorAnimation || !FloodedTiles) {
        engine::Log::Error("the flood has no water tile or no tile register", GetGameObject()->GetName());
        return;
    }
    engine::InstantiateOptions o;
    // As a child of the flood, the tile goes when the flood object is destroyed.
    o.parent = GetTransform();
    o.position = floodOrigin;
    o.rotation = 0.0f;
    engine::GameObject* go = engine::Instantiate(FloorAnimation, o);
    FloodedTile* tile = go ? go->GetComponent<FloodedTile>() : nullptr;
    if (!tile) {
        engine::Log::Error("the water tile template has no FloodedTile", GetGameObject()->GetName());
        if (go) engine::Destroy(go);
        return;
    }
    go->SetName("ToiletFloodWater_1");
    // If the layer does not exist, the tile keeps the one from its template.
    if (const int prison = engine::LayerMask::NameToLayer("Prison"); prison >= 0) go->SetLayer(prison);
    tile->Init(FloodedTiles.Get());
    // A negative x scale means the toilet is flipped, so the water fills from the opposite corner.
    // No transform counts as not flipped.
    const bool mirrored = toiletTransform && toiletTransform->GetLocalScale().x < 0.0f;
    tile->SetAlphaLayerSet(mirrored ? FloodedTile::AlphaFill::BottomLeftCorner
                                    : FloodedTile::AlphaFill::TopRighCorner);
    FloodedTiles->Init(tile);
    FloodObject = tile;
}

void ToiletWaterFloodManager::Update() {
    if (!FloodObject || !FloodedTiles) return;
    const GameWorldManager* world = GameWorldManager::GetInstance();
    // Without a world the tiles are shown.
    FloodedTiles->HideFloodedTiles(world && world->strCurrentFloor == "Underground");
}

void ToiletWaterFloodManager::OnDisable() {
    // Enabling the object again does not resume the updates; only Init sets this.
    FloodObject = nullptr;
}
