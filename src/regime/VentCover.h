// A vent cover on the prison floor: so far whether it is a fake and the damage a fake one takes.
#pragma once

#include "engine/core/Component.h"

// The cover's states (intact, removed, replaced by a fake, broken), its pictures and its record
// come with the escape routes; this is the part the floor change uses. Covers register with the
// solitary manager when they start.
class VentCover : public engine::Component {
public:
    enum class VentStateEnum : int { Normal = 0, Destroyed = 1, Fake = 2 };
    VentStateEnum m_currentVentState = VentStateEnum::Normal;
    // The grille has been broken away, so a fake cover can go over the opening.
    bool CanWePlaceFakeVent() const { return m_currentVentState == VentStateEnum::Destroyed; }
    // A fake cover (the player's own, hiding an opened vent) is in place.
    bool m_bIsFake = false;
    // Vent-breaking damage taken by the fake cover since it was put in place.
    int m_FakeVentDamage = 0;

    bool IsFake() const { return m_bIsFake; }
    // Adds the damage to a fake cover; nothing for a cover that is not fake.
    void DamageFakeVent(int damage);

    void Start() override;
};
