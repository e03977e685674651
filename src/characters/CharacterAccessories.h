// The two item objects a character has on its body: the weapon in hand and the worn outfit.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BasicJSon;
class Character;
class SaveArchive;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// A held object is an item parented to the character's object at its position. Giving, taking
// and wearing are the character's business.
//
// Save sub-record "CharacterAccessories", inside the character's own record. XML: an element
// with "HasWeapon" then "HasOutfit" ("True"/"False", read by position), then the weapon's and the
// outfit's item record ("Item", without position) as held. Typed text: a node with the bools
// "HasWeapon" and "HasOutfit" and the nodes "Weapon" and "Outfit" as held. Reading replaces both
// slots with fresh items of the saved names (the old objects are destroyed, also the outfit the
// typed-text reader takes off first); the saved health and life timer are not applied. XML leaves
// wearing the outfit to the character record; typed text gives it to the character. A name that
// makes no item, or an item that is no weapon / outfit, leaves its slot empty with an error.
// Without the item registry, or without the element or node, nothing changes.
class CharacterAccessories : public engine::Component {
public:
    enum class AccessoryEnum : int { Weapon = 0, Outfit = 1, NumAccessories = 2 };

    static constexpr const char* sCharacterAcessoriesElement = "CharacterAccessories";
    static constexpr const char* sCharacterAcessoriesElementWeapon = "Weapon";
    static constexpr const char* sCharacterAcessoriesElementOutfit = "Outfit";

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

    // The sub-record in the scope of the character's record (reading: the scope holds it).
    void DescribeContents(SaveArchive& scope);
    void SaveContents(engine::XmlWriter& writerIN);
    // The reader stands on the character's element.
    void LoadContents(engine::XmlReader& readerIN);
    void SaveContents_BasicJSon(BasicJSon& node);
    void LoadContents_BasicJSon(BasicJSon& node);

    void Start() override;

private:
    void Set(AccessoryEnum slot, engine::GameObject* goIN);
    Character* OurCharacter();
};
