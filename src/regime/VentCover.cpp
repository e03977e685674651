// Damage to fake vent covers.
#include "regime/VentCover.h"

#include "engine/core/ComponentRegistry.h"
#include "regime/SolitaryManager.h"

ENGINE_REGISTER_COMPONENT(VentCover)

void VentCover::DamageFakeVent(int damage) {
    if (m_bIsFake) m_FakeVentDamage += damage;
}

void VentCover::Start() {
    if (SolitaryManager* solitary = SolitaryManager::GetInstance()) solitary->AddVentCover(this);
}
