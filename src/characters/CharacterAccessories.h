// The two item objects a character has on its body: the weapon in hand and the worn outfit.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Character;

// A held object is an item parented to the character's object at its position. Giving, taking
// and wearing are the character's business; the save sub-record comes with the save records.
class CharacterAccessories : public engine::Component {
public:
    enum class AccessoryEnum : int { Weapon = 0, Outfit = 1, NumAccessories = 2 };

    // Indexed by AccessoryEnum; each none when absent.
    std::array<engine::Ref<engine::GameObject>, 2> Accessories;
    engine::Ref<Character> ourCharacter;

    // Not none: the object becomes a child of the character's object at its position. Then it is
    // stored in the slot (none empties it; the old object stays where it is).
    void SetWeapon(engine::GameObject* goIN) { Set(AccessoryEnum::Weapon, goIN); }
    void SetOutfit(engine::GameObject* goIN) { Set(AccessoryEnum::Outfit, goIN); }
    engine::GameObject* GetWeapon() const { return Accessories[0].Get(); }
    engine::GameObject* GetOutfit() const { return Accessories[1].Get(); }
    // Destroys both held objects and empties the slots.
    void RemoveContents();

    void Start() override;

private:
    void Set(AccessoryEnum slot, engine::GameObject* goIN);
};
