// The render slot of the frame: keeps the enabled renderers, cameras and lights and draws every camera.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class SdlRenderDevice;
class WindowModule;
struct DrawContext;

// Extra drawing after a camera's renderers, inside its viewport (the UI toolkit draws its widgets
// this way). Overlays run in the order they were added; each may set the clip, which is reset after.
class CameraOverlay {
public:
    virtual ~CameraOverlay() = default;
    virtual void DrawOverlay(Camera& camera, DrawContext& ctx) = 0;
};

class RenderModule final : public Module {
public:
    RenderModule();
    ~RenderModule() override;

    // The running application's module; null when no application runs.
    static RenderModule* Get();

    // Each frame: cameras with a render texture draw into it (also headless), then the screen
    // cameras draw to the window in depth order, or to the null device when there is no window.
    void Render() override;

    // Screen size in pixels: the window's drawable size, or the headless size (default 1280 x 720).
    int GetScreenWidth() const;
    int GetScreenHeight() const;
    // The headless screen size; sizes below 1 become 1. A window keeps its own size.
    void SetScreenSize(int width, int height);
    // The window device when a window is open, else the null device. A window without a hardware
    // renderer draws into the software target and shows it as one streaming texture.
    RenderDevice& GetScreenDevice();
    bool HasWindow() const { return m_WindowDevice != nullptr; }

    // Draws every screen camera into a new off-screen picture of the screen's size (the software
    // target): what the last frame showed. Works with or without a window.
    Image RenderScreenToImage();
    // The same written as a PNG; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);
    // Every camera that draws to the screen, in depth order, into the device (a new pass: the
    // drawn and candidate counts restart).
    void RenderScreenTo(RenderDevice& device);
    // One camera into a device (its viewport on that device).
    void RenderCamera(Camera& camera, RenderDevice& device);

    // Renderers drawn by the camera passes since the start of the last Render or manual render.
    int GetDrawnCount() const { return m_Drawn; }
    // Renderers looked at (found in the cells around a view) in those passes.
    int GetCandidateCount() const { return m_Candidates; }
    size_t GetRendererCount() const { return m_RendererCount; }
    const std::vector<Camera*>& GetCameras() const { return m_Cameras; }
    const std::vector<Light*>& GetLights() const { return m_Lights; }

    // Internal: called by renderers, cameras and lights.
    void AddRenderer(Renderer* r);
    // inDestructor: the object's other components may be gone; its watch bit is left alone.
    void RemoveRenderer(Renderer* r, bool inDestructor = false);
    void RendererChanged(Renderer* r);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void CamerasReordered();
    // The window module tells before it destroys its renderer.
    void WindowClosing();
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    // An overlay is added once; removing one that is not there does nothing.
    void AddCameraOverlay(CameraOverlay* overlay);
    void RemoveCameraOverlay(CameraOverlay* overlay);
    void LayerChanged(GameObject* go) override;
    // Lists sorted since the start (a camera whose list was reused sorts nothing).
    uint64_t GetSortCount() const { return m_Sorts; }
    uint64_t GetPass() const { return m_Pass; }
    // True when a camera pass since the start of the last Render or manual render drew it (headless:
    // found it in view). Looked up in the cameras' lists, so a pass marks nothing per renderer.
    bool WasDrawn(const Renderer* r) const;

    // Grid cell size in world units; larger renderers go to a list every camera checks.
    static constexpr float kCellSize = 8.0f;

private:
    struct DrawItem {
        uint64_t key;
        uint64_t serial;
        Renderer* renderer;
    };
    // A camera's visible list of the last pass, reused while nothing it depends on has changed.
    struct SortedList {
        const Camera* camera = nullptr;
        Rect viewRect;
        uint32_t mask = 0;
        // Something that may change the list happened since it was built: a renderer added,
        // removed or moved whose bounds meet the view (on a layer the camera draws), or a layer
        // change anywhere.
        bool stale = true;
        unsigned layers = 0;
        int candidates = 0;
        bool sorted = false;  // false: built headless, in no order
        uint64_t pass = 0;    // the pass that last drew it
        std::vector<DrawItem> items;
    };

    static void OnTransformMoved(Transform* t);
    void QueueMoved(Renderer* r);
    void FlushMoved();
    void Index(Renderer* r);
    void Unindex(Renderer* r);
    void UpdateWatchBit(Renderer* r);
    // Marks the lists whose view the bounds meet stale; layer -1: whatever the mask.
    void Touch(const Rect& bounds, bool hasBounds, int layer);
    // A renderer's place in a camera's draw order (sorting layer, then order); creation breaks ties.
    static uint64_t KeyOf(const Renderer* r);
    // Keeps the lists up to date after a renderer's bounds changed.
    void Moved(Renderer* r, bool had, const Rect& before);
    void AttachWindow();
    void BeginPasses();
    void RenderScreenCameras(RenderDevice& device);

    std::unique_ptr<NullRenderDevice> m_NullDevice;
    std::unique_ptr<RenderDevice> m_WindowDevice;
    WindowModule* m_Window = nullptr;
    size_t m_ModulesLookedAt = 0;  // the application's module count when the window was looked for
    int m_HeadlessWidth = 1280;
    int m_HeadlessHeight = 720;

    std::unordered_map<int64_t, std::vector<Renderer*>> m_Cells;
    std::vector<Renderer*> m_BigRenderers;
    std::vector<Renderer*> m_Moved;
    size_t m_RendererCount = 0;

    std::vector<Camera*> m_Cameras;
    std::vector<Light*> m_Lights;
    std::vector<Light*> m_LocalLights;
    std::vector<CameraOverlay*> m_Overlays;

    std::vector<std::unique_ptr<SortedList>> m_Sorted;
    uint64_t m_Sorts = 0;
    int m_Drawn = 0;
    int m_Candidates = 0;
    uint64_t m_Pass = 0;
};

}  // namespace engine
