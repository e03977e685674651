// Favours: the common part's start, timers, answers, rewards, penalties and texts.
#include "jobs/QuestCommon.h"

#include <cmath>

#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/QuestManager.h"
#include "platform/StatSystem.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Runs one favour from its draw to its end: the start sets cash, ticket and offer timer, accepting
// swaps in the working timer, and the ending methods pay or punish before the manager drops the
// object. m_isTaken picks the time limit and what running out means, while m_ended makes a second
// ending do nothing. Giver, item and subject are references that may be empty, so they are tested
// before use. The text functions read the same fields, and new favours draw their tickets from one
// shared counter.
int QuestCommon::nextTicket = 1;

namespace {

AIOpinionHandler* OpinionOf(const Character* c) {
    return c ? c->GetComponent<AIOpinionHandler>() : nullptr;
}

// The search resumes after the inserted text, so a replacement that itself holds the key cannot
// loop forever. With a key found at 4 and a three-letter replacement, the next search starts at 7.
void ReplaceAll(std::string& text, std::string_view key, const std::string& by) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + by.size()))
        text.replace(at, key.size(), by);
}

// The registered item of a template's name (the registry holds the map's items).
const ItemObject* ItemObjectOfTemplate(const engine::Template& t) {
    // Null stands for no item manager, no item of that name, or no ItemObject on it;
    // ValidateQuestItemsList drops the template in all three cases.
    const ItemManager* items = ItemManager::GetInstance();
    const engine::GameObject* go = items ? items->GetItemByName(t.GetName()) : nullptr;
    return go ? go->GetComponent<ItemObject>() : nullptr;
}

std::string Payout(const QuestCommon* quest) {
    return Localization::Get("Text.UI.Quest.Payout") + " £ " + std::to_string(quest->cashReward);
}

}  // namespace

bool QuestCommon::hasExpired() const {
    // A limit of 0 means no time limit, so such a favour does not count as expired although its
    // timer stands at 0.
    const float limit = m_isTaken ? expireTime : availableTime;
    return limit > engine::Mathf::Epsilon && m_timeLeft <= 0.0f;
}

void QuestCommon::StartCommon() {
    // Both Start and the kind's start land here, in either order; the flag keeps a second call
    // from drawing new cash and using up another ticket.
    if (m_started) return;
    m_started = true;
    if (!bIsLoadedFromSave) {
        // The upper end of the integer Range is excluded, hence the + 1: limits of 10 and 20 give
        // Range(10, 21), so 20 can be drawn.
        cashReward = engine::Random::Range(cashRewardMin, cashRewardMax + 1);
        m_id = nextTicket++;
        m_isTaken = false;
        m_timeLeft = availableTime;
        return;
    }
    // A loaded favour keeps the cash, ticket and timer it already has; only its item is stamped
    // with the ticket here.
    if (ItemObject* item = questItem ? questItem->GetComponent<ItemObject>() : nullptr) item->questId = m_id;
}

void QuestCommon::Start() {
    StartCommon();
}

void QuestCommon::Update() {
    // A timer at or below epsilon is unlimited or already spent, so it is left alone. The expiry
    // below therefore runs only on the frame that crosses the threshold: 0.01 left and a step of
    // 0.016 give -0.006, and the next frame stops here.
    if (m_ended || m_timeLeft <= engine::Mathf::Epsilon) return;
    m_timeLeft -= engine::Application::Current().GetTime().deltaTime;
    if (m_timeLeft >= engine::Mathf::Epsilon) return;
    QuestManager* manager = QuestManager::GetInstance();
    if (m_isTaken) {
        QuestFailed(false);
        return;
    }
    if (Character* giver = questGiver.Get()) giver->SetQuestAvailableIndicatorVisibility(false);
    if (manager) manager->RemoveAndDestroyAvailableQuest(this);
}

bool QuestCommon::AcceptQuest() {
    QuestManager* manager = QuestManager::GetInstance();
    // The move comes first because it can refuse; the favour then keeps its flag and timer
    // untouched.
    if (m_ended || !manager || !manager->MoveQuestToActiveList(this)) return false;
    m_isTaken = true;
    // Unused offer time is not carried over: with 12 seconds of the offer left and an expireTime
    // of 300, the player gets 300.
    m_timeLeft = expireTime;
    if (OnQuestAccepted) OnQuestAccepted();
    if (Character* giver = questGiver.Get()) giver->SetQuestAvailableIndicatorVisibility(false);
    return true;
}

void QuestCommon::RejectQuest() {
    if (m_ended) return;
    if (Character* giver = questGiver.Get()) {
        if (AIOpinionHandler* opinion = OpinionOf(giver))
            opinion->DecreaseOpinion(static_cast<float>(opinionPenaltyRejected), true);
        giver->SetQuestAvailableIndicatorVisibility(false);
    }
    // m_ended is not set here: the removal marks the favour when it finds it among the offered
    // ones.
    if (QuestManager* manager = QuestManager::GetInstance()) manager->RemoveAndDestroyAvailableQuest(this);
}

void QuestCommon::QuestCompleted() {
    if (m_ended) return;
    MessageBox::Show(MessageBoxButtons::Okay_Button,
                     Localization::Get("Text.UI.Quest.Complete") + "\n" + GetQuestDiscription(this), {},
                     nullptr, false, false);
    Player* player = Player::GetInstance();
    Character* pc = player ? player->character.Get() : nullptr;
    // Without a player character only the money and the favour count are skipped; statistics,
    // opinion and removal still go ahead.
    if (CharacterStats* stats = pc ? pc->stats.Get() : nullptr) {
        stats->money += cashReward;
        stats->IncrementNumberOfFavoursCompleted();
    }
    if (StatSystem* statistics = StatSystem::TheInstance()) {
        statistics->IncStat(StatSystem::Favours, 1.0f);
        statistics->IncStat(StatSystem::EarnedCash, static_cast<float>(cashReward));
    }
    if (AIOpinionHandler* opinion = OpinionOf(questGiver.Get()))
        opinion->IncreaseOpinion(static_cast<float>(opinionReward), true, false);
    if (QuestManager* manager = QuestManager::GetInstance()) manager->RemoveAndDestroyActiveQuest(this);
    // The removal marks only a favour it finds in the active list; this line also covers a missing
    // manager or list entry.
    m_ended = true;
}

void QuestCommon::QuestFailed(bool wasCancelled) {
    if (m_ended) return;
    if (AIOpinionHandler* opinion = OpinionOf(questGiver.Get()))
        opinion->DecreaseOpinion(static_cast<float>(opinionPenaltyFailure), true);
    // Raised before the removal and before m_ended is set here, so handlers can still use the
    // favour and HasEnded still answers false.
    onQuestFailed.Raise(wasCancelled);
    Player* player = Player::GetInstance();
    Character* pc = player ? player->character.Get() : nullptr;
    if (CharacterStats* stats = pc ? pc->stats.Get() : nullptr) stats->IncrementNumberOfFavoursFailed();
    if (QuestManager* manager = QuestManager::GetInstance()) manager->RemoveAndDestroyActiveQuest(this);
    m_ended = true;
}

// ---------------------------------------------------------------- texts

std::string QuestCommon::ReplaceQuestKeys(const QuestCommon* quest, std::string value) {
    if (!quest) return value;
    if (const Character* giver = quest->questGiver.Get()) ReplaceAll(value, "$giver", giver->characterName);
    if (const engine::GameObject* item = quest->questItem.Get())
        ReplaceAll(value, "$item", Localization::GetItem(item->GetName(), false));
    // When questItem is set, its name has already replaced the key, so the stored name matters
    // only without the object. A key with no source stays in the text as written.
    if (!quest->questItemName.empty())
        ReplaceAll(value, "$item", Localization::GetItem(quest->questItemName, false));
    if (const Character* subject = quest->questSubject.Get())
        ReplaceAll(value, "$subject", subject->characterName);
    if (const RoutineManager::RoutinePeriod* period = quest->questRoutinePeriod)
        ReplaceAll(value, "$routine", Localization::Get(period->TextKey));
    return value;
}

std::string QuestCommon::GetQuestRequestString(const QuestCommon* quest) {
    if (!quest) return {};
    const std::string key =
        std::string("Text.UI.Quest.Offer.") + engine::FieldCodec<QuestTypeEnum>::Format(quest->type);
    return ReplaceQuestKeys(quest, Localization::GetRandomValueFromKey(key)) + "\n\n" + Payout(quest);
}

std::string QuestCommon::GetQuestDiscription(const QuestCommon* quest) {
    if (!quest) return {};
    const std::string key =
        std::string("Text.UI.Quest.") + engine::FieldCodec<QuestTypeEnum>::Format(quest->type);
    std::string text =
        ReplaceQuestKeys(quest, Localization::GetRandomValueFromKey(key)) + "\n" + Payout(quest);
    if (quest->type == QuestTypeEnum::RetrieveItem) {
        const Character* giver = quest->questGiver.Get();
        text = (giver ? giver->characterName : std::string()) + ": " + text;
    }
    return text;
}

void QuestCommon::ValidateQuestItemsList(std::vector<engine::Template*>& list) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    if (!map) return;
    const int mapId = maps->GetCurrentMapID();
    std::vector<engine::Template*> kept;
    for (engine::Template* t : list) {
        const ItemObject* item = nullptr;
        if (t) item = ItemObjectOfTemplate(*t);
        if (!item) continue;
        bool allowed = false;
        // A DLC map lists its allowed items itself and they are matched by itemId; on other maps
        // the item names its maps. On map 3, an item with SpawnOnMaps 1 and 3 stays and one with
        // only 2 goes.
        if (map->isDLC()) {
            for (engine::Template* a : map->AllowedItems) {
                const ItemObject* other = a ? ItemObjectOfTemplate(*a) : nullptr;
                if (other && other->itemId == item->itemId) allowed = true;
            }
        } else {
            for (MapEnum m : item->SpawnOnMaps) {
                if (static_cast<int>(m) == mapId) allowed = true;
            }
        }
        if (allowed) kept.push_back(t);
    }
    // Order and duplicates survive the filter, and the list may come back empty, so callers must
    // allow for that.
    list = std::move(kept);
}

void QuestCommon::DescribeFields(engine::FieldTable<QuestCommon>& f) {
    // Only template values are listed; the state of a running favour travels through QuestRecord
    // instead.
    ENGINE_FIELD(f, type);
    ENGINE_FIELD(f, cashRewardMin);
    ENGINE_FIELD(f, cashRewardMax);
    ENGINE_FIELD(f, opinionReward);
    ENGINE_FIELD(f, opinionPenaltyFailure);
    ENGINE_FIELD(f, opinionPenaltyRejected);
    ENGINE_FIELD(f, availableTime);
    ENGINE_FIELD(f, expireTime);
}

ENGINE_REGISTER_COMPONENT(QuestCommon)
