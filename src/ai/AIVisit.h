// A visit: the visitor's walk to the chair opposite the player's, its talk, and its walk home.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChat;
class AIMovement;
class Character;
class DiningRoomManager;

// A primary task, taken when a visit is called (Visitation) and the primary slot is free. The
// visitor walks to the partner chair, sits, and after TimeThatVisitorSpeechSticksAround seconds
// says seven lines, one every TimeThatVisitorSpeechSticksAround + SpeechGap + 0.05 s (5, 10.55, ...
// 38.3 s with the defaults); then it walks back to its spawn point and ends the visit for all
// (VisitEnded), which puts it there and hides it. VisitEnd (the player got up) or the end of a fight
// sends it home from any state. No partner chair ends the visit at once; a chair already taken
// when it arrives sends every visitor home. Every visit that reaches the talk counts once in the
// statistic Visits (when the game keeps statistics).
class AIVisit : public engine::Component {
public:
    enum class VisitStates : int32_t {
        StartVisiting = 0,
        SitDown = 1,
        StartTalking = 2,
        Talk = 3,
        StartLeaving = 4,
        Leave = 5,
    };
    // The talk's lines, then the step that gets up.
    static constexpr int kTalkLines = 7;

    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIMovement> movement;
    engine::Ref<Character> character;
    engine::Ref<AIChat> chat;
    float SpeechGap = 0.5f;
    engine::Ref<DiningRoomManager> AllChairs;
    bool movingToTarget = false;
    float waitTimer = 0.0f;
    engine::Ref<engine::GameObject> chairObj;
    float TimeThatVisitorSpeechSticksAround = 5.0f;
    VisitStates visitState = VisitStates::StartVisiting;
    int talkStep = 0;
    engine::Vector3 spawnPos;

    void OnVisit(int32_t chair);
    void ReturnToLeave();
    void StartVisit();
    void SitOnChair();
    void StartTalk();
    void ChatToPlayer();
    void StartLeave();
    void EndVisit();
    void TargetReached() { movingToTarget = false; }
    void DoBehaviour();

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIVisit>& f);

private:
    void TakeLinks();
    void Say(const char* key, bool specific);
    bool m_Subscribed = false;
    // VisitEnd is subscribed for this visit.
    bool m_LeaveSubscribed = false;
};
