// Alpha tweens.
#include "engine/ui/TweenAlpha.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Fades whatever shows the object's alpha, preferring a UIRect over a SpriteRenderer; Begin sets
// up the run and OnUpdate writes each sampled value through SetValue.
ENGINE_REGISTER_COMPONENT(TweenAlpha)

void TweenAlpha::DescribeFields(FieldTable<TweenAlpha>& f) {
    f.Inherit<UITweener>();
    ENGINE_FIELD(f, m_From);
    ENGINE_FIELD(f, m_To);
}

float TweenAlpha::GetValue() const {
    if (auto* r = GetComponent<UIRect>()) return r->GetAlpha();
    if (auto* s = GetComponent<SpriteRenderer>()) return s->GetColor().a;
    return 1.0f;
}

void TweenAlpha::SetValue(float a) {
    if (auto* r = GetComponent<UIRect>()) {
        r->SetAlpha(a);
    } else if (auto* s = GetComponent<SpriteRenderer>()) {
        Color c = s->GetColor();
        // Clamped only on this branch; a UIRect gets the value as it is.
        c.a = Mathf::Clamp01(a);
        s->SetColor(c);
    }
}

void TweenAlpha::OnUpdate(float t, bool) {
    SetValue(m_From + (m_To - m_From) * t);
}

// Reuses a tween already on the object and starts from the alpha shown now, so interrupting a fade
// causes no jump. Both ends are set before BeginAt starts the run.
TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
    if (!go) return nullptr;
    auto* tw = go->GetComponent<TweenAlpha>();
    if (!tw) tw = go->AddComponent<TweenAlpha>();
    tw->m_From = tw->GetValue();
    tw->m_To = alpha;
    tw->BeginAt(duration);
    return tw;
}

}  // namespace engine
