// A group of widgets drawn together: depth among panels, alpha and an optional clipping rectangle.
//
// Panels draw in increasing depth (equal depths in creation order), each with its widgets in
// their own depth order, so a widget of a deeper panel is always above every widget of a
// shallower one whatever the widget depths. A clipping panel shows its widgets only inside its
// clip region (and inside the clip regions of clipping panels above it). The clip region is kept
// in the panel's local space: centre + clip offset, size; a scroll view moves the panel's object
// and shifts the clip offset the other way, so the window stays and the contents move.
#pragma once

#include <vector>

#include "engine/ui/UIRect.h"

namespace engine {

class UIWidget;
class UICamera;

class UIPanel : public UIRect {
public:
    enum class Clipping { None, Clip };

    int GetDepth() const { return m_Depth; }
    void SetDepth(int depth);

    float GetAlpha() const override { return m_Alpha; }
    void SetAlpha(float alpha) override { m_Alpha = Mathf::Clamp01(alpha); }

    Clipping GetClipping() const { return m_Clipping; }
    void SetClipping(Clipping c) {
        m_Clipping = c;
        MarkLayoutChanged();
    }
    bool HasClipping() const { return m_Clipping != Clipping::None; }
    // The clip region without the offset: centre and size in local pixels.
    Rect GetBaseClipRegion() const;
    void SetBaseClipRegion(Vector2 center, Vector2 size);
    Vector2 GetClipOffset() const { return m_ClipOffset; }
    void SetClipOffset(Vector2 offset) {
        m_ClipOffset = offset;
        MarkLayoutChanged();
    }
    // The clip region with the offset applied, in local pixels.
    Rect GetClipRegion() const;

    // With clipping: the clip region's corners; otherwise the view of the UI camera that draws the
    // panel (or its root's screen when none does). Bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const override;
    // True when the world rectangle of the corners overlaps the clipping of this panel and of
    // every clipping panel above it (always true without clipping).
    bool IsVisible(const Vector3 corners[4]) const;
    bool IsVisible(Vector3 worldPoint) const;

    // Lays out and sorts every widget now instead of before the next drawing.
    void Refresh();
    // The widgets of the panel in draw order, as of the last layout.
    const std::vector<UIWidget*>& GetWidgets() const { return m_Widgets; }

    // The camera that draws this panel's layer; null when none does.
    UICamera* FindCamera() const;

    // Draw order between two panels.
    static bool DrawsBefore(const UIPanel* a, const UIPanel* b);

    static void DescribeFields(FieldTable<UIPanel>& f);
    void Awake() override;
    void OnDestroy() override;

    // Data fields.
    int m_Depth = 0;
    float m_Alpha = 1.0f;
    Clipping m_Clipping = Clipping::None;
    Vector2 m_ClipCenter;
    Vector2 m_ClipSize{300.0f, 200.0f};
    Vector2 m_ClipOffset;

protected:
    void OnAnchor(float left, float bottom, float right, float top) override;
    Rect GetSidesInParent() const override;

private:
    friend class UIModule;
    std::vector<UIWidget*> m_Widgets;  // filled by the layout pass
};
ENGINE_ENUM_NAMES(UIPanel::Clipping, None, Clip)

}  // namespace engine
