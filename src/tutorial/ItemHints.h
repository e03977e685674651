// The hints about items the player has just got: equipping items, crafting, weapons and tools.
// The item bar asks each pending hint about every item in the player's pockets when they change.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tutorial/BaseTutorial.h"

// Any item that can be equipped: a clipboard, asked again every frame while refused.
class EquipableItemTutorial : public BaseTutorial {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::EquipableItems;
    }
    void Update() override;
    void OnDestroy() override;
    static bool ItemCheck(const engine::GameObject* item);

    static engine::Ref<engine::GameObject> ms_game_object;
    static bool m_bPollShow;
    static bool m_bReady;
};

// Any item at all (items can be crafted into others): a clipboard, once per level.
class CraftingTutorial : public BaseTutorial {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::Crafting;
    }
    static bool ItemCheck(const engine::GameObject* item);

    static engine::Ref<engine::GameObject> ms_game_object;
    static bool m_bShown;
};

// A weapon: the bubble page, once per level.
class EquipWeaponHint : public BaseTutorial {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::EquipWeapons;
    }
    static bool ItemCheck(const engine::GameObject* item);

    static engine::Ref<engine::GameObject> ms_game_object;
    static bool m_bShown;
};

// An item that can be equipped as a tool: the bubble page, once per level.
class EquipToolHint : public BaseTutorial {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::EquipTools;
    }
    static bool ItemCheck(const engine::GameObject* item);

    static engine::Ref<engine::GameObject> ms_game_object;
    static bool m_bShown;
};
