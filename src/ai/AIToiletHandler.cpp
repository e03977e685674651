// Guards fixing blocked toilets.
#include "ai/AIToiletHandler.h"

#include <algorithm>

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "regime/SolitaryManager.h"
#include "regime/ToiletInteraction.h"

// Keeps one list of blocked toilets for all guards and supplies the steps of the duty of clearing
// them. Sense hands the list to ClaimFirstSeen, Act deals with the toilet itself, and PutBack
// lists a target again that is still blocked.
ENGINE_REGISTER_COMPONENT(AIToiletHandler)

void AIToiletHandler::AddBlockedToilet(engine::GameObject* toilet) {
    if (!toilet) return;
    auto& list = s_BlockedToilets;
    std::erase_if(list, [](const auto& r) { return !r.Get(); });
    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == toilet; }))
        list.emplace_back(toilet);
}

void AIToiletHandler::RemoveBlockedToilet(engine::GameObject* toilet) {
    if (!toilet) return;
    std::erase_if(s_BlockedToilets, [&](const auto& r) { return !r.Get() || r.Get() == toilet; });
}

const std::vector<engine::Ref<engine::GameObject>>& AIToiletHandler::BlockedToilets() {
    // The result is the live list, not a copy: adding or removing a toilet while walking through
    // it would invalidate the walk.
    std::erase_if(s_BlockedToilets, [](const auto& r) { return !r.Get(); });
    return s_BlockedToilets;
}

void AIToiletHandler::DescribeFields(engine::FieldTable<AIToiletHandler>& f) {
    f.Inherit<AIGuardDuty>();
}

void AIToiletHandler::Start() {
    AIGuardDuty::Start();
    if (!chat) chat = GetComponent<AIChat>();
}

void AIToiletHandler::Sense() {
    ClaimFirstSeen(s_BlockedToilets);
}

void AIToiletHandler::OnSetOff(engine::GameObject&) {
    if (AIChat* c = chat.Get()) c->NewMessage().SaySomething(kFloodLine);
}

void AIToiletHandler::Act(engine::GameObject& target) {
    ToiletInteraction* toilet = target.GetComponent<ToiletInteraction>();
    if (!toilet) return;
    const ItemContainer* contents = toilet->GetItemContainer();
    const Player* player = Player::GetInstance();
    const Character* pc = player ? player->character.Get() : nullptr;
    const auto owner = toilet->GetOwnerID();
    bool contraband = false;
    if (contents) {
        for (const engine::GameObject* item : contents->GetItems()) {
            const ItemObject* object = item ? item->GetComponent<ItemObject>() : nullptr;
            // Once true it stays true, so one forbidden item among many is enough; a toilet
            // without a container counts as holding none.
            contraband = contraband || (object && object->IsContraband());
        }
    }
    // Both ids must exist and agree: contraband in someone else's toilet, or in one without an
    // owner, is passed over and the toilet is just fixed.
    if (contraband && pc && pc->characterID && owner && *owner == *pc->characterID) {
        if (SolitaryManager* solitary = SolitaryManager::GetInstance())
            solitary->SendToSolitary(SolitaryManager::SolitaryCause::ContrabandInCell);
    }
    toilet->FixBlockedToilet();
}

void AIToiletHandler::PutBack(engine::GameObject& target) {
    const ToiletInteraction* toilet = target.GetComponent<ToiletInteraction>();
    // A toilet fixed by other means in the meantime stays off the list.
    if (toilet && toilet->IsBlocked()) AddBlockedToilet(&target);
}
