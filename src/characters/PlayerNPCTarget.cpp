// The player's NPC target (the character he faces up to), the Fight slot and the attack.
#include <limits>

#include "ai/AIBehaviourController.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemObject.h"
#include "regime/ObjectInteraction.h"
#include "regime/ProximityDetector.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/VedudevedaPhysics2D.h"

namespace {
using Op = Player::InteractionOperation;

// Picks the character the player faces up to and turns the Fight button into an attack on him. The
// search takes a nearby character in sight, weighs him against the current interaction target,
// checks his role and keeps him in NPCInteractionTarget. ChooseFightOperation derives the Fight
// slot from that target, and ProcessFightButton acts on the slot when the button is released. A
// character's object may carry its Character component itself or on a child, so lookups go through
// one helper that tries both.
Character* CharacterOn(const engine::GameObject* npc) {
    if (!npc) return nullptr;
    if (Character* c = npc->GetComponent<Character>()) return c;
    return npc->GetComponentInChildren<Character>();
}

bool Listed(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* obj) {
    for (const auto& ref : list) {
        // A matching raw pointer is not enough; the ref must also still hold its object.
        if (ref.Raw() == obj && ref) return true;
    }
    return false;
}

float Distance2D(engine::Vector3 a, engine::Vector3 b) {
    // Depth is left out, so two objects at different z compare by their distance on the map alone.
    return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}
}  // namespace

bool Player::IsNPCValidTarget(const engine::GameObject* npc) const {
    return IsNPCValidTarget(CharacterOn(npc));
}

bool Player::IsNPCValidTarget(const Character* npc) const {
    if (!npc) return false;
    switch (npc->role) {
        case Character::eRole::Inmate:
        case Character::eRole::Zombie:
        case Character::eRole::ZombieGuard:
            return true;
        case Character::eRole::Guard:
            // A guard without an ID counts as a valid target; only the one with the ID "Warden" is
            // ruled out.
            return !npc->characterID || *npc->characterID != "Warden";
        default:
            return false;
    }
}

bool Player::ShouldPreferNPCOverInteractionTarget(const engine::GameObject* npc) const {
    if (!npc) return false;
    const Character* c = character.Get();
    const engine::GameObject* target = c ? c->interactionTarget.Get() : nullptr;
    if (!target) return true;
    const engine::Vector3 here = Position();
    // At equal distance the character wins over the object.
    if (Distance2D(here, npc->GetTransform()->GetPosition()) <=
        Distance2D(here, target->GetTransform()->GetPosition()))
        return true;
    const ObjectInteraction* interaction = target->GetComponent<ObjectInteraction>();
    const Character* npcCharacter = CharacterOn(npc);
    if (!interaction || !npcCharacter) return false;
    // A nearer object still gives way to a character who is using it: a man 1.2 away on a chair
    // 1.0 away is preferred if he is among the chair's interactors.
    for (const auto& user : interaction->interactors) {
        if (user.Get() == npcCharacter) return true;
    }
    return false;
}

bool Player::IsNPCInTouchDistance(const engine::GameObject* npc) const {
    const ProximityDetector* detector = proximityScript.Get();
    return npc && detector && Listed(detector->touchDistanceCharacters, npc);
}

bool Player::CanISeeThisPoint(engine::Vector3 pointOfInterest, const engine::GameObject* objectOfInterest) {
    const Character* c = character.Get();
    if (!c || c->isKnockedOut || c->isBound || c->isAsleep) return false;
    const engine::Vector3 here = Position();
    ourPosition = {here.x, here.y};
    const engine::Vector2 d{pointOfInterest.x - here.x, pointOfInterest.y - here.y};
    pointOfInterestNormalisedDir = d.Normalized();
    GameWorldManager* world = GameWorldManager::GetInstance();
    const GameFloor* floor = world ? world->GetFloorObjectIsOn(GetGameObject()) : nullptr;
    if (!floor) return false;
    // The ray is only as long as the distance to the point, so walls behind it do not matter.
    const int hits = VedudevedaPhysics2D::RaycastAll(ourPosition, pointOfInterestNormalisedDir, d.Magnitude(),
                                                     floor->GetLayerMask(true, true));
    const engine::Transform* self = GetTransform();
    for (int i = 0; i < hits; ++i) {
        const engine::RaycastHit2D& hit = VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)];
        const engine::GameObject* go = hit.GetGameObject();
        if (!hit.collider || hit.IsTrigger() || !go) continue;
        // Hits outside these two layers neither prove sight nor block it.
        if (go->GetLayer() != prisonLayerMask && go->GetLayer() != prisonNPCWalkable) continue;
        // The ray starts inside the player's own body.
        if (go->GetTransform()->IsChildOf(self)) continue;
        // A namesake elsewhere (every inmate of a map may share one name) is no proof of sight.
        if (objectOfInterest && AIBehaviourController::HitReachesTarget(go, objectOfInterest)) return true;
        // This comes after the test for the target, whose own collider could otherwise count as an
        // obstacle in front of itself.
        if (AIBehaviourController::HitBlocks(go)) return false;
    }
    // A way without obstacles counts as sight even if the target's collider was not hit, which
    // also covers calls without an object.
    return true;
}

void Player::UpdateNPCInteractionTarget() {
    // The old target loses his follower mark before anything else, so each early return below
    // leaves neither a target nor a mark behind.
    if (engine::GameObject* old = NPCInteractionTarget.Get()) {
        if (Character* oldCharacter = CharacterOn(old)) oldCharacter->SetFollowerIndicatorVisibility(false);
    }
    NPCInteractionTarget = nullptr;
    Character* c = character.Get();
    ProximityDetector* detector = proximityScript.Get();
    if (!c || !detector) return;
    if (c->sentToSolitary || c->sentToInfirmary) {
        detector->ClearAllNearbyCharacters();
        detector->ClearAllNearbyItems();
        return;
    }
    engine::GameObject* candidate = nullptr;
    const engine::Component* destination = m_DestinationInfo.theObject.Get();
    for (const auto& ref : detector->nearbyCharacters) {
        engine::GameObject* npc = ref.Get();
        if (!npc || !CanISeeThisPoint(npc->GetTransform()->GetPosition(), npc)) continue;
        // The object the player is heading for ends the search at once. Otherwise later entries
        // replace earlier ones, and the last visible character in the list is taken.
        if (destination && destination->GetGameObject() == npc) {
            candidate = npc;
            break;
        }
        candidate = npc;
    }
    // These tests fall on the chosen candidate alone; if he fails, there is no target this time
    // and the list is not searched again.
    if (!candidate || !ShouldPreferNPCOverInteractionTarget(candidate) || !IsNPCValidTarget(candidate))
        return;
    // This cannot be null, since IsNPCValidTarget turns down an object without a Character.
    Character* npc = CharacterOn(candidate);
    if (npc->role == Character::eRole::Inmate) {
        // One the player could recruit.
        const AIOpinionHandler* opinion = candidate->GetComponent<AIOpinionHandler>();
        if (opinion && opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Love)
            npc->SetFollowerIndicatorVisibility(true);
    }
    NPCInteractionTarget = candidate;
}

Player::InteractionOperation Player::ChooseFightOperation() const {
    const Character* c = character.Get();
    // A pending pickup comes before a fight, and the fist must be selected with nothing and nobody
    // being carried.
    if (m_InteractionOperation[InteractionType_Pickup] != Op::None || !bFistSelected || c->isCarryingObject ||
        m_CarryingCharacter)
        return Op::None;
    if (IsNPCInReach()) {
        const engine::GameObject* npc = NPCInteractionTarget.Get();
        const Character* other = CharacterOn(npc);
        // With someone in reach the answer is settled here: a target that cannot be fought leaves
        // the slot empty instead of offering a punch at the air.
        if (!other || other->isKnockedOut || !npc->GetComponent<Combat>() ||
            m_InteractionOperation[InteractionType_Action] == Op::Action_EndNPCInteraction ||
            m_InteractionOperation[InteractionType_Stats] == Op::Stats_EndNPCInteraction)
            return Op::None;
        return Op::Fight_AttackNPC;
    }
    const ControllerMapping* mapping = ControllerMapping::instance();
    if (VirtualInputs::GetCurrentControlScheme() == VirtualInputs::ControlScheme::Touch &&
        !(mapping && mapping->isControllerFocused()))
        return Op::None;
    if (c->isAsleep || c->isKnockedOut || c->isInteracting()) return Op::None;
    // A punch is offered with nobody in reach as well. If there is no target at all,
    // ProcessFightButton then only sets the punch animation.
    return Op::Fight_AttackNPC;
}

void Player::FightButtonContents(std::string& icon, std::string& label,
                                 std::shared_ptr<engine::Sprite>& sprite) const {
    if (const ItemObject* weapon = character->weapon()) {
        if (const auto* renderer = weapon->GetComponent<engine::SpriteRenderer>())
            sprite = renderer->GetSprite();
    }
    const engine::GameObject* npc = NPCInteractionTarget.Get();
    const Character* other = CharacterOn(npc);
    std::string busyLabel, busyIcon;
    // The label of a busy character takes precedence over the weapon's picture, so the sprite set
    // above is dropped. With neither, the caller's values stay as they were.
    if (other && other->GetStateEndInteractLabel(busyLabel, busyIcon)) {
        label = busyLabel;
        icon = busyIcon;
        sprite.reset();
    }
}

void Player::ProcessFightButton(bool pickupActed) {
    Character* c = character.Get();
    if (!PlatformInput::GetButtonUp("Fight") || pickupActed || c->isCarryingObject || m_CarryingCharacter)
        return;
    if (m_InteractionOperation[InteractionType_Fight] == Op::Fight_AttackNPC) {
        engine::GameObject* npc = NPCInteractionTarget.Get();
        Character* other = CharacterOn(npc);
        // If RequestEndInteraction answers true, this release starts no attack.
        if (other && !other->isKnockedOut && !other->RequestEndInteraction(true, false)) {
            CancelTravelToPosition(true);
            AttackNPC();
        }
    }
    // The punch is shown with or without a target, so a miss is visible too.
    if (bFistSelected && !c->isAsleep && !c->isKnockedOut && !c->isInteracting()) bPunchAnimation = true;
}

void Player::AttackNPC() {
    Character* c = character.Get();
    engine::GameObject* npc = NPCInteractionTarget.Get();
    // The role is tested again here, so the attack does not rely on how the caller came by the
    // target.
    if (!c || !npc || !IsNPCValidTarget(npc)) return;
    c->Attack(npc);
    MinionAttack(npc);
}
