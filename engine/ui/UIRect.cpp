// Alpha chain and anchoring of widgets and panels.
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Anchors the sides of a rect to other transforms and decides when that must be done again.
// Enabling registers the rect, indexes its anchor targets and queues it; setters and reported
// moves stamp and queue it again. In a layout pass, Resolve first brings the targets up to date,
// then compares their stamps with the time of its own last anchoring, and only then applies the
// anchors and calls OnLayout. Stamps from NextLayoutStamp are shared by all these checks, so a
// target counts as changed when its stamp is the later one. Subclasses supply the corners and take
// the new sides through OnAnchor.
Vector2 PivotOffset(UIPivot pivot) {
    switch (pivot) {
        case UIPivot::TopLeft:
            return {0.0f, 1.0f};
        case UIPivot::Top:
            return {0.5f, 1.0f};
        case UIPivot::TopRight:
            return {1.0f, 1.0f};
        case UIPivot::Left:
            return {0.0f, 0.5f};
        case UIPivot::Center:
            return {0.5f, 0.5f};
        case UIPivot::Right:
            return {1.0f, 0.5f};
        case UIPivot::BottomLeft:
            return {0.0f, 0.0f};
        case UIPivot::Bottom:
            return {0.5f, 0.0f};
        case UIPivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

void UIRect::DescribeFields(FieldTable<UIRect>& f) {
    ENGINE_FIELD(f, m_LeftAnchorTarget);
    ENGINE_FIELD(f, m_LeftAnchorRelative);
    ENGINE_FIELD(f, m_LeftAnchorAbsolute);
    ENGINE_FIELD(f, m_BottomAnchorTarget);
    ENGINE_FIELD(f, m_BottomAnchorRelative);
    ENGINE_FIELD(f, m_BottomAnchorAbsolute);
    ENGINE_FIELD(f, m_RightAnchorTarget);
    ENGINE_FIELD(f, m_RightAnchorRelative);
    ENGINE_FIELD(f, m_RightAnchorAbsolute);
    ENGINE_FIELD(f, m_TopAnchorTarget);
    ENGINE_FIELD(f, m_TopAnchorRelative);
    ENGINE_FIELD(f, m_TopAnchorAbsolute);
    ENGINE_FIELD(f, m_UpdateAnchors);
}

// Multiplies the alphas up the chain of enclosing rects: a widget at 0.8 in a panel at 0.5 gives
// 0.4.
float UIRect::GetFinalAlpha() const {
    const UIRect* parent = GetParentRect();
    return parent ? parent->GetFinalAlpha() * GetAlpha() : GetAlpha();
}

// The search starts at the parent object, so another rect on the same object is not a parent.
UIRect* UIRect::GetParentRect() const {
    for (const Transform* t = GetTransform()->GetParent(); t; t = t->GetParent()) {
        if (auto* r = t->GetGameObject()->GetComponent<UIRect>()) return r;
    }
    return nullptr;
}

// Gives the box around all four corners in the given space, so a turned rect yields its enclosing
// box. A null space means world coordinates.
Rect UIRect::GetSides(const Transform* space) const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    for (const Vector3& w : c) {
        Vector3 p = space ? space->InverseTransformPoint(w) : w;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

UIRect::SideRefs UIRect::Refs(Side side) {
    switch (side) {
        case Side::Left:
            return {&m_LeftAnchorTarget, &m_LeftAnchorRelative, &m_LeftAnchorAbsolute};
        case Side::Bottom:
            return {&m_BottomAnchorTarget, &m_BottomAnchorRelative, &m_BottomAnchorAbsolute};
        case Side::Right:
            return {&m_RightAnchorTarget, &m_RightAnchorRelative, &m_RightAnchorAbsolute};
        case Side::Top:
            break;
    }
    return {&m_TopAnchorTarget, &m_TopAnchorRelative, &m_TopAnchorAbsolute};
}

bool UIRect::IsAnchored() const {
    return m_LeftAnchorTarget || m_BottomAnchorTarget || m_RightAnchorTarget || m_TopAnchorTarget;
}

UIRect::Anchor UIRect::GetAnchor(Side side) const {
    SideRefs r = const_cast<UIRect*>(this)->Refs(side);
    return {r.target->Get(), *r.relative, *r.absolute};
}

void UIRect::SetAnchor(Side side, Transform* target, float relative, int absolute) {
    SideRefs r = Refs(side);
    *r.target = target;
    *r.relative = relative;
    *r.absolute = absolute;
    // Makes the next Resolve apply the anchors even when m_UpdateAnchors is not OnUpdate.
    m_AnchoredOnce = false;
    // Has to follow the new target's assignment, since the index is rebuilt from the stored
    // targets.
    IndexAnchors();
    MarkLayoutChanged();
}

// Insets each side from the same side of the target, so right and top are usually negative: left
// 10 and right -10 on a target from 0 to 200 give sides at 10 and 190.
void UIRect::SetAnchor(Transform* target, int left, int bottom, int right, int top) {
    SetAnchor(Side::Left, target, 0.0f, left);
    SetAnchor(Side::Bottom, target, 0.0f, bottom);
    SetAnchor(Side::Right, target, 1.0f, right);
    SetAnchor(Side::Top, target, 1.0f, top);
}

// Only the targets are reset. The rect stays where the last anchoring put it, and the relative and
// absolute values are kept.
void UIRect::ClearAnchors() {
    for (Side s : {Side::Left, Side::Bottom, Side::Right, Side::Top}) Refs(s).target->Reset();
    IndexAnchors();
    MarkLayoutChanged();
}

// Gives the target's sides in the space of this rect's parent, the same space GetSidesInParent and
// OnAnchor use. A widget on the object is preferred to another rect, then come a camera's or
// root's view, and last the bare position.
bool UIRect::TargetSides(const Transform* target, Rect& out) const {
    const Transform* space = GetTransform()->GetParent();
    GameObject* go = target->GetGameObject();
    const UIRect* rect = go->GetComponent<UIWidget>();
    if (!rect) rect = go->GetComponent<UIRect>();
    if (rect) {
        out = rect->GetSides(space);
        return true;
    }
    Rect view;
    bool haveView = false;
    if (auto* cam = go->GetComponent<UICamera>()) {
        view = cam->GetWorldView();
        haveView = true;
    } else if (auto* root = go->GetComponent<UIRoot>()) {
        view = root->GetWorldView();
        haveView = true;
    }
    if (haveView) {
        Vector3 a{view.xMin(), view.yMin(), 0.0f}, b{view.xMax(), view.yMax(), 0.0f};
        if (space) {
            a = space->InverseTransformPoint(a);
            b = space->InverseTransformPoint(b);
        }
        // The conversion can swap the corners, for instance under a negative scale, so low and
        // high are sorted again.
        out = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        return true;
    }
    Vector3 p = target->GetPosition();
    if (space) p = space->InverseTransformPoint(p);
    // A plain transform has no size, so the relative part has no effect and only the absolute
    // offset counts.
    out = {p.x, p.y, 0.0f, 0.0f};
    return true;
}

void UIRect::ApplyAnchors(uint64_t pass) {
    Rect cur = GetSidesInParent();
    // Starts from the current sides, so a side without a target keeps its place. The order left,
    // bottom, right, top must match Side's values, which index this array.
    float sides[4] = {cur.xMin(), cur.yMin(), cur.xMax(), cur.yMax()};
    // Sides anchored to the same target (most often all four) share one look at it.
    const Transform* last = nullptr;
    Rect t;
    bool have = false;
    for (Side s : {Side::Left, Side::Bottom, Side::Right, Side::Top}) {
        SideRefs r = Refs(s);
        Transform* target = r.target->Get();
        if (!target) continue;
        if (target == GetTransform()) continue;  // anchored to itself: ignored
        if (target != last) {
            last = target;
            // Pass 0 is a call from outside a layout pass: the targets are then used as they
            // stand, without being resolved first.
            if (pass != 0) {
                if (auto* tr = target->GetGameObject()->GetComponent<UIRect>()) tr->Resolve(pass);
            }
            have = TargetSides(target, t);
        }
        if (!have) continue;
        bool horizontal = s == Side::Left || s == Side::Right;
        float lo = horizontal ? t.xMin() : t.yMin();
        float hi = horizontal ? t.xMax() : t.yMax();
        // For a target from 100 to 300, relative 1 and absolute -20 give 100 + 200 * 1 - 20 = 280.
        sides[static_cast<int>(s)] = lo + (hi - lo) * *r.relative + static_cast<float>(*r.absolute);
    }
    OnAnchor(sides[0], sides[1], sides[2], sides[3]);
    m_AnchoredOnce = true;
}

// Solves the anchor formula for the absolute offsets, leaving targets and relatives alone. Offsets
// are whole numbers, so a side can land up to half a pixel off: wanting 37.4 at relative 0.5 of a
// target from 0 to 100 gives floor(-12.6 + 0.5) = -13, which puts the side at 37.
void UIRect::KeepAnchorsAt(float left, float bottom, float right, float top) {
    const float want[4] = {left, bottom, right, top};
    for (Side s : {Side::Left, Side::Bottom, Side::Right, Side::Top}) {
        SideRefs r = Refs(s);
        Transform* target = r.target->Get();
        if (!target) continue;
        Rect t;
        if (!TargetSides(target, t)) continue;
        bool horizontal = s == Side::Left || s == Side::Right;
        float lo = horizontal ? t.xMin() : t.yMin();
        float hi = horizontal ? t.xMax() : t.yMax();
        *r.absolute = Mathf::FloorToInt(want[static_cast<int>(s)] - (lo + (hi - lo) * *r.relative) + 0.5f);
    }
    MarkLayoutChanged();
}

void UIRect::UpdateAnchors() {
    if (IsAnchored()) ApplyAnchors(0);
}

void UIRect::Layout() {
    if (IsAnchored()) ApplyAnchors(0);
    OnLayout();
}

void UIRect::Resolve(uint64_t pass) {
    // Set before the targets are followed, so rects anchored to each other in a circle end here
    // instead of recursing forever; the inner one then uses the other's sides as they were.
    if (m_ResolvePass == pass) return;
    m_ResolvePass = pass;
    // Resolving a target nests inside this call, so the outer rect is remembered and put back at
    // the end.
    const UIRect* outer = s_Resolving;
    s_Resolving = this;
    if (IsAnchored() && (m_UpdateAnchors == AnchorUpdate::OnUpdate || !m_AnchoredOnce)) {
        const Transform* last = nullptr;
        // Targets go first, because AnchorsOutOfDate reads their stamps and ApplyAnchors their
        // sides.
        for (Side s : {Side::Left, Side::Bottom, Side::Right, Side::Top}) {
            Transform* target = Refs(s).target->Get();
            if (!target || target == GetTransform() || target == last) continue;
            last = target;
            if (auto* tr = target->GetGameObject()->GetComponent<UIRect>()) tr->Resolve(pass);
        }
        if (!m_AnchoredOnce || AnchorsOutOfDate()) {
            ApplyAnchors(pass);
            m_LayoutDirty = false;
            // Taken after ApplyAnchors, whose OnAnchor may stamp this rect and mark it dirty
            // again. A target stamped later than this causes a new anchoring: anchored at 12, a
            // target stamped 9 is old news, one stamped 15 is not.
            m_AnchoredAt = NextLayoutStamp();
        }
    }
    OnLayout();
    // Read, so the transform's next move is reported again.
    GetTransform()->GetPosition();
    s_Resolving = outer;
}

bool UIRect::AnchorsOutOfDate() const {
    if (m_LayoutDirty) return true;
    const UIModule* m = UIModule::Get();
    if (!m || m->GetLayoutStampOfAll() > m_AnchoredAt) return true;
    const Transform* last = nullptr;
    for (Side s : {Side::Left, Side::Bottom, Side::Right, Side::Top}) {
        const Transform* target = const_cast<UIRect*>(this)->Refs(s).target->Get();
        if (!target || target == GetTransform() || target == last) continue;
        last = target;
        GameObject* go = target->GetGameObject();
        // A rect that is not laid out (disabled) is not followed: it counts as changed.
        if (const UIRect* widget = go->GetComponent<UIWidget>()) {
            if (widget->m_LayoutStamp > m_AnchoredAt || !widget->IsActiveAndEnabled()) return true;
        } else if (const UIRect* panel = go->GetComponent<UIRect>()) {
            // A panel without clipping fills its camera's view.
            if (panel->m_LayoutStamp > m_AnchoredAt || m->GetViewStamp() > m_AnchoredAt ||
                !panel->IsActiveAndEnabled())
                return true;
        } else if (go->GetComponent<UICamera>() || go->GetComponent<UIRoot>()) {
            // Cameras and roots carry no layout stamp of their own here, so the module's common
            // view stamp stands in for them.
            if (m->GetViewStamp() > m_AnchoredAt) return true;
        } else {
            // A plain transform has no stamp to compare, so its followers are anchored again
            // whenever they are resolved.
            return true;
        }
    }
    return false;
}

void UIRect::MarkLayoutChanged() {
    m_LayoutDirty = true;
    // Rects anchored to this one compare this stamp with their own m_AnchoredAt, so it must rise
    // with each change.
    m_LayoutStamp = NextLayoutStamp();
    RequestLayout();
}

void UIRect::RequestLayout() {
    // Setters called during this rect's own layout must not queue it again, or each layout would
    // bring about another. The stamp has been raised already, so its followers still notice.
    if (s_Resolving == this) return;
    if (auto* m = UIModule::Get()) m->QueueRect(this);
}

void UIRect::OnTransformMoved(Transform* t) {
    bool rect = false;
    for (Component* c : t->GetGameObject()->GetComponentList()) {
        // A cheap test that skips components of other kinds before the cast.
        if (!c->HasHooks(kKindUIRect)) continue;
        if (auto* r = ComponentCast<UIRect>(c)) {
            rect = true;
            r->MarkLayoutChanged();
            r->m_ParentsMoved = true;
            // A move may have put the widget under another panel, so its panel is looked up again
            // too.
            if (auto* m = UIModule::Get()) m->QueuePanelSearch(r);
        }
    }
    // A plain transform that rects are anchored to: they follow it.
    if (!rect) {
        if (auto* m = UIModule::Get()) m->TargetMoved(t);
    }
}

void UIRect::IndexAnchors() {
    UnindexAnchors();
    UIModule* m = UIModule::Get();
    // Only registered rects are indexed, which is why OnEnable calls AddRect before IndexAnchors.
    if (!m || !m_Registered) return;
    int k = 0;
    for (Side s : {Side::Left, Side::Bottom, Side::Right, Side::Top}) {
        Transform* target = Refs(s).target->Get();
        if (!target || target == GetTransform()) continue;
        // A target shared by several sides is added once, so that removing it once is enough.
        // UnindexAnchors has cleared the array, so no old entry can match.
        if (std::find(std::begin(m_IndexedTargets), std::end(m_IndexedTargets), target) !=
            std::end(m_IndexedTargets))
            continue;
        m_IndexedTargets[k++] = target;
        m->AddDependent(target, this);
        // Its moves are reported, so the rects anchored to it follow (a rect target already is).
        target->m_MoveWatchBits |= 1u << kMoveBit;
    }
}

// Works from the remembered targets, not the anchor fields, which may already hold new values by
// now.
void UIRect::UnindexAnchors() {
    UIModule* m = UIModule::Get();
    for (const Transform*& t : m_IndexedTargets) {
        if (t && m) m->RemoveDependent(t, this);
        t = nullptr;
    }
}

// The module's lists and dependents hold plain pointers to the rect, so they are cleared even if
// OnDisable has run.
UIRect::~UIRect() {
    UnindexAnchors();
    if (auto* m = UIModule::Get()) m->ForgetRect(this);
}

void UIRect::OnEnable() {
    // Anchors are applied afresh after enabling, as the targets may have moved while the rect was
    // not following them.
    m_AnchoredOnce = false;
    m_ParentsMoved = true;
    GetTransform()->m_MoveWatchBits |= 1u << kMoveBit;
    if (auto* m = UIModule::Get()) m->AddRect(this);
    IndexAnchors();
    MarkLayoutChanged();
}

void UIRect::OnDisable() {
    UnindexAnchors();
    if (auto* m = UIModule::Get()) m->RemoveRect(this);
}

}  // namespace engine
