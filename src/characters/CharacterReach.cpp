// What a character does to what is in front of it or at its feet: the facing tile, dropping an
// item on its tile, and lying bound.
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/WorldDayNight.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/VedudevedaPhysics2D.h"

engine::Vector2 Character::GetFacingTileCords() const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    engine::Vector3 centre;
    if (world) world->GetTileCentreAtWorldPos(GetTilePositionInfrontOfCharacter(), centre);
    return {centre.x, centre.y};
}

void Character::BindCharacter(float duration) {
    if (!isKnockedOut || duration < engine::Mathf::Epsilon) return;
    koTimer = 0.0f;
    isKnockedOut = false;
    if (CharacterStats* s = stats.Get()) s->health(combat ? combat->recoveryHealth : s->health());
    SetTriggerOnAllLayers("StartBound");
    isBound = true;
    boundTimer = duration;
    if (engine::GameObject* torch = torchLight.Get()) {
        if (auto* animator = torch->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    }
}

void Character::ReleaseFromBondage() {
    if (!isBound) return;
    SetTriggerOnAllLayers("StopBound");
    boundTimer = 0.0f;
    isBound = false;
    const WorldDayNight* dayNight = FindDayNight();
    if (dayNight && dayNight->IsNight()) SetTorchShown(true);
    if (engine::GameObject* torch = torchLight.Get()) {
        if (auto* animator = torch->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }
}

bool Character::CanDiscardItem(engine::GameObject* item, engine::Vector3 DiscardPos) {
    if (!item) return false;
    if (isKnockedOut || isBound || isCarryingObject || isInteracting() || IsCharacterStandingOnSomething())
        return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return false;
    GameFloor* floor = GetGameObject()->CompareTag("Player") ? world->GetCurrentFloor()
                                                             : world->GetFloorObjectIsOn(GetGameObject());
    if (!floor) return false;
    const int hits = world->GetCollidersOnTile(DiscardPos, floor->GetLayerMask(false, false));
    for (int i = 0; i < hits; ++i) {
        const engine::Collider2D* c = VedudevedaPhysics2D::ColliderOverlapList[static_cast<size_t>(i)];
        if (c && c->GetGameObject() && c->GetGameObject()->GetComponent<ItemObject>()) return false;
    }
    return true;
}

bool Character::DiscardItem(engine::GameObject* item) {
    const engine::Vector3 at = GetTransform()->GetPosition();
    if (!CanDiscardItem(item, at)) return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world->GetCurrentFloor();
    auto* itemObject = item->GetComponent<ItemObject>();
    if (floor) {
        if (ItemContainer* container = floor->GetFloorContainer()) {
            if (world->GetCurrentFloorIndex() < 1 && itemObject && !itemObject->bCanDropUnderground) {
                MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "text.help.soilfail");
                return false;
            }
            container->AddItem(item, false, true, true);
        }
    }
    const std::string layer = floor ? floor->GetLayerName() : std::string();
    if (!layer.empty())
        MapMaterials::SetObjectsMaterial(item, layer, MaterialType::MT_TileOrGameObject, true);
    if (discardClip) {
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(discardClip);
    }
    if (auto* renderer = item->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    item->SetActive(true);
    if (floor && floor->ObjectsLayer) item->GetTransform()->SetParent(floor->ObjectsLayer->GetTransform());
    if (auto* renderer = item->GetComponent<engine::Renderer>()) {
        if (!world->strCurrentFloor.empty()) renderer->SetSortingLayerName(world->strCurrentFloor);
    }
    world->AlignObjectToTile(at, item);
    if (itemObject) itemObject->OnDiscardItem();
    if (!GetGameObject()->CompareTag("Player")) return true;
    if (Player* player = Player::GetInstance()) player->UnequipItem(item, true);
    ItemInventory* pocket = item_inventory.Get();
    return pocket && pocket->RemoveItem(item, false);
}
