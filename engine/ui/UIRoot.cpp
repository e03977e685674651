// UI roots: virtual resolution, the root list and broadcasts.
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"

namespace engine {

// Turns the screen size and a view rectangle given in fractions into a virtual resolution, and
// links roots to the UI module. The size getters start from GetViewPixels and pass that one
// reading to ActiveHeightFor, which picks the height; width and scale follow from the view's
// aspect, so nothing is cached and a resized window shows in the next call. The list of enabled
// roots lives in the UI module, which OnEnable and OnDisable keep up to date and Broadcast walks.
ENGINE_REGISTER_COMPONENT(UIRoot)

void UIRoot::DescribeFields(FieldTable<UIRoot>& f) {
    ENGINE_FIELD(f, m_Scaling);
    ENGINE_FIELD(f, m_ManualHeight);
    ENGINE_FIELD(f, m_MinimumWidth);
}

// Clamps the two corners rather than the size, so a rectangle hanging over the edge is cut there:
// x -0.1 with width 0.5 becomes 0 to 0.4, not 0 to 0.5.
void UIRoot::SetViewRect(Rect r) {
    const float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    const float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    m_ViewRect = x1 > x0 && y1 > y0 ? Rect::MinMax(x0, y0, x1, y1) : Rect{0.0f, 0.0f, 1.0f, 1.0f};
}

Rect UIRoot::GetViewPixels() const {
    // At least one pixel each way, because the getters divide by the view's width or height.
    const float w = static_cast<float>(std::max(Screen::GetWidth(), 1));
    const float h = static_cast<float>(std::max(Screen::GetHeight(), 1));
    return {m_ViewRect.x * w, m_ViewRect.y * h, std::max(m_ViewRect.width * w, 1.0f),
            std::max(m_ViewRect.height * h, 1.0f)};
}

int UIRoot::GetActiveHeight() const {
    return ActiveHeightFor(GetViewPixels());
}

int UIRoot::ActiveHeightFor(const Rect& view) const {
    if (m_Scaling == Scaling::PixelPerfect) return std::max(Mathf::RoundToInt(view.height), 1);
    int h = std::max(m_ManualHeight, 1);
    // For a 1080 x 1920 view, height 720 and minimum width 1280: 720 * 1080 / 1920 is 405, too
    // narrow, so the height becomes 1280 * 1920 / 1080 = 2275.6, rounded up to 2276. Rounding down
    // would leave the width just short of the minimum. The small subtraction keeps float noise
    // above a whole result from adding a pixel.
    if (m_MinimumWidth > 0 &&
        static_cast<float>(h) * view.width / view.height < static_cast<float>(m_MinimumWidth))
        h = Mathf::CeilToInt(static_cast<float>(m_MinimumWidth) * view.height / view.width - 1e-3f);
    return h;
}

float UIRoot::GetActiveWidth() const {
    const Rect view = GetViewPixels();
    return static_cast<float>(ActiveHeightFor(view)) * view.width / view.height;
}

Vector2 UIRoot::GetActiveSize() const {
    const Rect view = GetViewPixels();
    const int height = ActiveHeightFor(view);
    return {static_cast<float>(height) * view.width / view.height, static_cast<float>(height)};
}

float UIRoot::GetPixelSizeAdjustment() const {
    const Rect view = GetViewPixels();
    return static_cast<float>(ActiveHeightFor(view)) / view.height;
}

// Takes one virtual pixel as one world unit, which holds only while the root keeps scale 1.
Rect UIRoot::GetWorldView() const {
    Vector3 p = GetTransform()->GetPosition();
    const Rect view = GetViewPixels();
    const int height = ActiveHeightFor(view);
    float w = static_cast<float>(height) * view.width / view.height, h = static_cast<float>(height);
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

const std::vector<UIRoot*>& UIRoot::GetAll() {
    // Gives callers a valid reference to an empty list when there is no UI module.
    static const std::vector<UIRoot*> none;
    auto* m = UIModule::Get();
    return m ? m->GetRoots() : none;
}

void UIRoot::Broadcast(std::string_view message, const std::string& text) {
    // Works on a copy of the list, since a message handler may enable, disable or destroy roots
    // and so change the original during the loop. The Ref yields null for a root destroyed by an
    // earlier handler.
    std::vector<Ref<UIRoot>> roots(GetAll().begin(), GetAll().end());
    for (auto& r : roots) {
        if (UIRoot* root = r.Get()) engine::BroadcastMessage(root->GetGameObject(), message, text);
    }
}

UIRoot* UIRoot::Create(std::string_view name, int manualHeight) {
    int uiLayer = LayerMask::NameToLayer("UI");
    if (uiLayer < 0) uiLayer = 5;
    GameObject* go = GameObject::Create(name);
    go->SetLayer(uiLayer);
    auto* root = go->AddComponent<UIRoot>();
    root->m_ManualHeight = manualHeight;
    GameObject* camGo = GameObject::Create("Camera", go->GetTransform());
    camGo->SetLayer(uiLayer);
    camGo->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetCullingMask(1u << uiLayer);
    // Clears depth only, so the picture of the cameras drawn before it stays visible behind the
    // UI.
    cam->SetClearFlags(Camera::ClearFlags::Depth);
    cam->SetDepth(10.0f);
    camGo->AddComponent<UICamera>();
    return root;
}

void UIRoot::OnEnable() {
    if (auto* m = UIModule::Get()) m->AddRoot(this);
}

void UIRoot::OnDisable() {
    if (auto* m = UIModule::Get()) m->RemoveRoot(this);
}

}  // namespace engine
