// The character state of riding a zip wire from one end to its far end.
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ZipWire;

// Needs the wire's required item selected; without it the state waits and nothing happens. Steps:
// getting on (the glide onto the start), zipping (travelSpeed units a second in physics time,
// snapping onto the far end within four frames of travel), getting off (the floor of the far end,
// then the glide onto a free side of it, or onto the far end itself when no side is free). Walking
// is swallowed; only a knock-out or solitary ends the ride early.
class OnZipWireState : public BaseCharacterState {
public:
    enum class Step { None, GettingOn, Zipping, GettingOff };

    bool bExit = false;
    engine::Ref<ZipWire> m_zipWire;
    // Applied each physics step.
    engine::Vector2 m_moveVector;

    Step CurrentStep() const { return m_Step; }

    void EnterMainState(Character* theOwner) override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;
    void FixedUpdate() override;

private:
    void Update_GettingOnZipWire();
    void Update_Zipping();
    void Update_GettingOffZipWire();
    void Install(Step step);
    void SetCarrying(bool carrying);

    Step m_Step = Step::None;
};
