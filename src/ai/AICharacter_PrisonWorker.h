// A prison worker: in the prison from every roll call until lights out.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class AIVisit_Wanderer;
class Character;

// Walks in through his wanderer at each roll call (already in: a new route, nothing more) and
// out at lights out. prisonWorkerName, a text key longer than one character, names him.
class AICharacter_PrisonWorker : public engine::Component {
public:
    engine::Ref<AIVisit_Wanderer> wander;
    std::string prisonWorkerName;
    engine::Ref<Character> character;

    void OnVisit();
    void OnLeave();
    // Lights out sends him home (also for a visit resumed from a save).
    void SubscribeLeave();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AICharacter_PrisonWorker>& f);

private:
    bool m_Subscribed = false;
    bool m_LeaveSubscribed = false;
};
