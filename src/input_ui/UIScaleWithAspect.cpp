// Aspect-dependent scaling.
#include "input_ui/UIScaleWithAspect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Screen.h"

// Blends between two authored scales by where the screen's width / height lies between their
// ratios. The entries may be authored in either order, since ScaleFor sorts them by ratio before
// Factor places the screen between them. OnEnable depends on the transform that Awake stores.
ENGINE_REGISTER_COMPONENT(UIScaleWithAspect)

namespace {
// A ratio with no height counts as 0 (such an entry is always "low").
float Ratio(engine::Vector2 aspect) {
    return aspect.y > 0.0f ? aspect.x / aspect.y : 0.0f;
}
}  // namespace

void UIScaleWithAspect::ScaleAspect::DescribeFields(engine::FieldTable<ScaleAspect>& f) {
    ENGINE_FIELD(f, aspect);
    ENGINE_FIELD(f, scale);
}

void UIScaleWithAspect::DescribeFields(engine::FieldTable<UIScaleWithAspect>& f) {
    ENGINE_FIELD(f, aspectA);
    ENGINE_FIELD(f, aspectB);
}

float UIScaleWithAspect::Factor(float low, float high, float screen) {
    // Equal ratios would divide by zero below; the negated test also catches a NaN.
    if (!(high > low)) return 0.0f;
    return engine::Mathf::Clamp01((screen - low) / (high - low));
}

engine::Vector3 UIScaleWithAspect::ScaleFor(float screenRatio) const {
    const bool aIsLow = Ratio(aspectA.aspect) <= Ratio(aspectB.aspect);
    const ScaleAspect& low = aIsLow ? aspectA : aspectB;
    const ScaleAspect& high = aIsLow ? aspectB : aspectA;
    const float t = Factor(Ratio(low.aspect), Ratio(high.aspect), screenRatio);
    // With ratios 1 and 2, scales 1 and 0.8 and a screen ratio of 1.5, t is 0.5 and the scale 0.9.
    return low.scale + (high.scale - low.scale) * t;
}

void UIScaleWithAspect::Awake() {
    m_transform = GetTransform();
}

void UIScaleWithAspect::OnEnable() {
    const float h = static_cast<float>(engine::Screen::GetHeight());
    if (!m_transform || !(h > 0.0f)) return;
    m_transform->SetLocalScale(ScaleFor(static_cast<float>(engine::Screen::GetWidth()) / h));
}
