// The first prison with its favour manager, and helpers that make favours of a chosen kind.
#pragma once

#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AICharacter_Inmates.h"
#include "characters/Character.h"
#include "engine/core/GameObject.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

namespace test {

class FavourLevel : public FirstPrisonLevel {
public:
    FavourLevel() : FirstPrisonLevel(0.02) {}
    bool Start() { return FirstPrisonLevel::Start(500); }

    static QuestManager& Manager() { return *QuestManager::GetInstance(); }

    static std::vector<Character*> Inmates() {
        std::vector<Character*> out;
        for (Character* c : Character::allCharacters)
            if (c && c->GetComponent<AICharacter_Inmates>()) out.push_back(c);
        return out;
    }
    static std::vector<Character*> Guards() {
        std::vector<Character*> out;
        for (Character* c : Character::allCharacters)
            if (c && c->GetComponent<AICharacter_Guards>()) out.push_back(c);
        return out;
    }

    // A new offered favour of that kind, started (its set-up has run); null when none came of it.
    QuestCommon* Offer(QuestTypeEnum kind) {
        QuestManager& m = Manager();
        // The level starts before the morning bell, with everyone in bed: nobody asleep gives one.
        for (Character* c : Inmates()) c->isAsleep = false;
        const size_t before = m.availableQuests.size();
        m.CreateQuestByType(kind);
        if (m.availableQuests.size() == before) return nullptr;
        engine::GameObject* go = m.availableQuests.back().Get();
        Frames(1);
        QuestCommon* q = go ? go->GetComponent<QuestCommon>() : nullptr;
        return q && !q->HasEnded() ? q : nullptr;
    }
    // Offered and accepted.
    QuestCommon* Accepted(QuestTypeEnum kind) {
        QuestCommon* q = Offer(kind);
        return q && q->AcceptQuest() && !q->HasEnded() ? q : nullptr;
    }
    // Stops the manager's own favours for the test.
    static void Quiet() { Manager().m_nextQuestTimer = 1e9f; }
};

}  // namespace test
