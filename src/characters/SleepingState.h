// The character state of lying in a bed: a cell bed, a medical bed or a solitary bed.
#pragma once

#include <string>

#include "characters/BaseCharacterState.h"

// Entry refuses a bed that holds a dummy, and shows the player's first lie-down in a cell outside
// lights out as the sleeping hint (profile key "SeenTutorialSleep") without lying down.
// Steps: entering (the glide onto the bed, then PutCharacterToSleep with the Sleeping modifier),
// sleeping (until asked to end or walked off), leaving (WakeCharacterUp, the glide off, then the
// state finishes). A sleeper sent to the infirmary ignores requests to end, so pushing it out of
// its bed does nothing; walking off or an abort still wakes it.
class SleepingState : public BaseCharacterState {
public:
    enum class Step { None, EnteringBed, Sleeping, LeavingBed };

    // The exit flag.
    bool bExitSleep = false;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    // "Text.UI.TouchContext.MoveInmate" with the icon "Context_Push".
    bool GetEndInteractLabel(std::string& contextLabel, std::string& contextIcon) override;
    // Only while sleeping: a free tile in the walk direction becomes the exit and sets the exit
    // flag. The walk itself is always zero.
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;
    // Wakes a sleeper where it lies and switches its colliders back on.
    void AbortInteractionNow() override;

private:
    // A bed holding a dummy, or the sleeping hint shown instead: the state ends before anything
    // moves, and the bed's offer stays.
    bool RefusesToStart(Character& c);
    void Update_EnteringBed();
    void Update_Sleeping();
    void Update_LeavingBed();
    void Install(Step step);

    Step m_Step = Step::None;
};
