// Speech bubbles: text, showing and following the parent over the world.
#include "input_ui/SpeechBox.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/BasePanel.h"
#include "input_ui/UICameraHelper.h"
#include "input_ui/UIPanelManager.h"

// Places speech bubbles over their parents and decides which of them can be seen. Show registers
// the bubble in a list shared by all bubbles and gives it a serial when it comes up from hidden.
// Update then places it each frame, shifts it into the area left free by the HUD, and sets its
// panel's alpha from Covered. Covered reads the shared list and the serials, so hiding repeated
// lines depends on bubbles being brought up through Show.
ENGINE_REGISTER_COMPONENT(SpeechBox)

namespace {
// Every bubble shown at least once (destroyed ones read as null until dropped).
std::vector<engine::Ref<SpeechBox>>& Shown() {
    static std::vector<engine::Ref<SpeechBox>> s_Shown;
    return s_Shown;
}
// Starts at 1 because a serial of 0 means never shown.
uint64_t s_NextSerial = 1;

// The HUD strip and the item bar under the UI root, looked up again only while missing.
constexpr const char* kHudStripName = "HudStrip";
constexpr const char* kItemBarName = "InventoryUI";
engine::Ref<engine::GameObject> s_HudStrip;
engine::Ref<engine::GameObject> s_ItemBar;

// Returns the remembered object while it exists, else searches the direct children of the UI root
// by name. A failed search stores nothing, so the next call tries again.
engine::GameObject* RootChild(engine::Ref<engine::GameObject>& ref, const char* name) {
    if (engine::GameObject* go = ref.Get()) return go;
    const UICameraHelper* helper = UICameraHelper::m_instance.Get();
    const engine::Transform* root = helper ? helper->GetRootTransform() : nullptr;
    if (!root) return nullptr;
    for (const engine::Transform* child : root->GetChildren()) {
        if (child->GetGameObject()->GetName() == name) {
            ref = child->GetGameObject();
            return ref.Get();
        }
    }
    return nullptr;
}

// The lowest bottom (top false: the highest top) of the shown widgets under go, in world space.
bool WidgetsEdge(const engine::GameObject* go, bool top, float& edge) {
    if (!go || !go->ActiveInHierarchy()) return false;
    std::vector<engine::UIWidget*> widgets;
    go->GetComponentsInChildren(widgets);
    bool any = false;
    for (const engine::UIWidget* w : widgets) {
        // Fully transparent widgets are left out, so a faded-out bar reserves no room.
        if (w->GetAlpha() <= 0.0f) continue;
        engine::Vector3 c[4];
        w->GetWorldCorners(c);
        // With top set this is the widget's upper edge and the largest one wins; without it, the
        // lower edge and the smallest wins.
        const float y = top ? std::max(c[1].y, c[2].y) : std::min(c[0].y, c[3].y);
        // Only a widget that would move the edge needs the (costly) visibility test.
        if (any && !(top ? edge < y : y < edge)) continue;
        if (!w->IsVisible()) continue;
        edge = y;
        any = true;
    }
    return any;
}

bool PanelOpen() {
    const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    if (!panels) return false;
    for (const auto& ref : panels->GetStack()) {
        const BasePanel* panel = ref.Get();
        if (panel && panel->GetGameObject()->GetName() != kItemBarName) return true;
    }
    return false;
}
}  // namespace

bool SpeechBox::ShownArea(engine::Rect& area) {
    static int s_Frame = -1;
    static bool s_Valid = false;
    static engine::Rect s_Area;
    // The area is worked out once per frame and shared by all bubbles; a failure is remembered for
    // the frame as well.
    if (s_Frame == engine::Time::FrameCount()) {
        area = s_Area;
        return s_Valid;
    }
    s_Frame = engine::Time::FrameCount();
    s_Valid = false;
    const UICameraHelper* helper = UICameraHelper::m_instance.Get();
    const engine::UICamera* ui = helper ? helper->GetCamera() : nullptr;
    const engine::Camera* cam = ui ? ui->GetCamera() : nullptr;
    if (!cam) return false;
    const engine::Vector3 lo = cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const engine::Vector3 hi = cam->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x);
    float y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
    // Taken before either cut. The strip counts only if its bottom is above the middle and the bar
    // only if its top is below it, so the area keeps a positive height. With a view from -1 to 1,
    // a strip bottom at 0.8 and a bar top at -0.7, bubbles get -0.7 to 0.8.
    const float middle = (y0 + y1) * 0.5f;
    float edge = 0.0f;
    if (WidgetsEdge(RootChild(s_HudStrip, kHudStripName), false, edge) && edge > middle)
        y1 = std::min(y1, edge);
    if (WidgetsEdge(RootChild(s_ItemBar, kItemBarName), true, edge) && edge < middle) y0 = std::max(y0, edge);
    s_Area = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    s_Valid = true;
    area = s_Area;
    return true;
}

bool SpeechBox::SameLine(const std::string& a, const std::string& b) {
    auto squeeze = [](const std::string& s) {
        std::string out;
        for (unsigned char ch : s) {
            // Bytes from 0x80 up are kept because they belong to UTF-8 letters outside ASCII.
            // "Hello, you!" and "hello you" both become "helloyou".
            if (std::isalnum(ch) || ch >= 0x80) out += static_cast<char>(std::tolower(ch));
        }
        return out;
    };
    const std::string sa = squeeze(a);
    // Lines with nothing left after squeezing, such as "...", never count as the same.
    return !sa.empty() && sa == squeeze(b);
}

void SpeechBox::DescribeFields(engine::FieldTable<SpeechBox>& f) {
    ENGINE_FIELD(f, Label);
    ENGINE_FIELD(f, Localise);
    ENGINE_FIELD(f, UI_Sprite);
    ENGINE_FIELD(f, Parent);
}

std::string SpeechBox::Text() const {
    const UILocalize* l = Localise.Get();
    return l ? l->key : std::string();
}

void SpeechBox::Text(const std::string& key) {
    // Only the key is stored here; a bubble already up shows the new text after Show refreshes it.
    if (UILocalize* l = Localise.Get()) l->key = key;
}

bool SpeechBox::bGetRandomValue() const {
    const UILocalize* l = Localise.Get();
    return l && l->bGetRandomValue;
}

void SpeechBox::bGetRandomValue(bool value) {
    if (UILocalize* l = Localise.Get()) l->bGetRandomValue = value;
}

engine::Color SpeechBox::Colour() const {
    const engine::UISprite* s = UI_Sprite.Get();
    return s ? s->GetColor() : engine::Color::white();
}

void SpeechBox::Colour(engine::Color colour) {
    if (engine::UISprite* s = UI_Sprite.Get()) s->SetColor(colour);
}

void SpeechBox::SetStringReplacement(const std::string& key, const std::string& value) {
    if (UILocalize* l = Localise.Get()) l->SetStringReplacement(key, value);
}

void SpeechBox::Show() {
    // Read before the activation below, since the serial and the text refresh both depend on the
    // earlier state.
    const bool wasShown = GetGameObject()->ActiveInHierarchy();
    if (m_ShownSerial == 0) {
        std::erase_if(Shown(), [](const engine::Ref<SpeechBox>& ref) { return !ref; });
        Shown().emplace_back(this);
    }
    // Showing a bubble that is already up keeps its serial, and so its rank among bubbles with the
    // same line.
    if (!wasShown) m_ShownSerial = s_NextSerial++;
    if (!wasShown) GetGameObject()->SetActive(true);
    // Must follow the activation, because KeepInArea does nothing for an inactive bubble.
    UpdatePosition();
    UIItemBuilder::ShowingSpeechBox(this);
    if (wasShown) {
        if (UILocalize* l = Localise.Get()) l->Refresh();
    }
}

void SpeechBox::Hide() {
    GetGameObject()->SetActive(false);
}

void SpeechBox::SetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
}

bool SpeechBox::GetVisibile() const {
    const engine::UILabel* l = Label.Get();
    return l && l->IsVisible();
}

void SpeechBox::UpdatePosition() {
    const engine::GameObject* parent = Parent.Get();
    if (!parent) return;
    // The position starts afresh from the parent every time, so the shift made by KeepInArea never
    // adds up over frames.
    engine::Vector3 p = UICameraHelper::WorldToUIPosition(parent->GetTransform()->GetPosition());
    GetTransform()->SetPosition({p.x, p.y, 0.0f});
    KeepInArea();
}

void SpeechBox::KeepInArea() {
    const engine::UISprite* bubble = UI_Sprite.Get();
    engine::Rect area;
    if (!bubble || !GetGameObject()->ActiveInHierarchy() || !ShownArea(area)) return;
    engine::Vector3 c[4];
    bubble->GetWorldCorners(c);
    // The tail hangs below the bubble's box; the box is what must fit.
    const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[2].x, c[3].x);
    const float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[1].y, c[2].y);
    float dx = 0.0f, dy = 0.0f;
    // A bubble too wide for the area is not shifted sideways, and one too tall is not shifted
    // vertically. When it fits, at most one side can stick out: in an area from -1 to 1, a bubble
    // from 0.8 to 1.2 gets dx = 1 - 1.2 = -0.2.
    if (x1 - x0 <= area.width) {
        if (x0 < area.xMin()) dx = area.xMin() - x0;
        if (x1 > area.xMax()) dx = area.xMax() - x1;
    }
    if (y1 - y0 <= area.height) {
        if (y1 > area.yMax()) dy = area.yMax() - y1;
        if (y0 < area.yMin()) dy = area.yMin() - y0;
    }
    if (dx == 0.0f && dy == 0.0f) return;
    const engine::Vector3 p = GetTransform()->GetPosition();
    GetTransform()->SetPosition({p.x + dx, p.y + dy, p.z});
}

bool SpeechBox::Covered() const {
    if (PanelOpen()) return true;
    const engine::UILabel* label = Label.Get();
    if (!label) return false;
    for (const engine::Ref<SpeechBox>& ref : Shown()) {
        const SpeechBox* other = ref.Get();
        // The strict order keeps two equal bubbles from hiding each other: of serials 2 and 5,
        // only 5 is covered. Once 2 is deactivated, 5 can appear.
        if (!other || other == this || other->m_ShownSerial >= m_ShownSerial ||
            !other->GetGameObject()->ActiveInHierarchy())
            continue;
        const engine::UILabel* theirs = other->Label.Get();
        if (theirs && SameLine(label->GetText(), theirs->GetText())) return true;
    }
    return false;
}

void SpeechBox::Start() {
    GetTransform()->SetLocalScale(engine::Vector3::one());
}

void SpeechBox::Update() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    UpdatePosition();
    // Covering changes only the alpha. The object stays active, so Update keeps running and can
    // bring the bubble back when the cover ends.
    if (engine::UIPanel* panel = GetComponent<engine::UIPanel>()) panel->SetAlpha(Covered() ? 0.0f : 1.0f);
}

void SpeechBox::OnDestroy() {
    // Drops this bubble from the shared list, along with entries whose bubble is already gone.
    std::erase_if(Shown(), [this](const engine::Ref<SpeechBox>& ref) { return !ref || ref.Get() == this; });
}
