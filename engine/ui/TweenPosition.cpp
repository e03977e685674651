// Position tweens.
#include "engine/ui/TweenPosition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

// Moves an object in a straight line between two points, reading and writing its position in the
// space that m_WorldSpace selects.
ENGINE_REGISTER_COMPONENT(TweenPosition)

void TweenPosition::DescribeFields(FieldTable<TweenPosition>& f) {
    f.Inherit<UITweener>();
    ENGINE_FIELD(f, m_From);
    ENGINE_FIELD(f, m_To);
    ENGINE_FIELD(f, m_WorldSpace);
}

Vector3 TweenPosition::GetValue() const {
    return m_WorldSpace ? GetTransform()->GetPosition() : GetTransform()->GetLocalPosition();
}

void TweenPosition::SetValue(Vector3 v) {
    if (m_WorldSpace) {
        GetTransform()->SetPosition(v);
    } else {
        GetTransform()->SetLocalPosition(v);
    }
}

void TweenPosition::OnUpdate(float t, bool) {
    SetValue(m_From + (m_To - m_From) * t);
}

// Does not touch m_WorldSpace: pos is local on a newly added tween, but on a reused one it is in
// whichever space that tween has set. Changing the flag afterwards would leave m_From in the wrong
// space.
TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vector3 pos) {
    if (!go) return nullptr;
    auto* tw = go->GetComponent<TweenPosition>();
    if (!tw) tw = go->AddComponent<TweenPosition>();
    tw->m_From = tw->GetValue();
    tw->m_To = pos;
    tw->BeginAt(duration);
    return tw;
}

}  // namespace engine
