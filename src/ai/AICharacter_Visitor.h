// The visitor kind: a person from outside, hidden until a visit, in one of its looks while visiting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChase;
class AIChat;
class Character;
class Combat;

// Waits hidden (HasLeftPrison, no body, no collider) until a visit is called (Visitation). Each
// visit takes a look drawn uniformly from VisitorAnims: its animator controller and its name, which
// also picks the look's own lines (key + "." + name). VisitEnded, or the end of the visit's task,
// hides it again. Hit, it chases its first combatant with "Text.Inmates.Attacked"; once nobody
// fights it the fight ends through the controller (the visit then sends it home).
class AICharacter_Visitor : public engine::Component {
public:
    struct VisitorAnim {
        static constexpr const char* kRecordName = "VisitorAnim";
        // Resource path of the look's animator controller.
        std::string anim;
        std::string name;

        static void DescribeFields(engine::FieldTable<VisitorAnim>& f);
    };

    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Combat> combat;
    engine::Ref<AIChase> chase;
    engine::Ref<AIChat> chat;
    std::vector<VisitorAnim> VisitorAnims;
    engine::Ref<Character> character;
    bool inCombat = false;
    bool visiting = false;

    // Hides the visitor and ends its part of the visit (VisitEnded, the visit task's end).
    void EndVisit();
    void OnVisit(int32_t chair);
    // The passive step: the fight back.
    void DoBehaviour();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AICharacter_Visitor>& f);

private:
    void TakeLinks();
    void ApplyLook(const VisitorAnim& look);
    bool m_Subscribed = false;
};
