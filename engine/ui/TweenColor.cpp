// Colour tweens.
#include "engine/ui/TweenColor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Blends the colour of the object's UIWidget, or else its SpriteRenderer, between two ends; Begin
// sets those ends and OnUpdate applies each sample.
ENGINE_REGISTER_COMPONENT(TweenColor)

void TweenColor::DescribeFields(FieldTable<TweenColor>& f) {
    f.Inherit<UITweener>();
    ENGINE_FIELD(f, m_From);
    ENGINE_FIELD(f, m_To);
}

Color TweenColor::GetValue() const {
    if (auto* w = GetComponent<UIWidget>()) return w->GetColor();
    if (auto* r = GetComponent<SpriteRenderer>()) return r->GetColor();
    return Color::white();
}

void TweenColor::SetValue(Color c) {
    if (auto* w = GetComponent<UIWidget>()) {
        w->SetColor(c);
    } else if (auto* r = GetComponent<SpriteRenderer>()) {
        r->SetColor(c);
    }
}

void TweenColor::OnUpdate(float t, bool) {
    // Adding m_From times -1 gives the difference of the two colours: red from 0.2 to 1.0 at t =
    // 0.25 is 0.2 + 0.8 * 0.25 = 0.4.
    SetValue(m_From + (m_To + m_From * -1.0f) * t);
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color color) {
    if (!go) return nullptr;
    auto* tw = go->GetComponent<TweenColor>();
    if (!tw) tw = go->AddComponent<TweenColor>();
    // Starts from the colour shown now, so a retargeted tween goes on without a jump.
    tw->m_From = tw->GetValue();
    tw->m_To = color;
    tw->BeginAt(duration);
    return tw;
}

}  // namespace engine
