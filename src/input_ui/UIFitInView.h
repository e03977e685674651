// Scales its object evenly so an authored size fits inside the UI root's view, or covers it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIRoot.h"

// Fit: never above the authored scale; smaller while the view (less the margin on each side) is
// smaller than m_Size, so a window laid out for 1280 x 720 stays whole on a 4:3 or portrait
// screen. Cover: as large as it takes for m_Size to reach every edge of the view, so a
// full-screen picture leaves no bars (its overflow is cut by the view). Taken again whenever the
// view's size changes; the object's authored scale is the scale at 1.
class UIFitInView : public engine::Component {
public:
    enum class Mode { Fit, Cover };

    // The factor for a view of that many virtual pixels.
    static float Factor(Mode mode, engine::Vector2 size, float margin, float viewWidth, float viewHeight);

    static void DescribeFields(engine::FieldTable<UIFitInView>& f);
    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Vector2 m_Size{1280.0f, 720.0f};
    // The size taken in a portrait view, where the contents are laid out otherwise; (0, 0) keeps
    // m_Size.
    engine::Vector2 m_PortraitSize;
    Mode m_Mode = Mode::Fit;
    float m_Margin = 0.0f;

private:
    void Apply();
    engine::Ref<engine::UIRoot> m_Root;
    engine::Vector3 m_AuthoredScale = engine::Vector3::one();
    float m_Applied = -1.0f;
};
ENGINE_ENUM_NAMES(UIFitInView::Mode, Fit, Cover)
