// Renderer registry, spatial grid, camera passes and screenshots.
#include "engine/render/RenderModule.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SoftwareWindowDevice.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Window.h"

namespace engine {

// Decides which renderers each camera shows and has them draw in order. Renderers are filed in a
// grid by the minimum corner of their bounds, with oversized ones in a separate list; moves are
// queued and applied by FlushMoved. Each camera keeps its list of visible renderers between
// frames: moves patch it, other changes mark it stale, and RenderCamera rebuilds it only when it
// no longer fits. Renderers, cameras, lights and overlays are held as raw pointers, so they must
// be removed before they are destroyed.
ENGINE_BUILTIN_MODULE(RenderModule, 600)

namespace {
// Bit of Transform::m_MoveWatchBits the render module uses.
constexpr int kMoveBit = 0;

RenderModule* s_Instance = nullptr;

// Packs both coordinates into one key with cx in the high half. Going through uint32_t keeps the
// sign bits of a negative cy out of cx: (1, -1) gives 0x1FFFFFFFF.
int64_t CellKey(int cx, int cy) {
    return (static_cast<int64_t>(cx) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(cy));
}
// A bare cast rounds towards zero and would merge the cells on both sides of 0; with floor, a
// value just below 0 lands in cell -1.
int CellCoord(float v) {
    return static_cast<int>(std::floor(v / RenderModule::kCellSize));
}
// Whether bounds meet a view rectangle (touching edges count).
bool Meets(const Rect& b, const Rect& v) {
    return !(b.xMin() > v.xMax() || b.xMax() < v.xMin() || b.yMin() > v.yMax() || b.yMax() < v.yMin());
}
bool CameraBefore(const Camera* a, const Camera* b) {
    if (a->GetDepth() != b->GetDepth()) return a->GetDepth() < b->GetDepth();
    return a->GetSerial() < b->GetSerial();
}
}  // namespace

RenderModule::RenderModule() : m_NullDevice(std::make_unique<NullRenderDevice>(1280, 720)) {
    s_Instance = this;
    Transform::SetMoveListener(kMoveBit, &RenderModule::OnTransformMoved);
}

RenderModule::~RenderModule() {
    m_WindowDevice.reset();
    // Cleared only while it points here, so a module created later keeps its own registration.
    if (s_Instance == this) s_Instance = nullptr;
}

RenderModule* RenderModule::Get() {
    return s_Instance;
}

// ------------------------------------------------------------ screen

void RenderModule::AttachWindow() {
    if (m_WindowDevice) return;
    // The window module is added after the built-in modules, so it is looked up late (again only
    // when modules came since).
    if (!m_Window) {
        auto* app = Application::CurrentOrNull();
        if (app && app->GetModuleCount() != m_ModulesLookedAt) {
            m_ModulesLookedAt = app->GetModuleCount();
            m_Window = app->GetModule<WindowModule>();
        }
    }
    if (m_Window && m_Window->IsOpen() && m_Window->GetRenderer()) {
        SDL_RendererInfo info;
        const bool software = SDL_GetRendererInfo(m_Window->GetRenderer(), &info) == 0 &&
                              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (software) {
            m_WindowDevice = std::make_unique<SoftwareWindowDevice>(m_Window->GetRenderer());
        } else {
            m_WindowDevice = std::make_unique<SdlRenderDevice>(m_Window->GetRenderer());
        }
    }
}

int RenderModule::GetScreenWidth() const {
    return m_WindowDevice ? m_WindowDevice->Width() : m_HeadlessWidth;
}

int RenderModule::GetScreenHeight() const {
    return m_WindowDevice ? m_WindowDevice->Height() : m_HeadlessHeight;
}

void RenderModule::SetScreenSize(int width, int height) {
    m_HeadlessWidth = std::max(width, 1);
    m_HeadlessHeight = std::max(height, 1);
    m_NullDevice->Resize(m_HeadlessWidth, m_HeadlessHeight);
}

RenderDevice& RenderModule::GetScreenDevice() {
    AttachWindow();
    if (m_WindowDevice) return *m_WindowDevice;
    return *m_NullDevice;
}

void RenderModule::WindowClosing() {
    m_WindowDevice.reset();
    m_Window = nullptr;
    // With the count back at 0, the next AttachWindow looks for the window module again.
    m_ModulesLookedAt = 0;
}

// ------------------------------------------------------------ frame

void RenderModule::BeginPasses() {
    // A new number outdates the pass stored in each list, so WasDrawn ignores lists until a camera
    // uses them again.
    ++m_Pass;
    std::erase_if(m_Sorted, [](const std::unique_ptr<SortedList>& l) { return !l->camera; });
    m_Drawn = 0;
    m_Candidates = 0;
    FlushMoved();
}

void RenderModule::Render() {
    AttachWindow();
    BeginPasses();
    // Render textures first, so screen cameras and the UI show this frame's pictures.
    for (Camera* c : std::vector<Camera*>(m_Cameras)) {
        if (c->GetTargetTexture()) c->Render();
    }
    RenderDevice& screen = GetScreenDevice();
    // Comes before the clear and the cameras, which take their view from the device's width and
    // height.
    if (auto* software = dynamic_cast<SoftwareWindowDevice*>(&screen)) software->FollowWindowSize();
    if (m_WindowDevice) screen.Clear({0, 0, 0, 255});
    RenderScreenCameras(screen);
    screen.Present();
}

void RenderModule::RenderScreenCameras(RenderDevice& device) {
    for (Camera* c : std::vector<Camera*>(m_Cameras)) {
        if (!c->GetTargetTexture()) RenderCamera(*c, device);
    }
}

// Counts as a pass of its own, so WasDrawn and the counters describe it afterwards. Cameras with a
// target texture are not run; their textures show what they last held.
void RenderModule::RenderScreenTo(RenderDevice& device) {
    BeginPasses();
    RenderScreenCameras(device);
}

// Draws the screen cameras again into an offscreen device of the screen's size instead of reading
// the window back.
Image RenderModule::RenderScreenToImage() {
    AttachWindow();
    auto device = SdlRenderDevice::CreateOffscreen(GetScreenWidth(), GetScreenHeight());
    if (!device) return {};
    device->Clear({0, 0, 0, 255});
    RenderScreenTo(*device);
    return device->ReadPixels();
}

bool RenderModule::SaveScreenshot(const std::string& path) {
    Image img = RenderScreenToImage();
    if (img.Empty()) {
        Log::Error("cannot take a screenshot", "Render");
        return false;
    }
    return img.SavePNG(path);
}

// Reuses or rebuilds the camera's list of visible renderers, records it for WasDrawn and the
// counters, then draws the list and the overlays with one shared DrawContext. A null device stops
// after the recording.
void RenderModule::RenderCamera(Camera& camera, RenderDevice& device) {
    // A renderer that moved since BeginPasses would otherwise be judged by its old bounds.
    FlushMoved();
    IntRect vp;
    ViewTransform view = camera.BuildView(device.Width(), device.Height(), vp);
    // Returns before the list gets its pass number, so a camera without area marks nothing as
    // drawn.
    if (vp.w <= 0 || vp.h <= 0) return;
    device.SetClip(&vp);
    if (camera.GetClearFlags() == Camera::ClearFlags::SolidColor) {
        device.Clear(Color32::From(camera.GetBackgroundColor()));
    }

    // The world area in view: the camera's bounds at the camera plane, widened for tilt at depth.
    Rect viewRect = camera.GetWorldViewBounds(0.0f);
    if (camera.GetTilt() != Vector2{}) {
        Rect far = camera.GetWorldViewBounds(100.0f);
        // The union of both areas plus one unit on each side: x from 0 to 10 near and 4 to 14 far
        // gives -1 to 15.
        viewRect = Rect::MinMax(
            std::min(viewRect.xMin(), far.xMin()) - 1.0f, std::min(viewRect.yMin(), far.yMin()) - 1.0f,
            std::max(viewRect.xMax(), far.xMax()) + 1.0f, std::max(viewRect.yMax(), far.yMax()) + 1.0f);
    }
    uint32_t mask = camera.GetCullingMask();
    unsigned generation = SortingLayers::Generation();
    // Without pixels (headless) only visibility is worked out: no order, no draw calls, no overlays.
    const bool pixels = dynamic_cast<NullRenderDevice*>(&device) == nullptr;
    SortedList* list = nullptr;
    for (const auto& l : m_Sorted) {
        if (l->camera == &camera) list = l.get();
    }
    if (!list) {
        list = m_Sorted.emplace_back(std::make_unique<SortedList>()).get();
        list->camera = &camera;
    }
    // A list from a headless pass may be unsorted, so a drawing pass can't reuse it; a headless
    // pass can use either kind.
    bool same = !list->stale && list->layers == generation && list->mask == mask &&
                list->viewRect == viewRect && (list->sorted || !pixels);
    // A renderer's sorting layer or order may have changed since (they are plain fields); headless
    // passes need no order.
    for (size_t i = 0; same && pixels && i < list->items.size(); ++i) {
        const Renderer* r = list->items[i].renderer;
        same = r->m_SortingLayerGeneration == generation && KeyOf(r) == list->items[i].key;
    }
    std::vector<DrawItem>& items = list->items;
    if (!same) {
        items.clear();
        list->candidates = 0;
        auto consider = [&](Renderer* r) {
            ++list->candidates;
            if (!Meets(r->m_Bounds, viewRect)) return;
            int layer = r->GetGameObject()->GetLayer();
            if (!((mask >> layer) & 1u)) return;
            // Called for its effect on the cached layer ID, which KeyOf reads directly.
            if (r->m_SortingLayerGeneration != generation) r->GetSortingLayerID();
            items.push_back({KeyOf(r), r->GetSerial(), r});
        };
        // A filed renderer sits in the cell of its minimum corner and is at most kCellSize across,
        // so one reaching into the view can start up to kCellSize before it. Without this margin
        // it would vanish at the left or bottom edge.
        int cx0 = CellCoord(viewRect.xMin() - kCellSize), cx1 = CellCoord(viewRect.xMax());
        int cy0 = CellCoord(viewRect.yMin() - kCellSize), cy1 = CellCoord(viewRect.yMax());
        int64_t span = static_cast<int64_t>(cx1 - cx0 + 1) * (cy1 - cy0 + 1);
        // Takes the shorter way: a view over 40 x 30 = 1200 cells with 200 in use walks those 200
        // instead of making 1200 lookups. Both ways give the same items, as consider tests the
        // bounds itself.
        if (span > static_cast<int64_t>(m_Cells.size())) {
            for (auto& [key, cell] : m_Cells) {
                for (Renderer* r : cell) consider(r);
            }
        } else {
            for (int cy = cy0; cy <= cy1; ++cy) {
                for (int cx = cx0; cx <= cx1; ++cx) {
                    auto it = m_Cells.find(CellKey(cx, cy));
                    if (it == m_Cells.end()) continue;
                    for (Renderer* r : it->second) consider(r);
                }
            }
        }
        for (Renderer* r : m_BigRenderers) consider(r);
        if (pixels) {
            std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
                // std::sort is not stable, so equal keys are ordered by serial to keep overlapping
                // renderers from swapping between sorts.
                return a.key != b.key ? a.key < b.key : a.serial < b.serial;
            });
            ++m_Sorts;
        }
        list->sorted = pixels;
        list->stale = false;
        list->layers = generation;
        list->mask = mask;
        list->viewRect = viewRect;
    }
    // A reused list adds the candidate count of its last rebuild.
    m_Candidates += list->candidates;
    m_Drawn += static_cast<int>(items.size());
    list->pass = m_Pass;
    if (!pixels) {
        device.SetClip(nullptr);
        return;
    }

    DrawContext ctx;
    ctx.device = &device;
    ctx.camera = &camera;
    ctx.view = view;
    Color base = RenderSettings::GetAmbientLight();
    m_LocalLights.clear();
    for (Light* l : m_Lights) {
        if (!((mask >> l->GetGameObject()->GetLayer()) & 1u)) continue;
        if (l->GetType() == Light::Type::Directional) {
            // A directional light is the same at each point, so it is added once here; the others
            // depend on position and are passed on in localLights.
            base = base + l->ContributionAt({});
        } else {
            m_LocalLights.push_back(l);
        }
    }
    // Clamped after the sum, so the order of the lights doesn't matter: 0.8 + 0.5 ends as 1.
    ctx.baseLight = {Mathf::Clamp01(base.r), Mathf::Clamp01(base.g), Mathf::Clamp01(base.b), 1.0f};
    ctx.localLights = &m_LocalLights;
    for (const DrawItem& item : items) item.renderer->Draw(ctx);
    // Overlays come after the renderers and so lie on top. The copy keeps the loop's iterators
    // valid if m_Overlays changes meanwhile.
    for (CameraOverlay* o : std::vector<CameraOverlay*>(m_Overlays)) o->DrawOverlay(camera, ctx);
    device.SetClip(nullptr);
}

bool RenderModule::WasDrawn(const Renderer* r) const {
    if (!r || m_Pass == 0) return false;
    // The serial tells a renderer from a later one made at the same address.
    const uint64_t serial = r->GetSerial();
    for (const auto& l : m_Sorted) {
        if (l->pass != m_Pass) continue;
        for (const DrawItem& item : l->items) {
            // The pointer is compared but not followed, because an item can outlive its renderer
            // until the list is rebuilt.
            if (item.renderer == r && item.serial == serial) return true;
        }
    }
    return false;
}

// ------------------------------------------------------------ registry

void RenderModule::AddRenderer(Renderer* r) {
    if (r->m_Registered) return;
    r->m_Registered = true;
    ++m_RendererCount;
    // The bit is shared by all renderers of the object; UpdateWatchBit clears it once none is
    // registered.
    r->GetTransform()->m_MoveWatchBits |= 1u << kMoveBit;
    Index(r);
    // Must follow Index, which works out the bounds used here.
    Touch(r->m_Bounds, r->m_HasBounds, r->GetGameObject()->GetLayer());
}

// m_Bounds still holds the bounds r was filed under, even with a move queued. The camera lists
// were built from those, so they find the lists that may contain r.
void RenderModule::RemoveRenderer(Renderer* r, bool inDestructor) {
    if (!r->m_Registered) return;
    r->m_Registered = false;
    --m_RendererCount;
    // In a destructor the object's layer is not read: any list the bounds meet is stale.
    Touch(r->m_Bounds, r->m_HasBounds, inDestructor ? -1 : r->GetGameObject()->GetLayer());
    Unindex(r);
    if (r->m_MovedIndex >= 0) {
        // Nulled rather than erased, because other renderers store their positions in m_Moved;
        // FlushMoved skips the gap.
        m_Moved[r->m_MovedIndex] = nullptr;
        r->m_MovedIndex = -1;
    }
    if (!inDestructor) UpdateWatchBit(r);
}

void RenderModule::UpdateWatchBit(Renderer* r) {
    GameObject* go = r->GetGameObject();
    if (!go) return;
    // r is already unregistered at this point, so only another renderer of the object can keep the
    // bit set.
    for (Component* c : go->GetComponentList()) {
        auto* other = ComponentCast<Renderer>(c);
        if (other && other->m_Registered) return;
    }
    go->GetTransform()->m_MoveWatchBits &= static_cast<uint8_t>(~(1u << kMoveBit));
}

void RenderModule::RendererChanged(Renderer* r) {
    if (r->m_Registered) QueueMoved(r);
}

// m_MovedIndex is the place in the queue, or -1 outside it, so several moves before a flush cost
// one entry.
void RenderModule::QueueMoved(Renderer* r) {
    if (r->m_MovedIndex >= 0) return;
    r->m_MovedIndex = static_cast<int>(m_Moved.size());
    m_Moved.push_back(r);
}

void RenderModule::OnTransformMoved(Transform* t) {
    RenderModule* m = s_Instance;
    if (!m) return;
    for (Component* c : t->GetGameObject()->GetComponentList()) {
        if (!c->HasHooks(kKindRenderer)) continue;
        auto* r = ComponentCast<Renderer>(c);
        if (r && r->m_Registered) m->QueueMoved(r);
    }
}

void RenderModule::FlushMoved() {
    // Reading a transform while re-indexing cleans it, so the next move reports again.
    for (size_t i = 0; i < m_Moved.size(); ++i) {
        Renderer* r = m_Moved[i];
        if (!r) continue;
        r->m_MovedIndex = -1;
        const Rect before = r->m_Bounds;
        const bool had = r->m_HasBounds;
        // A small renderer that stays in its cell keeps its place in it.
        Rect now;
        // The finite test comes before CellCoord, as casting an infinite or NaN value to int is
        // undefined. A renderer that fails any test is filed anew by Index.
        if (had && r->m_CellIndex >= 0 && !r->m_Big && r->GetWorldBounds(now) && now.width <= kCellSize &&
            now.height <= kCellSize && std::isfinite(now.x) && std::isfinite(now.y) &&
            CellKey(CellCoord(now.x), CellCoord(now.y)) == r->m_CellKey) {
            r->m_Bounds = now;
        } else {
            Unindex(r);
            Index(r);
        }
        Moved(r, had, before);
    }
    m_Moved.clear();
}

// A list holds exactly the renderers whose bounds meet its view on a drawn layer, so the bounds
// before and after tell whether a moved renderer leaves or joins it.
void RenderModule::Moved(Renderer* r, bool had, const Rect& before) {
    const int layer = r->GetGameObject()->GetLayer();
    const unsigned generation = SortingLayers::Generation();
    for (const auto& l : m_Sorted) {
        if (l->stale || !((l->mask >> layer) & 1u)) continue;
        const bool was = had && Meets(before, l->viewRect);
        const bool now = r->m_HasBounds && Meets(r->m_Bounds, l->viewRect);
        // The key holds layer and order, not position, so a renderer that stays in view keeps its
        // place.
        if (was == now) continue;
        std::vector<DrawItem>& items = l->items;
        // Keys made under another layer generation can't be compared with new ones, so the list is
        // left for a rebuild.
        if (l->layers != generation) {
            l->stale = true;
        } else if (was) {
            auto it =
                std::find_if(items.begin(), items.end(), [r](const DrawItem& d) { return d.renderer == r; });
            if (it == items.end()) {
                l->stale = true;
            } else {
                items.erase(it);
            }
        } else {
            if (r->m_SortingLayerGeneration != generation) r->GetSortingLayerID();
            const DrawItem item{KeyOf(r), r->GetSerial(), r};
            auto at = items.end();
            if (l->sorted) {
                // Finds the place by binary search instead of sorting again. The comparison must
                // match the sort in RenderCamera; unsorted headless lists just get the item at the
                // end.
                at = std::upper_bound(items.begin(), items.end(), item,
                                      [](const DrawItem& a, const DrawItem& b) {
                                          return a.key != b.key ? a.key < b.key : a.serial < b.serial;
                                      });
            }
            items.insert(at, item);
        }
    }
}

// The layer sits above the order bits and so decides first; only its low 16 bits count. Flipping
// the order's top bit makes signed values sort correctly as unsigned ones: -1 becomes 0x7FFFFFFF
// and 0 becomes 0x80000000.
uint64_t RenderModule::KeyOf(const Renderer* r) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(r->m_SortingLayerID) & 0xFFFFu) << 32) |
           (static_cast<uint64_t>(static_cast<uint32_t>(r->m_SortingOrder) ^ 0x80000000u));
}

// Marks the lists that could hold or gain a renderer with these bounds; a negative layer skips the
// mask test. After a removal this is what keeps the old pointer from being drawn, since a stale
// list is rebuilt before its items are used.
void RenderModule::Touch(const Rect& b, bool hasBounds, int layer) {
    // Without bounds a renderer is in no cell, so in no list.
    if (!hasBounds) return;
    for (const auto& l : m_Sorted) {
        if (l->stale) continue;
        if (layer >= 0 && !((l->mask >> layer) & 1u)) continue;
        if (Meets(b, l->viewRect)) l->stale = true;
    }
}

void RenderModule::Index(Renderer* r) {
    r->m_HasBounds = r->GetWorldBounds(r->m_Bounds);
    if (!r->m_HasBounds) return;
    const Rect& b = r->m_Bounds;
    // Anything wider or taller than a cell would break the one-cell margin of the search in
    // RenderCamera, and a corner that isn't finite has no cell.
    if (b.width > kCellSize || b.height > kCellSize || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        r->m_Big = true;
        r->m_CellIndex = static_cast<int>(m_BigRenderers.size());
        m_BigRenderers.push_back(r);
        return;
    }
    r->m_Big = false;
    r->m_CellKey = CellKey(CellCoord(b.x), CellCoord(b.y));
    auto& cell = m_Cells[r->m_CellKey];
    r->m_CellIndex = static_cast<int>(cell.size());
    cell.push_back(r);
}

void RenderModule::Unindex(Renderer* r) {
    if (r->m_CellIndex < 0) return;
    std::vector<Renderer*>* list = &m_BigRenderers;
    auto it = m_Cells.end();
    if (!r->m_Big) {
        it = m_Cells.find(r->m_CellKey);
        if (it == m_Cells.end()) {
            r->m_CellIndex = -1;
            return;
        }
        list = &it->second;
    }
    int i = r->m_CellIndex;
    // The last entry fills the gap, so removal takes constant time, but the entry that moved needs
    // its new index.
    Renderer* last = list->back();
    (*list)[i] = last;
    last->m_CellIndex = i;
    list->pop_back();
    // Set after the swap, because r may itself be the last entry and has just been given index i.
    r->m_CellIndex = -1;
    // Dropping empty cells keeps m_Cells.size() equal to the cells in use, which RenderCamera
    // compares with the view's span.
    if (it != m_Cells.end() && it->second.empty()) m_Cells.erase(it);
}

void RenderModule::AddCamera(Camera* c) {
    if (std::find(m_Cameras.begin(), m_Cameras.end(), c) != m_Cameras.end()) return;
    // Inserting in order keeps m_Cameras sorted without a full sort; a depth changed later needs
    // CamerasReordered.
    m_Cameras.insert(std::upper_bound(m_Cameras.begin(), m_Cameras.end(), c, CameraBefore), c);
}

void RenderModule::RemoveCamera(Camera* c) {
    std::erase(m_Cameras, c);
    // A list drawn in this pass still tells what was visible until the next pass begins.
    std::erase_if(m_Sorted, [this, c](const std::unique_ptr<SortedList>& l) {
        if (l->camera != c) return false;
        // Detaching the list also stops a new camera at the same address from taking it over;
        // BeginPasses removes it later.
        l->camera = nullptr;
        return l->pass != m_Pass;
    });
}

void RenderModule::LayerChanged(GameObject*) {
    // The former layer is not passed in, so no list can be ruled out.
    for (const auto& l : m_Sorted) l->stale = true;
}

void RenderModule::CamerasReordered() {
    std::stable_sort(m_Cameras.begin(), m_Cameras.end(), CameraBefore);
}

void RenderModule::AddLight(Light* l) {
    // A second entry for the same light would make RenderCamera add its colour twice.
    if (std::find(m_Lights.begin(), m_Lights.end(), l) == m_Lights.end()) m_Lights.push_back(l);
}

void RenderModule::RemoveLight(Light* l) {
    std::erase(m_Lights, l);
}

void RenderModule::AddCameraOverlay(CameraOverlay* overlay) {
    if (std::find(m_Overlays.begin(), m_Overlays.end(), overlay) == m_Overlays.end())
        m_Overlays.push_back(overlay);
}

void RenderModule::RemoveCameraOverlay(CameraOverlay* overlay) {
    std::erase(m_Overlays, overlay);
}

}  // namespace engine
