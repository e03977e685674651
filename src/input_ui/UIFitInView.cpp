// Fitting and covering the view.
#include "input_ui/UIFitInView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"

// Derives one scale factor from the UI root's active size every frame and writes the local scale
// only when that factor has moved. Awake has to record the authored scale before the first Apply,
// because each result is a multiple of that record and not of the current scale.
ENGINE_REGISTER_COMPONENT(UIFitInView)

void UIFitInView::DescribeFields(engine::FieldTable<UIFitInView>& f) {
    ENGINE_FIELD(f, m_Size);
    ENGINE_FIELD(f, m_PortraitSize);
    ENGINE_FIELD(f, m_Mode);
    ENGINE_FIELD(f, m_Margin);
}

float UIFitInView::Factor(Mode mode, engine::Vector2 size, float margin, float viewWidth, float viewHeight) {
    // The negated tests also catch NaN, and they keep the divisions below away from zero.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return 1.0f;
    const float w = std::max(viewWidth - 2.0f * margin, 1.0f), h = std::max(viewHeight - 2.0f * margin, 1.0f);
    if (mode == Mode::Cover) return std::max(w / size.x, h / size.y);
    // For 1280 x 720 in a 960 x 720 view without margin the ratios are 0.75 and 1: Fit gives 0.75,
    // Cover gives 1.
    return std::min({1.0f, w / size.x, h / size.y});
}

void UIFitInView::Awake() {
    m_AuthoredScale = GetTransform()->GetLocalScale();
}

void UIFitInView::Start() {
    Apply();
}

void UIFitInView::Update() {
    Apply();
}

void UIFitInView::Apply() {
    if (!m_Root) m_Root = GetComponentInParent<engine::UIRoot>();
    const engine::UIRoot* root = m_Root.Get();
    if (!root) return;
    const float w = root->GetActiveWidth(), h = static_cast<float>(root->GetActiveHeight());
    const bool portrait = w < h && m_PortraitSize.x > 0.0f && m_PortraitSize.y > 0.0f;
    const float k = Factor(m_Mode, portrait ? m_PortraitSize : m_Size, m_Margin, w, h);
    // m_Applied starts at -1 and factors are positive, so the first call gets past this test.
    if (std::fabs(k - m_Applied) < 1e-4f) return;
    m_Applied = k;
    GetTransform()->SetLocalScale({m_AuthoredScale.x * k, m_AuthoredScale.y * k, m_AuthoredScale.z});
}
