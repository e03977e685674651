// Weapon and outfit slots.
#include "characters/CharacterAccessories.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"

void CharacterAccessories::Set(AccessoryEnum slot, engine::GameObject* goIN) {
    if (goIN) {
        engine::Transform* t = goIN->GetTransform();
        t->SetParent(GetTransform());
        t->SetPosition(GetTransform()->GetPosition());
    }
    Accessories[static_cast<size_t>(slot)] = goIN;
}

void CharacterAccessories::RemoveContents() {
    for (auto& slot : Accessories) {
        if (engine::GameObject* go = slot.Get()) engine::Destroy(go);
        slot.Reset();
    }
}

void CharacterAccessories::Start() {
    ourCharacter = GetComponent<Character>();
}

ENGINE_REGISTER_COMPONENT(CharacterAccessories)
