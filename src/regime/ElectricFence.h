// One live fence collider: the shock.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class BoxCollider2D;
struct Collision2D;
}  // namespace engine

// A powered fence throws the player who touches it straight away from its line (back to the side
// he came from when he stands on it) and costs him KnockbackDamage; the collision is kept and
// handled in the next physics step.
class ElectricFence : public engine::Component {
public:
    engine::AudioClip* electrocuteSound = nullptr;
    float KnockbackForce = 1000.0f;
    float KnockbackTime = 0.4f;
    float KnockbackDamage = 10.0f;

    bool IsActive() const { return m_bElectricFenceIsActive; }
    void SetActive(bool bIN) { m_bElectricFenceIsActive = bIN; }
    bool IsHorizontal() const { return m_bHorizontal; }
    // Takes the box on the first call (wider than tall: horizontal); bOveride sets the
    // orientation to bNewValue.
    void Init(bool bOveride, bool bNewValue);
    // The way a player at that position, moving so, is thrown: unit length.
    engine::Vector2 ShockDirection(engine::Vector2 playerPosition, engine::Vector2 playerVelocity) const;
    int GetShocks() const { return m_iShocks; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void DescribeFields(engine::FieldTable<ElectricFence>& f);

private:
    struct Contact {
        engine::Ref<engine::GameObject> other;
        bool otherIsTrigger = false;
    };
    engine::Vector2 LineCentre() const;

    bool m_bElectricFenceIsActive = false;
    bool m_bHorizontal = false;
    bool m_bInitialised = false;
    engine::Ref<engine::BoxCollider2D> m_Box;
    std::optional<Contact> m_Contact;
    int m_iShocks = 0;
};
