// A rectangle of the UI that draws something: size, pivot, depth, colour, alpha, aspect and anchors.
//
// Sizes are whole virtual pixels. The transform position lies on the rectangle at its pivot;
// local corners are relative to it before the transform's scale. A widget belongs to the nearest
// UIPanel on its own object or above it (a widget without one gets a panel added to its top
// object); inside a panel, widgets draw in increasing depth, equal depths in creation order.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIRect.h"

namespace engine {

class UIPanel;
class UIHitArea;

class UIWidget : public UIRect {
public:
    enum class AspectRatioSource {
        Free,           // width and height independent
        BasedOnWidth,   // height = width / aspect ratio
        BasedOnHeight,  // width = height x aspect ratio
    };

    UIWidget() = default;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // Raised to the minimum; with a kept aspect ratio the other side follows.
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    void SetDimensions(int width, int height);
    // The smallest size (2 x 2 for most widgets; a sliced sprite's borders).
    virtual int GetMinWidth() const { return 2; }
    virtual int GetMinHeight() const { return 2; }

    UIPivot GetPivot() const { return m_Pivot; }
    // Moves the transform so the rectangle stays where it was.
    void SetPivot(UIPivot pivot);
    Vector2 GetPivotOffset() const { return PivotOffset(m_Pivot); }

    int GetDepth() const { return m_Depth; }
    void SetDepth(int depth);

    // Colour including alpha (the own alpha is colour.a).
    Color GetColor() const { return m_Color; }
    void SetColor(Color c);
    float GetAlpha() const override { return m_Color.a; }
    void SetAlpha(float alpha) override;
    // When set, the final alpha is the own alpha alone (neither parent widgets nor panels fade it).
    bool GetIgnoreParentAlpha() const { return m_IgnoreParentAlpha; }
    void SetIgnoreParentAlpha(bool ignore) { m_IgnoreParentAlpha = ignore; }
    float GetFinalAlpha() const override;
    UIRect* GetParentRect() const override;

    AspectRatioSource GetKeepAspectRatio() const { return m_KeepAspectRatio; }
    void SetKeepAspectRatio(AspectRatioSource source);
    // Width / height; values not above 0 are refused.
    float GetAspectRatio() const { return m_AspectRatio; }
    void SetAspectRatio(float ratio);

    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const override;
    // The local rectangle (relative to the transform position, before scale).
    Rect GetLocalRect() const;

    // Places the rectangle at x, y (bottom-left corner in the parent's space) with the size: the
    // position is rounded to whole pixels (halves up), width and height likewise; a centred pivot
    // makes that side even. Anchored sides keep their targets and take new offsets.
    virtual void SetRect(float x, float y, float width, float height);

    // The part of the rectangle that is drawn: x0, y0, x1, y1 as fractions (0..1) of the
    // rectangle; (0, 0, 1, 1) by default. Sliders fill their foreground this way.
    void SetDrawRegion(float x0, float y0, float x1, float y1);
    Rect GetDrawRegion() const { return m_DrawRegion; }

    // The geometry is rebuilt before the next drawing.
    void MarkAsChanged() {
        m_GeometryDirty = true;
        RequestLayout();
    }
    // Raised after width or height changed.
    Event<>& DimensionsChanged() { return m_DimensionsChanged; }

    // The panel it draws in (found again on every layout pass); null when it has none yet.
    UIPanel* GetPanel() const;
    // Active and enabled, final alpha above 0.001 and inside the clipping of its panels.
    bool IsVisible() const;

    // When set, a UIHitArea on the same object follows the widget's rectangle.
    bool GetAutoResizeHitArea() const { return m_AutoResizeHitArea; }
    void SetAutoResizeHitArea(bool on);
    // Sizes the hit area on the same object (when it has one) to the rectangle now.
    void ResizeHitArea();

    // The quads to draw, rebuilt when changed (and cropped to the draw region).
    const UIGeometry& GetGeometry();

    static void DescribeFields(FieldTable<UIWidget>& f);

    void OnEnable() override;
    void OnDisable() override;

    // Data fields.
    int m_Width = 100;
    int m_Height = 100;
    UIPivot m_Pivot = UIPivot::Center;
    int m_Depth = 0;
    Color m_Color = Color::white();
    bool m_IgnoreParentAlpha = false;
    AspectRatioSource m_KeepAspectRatio = AspectRatioSource::Free;
    float m_AspectRatio = 1.0f;
    bool m_AutoResizeHitArea = false;

protected:
    // Fills the geometry in local coordinates; only called when something changed.
    virtual void OnFill(UIGeometry& /*geometry*/) {}
    void OnAnchor(float left, float bottom, float right, float top) override;
    // Keeps the size at least the minimum.
    void OnLayout() override;
    Rect GetSidesInParent() const override;
    // Stores a new size (already limited) and tells listeners.
    void ApplySize(int width, int height);

private:
    friend class UIModule;

    UIGeometry m_Geometry;
    bool m_GeometryDirty = true;
    Rect m_DrawRegion{0.0f, 0.0f, 1.0f, 1.0f};
    Event<> m_DimensionsChanged;
    Ref<UIPanel> m_Panel;  // set by the layout pass
};
ENGINE_ENUM_NAMES(UIWidget::AspectRatioSource, Free, BasedOnWidth, BasedOnHeight)

}  // namespace engine
