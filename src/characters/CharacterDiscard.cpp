// Character: dropping an item on the floor at the character's feet and picking one up.
#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/render/Renderer.h"
#include "input_ui/MessageBox.h"
#include "input_ui/MessageBoxButtons.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/MaterialType.h"

namespace {

ItemContainer* CurrentFloorItems() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? world->GetCurrentFloor() : nullptr;
    return floor ? floor->GetFloorContainer() : nullptr;
}

}  // namespace

bool Character::CanDiscardItem(engine::GameObject* item, engine::Vector3 position) {
    if (!item || isKnockedOut || isBound || isCarryingObject || state || isStandingOnSomethingCount > 0)
        return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    const ItemContainer* floorItems = CurrentFloorItems();
    engine::Vector3 tile;
    if (!world || !floorItems || !world->GetTileCentreAtWorldPos(position, tile)) return false;
    for (engine::GameObject* lying : floorItems->GetItems()) {
        engine::Vector3 other;
        if (world->GetTileCentreAtWorldPos(lying->GetTransform()->GetPosition(), other) &&
            other.x == tile.x && other.y == tile.y)
            return false;
    }
    return true;
}

bool Character::DiscardItem(engine::GameObject* item) {
    const engine::Vector3 at = GetTransform()->GetPosition();
    if (!CanDiscardItem(item, at)) return false;
    ItemObject* object = item->GetComponent<ItemObject>();
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (object && !object->bCanDropUnderground && world && world->GetCurrentFloorIndex() == 0) {
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "text.help.soilfail");
        return false;
    }
    Player* player = GetComponent<Player>();
    ItemInventory* pockets = item_inventory.Get();
    // The player drops only from his pockets: an item held elsewhere would end up in two places.
    ItemContainer* held = pockets ? pockets->GetItemContainer() : nullptr;
    if (player && (!held || (object && object->GetParentContainer() != held))) return false;
    ItemContainer* floorItems = CurrentFloorItems();
    if (player && player->EquippedItem.Get() == item) player->UnequipCurrentlyEquippedItem();
    if (!floorItems->AddItem(item, false, false, false)) return false;
    engine::GameObject* floorObject = floorItems->GetGameObject();
    MapMaterials::SetObjectsMaterial(item, engine::LayerMask::LayerToName(floorObject->GetLayer()),
                                     MaterialType::MT_TileOrGameObject, true);
    item->SetLayer(floorObject->GetLayer());
    if (auto* renderer = item->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    item->SetActive(true);
    world->AlignObjectToTile(at, item);
    if (object) object->OnDiscardItem();
    return player ? pockets->RemoveItem(item, false) : true;
}

bool Character::PickupItem() {
    engine::GameObject* item = itemTarget.Get();
    if (!item) return false;
    if (PickupSound) {
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(PickupSound);
    }
    ItemInventory* pockets = item_inventory.Get();
    if (!pockets || !pockets->AddItemToClosestSelection(item)) return false;
    if (ItemContainer* floorItems = CurrentFloorItems()) floorItems->RemoveItem(item, false, false);
    if (auto* object = item->GetComponent<ItemObject>()) object->OnPickupItem();
    itemTarget = nullptr;
    return true;
}
