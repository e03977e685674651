// Scale tweens.
#include "engine/ui/TweenScale.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

// Scales an object between two sizes, with Begin taking the current scale as the start and
// OnUpdate writing each sample.
ENGINE_REGISTER_COMPONENT(TweenScale)

void TweenScale::DescribeFields(FieldTable<TweenScale>& f) {
    f.Inherit<UITweener>();
    ENGINE_FIELD(f, m_From);
    ENGINE_FIELD(f, m_To);
}

void TweenScale::OnUpdate(float t, bool) {
    SetValue(m_From + (m_To - m_From) * t);
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vector3 scale) {
    if (!go) return nullptr;
    auto* tw = go->GetComponent<TweenScale>();
    // One tween per object is reused, so a second call retargets the first instead of adding a
    // rival.
    if (!tw) tw = go->AddComponent<TweenScale>();
    tw->m_From = tw->GetValue();
    tw->m_To = scale;
    tw->BeginAt(duration);
    return tw;
}

}  // namespace engine
