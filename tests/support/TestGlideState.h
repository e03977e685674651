// A character state for tests: glides onto the object, waits, and glides off when asked to end
// or when a walk finds a free side.
#pragma once

#include <string>

#include "characters/BaseCharacterState.h"

namespace test {

class TestGlideState : public BaseCharacterState {
public:
    enum class Step { None, GlidingOn, Waiting, GlidingOff };

    // Set on the owner at entry: the offer is withdrawn when the state finishes.
    bool autoClear = true;
    // Answers of the label slots.
    std::string interactLabel = "Text.Test.Interact";
    std::string altLabel = "Text.Test.Alt";
    std::string endLabel = "Text.Test.End";
    // Counts of the calls the character makes.
    int useCalls = 0;
    int abortCalls = 0;

    Step CurrentStep() const { return m_Step; }
    bool ExitRequested() const { return m_bExit; }

    void EnterMainState(Character* theOwner) override;
    void LeaveMainState() override;
    bool UseObject(bool simulate) override;
    void GetInteractLabel(std::string& contextLabel, std::string& contextIcon) override;
    void GetAltInteractLabel(std::string& label, std::string& icon) override;
    bool GetEndInteractLabel(std::string& contextLabel, std::string& contextIcon) override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override { m_bExit = true; }
    void AbortInteractionNow() override;

private:
    void GlideOn();
    void Wait();
    void GlideOff();
    void Install(Step step);

    Step m_Step = Step::None;
    bool m_bExit = false;
};

}  // namespace test
