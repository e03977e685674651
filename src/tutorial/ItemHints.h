// The hints about items the player has just got: equipping items, crafting, weapons and tools.
// The item bar asks each pending hint about every item in the player's pockets when they change.
#pragma once

#include "engine/core/Component.h"
#include "tutorial/TutorialManager.h"

class ItemObject;

namespace engine {
class GameObject;
}

// The shared part: registration with the hint manager at start, and showing once. The hints'
// panels come with the hints; until then showing is logged.
class ItemHint : public engine::Component {
protected:
    // While the hint of that id exists and is pending and the item qualifies: shows it (it is no
    // longer pending) and true. False otherwise.
    static bool Check(TutorialManager::Tutorials id, const char* name, const engine::GameObject* item,
                      bool (*qualifies)(const ItemObject&));
    static void Register(TutorialManager::Tutorials id, engine::Component* hint);
};

// Any item that can be equipped.
class EquipableItemTutorial : public ItemHint {
public:
    static bool ItemCheck(const engine::GameObject* item);
    void Start() override;
};

// Any item at all: items can be crafted into others.
class CraftingTutorial : public ItemHint {
public:
    static bool ItemCheck(const engine::GameObject* item);
    void Start() override;
};

// A weapon.
class EquipWeaponHint : public ItemHint {
public:
    static bool ItemCheck(const engine::GameObject* item);
    void Start() override;
};

// An item that can be equipped as a tool.
class EquipToolHint : public ItemHint {
public:
    static bool ItemCheck(const engine::GameObject* item);
    void Start() override;
};
