// The level's favours: so far the list of favours the player has accepted.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Character;
class QuestCommon;

class QuestManager : public engine::Component {
public:
    // The favour manager of the scene; null when there is none.
    static QuestManager* GetInstance() { return s_Instance; }

    // The favours' handlers of items the player picks up: the player's character and the item.
    engine::Event<Character*, engine::GameObject*> itemPickedUp;
    // Raises itemPickedUp of the scene's favour manager; nothing without one.
    static void ItemWasPickedUpByPlayer(Character* character, engine::GameObject* item);
    // The favours' handlers of hits: the victim, the assailant (may be none) and the damage after
    // armour. Every hit a character accepts is reported, after it has been applied.
    engine::Event<Character*, Character*, float> characterTakingDamage;
    // Raises characterTakingDamage of the scene's favour manager; nothing without one.
    static void CharacterHasTakenDamage(Character* victim, Character* assailant, float damage);

    // Accepted favours, in the order accepted.
    std::vector<engine::Ref<QuestCommon>> m_ActiveQuests;

    // Inmates offering favours, in the order registered.
    std::vector<engine::Ref<Character>> m_QuestGivers;
    // Registering one already registered does nothing.
    void RegisterAsQuestGiver(Character* giver);
    void RemoveAvailableQuestAndGiverFromList(Character* giver);
    bool IsQuestGiver(const Character* giver) const;

    // Characters a favour may be about, in the order registered.
    std::vector<engine::Ref<Character>> m_QuestSubjects;
    // Registering one already registered does nothing.
    void RegisterAsQuestSubject(Character* subject);

    // The favour is among the accepted ones (false for none).
    bool IsQuestInActiveQuestList(const QuestCommon* questToCheck) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static QuestManager* s_Instance;
};
