// The level's favours: the offered and accepted lists, making new ones, givers, subjects, event relays.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "framework/BaseManager.h"
#include "framework/Saveable.h"
#include "jobs/QuestTypeEnum.h"

class Character;
class QuestCommon;

// One on "Managers". Every newQuestDelay seconds of game time (never in the tutorial) a template
// drawn from questPrefabs makes a new favour, which an eligible giver offers; with
// maxAvailableQuests on offer the timer waits at 0, so the next favour comes the frame after one
// leaves the offer. A favour whose giver search fails is destroyed and the next try waits the
// full delay.
//
// The three events are raised on a snapshot: a handler may unsubscribe itself and end its
// favour while the event runs. The item events answer true when any handler took the item.
//
// Record "Quest_Manager": the typed text holds the timer, the next ticket, both favour lists and
// both character lists; the XML holds only the accepted favours that are not distractions, in
// "PlayerQuests" counted by "Num" (older files rely on that shape).
class QuestManager : public BaseManager, public Saveable {
public:
    static constexpr const char* kSaveID = "Quest_Manager";
    using TakeDamageEvent = engine::Event<Character*, Character*, float>;
    // Each handler answers whether it took the item.
    using ItemEvent = std::function<bool(Character*, engine::GameObject*)>;

    // The favour manager of the scene; null when there is none.
    static QuestManager* GetInstance() { return m_Instance; }

    // ---- Scene data.
    int maxAvailableQuests = 5;
    int maxActiveQuests = 5;
    float newQuestDelay = 30.0f;
    std::vector<engine::Template*> questPrefabs;

    // ---- State.
    std::vector<engine::Ref<engine::GameObject>> availableQuests;
    std::vector<engine::Ref<engine::GameObject>> activeQuests;
    TakeDamageEvent characterTakingDamage;
    std::vector<engine::Ref<Character>> m_questGivers;
    std::vector<engine::Ref<Character>> m_questSubjects;
    engine::Ref<engine::GameObject> m_questsObject;
    float m_nextQuestTimer = 0.0f;

    // ---- The item events: add gives a key that removes the handler again.
    engine::EventKey AddItemPickedUpByPlayer(ItemEvent handler, const engine::Object* owner);
    void RemoveItemPickedUpByPlayer(engine::EventKey key);
    engine::EventKey AddItemGivenToCharacter(ItemEvent handler, const engine::Object* owner);
    void RemoveItemGivenToCharacter(engine::EventKey key);

    // ---- Givers and subjects (no duplicates; unknown ones are ignored on removal).
    void RegisterAsQuestGiver(Character* giver);
    void UnregisterAsQuestGiver(Character* giver);
    void RegisterAsQuestSubject(Character* subject);
    void UnregisterAsQuestSubject(Character* subject);
    Character* GetQuestGiverByID(const std::string& sID) const;
    Character* GetQuestSubjectByID(const std::string& sID) const;
    bool IsQuestGiver(const Character* giver) const;

    // ---- Making favours.
    void CreateQuestByPrefab(engine::Template* questPrefab);
    void CreateQuestByType(QuestTypeEnum questType);
    // A favour object of the first template of that kind under "Quests", in no list and with no
    // giver; null when no template has that kind.
    engine::GameObject* InstanciateQuestByType(QuestTypeEnum questType);
    // Walks the givers from a random start in a random direction; the first who holds no favour,
    // is awake, no vendor and does not love the player offers it.
    bool FindInmateToBeQuestGiver(engine::GameObject* questObject);
    // The same walk over the subjects: the first that is not notMe (nor a guard with noGuards).
    Character* FindRandomSubjectForQuest(const Character* notMe, bool noGuards);

    // ---- The lists.
    bool MoveQuestToActiveList(QuestCommon* quest);
    void RemoveAndDestroyAvailableQuest(QuestCommon* quest);
    void RemoveAndDestroyActiveQuest(QuestCommon* quest);
    bool IsQuestInActiveQuestList(const QuestCommon* questToCheck) const;
    // The offered favour of that giver; null when he is no giver or offers nothing.
    QuestCommon* GetQuestByGiver(const Character* giver) const;
    // The giver has come to love the player: his offer goes, he is no longer a giver.
    void RemoveAvailableQuestAndGiverFromList(Character* character);
    bool HasReachedMaximumQuests() const;
    int NumAvailableQuests() const;
    int NumActiveQuests() const;

    // ---- The event relays (nothing without a manager; the item events answer false then).
    static void CharacterHasTakenDamage(Character* victim, Character* assailant, float damage);
    static bool ItemWasPickedUpByPlayer(Character* character, engine::GameObject* item);
    static bool ItemWasGivenToCharacter(Character* character, engine::GameObject* item);

    // ---- Saveable.
    std::string GetSID() override { return kSaveID; }
    void DescribeRecord(SaveArchive& record) override;
    bool RegistersItself() const override { return true; }

    static void DescribeFields(engine::FieldTable<QuestManager>& f);

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override;
    void UpdateManager() override;

private:
    struct ItemHandler {
        engine::EventKey key = 0;
        ItemEvent handler;
        // The owner's liveness; a handler whose owner is gone is dropped. None: no owner.
        std::shared_ptr<engine::detail::Liveness> life;
    };
    static bool RaiseItemEvent(std::vector<ItemHandler>& handlers, Character* character,
                               engine::GameObject* item);
    // Takes the favour object out of the list and destroys it; false when it is not there.
    bool RemoveAndDestroy(std::vector<engine::Ref<engine::GameObject>>& list, QuestCommon* quest);
    void DiscardAll(std::vector<engine::Ref<engine::GameObject>>& list);
    Character* Walk(const std::vector<engine::Ref<Character>>& list,
                    const std::function<bool(Character*)>& accept);
    void ReadQuests(const std::vector<struct QuestRecord>& records,
                    std::vector<engine::Ref<engine::GameObject>>& into, bool fromXml);

    static QuestManager* m_Instance;
    std::vector<ItemHandler> m_itemPickedUpByPlayer;
    std::vector<ItemHandler> m_itemGivenToCharacter;
    engine::EventKey m_nextKey = 1;
};
