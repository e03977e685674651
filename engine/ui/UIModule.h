// The UI toolkit's module: keeps roots, cameras, panels and widgets, lays them out and draws them.
//
// Frame slots (built-in module at order 300): UIStep delivers pointer, key and selection events
// (see UICamera); Render lays out what changed (anchors, label text, panel membership and order)
// just before the render module draws, and the render module calls DrawOverlay after each
// camera's renderers, where UI cameras (and cameras with a UIScreenCanvas) draw their panels. Layout is
// deterministic: it depends only on the tree, the screen size and the font files.
//
// Layout is incremental. A rect whose inputs change (its setters, its transform or an ancestor's
// moving, a label's text, enabling) queues itself; a layout lays out the queued rects and every
// rect anchored to them, directly or through others, and nothing else. A change of a UI camera's
// or root's view, or of an object's layer, lays out every rect. Panel membership is found again
// only for widgets that moved or came, and the draw order is sorted again only when membership,
// a depth or the set of widgets changed. A frame without a UI change does no layout work.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/render/RenderModule.h"

namespace engine {

class UICamera;
class UIHitArea;
class UILabel;
class UIPanel;
class UIRect;
class UIRoot;
class UIWidget;
struct UIQuad;

class UIModule final : public Module, public CameraOverlay {
public:
    UIModule();
    ~UIModule() override;

    // The running application's module; null without one.
    static UIModule* Get();

    void UIStep() override;
    void Render() override;
    void DrawOverlay(Camera& camera, DrawContext& ctx) override;

    // Runs a layout pass now (it also runs once a frame before drawing).
    void LayoutNow();
    uint64_t GetLayoutPass() const { return m_Pass; }
    // Rects laid out by the last pass: 0 when nothing had changed.
    size_t GetLastLayoutCount() const { return m_LastLaidOut; }
    // Layout stamps (see UIRect): when a UI camera's or root's view last changed, and when every
    // rect last had to be anchored again (a layer change, a rect gone).
    uint64_t GetViewStamp() const { return m_ViewStamp; }
    uint64_t GetLayoutStampOfAll() const { return m_AllStamp; }
    void LayerChanged(GameObject* go) override;

    // The widgets a UI camera draws, in draw order, as of the last layout (visible ones only).
    std::vector<UIWidget*> GetDrawOrder(const UICamera& camera) const;

    const std::vector<UIRoot*>& GetRoots() const { return m_Roots; }
    const std::vector<UICamera*>& GetCameras() const { return m_Cameras; }
    // Enabled panels, in draw order as of the last layout.
    const std::vector<UIPanel*>& GetPanels() const { return m_Panels; }
    const std::vector<UIWidget*>& GetWidgets() const { return m_Widgets; }
    // Enabled hit areas, in the order they were enabled.
    const std::vector<UIHitArea*>& GetHitAreas() const { return m_HitAreas; }

    // Internal: registration by the components' enable hooks.
    void AddRect(UIRect* r);
    void RemoveRect(UIRect* r);
    void AddWidget(UIWidget* w);
    void RemoveWidget(UIWidget* w);
    void AddRoot(UIRoot* r);
    void RemoveRoot(UIRoot* r);
    void AddCamera(UICamera* c);
    void RemoveCamera(UICamera* c);
    void AddHitArea(UIHitArea* h);
    void RemoveHitArea(UIHitArea* h);
    // Every panel from its creation (enabled or not) by object, for finding a widget's panel.
    void AddPanelObject(UIPanel* p);
    void RemovePanelObject(UIPanel* p);
    // Internal: the incremental layout's bookkeeping (see UIRect).
    void QueueRect(UIRect* r);
    void QueuePanelSearch(UIRect* r);
    void ForgetRect(UIRect* r);
    // A depth changed: the draw order is sorted again.
    void OrderChanged() { m_OrderDirty = true; }
    // The rects anchored to the transform follow it at the next layout.
    void TargetMoved(const Transform* t);
    void AddDependent(const Transform* target, UIRect* r);
    void RemoveDependent(const Transform* target, UIRect* r);

private:
    void FindPanels(bool all);
    // Lays out the rects of m_Work and every rect anchored to them; how many were laid out.
    size_t ResolveWork();
    void BuildDrawOrder();
    void DrawWidget(UIWidget& w, DrawContext& ctx);
    void DrawRaycastDebug(DrawContext& ctx);
    // The label naming the object under the pointer: made at its first use, on no panel.
    UILabel* RaycastDebugLabel();
    void DrawQuad(const UIQuad& q, const Transform& t, bool turned, Color tint, DrawContext& ctx);

    std::vector<UIRect*> m_Rects;
    std::vector<UIWidget*> m_Widgets;
    std::vector<UIPanel*> m_Panels;
    std::vector<UIRoot*> m_Roots;
    std::vector<UICamera*> m_Cameras;
    std::vector<UIHitArea*> m_HitAreas;
    uint64_t m_Pass = 0;
    struct View {
        Rect rect;
        uint32_t mask = 0;
        bool operator==(const View&) const = default;
    };
    std::vector<View> m_Views;  // the cameras' and roots' views as of the last layout
    std::vector<View> m_ViewsScratch;
    uint64_t m_ViewStamp = 0;
    uint64_t m_AllStamp = 0;
    bool m_PanelsChanged = true;  // a panel was added to or removed from an object since the last layout
    bool m_AllDirty = true;       // every rect is laid out at the next layout
    bool m_OrderDirty = true;     // the draw order is sorted again at the next layout
    size_t m_LastLaidOut = 0;
    std::vector<UIRect*> m_Queue;       // rects changed since the last layout
    std::vector<UIRect*> m_Work;        // the rects of the pass under way
    std::vector<UIRect*> m_PanelQueue;  // widgets whose panel is found again
    std::unordered_map<const Transform*, std::vector<UIRect*>> m_Dependents;  // by anchor target
    RenderModule* m_OverlayOn = nullptr;
    std::unordered_map<const Transform*, UIPanel*> m_PanelOf;
    std::unordered_map<const GameObject*, std::vector<UIPanel*>> m_PanelObjects;
    Ref<GameObject> m_RaycastLabel;
};

}  // namespace engine
