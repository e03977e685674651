// Climbing onto furniture: the per-character records and their steps.
#include "regime/ClimbableObject.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "items/ItemObject.h"
#include "regime/ProximityDetector.h"
#include "world/EffectsManager.h"

// Tracks each character touching the object in a record whose m_UpdateFunction is its current
// step. Contact callbacks create records and set the contact flag; FixedUpdate runs the steps and
// erases a record when its step returns false. The player goes from Update_WaitingToClimb to
// Update_MovingCloser to Update_MovingAway and back to waiting, while others start in
// Update_NotMoving and then alternate between the last two. Changes made to a character, its
// standing state and encroaching index, are noted in the record so that they can be undone once.
ENGINE_REGISTER_COMPONENT(ClimbableObject)

namespace {
// Every climbable object of the scene, for the question what a character stands on.
std::vector<ClimbableObject*>& AllClimbables() {
    // Created on first use, so it is ready whichever object starts first.
    static std::vector<ClimbableObject*> all;
    return all;
}
constexpr int kEffectFloor = 1;
// Fixed steps an automatically moved character waits before Update_MovingCloser tests its contact.
constexpr int kAutoMoveWaitFrames = 5;
}  // namespace

void ClimbableObject::DescribeFields(engine::FieldTable<ClimbableObject>& f) {
    ENGINE_FIELD(f, m_OverlapRequired);
    ENGINE_FIELD(f, m_StopClimbingOverlapRequired);
    ENGINE_FIELD(f, m_ClimbDelay);
    ENGINE_FIELD(f, instantClimb);
}

void ClimbableObject::Start() {
    m_OurBoxcollider = GetComponent<engine::BoxCollider2D>();
    m_bWeAreAnItemObject = GetComponent<ItemObject>() != nullptr;
    auto& all = AllClimbables();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void ClimbableObject::OnDestroy() {
    // Characters still on the object must be released before it goes, or they would keep their
    // standing state and raised index.
    ReleaseAll();
    auto& all = AllClimbables();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ClimbableObject* ClimbableObject::StandingOn(const Character* character) {
    if (!character) return nullptr;
    for (ClimbableObject* c : AllClimbables()) {
        // If a character stands on several objects, the one that started first is returned.
        if (c->IsCharacterOnMe(character)) return c;
    }
    return nullptr;
}

// Undoes for each living character only what its record says was done, clearing each flag along
// with it, then removes the effects and empties the list.
void ClimbableObject::ReleaseAll() {
    for (size_t i = m_EncrochingCharacters.size(); i-- > 0;) {
        encrochingCharacters& record = m_EncrochingCharacters[i];
        Character* c = record.m_Encroacher.Get();
        if (c && record.m_OnThisObject) {
            c->SetCharacterStandingOnSomething(false, record.m_Player);
            record.m_OnThisObject = false;
        }
        if (c && record.m_EncroachedThisObject) {
            c->DecreaseEncrouchingIndex();
            record.m_EncroachedThisObject = false;
        }
        DestroyEffect(record);
    }
    m_EncrochingCharacters.clear();
}

void ClimbableObject::MakeCollisionATrigger(bool trigger) {
    if (!m_OurBoxcollider.Get()) m_OurBoxcollider = GetComponent<engine::BoxCollider2D>();
    engine::BoxCollider2D* box = m_OurBoxcollider.Get();
    // An item object's collider is left as it is, so the climb steps never switch it.
    if (!box || m_bWeAreAnItemObject) return;
    box->SetIsTrigger(trigger);
}

ClimbableObject::encrochingCharacters* ClimbableObject::GetEncroacher(const Character* character) {
    if (!character) return nullptr;
    for (auto& record : m_EncrochingCharacters) {
        if (record.m_Encroacher.Get() == character) return &record;
    }
    return nullptr;
}

bool ClimbableObject::IsCharacterOnMe(const Character* character) const {
    if (!character) return false;
    for (const auto& record : m_EncrochingCharacters) {
        if (record.m_Encroacher.Get() == character && record.m_OnThisObject) return true;
    }
    return false;
}

// Measures how deep the character's circle reaches into the box on each axis, and both depths must
// exceed d. With radius 0.25, a 1 x 1 box and centres 0.5 apart in x only, the depths are 0.25 in
// x and 0.75 in y: d = 0.2 passes, d = 0.3 fails.
bool ClimbableObject::IsInRange(const encrochingCharacters& record, float d) const {
    const engine::BoxCollider2D* box = m_OurBoxcollider.Get();
    const Character* c = record.m_Encroacher.Get();
    if (!box || !c) return false;
    const engine::Vector3 p = c->GetTransform()->GetPosition();
    const engine::Vector3 o = GetTransform()->GetPosition();
    const engine::Vector2 s = box->GetSize();
    const float r = record.m_CharacterCollisionRadius;
    const float py = p.y + record.m_CharacterYOffset;
    return r + s.y / 2.0f - std::fabs(py - o.y) > d && r + s.x / 2.0f - std::fabs(p.x - o.x) > d;
}

// Puts a character on the object without the usual climb. With autoMovingOnTop it enters
// Update_MovingCloser and is set standing there once it overlaps enough; otherwise the caller has
// already set it standing and the record starts in Update_MovingAway.
void ClimbableObject::SetCharacterAsOnMe(Character* character, bool autoMovingOnTop) {
    if (!character) return;
    encrochingCharacters* record = GetEncroacher(character);
    if (!record) {
        encrochingCharacters fresh;
        fresh.m_Encroacher = character;
        fresh.m_Player = character->GetGameObject()->CompareTag("Player");
        // The player's solid circle, another character's trigger circle.
        std::vector<engine::CircleCollider2D*> circles;
        character->GetGameObject()->GetComponentsInChildren(circles);
        for (const engine::CircleCollider2D* circle : circles) {
            if (circle->IsTrigger() == fresh.m_Player) continue;
            fresh.m_CharacterCollisionRadius = circle->GetRadius();
            fresh.m_CharacterYOffset = circle->GetOffset().y;
            break;
        }
        m_EncrochingCharacters.push_back(fresh);
        // Taken after push_back, which may move the records and invalidate earlier pointers to
        // them.
        record = &m_EncrochingCharacters.back();
    }
    if (autoMovingOnTop) {
        record->m_UpdateFunction = &ClimbableObject::Update_MovingCloser;
        // Update_MovingCloser drops a record without contact, so the wait gives the contact
        // callbacks time to set the flag.
        record->m_WaitFrames = kAutoMoveWaitFrames;
        record->m_Timer = 0.0f;
    } else {
        record->m_UpdateFunction = &ClimbableObject::Update_MovingAway;
        record->m_WaitFrames = 1;
        // Set standing by the caller: the record owns that step now.
        record->m_OnThisObject = true;
    }
    if (record->m_Player) StartPlayerClimb(*record);
}

// Turns the collider into a trigger so that the player can move into the box. The flag lets the
// index rise only once per record, however often a climb is started.
void ClimbableObject::StartPlayerClimb(encrochingCharacters& record) {
    MakeCollisionATrigger(true);
    if (record.m_EncroachedThisObject) return;
    if (Character* c = record.m_Encroacher.Get()) c->IncreaseEncrouchIndex();
    record.m_EncroachedThisObject = true;
}

// Makes the collider solid again and lowers the index only if this record raised it, which keeps
// the two calls paired.
void ClimbableObject::EndPlayerClimb(encrochingCharacters& record) {
    MakeCollisionATrigger(false);
    if (!record.m_EncroachedThisObject) return;
    if (Character* c = record.m_Encroacher.Get()) c->DecreaseEncrouchingIndex();
    record.m_EncroachedThisObject = false;
}

void ClimbableObject::DestroyEffect(encrochingCharacters& record) {
    if (engine::GameObject* effect = record.m_GraphicalEffect.Get()) engine::Destroy(effect);
    record.m_GraphicalEffect = nullptr;
}

void ClimbableObject::FixedUpdate() {
    // The map adds the collider after the template's components.
    if (!m_OurBoxcollider.Get()) m_OurBoxcollider = GetComponent<engine::BoxCollider2D>();
    // Runs backwards because erasing a record shifts only the later ones, which have been handled
    // already.
    for (size_t i = m_EncrochingCharacters.size(); i-- > 0;) {
        if (i >= m_EncrochingCharacters.size()) continue;
        encrochingCharacters& record = m_EncrochingCharacters[i];
        const MyCollisionUpdate step = record.m_UpdateFunction;
        // A record without a step, or whose character no longer exists, is erased without running
        // anything.
        bool keep = step && record.m_Encroacher.Get();
        if (keep) keep = (this->*step)(static_cast<int>(i));
        if (keep) continue;
        // Looked up again by index, because the reference above may no longer hold if the list
        // changed during the step.
        DestroyEffect(m_EncrochingCharacters[i]);
        m_EncrochingCharacters.erase(m_EncrochingCharacters.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool ClimbableObject::Update_NotMoving(int index) {
    encrochingCharacters& record = m_EncrochingCharacters[static_cast<size_t>(index)];
    if (!record.m_CollidedColliderThisFrame) return false;
    const Character* c = record.m_Encroacher.Get();
    // Only the player has to overlap far enough here; another character moves on at its first step
    // with contact.
    if (record.m_Player && !m_bWeAreAnItemObject && !c->IsCharacterStandingOnSomething() &&
        !IsInRange(record, m_OverlapRequired))
        return true;
    record.m_UpdateFunction = &ClimbableObject::Update_MovingCloser;
    record.m_WaitFrames = 1;
    if (record.m_Player) StartPlayerClimb(record);
    return true;
}

bool ClimbableObject::Update_WaitingToClimb(int index) {
    encrochingCharacters& record = m_EncrochingCharacters[static_cast<size_t>(index)];
    if (!record.m_CollidedColliderThisFrame) {
        DestroyEffect(record);
        return false;
    }
    const float step = engine::Time::FixedDeltaTime();
    if (record.m_Player) {
        const Character* c = record.m_Encroacher.Get();
        const Player* player = c->GetComponent<Player>();
        // instantClimb replaces the test for pushing, but the delay still has to run out.
        bool pushing = instantClimb;
        if (!pushing && player) {
            const engine::Vector2 walk = player->WalkVector();
            const engine::Vector3 to = GetTransform()->GetPosition() - c->GetTransform()->GetPosition();
            // The vector to the object is not normalised, so its length counts as well as the
            // angle: with the object 0.8 to the right, walking (1, 0) gives 0.8 and walking (0, 1)
            // gives 0.
            pushing = walk.SqrMagnitude() > 0.0f && engine::Vector2::Dot({to.x, to.y}, walk) > kPushThreshold;
        }
        if (pushing) {
            record.m_Timer -= step;
            // Spawned once per push, at the player's position, and kept until the push or the wait
            // ends.
            if (!record.m_GraphicalEffect.Get()) {
                const engine::Vector3 p = c->GetTransform()->GetPosition();
                record.m_GraphicalEffect = EffectsManager::SpawnEffect(EffectsManager::EffectType::Climbing,
                                                                       {p.x, p.y}, kEffectFloor);
            }
        } else {
            // Letting go restarts the whole delay, so short pushes do not add up.
            record.m_Timer = m_ClimbDelay;
            DestroyEffect(record);
        }
    } else {
        record.m_Timer -= step;
    }
    if (record.m_Timer > 0.0f) return true;
    DestroyEffect(record);
    record.m_Timer = 0.0f;
    record.m_UpdateFunction = &ClimbableObject::Update_MovingCloser;
    record.m_WaitFrames = 1;
    if (record.m_Player) StartPlayerClimb(record);
    return true;
}

bool ClimbableObject::Update_MovingCloser(int index) {
    encrochingCharacters& record = m_EncrochingCharacters[static_cast<size_t>(index)];
    // The wait precedes the contact test because making the collider a trigger swaps collision
    // contact for trigger contact, and the flag may be false in between.
    if (record.m_WaitFrames > 0) {
        --record.m_WaitFrames;
        return true;
    }
    Character* c = record.m_Encroacher.Get();
    // Contact was lost before the character got on top. The player's climb is undone first, since
    // erasing the record alone would leave the collider a trigger and his index raised.
    if (!record.m_CollidedColliderThisFrame) {
        if (!record.m_Player) return false;
        EndPlayerClimb(record);
        const engine::BoxCollider2D* box = m_OurBoxcollider.Get();
        if (box && box->IsEnabled()) c->ClearObjectInteractionHandler(GetGameObject());
        return false;
    }
    // The character is still too near the edge, so the same step runs again next time.
    if (!IsInRange(record, m_StopClimbingOverlapRequired)) return true;
    c->SetCharacterStandingOnSomething(true, record.m_Player);
    record.m_OnThisObject = true;
    record.m_UpdateFunction = &ClimbableObject::Update_MovingAway;
    if (record.m_Player) {
        // Keeps the walk that brought the player up from carrying him straight over the other
        // side.
        if (Player* player = c->GetComponent<Player>()) player->SuspendWalkingUntilInputReleased();
    }
    return true;
}

bool ClimbableObject::Update_MovingAway(int index) {
    encrochingCharacters& record = m_EncrochingCharacters[static_cast<size_t>(index)];
    if (record.m_WaitFrames > 0) {
        --record.m_WaitFrames;
        return true;
    }
    // Getting on tests m_StopClimbingOverlapRequired, staying on tests m_OverlapRequired. If these
    // were 0.3 and 0.1, an overlap of 0.2 would neither lift a character up nor take it down.
    if (IsInRange(record, m_OverlapRequired) && record.m_CollidedColliderThisFrame) return true;
    Character* c = record.m_Encroacher.Get();
    if (record.m_OnThisObject) c->SetCharacterStandingOnSomething(false, record.m_Player);
    record.m_OnThisObject = false;
    // The player must wait out the full delay to climb again, against a solid collider. Another
    // character may get back on at once, and its record is dropped in the next step if contact has
    // ended.
    if (record.m_Player) {
        EndPlayerClimb(record);
        record.m_UpdateFunction = &ClimbableObject::Update_WaitingToClimb;
        record.m_Timer = m_ClimbDelay;
    } else {
        record.m_UpdateFunction = &ClimbableObject::Update_MovingCloser;
        record.m_Timer = 0.0f;
    }
    return true;
}

Character* ClimbableObject::CharacterOf(engine::Collider2D* collider) {
    if (!collider) return nullptr;
    // Searches the parents too, because a character's colliders may sit on child objects.
    return collider->GetGameObject()->GetComponentInParent<Character>();
}

void ClimbableObject::OnContact(engine::Collider2D* other, bool otherIsCharactersTrigger) {
    if (ProximityDetector::IsTouchTrigger(other)) return;
    Character* c = CharacterOf(other);
    if (!c || !c->CanCharacterStandOnSomething()) return;
    const bool player = c->GetGameObject()->CompareTag("Player");
    encrochingCharacters* record = GetEncroacher(c);
    if (!record) {
        // The player's trigger circles reach beyond his body, so they neither create a record nor,
        // further down, mark contact; his solid circle does both.
        if (player && otherIsCharactersTrigger) return;
        encrochingCharacters fresh;
        fresh.m_Encroacher = c;
        fresh.m_Player = player;
        // Another collider shape leaves the record's default radius and offset in place.
        if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(other)) {
            fresh.m_CharacterCollisionRadius = circle->GetRadius();
            fresh.m_CharacterYOffset = circle->GetOffset().y;
        }
        if (player) {
            fresh.m_UpdateFunction = &ClimbableObject::Update_WaitingToClimb;
            fresh.m_Timer = m_ClimbDelay;
        } else {
            fresh.m_UpdateFunction = &ClimbableObject::Update_NotMoving;
            fresh.m_Timer = 0.0f;
        }
        m_EncrochingCharacters.push_back(fresh);
        record = &m_EncrochingCharacters.back();
    }
    // Tested again for a record that already existed, for instance one made by SetCharacterAsOnMe.
    if (player && otherIsCharactersTrigger) return;
    // Despite its name the flag is not reset each frame; it holds until OnContactEnded clears it.
    record->m_CollidedColliderThisFrame = true;
}

void ClimbableObject::OnContactEnded(engine::Collider2D* other) {
    if (ProximityDetector::IsTouchTrigger(other)) return;
    Character* c = CharacterOf(other);
    if (encrochingCharacters* record = GetEncroacher(c)) {
        // The player's own trigger circles leave without ending his contact.
        if (record->m_Player && other && other->IsTrigger()) return;
        // Only clears the flag; the current step decides in FixedUpdate what the lost contact
        // means.
        record->m_CollidedColliderThisFrame = false;
    }
}

// Collision and trigger callbacks lead to the same two methods, because the box changes between
// solid and trigger during a climb.
void ClimbableObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
    OnContact(collision.collider, collision.collider && collision.collider->IsTrigger());
}

void ClimbableObject::OnCollisionStay2D(const engine::Collision2D& collision) {
    // Also able to create a record, so a character that becomes able to stand on things while
    // already touching is picked up.
    OnContact(collision.collider, collision.collider && collision.collider->IsTrigger());
}

void ClimbableObject::OnCollisionExit2D(const engine::Collision2D& collision) {
    OnContactEnded(collision.collider);
}

void ClimbableObject::OnTriggerEnter2D(engine::Collider2D* other) {
    OnContact(other, other && other->IsTrigger());
}

void ClimbableObject::OnTriggerStay2D(engine::Collider2D* other) {
    OnContact(other, other && other->IsTrigger());
}

void ClimbableObject::OnTriggerExit2D(engine::Collider2D* other) {
    OnContactEnded(other);
}
