// The gym hints' check.
#include "tutorial/GymHints.h"

#include "engine/core/ComponentRegistry.h"
#include "hud/UIWorkoutController.h"

// Polls the workout controller every frame until the workout named by the subclass is running,
// then asks for its bubble once.
ENGINE_REGISTER_COMPONENT(GymTreadmillHint)
ENGINE_REGISTER_COMPONENT(GymJoggingHint)
ENGINE_REGISTER_COMPONENT(GymSkippingHint)
ENGINE_REGISTER_COMPONENT(GymWeightsHint)
ENGINE_REGISTER_COMPONENT(GymLogLiftingHint)
ENGINE_REGISTER_COMPONENT(GymPunchBagHint)
ENGINE_REGISTER_COMPONENT(GymSpeedBagHint)
ENGINE_REGISTER_COMPONENT(GymChinUpBarHint)
ENGINE_REGISTER_COMPONENT(GymPushUpsHint)

void GymWorkoutHint::Update() {
    if (m_bShown) return;
    const UIWorkoutController* gym = UIWorkoutController::Instance();
    // Another workout leaves m_bShown alone, so the hint goes on waiting for its own.
    if (!gym || gym->GetCurrentWorkout() != Workout()) return;
    AskBubble(TextKey());
    m_bShown = true;
}
