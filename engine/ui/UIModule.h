// The UI toolkit's module: keeps roots, cameras, panels and widgets, lays them out and draws them.
//
// Frame slots (built-in module at order 300): UIStep delivers pointer, key and selection events
// (see UICamera); Render lays out every rect (anchors, label text, panel membership and order)
// just before the render module draws, and the render module calls DrawOverlay after each
// camera's renderers, where UI cameras draw their panels. Layout is deterministic: it depends only
// on the tree, the screen size and the font files.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/RenderModule.h"

namespace engine {

class UICamera;
class UIHitArea;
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

private:
    void DrawWidget(UIWidget& w, DrawContext& ctx);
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
    uint64_t m_ViewStamp = 0;
    uint64_t m_AllStamp = 0;
    bool m_PanelsChanged = true;  // a panel was added to or removed from an object since the last layout
    RenderModule* m_OverlayOn = nullptr;
    std::unordered_map<const Transform*, UIPanel*> m_PanelOf;
    std::unordered_map<const GameObject*, std::vector<UIPanel*>> m_PanelObjects;
};

}  // namespace engine
