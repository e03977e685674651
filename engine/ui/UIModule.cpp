// UI registry, layout pass and drawing.
#include "engine/ui/UIModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreenCanvas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Keeps the registry of UI objects, lays them out and draws them. Changed rects are queued;
// LayoutNow finds panels for waiting widgets, resolves the queued rects together with those
// anchored to them, and sorts the draw order if it went stale. DrawOverlay then walks the sorted
// panels for one camera, works out each clip and passes widgets on to DrawWidget and DrawQuad. The
// lists and queues hold bare pointers, so an object has to be taken out of them before it is
// destroyed.
ENGINE_BUILTIN_MODULE(UIModule, 300)

namespace {
UIModule* s_Instance = nullptr;

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

bool IsWhole(float v) {
    // Allows for float error: 12.00005 counts as whole, 12.5 does not.
    return std::fabs(v - std::round(v)) < 1e-4f;
}

IntRect Intersect(const IntRect& a, const IntRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a size of 0, never a negative one: x ranges 0..10 and
    // 20..30 give x0 = 20, x1 = 10 and a width of 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

UIModule::UIModule() {
    s_Instance = this;
    Transform::SetMoveListener(UIRect::kMoveBit, &UIRect::OnTransformMoved);
    UICamera::ResetStatics();
}

UIModule::~UIModule() {
    // m_OverlayOn is used only if it is still the current render module; otherwise it may point to
    // one already destroyed.
    if (m_OverlayOn && RenderModule::Get() == m_OverlayOn) m_OverlayOn->RemoveCameraOverlay(this);
    // A newer module may have taken the slot, and the old one must not clear it.
    if (s_Instance == this) s_Instance = nullptr;
}

UIModule* UIModule::Get() {
    return s_Instance;
}

// ------------------------------------------------------------ registry

void UIModule::AddRect(UIRect* r) {
    AddOnce(m_Rects, r);
    r->m_Registered = true;
    if (auto* p = ComponentCast<UIPanel>(r)) {
        AddOnce(m_Panels, p);
        m_OrderDirty = true;
    }
}

void UIModule::RemoveRect(UIRect* r) {
    std::erase(m_Rects, r);
    r->m_Registered = false;
    m_AllStamp = UIRect::NextLayoutStamp();
    // What is anchored to it counts it as changed.
    TargetMoved(r->GetTransform());
    if (auto* p = ComponentCast<UIPanel>(r)) {
        std::erase(m_Panels, p);
        // Widgets that still refer to this panel are queued to find another. The list dates from
        // the last BuildDrawOrder, so a widget in it may have moved to a different panel since;
        // that one keeps its reference.
        for (UIWidget* w : p->m_Widgets) {
            if (w->m_Panel.Raw() == p) {
                w->m_Panel.Reset();
                QueuePanelSearch(w);
            }
        }
        p->m_Widgets.clear();
        m_OrderDirty = true;
    }
}

void UIModule::AddWidget(UIWidget* w) {
    AddOnce(m_Widgets, w);
    QueuePanelSearch(w);
    m_OrderDirty = true;
}

void UIModule::RemoveWidget(UIWidget* w) {
    std::erase(m_Widgets, w);
    // FindPanels dereferences what is queued, so a waiting pointer has to leave with the widget.
    if (w->m_PanelQueued) {
        std::erase(m_PanelQueue, w);
        w->m_PanelQueued = false;
    }
    // The rest of its panel's widgets stay in order.
    if (UIPanel* p = w->m_Panel.Get()) std::erase(p->m_Widgets, w);
}

void UIModule::LayerChanged(GameObject*) {
    m_AllStamp = UIRect::NextLayoutStamp();
    m_AllDirty = true;
}

void UIModule::AddRoot(UIRoot* r) {
    AddOnce(m_Roots, r);
}

void UIModule::RemoveRoot(UIRoot* r) {
    std::erase(m_Roots, r);
}

void UIModule::AddCamera(UICamera* c) {
    AddOnce(m_Cameras, c);
}

void UIModule::RemoveCamera(UICamera* c) {
    std::erase(m_Cameras, c);
}

void UIModule::AddPanelObject(UIPanel* p) {
    // Keyed by object so that FindPanels can test each parent with one lookup. The flag makes the
    // next search cover all widgets, because the new panel may sit between a widget and the panel
    // it had.
    AddOnce(m_PanelObjects[p->GetGameObject()], p);
    m_PanelsChanged = true;
}

void UIModule::RemovePanelObject(UIPanel* p) {
    auto it = m_PanelObjects.find(p->GetGameObject());
    if (it == m_PanelObjects.end()) return;
    m_PanelsChanged = true;
    std::erase(it->second, p);
    // Empty lists are dropped, so a key that is present has at least one panel.
    if (it->second.empty()) m_PanelObjects.erase(it);
}

void UIModule::AddHitArea(UIHitArea* h) {
    AddOnce(m_HitAreas, h);
}

void UIModule::RemoveHitArea(UIHitArea* h) {
    std::erase(m_HitAreas, h);
}

void UIModule::QueueRect(UIRect* r) {
    // The flag keeps the queue free of duplicates without a search. Whatever takes a rect out of
    // the queue has to clear it, or the rect could not be queued again.
    if (r->m_Queued) return;
    r->m_Queued = true;
    m_Queue.push_back(r);
}

void UIModule::QueuePanelSearch(UIRect* r) {
    if (r->m_PanelQueued) return;
    r->m_PanelQueued = true;
    m_PanelQueue.push_back(r);
}

void UIModule::ForgetRect(UIRect* r) {
    if (r->m_Queued) std::erase(m_Queue, r);
    if (r->m_PanelQueued) std::erase(m_PanelQueue, r);
    // m_Work has no flag, so it is searched each time. It can hold the rect when one is forgotten
    // in the middle of a layout.
    std::erase(m_Work, r);
    r->m_Queued = false;
    r->m_PanelQueued = false;
}

void UIModule::TargetMoved(const Transform* t) {
    auto it = m_Dependents.find(t);
    if (it == m_Dependents.end()) return;
    for (UIRect* r : it->second) QueueRect(r);
}

void UIModule::AddDependent(const Transform* target, UIRect* r) {
    // Anchors are kept in reverse, from the target to the rects that follow it, so TargetMoved and
    // ResolveWork can pass a change on without going through all rects.
    AddOnce(m_Dependents[target], r);
}

void UIModule::RemoveDependent(const Transform* target, UIRect* r) {
    auto it = m_Dependents.find(target);
    if (it == m_Dependents.end()) return;
    std::erase(it->second, r);
    if (it->second.empty()) m_Dependents.erase(it);
}

// ------------------------------------------------------------ layout

void UIModule::LayoutNow() {
    // Tried at each layout until a render module exists, then done once.
    if (!m_OverlayOn) {
        if (auto* r = RenderModule::Get()) {
            r->AddCameraOverlay(this);
            m_OverlayOn = r;
        }
    }
    // Rects are marked with this number (m_WorkPass, m_ResolvePass), so raising it makes the marks
    // of earlier passes void without clearing them.
    ++m_Pass;
    m_LastLaidOut = 0;
    // Walks a copy, so a camera added or removed from within Sync cannot invalidate the iterators.
    for (UICamera* c : std::vector<UICamera*>(m_Cameras)) c->Sync();
    m_ViewsScratch.clear();
    for (UICamera* c : m_Cameras) {
        const Camera* cam = c->GetCamera();
        // An inactive camera is listed with an empty mask, so switching it on or off makes the
        // list differ, just as a moved view does, and all rects are laid out again.
        m_ViewsScratch.push_back(
            {c->GetWorldView(), cam && cam->IsActiveAndEnabled() ? cam->GetCullingMask() : 0u});
    }
    for (UIRoot* r : m_Roots) m_ViewsScratch.push_back({r->GetWorldView(), 0u});
    if (m_ViewsScratch != m_Views) {
        m_Views.swap(m_ViewsScratch);
        m_ViewStamp = UIRect::NextLayoutStamp();
        m_AllDirty = true;
    }
    // With nothing pending, a layout ends here, having cost only the camera sync and the
    // comparison of views.
    if (!m_AllDirty && !m_PanelsChanged && !m_OrderDirty && m_Queue.empty() && m_PanelQueue.empty()) return;

    // Panels added during the walk (to widgets without one) count for the next layout.
    const bool panelsChanged = m_PanelsChanged;
    m_PanelsChanged = false;
    FindPanels(panelsChanged);

    m_Work.clear();
    if (m_AllDirty) {
        m_AllDirty = false;
        // The full pass covers the queued rects as well. Their flags have to be cleared with the
        // queue, or QueueRect would ignore them from then on.
        for (UIRect* r : m_Queue) r->m_Queued = false;
        m_Queue.clear();
        m_Work = m_Rects;
    } else {
        m_Work.swap(m_Queue);
        // Cleared before resolving, so a rect that changes during the pass can be queued again.
        for (UIRect* r : m_Work) r->m_Queued = false;
    }
    m_LastLaidOut = ResolveWork();
    // Rects that changed during the pass and were not laid out by it yet (a moved parent's
    // children); the rest wait for the next layout.
    for (int round = 0; round < 4 && !m_Queue.empty(); ++round) {
        m_Work.clear();
        // The predicate moves while it tests: a rect it returns true for goes into m_Work. One
        // already resolved in this pass stays queued, so two rects that keep moving each other
        // cannot be laid out over and over here.
        std::erase_if(m_Queue, [this](UIRect* r) {
            if (r->m_ResolvePass == m_Pass) return false;
            r->m_Queued = false;
            m_Work.push_back(r);
            return true;
        });
        if (m_Work.empty()) break;
        m_LastLaidOut += ResolveWork();
    }
    m_Work.clear();

    // Comes last because FindPanels may have given widgets another panel and marked the order
    // stale.
    if (m_OrderDirty) BuildDrawOrder();
}

void UIModule::FindPanels(bool all) {
    // Refs instead of pointers, checked again at use, since adding a panel below can run other
    // code while the list is being walked.
    std::vector<Ref<UIWidget>> widgets;
    if (all) {
        widgets.assign(m_Widgets.begin(), m_Widgets.end());
        for (UIRect* r : m_PanelQueue) r->m_PanelQueued = false;
        m_PanelQueue.clear();
    } else {
        for (UIRect* r : m_PanelQueue) {
            r->m_PanelQueued = false;
            if (auto* w = ComponentCast<UIWidget>(r); w && w->m_Registered) widgets.emplace_back(w);
        }
        m_PanelQueue.clear();
    }
    if (widgets.empty()) return;
    // The panel of each transform met, so siblings share one walk up the tree (a whole walk only:
    // the few widgets that moved walk up on their own).
    m_PanelOf.clear();
    std::vector<const Transform*> walked;
    for (auto& ref : widgets) {
        UIWidget* w = ref.Get();
        if (!w || w->IsDestroyRequested()) continue;
        // The panel found before holds while no parent moved and no panel came or went.
        if (UIPanel* known = w->m_Panel.Get();
            known && !all && !w->m_ParentsMoved && !known->IsDestroyRequested())
            continue;
        w->m_ParentsMoved = false;
        UIPanel* panel = nullptr;
        walked.clear();
        // Starts at the widget's own object, so a panel there counts, and the nearest one upward
        // wins.
        for (const Transform* t = w->GetTransform(); t; t = t->GetParent()) {
            if (all) {
                // After the first of several siblings has walked up, the others stop at their
                // common parent, one step above themselves.
                if (auto it = m_PanelOf.find(t); it != m_PanelOf.end()) {
                    panel = it->second;
                    break;
                }
                walked.push_back(t);
            }
            auto found = m_PanelObjects.find(t->GetGameObject());
            if (found != m_PanelObjects.end()) {
                for (UIPanel* p : found->second) {
                    // A panel about to be destroyed is passed over, and the walk goes on to the
                    // next parent if the object has no other.
                    if (!p->IsDestroyRequested()) {
                        panel = p;
                        break;
                    }
                }
                if (panel) break;
            }
        }
        for (const Transform* t : walked) m_PanelOf[t] = panel;
        if (!panel) {
            GameObject* top = w->GetTransform()->GetRoot()->GetGameObject();
            Log::Debug("a widget without a panel: adding one to " + top->GetName(), "UI");
            panel = top->AddComponent<UIPanel>();
            // The null answers just stored stop being true once the top object has a panel.
            m_PanelOf.clear();
        }
        if (w->m_Panel.Raw() != panel) m_OrderDirty = true;
        w->m_Panel = panel;
    }
}

size_t UIModule::ResolveWork() {
    // Every rect anchored to one of the work, and to those, and so on.
    for (UIRect* r : m_Work) r->m_WorkPass = m_Pass;
    // The list grows while it is walked, so the loop goes by index: with B anchored to A and C to
    // B, {A} becomes {A, B, C}. The m_WorkPass mark lets each rect in once, which also ends a ring
    // of anchors.
    for (size_t i = 0; i < m_Work.size(); ++i) {
        auto it = m_Dependents.find(m_Work[i]->GetTransform());
        if (it == m_Dependents.end()) continue;
        for (UIRect* d : it->second) {
            if (d->m_WorkPass == m_Pass) continue;
            d->m_WorkPass = m_Pass;
            m_Work.push_back(d);
        }
    }
    // Only the enabled ones, in creation order.
    std::erase_if(m_Work, [](const UIRect* r) { return !r->m_Registered || r->IsDestroyRequested(); });
    std::sort(m_Work.begin(), m_Work.end(),
              [](const UIRect* a, const UIRect* b) { return a->GetSerial() < b->GetSerial(); });
    // A copy of Refs, because Resolve may lead to ForgetRect, which erases from m_Work, or to the
    // end of a rect further on.
    std::vector<Ref<UIRect>> rects(m_Work.begin(), m_Work.end());
    size_t n = 0;
    for (auto& ref : rects) {
        if (UIRect* r = ref.Get(); r && !r->IsDestroyRequested()) {
            r->Resolve(m_Pass);
            ++n;
        }
    }
    return n;
}

void UIModule::BuildDrawOrder() {
    m_OrderDirty = false;
    // The lists are rebuilt from m_Widgets, so a widget that is inactive, or whose panel is, ends
    // up in none of them and is not drawn.
    for (UIPanel* p : m_Panels) p->m_Widgets.clear();
    for (UIWidget* w : m_Widgets) {
        if (w->IsDestroyRequested() || !w->IsActiveAndEnabled()) continue;
        UIPanel* p = w->m_Panel.Get();
        if (p && p->IsActiveAndEnabled()) p->m_Widgets.push_back(w);
    }
    for (UIPanel* p : m_Panels) {
        std::stable_sort(p->m_Widgets.begin(), p->m_Widgets.end(), [](const UIWidget* a, const UIWidget* b) {
            // Lower depths are drawn first and lie underneath; at equal depth the widget with the
            // lower serial does.
            if (a->GetDepth() != b->GetDepth()) return a->GetDepth() < b->GetDepth();
            return a->GetSerial() < b->GetSerial();
        });
    }
    std::stable_sort(m_Panels.begin(), m_Panels.end(), UIPanel::DrawsBefore);
}

void UIModule::Render() {
    // Only lays out; the drawing comes through DrawOverlay, for which LayoutNow adds this module
    // as a camera overlay.
    LayoutNow();
}

std::vector<UIWidget*> UIModule::GetDrawOrder(const UICamera& camera) const {
    std::vector<UIWidget*> out;
    const Camera* cam = camera.GetCamera();
    if (!cam) return out;
    uint32_t mask = cam->GetCullingMask();
    for (UIPanel* p : m_Panels) {
        // Bit n of the mask stands for layer n: a mask of 32 lets only layer 5 through.
        if (!p->IsActiveAndEnabled() || !((mask >> p->GetGameObject()->GetLayer()) & 1u)) continue;
        for (UIWidget* w : p->m_Widgets) {
            if (w->IsVisible() && !w->IsDestroyRequested()) out.push_back(w);
        }
    }
    return out;
}

// ------------------------------------------------------------ drawing

void UIModule::DrawOverlay(Camera& camera, DrawContext& ctx) {
    // A camera with neither component gets no UI drawn over it.
    if (!camera.GetGameObject()->GetComponent<UICamera>() &&
        !camera.GetGameObject()->GetComponent<UIScreenCanvas>())
        return;
    RenderDevice& device = *ctx.device;
    IntRect vp;
    camera.BuildView(device.Width(), device.Height(), vp);
    uint32_t mask = camera.GetCullingMask();
    // This list and the widget list below are copied, so changes made to them while a widget is
    // filled do not disturb the loops.
    for (UIPanel* p : std::vector<UIPanel*>(m_Panels)) {
        if (!p->IsActiveAndEnabled() || p->IsDestroyRequested() ||
            !((mask >> p->GetGameObject()->GetLayer()) & 1u))
            continue;
        if (p->m_Widgets.empty()) continue;
        IntRect clip = vp;
        bool clipped = false;
        // Clipping nests: each clipping panel from this one up to the root narrows the rectangle,
        // so a child panel cannot draw outside its parent's clip.
        for (const Transform* t = p->GetTransform(); t; t = t->GetParent()) {
            auto* cp = t->GetGameObject()->GetComponent<UIPanel>();
            if (!cp || !cp->HasClipping()) continue;
            clipped = true;
            Vector3 c[4];
            cp->GetWorldCorners(c);
            Vector2 a = ctx.view.ToDevice(c[1]), b = ctx.view.ToDevice(c[3]);
            int x0 = static_cast<int>(std::round(std::min(a.x, b.x)));
            int y0 = static_cast<int>(std::round(std::min(a.y, b.y)));
            int x1 = static_cast<int>(std::round(std::max(a.x, b.x)));
            int y1 = static_cast<int>(std::round(std::max(a.y, b.y)));
            clip = Intersect(clip, {x0, y0, x1 - x0, y1 - y0});
        }
        if (clip.w <= 0 || clip.h <= 0) continue;
        device.SetClip(&clip);
        for (UIWidget* w : std::vector<UIWidget*>(p->m_Widgets)) {
            if (!w->IsActiveAndEnabled() || w->IsDestroyRequested()) continue;
            // Wholly outside the clipping: not filled (a label's text is not even drawn).
            if (clipped && !w->IsVisible()) continue;
            DrawWidget(*w, ctx);
        }
    }
    // Back to the camera's whole view, or the last panel's clip would also cut the debug outline.
    device.SetClip(&vp);
    if (const UICamera* ui = camera.GetGameObject()->GetComponent<UICamera>(); ui && ui->m_Debug)
        DrawRaycastDebug(ctx);
}

UILabel* UIModule::RaycastDebugLabel() {
    // Made at first need and then reused; if the object is gone, another is made.
    if (GameObject* go = m_RaycastLabel.Get()) return go->GetComponent<UILabel>();
    GameObject* go = GameObject::Create("UIRaycastDebugName");
    Application::Current().DontDestroyOnLoad(go);
    auto* label = go->AddComponent<UILabel>();
    label->SetOverflow(UILabel::Overflow::ResizeFreely);
    label->SetFontSize(16);
    label->SetPivot(UIPivot::BottomLeft);
    label->SetColor(Color{1.0f, 0.0f, 1.0f, 1.0f});
    label->SetEffect(UILabel::Effect::Shadow);
    // Object names are shown as they are, even if part of one reads like a colour code.
    label->SetSupportEncoding(false);
    m_RaycastLabel = go;
    return label;
}

// The outline of the hit area under the pointer in magenta, its object's name above it.
void UIModule::DrawRaycastDebug(DrawContext& ctx) {
    GameObject* hit = UICamera::GetRaycastDebugObject();
    const UIHitArea* area = hit ? hit->GetComponent<UIHitArea>() : nullptr;
    if (!area) return;
    const Rect world = area->GetWorldRect();
    const Vector2 a = ctx.view.ToDevice({world.xMin(), world.yMin(), 0.0f});
    const Vector2 b = ctx.view.ToDevice({world.xMax(), world.yMax(), 0.0f});
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y), x1 = std::max(a.x, b.x),
                y1 = std::max(a.y, b.y);
    const Color32 magenta{255, 0, 255, 255};
    RenderDevice& device = *ctx.device;
    // Four bars, 2 device pixels thick, lying inside the rectangle's edges.
    device.FillRect({x0, y0, x1 - x0, 2.0f}, magenta, BlendMode::None);
    device.FillRect({x0, y1 - 2.0f, x1 - x0, 2.0f}, magenta, BlendMode::None);
    device.FillRect({x0, y0, 2.0f, y1 - y0}, magenta, BlendMode::None);
    device.FillRect({x1 - 2.0f, y0, 2.0f, y1 - y0}, magenta, BlendMode::None);

    UILabel* label = RaycastDebugLabel();
    if (!label) return;
    // In the hit object's UI units: the scale of its root, just above the outline's top left.
    const UIRoot* root = hit->GetComponentInParent<UIRoot>();
    const float scale = root ? root->GetTransform()->GetLossyScale().x : 1.0f;
    Transform* t = label->GetTransform();
    t->SetLocalScale({scale, scale, 1.0f});
    t->SetPosition({world.xMin(), world.yMax() + 2.0f * scale, 0.0f});
    label->SetText(hit->GetName());
    // Called for its effect: the new name is laid out and the label resized now, before DrawWidget
    // asks for its geometry.
    label->GetLayout();
    DrawWidget(*label, ctx);
}

void UIModule::DrawWidget(UIWidget& w, DrawContext& ctx) {
    float alpha = w.GetFinalAlpha();
    // At 0.001 the alpha is about a quarter of one step of 255, so nothing would show and the
    // geometry is not asked for.
    if (alpha <= 0.001f) return;
    const UIGeometry& g = w.GetGeometry();
    if (g.Empty()) return;
    const Transform& t = *w.GetTransform();
    bool turned = std::fabs(t.GetRotation()) > 1e-4f || ctx.view.rotation != 0.0f;
    Color tint = w.GetColor();
    // The final alpha replaces the colour's own; it is not multiplied with it.
    tint.a = alpha;
    for (const UIQuad& q : g.Quads()) DrawQuad(q, t, turned, tint, ctx);
}

void UIModule::DrawQuad(const UIQuad& q, const Transform& t, bool turned, Color tint, DrawContext& ctx) {
    // Quads that bring their own colour, such as a label's shadow, take only the alpha.
    Color mul = q.tintRgb ? tint : Color{1.0f, 1.0f, 1.0f, tint.a};
    RenderDevice& device = *ctx.device;
    // The fast path needs a source rectangle in whole texels; a u0 of 10.5 goes to the triangles
    // instead.
    bool wholeTexels = !q.texture || (IsWhole(q.u0) && IsWhole(q.v0) && IsWhole(q.u1) && IsWhole(q.v1));
    if (!turned && q.HasUniformColor() && wholeTexels) {
        Color32 c = Color32::From(q.colors[0] * mul);
        if (c.a == 0) return;
        Vector2 a = ctx.view.ToDevice(t.TransformPoint({q.x0, q.y1, 0.0f}));
        Vector2 b = ctx.view.ToDevice(t.TransformPoint({q.x1, q.y0, 0.0f}));
        // Edges are rounded, not position and size, so quads that share an edge stay joined:
        // 0..10.4 and 10.4..20 both meet at 10.
        float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
        float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
        if (x1 <= x0 || y1 <= y0) return;
        Rect dst{x0, y0, x1 - x0, y1 - y0};
        if (q.texture) {
            IntRect src{static_cast<int>(std::round(q.u0)), static_cast<int>(std::round(q.v0)),
                        static_cast<int>(std::round(q.u1 - q.u0)), static_cast<int>(std::round(q.v1 - q.v0))};
            if (src.w <= 0 || src.h <= 0) return;
            device.DrawTexture(*q.texture, src, dst, c, BlendMode::Alpha);
        } else {
            device.FillRect(dst, c, BlendMode::Alpha);
        }
        return;
    }
    // Gradients, fractional texels and turned widgets: two triangles.
    const Vector3 local[4] = {{q.x0, q.y0, 0.0f}, {q.x0, q.y1, 0.0f}, {q.x1, q.y1, 0.0f}, {q.x1, q.y0, 0.0f}};
    float tw = q.texture ? static_cast<float>(q.texture->Width()) : 1.0f;
    float th = q.texture ? static_cast<float>(q.texture->Height()) : 1.0f;
    const float us[4] = {q.u0, q.u0, q.u1, q.u1};
    // v0 is the texture's upper row and belongs to y1, the upper edge, so the lower corners 0 and
    // 3 take v1.
    const float vs[4] = {q.v1, q.v0, q.v0, q.v1};
    Vertex2D v[4];
    bool anyVisible = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 d = ctx.view.ToDevice(t.TransformPoint(local[i]));
        v[i].x = d.x;
        v[i].y = d.y;
        v[i].color = Color32::From(q.colors[i] * mul);
        anyVisible = anyVisible || v[i].color.a > 0;
        // Texels become fractions of the texture: a u of 32 in a width of 128 gives 0.25.
        v[i].u = us[i] / tw;
        v[i].v = vs[i] / th;
    }
    // Skipped only if all four corners are transparent, since a gradient may fade out on one side.
    if (!anyVisible) return;
    // Both triangles share the diagonal from corner 0 to corner 2.
    const Vertex2D tris[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    device.DrawTriangles(tris, 6, q.texture.get(), BlendMode::Alpha);
}

void UIModule::UIStep() {
    UICamera::ProcessFrame();
}

}  // namespace engine
