// Character: giving and taking the worn outfit and the held weapon.
#include "characters/Character.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

// Puts an outfit or a weapon on a character, either from an object the caller has or from one
// ItemManager makes by name, and takes it off again. The calls that start from a kind or a name
// make the object and pass it to the call that takes an object, which checks its ItemObject before
// storing it. An object made here and then refused is destroyed here, while a caller's object is
// left alone on refusal. The taking calls empty the slot and hand the item back without destroying
// it.
const char* Character::OutfitItemName(eOutfit inOutfit) {
    switch (inOutfit) {
        case eOutfit::Inmate:
            return "Inmates outfit";
        case eOutfit::Guard:
            return "Guards Outfit";
        case eOutfit::Medic:
            return "Overalls";
        case eOutfit::None:
            break;
    }
    return "";
}

bool Character::GiveOutfit(engine::GameObject* inOutfitObj, eOutfit inOutfit) {
    if (!GetGameObject()->CompareTag("Player") && inOutfit != appropriateOutfit) return false;
    if (inOutfit != eOutfit::None) {
        auto* item = inOutfitObj ? inOutfitObj->GetComponent<ItemObject>() : nullptr;
        if (!item || !item->IsOutFit()) return false;
        // Read before the new item is stored, because outfit(item) replaces what outfit() returns.
        previousOutiftItem = outfit();
        outfit(item);
    } else {
        outfit(nullptr);
    }
    SetCurrentOutfit(inOutfit, false);
    return true;
}

bool Character::GiveOutfit(engine::GameObject* inOutfitObj) {
    const auto* item = inOutfitObj ? inOutfitObj->GetComponent<ItemObject>() : nullptr;
    if (!item || item->GetOutfit() == OutfitEnum::None) return false;
    // The cast goes by number, so OutfitEnum and eOutfit must keep equal values for the same
    // outfit.
    return GiveOutfit(inOutfitObj, static_cast<eOutfit>(static_cast<int>(item->GetOutfit())));
}

bool Character::GiveOutfit(eOutfit inOutfit) {
    const std::string name = OutfitItemName(inOutfit);
    ItemManager* registry = ItemManager::GetInstance();
    if (name.empty() || !registry) return false;
    // Tested before the object is made, so a refusal here leaves nothing to destroy.
    if (!GetGameObject()->CompareTag("Player") && inOutfit != appropriateOutfit) return false;
    engine::GameObject* go = registry->InstantiateItemByName(name, false);
    if (!go) return false;
    if (GiveOutfit(go, inOutfit)) return true;
    engine::Destroy(go);
    return false;
}

ItemObject* Character::TakeOutfit() {
    SetCurrentOutfit(eOutfit::None, false);
    // Fetched before the slot is emptied; the caller gets null when nothing was worn.
    ItemObject* item = outfit();
    outfit(nullptr);
    isDisguised = false;
    previousOutfit = eOutfit::None;
    return item;
}

bool Character::GiveWeapon(engine::GameObject* inWeaponObj) {
    auto* item = inWeaponObj ? inWeaponObj->GetComponent<ItemObject>() : nullptr;
    if (!item || !item->IsWeapon()) return false;
    weapon(item);
    return true;
}

bool Character::GiveWeapon(const std::string& inWeaponStr) {
    ItemManager* registry = ItemManager::GetInstance();
    engine::GameObject* go = registry ? registry->InstantiateItemByName(inWeaponStr, false) : nullptr;
    if (!go) return false;
    if (GiveWeapon(go)) return true;
    engine::Destroy(go);
    return false;
}

ItemObject* Character::TakeWeapon() {
    ItemObject* item = weapon();
    weapon(nullptr);
    return item;
}
