// The character state of sitting on a chair (the canteen's, the visiting room's, any seat).
#pragma once

#include <string>

#include "characters/BaseCharacterState.h"

// Steps: taking the seat (the glide onto the chair, then facing the chair's way with the Eating
// modifier when the sitter carries food, Sitting otherwise), sitting (until asked to end or walked
// off), standing up (the glide off, then the state finishes). A chair's ChairOrientation offsets
// the seat and gives the facing; without one the sitter sits on the chair and faces down.
class SittingState : public BaseCharacterState {
public:
    enum class Step { None, TakingSeat, Sitting, StandingUp };

    // The exit flag.
    bool bExit = false;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    // "Text.SitDown" with the icon "chair".
    void GetInteractLabel(std::string& contextLabel, std::string& contextIcon) override;
    // "Text.UI.TouchContext.MoveInmate" with the icon "Context_Push".
    bool GetEndInteractLabel(std::string& contextLabel, std::string& contextIcon) override;
    // Only while sitting: a free tile in the walk direction becomes the exit and sets the exit
    // flag. The walk itself is always zero.
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;
    // Broken off mid-way (a world reset): the sitter stays where it is with its colliders back on
    // and no resting modifier.
    void AbortInteractionNow() override;

private:
    void Update_TakingSeat();
    void Update_Sitting();
    void Update_StandingUp();
    void Install(Step step);
    void SetModifier(bool sitting);

    Step m_Step = Step::None;
};
