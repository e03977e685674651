// Carryable objects: riding on the carrier and landing again.
#include "regime/PickUpObject.h"

#include "characters/Character.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "regime/ClimbableObject.h"

// Moves an object between resting on the map and riding on a carrier. PickUp places it at the
// carrier, parents it there, makes its collider a trigger and its body kinematic, and changes its
// sorting order; PutDown reverses this and spawns dust. bPreviousTriggerState carries the
// collider's setting from one to the other, so a PutDown relies on the PickUp before it.
void PickUpObject::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void PickUpObject::PlaySound(engine::AudioClip* clip) {
    if (!clip) return;
    // A desk has no voice of its own: the carrier's speaks for it.
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) {
        if (engine::Transform* parent = GetTransform()->GetParent())
            source = parent->GetGameObject()->GetComponent<engine::AudioSource>();
    }
    if (source) source->PlayOneShot(clip);
}

void PickUpObject::SetSortingOrder(int order) {
    // Looked up again when the reference is empty, so a call before Start still finds the
    // renderer.
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetSortingOrder(order);
}

void PickUpObject::PickUp(engine::GameObject* carrier) {
    if (!carrier) return;
    engine::Transform* self = GetTransform();
    const engine::Vector3 at = carrier->GetTransform()->GetPosition();
    // The offset is added to the carrier's position: a carrier at (4, 2) and offsets (0, 0.5) give
    // (4, 2.5), with the carrier's z.
    self->SetPosition({at.x + xOffset, at.y + yOffset, at.z});
    self->SetParent(carrier->GetTransform());
    // Must follow SetParent, because PlaySound falls back to the parent's audio source.
    PlaySound(get);
    engine::Collider2D* collider = GetComponent<engine::Collider2D>();
    if (auto* climbable = GetComponent<ClimbableObject>()) {
        // Whoever stands on it steps off, as when it is destroyed.
        climbable->ReleaseAll();
        climbable->SetEnabled(false);
        // Made solid before the state is remembered below, so a climbable object is solid again
        // after PutDown, even if it was a trigger when picked up.
        if (collider) collider->SetIsTrigger(false);
    }
    if (collider) {
        bPreviousTriggerState = collider->IsTrigger();
        collider->SetIsTrigger(true);
    }
    const Character* character = carrier->GetComponent<Character>();
    // Two above the character's base order, for example 7 for a base of 5.
    SetSortingOrder(character ? character->GetBaseSortingOrder() + 2 : kCarriedWithoutCharacterOrder);
    AIWorldEventMan::TriggerPickUpObject(GetGameObject());
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetIsKinematic(true);
        body->Sleep();
    }
}

void PickUpObject::PutDown(engine::GameObject* newParent) {
    engine::Transform* self = GetTransform();
    // Played while the carrier is still the parent, so his audio source can serve an object
    // without one.
    PlaySound(drop);
    engine::Transform* parent = newParent ? newParent->GetTransform() : nullptr;
    // Without a new parent the object becomes a sibling of its carrier; with no carrier either, it
    // ends up with no parent.
    if (!parent) {
        engine::Transform* carrier = self->GetParent();
        parent = carrier ? carrier->GetParent() : nullptr;
    }
    self->SetParent(parent);
    if (auto* climbable = GetComponent<ClimbableObject>()) climbable->SetEnabled(true);
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetIsTrigger(bPreviousTriggerState);
    SetSortingOrder(kRestingSortingOrder);
    if (dust) {
        engine::InstantiateOptions options;
        options.position = self->GetPosition();
        engine::Instantiate(dust, options);
    }
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        // Physics takes over again: the body stops being kinematic, then is woken from the sleep
        // PickUp put it in.
        body->SetIsKinematic(false);
        body->WakeUp();
    }
}

void PickUpObject::DescribeFields(engine::FieldTable<PickUpObject>& f) {
    ENGINE_FIELD(f, xOffset);
    ENGINE_FIELD(f, yOffset);
    ENGINE_FIELD(f, get);
    ENGINE_FIELD(f, drop);
    ENGINE_FIELD(f, dust);
}

ENGINE_REGISTER_COMPONENT(PickUpObject)
