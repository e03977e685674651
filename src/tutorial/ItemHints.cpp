// The item hints' checks.
#include "tutorial/ItemHints.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "items/ItemObject.h"

ENGINE_REGISTER_COMPONENT(EquipableItemTutorial)
ENGINE_REGISTER_COMPONENT(CraftingTutorial)
ENGINE_REGISTER_COMPONENT(EquipWeaponHint)
ENGINE_REGISTER_COMPONENT(EquipToolHint)

namespace {
using Id = TutorialManager::Tutorials;
bool Equippable(const ItemObject& item) {
    return item.bCanEquip;
}
bool Anything(const ItemObject&) {
    return true;
}
bool Weapon(const ItemObject& item) {
    return item.IsWeapon();
}
}  // namespace

bool ItemHint::Check(Id id, const char* name, const engine::GameObject* item,
                     bool (*qualifies)(const ItemObject&)) {
    TutorialManager* manager = TutorialManager::Instance();
    const ItemObject* data = item ? item->GetComponent<ItemObject>() : nullptr;
    if (!manager || !data || !manager->GetTutorial(id) || !qualifies(*data)) return false;
    manager->SetTutorialPending(id, false);
    engine::Log::Info(std::string("hint shown for \"") + item->GetName() + "\"", name);
    return true;
}

void ItemHint::Register(Id id, engine::Component* hint) {
    if (TutorialManager* manager = TutorialManager::Instance()) manager->SetTutorial(id, hint);
}

bool EquipableItemTutorial::ItemCheck(const engine::GameObject* item) {
    return Check(Id::EquipableItems, "EquipableItemTutorial", item, Equippable);
}
void EquipableItemTutorial::Start() {
    Register(Id::EquipableItems, this);
}

bool CraftingTutorial::ItemCheck(const engine::GameObject* item) {
    return Check(Id::Crafting, "CraftingTutorial", item, Anything);
}
void CraftingTutorial::Start() {
    Register(Id::Crafting, this);
}

bool EquipWeaponHint::ItemCheck(const engine::GameObject* item) {
    return Check(Id::EquipWeapons, "EquipWeaponHint", item, Weapon);
}
void EquipWeaponHint::Start() {
    Register(Id::EquipWeapons, this);
}

bool EquipToolHint::ItemCheck(const engine::GameObject* item) {
    return Check(Id::EquipTools, "EquipToolHint", item, Equippable);
}
void EquipToolHint::Start() {
    Register(Id::EquipTools, this);
}
