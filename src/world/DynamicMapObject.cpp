// Placing a filler over a broken wall or fence tile, and taking it back.
#include "world/DynamicMapObject.h"

#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "regime/SolitaryManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/Pellan/Tile.h"

// Moves an object between two states: an inventory item, and a solid filler standing on a broken
// tile. PutDownItemAsMapObject makes all its checks before it changes anything, then sets up
// position, colliders, picture, material, parent and layer, and swaps the hole for a filler in the
// solitary manager. PickUpMapObjectAsItem undoes the colliders, picture and registers, and is
// reached through the interaction callback that Start binds. CoversFence decides for both which
// hole list is used, so m_eType must not change while the object is placed.
ENGINE_REGISTER_COMPONENT(DynamicMapObject)

namespace {

// Reaches the colliders on the object itself. A placed object is enabled and solid; one taken back
// is disabled and a trigger.
void SetColliders(engine::GameObject* go, bool enabled, bool trigger) {
    std::vector<engine::Collider2D*> colliders;
    go->GetComponents(colliders);
    for (engine::Collider2D* c : colliders) {
        c->SetIsTrigger(trigger);
        c->SetEnabled(enabled);
    }
}

}  // namespace

// Written as an exclusion, so INVALID and Num also count as fence kinds.
bool DynamicMapObject::CoversFence() const {
    return m_eType != DynamicMapObjectType::Poster && m_eType != DynamicMapObjectType::FakeWallBlock;
}

bool DynamicMapObject::PutDownItemAsMapObject(engine::Vector3 vPos, Character* /*cOwner*/, bool bJustTesting,
                                              bool bForcePlacement) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? world->GetCurrentFloor() : nullptr;
    engine::Vector3 centre;
    if (!floor || !world->GetTileCentreAtWorldPos(vPos, centre)) return false;
    engine::GameObject* go = GetGameObject();
    // The tile centre brings its own z; the object's depth is put back so that placing moves it in
    // x and y only.
    centre.z = go->GetTransform()->GetPosition().z;
    Pellan::Tile* tile = world->GetTileAt({centre.x, centre.y});
    if (!tile || tile->TileHealth() != 0 || !tile->HasValidProperties(m_eType)) return false;
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    const engine::Vector2 c2{centre.x, centre.y};
    if (!bForcePlacement) {
        // Without a solitary manager there is no register to ask, so an unforced placement is
        // refused.
        const bool gap = solitary && (CoversFence() ? solitary->IsFenceHole(c2) : solitary->IsWallHole(c2));
        if (!gap) return false;
    }
    // Placed after the last check and before the first change, so a test gives the same answer as
    // a real placement with the same arguments and leaves no trace.
    if (bJustTesting) return true;

    go->GetTransform()->SetPosition(centre);
    SetColliders(go, true, false);
    auto* renderer = go->GetComponent<engine::SpriteRenderer>();
    if (renderer) {
        if (const auto replacement = tile->GetReplacementSprite(m_eType)) {
            const engine::IntRect& r = replacement->GetRect();
            // Cuts a new sprite from the tile picture's texture, with its pivot in the middle and
            // 16 pixels to a unit. A 16 x 16 picture thus covers one world unit centred on the
            // tile, whatever pivot the source had.
            renderer->SetSprite(engine::Sprite::Create(replacement->GetTexture(),
                                                       {static_cast<float>(r.x), static_cast<float>(r.y),
                                                        static_cast<float>(r.w), static_cast<float>(r.h)},
                                                       {0.5f, 0.5f}, 16.0f, replacement->GetName()));
        }
        renderer->SetEnabled(true);
    }
    const std::string layer = floor->GetLayerName();
    MapMaterials::SetObjectsMaterial(go, layer, MaterialType::MT_TileOrGameObject, true);
    if (engine::GameObject* objects = floor->ObjectsLayer.Get())
        go->GetTransform()->SetParent(objects->GetTransform(), true);
    // A negative index means no physics layer has the floor's name; the object then keeps the
    // layer it has.
    if (const int physics = engine::LayerMask::NameToLayer(layer); physics >= 0) go->SetLayer(physics);
    // Runs for forced placements too, so a hole registered at this centre is dropped even though
    // it was not checked for.
    if (solitary) {
        solitary->AddFillerObject(go);
        if (CoversFence()) {
            solitary->RemoveFenceHole(c2);
        } else {
            solitary->RemoveWallHole(c2);
        }
    }
    return true;
}

void DynamicMapObject::PickUpMapObjectAsItem(Character* owner) {
    ItemContainer* container = owner ? owner->inventory.Get() : nullptr;
    ItemInventory* slots = owner ? owner->item_inventory.Get() : nullptr;
    // Tested before anything is touched, so a full container leaves the placed object standing as
    // it was.
    if (!container || !slots || container->IsFull()) return;
    engine::GameObject* go = GetGameObject();
    GameWorldManager* world = GameWorldManager::GetInstance();
    // Starts as the object's own position, which serves as the hole's place when there is no world
    // to ask.
    engine::Vector3 centre = go->GetTransform()->GetPosition();
    if (world) world->GetTileCentreAtWorldPos(go->GetTransform()->GetPosition(), centre);
    SetColliders(go, false, true);
    if (const ItemManager* items = ItemManager::GetInstance()) {
        // The item look is found by the object's name, so a renamed object without a matching item
        // keeps its tile picture.
        const engine::GameObject* itemTemplate = items->GetItemByName(go->GetName());
        const auto* look = itemTemplate ? itemTemplate->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (auto* renderer = go->GetComponent<engine::SpriteRenderer>(); renderer && look)
            renderer->SetSprite(look->GetSprite());
    }
    if (!slots->AddItemToClosestSelection(go)) return;
    owner->ClearObjectInteractionHandler(go);
    Player* player = Player::GetInstance();
    // For any character other than the player's the work ends here, with the equipped item and the
    // registers left alone.
    if (!player || player->character.Get() != owner) return;
    // The new item may have landed in the selected slot, so both cached references are set again
    // from the slot; otherwise they could still describe what was held before.
    if (engine::GameObject* selected = slots->GetSelectedItem()) {
        player->EquippedItem = selected;
        player->EquippedItem_ItemObject = selected->GetComponent<ItemObject>();
    }
    if (SolitaryManager* solitary = SolitaryManager::GetInstance()) {
        const engine::Vector2 c2{centre.x, centre.y};
        // Mirrors the placement: the same kind test picks the list, so the hole returns to the one
        // it was taken from.
        if (CoversFence()) {
            solitary->AddFenceHole(c2);
        } else {
            solitary->AddWallHole(c2);
        }
        solitary->RemoveFillerObject(go);
    }
}

void DynamicMapObject::Start() {
    if (auto* interaction = GetGameObject()->GetComponent<ObjectInteraction>()) {
        // Captures a Ref and not the bare pointer, and asks it again at each call, because the
        // callback is stored in another component.
        interaction->altInteractCallback = [self = engine::Ref<DynamicMapObject>(this)](Character* c) {
            if (DynamicMapObject* d = self.Get()) d->PickUpMapObjectAsItem(c);
        };
    }
    if (auto* info = GetGameObject()->GetComponent<ActivityInfo>()) {
        info->SetContextInteractions(kCollectIcon, kCollectLabel, nullptr);
        info->SetContextAltInteractions(kCollectIcon, kCollectLabel, nullptr);
    }
}

void DynamicMapObject::DescribeFields(engine::FieldTable<DynamicMapObject>& f) {
    ENGINE_FIELD(f, m_eType);
}
