// The TV box's switches of objects and animations.
#include "platform/EnableOnAmazonPlatform.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "input_ui/BetterUISpriteAnimation.h"
#include "platform/AmazonPlatform.h"

// Switches objects or their animations according to IsRunningOnAmazonPlatform. The work is done in
// OnEnable, so activating a deactivated object again repeats the test and can switch it straight
// off.
void EnableOnAmazonPlatform::OnEnable() {
    if (!IsRunningOnAmazonPlatform()) GetGameObject()->SetActive(false);
}

void DisableOnAmazonPlatform::OnEnable() {
    if (IsRunningOnAmazonPlatform()) GetGameObject()->SetActive(false);
}

// Only the two components are disabled; the object itself stays active. They are looked up
// separately, so an object with both loses both.
void DisableAnimatorOnAmazonPlatform::OnEnable() {
    if (!IsRunningOnAmazonPlatform()) return;
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (auto* animation = GetGameObject()->GetComponent<BetterUISpriteAnimation>())
        animation->SetEnabled(false);
}

ENGINE_REGISTER_COMPONENT(EnableOnAmazonPlatform)
ENGINE_REGISTER_COMPONENT(DisableOnAmazonPlatform)
ENGINE_REGISTER_COMPONENT(DisableAnimatorOnAmazonPlatform)
