// The health of a breakable map object that only listed tool functions can lower.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "framework/Saveable.h"
#include "items/ItemEnums.h"

// On a vent cover and other breakable map objects. The item-use code asks WouldThisDamageUs and
// calls DamageBeingDone with its tool's function. The callbacks of an accepted hit are authored
// as message names handled by the object's components (only registered handlers answer, also
// while the object is switched off); code may add callbacks.
class DamageableItem : public engine::Component, public Saveable {
public:
    using Callback = std::function<void()>;

    // False: no ordinary damage applies.
    bool m_Damageable = true;
    // Set the first time a hit changes the health.
    bool m_HasBeenDamaged = false;
    int m_MaxHealth = 100;
    int m_CurrentHealth = 100;
    // Show the health overlay once damaged.
    bool m_CreateDamageoverlay = true;
    std::vector<ItemFunctionEnum> m_WhatCanDamageMe;
    // Messages sent to the object after every accepted hit, and after one that leaves 0 health.
    std::vector<std::string> m_OnDamage;
    std::vector<std::string> m_OnZeroHealth;
    // Code callbacks, run after the messages of the same list.
    std::vector<Callback> m_OnDamageCallbacks;
    std::vector<Callback> m_OnZeroHealthCallbacks;

    // False for None, at 0 health or less, or while not damageable; else whether the source is
    // listed.
    bool WouldThisDamageUs(ItemFunctionEnum source) const;
    // A positive amount needs WouldThisDamageUs or force, 0 or less needs force; refused: false
    // and nothing runs. Accepted: health down to at least 0, the overlay refreshed, the damage
    // callbacks, then the zero-health ones at 0 health (again when it already was 0); true.
    bool DamageBeingDone(ItemFunctionEnum source, int amount, bool force);
    void SetDamageable(bool damageable) { m_Damageable = damageable; }
    // Health = min(value, maximum), the overlay refreshed.
    void SetHealth(int value);
    int GetHealth() const { return m_CurrentHealth; }
    // Once damaged and with the overlay wanted: the health label on the object's layer.
    void UpdateHealthOverlay();

    // "DamageableItem_" + object name + floor(x) + "_" + floor(y): no separator between name and
    // x (ids of saved games depend on it; object names ending in a digit could collide). XML:
    // "Damageable" with "Health" and "HasBeenDamaged" by name; typed text "Health" (reader
    // default -1) and "HasBeenDamaged".
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    void RecordLoaded() override { UpdateHealthOverlay(); }

    static void DescribeFields(engine::FieldTable<DamageableItem>& f);

private:
    void Run(const std::vector<std::string>& messages, const std::vector<Callback>& callbacks);
};
