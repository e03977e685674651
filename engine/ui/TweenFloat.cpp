// Generic number tweens.
#include "engine/ui/TweenFloat.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

// Interpolates a plain number and passes it to listeners instead of changing an object.
ENGINE_REGISTER_COMPONENT(TweenFloat)

void TweenFloat::DescribeFields(FieldTable<TweenFloat>& f) {
    f.Inherit<UITweener>();
    ENGINE_FIELD(f, m_From);
    ENGINE_FIELD(f, m_To);
}

void TweenFloat::OnUpdate(float t, bool isFinished) {
    // Stored before the event, so handlers calling GetValue see the new number.
    m_Value = m_From + (m_To - m_From) * t;
    m_Updated.Raise(m_Value, isFinished);
}

}  // namespace engine
