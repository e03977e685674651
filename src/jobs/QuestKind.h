// What the four favour kinds share: finding their favour at start and switching off without one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class QuestCommon;

// At start the favour's common part is started first (ticket and cash taken); without a
// QuestCommon or a favour manager the whole favour object is switched off. Otherwise the kind
// runs SetUpQuest. A kind never handles an event for a favour that has ended.
class QuestKind : public engine::Component {
public:
    engine::Ref<QuestCommon> quest;

    void Start() override;
    virtual void SetUpQuest() = 0;

protected:
    // The favour is live: present and not ended.
    bool Live() const;
    // A favour that cannot be done (nobody to be its subject, no item, no period) is taken off
    // its list and destroyed, as one without a giver is: nothing uncompletable stays.
    void Withdraw();
};
