// Hits on a breakable map object, its health overlay and its record.
#include "regime/DamageableItem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Messages.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "hud/UIItemBuilder.h"

// Gates hits by tool function, lowers the health and reports it to the object's components and
// code callbacks. DamageBeingDone is the centre: it asks WouldThisDamageUs, changes
// m_CurrentHealth, refreshes the overlay, then calls Run for the damage lists and, at 0, for the
// zero-health lists. SetHealth changes the same field without running either. The save record
// carries the health and the damaged flag, and UpdateHealthOverlay depends on both.
ENGINE_REGISTER_COMPONENT(DamageableItem)

bool DamageableItem::WouldThisDamageUs(ItemFunctionEnum source) const {
    if (source == ItemFunctionEnum::None || m_CurrentHealth <= 0 || !m_Damageable) return false;
    return std::find(m_WhatCanDamageMe.begin(), m_WhatCanDamageMe.end(), source) != m_WhatCanDamageMe.end();
}

bool DamageableItem::DamageBeingDone(ItemFunctionEnum source, int amount, bool force) {
    // Force skips the source list, m_Damageable and the check for remaining health. A forced
    // negative amount raises the health: -10 at 50 gives 60.
    const bool allowed = amount > 0 ? (force || WouldThisDamageUs(source)) : force;
    if (!allowed) return false;
    const int before = m_CurrentHealth;
    m_CurrentHealth = std::max(m_CurrentHealth - amount, 0);
    if (m_CurrentHealth != before) m_HasBeenDamaged = true;
    UpdateHealthOverlay();
    Run(m_OnDamage, m_OnDamageCallbacks);
    if (m_CurrentHealth == 0) Run(m_OnZeroHealth, m_OnZeroHealthCallbacks);
    return true;
}

void DamageableItem::Run(const std::vector<std::string>& messages, const std::vector<Callback>& callbacks) {
    // The object's floor may be hidden (switched off) while it is hit from the floor below, so the
    // handlers are called whatever the object's active state.
    for (const std::string& m : messages) {
        const std::vector<engine::Component*> components = GetGameObject()->GetComponentList();
        for (engine::Component* c : components) engine::MessageRegistry::Call(c, m, {});
    }
    // Iterating over a copy lets a callback add to or clear the member list without upsetting this
    // loop.
    const std::vector<Callback> snapshot = callbacks;
    for (const Callback& c : snapshot) {
        if (c) c();
    }
}

void DamageableItem::SetHealth(int value) {
    // Only the top is capped here, and m_HasBeenDamaged stays as it was, so an undamaged object
    // still shows no overlay.
    m_CurrentHealth = std::min(value, m_MaxHealth);
    UpdateHealthOverlay();
}

void DamageableItem::UpdateHealthOverlay() {
    if (!m_CreateDamageoverlay || !m_HasBeenDamaged) return;
    engine::GameObject* go = GetGameObject();
    UIItemBuilder::SetTileHealth(go, engine::LayerMask::LayerToName(go->GetLayer()),
                                 static_cast<float>(m_CurrentHealth), static_cast<float>(m_MaxHealth), false);
}

std::string DamageableItem::GetSID() {
    const engine::GameObject* go = GetGameObject();
    const engine::Vector3 p = go->GetTransform()->GetPosition();
    // Floor rounds down below zero too: a "Vent" at (12.5, -2.5) gives "DamageableItem_Vent12_-3"
    // before sanitising. The id follows the position at the time of the call.
    return SaveGame::SanitiseSaveID("DamageableItem_" + go->GetName() +
                                    std::to_string(static_cast<int>(std::floor(p.x))) + "_" +
                                    std::to_string(static_cast<int>(std::floor(p.y))));
}

void DamageableItem::DescribeRecord(SaveArchive& record) {
    if (record.Is(SaveFormat::Xml)) {
        record.Child("Damageable", [&](SaveArchive& e) {
            // The fallback is the current value, so an absent entry leaves the field as it is.
            e.Value("Health", m_CurrentHealth, {.fallback = m_CurrentHealth});
            e.Value("HasBeenDamaged", m_HasBeenDamaged, {.fallback = m_HasBeenDamaged});
        });
        return;
    }
    record.Value("Health", m_CurrentHealth, {.fallback = -1});
    record.Value("HasBeenDamaged", m_HasBeenDamaged);
}

void DamageableItem::DescribeFields(engine::FieldTable<DamageableItem>& f) {
    ENGINE_FIELD(f, m_Damageable);
    ENGINE_FIELD(f, m_HasBeenDamaged);
    ENGINE_FIELD(f, m_MaxHealth);
    ENGINE_FIELD(f, m_CurrentHealth);
    ENGINE_FIELD(f, m_CreateDamageoverlay);
    ENGINE_FIELD(f, m_WhatCanDamageMe);
    ENGINE_FIELD(f, m_OnDamage);
    ENGINE_FIELD(f, m_OnZeroHealth);
}
