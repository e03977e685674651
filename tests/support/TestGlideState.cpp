// The test state's steps.
#include "TestGlideState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"

namespace test {

// Runs a small step machine through updateFunc, which Install always changes together with m_Step.
// Entry switches the owner's collision off and starts the glide on; once that transition is done
// the state waits for m_bExit, glides off, switches collision back on and tells the character it
// has finished. Entry also clears m_bExit, so a request left from an earlier use can't end the new
// one.
void TestGlideState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    SetOwnersCollisionEnabled(false);
    m_bExit = false;
    theOwner->autoClearInteractionHandler = autoClear;
    TransitionCharacterToInteractionTarget();
    Install(Step::GlidingOn);
}

void TestGlideState::LeaveMainState() {
    BaseCharacterState::LeaveMainState();
    m_Step = Step::None;
}

// Simulated calls get the same answer but aren't counted, so useCalls holds real uses only.
bool TestGlideState::UseObject(bool simulate) {
    if (!simulate) ++useCalls;
    return true;
}

void TestGlideState::GetInteractLabel(std::string& contextLabel, std::string& contextIcon) {
    contextLabel = interactLabel;
    contextIcon = "Icon";
}

void TestGlideState::GetAltInteractLabel(std::string& label, std::string& icon) {
    label = altLabel;
    icon = "AltIcon";
}

bool TestGlideState::GetEndInteractLabel(std::string& contextLabel, std::string& contextIcon) {
    contextLabel = endLabel;
    contextIcon = "EndIcon";
    return true;
}

engine::Vector2 TestGlideState::Walk(engine::Vector2 movement) {
    // Compares squared lengths, so tiny input counts as none and is never normalized. Walking
    // matters only while waiting; the movement returned is zero in every case.
    if (m_Step != Step::Waiting || movement.SqrMagnitude() <= engine::Mathf::Epsilon * engine::Mathf::Epsilon)
        return engine::Vector2::zero();
    engine::Vector2 exit;
    if (CanExitInteractionObject(movement.Normalized(), exit)) {
        // Set before the exit flag, so the exit point is in place when Wait starts the glide off.
        characterExitPos = {exit.x, exit.y, 0.0f};
        m_bExit = true;
    }
    return engine::Vector2::zero();
}

void TestGlideState::AbortInteractionNow() {
    ++abortCalls;
    SetOwnersCollisionEnabled(true);
}

void TestGlideState::GlideOn() {
    if (CharacterTransitionDone()) Install(Step::Waiting);
}

void TestGlideState::Wait() {
    // An exit asked for during the glide on stays set and is acted on here, after the glide has
    // ended.
    if (!m_bExit) return;
    TransitionCharacterFromInteractionTarget();
    Install(Step::GlidingOff);
}

void TestGlideState::GlideOff() {
    if (!CharacterTransitionDone()) return;
    // The step is None and collision is back on before the character hears of the end, so its
    // handler finds the state already finished.
    Install(Step::None);
    SetOwnersCollisionEnabled(true);
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

void TestGlideState::Install(Step step) {
    m_Step = step;
    switch (step) {
        case Step::None:
            updateFunc = nullptr;
            break;
        case Step::GlidingOn:
            updateFunc = [this] { GlideOn(); };
            break;
        case Step::Waiting:
            updateFunc = [this] { Wait(); };
            break;
        case Step::GlidingOff:
            updateFunc = [this] { GlideOff(); };
            break;
    }
}

}  // namespace test

using test::TestGlideState;
CELLBREAK_REGISTER_STATE(TestGlideState)
