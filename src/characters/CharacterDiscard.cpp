// Character: dropping an item on the floor at the character's feet.
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "input_ui/MessageBox.h"
#include "input_ui/MessageBoxButtons.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/MaterialType.h"
#include "world/VedudevedaPhysics2D.h"

namespace {

constexpr float kDiscardVolume = 0.75f;

// An item already lies on the tile at the position: its collider is there, or the floor's
// container holds one on that tile (an item whose collider is off still counts).
bool ItemLiesOnTile(GameWorldManager& world, const GameFloor& floor, engine::Vector3 position) {
    // The hits are read from a shared static list, so no other overlap query may run before the
    // loop is done.
    const int hits = world.GetCollidersOnTile(position, floor.GetLayerMask(false, false));
    for (int i = 0; i < hits; ++i) {
        const engine::Collider2D* c = VedudevedaPhysics2D::ColliderOverlapList[static_cast<size_t>(i)];
        if (c && c->GetGameObject()->GetComponent<ItemObject>()) return true;
    }
    const ItemContainer* lying = floor.GetFloorContainer();
    engine::Vector3 tile;
    // With no container or no tile at the position, nothing counts as lying there.
    if (!lying || !world.GetTileCentreAtWorldPos(position, tile)) return false;
    for (engine::GameObject* item : lying->GetItems()) {
        engine::Vector3 other;
        // Both centres come from the same call, so items on one tile give equal values and can be
        // compared exactly, even if an item lies off centre.
        if (world.GetTileCentreAtWorldPos(item->GetTransform()->GetPosition(), other) && other.x == tile.x &&
            other.y == tile.y)
            return true;
    }
    return false;
}

}  // namespace

// Only tests and changes nothing. The position is a parameter, so a place other than the
// character's own can be asked about.
bool Character::CanDiscardItem(engine::GameObject* item, engine::Vector3 position) {
    if (!item) return false;
    if (TutorialLevelMan::IsTutorialLevel() && !TutorialLevelMan::CanDropItems()) return false;
    // His hands and feet must be free: not knocked out, bound, carrying, interacting or standing
    // on something.
    if (isKnockedOut || isBound || isCarryingObject || isInteracting() || IsCharacterStandingOnSomething())
        return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    const GameFloor* floor = GetCharactersFloor();
    engine::Vector3 tile;
    // Without a container to hold it the item would lie outside every save.
    if (!world || !floor || !floor->GetFloorContainer() || !world->GetTileCentreAtWorldPos(position, tile))
        return false;
    return !ItemLiesOnTile(*world, *floor, position);
}

// The tests run first, then the item leaves its owner, and only then is it laid down, so a refusal
// leaves it where it was.
bool Character::DiscardItem(engine::GameObject* item) {
    const engine::Vector3 at = GetTransform()->GetPosition();
    if (!CanDiscardItem(item, at) || !FloorTakes(item)) return false;
    // The player's item leaves his pockets first: when that fails it stays there and nothing lies
    // on the floor.
    if (Player* player = GetComponent<Player>()) {
        ItemInventory* pockets = item_inventory.Get();
        if (!pockets || !pockets->RemoveItem(item, false)) return false;
        // Unequipped only after the pockets have let it go, so a failed removal leaves it in use.
        player->UnequipItem(item, true);
    } else if (ItemContainer* pocket = inventory.Get()) {
        // Out of its own pocket, so that it is not held in two places.
        pocket->RemoveItem(item, false, false);
    }
    PutOnFloor(item, at);
    return true;
}

// Less strict than DiscardItem: the character's condition and other items on the tile do not
// matter. The item is not taken out of any inventory either, so the caller must have done that.
bool Character::PlaceItemAtFeet(engine::GameObject* item) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    const GameFloor* floor = GetCharactersFloor();
    engine::Vector3 tile;
    const engine::Vector3 at = GetTransform()->GetPosition();
    // FloorTakes stands last because it uses the floor and its container without checking them.
    if (!item || !world || !floor || !floor->GetFloorContainer() ||
        !world->GetTileCentreAtWorldPos(at, tile) || !FloorTakes(item))
        return false;
    PutOnFloor(item, at);
    return true;
}

// Needs a floor with a container and a non-null item; both callers test this first.
bool Character::FloorTakes(engine::GameObject* item) {
    GameFloor* floor = GetCharactersFloor();
    ItemContainer* floorItems = floor->GetFloorContainer();
    const ItemObject* object = item->GetComponent<ItemObject>();
    // On floors with an index below 1 an item must allow being dropped underground. The refusal
    // shows a message to the player, while a full floor is only logged. An object without an
    // ItemObject skips this test.
    if (floor->m_GeneralLayerIndex < 1 && object && !object->bCanDropUnderground) {
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "text.help.soilfail");
        return false;
    }
    if (!floorItems->CanItemBeAdded(item)) {
        engine::Log::Warning("the floor cannot hold " + item->GetName() + " any more", "Character");
        return false;
    }
    return true;
}

// Cannot report failure, so the callers must have gone through FloorTakes first.
void Character::PutOnFloor(engine::GameObject* item, engine::Vector3 at) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = GetCharactersFloor();
    ItemObject* object = item->GetComponent<ItemObject>();
    // The container takes the item before its look and place in the scene are changed.
    floor->GetFloorContainer()->AddItem(item, false, true, true);
    const std::string layer = floor->GetLayerName();
    MapMaterials::SetObjectsMaterial(item, layer, MaterialType::MT_TileOrGameObject, true);
    if (discardClip) {
        if (auto* source = GetComponent<engine::AudioSource>())
            source->PlayOneShot(discardClip, kDiscardVolume);
    }
    auto* renderer = item->GetComponent<engine::Renderer>();
    // A pocketed item may be hidden or inactive, so both its renderer and its object are switched
    // on.
    if (renderer) renderer->SetEnabled(true);
    item->SetActive(true);
    if (engine::GameObject* objects = floor->ObjectsLayer.Get()) {
        // It joins the floor's objects and takes over their layer.
        item->GetTransform()->SetParent(objects->GetTransform());
        item->SetLayer(objects->GetLayer());
    }
    // NOLAYERNAME stands for a floor without a layer name; the item then keeps its sorting layer.
    if (renderer && layer != "NOLAYERNAME") renderer->SetSortingLayerName(layer);
    // Aligned after the change of parent, so that the final position is the tile at the
    // character's feet.
    world->AlignObjectToTile(at, item);
    // The item is told last, when it already lies in its place.
    if (object) object->OnDiscardItem();
}
