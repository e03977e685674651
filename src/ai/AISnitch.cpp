// Snitching: the look for escape damage, the call for a guard and its cool-down.
#include "ai/AISnitch.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "ai/EscapeDamageSight.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "regime/SolitaryManager.h"

// Watches for escape damage in the controller's passive step and turns a sighting into a call for
// a guard. DoBehaviour runs the cool-down, checks whether the inmate is willing to tell and then
// scans; EscapeAttempt reaches the same call from a given object. CallTheGuards restarts the
// cool-down, which both paths test, so one sighting doesn't cause a call at every step. The call
// count is shared by all instances.
ENGINE_REGISTER_COMPONENT(AISnitch)

int AISnitch::callsMade = 0;

void AISnitch::ResetStatics() {
    callsMade = 0;
}

void AISnitch::DescribeFields(engine::FieldTable<AISnitch>& f) {
    ENGINE_FIELD(f, waitTime);
    ENGINE_FIELD(f, callAgainTime);
}

void AISnitch::TakeLinks() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!opinion) opinion = GetComponent<AIOpinionHandler>();
    if (!chat) chat = GetComponent<AIChat>();
    if (!character) character = GetComponent<Character>();
}

void AISnitch::Start() {
    TakeLinks();
    if (behaviourController) behaviourController->DoPassiveBehaviour.Add(this, &AISnitch::DoBehaviour);
    callAgainTimer = 0.0f;
}

bool AISnitch::WillTell() const {
    // Without an opinion handler he counts as willing to tell, and without a character as awake.
    if (const AIOpinionHandler* o = opinion.Get()) {
        const AIOpinionHandler::opinionEnum state = o->GetOpinionState();
        if (state == AIOpinionHandler::opinionEnum::Like || state == AIOpinionHandler::opinionEnum::Love)
            return false;
    }
    const Character* self = character.Get();
    return !(self && self->isAsleep);
}

void AISnitch::DoBehaviour() {
    if (!LoadingManager::IsLoadingFinished()) return;
    const float step = engine::Time::FixedDeltaTime();
    callAgainTimer -= step;
    // Zero still counts as cooling down. With 0.01 left and a step of 0.02, the timer reaches
    // -0.01 and the look follows in this same call.
    if (callAgainTimer >= 0.0f) {
        callAgainTimer -= step;
        return;
    }
    // These checks come before the scan, so an unwilling inmate costs no search through the
    // damage.
    if (!WillTell()) return;
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    AIBehaviourController* eyes = behaviourController.Get();
    if (!solitary || !eyes) return;
    if (EscapeDamageSight::FirstSeen(*eyes, *solitary) != SolitaryManager::SolitaryCause::INVALID)
        CallTheGuards();
}

void AISnitch::CallTheGuards() {
    const Character* self = character.Get();
    // Leaving before the timer is set keeps the cool-down expired, so the next passive step can
    // try again.
    if (const Combat* fists = self ? self->combat.Get() : nullptr; fists && fists->HasCombatants()) return;
    if (AIMovement* move = aiMovement.Get()) move->PauseMovement(waitTime);
    AIWorldEventMan::TriggerCallAGuard(GetGameObject());
    ++callsMade;
    if (AIChat* mouth = chat.Get()) {
        const Player* player = Player::GetInstance();
        // Without a player the message is still sent, with a null target.
        Character* target = player ? player->character.Get() : nullptr;
        const std::string id = self && self->characterID ? *self->characterID : std::string();
        mouth->NewMessage().SetTargetChar(target).SaySomethingWithSpecificCheck("Text.Inmate.CallGuard", id);
    }
    // The damage may still be in view at the next step; this value holds back another call for it.
    callAgainTimer = callAgainTime;
}

void AISnitch::EscapeAttempt(engine::GameObject* NaughtyObj) {
    // The timer is only read here; DoBehaviour alone counts it down. As it starts at 0, an attempt
    // is ignored until the first counted step makes it negative.
    if (!NaughtyObj || callAgainTimer >= 0.0f || !WillTell()) return;
    AIBehaviourController* eyes = behaviourController.Get();
    if (!eyes || !eyes->CanISeeThisObject(NaughtyObj) || !NaughtyObj->CompareTag("Player")) return;
    CallTheGuards();
}
