// Animator setter: the facing of a tower's animated children.
#include "regime/AnimatorSetter.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Writes the upward facing into the animators of the object's direct children when it starts;
// FacingUp must be set before then, as nothing here reads it later.
ENGINE_REGISTER_COMPONENT(AnimatorSetter)

void AnimatorSetter::DescribeFields(engine::FieldTable<AnimatorSetter>& f) {
    ENGINE_FIELD(f, FacingUp);
}

void AnimatorSetter::Start() {
    // A tower that does not face up keeps its animators' own "Direction".
    if (!FacingUp) return;
    engine::Transform* t = GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        // Children without an animator are skipped, and deeper descendants are not visited.
        if (auto* animator = child ? child->GetGameObject()->GetComponent<engine::Animator>() : nullptr)
            animator->SetInteger("Direction", kDirectionUp);
    }
}
