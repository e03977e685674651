// The warden kind: his free-time visits and his looks.
#include "ai/AICharacter_Warden.h"

#include "ai/AIPatrol.h"
#include "ai/AIVisit_Wanderer.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "framework/Localization.h"
#include "hud/FollowingText.h"

// Brings the warden in and out on two world events and chooses his look for each visit. Start
// subscribes the wanderer and this component to free time; OnVisit draws a look, hands it to
// ApplyLook and arms the way out with SubscribeLeave, which OnLeave undoes when the routine ends.
// The ordinary look is stored before another can replace it, so each visit can return to it.
ENGINE_REGISTER_COMPONENT(AICharacter_Warden)

void AICharacter_Warden::PromotionalWarden::DescribeFields(engine::FieldTable<PromotionalWarden>& f) {
    ENGINE_FIELD(f, Name);
    ENGINE_FIELD(f, TextID);
    ENGINE_FIELD(f, anim);
}

void AICharacter_Warden::DescribeFields(engine::FieldTable<AICharacter_Warden>& f) {
    ENGINE_FIELD(f, m_chanceForPromotionalWarden);
    ENGINE_FIELD(f, m_PromotionalWardens);
}

void AICharacter_Warden::Awake() {
    character = GetComponent<Character>();
    if (Character* c = character.Get()) c->role = Character::eRole::Guard;
}

void AICharacter_Warden::Start() {
    if (!wander) wander = GetComponent<AIVisit_Wanderer>();
    if (AIVisit_Wanderer* w = wander.Get())
        AIWorldEventMan::FreeTime.Subscribe(w, &AIVisit_Wanderer::OnVisit);
    AIWorldEventMan::FreeTime.Subscribe(this, &AICharacter_Warden::OnVisit);
    m_Subscribed = true;
    // Overwrites each key with its text, so ApplyLook can use Name directly. This belongs in a
    // step that runs once, because a second pass would look up the text as if it were a key.
    for (PromotionalWarden& look : m_PromotionalWardens) look.Name = Localization::Get(look.Name);
}

void AICharacter_Warden::OnDestroy() {
    if (m_Subscribed) AIWorldEventMan::FreeTime.Unsubscribe(this, &AICharacter_Warden::OnVisit);
    if (m_LeaveSubscribed) AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AICharacter_Warden::OnLeave);
}

void AICharacter_Warden::OnVisit() {
    Character* c = character.Get();
    AIVisit_Wanderer* w = wander.Get();
    const AIPatrol* walk = w ? w->patrol.Get() : nullptr;
    // Has to happen before ApplyLook and just once; taken on a later visit, it could store one of
    // the other looks as the ordinary one. Without a patrol the stored chatter key is empty.
    if (!m_RememberedOrdinary && c) {
        m_OrdinaryWardenName = c->characterName;
        m_OrdinaryTextID = walk ? walk->TextKey : std::string();
        m_OrdinaryWardenAnim = c->animationPath;
        m_RememberedOrdinary = true;
    }
    if (!m_PromotionalWardens.empty()) {
        // With a chance of 0.25, a draw of 0.25 still brings another look and 0.26 does not.
        if (engine::Random::Value() <= m_chanceForPromotionalWarden) {
            m_CurrentLook = engine::Random::Range(0, static_cast<int>(m_PromotionalWardens.size()));
            const PromotionalWarden& look = m_PromotionalWardens[static_cast<size_t>(m_CurrentLook)];
            ApplyLook(look.anim, look.TextID, look.Name);
        } else {
            m_CurrentLook = -1;
            // Applied on each ordinary visit, as the previous one may have left another look, key
            // and name behind.
            ApplyLook(m_OrdinaryWardenAnim, m_OrdinaryTextID, m_OrdinaryWardenName);
        }
    }
    SubscribeLeave();
}

void AICharacter_Warden::ApplyLook(const std::string& anim, const std::string& textID,
                                   const std::string& name) {
    Character* c = character.Get();
    if (!c) return;
    c->SetAnimation(anim);
    c->characterName = name;
    // The label is given the name separately and may be absent.
    if (FollowingText* label = c->m_CharacterNameTagIndex.Get()) label->Text(name);
    AIVisit_Wanderer* w = wander.Get();
    // The chatter key sits on the wanderer's patrol; without a wanderer or a patrol, only the
    // animation and the name change.
    if (AIPatrol* walk = w ? w->patrol.Get() : nullptr) walk->TextKey = textID;
}

void AICharacter_Warden::SubscribeLeave() {
    // Keeps a repeated call, such as a second free time before the routine has ended, from
    // subscribing the same handlers twice.
    if (m_LeaveSubscribed) return;
    if (AIVisit_Wanderer* w = wander.Get())
        AIWorldEventMan::RoutineEnded.Subscribe(w, &AIVisit_Wanderer::LeavePrison);
    AIWorldEventMan::RoutineEnded.Subscribe(this, &AICharacter_Warden::OnLeave);
    m_LeaveSubscribed = true;
}

void AICharacter_Warden::OnLeave() {
    if (AIVisit_Wanderer* w = wander.Get())
        AIWorldEventMan::RoutineEnded.Unsubscribe(w, &AIVisit_Wanderer::LeavePrison);
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AICharacter_Warden::OnLeave);
    // Opens the way for the next visit to subscribe again; SubscribeLeave returns at once while
    // this is true.
    m_LeaveSubscribed = false;
}
