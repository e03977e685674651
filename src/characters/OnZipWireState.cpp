// Riding a zip wire.
#include "characters/OnZipWireState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/ObjectInteraction.h"
#include "regime/ZipWire.h"
#include "world/GameWorldManager.h"

namespace {
// Carries a character along a zip wire from its start to the wire's endPoint. EnterMainState
// checks the wire and the player's selected item; after that updateFunc runs through getting on,
// zipping and getting off, each step installing the next. Movement is split in two: Update_Zipping
// works out m_moveVector each frame and FixedUpdate applies it each physics step. The normal end
// and RequestEndInteraction both restore collisions, the animation bool and the entering flag
// before StateHandlerFinished.
constexpr const char* kHangingBool = "isCarrying";
}  // namespace

void OnZipWireState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    theOwner->bIsEnteringState = false;
    bExit = false;
    m_moveVector = {};
    Install(Step::None);
    engine::GameObject* target = theOwner->interactionTarget.Get();
    ZipWire* wire = target ? target->GetComponent<ZipWire>() : nullptr;
    m_zipWire = wire;
    // A wire without a far end cannot be ridden, so the state finishes at once rather than waiting
    // as it does for a missing item.
    if (!wire || !wire->endPoint.Get()) {
        theOwner->StateHandlerFinished();
        return;
    }
    const Player* player = Player::GetInstance();
    const ItemInventory* inventory = player ? player->playersInventory.Get() : nullptr;
    engine::GameObject* selected = inventory ? inventory->GetSelectedItem() : nullptr;
    const ItemObject* item = selected ? selected->GetComponent<ItemObject>() : nullptr;
    // Without the item the offer stays until he leaves the start.
    if (!item || !wire->isRequiredItem(item)) return;
    // Raised only once the item check has passed, so a character still waiting at the start does
    // not count as entering.
    theOwner->bIsEnteringState = true;
    SetOwnersCollisionEnabled(false);
    theOwner->autoClearInteractionHandler = true;
    TransitionCharacterToInteractionTarget();
    Install(Step::GettingOn);
}

engine::Vector2 OnZipWireState::Walk(engine::Vector2 /*movement*/) {
    return engine::Vector2::zero();
}

void OnZipWireState::RequestEndInteraction() {
    Character* c = owner.Get();
    if (!c || !(c->isKnockedOut || c->sentToSolitary)) return;
    c->bIsEnteringState = false;
    SetCarrying(false);
    SetOwnersCollisionEnabled(true);
    // Without this FixedUpdate would keep moving the character after the ride was broken off.
    m_moveVector = {};
    Install(Step::None);
    c->StateHandlerFinished();
}

void OnZipWireState::FixedUpdate() {
    Character* c = owner.Get();
    if (!c || m_moveVector.SqrMagnitude() <= engine::Mathf::Epsilon) return;
    c->GetTransform()->Translate({m_moveVector.x, m_moveVector.y, 0.0f});
}

void OnZipWireState::SetCarrying(bool carrying) {
    if (Character* c = owner.Get()) c->SetAnimationBools(kHangingBool, carrying);
}

void OnZipWireState::Update_GettingOnZipWire() {
    if (!CharacterTransitionDone()) return;
    SetCarrying(true);
    Character* c = owner.Get();
    const ZipWire* wire = m_zipWire.Get();
    const engine::GameObject* far = wire ? wire->endPoint.Get() : nullptr;
    if (c && far) {
        const engine::Vector3 d = far->GetTransform()->GetPosition() - c->GetTransform()->GetPosition();
        c->FaceDirection(engine::Vector2{d.x, d.y});
    }
    Install(Step::Zipping);
}

void OnZipWireState::Update_Zipping() {
    Character* c = owner.Get();
    ZipWire* wire = m_zipWire.Get();
    engine::GameObject* far = wire ? wire->endPoint.Get() : nullptr;
    if (!c || !far) {
        // Stops FixedUpdate from carrying on with the last vector when there is no end left to
        // head for.
        m_moveVector = {};
        return;
    }
    const engine::Vector3 here = c->GetTransform()->GetPosition();
    const engine::Vector3 there = far->GetTransform()->GetPosition();
    const engine::Vector2 v{there.x - here.x, there.y - here.y};
    const float d = v.Magnitude();
    // With a travelSpeed of 5 and a frame of 0.02 s the snap starts below 0.4 units, so a physics
    // step does not carry the character past the end. While speed and frame time are positive, a
    // distance of zero also lands here and never reaches the division in the other branch.
    if (d < wire->travelSpeed * 4.0f * engine::Time::DeltaTime()) {
        c->GetTransform()->SetPosition({there.x, there.y, here.z});
        // The character moves from the start's interactors to the far end's, matching the
        // interactionTarget set below, so that the glide off and the clean-up deal with the end he
        // is at.
        if (engine::GameObject* start = wire->GetGameObject()) {
            if (auto* from = start->GetComponent<ObjectInteraction>()) from->RemoveInteractor(c);
        }
        if (auto* to = far->GetComponent<ObjectInteraction>()) to->AddInteractor(c);
        c->interactionTarget = far;
        characterInteractingPos = {there.x, there.y, here.z};
        // Only an exactly zero vector counts as no free side. A side that was found keeps its x
        // and y but takes the character's own z.
        characterExitPos = GetPossibleExitLocation();
        // No free side: he glides off onto the far end itself.
        if (characterExitPos.x == 0.0f && characterExitPos.y == 0.0f && characterExitPos.z == 0.0f)
            characterExitPos = characterInteractingPos;
        else
            characterExitPos.z = here.z;
        m_moveVector = {};
        bExit = true;
    } else {
        // This is the distance for one physics step, with the time already included: speed 5 and a
        // fixed step of 0.02 s give 0.1 units, which FixedUpdate adds unscaled.
        m_moveVector = (v / d) * wire->travelSpeed * engine::Time::FixedDeltaTime();
        return;
    }
    if (!bExit) return;
    // A far end without a ZipWire, or with a negative floorIndex, leaves the player's floor
    // unchanged.
    if (const ZipWire* farWire = far->GetComponent<ZipWire>(); farWire && farWire->floorIndex >= 0) {
        if (GameWorldManager* world = GameWorldManager::GetInstance())
            world->SetPlayersFloor(farWire->floorIndex, false);
    }
    SetCarrying(false);
    TransitionCharacterFromInteractionTarget();
    c->bIsEnteringState = false;
    Install(Step::GettingOff);
}

void OnZipWireState::Update_GettingOffZipWire() {
    if (!CharacterTransitionDone()) return;
    SetOwnersCollisionEnabled(true);
    Install(Step::None);
    if (Character* c = owner.Get()) {
        c->bIsEnteringState = false;
        c->StateHandlerFinished();
    }
}

void OnZipWireState::Install(Step step) {
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::GettingOn:
            updateFunc = [this] { Update_GettingOnZipWire(); };
            break;
        case Step::Zipping:
            updateFunc = [this] { Update_Zipping(); };
            break;
        case Step::GettingOff:
            updateFunc = [this] { Update_GettingOffZipWire(); };
            break;
    }
}

CELLBREAK_REGISTER_STATE(OnZipWireState)
