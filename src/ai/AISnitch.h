// An inmate telling the guards about escape work he sees: he stops, calls for a guard and says so.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChat;
class AIMovement;
class AIOpinionHandler;
class Character;

// Each physics step, once the cool-down has run out, an inmate that neither likes nor loves the
// player and is awake looks for registered escape damage (holes not under a desk, cut fences,
// chipped walls, removed vent covers, in that order) and calls at the first he sees. A call
// stands him still for waitTime, raises CallAGuard with his own object and shows
// "Text.Inmate.CallGuard" (his own wording when the text table has one for his id); in a fight
// the call waits, and the damage is found again later.
//
// The cool-down drops by two physics steps a step, so callAgainTime 7 is a pause of 3.5 s: kept,
// the authored value is tuned to it.
class AISnitch : public engine::Component {
public:
    // Calls made this level; emptied with each level (ResetStatics).
    static int callsMade;
    static void ResetStatics();

    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIOpinionHandler> opinion;
    engine::Ref<AIChat> chat;
    engine::Ref<Character> character;
    // Seconds he stands still when calling.
    float waitTime = 2.0f;
    // The cool-down set after a call (see above).
    float callAgainTime = 7.0f;
    float callAgainTimer = 0.0f;

    // The passive step.
    void DoBehaviour();
    void CallTheGuards();
    // The player seen at escape work: a call, under the same conditions as the sensing step.
    // Nothing subscribes it: snitches report the damage they see, not the work in progress.
    void EscapeAttempt(engine::GameObject* NaughtyObj);

    void Start() override;

    static void DescribeFields(engine::FieldTable<AISnitch>& f);

private:
    void TakeLinks();
    // Neither liking nor loving the player, and awake.
    bool WillTell() const;
};
