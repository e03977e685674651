// What a character does to what is in front of it or at its feet: the facing tile, picking up the
// item within reach, and lying bound.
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
#include "regime/ProximityDetector.h"
#include "regime/WorldDayNight.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/VedudevedaPhysics2D.h"

// Deals with what lies directly before a character: whether the next tile is free, taking up an
// item, and being bound and released. The tile test casts a ray and sorts its hits, while picking
// up moves the item from the floor's container to the pockets. Binding replaces a knock-out, so
// the two conditions do not hold together, and release undoes what binding did to the animation
// and the torch.
engine::Vector2 Character::GetFacingTileCords() const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    engine::Vector3 centre;
    if (world) world->GetTileCentreAtWorldPos(GetTilePositionInfrontOfCharacter(), centre);
    return {centre.x, centre.y};
}

namespace {

// The object is the character's own or one of its parts (what it carries rides as a child).
bool IsPartOf(const engine::GameObject* object, const engine::GameObject* root) {
    // Climbs from the object through its parents, so a collider several levels below the root
    // still counts as part of it. A null object is part of nothing.
    for (const engine::Transform* t = object ? object->GetTransform() : nullptr; t; t = t->GetParent()) {
        if (t->GetGameObject() == root) return true;
    }
    return false;
}

}  // namespace

bool Character::IsFacingTileEmpty() const {
    const GameFloor* floor = GetCharactersFloor();
    // Without a floor there is no layer mask to cast with, and the tile counts as not empty.
    if (!floor) return false;
    const int hits = CastRayInFacingDirection(0.999f, floor->GetLayerMask(false, true));
    const engine::GameObject* target = interactionTarget.Get();
    for (int i = 0; i < hits; ++i) {
        const engine::Collider2D* hit = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)].collider;
        // A trigger stops nothing: an item lying there, or what the character carries.
        if (!hit || hit->IsTrigger()) continue;
        const engine::GameObject* owner = hit->GetGameObject();
        // The character's own parts and the object it is interacting with do not block; the first
        // other solid hit settles the answer.
        if (!IsPartOf(owner, GetGameObject()) && (!target || owner != target)) return false;
    }
    return true;
}

bool Character::CanPickupItem() const {
    if (isKnockedOut || isBound || isInteracting() || isCarryingObject) return false;
    return HasItemTarget();
}

bool Character::PickupItem() {
    engine::GameObject* item = itemTarget.Get();
    if (!item) return false;
    if (PickupSound) {
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(PickupSound);
    }
    ItemInventory* pockets = item_inventory.Get();
    // Must succeed before the floor lets go of the item; if the pockets refuse it, it stays where
    // it lies and remains the target.
    if (!pockets || !pockets->AddItemToClosestSelection(item)) return false;
    if (const GameFloor* floor = GetCharactersFloor()) {
        if (ItemContainer* lying = floor->GetFloorContainer()) lying->RemoveItem(item, false, false);
    }
    if (auto* object = item->GetComponent<ItemObject>()) object->OnPickupItem();
    // The detector keeps its own list of items nearby, which would otherwise still name the one
    // now in the pockets.
    if (ProximityDetector* detector = proximityMan.Get())
        std::erase_if(detector->nearbyItems, [item](const auto& r) { return r.Get() == item; });
    itemTarget.Reset();
    return true;
}

void Character::BindCharacter(float duration) {
    // Only someone knocked out can be bound, and a duration of practically zero is ignored. A
    // caller restoring a bound character has to set isKnockedOut first.
    if (!isKnockedOut || duration < engine::Mathf::Epsilon) return;
    koTimer = 0.0f;
    isKnockedOut = false;
    // Health is set to Combat's recovery value; without a Combat it keeps its current value.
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
    // Release at night shows the torch again; by day only its animator is switched back on.
    if (dayNight && dayNight->IsNight()) SetTorchShown(true);
    if (engine::GameObject* torch = torchLight.Get()) {
        if (auto* animator = torch->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }
}
