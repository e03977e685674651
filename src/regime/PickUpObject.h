// An object another character can carry: a movable map object (a desk) or a body.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
class Template;
}  // namespace engine

// Picked up it rides on its carrier: a child of the carrier at (xOffset, yOffset) from it, its
// climbing off, its collider a trigger and its body kinematic, drawn just above the carrier. Put
// down it goes back to a layer object with its old trigger flag, a dynamic body and a puff of
// dust where it lands.
class PickUpObject : public engine::Component {
public:
    // Drawing order while lying on the floor, and while carried by something that is no character.
    static constexpr int kRestingSortingOrder = 2;
    static constexpr int kCarriedWithoutCharacterOrder = 11;

    float xOffset = 0.0f;
    float yOffset = 0.0f;
    engine::AudioClip* get = nullptr;
    engine::AudioClip* drop = nullptr;
    engine::Template* dust = nullptr;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool bPreviousTriggerState = false;

    // Nothing for a null carrier.
    void PickUp(engine::GameObject* carrier);
    // Under newParent, or without one under the carrier's own parent.
    void PutDown(engine::GameObject* newParent);

    void Start() override;

    static void DescribeFields(engine::FieldTable<PickUpObject>& f);

private:
    void PlaySound(engine::AudioClip* clip);
    void SetSortingOrder(int order);
};
