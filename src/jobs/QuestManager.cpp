// The favour manager: making favours, choosing givers and subjects, the lists and the event relays.
#include "jobs/QuestManager.h"

#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "hud/ProfilePanelController.h"
#include "jobs/QuestCommon.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Turns templates into offered favours on a timer, pairs each with a giver, and moves them from
// the offered list to the accepted one or removes them. Awake sets m_Instance, and the static
// relays do nothing without it. A favour and its giver point at each other; the removal functions
// undo that link, switch the indicator off and mark the favour ended before destroying its object.
// Damage and item events enter through the static relays and go on to the registered handlers.
QuestManager* QuestManager::m_Instance = nullptr;

namespace {

constexpr const char* kLog = "QuestManager";

QuestCommon* CommonOf(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* go = o.Get();
    return go ? go->GetComponent<QuestCommon>() : nullptr;
}

// The favour part of a template's root, as the file sets it; null for none.
const QuestCommon* TemplateCommon(const engine::Template* t) {
    // Reads the prototype stored in the template, so a favour's type is known without making a
    // copy. Only the root node is searched; a QuestCommon on a child node is not found.
    if (!t || t->GetTree().nodes.empty()) return nullptr;
    for (const auto& c : t->GetTree().nodes.front().components) {
        if (const auto* q = dynamic_cast<const QuestCommon*>(c.prototype.get())) return q;
    }
    return nullptr;
}

// A character without an opinion handler counts as not loving the player and so can still be a
// giver.
bool LovesPlayer(const Character* c) {
    const AIOpinionHandler* opinion = c->GetComponent<AIOpinionHandler>();
    return opinion && opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Love;
}

}  // namespace

// ---------------------------------------------------------------- lifetime

void QuestManager::Awake() {
    // Handlers and tickets live on from nothing earlier: both are reset here, before this manager
    // makes favours, so new tickets count from 1.
    m_Instance = this;
    characterTakingDamage.Clear();
    m_itemPickedUpByPlayer.clear();
    m_itemGivenToCharacter.clear();
    QuestCommon::ResetStatics();
    ProfilePanelController::ResetStatics();
}

void QuestManager::OnDestroy() {
    // Another manager's Awake may already have taken over the pointer; only the current owner may
    // clear it.
    if (m_Instance == this) m_Instance = nullptr;
}

void QuestManager::StartManager() {
    m_questsObject = engine::GameObject::Find("Quests");
    if (!m_questsObject) m_questsObject = engine::GameObject::Create("Quests");
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    // A map with custom favours replaces the scene's templates completely. If its own list is
    // empty, UpdateManager makes no favours at all.
    if (const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr; map && map->m_bCustomQuests)
        questPrefabs = map->m_CustomQuestPrefabs;
    // The first favour also waits the full delay instead of appearing at level start.
    m_nextQuestTimer = newQuestDelay;
    Register();
}

void QuestManager::UpdateManager() {
    if (m_nextQuestTimer > 0.0f) m_nextQuestTimer -= engine::Application::Current().GetTime().deltaTime;
    // The timer is counted down above even when the offer is full, and once spent it stays spent.
    // With a limit of 5 and 5 on offer, a place that frees up later is filled at the next update
    // that finds the other conditions met.
    if (NumAvailableQuests() >= maxAvailableQuests || TutorialLevelMan::IsTutorialLevel() ||
        m_nextQuestTimer > 0.0f || questPrefabs.empty())
        return;
    // The upper end is excluded, so the pick is a valid index; the empty list was turned away
    // above.
    const int pick = engine::Random::Range(0, static_cast<int>(questPrefabs.size()));
    CreateQuestByPrefab(questPrefabs[static_cast<size_t>(pick)]);
    // Reset whether or not a giver was found, so a failed search is not repeated every frame.
    m_nextQuestTimer = newQuestDelay;
}

// ---------------------------------------------------------------- givers and subjects

bool QuestManager::IsQuestGiver(const Character* giver) const {
    // A null argument would match an emptied reference, so the callers here test for null before
    // asking.
    for (const auto& g : m_questGivers) {
        if (g.Get() == giver) return true;
    }
    return false;
}

void QuestManager::RegisterAsQuestGiver(Character* giver) {
    if (giver && !IsQuestGiver(giver)) m_questGivers.emplace_back(giver);
}

void QuestManager::UnregisterAsQuestGiver(Character* giver) {
    // Only the list entry goes. A favour the character already offers stays, which is why
    // RemoveAvailableQuestAndGiverFromList withdraws the offer first.
    std::erase_if(m_questGivers, [giver](const engine::Ref<Character>& g) { return g.Get() == giver; });
}

void QuestManager::RegisterAsQuestSubject(Character* subject) {
    if (!subject) return;
    for (const auto& s : m_questSubjects) {
        if (s.Get() == subject) return;
    }
    m_questSubjects.emplace_back(subject);
}

void QuestManager::UnregisterAsQuestSubject(Character* subject) {
    std::erase_if(m_questSubjects, [subject](const engine::Ref<Character>& s) { return s.Get() == subject; });
}

Character* QuestManager::GetQuestGiverByID(const std::string& sID) const {
    for (const auto& g : m_questGivers) {
        // A character without an ID is passed over, even when sID is empty.
        if (Character* c = g.Get(); c && c->characterID && *c->characterID == sID) return c;
    }
    return nullptr;
}

Character* QuestManager::GetQuestSubjectByID(const std::string& sID) const {
    for (const auto& s : m_questSubjects) {
        if (Character* c = s.Get(); c && c->characterID && *c->characterID == sID) return c;
    }
    return nullptr;
}

Character* QuestManager::Walk(const std::vector<engine::Ref<Character>>& list,
                              const std::function<bool(Character*)>& accept) {
    // Visits each entry at most once, from a random place and in a random direction, so list order
    // does not favour the same characters. Adding count before the remainder keeps the index from
    // going negative: with 5 entries, start 1 and direction -1, the order is 1, 0, 4, 3, 2.
    // Emptied references are skipped, and null means nobody was accepted.
    const int count = static_cast<int>(list.size());
    if (count == 0) return nullptr;
    int at = engine::Random::Range(0, count);
    const int direction = engine::Random::Value() >= 0.5f ? 1 : -1;
    for (int visited = 0; visited < count; ++visited) {
        Character* c = list[static_cast<size_t>(at)].Get();
        if (c && accept(c)) return c;
        at = (at + direction + count) % count;
    }
    return nullptr;
}

bool QuestManager::FindInmateToBeQuestGiver(engine::GameObject* questObject) {
    QuestCommon* quest = questObject ? questObject->GetComponent<QuestCommon>() : nullptr;
    if (!quest || m_questGivers.empty()) return false;
    Character* giver = Walk(m_questGivers, [](Character* c) {
        return !c->quest && !c->isAsleep && !c->IsVendor() && !LovesPlayer(c);
    });
    if (!giver) return false;
    // Both directions of the link are set together. giver->quest is what keeps this character from
    // being picked for a second favour, so every removal has to clear it again.
    quest->questGiver = giver;
    giver->quest = quest;
    giver->SetQuestAvailableIndicatorVisibility(true);
    return true;
}

Character* QuestManager::FindRandomSubjectForQuest(const Character* notMe, bool noGuards) {
    // A null notMe rules nobody out, as the walk passes on only existing characters. The result
    // can be null, and the caller has to handle that.
    return Walk(m_questSubjects, [notMe, noGuards](Character* c) {
        return c != notMe && !(noGuards && c->role == Character::eRole::Guard);
    });
}

// ---------------------------------------------------------------- making favours

void QuestManager::CreateQuestByPrefab(engine::Template* questPrefab) {
    if (!questPrefab) return;
    // Checked before copying, so a template without the favour part leaves no stray object in the
    // scene.
    if (!TemplateCommon(questPrefab)) {
        engine::Log::Warning("the favour template " + questPrefab->GetName() + " has no QuestCommon", kLog);
        return;
    }
    engine::InstantiateOptions options;
    options.parent = m_questsObject ? m_questsObject->GetTransform() : nullptr;
    engine::GameObject* copy = engine::Instantiate(questPrefab, options);
    if (!copy) return;
    copy->SetName(questPrefab->GetName());
    // The favour enters the offered list only once it has a giver, so favours made here are never
    // listed without one.
    if (FindInmateToBeQuestGiver(copy)) {
        availableQuests.emplace_back(copy);
        return;
    }
    // This copy is in no list, so the removal functions would not find it. It is marked ended here
    // so that anything still holding it sees a finished favour.
    if (QuestCommon* quest = copy->GetComponent<QuestCommon>()) quest->MarkEnded();
    engine::Destroy(copy);
}

void QuestManager::CreateQuestByType(QuestTypeEnum questType) {
    for (engine::Template* t : questPrefabs) {
        // The first template of the type wins and is tried once; without a free giver no favour is
        // made, and later templates of the same type are not tried.
        const QuestCommon* common = TemplateCommon(t);
        if (common && common->type == questType) {
            CreateQuestByPrefab(t);
            return;
        }
    }
}

engine::GameObject* QuestManager::InstanciateQuestByType(QuestTypeEnum questType) {
    for (engine::Template* t : questPrefabs) {
        const QuestCommon* common = TemplateCommon(t);
        // TemplateCommon gives null for an empty slot, so such entries are skipped before t is
        // used.
        if (!common || common->type != questType) continue;
        engine::InstantiateOptions options;
        options.parent = m_questsObject ? m_questsObject->GetTransform() : nullptr;
        engine::GameObject* copy = engine::Instantiate(t, options);
        if (copy) copy->SetName(t->GetName());
        return copy;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the lists

int QuestManager::NumAvailableQuests() const {
    return static_cast<int>(availableQuests.size());
}

int QuestManager::NumActiveQuests() const {
    return static_cast<int>(activeQuests.size());
}

bool QuestManager::HasReachedMaximumQuests() const {
    return NumActiveQuests() >= maxActiveQuests;
}

bool QuestManager::MoveQuestToActiveList(QuestCommon* quest) {
    // With a maximum of 5, the call passes while 4 are active and is refused at 5. A refusal
    // changes neither list.
    if (!quest || NumActiveQuests() >= maxActiveQuests) return false;
    for (size_t i = 0; i < availableQuests.size(); ++i) {
        if (CommonOf(availableQuests[i]) != quest) continue;
        // Copied into the active list before the erase, because the erase shifts later entries
        // into this place.
        activeQuests.push_back(availableQuests[i]);
        availableQuests.erase(availableQuests.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

bool QuestManager::RemoveAndDestroy(std::vector<engine::Ref<engine::GameObject>>& list, QuestCommon* quest) {
    if (!quest) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (CommonOf(list[i]) != quest) continue;
        if (Character* giver = quest->questGiver.Get()) {
            giver->SetQuestAvailableIndicatorVisibility(false);
            // The giver is released only if he still points at this favour, so a link to another
            // favour is not lost.
            if (giver->quest.Get() == quest) giver->quest = nullptr;
        }
        // The object is fetched before the erase, since afterwards the index belongs to the next
        // entry or to none.
        engine::GameObject* go = list[i].Get();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // Marked before the destruction, so handlers that still run for this favour can see that
        // it is over.
        quest->MarkEnded();
        engine::Destroy(go);
        return true;
    }
    return false;
}

void QuestManager::RemoveAndDestroyAvailableQuest(QuestCommon* quest) {
    RemoveAndDestroy(availableQuests, quest);
}

void QuestManager::RemoveAndDestroyActiveQuest(QuestCommon* quest) {
    RemoveAndDestroy(activeQuests, quest);
}

void QuestManager::DiscardAll(std::vector<engine::Ref<engine::GameObject>>& list) {
    // Drops the whole list without penalties, rewards or failure events. Each giver is released as
    // in RemoveAndDestroy, and an object that has no QuestCommon is still destroyed. The entries
    // stay in place until the clear at the end.
    for (size_t i = list.size(); i-- > 0;) {
        engine::GameObject* go = list[i].Get();
        if (QuestCommon* quest = CommonOf(list[i])) {
            if (Character* giver = quest->questGiver.Get()) {
                giver->SetQuestAvailableIndicatorVisibility(false);
                if (giver->quest.Get() == quest) giver->quest = nullptr;
            }
            quest->MarkEnded();
        }
        if (go) engine::Destroy(go);
    }
    list.clear();
}

bool QuestManager::IsQuestInActiveQuestList(const QuestCommon* questToCheck) const {
    if (!questToCheck) return false;
    for (const auto& q : activeQuests) {
        if (CommonOf(q) == questToCheck) return true;
    }
    return false;
}

QuestCommon* QuestManager::GetQuestByGiver(const Character* giver) const {
    if (!giver || !IsQuestGiver(giver)) return nullptr;
    // Only offered favours are searched; one the player has accepted from this giver is not
    // returned.
    for (const auto& q : availableQuests) {
        if (QuestCommon* quest = CommonOf(q); quest && quest->questGiver.Get() == giver) return quest;
    }
    return nullptr;
}

void QuestManager::RemoveAvailableQuestAndGiverFromList(Character* character) {
    if (!character) return;
    if (character->IsQuestGiver()) {
        // Only the offer is withdrawn; a favour already accepted from this character runs on. The
        // unregistering below happens in either case.
        if (QuestCommon* quest = GetQuestByGiver(character); quest && !quest->isTaken())
            RemoveAndDestroyAvailableQuest(quest);
        character->SetQuestAvailableIndicatorVisibility(false);
    }
    UnregisterAsQuestGiver(character);
}

// ---------------------------------------------------------------- events

engine::EventKey QuestManager::AddItemPickedUpByPlayer(ItemEvent handler, const engine::Object* owner) {
    // Both item events draw keys from the same counter, so a key given out for one does not match
    // a handler of the other. Without an owner the handler has no life handle and stays until it
    // is removed by key or Awake clears the list.
    ItemHandler h{m_nextKey++, std::move(handler), owner ? owner->LifeHandle() : nullptr};
    m_itemPickedUpByPlayer.push_back(std::move(h));
    return m_itemPickedUpByPlayer.back().key;
}

void QuestManager::RemoveItemPickedUpByPlayer(engine::EventKey key) {
    // An unknown or already removed key matches nothing and is ignored, so removing twice does no
    // harm.
    std::erase_if(m_itemPickedUpByPlayer, [key](const ItemHandler& h) { return h.key == key; });
}

engine::EventKey QuestManager::AddItemGivenToCharacter(ItemEvent handler, const engine::Object* owner) {
    ItemHandler h{m_nextKey++, std::move(handler), owner ? owner->LifeHandle() : nullptr};
    m_itemGivenToCharacter.push_back(std::move(h));
    return m_itemGivenToCharacter.back().key;
}

void QuestManager::RemoveItemGivenToCharacter(engine::EventKey key) {
    std::erase_if(m_itemGivenToCharacter, [key](const ItemHandler& h) { return h.key == key; });
}

bool QuestManager::RaiseItemEvent(std::vector<ItemHandler>& handlers, Character* character,
                                  engine::GameObject* item) {
    // Handlers whose owner has gone are dropped from the real list first, so they do not pile up.
    std::erase_if(handlers, [](const ItemHandler& h) { return h.life && !h.life->alive; });
    // A snapshot: handlers may remove themselves (and end their favour) while it runs.
    const std::vector<ItemHandler> snapshot = handlers;
    bool taken = false;
    for (const ItemHandler& h : snapshot) {
        // Tested again because an earlier handler in this same run may have ended a later one's
        // owner. A handler that was only unsubscribed meanwhile is still called from the snapshot,
        // so it should check that its favour is live.
        if (h.life && !h.life->alive) continue;
        // The loop does not stop at the first taker: the remaining handlers still see the item,
        // and one true answer is enough for the result.
        if (h.handler && h.handler(character, item)) taken = true;
    }
    return taken;
}

void QuestManager::CharacterHasTakenDamage(Character* victim, Character* assailant, float damage) {
    // Unlike the item events, damage gives no answer back; without a manager or handlers the call
    // does nothing.
    if (m_Instance && m_Instance->characterTakingDamage.Count() > 0)
        m_Instance->characterTakingDamage.Raise(victim, assailant, damage);
}

bool QuestManager::ItemWasPickedUpByPlayer(Character* character, engine::GameObject* item) {
    return m_Instance && RaiseItemEvent(m_Instance->m_itemPickedUpByPlayer, character, item);
}

bool QuestManager::ItemWasGivenToCharacter(Character* character, engine::GameObject* item) {
    return m_Instance && RaiseItemEvent(m_Instance->m_itemGivenToCharacter, character, item);
}

void QuestManager::DescribeFields(engine::FieldTable<QuestManager>& f) {
    // Only the scene's settings are listed. Lists, timer and handlers are running state; the timer
    // and the lists go through the saved record.
    ENGINE_FIELD(f, maxAvailableQuests);
    ENGINE_FIELD(f, maxActiveQuests);
    ENGINE_FIELD(f, newQuestDelay);
    ENGINE_FIELD(f, questPrefabs);
}

ENGINE_REGISTER_COMPONENT(QuestManager)
