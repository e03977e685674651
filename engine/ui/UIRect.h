// Base of widgets and panels: alpha through the hierarchy and four side anchors to other objects.
//
// UI space: a UI root's virtual pixels, x right and y up, the root's origin at the middle of the
// screen (see UIRoot). Sides and corners are given in the space of a transform: a point's
// coordinates after that transform's InverseTransformPoint.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Where a widget's transform position lies on its rectangle (also a grid's layout origin).
enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
ENGINE_ENUM_NAMES(UIPivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

// The pivot as fractions of the rectangle: (0, 0) bottom-left, (1, 1) top-right.
Vector2 PivotOffset(UIPivot pivot);

class UIRect : public Component {
public:
    static constexpr uint16_t kKindBits = kKindUIRect;
    enum class Side { Left = 0, Bottom = 1, Right = 2, Top = 3 };
    enum class AnchorUpdate {
        OnUpdate,  // every layout pass (once a frame, before drawing)
        OnEnable,  // when enabled and when UpdateAnchors is called
    };

    // One side's anchor: the side lies at relative (0..1, may go beyond) between the target's
    // low and high side (left..right or bottom..top), plus absolute pixels in the parent's space.
    struct Anchor {
        Transform* target = nullptr;
        float relative = 0.0f;
        int absolute = 0;
    };

    // Own alpha 0..1.
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // Own alpha times every rect above it (the nearest UIRect of the parents gives its final alpha).
    virtual float GetFinalAlpha() const;

    // The nearest rect above this one: for a widget the panel on its own object when it has one,
    // else the first UIRect found on the parents; null at the top.
    virtual UIRect* GetParentRect() const;

    // The four world corners: bottom-left, top-left, top-right, bottom-right. A panel without
    // clipping gives the view of the UI camera that draws it.
    virtual void GetWorldCorners(Vector3 corners[4]) const = 0;
    // Left, bottom, right and top of the world corners seen from `space` (null: world).
    Rect GetSides(const Transform* space) const;

    // --- anchors
    bool IsAnchored() const;
    Anchor GetAnchor(Side side) const;
    // A null target clears the side.
    void SetAnchor(Side side, Transform* target, float relative, int absolute);
    // All four sides to the target's edges with the given pixel insets (positive = inwards for
    // left and bottom, so a full-stretch anchor with a 10 px margin is (t, 10, 10, -10, -10)).
    void SetAnchor(Transform* target, int left, int bottom, int right, int top);
    void ClearAnchors();
    AnchorUpdate GetAnchorUpdate() const { return m_UpdateAnchors; }
    void SetAnchorUpdate(AnchorUpdate mode) {
        m_UpdateAnchors = mode;
        MarkLayoutChanged();
    }
    // Applies the anchors now (targets that are rects first).
    void UpdateAnchors();
    // The same, also for anchors that update only when enabled.
    void ResetAndUpdateAnchors() { UpdateAnchors(); }

    // Lays the rect out now: anchors (by their update mode), then the rect's own step (a label
    // measures its text). Widgets made during a frame are laid out in the same frame anyway.
    void Layout();

    static void DescribeFields(FieldTable<UIRect>& f);

    ~UIRect() override;
    void OnEnable() override;
    void OnDisable() override;

    // Internal: the layout pass of the UI module, for the rects it found changed (see UIModule).
    // Anchors updating every pass are applied again only when out of date: the rect changed (its
    // setters, its transform or an ancestor's moved) or a target did (a rect target changed, a UI
    // camera's or root's view did, a target that is a plain transform moved).
    void Resolve(uint64_t pass);
    // Internal: the rect's place, size or anchors changed; rects anchored to it follow.
    void MarkLayoutChanged();
    // Internal: the rect's own layout step (a label's text, a sprite's smallest size) is due at
    // the next layout; its place and size have not changed.
    void RequestLayout();
    // Internal: whether the transform or a parent moved or changed since the flag was cleared
    // (the UI module then finds the widget's panel again).
    bool m_ParentsMoved = true;
    // Internal: a counter that orders layout changes (never 0, always rising).
    static uint64_t NextLayoutStamp() { return ++s_LayoutClock; }
    // Internal: the move listener of UI transforms.
    static void OnTransformMoved(Transform* t);
    // Bit of Transform::m_MoveWatchBits the UI toolkit uses.
    static constexpr int kMoveBit = 2;

    // Data fields.
    Ref<Transform> m_LeftAnchorTarget;
    float m_LeftAnchorRelative = 0.0f;
    int m_LeftAnchorAbsolute = 0;
    Ref<Transform> m_BottomAnchorTarget;
    float m_BottomAnchorRelative = 0.0f;
    int m_BottomAnchorAbsolute = 0;
    Ref<Transform> m_RightAnchorTarget;
    float m_RightAnchorRelative = 1.0f;
    int m_RightAnchorAbsolute = 0;
    Ref<Transform> m_TopAnchorTarget;
    float m_TopAnchorRelative = 1.0f;
    int m_TopAnchorAbsolute = 0;
    AnchorUpdate m_UpdateAnchors = AnchorUpdate::OnUpdate;

protected:
    // The anchored sides in the parent's space (sides without target keep their current value).
    virtual void OnAnchor(float left, float bottom, float right, float top) = 0;
    // After anchoring in a layout.
    virtual void OnLayout() {}
    // The rect's current sides in the parent's space, for sides without a target.
    virtual Rect GetSidesInParent() const = 0;
    // Re-derives the absolute offsets of anchored sides so the anchors keep the given sides.
    void KeepAnchorsAt(float left, float bottom, float right, float top);

private:
    friend class UIModule;
    struct SideRefs {
        Ref<Transform>* target;
        float* relative;
        int* absolute;
    };
    SideRefs Refs(Side side);
    bool TargetSides(const Transform* target, Rect& out) const;
    void ApplyAnchors(uint64_t pass);
    bool AnchorsOutOfDate() const;
    // Tells the UI module which transforms this rect is anchored to (none while disabled).
    void IndexAnchors();
    void UnindexAnchors();

    static inline uint64_t s_LayoutClock = 0;
    // The rect being laid out: its own changes during its step need no second pass.
    static inline const UIRect* s_Resolving = nullptr;
    // The UI module's bookkeeping: queued for the next layout, part of this pass's work, laid out
    // by it (enabled), the anchor targets it is listed under.
    bool m_Queued = false;
    bool m_PanelQueued = false;
    uint64_t m_WorkPass = 0;
    bool m_Registered = false;
    const Transform* m_IndexedTargets[4] = {nullptr, nullptr, nullptr, nullptr};
    uint64_t m_ResolvePass = 0;
    bool m_AnchoredOnce = false;
    bool m_LayoutDirty = true;
    uint64_t m_LayoutStamp = 1;  // when the rect last changed
    uint64_t m_AnchoredAt = 0;   // when its anchors were last applied
};
ENGINE_ENUM_NAMES(UIRect::AnchorUpdate, OnUpdate, OnEnable)

}  // namespace engine
