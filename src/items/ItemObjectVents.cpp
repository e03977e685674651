// Item use on vents, beds, bars and cameras: breaking a vent cover, closing a broken vent with a
// fake one, dressing a bed, hanging a sheet on the bars and covering a camera.
#include <string_view>

#include "ai/AICharacter_Camera.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "items/ItemUseContext.h"
#include "regime/BarsInteraction.h"
#include "regime/BedAltInteraction.h"
#include "regime/DamageableItem.h"
#include "regime/UsableFromTable.h"
#include "regime/VentCover.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/VedudevedaPhysics2D.h"

using Fn = ItemFunctionEnum;

namespace {

// UseCoverCamera hands this to DisableCam, and the item leaves its container in the same use, so
// one item buys one such span.
constexpr float kCoverCameraSeconds = 30.0f;

// The map objects a ray of length 1 in front meets, nearest first, for the uses that do not
// work from a table; the action decides for each and stops at the first that takes it.
template <class Act>
bool EachMapObjectInFront(const ItemObject::UseContext& use, Act&& act) {
    // The hits come sorted by distance, so the first one past 1.0 ends the search. With hits at
    // 0.4, 1.0 and 1.3, the first two are offered and the third breaks the loop.
    for (const ItemObject::UseContext::Hit& hit : use.Hits()) {
        if (hit.distance > 1.0f) break;
        engine::GameObject* go = hit.object.Get();
        // A hit whose object is gone or carries another tag is passed over and does not block the
        // ones behind it.
        if (!go || !go->CompareTag("MapObjects")) continue;
        // A refusal is not final: when the bars in front turn a sheet down, a bed behind them
        // within reach is still asked.
        if (act(go)) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- damage in front

bool ItemObject::DamageSomething(engine::GameObject* whatWasHit, ItemFunctionEnum typeOfDamage,
                                 int damageAmount, bool testIfWeWould) {
    // A null object and one without a DamageableItem both answer false, so a caller walking a list
    // of hits can simply go on to the next.
    DamageableItem* damageable = whatWasHit ? whatWasHit->GetComponent<DamageableItem>() : nullptr;
    if (!damageable) return false;
    // In test mode the object is only asked. DamageBeingDone is not reached and damageAmount plays
    // no part in the answer.
    if (testIfWeWould) return damageable->WouldThisDamageUs(typeOfDamage);
    return damageable->DamageBeingDone(typeOfDamage, damageAmount, false);
}

// Serves both ends of a timed use: UseVentBreaking calls it as a test, CompleteDamage calls it to
// strike. Each call casts a new ray, so the blow lands on what is in front at that moment, not on
// an object remembered from the test.
bool ItemObject::DamageSomethingInFacingDirection(Character* fromWho, ItemFunctionEnum typeOfDamage,
                                                  int damageAmount, bool testIfWeWould) {
    if (!fromWho) return false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? world->GetCurrentFloor() : nullptr;
    bool fromTable = false;
    float length = 1.0f;
    // A player standing on something below a peekable floor works on the floor above, with a ray
    // of 0.01 instead of 1.0. On floor index 2 that means the layer mask of floor 3. If no floor
    // exists there, the current floor and the full length stay in force. Characters in other roles
    // keep the current floor.
    if (floor && fromWho->role == Character::eRole::Player &&
        fromWho->IsCharacterStandingOnSomething(false) && floor->IsFloorAbovePeekable()) {
        if (GameFloor* above = world->GetFloor(world->GetCurrentFloorIndex() + 1)) {
            floor = above;
            fromTable = true;
            length = 0.01f;
        }
    }
    if (!floor) return false;
    const int n = fromWho->CastRayInFacingDirection(length, floor->GetLayerMask(true, true));
    // The list is the physics module's scratch space: take the objects before acting on any.
    std::array<engine::Ref<engine::GameObject>, VedudevedaPhysics2D::MAX_RAYCAST_ARRAYCOUNT> hits;
    // Counts the kept objects apart from the ray index, so skipped hits leave no gaps. If the
    // second of four hits has no collider, the others land in slots 0, 1 and 2 and count ends at
    // 3.
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit2D& hit = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)];
        if (!hit.collider) continue;
        // From a table, only objects marked with UsableFromTable can be struck.
        if (fromTable && !hit.collider->GetComponent<UsableFromTable>()) continue;
        hits[static_cast<size_t>(count++)] = hit.collider->GetGameObject();
    }
    // The order of the ray is kept and the first object that accepts ends the loop, so one call
    // damages at most one object.
    for (int i = 0; i < count; ++i) {
        if (DamageSomething(hits[static_cast<size_t>(i)].Get(), typeOfDamage, damageAmount, testIfWeWould))
            return true;
    }
    return false;
}

// Takes the damage type from eTypeOfDamage, which must have been set when the use began. Without a
// player the null user makes the call below return false, and nothing is struck.
void ItemObject::CompleteDamage() {
    const Player* player = Player::GetInstance();
    DamageSomethingInFacingDirection(player ? player->character.Get() : nullptr, eTypeOfDamage,
                                     static_cast<int>(eDamageValue), false);
}

// ---------------------------------------------------------------- vents

ItemObject::UseStep ItemObject::UseVentBreaking(const UseContext& use) {
    // This is a dry run that leaves the target unharmed. Having no target is settled before
    // fatigue is looked at.
    if (!DamageSomethingInFacingDirection(use.user, Fn::VentBreaking, static_cast<int>(eDigValue), true))
        return UseStep::NotFound;
    if (!CheckFatigue()) return UseStep::Done;
    bAddDirtAfterDig = false;
    // CompleteDamage reads this member, so it is set before the timed use starts.
    eTypeOfDamage = Fn::VentBreaking;
    StartTimedUse(TimedUse::VentBreaking());
    // The dispatch ends at the started timed use.
    return UseStep::GoOn;
}

// Walks the hits itself instead of using EachMapObjectInFront, because this use also works upwards
// from a table and does not ask for the MapObjects tag.
ItemObject::UseStep ItemObject::UseFillVentGap(const UseContext& use) {
    for (const UseContext::Hit& hit : use.Hits()) {
        if (hit.distance > 1.0f) break;
        engine::GameObject* go = hit.object.Get();
        if (!go || (use.reachesUp && !go->GetComponent<UsableFromTable>())) continue;
        VentCover* cover = go->GetComponent<VentCover>();
        // A cover that cannot take a fake vent does not end the search; a later hit within reach
        // may still accept it.
        if (!cover || !cover->CanWePlaceFakeVent()) continue;
        PlayUseSound();
        // The item leaves the hand before its own game object goes to the cover. In the other
        // order the player would still be holding something the vent already has.
        OnItemUnEquipped(false);
        use.player->UnequipItem(GetGameObject(), false);
        cover->AttachFakeVent(GetGameObject(), use.user);
        return UseStep::Done;
    }
    return UseStep::NotFound;
}

// ---------------------------------------------------------------- beds and bars

namespace {

// The item leaves the player's pocket and hand after a bed or the bars took it.
void GiveUp(const ItemObject::UseContext& use, engine::GameObject* item) {
    // The hand is emptied even when there is no pocket to remove the item from.
    if (ItemInventory* pocket = use.player->playersInventory.Get()) pocket->RemoveItem(item, false);
    use.player->UnequipItem(item, false);
}

}  // namespace

ItemObject::UseStep ItemObject::UseBedSheet(const UseContext& use) {
    if (use.onSomething) return UseStep::NotFound;
    engine::GameObject* self = GetGameObject();
    const bool taken = EachMapObjectInFront(use, [&](engine::GameObject* go) {
        PlayUseSound();
        if (go->GetName() == "Bars") {
            BarsInteraction* bars = go->GetComponent<BarsInteraction>();
            // Full bars are not offered the sheet. Either way of refusing returns false, which
            // sends the search on to the next object.
            return bars && !bars->IsFull() && bars->AddBedSheet(self);
        }
        if (go->GetName() == "Bed") {
            BedAltInteraction* bed = go->GetComponent<BedAltInteraction>();
            return bed && bed->AddBedSheet(self);
        }
        return false;
    });
    if (!taken) return UseStep::NotFound;
    // Reached only after the bars or a bed accepted the sheet, so a refused sheet stays with the
    // player.
    GiveUp(use, self);
    return UseStep::Done;
}

ItemObject::UseStep ItemObject::UsePillow(const UseContext& use) {
    if (use.onSomething) return UseStep::NotFound;
    engine::GameObject* self = GetGameObject();
    const bool taken = EachMapObjectInFront(use, [&](engine::GameObject* go) {
        // An object with another name yields a null bed, which counts as a refusal and keeps the
        // search going.
        BedAltInteraction* bed = go->GetName() == "Bed" ? go->GetComponent<BedAltInteraction>() : nullptr;
        return bed && bed->AddPillow(self);
    });
    if (!taken) return UseStep::NotFound;
    PlayUseSound();
    GiveUp(use, self);
    return UseStep::Done;
}

ItemObject::UseStep ItemObject::UseBedDummy(const UseContext& use) {
    if (use.onSomething) return UseStep::NotFound;
    engine::GameObject* self = GetGameObject();
    const bool taken = EachMapObjectInFront(use, [&](engine::GameObject* go) {
        BedAltInteraction* bed = go->GetName() == "Bed" ? go->GetComponent<BedAltInteraction>() : nullptr;
        return bed && bed->AddDummy(self);
    });
    if (!taken) return UseStep::NotFound;
    // The same removal from pocket and hand as in GiveUp, with OnItemUnEquipped called between the
    // two.
    if (ItemInventory* pocket = use.player->playersInventory.Get()) pocket->RemoveItem(self, false);
    OnItemUnEquipped(false);
    PlayUseSound();
    use.player->UnequipItem(self, false);
    return UseStep::Done;
}

// ---------------------------------------------------------------- cameras

ItemObject::UseStep ItemObject::UseCoverCamera(const UseContext& use) {
    if (use.onSomething) return UseStep::NotFound;
    engine::GameObject* camera = nullptr;
    // The result of the walk is not needed, since the captured pointer tells whether a camera was
    // found. The nearest one ends the walk.
    EachMapObjectInFront(use, [&](engine::GameObject* go) {
        if (go->GetName() == "Camera") camera = go;
        return camera != nullptr;
    });
    if (!camera) return UseStep::NotFound;
    AICharacter_Camera* ai = camera->GetComponent<AICharacter_Camera>();
    // The AI may sit on a child, so the children are searched when the camera object itself has
    // none.
    if (!ai) ai = camera->GetComponentInChildren<AICharacter_Camera>(true);
    if (ai) ai->DisableCam(kCoverCameraSeconds);
    PlayUseSound();
    OnItemUnEquipped(false);
    // Comes last, after the steps that still work with the item in its container.
    RemoveSelfFromContainer(true);
    return UseStep::Done;
}
