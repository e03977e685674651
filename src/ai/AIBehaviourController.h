// The per-character scheduler of behaviour slots, and the sight tests of all AI code.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AICharacter_Camera;
class AISnitchResponse;
class Character;

// Behaviour components fill and empty the slots. Each frame the first non-empty slot of
// DoCombatBehaviour, DoPrimaryBehaviour, DoBehaviour, DoDefaultBehaviour runs (none while the
// character is knocked out or bound); each physics step DoPassiveBehaviour runs whatever else
// does. A slot runs its callbacks in the order added, on the list as it was when the run began.
//
// Sight: a point is seen within the range (exactly at the range counts) when the line to it
// crosses no blocking collider of the own floor before it reaches the object of interest. Only
// non-trigger colliders on the "Prison" and "PrisonNPCWalkable" layers can block; the own
// object's colliders never do; "Bars" block only with an item hung on them, doors only while
// closed and visible, and objects with ObjectCanSeeOver never. A hit reaches the object of interest
// when it is that object, one of its children, or a same-named object above it (a map object's
// collider on a child of the same name); a namesake elsewhere blocks like any other body.
// Only the nearest 32 colliders on the line are considered.
class AIBehaviourController : public engine::Component {
public:
    using BehaviourFunc = engine::Event<>;

    BehaviourFunc DoCombatBehaviour;
    BehaviourFunc CombatBehaviourfinished;
    BehaviourFunc DoPrimaryBehaviour;
    BehaviourFunc PrimaryBehaviourfinished;
    BehaviourFunc DoBehaviour;
    BehaviourFunc DoDefaultBehaviour;
    BehaviourFunc DoPassiveBehaviour;
    BehaviourFunc RestartBehaviour;
    // Raised by the world reset before it drops the primary task without the task's end step: the
    // owner of that task clears its own state. Emptied after each raise.
    BehaviourFunc PrimaryTaskDropped;

    // The character driven; absent for a security camera. Taken from the own object at start when
    // not set.
    engine::Ref<Character> character;
    float SightRange = 8.0f;
    float NightSightRange = 4.0f;
    float SightRangeInCombat = 10.0f;
    float SightRangeSnitch = 10.0f;
    bool IsCamera = false;

    // Scratch values of the last sight query.
    engine::Vector2 pointOfInterestNormalisedDir;
    engine::Vector2 pointOfInterestDir;
    engine::Vector2 ourPosition;
    engine::Vector2 pointOfInterestPosition;
    // Layer numbers; -1 when the layer is not named.
    int prisonLayerMask = -1;
    int prisonNPCWalkable = -1;

    // Replaces whatever the slot holds by the one handler (the combat slot is filled this way).
    template <class T, class C>
    static void Assign(BehaviourFunc& slot, T* obj, void (C::*method)()) {
        slot.Clear();
        slot.Add(obj, method);
    }
    static bool IsSet(const BehaviourFunc& slot) { return slot.Count() > 0; }

    // Combat over: resumes the waiting primary task if one is waiting, else the routine.
    void TriggerCombatBehaviourfinished();
    void TriggerPrimaryBehaviourfinished();
    void TriggerRestartBehaviour();

    bool CanISeeThisObject(const engine::GameObject* obj);
    // An item lying on a floor is looked at by its point: the floor's objects layer belongs to no
    // floor, so the object itself would never be in sight.
    bool CanISeeThisFloorItem(const engine::GameObject& item);
    // The range chosen by situation, later rules winning: normal, the full lights-out, in a fight,
    // looking round at the place of a call for a guard.
    bool CanISeeThisPoint(engine::Vector3 point, const engine::GameObject* obj);
    bool CanISeeThisPoint(engine::Vector3 point, float range, const engine::GameObject* obj);
    bool _CanISeeThisPoint(engine::Vector3 point, float sqrRange, const engine::GameObject* obj);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The sight rules of one hit on the line, shared by every looker (the player too): whether it
    // is the object of interest (that object, one of its children, or a same-named object above
    // it), and whether it blocks the view.
    static bool HitReachesTarget(const engine::GameObject* hit, const engine::GameObject* target);
    static bool HitBlocks(const engine::GameObject* hit);

    static void DescribeFields(engine::FieldTable<AIBehaviourController>& f);

private:
    // Reads the layers and the character the first time they are needed (also before Start).
    void Prepare();

    engine::Ref<engine::Transform> m_Transform;
    // The camera whose power and cover gate sight, when IsCamera.
    engine::Ref<AICharacter_Camera> m_Camera;
    // The character's call-answering component, when it has one.
    engine::Ref<AISnitchResponse> m_SnitchResponse;
    bool m_Prepared = false;
};
