// A value from 0 to 1 shown by how much of a foreground widget is drawn, optionally in steps.
//
// The foreground keeps its full rectangle and draws only the filled part (its draw region), so
// sliced backgrounds keep their borders; a thumb, when set, sits on the filled part's moving edge.
// Pressing or dragging on the slider's object (give it a UIHitArea) sets the value from the
// pointer along the foreground.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UIWidget;

class UISlider : public Component, public UIEventReceiver {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float GetValue() const { return m_Value; }
    // Clamped to 0..1 and snapped to the nearest step; raises ValueChanged when it changed.
    void SetValue(float value);
    // 0 or 1: continuous; n > 1: the values 0, 1/(n-1), ..., 1.
    int GetNumberOfSteps() const { return m_NumberOfSteps; }
    void SetNumberOfSteps(int steps);
    Event<>& ValueChanged() { return m_ValueChanged; }

    UIWidget* GetForeground() const { return m_Foreground.Get(); }
    void SetForeground(UIWidget* w);
    Transform* GetThumb() const { return m_Thumb.Get(); }
    void SetThumb(Transform* t);
    FillDirection GetFillDirection() const { return m_FillDirection; }
    void SetFillDirection(FillDirection d);
    // The foreground widget's colour (white without one).
    Color GetForegroundColor() const;
    void SetForegroundColor(Color c);

    // Shows the value now (foreground and thumb).
    void ForceUpdate();
    // The value the foreground's rectangle gives a world point (clamped, snapped).
    float ValueAt(Vector3 worldPoint) const;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

    static void DescribeFields(FieldTable<UISlider>& f);
    void Start() override;

    // Data fields.
    float m_Value = 1.0f;
    int m_NumberOfSteps = 0;
    Ref<UIWidget> m_Foreground;
    Ref<Transform> m_Thumb;
    FillDirection m_FillDirection = FillDirection::LeftToRight;

private:
    float Snap(float v) const;
    void SetFromPointer();
    Event<> m_ValueChanged;
};
ENGINE_ENUM_NAMES(UISlider::FillDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

}  // namespace engine
