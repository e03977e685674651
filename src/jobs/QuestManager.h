// The level's favours: so far the list of favours the player has accepted.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class QuestCommon;

class QuestManager : public engine::Component {
public:
    // The favour manager of the scene; null when there is none.
    static QuestManager* GetInstance() { return s_Instance; }

    // Accepted favours, in the order accepted.
    std::vector<engine::Ref<QuestCommon>> m_ActiveQuests;

    // The favour is among the accepted ones (false for none).
    bool IsQuestInActiveQuestList(const QuestCommon* questToCheck) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static QuestManager* s_Instance;
};
