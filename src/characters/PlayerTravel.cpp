// The player's tap-to-walk: choosing the destination, walking the path, stepping beside the
// thing walked to, arriving, cancelling, and the one context operation taken by itself.
#include <cmath>
#include <limits>

#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "hud/UIItemBuilder.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemObject.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/VedudevedaPhysics2D.h"

namespace {
constexpr const char* kLog = "Player";
using Op = Player::InteractionOperation;
using Dir = Character::eDirection;

// How close a target counts as reached without walking, and how far an unwalkable one moves
// towards the player.
constexpr float kArrivedDistance = 0.1f;
// Must stay small: it only has to tip the target off the blocked spot on the player's side, not
// choose a new place to stand.
constexpr float kUnwalkableNudge = 0.1f;
// An NPC walked to stands still this long after the player arrives.
constexpr float kNPCArrivedWaitTime = 2.0f;
constexpr float kBesideObjectDistance = 0.5f;

// Leaves z out, so a difference in depth does not keep the player from counting as arrived.
float Distance2D(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2{a.x - b.x, a.y - b.y}.Magnitude();
}

// Accepts null, so a journey to bare ground needs no check of its own at the callers.
engine::GameObject* ObjectOf(engine::Component* c) {
    return c ? c->GetGameObject() : nullptr;
}

// Does nothing for a null character or one without an AIMovement. Cancelling a journey passes 0
// seconds in place of a wait.
void PauseNPC(Character* npc, float seconds) {
    if (AIMovement* mover = npc ? npc->GetComponent<AIMovement>() : nullptr) mover->PauseMovement(seconds);
}

}  // namespace

// ---------------------------------------------------------------- the request

void Player::TravelToPositionRequested(engine::Vector3 worldPosition, bool bOpenPersonPopUp) {
    Character* c = character.Get();
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!c || !world) return;
    // Cleared before the search, so a tap that hits nothing usable leaves no target from the last
    // journey and becomes a walk to the tile.
    m_DestinationInfo.theObject = nullptr;
    m_DestinationInfo.bOpenPersonPopUp = bOpenPersonPopUp;
    float best = std::numeric_limits<float>::infinity();
    const int hits = world->GetCollidersOnCurrentLayer(worldPosition, kTouchRadius);
    // The hits go first: the queries below may reuse the shared buffer.
    std::vector<engine::Ref<engine::Collider2D>> found;
    for (int i = 0; i < hits; ++i)
        found.emplace_back(VedudevedaPhysics2D::ColliderOverlapList[static_cast<size_t>(i)]);
    const engine::Vector2 tapped{worldPosition.x, worldPosition.y};
    for (const auto& ref : found) {
        engine::Collider2D* collider = ref.Get();
        engine::GameObject* go = collider ? collider->GetGameObject() : nullptr;
        if (!go || go == GetGameObject()) continue;
        const engine::Vector3 p = go->GetTransform()->GetPosition();
        // Squared distances are enough for ranking: hits 0.2 and 0.3 away compare as 0.04 and
        // 0.09. On a tie the later hit wins, because only a larger distance is skipped.
        const float d = engine::Vector2{p.x - tapped.x, p.y - tapped.y}.SqrMagnitude();
        if (d > best) continue;
        // A character that is no valid target is passed over without touching the best distance,
        // so it does not hide something behind it.
        if (Character* npc = go->GetComponent<Character>()) {
            if (IsNPCValidTarget(npc)) {
                m_DestinationInfo.theObject = npc;
                best = d;
            }
            continue;
        }
        engine::Component* thing = go->GetComponent<ItemObject>();
        if (!thing) thing = go->GetComponent<ObjectInteraction>();
        if (thing) {
            // Unlike a character, an item or object must have the tapped point inside its
            // collider's bounds; being within the touch radius is not enough.
            if (collider->GetBounds().Contains(tapped)) {
                m_DestinationInfo.theObject = thing;
                best = d;
            }
            continue;
        }
        best = d;
    }

    engine::Vector3 tileCentre = worldPosition;
    // Where this floor has no tile (off a roof's edge) the tapped point itself is the target,
    // not the map's origin.
    if (!world->GetTileCentreAtWorldPos(worldPosition, tileCentre)) tileCentre = worldPosition;
    tileCentre.z = worldPosition.z;
    engine::Component* dest = m_DestinationInfo.theObject.Get();
    engine::GameObject* destObject = ObjectOf(dest);
    // The tile centre is the default, replaced below by the target's own position when there is
    // one.
    m_DestinationInfo.position = tileCentre;
    if (!dest) {
        // The tile's centre.
    } else if (auto* npc = dynamic_cast<Character*>(dest)) {
        // The NPC is told to stand still as soon as he is tapped, because his position is read
        // once here and is not followed afterwards.
        PauseNPC(npc, kNPCInteractWaitTime);
        UIItemBuilder::ShowCharacterName(npc, true);
        m_DestinationInfo.position = destObject->GetTransform()->GetPosition();
    } else if (dynamic_cast<ItemObject*>(dest)) {
        UIItemBuilder::ShowItemName(destObject, true);
        m_DestinationInfo.position = destObject->GetTransform()->GetPosition();
    } else if (dynamic_cast<ObjectInteraction*>(dest)) {
        // While the tutorial has the player moving the desk, a tap on the bed made with something
        // in his hands becomes a walk to the desk's target position. The bed is dropped as target,
        // so arriving does not interact with it.
        if (TutorialLevelMan::IsTutorialLevel() && c->isCarryingObject && destObject->GetName() == "Bed" &&
            TutorialLevelMan::IsAtMoveDeskStage()) {
            m_DestinationInfo.theObject = nullptr;
            m_DestinationInfo.position = TutorialLevelMan::DeskTargetPosition();
        } else {
            if (destObject->GetComponent<ActivityInfo>()) UIItemBuilder::ShowMapObjectName(destObject, true);
            m_DestinationInfo.position = destObject->GetTransform()->GetPosition();
        }
    } else {
        engine::Log::Warning("TravelToPositionRequested - Unknown destination object!", kLog);
    }

    // Worked out from the final position, after the branches above may have moved it.
    // UpdateTravelling compares this tile with the player's to decide when he is next to the
    // target.
    m_DestinationInfo.tileIndex = world->WorldPointToTileIndex(m_DestinationInfo.position);
    std::string layer;
    // Someone standing on top of something gets the highlight on the layer of the floor above the
    // current one.
    if (c->IsCharacterStandingOnSomething(false)) {
        if (GameFloor* above = world->GetFloor(world->GetCurrentFloorIndex() + 1))
            layer = above->GetLayerName();
    } else if (GameFloor* floor = world->GetCurrentFloor()) {
        layer = floor->GetLayerName();
    }
    world->HighlightTile(m_DestinationInfo.position, layer);

    // The running interaction has to end before he can walk, so the journey is parked in its own
    // state. The destination is already complete in m_DestinationInfo, and the second part needs
    // nothing else.
    if (c->isInteracting()) {
        m_MovementState = MovementState::PendingExitInteraction;
        c->RequestEndInteraction(false, false);
    } else {
        TravelToPositionRequested_Part2();
    }
}

// Starts the walk from m_DestinationInfo. Only the local target is nudged, so the stored position
// and tile remain those of the thing tapped.
void Player::TravelToPositionRequested_Part2() {
    engine::Vector3 target = m_DestinationInfo.position;
    const engine::Pathfinder* finder = engine::Pathfinder::Get();
    AIMovement* mover = AIMover.Get();
    const engine::NearestNode node = finder ? finder->GetNearest(target, false, engine::Pathfinder::kAllTags,
                                                                 mover ? mover->GraphIndex() : -1)
                                            : engine::NearestNode{};
    if (node.IsValid() && !node.walkable) {
        const engine::Vector3 here = Position();
        // Unit vector from the target to the player: with the player at (3, 5) and a blocked
        // target at (5, 5) it is (-1, 0), and the target moves to (4.9, 5).
        const engine::Vector2 towards = engine::Vector2{here.x - target.x, here.y - target.y}.Normalized();
        target.x += towards.x * kUnwalkableNudge;
        target.y += towards.y * kUnwalkableNudge;
    }
    TravelToPosition(target, true);
}

// Starts a walk, or finishes at once if the player is already there. The flag picks the state: a
// user journey may still be turned into a step beside its target by UpdateTravelling, a calculated
// one is that step and runs to its end. Without a mover or character nothing changes.
void Player::TravelToPosition(engine::Vector3 worldPosition, bool bIsUserInitiated) {
    AIMovement* mover = AIMover.Get();
    Character* c = character.Get();
    if (!mover || !c) return;
    c->isFollowingPlayer = true;
    // Set before the distance check, because OnTargetDestinationReached reads the state to decide
    // whether to turn the player.
    m_MovementState = bIsUserInitiated ? MovementState::TravellingToUserPosition
                                       : MovementState::TravellingToCalculatedPosition;
    ResetStuckCheck();
    if (Distance2D(worldPosition, Position()) < kArrivedDistance) {
        // An earlier path may still be running and would carry him away from the spot he has just
        // reached.
        mover->CancelCurrentPath();
        OnTargetDestinationReached();
        return;
    }
    GameWorldManager* world = GameWorldManager::GetInstance();
    // On floor 0 he walks with his main collider off. Both arriving and cancelling turn it on
    // again, so a new way of ending a journey must do so too.
    if (world && world->GetCurrentFloorIndex() == 0 && MainCollider) MainCollider->SetEnabled(false);
    mover->TravelToPosition(worldPosition,
                            AIMovement::PathCallback(this, &Player::OnTargetDestinationReached), 0.0f);
}

// ---------------------------------------------------------------- on the way

void Player::UpdateTravelling() {
    // Ends the journey when the player can no longer walk it, and otherwise swaps the walk onto a
    // person or object for a stop beside it once he is on a neighbouring tile.
    Character* c = character.Get();
    if (c->isBound || c->isKnockedOut || c->isAsleep || c->sentToSolitary || c->sentToInfirmary) {
        CancelTravelToPosition(true);
        if (combat) combat->RemoveAllCombatants();
        return;
    }
    // The step to the side is itself a calculated journey, so this return keeps it from being
    // replanned on later updates.
    if (m_MovementState != MovementState::TravellingToUserPosition) return;
    engine::Component* dest = m_DestinationInfo.theObject.Get();
    const bool person = dynamic_cast<Character*>(dest) != nullptr;
    const bool object = dynamic_cast<ObjectInteraction*>(dest) != nullptr;
    const bool item = dynamic_cast<ItemObject*>(dest) != nullptr;
    // Items are walked right up to, so they get no stop beside them. Bare ground gets one only
    // while m_bShowEqiupBox is set.
    if (item || !(person || object || m_bShowEqiupBox)) return;
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return;
    const engine::Vector2 own = world->WorldPointToTileIndex(Position());
    const int x = static_cast<int>(own.x);
    const int y = static_cast<int>(own.y);
    const int dx = static_cast<int>(m_DestinationInfo.tileIndex.x) - x;
    const int dy = static_cast<int>(m_DestinationInfo.tileIndex.y) - y;
    // Goes on only for the eight tiles around the destination. From (4, 7) to (5, 7) the
    // differences are 1 and 0, which passes; from (3, 7) dx is 2 and the walk continues.
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) return;
    if (dx == 0 || dy == 0) {
        // Tile rows grow downwards.
        c->FaceDirection(dy < 0 ? Dir::Up : dy > 0 ? Dir::Down : dx > 0 ? Dir::Right : Dir::Left);
        // Already on a straight neighbour, so his own tile is the one to stand on; TravelToTile
        // then brings him close to the object from that side.
        TravelToTile(x, y, dest);
        return;
    }
    // On a diagonal the two sides that border the player's tile are tried first. From (4, 4) to
    // (5, 5), Left gives (4, 5) and Up gives (5, 4), each one step away; the far sides are a
    // fallback.
    if (dx > 0 && dy > 0) {
        TravelToNextToDestination(Dir::Left, Dir::Up, Dir::Right, Dir::Down);
    } else if (dx > 0) {
        TravelToNextToDestination(Dir::Left, Dir::Down, Dir::Right, Dir::Up);
    } else if (dy > 0) {
        TravelToNextToDestination(Dir::Right, Dir::Up, Dir::Down, Dir::Left);
    } else {
        TravelToNextToDestination(Dir::Right, Dir::Down, Dir::Left, Dir::Up);
    }
}

// Tries the four sides of the destination tile in the order given and walks to the first free one.
// If none is free it returns false and the walk goes on as a user journey, so UpdateTravelling can
// try again next time.
bool Player::TravelToNextToDestination(Character::eDirection first, Character::eDirection second,
                                       Character::eDirection third, Character::eDirection fourth) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return false;
    const int tx = static_cast<int>(m_DestinationInfo.tileIndex.x);
    const int ty = static_cast<int>(m_DestinationInfo.tileIndex.y);
    for (Dir side : {first, second, third, fourth}) {
        int x = tx;
        int y = ty;
        switch (side) {
            case Dir::Down:
                ++y;
                break;
            case Dir::Left:
                --x;
                break;
            case Dir::Up:
                --y;
                break;
            case Dir::Right:
                ++x;
                break;
        }
        // One collider of any kind on the current layer is enough to rule the tile out.
        if (world->GetCollidersOnTileOnCurrentLayer(x, y) != 0) continue;
        TravelToTile(x, y, m_DestinationInfo.theObject.Get());
        return true;
    }
    return false;
}

// The casts cut off the fraction, so the vector is expected to hold whole tile indices.
void Player::TravelToTile(engine::Vector2 tileIndex, engine::Component* objectToTouch) {
    TravelToTile(static_cast<int>(tileIndex.x), static_cast<int>(tileIndex.y), objectToTouch);
}

// Walks to a tile, or, when given an object, to a point near that object on the tile's side. An
// unknown tile returns before anything is changed, leaving the present journey running.
void Player::TravelToTile(int tileIndexX, int tileIndexY, engine::Component* objectToTouch) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    engine::Vector3 target;
    if (!world || !world->GetTileCentreAtWorldPos(tileIndexX, tileIndexY, target)) {
        engine::Log::Warning("TravelToTile - no tile at " + std::to_string(tileIndexX) + ", " +
                                 std::to_string(tileIndexY) + "; the travel goes on as it was",
                             kLog);
        return;
    }
    if (engine::GameObject* go = ObjectOf(objectToTouch)) {
        const engine::Vector3 at = go->GetTransform()->GetPosition();
        // The direction runs from the object to the tile centre. With the object at (10, 10) and
        // the centre at (9, 10) he stops at (9.5, 10), half a unit from it instead of at the
        // centre.
        const engine::Vector2 dir = engine::Vector2{target.x - at.x, target.y - at.y}.Normalized();
        target = {at.x + dir.x * kBesideObjectDistance, at.y + dir.y * kBesideObjectDistance, target.z};
    }
    // He keeps his own depth, whatever z the tile centre came with.
    target.z = Position().z;
    TravelToPosition(target, false);
}

// ---------------------------------------------------------------- the end of the journey

void Player::UnequipAndSelectFist() {
    // The flag is set even when the panel is not the player's inventory bar, so the pickup code
    // that reads it does not equip the selected cell again.
    UnequipCurrentlyEquippedItem();
    if (auto* bar = dynamic_cast<UIPlayersInventoryPanel*>(InventoryPanel())) bar->SelectFist();
    bFistSelected = true;
}

// Runs as the path callback, or directly when the target was already within reach. What happens
// depends on the kind of target, but in each case the collider, highlight and movement state are
// restored at the end.
void Player::OnTargetDestinationReached() {
    Character* c = character.Get();
    if (!c) return;
    c->isFollowingPlayer = false;
    engine::Component* dest = m_DestinationInfo.theObject.Get();
    engine::GameObject* destObject = ObjectOf(dest);
    auto* npc = dynamic_cast<Character*>(dest);
    auto* object = dynamic_cast<ObjectInteraction*>(dest);
    auto* item = dynamic_cast<ItemObject*>(dest);
    // The player faces what he walked up to (a person too, as he does an object).
    if (m_MovementState == MovementState::TravellingToCalculatedPosition &&
        (m_bShowEqiupBox || object || npc)) {
        const engine::Vector3 d = m_DestinationInfo.position - Position();
        // Standing exactly on the target gives a zero vector with no direction to face, so he
        // keeps the way he was looking.
        if (engine::Vector2{d.x, d.y}.SqrMagnitude() > 0.0f) c->FaceDirection(engine::Vector2{d.x, d.y});
    }
    if (npc) {
        // The NPC may have ended up out of reach, so the name display and the pop-up depend on
        // whether he is the player's current interaction target.
        const bool atTarget = NPCInteractionTarget && NPCInteractionTarget.Get() == destObject;
        if (atTarget) {
            UIItemBuilder::ShowCharacterName(npc, false);
        } else {
            UIItemBuilder::HideCharacterName(destObject);
        }
        PauseNPC(npc, kNPCArrivedWaitTime);
        // The item is put away before the pop-up opens below.
        if (IsEquippedWithItem()) UnequipAndSelectFist();
        // Walked up to the person tapped: the pop-up of what to do with him opens.
        if (atTarget && m_DestinationInfo.bOpenPersonPopUp) InteractWithNPC();
    } else if (object) {
        UIItemBuilder::SetForcedToShow(destObject, false);
        ItemObject* held = EquippedItem_ItemObject.Get();
        // A held item whose use is valid here stays in hand, so that using it can be the operation
        // offered.
        if (held && !held->IsUseFunctionalityValid()) UnequipAndSelectFist();
        // The operation is chosen some frames later from m_DestinationInfo, which is why the
        // target is not cleared on arrival.
        AutoInteract();
    } else if (item) {
        // Picks up only when the item in reach is the one walked to. Unless the fist is chosen,
        // the selected cell is then equipped again, as the pickup may have changed what it holds.
        if (c->itemTarget && c->itemTarget.Get() == destObject) {
            c->PickupItem();
            if (!bFistSelected) EquipCurrentlySelectedItem();
        }
    }
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (world && world->GetCurrentFloorIndex() == 0 && MainCollider) MainCollider->SetEnabled(true);
    if (world) world->ClearHighlight(false);
    // Reset last, since the facing test above still needs to know which kind of journey this was.
    m_MovementState = MovementState::UserControlled;
}

// Stops a journey and settles its target much as an arrival would, but without opening the pop-up
// or starting an interaction. The collider is restored before the early return, so calling this
// with no journey under way still turns it on.
void Player::CancelTravelToPosition(bool bClearHighlight) {
    Character* c = character.Get();
    if (c) c->isFollowingPlayer = false;
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (world && world->GetCurrentFloorIndex() == 0 && MainCollider) MainCollider->SetEnabled(true);
    AIMovement* mover = AIMover.Get();
    if (m_MovementState == MovementState::UserControlled || !mover || !c) return;
    mover->CancelCurrentPath();
    // Set before the target is dealt with, so the early return further down also leaves the player
    // under user control.
    m_MovementState = MovementState::UserControlled;
    if (bClearHighlight && world) world->ClearHighlight(false);

    engine::Component* dest = m_DestinationInfo.theObject.Get();
    engine::GameObject* destObject = ObjectOf(dest);
    if (auto* npc = dynamic_cast<Character*>(dest)) {
        // Stopped within reach of the NPC, the player puts his item away as he would on arrival;
        // out of reach, only the name is hidden.
        if (NPCInteractionTarget && NPCInteractionTarget.Get() == destObject) {
            UIItemBuilder::ShowCharacterName(npc, false);
            if (IsEquippedWithItem()) UnequipAndSelectFist();
        } else {
            UIItemBuilder::HideCharacterName(destObject);
        }
        PauseNPC(npc, 0.0f);
    } else if (dynamic_cast<ObjectInteraction*>(dest)) {
        // With another object in reach, the tapped one just loses its name and the held item
        // stays. Having no interaction target at all does not take this branch.
        if (c->interactionTarget && c->interactionTarget.Get() != destObject) {
            UIItemBuilder::HideMapObjectName(destObject);
            return;
        }
        UIItemBuilder::SetForcedToShow(destObject, false);
        ItemObject* held = EquippedItem_ItemObject.Get();
        if (held && !held->IsUseFunctionalityValid()) UnequipAndSelectFist();
    } else if (dynamic_cast<ItemObject*>(dest)) {
        UIItemBuilder::HideItemName(destObject);
        // An item already in reach is still picked up, even though the walk to it was cut short.
        if (c->itemTarget && c->itemTarget.Get() == destObject) {
            c->PickupItem();
            if (!bFistSelected) EquipCurrentlySelectedItem();
        }
    }
}

// ---------------------------------------------------------------- the operation taken by itself

void Player::AutoInteract() {
    // A wait left over from an earlier arrival is stopped first, so two of them cannot both act on
    // the present target.
    StopCoroutine(m_AutoInteractRoutine);
    m_AutoInteractRoutine = StartCoroutine(AutoInteractRoutine());
}

// Carries out the context operation by itself when exactly one is on offer. With two, such as
// interact and use, the choice stays with the player, and with none nothing happens.
engine::Routine Player::AutoInteractRoutine() {
    // Four frame ends: the context slots have seen the player beside the object by then.
    for (int counter = 3; counter >= 0; --counter) co_await engine::WaitForEndOfFrame{};
    Character* c = character.Get();
    engine::GameObject* destObject = ObjectOf(m_DestinationInfo.theObject.Get());
    // The player may have moved or picked another target during the wait, so the destination must
    // still be the object he can interact with.
    if (!c || !destObject || c->interactionTarget.Get() != destObject) co_return;
    const VirtualInputs* vi = VirtualInputs::Instance();
    Op chosen = Op::None;
    int offered = 0;
    for (int slot = 0; slot < InteractionType_Count; ++slot) {
        const Op op = m_InteractionOperation[slot];
        // Invalid uses do not count as offers, and neither does an attack, so arriving somewhere
        // never starts a fight by itself.
        if (op == Op::None || op == Op::Use_UseEquippedItem_Invalid || op == Op::Use_UseObject_Invalid ||
            op == Op::Fight_AttackNPC)
            continue;
        // A slot counts only while its button is showing. Without VirtualInputs no slot counts,
        // and the routine ends without acting.
        if (!vi || !vi->IsContextButtonVisible(m_InteractionTypeNames[slot])) continue;
        chosen = op;
        ++offered;
    }
    if (offered != 1) co_return;
    switch (chosen) {
        case Op::Action_Interact:
            c->Interact(false);
            break;
        case Op::Use_UseObject:
            c->UseObject(false);
            break;
        case Op::Use_UseEquippedItem:
            UseEquipedItem();
            break;
        case Op::Pickup_AltInteract:
            c->AlternativeInteract(false);
            break;
        // Any other single operation is left for the player to press himself.
        default:
            break;
    }
}
