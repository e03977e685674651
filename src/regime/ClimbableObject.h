// Furniture a character can climb onto (a desk, a table, a workbench).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
struct Collision2D;
}  // namespace engine
class Character;

// Every character touching the object gets a record stepped each physics step. The player climbs
// by pushing into the object for m_ClimbDelay seconds (or the climb button puts him on it); the
// object's collider is then a trigger and his encroachment count is raised until he steps off.
// Other characters climb whenever their contact brings them into range.
class ClimbableObject : public engine::Component {
public:
    struct encrochingCharacters;
    // A record's step, given its index; false removes the record.
    using MyCollisionUpdate = bool (ClimbableObject::*)(int index);

    struct encrochingCharacters {
        engine::Ref<Character> m_Encroacher;
        int m_WaitFrames = 0;
        bool m_CollidedColliderThisFrame = false;
        float m_CharacterCollisionRadius = 0.3f;
        float m_CharacterYOffset = -0.15f;
        bool m_Player = false;
        bool m_OnThisObject = false;
        bool m_EncroachedThisObject = false;
        MyCollisionUpdate m_UpdateFunction = nullptr;
        float m_Timer = 0.0f;
        engine::Ref<engine::GameObject> m_GraphicalEffect;
    };

    // The pushing walk needed per physics step: the dot product of (object - character) with the
    // walk vector. Walk vectors are speed x step, so the slowest walk (2000 x 0.02) into an
    // adjacent desk gives about 32.
    static constexpr float kPushThreshold = 25.0f;

    float m_OverlapRequired = 0.25f;
    float m_StopClimbingOverlapRequired = 0.55f;
    float m_ClimbDelay = 0.8f;
    bool instantClimb = false;
    std::vector<encrochingCharacters> m_EncrochingCharacters;
    engine::Ref<engine::BoxCollider2D> m_OurBoxcollider;
    bool m_bWeAreAnItemObject = false;

    // Puts the character into the climbing machine: autoMovingOnTop (the climb button) waits five
    // steps for it to come on top, otherwise (it was set standing here) it waits for it to leave.
    void SetCharacterAsOnMe(Character* encroachingCharacter, bool autoMovingOnTop);
    // The object's collider becomes a trigger (walkable) or solid; items never change theirs.
    void MakeCollisionATrigger(bool trigger);
    // The character's record, or null.
    encrochingCharacters* GetEncroacher(const Character* character);
    // The character stands on this object.
    bool IsCharacterOnMe(const Character* character) const;
    // Everyone standing on the object steps off, the raised counts are lowered and the records
    // and effects go: on destruction, and when the object is lifted.
    void ReleaseAll();
    // The climbable object the character stands on, or null.
    static ClimbableObject* StandingOn(const Character* character);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // Whether the record's character is in range of the box with the overlap d on both axes.
    bool IsInRange(const encrochingCharacters& record, float d) const;

    static void DescribeFields(engine::FieldTable<ClimbableObject>& f);

private:
    bool Update_NotMoving(int index);
    bool Update_WaitingToClimb(int index);
    bool Update_MovingCloser(int index);
    bool Update_MovingAway(int index);
    void OnContact(engine::Collider2D* other, bool otherIsCharactersTrigger);
    void OnContactEnded(engine::Collider2D* other);
    // The player's collider a trigger and his count raised once for this object.
    void StartPlayerClimb(encrochingCharacters& record);
    // The collider solid again and the count lowered when raised.
    void EndPlayerClimb(encrochingCharacters& record);
    void DestroyEffect(encrochingCharacters& record);
    static Character* CharacterOf(engine::Collider2D* collider);
};
