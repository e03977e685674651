// Electric fence: the kept contact and the shock.
#include "regime/ElectricFence.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

// Turns a touch on a powered fence into a single shock for the player. OnCollisionEnter2D only
// stores the contact while the fence is active; the following FixedUpdate takes it, gets a
// direction from the player's place and velocity, then applies knockback, damage and sound. Init
// settles the orientation that ShockDirection depends on, so it has to run before a contact is
// handled.
ENGINE_REGISTER_COMPONENT(ElectricFence)

namespace {
constexpr float kShockVolume = 0.75f;
constexpr float kOnTheLine = 1e-4f;
}  // namespace

void ElectricFence::DescribeFields(engine::FieldTable<ElectricFence>& f) {
    ENGINE_FIELD(f, electrocuteSound);
    ENGINE_FIELD(f, KnockbackForce);
    ENGINE_FIELD(f, KnockbackTime);
    ENGINE_FIELD(f, KnockbackDamage);
}

void ElectricFence::Start() {
    Init(false, false);
}

void ElectricFence::Init(bool bOveride, bool bNewValue) {
    if (!m_bInitialised) {
        m_bInitialised = true;
        m_Box = GetComponent<engine::BoxCollider2D>();
        if (const engine::BoxCollider2D* box = m_Box.Get())
            m_bHorizontal = box->GetSize().x > box->GetSize().y;
    }
    // The override applies on later calls too, while the box is measured only once. A fence set up
    // with an override therefore keeps its orientation when Start calls Init(false, false)
    // afterwards.
    if (bOveride) m_bHorizontal = bNewValue;
}

engine::Vector2 ElectricFence::LineCentre() const {
    const engine::Vector3 p = GetTransform()->GetPosition();
    const engine::Vector2 offset = m_Box ? m_Box->GetOffset() : engine::Vector2{};
    return {p.x + offset.x, p.y + offset.y};
}

engine::Vector2 ElectricFence::ShockDirection(engine::Vector2 playerPosition,
                                              engine::Vector2 playerVelocity) const {
    const engine::Vector2 line = LineCentre();
    // Signed distance from the line along the axis the fence blocks. For a horizontal fence at y =
    // 5 and a player at y = 5.5 it is 0.5, so he is thrown along (0, 1).
    const float across = m_bHorizontal ? playerPosition.y - line.y : playerPosition.x - line.x;
    float side = across;
    // On the line itself: back the way he came, never through.
    if (std::fabs(side) <= kOnTheLine) side = -(m_bHorizontal ? playerVelocity.y : playerVelocity.x);
    // On the line and without speed across it there is no side to choose, so the positive axis is
    // taken and the result keeps unit length.
    if (std::fabs(side) <= kOnTheLine) side = 1.0f;
    const float sign = side > 0.0f ? 1.0f : -1.0f;
    return m_bHorizontal ? engine::Vector2{0.0f, sign} : engine::Vector2{sign, 0.0f};
}

void ElectricFence::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!m_bElectricFenceIsActive || !collision.gameObject) return;
    // There is room for one contact: a second one before the next physics step replaces the first.
    // A missing collider counts as not being a trigger.
    m_Contact = Contact{collision.gameObject, collision.collider && collision.collider->IsTrigger()};
}

void ElectricFence::FixedUpdate() {
    if (!m_Contact) return;
    const Contact contact = *m_Contact;
    // Cleared before the checks below, so a contact that fails one of them is dropped and not
    // tried again each step.
    m_Contact.reset();
    engine::GameObject* other = contact.other.Get();
    if (!other || contact.otherIsTrigger || !other->CompareTag("Player")) return;
    Player* player = other->GetComponent<Player>();
    if (!player) player = Player::GetInstance();
    if (!player) return;
    const engine::Vector3 p = other->GetTransform()->GetPosition();
    const auto* body = other->GetComponent<engine::Rigidbody2D>();
    const engine::Vector2 direction =
        ShockDirection({p.x, p.y}, body ? body->GetVelocity() : engine::Vector2{});
    ++m_iShocks;
    player->KnockBackPlayerInDirection(direction, KnockbackForce, KnockbackTime);
    if (Character* character = player->character.Get())
        character->TakeDamage(KnockbackDamage, GetGameObject());
    if (electrocuteSound) {
        if (auto* source = GetComponent<engine::AudioSource>())
            source->PlayOneShot(electrocuteSound, kShockVolume);
    }
}
