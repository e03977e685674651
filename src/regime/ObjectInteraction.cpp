// Object interaction: the side test, offering the handlers on contact and the occupancy list.
#include "regime/ObjectInteraction.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"

// Offers a usable object's states and callbacks to a character touching it and withdraws them when
// contact ends. Collision and trigger events share one path: ContactBegin and ContactStay test the
// side and call Offer, ContactEnd clears. The character's interactionTarget tells whether this
// object's offer is the current one. The interactors list is kept apart: the contact path neither
// reads nor changes it.
ENGINE_REGISTER_COMPONENT(ObjectInteraction)

namespace {
using Sides = ObjectInteraction::InteractableSides;

bool Has(Sides sides, Sides flag) {
    return (static_cast<int>(sides) & static_cast<int>(flag)) != 0;
}

Character* CharacterOf(engine::GameObject* go) {
    return go ? go->GetComponent<Character>() : nullptr;
}
}  // namespace

void ObjectInteraction::DescribeFields(engine::FieldTable<ObjectInteraction>& f) {
    ENGINE_FIELD(f, characterStateHandler);
    ENGINE_FIELD(f, characterAltStateHandler);
    ENGINE_FIELD(f, interactingText);
    ENGINE_FIELD(f, m_SidesThatCanBeInteractedWith);
}

void ObjectInteraction::AddInteractor(Character* interactor) {
    // Duplicates are not filtered, so a character added twice needs two removals before he is off
    // the list.
    if (interactor) interactors.emplace_back(interactor);
}

void ObjectInteraction::RemoveInteractor(Character* interactor) {
    auto it = std::find_if(interactors.begin(), interactors.end(),
                           [interactor](const engine::Ref<Character>& r) { return r.Raw() == interactor; });
    if (it != interactors.end()) interactors.erase(it);
}

bool ObjectInteraction::IsCollidingObjectAtCorrectSide(const Character* collidingCharacter) const {
    if (!collidingCharacter) return false;
    const Sides sides = m_SidesThatCanBeInteractedWith;
    if (!Has(sides, Sides::StandingOnSomething) && collidingCharacter->IsCharacterStandingOnSomething(false))
        return false;
    // Masks off StandingOnSomething (16), leaving the four compass bits: 31 gives 15, and 16 alone
    // gives 0, which refuses everyone.
    const int compass = static_cast<int>(sides) & 15;
    if (compass == 0) return false;
    if (compass == 15) return true;
    const engine::Vector3 c = collidingCharacter->GetTransform()->GetPosition();
    const engine::Vector3 o = GetTransform()->GetPosition();
    // Each missing side cuts off its own half beyond 0.5, and a character must pass on both axes.
    // With only Below set and the object at (10, 10), a character at (10.4, 9) passes, but at
    // (10.6, 9) the missing Right refuses him.
    if (!Has(sides, Sides::Above) && c.y > o.y + 0.5f) return false;
    if (!Has(sides, Sides::Below) && c.y < o.y - 0.5f) return false;
    if (!Has(sides, Sides::Left) && c.x < o.x - 0.5f) return false;
    if (!Has(sides, Sides::Right) && c.x > o.x + 0.5f) return false;
    return true;
}

// Needs a character that is not null; ContactBegin gets this from the side test, which refuses
// null, and ContactStay from its own check.
void ObjectInteraction::Offer(Character* character) {
    engine::GameObject* self = GetGameObject();
    character->SetObjectInteractionHandler(self, characterStateHandler, interactCallback, useCallback);
    character->SetAltObjectInteractionHandler(self, characterAltStateHandler, altInteractCallback,
                                              altInteractClearedCallback);
}

void ObjectInteraction::ContactBegin(engine::GameObject* other) {
    Character* character = CharacterOf(other);
    if (!IsCollidingObjectAtCorrectSide(character)) return;
    Offer(character);
}

void ObjectInteraction::ContactStay(engine::GameObject* other) {
    Character* character = CharacterOf(other);
    if (!character) return;
    const bool correctSide = IsCollidingObjectAtCorrectSide(character);
    // Unlike ContactBegin, this offers only to a character without a target, so two objects
    // touched at once do not take him from each other on every stay event. It also picks up one
    // who began contact on a wrong side and walked round.
    if (correctSide && !character->interactionTarget) {
        Offer(character);
    } else if (!correctSide && character->interactionTarget.Get() == GetGameObject()) {
        // Reached only when this object is the target, so standing on its wrong side leaves
        // another object's offer alone.
        character->ClearObjectInteractionHandler(GetGameObject());
    }
}

void ObjectInteraction::ContactEnd(engine::GameObject* other) {
    const auto* box = GetGameObject()->GetComponent<engine::BoxCollider2D>();
    Character* character = CharacterOf(other);
    // An exit while the object's box is disabled or absent keeps the handlers. Past this line
    // other is not null, since a character was found on it.
    if (!box || !box->IsEnabled() || !character) return;
    if (const Player* player = other->GetComponent<Player>()) {
        const engine::CircleCollider2D* main = player->MainCollider.Get();
        // The same holds for the player: with his main collider disabled, the exit does not count
        // as walking away.
        if (main && !main->IsEnabled()) return;
    }
    // Clearing here would take the handlers from a character who is just entering a state or is
    // carrying something.
    if (character->bIsEnteringState || character->isCarryingObject) return;
    character->ClearObjectInteractionHandler(GetGameObject());
}

void ObjectInteraction::OnCollisionEnter2D(const engine::Collision2D& collision) {
    ContactBegin(collision.gameObject);
}
void ObjectInteraction::OnCollisionStay2D(const engine::Collision2D& collision) {
    ContactStay(collision.gameObject);
}
void ObjectInteraction::OnCollisionExit2D(const engine::Collision2D& collision) {
    ContactEnd(collision.gameObject);
}
// A trigger object reacts to a character's solid collider only, not to its sensing triggers.
void ObjectInteraction::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other->IsTrigger()) ContactBegin(other->GetGameObject());
}
void ObjectInteraction::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other->IsTrigger()) ContactStay(other->GetGameObject());
}
void ObjectInteraction::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other->IsTrigger()) ContactEnd(other->GetGameObject());
}
