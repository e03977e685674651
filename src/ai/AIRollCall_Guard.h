// A guard at roll call: to a post facing the inmates; the leader calls the roll and announces the
// shakedown; afterwards the others search the named desks.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/SaveRecordPart.h"

class AIBehaviourController;
class AIChat;
class AIMovement;
class BasicJSon;
class Character;
class GenericItemContainerManager;
class ItemContainer;
namespace engine {
class GameObject;
}

// The RollCall event puts DoBehaviour into the DoBehaviour slot unless another routine holds it.
// Each guard takes a free guard post and faces the inmates. The first at a post with nobody
// leading becomes the leader: roll-call lines every MinChatTime..MaxChatTime seconds, after
// minute 40 the shakedown line and, TimeThatSpeechSticksAround later, the names of the two
// targets of the roll-call manager, whose desks are queued. When the period ends the leader
// scolds a player who did not come and stops; the others take the queued desks one by one
// (TimeToShake between two), destroying contraband and sending the player to solitary for his
// own desk. The leader stays leader until a roll call that he ends as leader.
class AIRollCall_Guard : public engine::Component, public SaveRecordPart {
public:
    // Shared by all roll-call guards; emptied when a level starts (ResetStatics).
    static engine::Ref<engine::GameObject> leader;
    static std::shared_ptr<std::deque<engine::Ref<engine::GameObject>>> ShakedownTargets;
    static std::vector<engine::Ref<AIRollCall_Guard>> c_GuardList;

    int MinChatTime = 6;
    int MaxChatTime = 11;
    float TimeThatSpeechSticksAround = 5.0f;
    float TimeToShake = 2.5f;

    bool movingToTarget = false;
    bool readyToStart = false;
    bool readyToStartShakedown = false;
    bool saidShakedownStart = false;
    bool saidShakedownNames = false;
    // The post; (0, 0): none taken.
    engine::Vector2 targPosition;
    engine::Ref<engine::GameObject> shakedownDesk;
    float shakedownNamesTimer = 0.0f;
    float shakedownTimer = 0.0f;
    float chatTimer = 0.0f;
    std::string textKeyRollCallStart = "Text.Guards.RollCallStart";
    std::string textKeyRollCallMain = "Text.Guards.RollCallMain";

    engine::Ref<GenericItemContainerManager> Desks;
    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;
    engine::Ref<AIChat> chat;

    void RoutineStarted();
    void RoutineEnded();
    void DoBehaviour();
    void ReturnToRoutine();
    void ReturnToShakedown();
    void OnTargetReached();
    void OnDeskTargetReached();
    void StartRoutine();
    void StartShakedown();

    // The "Shakedown" node alone, through the part's description.
    void Save_BasicJSon(BasicJSon& node);
    void Load_BasicJSon(const BasicJSon& node);

    // The player's desk while it is still queued or being searched; null otherwise or without a
    // player.
    static ItemContainer* GetPlayersDeskContentsIfGoingToBeSearched();
    static void ResetStatics();

    std::string_view SavePartName() const override { return "Shakedown"; }
    void DescribeSavePart(SaveArchive& record) override;
    void ApplyShakedown(bool ready, const std::vector<std::string>& targets, const std::string& leaderId,
                        const std::string& deskId);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIRollCall_Guard>& f);

private:
    bool IsLeader() const;
    void Say(const std::string& key, bool forced);
    void TravelToDesk();
    // Subscribed to RoutineEnded: this guard takes part in the running roll call.
    bool m_InPeriod = false;
};
