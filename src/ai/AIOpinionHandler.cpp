// An NPC's opinion of the player.
#include "ai/AIOpinionHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "hud/UIItemBuilder.h"
#include "jobs/QuestManager.h"

// Keeps an NPC's opinion as one number and derives from it a coarse state for the chat, the
// indicators and the quest list. IncreaseOpinion and DecreaseOpinion clamp the number and then run
// Changed, which reports the new state; the passive behaviour event feeds the slow drift through
// the same two methods. SetOpinion and SetupMapBasedOpinion write the number directly and refresh
// just the state and the chat.
ENGINE_REGISTER_COMPONENT(AIOpinionHandler)

void AIOpinionHandler::DescribeFields(engine::FieldTable<AIOpinionHandler>& f) {
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, chat);
    ENGINE_FIELD(f, HateLimit);
    ENGINE_FIELD(f, DislikeLimit);
    ENGINE_FIELD(f, Likelimit);
    ENGINE_FIELD(f, TargetOpinion);
    ENGINE_FIELD(f, TargetOpinionRange);
    ENGINE_FIELD(f, TargetOpinionForTeamMates);
    ENGINE_FIELD(f, RateOfChangeOverTime);
    ENGINE_FIELD(f, opinionGainModifier);
    ENGINE_FIELD(f, combatOpinionDecrease);
    ENGINE_FIELD(f, m_Opinion);
}

void AIOpinionHandler::Start() {
    // The chat has to be looked up before the first state calculation, which passes the state on
    // to it.
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!chat) chat = GetComponent<AIChat>();
    CalcOpinionStateFromOpinion();
    if (behaviourController)
        behaviourController->DoPassiveBehaviour.Add(this, &AIOpinionHandler::AlterOpinionOverTime);
    if (!character) character = GetComponent<Character>();
    SetTargetOpinion();
}

void AIOpinionHandler::OnDestroy() {
    if (AIBehaviourController* c = behaviourController.Get()) {
        c->DoPassiveBehaviour.Remove(this, &AIOpinionHandler::AlterOpinionOverTime);
    }
}

bool AIOpinionHandler::SetOpinion(float inOp) {
    // A NaN fails every comparison, so the state would stay as it was and the drift would stop.
    if (!std::isfinite(inOp)) {
        // Named by the person's id where there is one: many people share an object name.
        const Character* person = GetComponent<Character>();
        const std::string who =
            person && person->characterID ? *person->characterID : GetGameObject()->GetName();
        engine::Log::Error("refused a non-finite opinion for \"" + who + "\"; the current one is kept",
                           "AIOpinionHandler");
        return false;
    }
    m_Opinion = inOp;
    // lastopinionState is left alone here, so the quest list and the indicators catch up at the
    // next change that goes through Changed.
    CalcOpinionStateFromOpinion();
    return true;
}

// Each limit belongs to the band above it: with limits of 25, 50 and 90, an opinion of 25 is
// Dislike, 89.9 is Like and 90 is Love. Above kMaxOpinion no branch matches and the former state
// stays.
void AIOpinionHandler::CalcOpinionStateFromOpinion() {
    if (m_Opinion < HateLimit) {
        opinionState = opinionEnum::Hate;
    } else if (m_Opinion < DislikeLimit) {
        opinionState = opinionEnum::Dislike;
    } else if (m_Opinion < Likelimit) {
        opinionState = opinionEnum::Like;
    } else if (m_Opinion <= kMaxOpinion) {
        opinionState = opinionEnum::Love;
    }
    if (AIChat* c = chat.Get()) c->SetOpinionState(static_cast<int>(opinionState));
}

// For a team mate this overwrites TargetOpinion, and nothing here restores the former value; for
// anyone else the target stays as it is.
void AIOpinionHandler::SetTargetOpinion() {
    const Player* player = Player::GetInstance();
    if (player && player->IsTeamMate(GetGameObject())) TargetOpinion = TargetOpinionForTeamMates;
}

void AIOpinionHandler::AlterOpinionOverTime() {
    // The rate is per second as long as this runs once per fixed step. The drift ends at the edge
    // of the band, not at the target: with a target of 50 and a range of 5, an opinion of 70 sinks
    // to about 55 and rests there.
    const float step = RateOfChangeOverTime * engine::Time::FixedDeltaTime();
    if (m_Opinion > TargetOpinion + TargetOpinionRange) {
        DecreaseOpinion(step, false);
    } else if (m_Opinion < TargetOpinion - TargetOpinionRange) {
        // The last argument keeps opinionGainModifier out of the drift, so it rises and falls at
        // the same rate.
        IncreaseOpinion(step, false, true);
    }
}

// Without a player or a player character this is false and opinions go on changing. While it is
// true, both gains and losses are dropped, the drift included.
bool AIOpinionHandler::PlayerInTransfer() {
    const Player* player = Player::GetInstance();
    const Character* pc = player ? player->character.Get() : nullptr;
    return pc && (pc->sentToInfirmary || pc->sentToSolitary);
}

void AIOpinionHandler::IncreaseOpinion(float value, bool showVisual, bool ignoreModifier) {
    if (PlayerInTransfer()) return;
    // With a modifier of 1.5, a value of 4 adds 6. The clamp also keeps the number inside the
    // range for which a state can be calculated.
    m_Opinion = std::min(kMaxOpinion, m_Opinion + (ignoreModifier ? value : value * opinionGainModifier));
    // denorm_min is the smallest positive float, so a value of zero or less shows no pop-up. The
    // test looks at the value before the modifier.
    if (showVisual && value > std::numeric_limits<float>::denorm_min()) ShowPopUp("+OPI", true);
    Changed();
}

void AIOpinionHandler::DecreaseOpinion(float value, bool showVisual) {
    if (PlayerInTransfer()) return;
    m_Opinion = std::max(0.0f, m_Opinion - value);
    if (showVisual && value > std::numeric_limits<float>::denorm_min()) ShowPopUp("-OPI", false);
    Changed();
}

void AIOpinionHandler::Changed() {
    // The order matters: the Love check compares the new state with lastopinionState, which the
    // quest check then overwrites. Swapped, the loss of Love would go unnoticed.
    CalcOpinionStateFromOpinion();
    OpinionNoLongerLoveCheck();
    OpinionQuestCheck();
}

void AIOpinionHandler::ShowPopUp(const char* text, bool positive) {
    UIItemBuilder::ShowStatAdjustment(GetGameObject(), text,
                                      positive ? eStatDisplayType::Positive : eStatDisplayType::Negative);
}

void AIOpinionHandler::OpinionNoLongerLoveCheck() {
    Character* c = character.Get();
    if (!c || c->role != Character::eRole::Inmate) return;
    if (lastopinionState == opinionEnum::Love && opinionState != opinionEnum::Love)
        c->RefreshOpinionIndicators();
}

void AIOpinionHandler::OpinionQuestCheck() {
    Character* c = character.Get();
    if (!c || c->role != Character::eRole::Inmate || opinionState == lastopinionState) return;
    // Stored before the manager is looked up, so a change that happens without a quest manager is
    // not reported later.
    lastopinionState = opinionState;
    QuestManager* quests = QuestManager::GetInstance();
    if (!quests) return;
    if (opinionState == opinionEnum::Love) {
        quests->RemoveAvailableQuestAndGiverFromList(c);
    } else {
        // Runs for every move to a state other than Love, so Hate to Dislike registers an inmate
        // again who may already be registered.
        quests->RegisterAsQuestGiver(c);
    }
}

void AIOpinionHandler::SetupMapBasedOpinion(Opinion eMapOpinion) {
    // These bounds serve the settings without a case of their own. The bands don't match the state
    // limits: with a Love limit of 90, a draw from 80 to 95 can give Like or Love.
    float lo = 40.0f, hi = 60.0f;
    switch (eMapOpinion) {
        case Opinion::Lowest:
            lo = 10.0f, hi = 20.0f;
            break;
        case Opinion::Low:
            lo = 20.0f, hi = 40.0f;
            break;
        case Opinion::High:
            lo = 60.0f, hi = 80.0f;
            break;
        case Opinion::Highest:
            lo = 80.0f, hi = 95.0f;
            break;
        default:
            break;
    }
    m_Opinion = engine::Random::Range(lo, hi);
    CalcOpinionStateFromOpinion();
}
