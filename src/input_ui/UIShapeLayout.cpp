// Layouts by the shape of the screen.
#include "input_ui/UIShapeLayout.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/os/DeviceInfo.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/VirtualInputs.h"

// Chooses a layout for the current view and device and writes it to the object's transform,
// widget, hit area and anchors. Awake records the authored layout, Start adds anchors set since
// then, and Update compares the shape each frame but lays out again only when it differs. Each
// layout is worked out from the authored values, not from the previous layout, so changing back
// and forth does not add up. Flags from the last layout tell which parts have to be put back.
ENGINE_REGISTER_COMPONENT(UIShapeLayout)

namespace {
using Side = engine::UIRect::Side;
// This order is shared by the authored anchor arrays and by rel and abs in ApplyFor: index i has
// to mean the same side in all of them.
constexpr Side kSides[4] = {Side::Left, Side::Bottom, Side::Right, Side::Top};
}  // namespace

void UIShapeLayout::Variant::DescribeFields(engine::FieldTable<Variant>& f) {
    ENGINE_FIELD(f, m_Orientation);
    ENGINE_FIELD(f, m_MinViewWidth);
    ENGINE_FIELD(f, m_MaxViewWidth);
    ENGINE_FIELD(f, m_Devices);
    ENGINE_FIELD(f, m_SetPosition);
    ENGINE_FIELD(f, m_Position);
    ENGINE_FIELD(f, m_SetScale);
    ENGINE_FIELD(f, m_Scale);
    ENGINE_FIELD(f, m_Width);
    ENGINE_FIELD(f, m_Height);
    ENGINE_FIELD(f, m_HitSize);
    ENGINE_FIELD(f, m_SetAnchors);
    ENGINE_FIELD(f, m_LeftRelative);
    ENGINE_FIELD(f, m_LeftAbsolute);
    ENGINE_FIELD(f, m_BottomRelative);
    ENGINE_FIELD(f, m_BottomAbsolute);
    ENGINE_FIELD(f, m_RightRelative);
    ENGINE_FIELD(f, m_RightAbsolute);
    ENGINE_FIELD(f, m_TopRelative);
    ENGINE_FIELD(f, m_TopAbsolute);
}

void UIShapeLayout::DescribeFields(engine::FieldTable<UIShapeLayout>& f) {
    ENGINE_FIELD(f, m_Variants);
    ENGINE_FIELD(f, m_KeepToEdge);
}

bool UIShapeLayout::Holds(const Variant& v, const Shape& shape) {
    // A square view counts as landscape.
    const bool portrait = shape.viewWidth < shape.viewHeight;
    if (v.m_Orientation == Orientation::Portrait && !portrait) return false;
    if (v.m_Orientation == Orientation::Landscape && portrait) return false;
    if (v.m_MinViewWidth > 0 && shape.viewWidth < static_cast<float>(v.m_MinViewWidth)) return false;
    // The upper end is exclusive, so a variant up to 900 and another from 900 never both hold
    // through their widths.
    if (v.m_MaxViewWidth > 0 && shape.viewWidth >= static_cast<float>(v.m_MaxViewWidth)) return false;
    switch (v.m_Devices) {
        case Devices::Any:
            return true;
        case Devices::Touch:
            return shape.touch;
        case Devices::NotTouch:
            return !shape.touch;
        case Devices::NotTV:
            return !shape.tv;
    }
    return true;
}

// The result is shared by all layouts and describes the device only: its view size stays at the
// design size, and Apply fills in the real one on its own copy.
UIShapeLayout::Shape UIShapeLayout::DeviceShape() {
    // Every layout asks each frame; the model rarely changes.
    static Shape shape;
    static bool known = false;
    static uint32_t version = 0;
    // The flag makes the first call read the model even if the engine's version number is still 0
    // then.
    if (!known || engine::DeviceInfo::GetModelVersion() != version) {
        known = true;
        version = engine::DeviceInfo::GetModelVersion();
        const std::string& model = engine::DeviceInfo::GetModel();
        shape.tv = ControllerMapping::IsFireTVModel(model);
        // A TV box is ruled out first, so touch and tv are never both true; a desktop has neither.
        shape.touch = !shape.tv && !VirtualInputs::IsRunningOnDesktop();
    }
    return shape;
}

void UIShapeLayout::Awake() {
    // Before anything moves the object (a slide-in resets its tween when it is shown).
    Capture();
}

void UIShapeLayout::Start() {
    // Anchors another component set after this one woke (the on-screen controls anchor their
    // layout to the UI root when they wake) are the authored ones too.
    if (const engine::UIRect* rect = Rect()) {
        // Only when Awake found no anchor target on any side. A single target means the anchors
        // were already recorded, and reading them again could mix in values a variant has since
        // applied.
        bool none = true;
        for (const auto& target : m_Authored.anchorTargets) none = none && !target;
        for (int i = 0; none && i < 4; ++i) {
            const engine::UIRect::Anchor a = rect->GetAnchor(kSides[i]);
            m_Authored.anchorTargets[i] = a.target;
            m_Authored.anchorRelative[i] = a.relative;
            m_Authored.anchorAbsolute[i] = a.absolute;
        }
    }
    Apply();
}

void UIShapeLayout::Update() {
    Apply();
}

void UIShapeLayout::Apply() {
    Shape shape = DeviceShape();
    // Looked up again on each call until a root is found. Without one the view keeps the design
    // size, so EdgeShift moves nothing.
    if (!m_Root) m_Root = GetComponentInParent<engine::UIRoot>();
    if (const engine::UIRoot* root = m_Root.Get()) {
        const engine::Vector2 size = root->GetActiveSize();
        shape.viewWidth = size.x;
        shape.viewHeight = size.y;
    }
    // The flag forces the first layout even when the shape equals the default m_Shape, as on a
    // desktop with a 1280 x 720 view.
    if (m_HasShape && shape == m_Shape) return;
    m_HasShape = true;
    m_Shape = shape;
    ApplyFor(shape);
}

engine::UIRect* UIShapeLayout::Rect() {
    if (auto* w = GetComponent<engine::UIWidget>()) return w;
    return GetComponent<engine::UIRect>();
}

// Has to run before the first ApplyFor, which moves the object and would otherwise have its own
// result recorded as authored.
void UIShapeLayout::Capture() {
    const engine::Transform* t = GetTransform();
    m_Authored.position = t->GetLocalPosition();
    m_Authored.scale = t->GetLocalScale();
    if (const auto* w = GetComponent<engine::UIWidget>()) {
        m_Authored.width = w->GetWidth();
        m_Authored.height = w->GetHeight();
    }
    if (const engine::UIRect* rect = Rect()) {
        for (int i = 0; i < 4; ++i) {
            const engine::UIRect::Anchor a = rect->GetAnchor(kSides[i]);
            m_Authored.anchorTargets[i] = a.target;
            m_Authored.anchorRelative[i] = a.relative;
            m_Authored.anchorAbsolute[i] = a.absolute;
        }
    }
    if (const auto* hit = GetComponent<engine::UIHitArea>()) m_Authored.hitSize = hit->GetSize();
    if (const auto* tween = GetComponent<engine::TweenPosition>()) {
        m_Authored.tweenFrom = tween->m_From;
        m_Authored.tweenTo = tween->m_To;
    }
}

// Half the size difference, because positions count from the middle of the view. In a view 1260
// tall dy is 270: an object authored at y -320, 40 above the bottom edge at -360, goes to -590, 40
// above the new edge at -630. A view smaller than the design gives negative values and moves the
// object inwards.
engine::Vector3 UIShapeLayout::EdgeShift(const Shape& shape) const {
    const float dx = (shape.viewWidth - kDesignWidth) * 0.5f, dy = (shape.viewHeight - kDesignHeight) * 0.5f;
    switch (m_KeepToEdge) {
        case Edge::None:
            return {};
        case Edge::Bottom:
            return {0.0f, -dy, 0.0f};
        case Edge::Top:
            return {0.0f, dy, 0.0f};
        case Edge::Left:
            return {-dx, 0.0f, 0.0f};
        case Edge::Right:
            return {dx, 0.0f, 0.0f};
        case Edge::BottomLeft:
            return {-dx, -dy, 0.0f};
        case Edge::BottomRight:
            return {dx, -dy, 0.0f};
        case Edge::TopLeft:
            return {-dx, dy, 0.0f};
        case Edge::TopRight:
            return {dx, dy, 0.0f};
    }
    return {};
}

// The first variant that holds wins, so narrower conditions have to stand before broader ones in
// the list.
void UIShapeLayout::ApplyFor(const Shape& shape) {
    m_Applied = -1;
    for (size_t i = 0; i < m_Variants.size(); ++i) {
        if (Holds(m_Variants[i], shape)) {
            m_Applied = static_cast<int>(i);
            break;
        }
    }
    const Variant* v = m_Applied >= 0 ? &m_Variants[static_cast<size_t>(m_Applied)] : nullptr;
    engine::Transform* t = GetTransform();

    // The place: where the transform is now moves by as much as the place does, so a running
    // slide keeps going from where it is.
    const engine::Vector3 place =
        (v && v->m_SetPosition ? v->m_Position : m_Authored.position) + EdgeShift(shape);
    if (auto* tween = GetComponent<engine::TweenPosition>()) {
        // The tween's ends move from their authored values, but the transform moves from the place
        // last applied. With ends -200 and 0, the object at -50 and the place going from 0 to 100,
        // the ends become -100 and 100 and the object 50: still three quarters of the way.
        const engine::Vector3 shift = place - m_Authored.position;
        const engine::Vector3 now = t->GetLocalPosition();
        // m_LastPlace holds nothing useful until the first layout is done.
        const engine::Vector3 before = m_Placed ? m_LastPlace : m_Authored.position;
        tween->m_From = m_Authored.tweenFrom + shift;
        tween->m_To = m_Authored.tweenTo + shift;
        t->SetLocalPosition(now + (place - before));
    } else {
        t->SetLocalPosition(place);
    }
    m_Placed = true;
    m_LastPlace = place;

    // Scale and size are left alone unless a variant changes them (a tween may drive the scale).
    const bool scaled = v && v->m_SetScale;
    // The second condition restores the authored scale once, when a scaling variant stops
    // applying; after that the scale is left to others again.
    if (scaled || m_Scaled) t->SetLocalScale(scaled ? v->m_Scale : m_Authored.scale);
    m_Scaled = scaled;
    const bool sized = v && (v->m_Width > 0 || v->m_Height > 0);
    if (auto* w = GetComponent<engine::UIWidget>(); w && (sized || m_Sized)) {
        // A variant may set one side only; the other returns to its authored size, not to what the
        // previous variant gave it.
        const int width = v && v->m_Width > 0 ? v->m_Width : m_Authored.width;
        const int height = v && v->m_Height > 0 ? v->m_Height : m_Authored.height;
        if (width != w->GetWidth() || height != w->GetHeight()) w->SetDimensions(width, height);
    }
    m_Sized = sized;
    // A hit area that follows its widget is left to it.
    auto* hit = GetComponent<engine::UIHitArea>();
    const auto* widget = GetComponent<engine::UIWidget>();
    if (hit && !(widget && widget->GetAutoResizeHitArea())) {
        // No flag is kept here: the size is worked out in full every time, so leaving a variant
        // restores the authored one.
        engine::Vector2 size = m_Authored.hitSize;
        if (v && v->m_HitSize.x > 0.0f) size.x = v->m_HitSize.x;
        if (v && v->m_HitSize.y > 0.0f) size.y = v->m_HitSize.y;
        if (size != hit->GetSize()) hit->SetSize(size);
    }
    if (engine::UIRect* rect = Rect()) {
        for (int i = 0; i < 4; ++i) {
            engine::Transform* target = m_Authored.anchorTargets[i].Get();
            // A side without an authored target stays unanchored, even under a variant that sets
            // anchors.
            if (!target) continue;
            float relative = m_Authored.anchorRelative[i];
            int absolute = m_Authored.anchorAbsolute[i];
            if (v && v->m_SetAnchors) {
                const float rel[4] = {v->m_LeftRelative, v->m_BottomRelative, v->m_RightRelative,
                                      v->m_TopRelative};
                const int abs[4] = {v->m_LeftAbsolute, v->m_BottomAbsolute, v->m_RightAbsolute,
                                    v->m_TopAbsolute};
                relative = rel[i];
                absolute = abs[i];
            }
            // Written only on a difference, so an anchor that is already right is not set again.
            const engine::UIRect::Anchor now = rect->GetAnchor(kSides[i]);
            if (now.target != target || now.relative != relative || now.absolute != absolute)
                rect->SetAnchor(kSides[i], target, relative, absolute);
        }
    }
}
