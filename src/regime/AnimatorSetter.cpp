// Animator setter: fields.
#include "regime/AnimatorSetter.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AnimatorSetter)

void AnimatorSetter::DescribeFields(engine::FieldTable<AnimatorSetter>& f) {
    ENGINE_FIELD(f, FacingUp);
}
