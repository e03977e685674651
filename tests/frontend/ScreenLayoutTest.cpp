// Every screen at every shape a player's screen or window takes: the game is walked from the title
// to the results, and at each screen the widgets' rectangles are checked. What is checked:
//  - every UI camera draws inside the safe area;
//  - every widget a finger or the mouse can reach lies inside its camera's view, and, on a touch
//    device, is at least 7 mm on each side at the device's density;
//  - no two reachable widgets overlap;
//  - no shown label is cut: its text fits its box, the screen's edge cuts none of it, a button's
//    label stays on its button, and no two labels of one screen print over each other.
// A screen that a batch adds joins kScreens at the place the walk reaches it. With
// CELLBREAK_LAYOUT_PICTURES=FOLDER every screen at every shape is also written there as
// SCREEN-SHAPE.png (scripts/screenshots).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FirstPrison.h"
#include "GamesServiceScreens.h"
#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/os/DeviceInfo.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "framework/ExtendedSave.h"
#include "framework/LoadingManager.h"
#include "frontend/ResultsHandler2.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"
#include "hud/UIInventoryView.h"
#include "input_ui/BasePanel.h"
#include "input_ui/ClampText.h"
#include "input_ui/ControlSchemeSelectController.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemInventory.h"
#include "items/PayphonePanel.h"
#include "items/UICraftingHint.h"
#include "platform/GamesService.h"
#include "regime/EscapeDetection.h"
#include "regime/SolitaryManager.h"
#include "world/MainCamera.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// ------------------------------------------------------------------ shapes

struct Shape {
    // Goes into the failure messages, the picture's file name and the test's own name. GoogleTest
    // takes letters, digits and underscores there and wants no two alike, so a new shape needs a
    // unique name of that kind.
    const char* name;
    int width;
    int height;
    // Handed to DeviceInfo as the device's model. IsTv searches this text, so changing it can also
    // change which screens the walk visits.
    const char* model;
    // Pixels lost at the screen's edges, left and top being the first two: {96, 0, 0, 0} is the
    // camera hole at the left, {0, 64, 0, 0} the status bar.
    engine::DeviceInfo::Insets insets;
    // Touch devices: dots per inch, for the touch-target rule; 0 for a mouse, keys or a remote.
    float dpi = 0.0f;
};
// GoogleTest finds this function by its name and prints the shape's name with a failing parameter;
// without it the struct would be shown as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

// The desktop's and the TV box's common sizes, a 20:9 phone with a camera hole at the left (6.6
// inches), a 5-inch 16:9 phone both ways up (upright with its status bar), a 9.7-inch 4:3 tablet, a
// small desktop window and a narrow portrait one. A phone's short side is 62 to 70 mm, so a touch
// target 84 virtual pixels across (of the 720 the short side always has) is 7 mm or more on all.
const Shape kShapes[] = {
    {.name = "desktop_1280x720", .width = 1280, .height = 720, .model = "linux-desktop"},
    {.name = "desktop_1920x1080", .width = 1920, .height = 1080, .model = "linux-desktop"},
    {.name = "tv_1280x720", .width = 1280, .height = 720, .model = "AFTMM"},
    {.name = "tv_1920x1080", .width = 1920, .height = 1080, .model = "AFTMM"},
    {.name = "phone_2400x1080",
     .width = 2400,
     .height = 1080,
     .model = "Phone",
     .insets = {96, 0, 0, 0},
     .dpi = 400},
    {.name = "phone_1280x720", .width = 1280, .height = 720, .model = "Phone", .dpi = 294},
    {.name = "tablet_2048x1536", .width = 2048, .height = 1536, .model = "Tablet", .dpi = 264},
    {.name = "window_800x600", .width = 800, .height = 600, .model = "linux-desktop"},
    {.name = "phone_720x1280",
     .width = 720,
     .height = 1280,
     .model = "Phone",
     .insets = {0, 64, 0, 0},
     .dpi = 294},
    {.name = "window_400x700", .width = 400, .height = 700, .model = "linux-desktop"},
};

// A case-sensitive search anywhere in the model: "AFTMM" is a TV, "linux-desktop" and "Phone" are
// not. The walk asks this to leave out the screens a remote does not have.
bool IsTv(const Shape& s) {
    return std::string(s.model).find("AFT") != std::string::npos;
}
bool IsDesktop(const Shape& s) {
    return std::string(s.model).find("desktop") != std::string::npos;
}

// ------------------------------------------------------------------ what is on the screen

// A rectangle in screen pixels.
struct Box {
    // x0, y0 is the lower corner and x1, y1 the upper one. ToScreen sorts its corners to keep that
    // order; an inverted box stands for "nothing" and comes out of Meet.
    float x0, y0, x1, y1;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Boxes that do not touch give an inverted result: 0 to 10 met with 20 to 30 is x0 = 20, x1 =
    // 10, a width of -10. Empty() reports that, and the overlap checks rely on such a width being
    // under their tolerance.
    Box Meet(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // Inside o, give or take slack pixels.
    bool Inside(const Box& o, float slack) const {
        // The slack widens o on every side, so with a slack of 1 an edge at -0.6 still counts as
        // inside a box that starts at 0, while one at -1.5 does not.
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << std::lround(b.x0) << "," << std::lround(b.y0) << ")-(" << std::lround(b.x1) << ","
              << std::lround(b.y1) << ")";
}

// Climbs from the object to its root, putting each parent's name in front, which gives the same
// slash-separated form that FindPath takes. Siblings of one name are not told apart.
std::string PathOf(const engine::GameObject* go) {
    std::string path = go->GetName();
    for (const engine::Transform* t = go->GetTransform()->GetParent(); t; t = t->GetParent())
        path = t->GetGameObject()->GetName() + "/" + path;
    return path;
}

// The first camera in the list that is switched on, draws to the screen and not to a texture, and
// has the object's layer in its mask: for layer 5, bit 5 must be set. Null means that nothing
// shows the object, and the callers then leave it out.
engine::UICamera* CameraFor(const engine::GameObject* go) {
    for (engine::UICamera* c : engine::UICamera::GetAll()) {
        const engine::Camera* cam = c->GetCamera();
        if (cam && cam->IsActiveAndEnabled() && !cam->GetTargetTexture() &&
            ((cam->GetCullingMask() >> go->GetLayer()) & 1u))
            return c;
    }
    return nullptr;
}

// Two opposite corners are enough as long as the rectangle is not rotated. The min and max put
// them in order again should the conversion swap them.
Box ToScreen(const engine::UICamera& cam, const Rect& world) {
    const Vector2 a = cam.WorldToScreenPoint({world.xMin(), world.yMin(), 0.0f});
    const Vector2 b = cam.WorldToScreenPoint({world.xMax(), world.yMax(), 0.0f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box CameraBox(const engine::UICamera& cam) {
    const Rect p = cam.GetCamera()->GetPixelRect();
    return {p.xMin(), p.yMin(), p.xMax(), p.yMax()};
}

// The clipping of the panels above the object, in screen pixels (everywhere when none clips).
Box ClipOf(const engine::GameObject* go, const engine::UICamera& cam, bool* clipped = nullptr) {
    // Starts from a box larger than any screen and narrows it by each clipping panel from the
    // object itself up to the root, so nested scroll areas all count. The result may be empty when
    // two of them do not meet. The clipped flag lets the caller tell "cut by a panel" from "cut by
    // the screen's edge".
    Box clip{-1e9f, -1e9f, 1e9f, 1e9f};
    if (clipped) *clipped = false;
    for (const engine::Transform* t = go->GetTransform(); t; t = t->GetParent()) {
        const auto* p = t->GetGameObject()->GetComponent<engine::UIPanel>();
        if (!p || !p->HasClipping()) continue;
        clip = clip.Meet(ToScreen(cam, p->GetSides(nullptr)));
        if (clipped) *clipped = true;
    }
    return clip;
}

// The search starts at the object itself, so a panel on the same object wins over one above it. A
// disabled panel is returned too; whether it is active is for the caller to ask.
const engine::UIPanel* PanelOf(const engine::GameObject* go) {
    for (const engine::Transform* t = go->GetTransform(); t; t = t->GetParent())
        if (auto* p = t->GetGameObject()->GetComponent<engine::UIPanel>()) return p;
    return nullptr;
}

// Names over people, speech bubbles and the like follow the world, not the screen's layout.
bool IsWorldAnchored(const engine::GameObject* go) {
    // Decided by the name of an ancestor alone: renaming the WorldLabels object would bring these
    // labels under the layout rules, where they would fail whenever two people stand close
    // together.
    for (const engine::Transform* t = go->GetTransform(); t; t = t->GetParent())
        if (t->GetGameObject()->GetName() == "WorldLabels") return true;
    return false;
}

// The nearest widget above the object (a cell of a grid, a button's face); null when none is.
const engine::GameObject* CellOf(const engine::GameObject* go) {
    // Begins at the parent, so the object's own widget is not taken for its cell.
    for (const engine::Transform* t = go->GetTransform()->GetParent(); t; t = t->GetParent())
        if (t->GetGameObject()->GetComponent<engine::UIWidget>()) return t->GetGameObject();
    return nullptr;
}

// A label and a hit area hang off the same widget: the cell's name under its cell.
bool SameCell(const engine::GameObject* label, const engine::GameObject* target) {
    // The null test matters: two objects with no widget above them would otherwise compare equal
    // and pass for one cell.
    const engine::GameObject* cell = CellOf(target);
    return cell && cell == CellOf(label);
}

// A receiver is a second base class beside Component, hence the dynamic_cast. Faults leaves out
// hit areas without an enabled receiver, because pressing them sets nothing off.
bool HasReceiver(const engine::GameObject* go) {
    for (engine::Component* c : go->GetComponentList())
        if (c->IsActiveAndEnabled() && dynamic_cast<engine::UIEventReceiver*>(c)) return true;
    return false;
}

// Where the toolkit's pointer search ranks a hit area: panel depth, widget depth, creation.
struct Rank {
    int panel, widget;
    uint64_t serial;
    // The panel's depth decides first, then the widget's, then the serial: {2, 0} ranks above {1,
    // 500}. With equal depths the higher serial is on top.
    bool operator<(const Rank& o) const {
        if (panel != o.panel) return panel < o.panel;
        if (widget != o.widget) return widget < o.widget;
        return serial < o.serial;
    }
};
// Uses the depth of the widget on the hit area's own object, or else the highest depth among the
// widgets below it. An object under no panel gets INT_MIN and so ranks beneath everything that has
// one.
Rank RankOf(const engine::UIHitArea& h) {
    const engine::GameObject* go = h.GetGameObject();
    const engine::UIPanel* p = PanelOf(go);
    int depth = 0;
    if (const auto* w = go->GetComponent<engine::UIWidget>()) {
        depth = w->GetDepth();
    } else {
        std::vector<engine::UIWidget*> below;
        const_cast<engine::GameObject*>(go)->GetComponentsInChildren<engine::UIWidget>(below);
        // INT_MIN marks "nothing found yet", so that negative depths count too: children at -5 and
        // -3 give -3. With no widget below at all the depth becomes 0.
        depth = INT_MIN;
        for (const engine::UIWidget* w : below) depth = std::max(depth, w->GetDepth());
        if (depth == INT_MIN) depth = 0;
    }
    return {p ? p->GetDepth() : INT_MIN, depth, h.GetSerial()};
}

struct Target {
    const engine::GameObject* go;
    // The 7 mm rule measures this box, so a cell that is half scrolled out of its list is not
    // reported as too small.
    Box box;   // the whole hit area
    // The place on the screen and the overlaps are judged by this box, since the part that is
    // clipped away can neither be seen nor collide with a neighbour.
    Box seen;  // the part its panels' clipping leaves
    Rank rank;
    // The hit area spans its camera's whole view, give or take a pixel. Such an area hides what
    // ranks below it and is itself left out of the size and overlap rules.
    bool fullScreen;
};

// The hit areas a pointer can reach, as the toolkit's search sees them: under a drawing camera,
// shown, not clipped away, and not under a full-screen catcher (a modal window's blocker).
std::vector<Target> ReachableTargets() {
    // Works in two passes, because what is covered is known only once the highest full-screen area
    // has been found: first every shown hit area is gathered with its rank, then those ranked
    // below that area are dropped.
    std::vector<Target> all;
    for (engine::UIHitArea* h : engine::UIModule::Get()->GetHitAreas()) {
        // An object already marked for destruction is passed over even while the module still
        // lists it, so a window that is just closing does not count.
        if (!h->IsActiveAndEnabled() || h->IsDestroyRequested()) continue;
        const engine::GameObject* go = h->GetGameObject();
        const engine::UICamera* cam = CameraFor(go);
        if (!cam) continue;
        const engine::UIPanel* panel = PanelOf(go);
        if (panel && !panel->IsActiveAndEnabled()) continue;
        // A faded-out widget cannot be reached. A hit area without a widget of its own has no
        // alpha to ask for and stays in.
        if (auto* w = go->GetComponent<engine::UIWidget>(); w && w->GetFinalAlpha() <= 0.001f) continue;
        const Box box = ToScreen(*cam, h->GetWorldRect());
        const Box seen = box.Meet(ClipOf(go, *cam));
        if (seen.Empty()) continue;  // scrolled out of its panel
        const Box view = CameraBox(*cam);
        const bool full =
            box.x0 <= view.x0 + 1 && box.y0 <= view.y0 + 1 && box.x1 >= view.x1 - 1 && box.y1 >= view.y1 - 1;
        all.push_back({go, box, seen, RankOf(*h), full});
    }
    // Ends as the highest-ranked full-screen area. The separate flag says whether there is one, so
    // the starting value is never mistaken for a real rank.
    Rank cover{INT_MIN, INT_MIN, 0};
    bool covered = false;
    for (const Target& t : all) {
        if (t.fullScreen && (!covered || cover < t.rank)) {
            cover = t.rank;
            covered = true;
        }
    }
    std::vector<Target> out;
    for (const Target& t : all) {
        // Strictly below, so the catcher itself stays in the result and Faults can find it again.
        // With a blocker at panel 10, widget 0, a HUD button on panel 1 goes, and the window's
        // button at panel 10, widget 5 stays.
        if (covered && t.rank < cover) continue;
        out.push_back(t);
    }
    return out;
}

// Where a label's text lies, in screen pixels.
Box PrintedBox(engine::UILabel& label, const engine::UICamera& cam) {
    // Places the printed size inside the label's own rectangle, sideways by the alignment and
    // upwards by the pivot, then takes the two corners through the world to the screen. The text
    // can be smaller or larger than the rectangle, which is why the rectangle itself is not used.
    const Vector2 size = label.GetPrintedSize();
    const Rect r = label.GetLocalRect();
    const Vector2 pivot = label.GetPivotOffset();
    float x0 = r.xMin();
    switch (label.GetAlignment()) {
        case engine::UILabel::Alignment::Left:
            break;
        case engine::UILabel::Alignment::Right:
            x0 = r.xMax() - size.x;
            break;
        case engine::UILabel::Alignment::Center:
            x0 = r.xMin() + (r.width - size.x) * 0.5f;
            break;
        case engine::UILabel::Alignment::Automatic:
            // The pivot shares out the free width: 0 puts the text at the left, 0.5 in the middle,
            // 1 at the right. In a box 200 wide, text 120 wide with a pivot of 0.5 starts 40 from
            // the left.
            x0 = r.xMin() + (r.width - size.x) * pivot.x;
            break;
    }
    // The same for the height, counted from the top: a pivot of 1 keeps the text at the top edge
    // and 0 at the bottom. In a box 40 high, text 20 high with a pivot of 0.5 begins 10 below the
    // top.
    const float y1 = r.yMax() - (r.height - size.y) * (1.0f - pivot.y);
    const engine::Transform* t = label.GetTransform();
    const Vector3 a = t->TransformPoint({x0, y1 - size.y, 0.0f});
    const Vector3 b = t->TransformPoint({x0 + size.x, y1, 0.0f});
    return ToScreen(
        cam, Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
}

// The faults of what is on the screen now.
std::vector<std::string> Faults(const Shape& shape) {
    // Gathers the faults as text and does not stop at the first, so one run shows all that is
    // wrong with a screen. It measures the state as it stands; the layout must be up to date
    // before the call.
    std::vector<std::string> faults;
    auto fault = [&](std::string text) { faults.push_back(std::move(text)); };
    const engine::Rect safe = engine::DeviceInfo::GetSafeArea();
    const Box safeBox{safe.xMin(), safe.yMin(), safe.xMax(), safe.yMax()};
    for (engine::UICamera* c : engine::UICamera::GetAll()) {
        const engine::Camera* cam = c->GetCamera();
        // A camera that draws into a texture has a pixel rectangle of that texture, which says
        // nothing about the screen's safe area.
        if (!cam || !cam->IsActiveAndEnabled() || cam->GetTargetTexture()) continue;
        std::ostringstream s;
        if (!CameraBox(*c).Inside(safeBox, 1.0f)) {
            s << "UI camera " << PathOf(c->GetGameObject()) << " draws at " << CameraBox(*c)
              << ", outside the safe area " << safeBox;
            fault(s.str());
        }
    }
    // The world's camera is looked up on its own, as the loop above goes over the UI cameras. On
    // the title's screens there may be none, and the check is then skipped.
    if (engine::Camera* world = MainCamera::TheCamera; world && world->IsActiveAndEnabled()) {
        const Rect p = world->GetPixelRect();
        const Box b{p.xMin(), p.yMin(), p.xMax(), p.yMax()};
        if (!b.Inside(safeBox, 1.0f)) {
            std::ostringstream s;
            s << "the world camera draws at " << b << ", outside the safe area " << safeBox;
            fault(s.str());
        }
    }

    // Reachable widgets.
    const float minPixels = shape.dpi > 0.0f ? 7.0f / 25.4f * shape.dpi : 0.0f;
    std::vector<Target> targets;
    for (const Target& t : ReachableTargets()) {
        // Full-screen catchers would overlap every button and are meant to, so they take no part
        // in the rules for single widgets.
        if (t.fullScreen || !HasReceiver(t.go) || IsWorldAnchored(t.go)) continue;
        targets.push_back(t);
    }
    for (const Target& t : targets) {
        // Not null here: ReachableTargets has already dropped the objects that no camera shows.
        const engine::UICamera* cam = CameraFor(t.go);
        std::ostringstream s;
        // One report for a widget at most, its place before its size. At 294 dpi, 7 mm is 7 / 25.4
        // * 294 = 81.02 pixels; with the half pixel allowed for rounding, a short side of 80.6
        // passes and one of 80 fails. A shape with a dpi of 0 has no size rule.
        if (!t.seen.Inside(CameraBox(*cam), 1.0f)) {
            s << PathOf(t.go) << " at " << t.seen << " is not all on the screen " << CameraBox(*cam);
        } else if (minPixels > 0.0f && std::min(t.box.Width(), t.box.Height()) + 0.5f < minPixels) {
            s << PathOf(t.go) << " is " << std::lround(t.box.Width()) << "x" << std::lround(t.box.Height())
              << " pixels, under the " << std::lround(minPixels) << " of 7 mm";
        }
        if (!s.str().empty()) fault(s.str());
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        for (size_t j = i + 1; j < targets.size(); ++j) {
            const Box m = targets[i].seen.Meet(targets[j].seen);
            // Neighbours that share an edge are fine: 0 to 100 and 100 to 200 meet in a width of
            // 0. Widgets apart from each other give a negative width and are passed over by the
            // same test.
            if (m.Width() <= 1.0f || m.Height() <= 1.0f) continue;
            std::ostringstream s;
            s << PathOf(targets[i].go) << " " << targets[i].seen << " overlaps " << PathOf(targets[j].go)
              << " " << targets[j].seen;
            fault(s.str());
        }
    }

    // Labels.
    struct Shown {
        // What the two overlap checks at the end need: the part of the text that can be seen, and
        // whether it lies in front of the full-screen catcher or behind it.
        engine::UILabel* label;
        Box printed;
        bool aboveCover;
    };
    // Found anew from ReachableTargets, because the catchers were left out of the targets above. A
    // panel depth still at INT_MIN afterwards means that no window covers the screen.
    Rank cover{INT_MIN, INT_MIN, 0};
    for (const Target& t : ReachableTargets())
        if (t.fullScreen && cover < t.rank) cover = t.rank;
    std::vector<Shown> shown;
    // Labels behind a modal window are still checked for fit, since they remain visible around it;
    // the catcher matters only for which labels are compared with one another.
    for (engine::UIWidget* w : engine::UIModule::Get()->GetWidgets()) {
        auto* label = engine::ComponentCast<engine::UILabel>(w);
        if (!label || !label->IsVisible() || label->GetText().empty() ||
            IsWorldAnchored(label->GetGameObject()))
            continue;
        const engine::UICamera* cam = CameraFor(label->GetGameObject());
        if (!cam) continue;
        const engine::UIPanel* panel = label->GetPanel();
        if (!panel || !panel->IsActiveAndEnabled()) continue;
        const std::string path = PathOf(label->GetGameObject());
        bool clipped = false;
        const Box clip = ClipOf(label->GetGameObject(), *cam, &clipped);
        const Box printed = PrintedBox(*label, *cam);
        if (printed.Meet(clip).Meet(CameraBox(*cam)).Empty()) continue;  // placed out of sight
        std::ostringstream s;
        const Vector2 size = label->GetPrintedSize();
        // The first rule that a label breaks is the one reported. A label with a ClampText is
        // excused from this one only and still goes through the width and screen-edge tests below.
        if (label->GetFitOffset() > 0 && !label->GetGameObject()->GetComponent<ClampText>()) {
            s << path << " \"" << label->GetText() << "\" does not fit its " << label->GetWidth() << "x"
              << label->GetHeight() << " box";
        } else if (size.x > static_cast<float>(label->GetWidth()) + 1.0f) {
            s << path << " prints " << std::lround(size.x) << " wide in a " << label->GetWidth() << " box";
        } else if (!clipped && !printed.Inside(CameraBox(*cam), 1.0f)) {
            // Text in a clipping panel may be half scrolled out at the screen's edge, so this rule
            // is for unclipped labels.
            s << path << " \"" << label->GetText() << "\" at " << printed << " is cut by the screen's edge "
              << CameraBox(*cam);
        }
        // A label already at fault gets no second report: text too wide for its box would mostly
        // spill off its button as well.
        if (s.str().empty()) {
            // A button's label stays on the button.
            for (const engine::Transform* t = label->GetTransform()->GetParent(); t; t = t->GetParent()) {
                const engine::GameObject* up = t->GetGameObject();
                const auto* hit = up->GetComponent<engine::UIHitArea>();
                // Keeps climbing until an ancestor has both a hit area and a receiver. The break
                // further down ends the search at that nearest button, so a larger pressable area
                // around it is not considered.
                if (!hit || !HasReceiver(up)) continue;
                // Both boxes are the unclipped ones, so scrolling a button half out of its list
                // does not make its label seem to spill.
                const Box button = ToScreen(*cam, hit->GetWorldRect());
                if (!printed.Inside(button, 2.0f))
                    s << path << " \"" << label->GetText() << "\" at " << printed << " spills off its button "
                      << button;
                break;
            }
        }
        if (!s.str().empty()) fault(s.str());
        // Ranked by the same three keys as a hit area, so that a label can be compared with the
        // catcher. Labels reported above join the list as well and are checked for overlaps too.
        Rank rank{panel->GetDepth(), label->GetDepth(), label->GetSerial()};
        shown.push_back(
            {label, printed.Meet(clip).Meet(CameraBox(*cam)), cover.panel == INT_MIN || !(rank < cover)});
    }
    // Nothing a finger can press lies over a label that is not its own.
    for (const Shown& l : shown) {
        for (const Target& t : targets) {
            if (l.label->GetTransform()->IsChildOf(t.go->GetTransform()) ||
                SameCell(l.label->GetGameObject(), t.go))
                continue;
            // With a window open, the targets left rank no lower than its catcher, so labels
            // behind the catcher are not held against the window's buttons. Without one,
            // everything counts as in front.
            const bool aboveCover = cover.panel == INT_MIN || !(t.rank < cover);
            if (aboveCover != l.aboveCover) continue;
            const Box m = l.printed.Meet(t.seen);
            // Two pixels are allowed in each direction, so text that just grazes a neighbouring
            // button is not a fault.
            if (m.Width() <= 2.0f || m.Height() <= 2.0f) continue;
            std::ostringstream s;
            s << PathOf(t.go) << " " << t.seen << " lies over " << PathOf(l.label->GetGameObject()) << " \""
              << l.label->GetText() << "\"";
            fault(s.str());
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // A window may print over the HUD's labels behind its catcher; two labels on the same
            // side of the catcher may not print over each other.
            if (shown[i].aboveCover != shown[j].aboveCover) continue;
            const Box m = shown[i].printed.Meet(shown[j].printed);
            if (m.Width() <= 2.0f || m.Height() <= 2.0f) continue;
            std::ostringstream s;
            s << PathOf(shown[i].label->GetGameObject()) << " \"" << shown[i].label->GetText()
              << "\" prints over " << PathOf(shown[j].label->GetGameObject()) << " \""
              << shown[j].label->GetText() << "\"";
            fault(s.str());
        }
    }
    return faults;
}

// ------------------------------------------------------------------ the walk

class Walk {
public:
    // The model, the insets and the data folder are set before the app is built, so that its
    // start-up already finds them. The screen's size goes to the render and the input module
    // alike: with different sizes a click would land somewhere other than on what is drawn.
    explicit Walk(const Shape& shape) : m_Shape(shape) {
        engine::DeviceInfo::SetModel(shape.model);
        engine::DeviceInfo::SetSafeAreaInsets(shape.insets);
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        m_App = std::make_unique<test::TestApp>(kFrame);
        test::LoadLayerTables();
        engine::RenderModule::Get()->SetScreenSize(shape.width, shape.height);
        engine::InputModule::Get()->SetScreenSize(shape.width, shape.height);
        if (engine::Pathfinder* paths = engine::Pathfinder::Get()) paths->SetTimeBudget(0.0);
        // The walk has a step that waits for the control scheme question. This switch and the
        // desktop defaults are static, so the destructor puts them back for the tests that follow.
        ControlSchemeSelectController::SetFirstRunChoiceOffered(true);
        VirtualInputs::SetDesktopDefaults(VirtualInputs::IsRunningOnDesktop());
        // A static flag outlives the app, so the walk of the shape before would leave it set. The
        // first two steps need the start-up screens shown from the beginning.
        StartUp::m_bShownBefore = false;
        engine::SceneManager::LoadScene("TitleScene");
    }
    ~Walk() {
        // The app goes first, while the scratch folder and the device settings still hold, so
        // nothing it does on closing reaches the usual data folder. After that the static settings
        // are cleared for the next test.
        m_App.reset();
        VirtualInputs::SetDesktopDefaults(false);
        ControlSchemeSelectController::SetFirstRunChoiceOffered(false);
        engine::DeviceInfo::SetModel("");
        engine::DeviceInfo::SetSafeAreaInsets({});
        engine::Files::SetDataFolderOverride("");
    }

    const Shape& GetShape() const { return m_Shape; }
    void Frames(int n) { m_App->Frames(n); }
    // Rounds up to whole frames: 0.05 seconds is 1.5 frames and runs 2. This is the game's time,
    // not the clock's.
    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s / kFrame))); }
    // Runs frames until the condition holds (true), or gives up after the seconds (false).
    bool Until(const std::function<bool()>& condition, double seconds) {
        // Asks before the first frame, so a condition that already holds costs none, and once more
        // after the last one. A limit of 3 seconds is about 90 frames.
        for (int i = 0; i * kFrame < seconds; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    // A key tapped in the next frame.
    void Key(const std::string& key) {
        // The key goes down in frame 1 and is held for 2; running 4 frames also covers the
        // release, so the next step starts with the key up. A key name the parser refuses fails
        // the test but does not stop it.
        std::vector<engine::SourceError> errors;
        engine::InputModule::Get()->PlayScript(
            engine::InputScript::Parse("version 1\nat 1 hold " + key + " 2\n", errors));
        EXPECT_TRUE(errors.empty()) << key;
        Frames(4);
    }
    // A mouse click at a screen point.
    void Click(Vector2 at) {
        std::vector<engine::SourceError> errors;
        std::ostringstream s;
        // The pointer arrives one frame before the button goes down, so the press finds it already
        // in place. That takes one frame more than a key.
        s << "version 1\nat 1 move " << at.x << " " << at.y << "\nat 2 hold mouse0 2\n";
        engine::InputModule::Get()->PlayScript(engine::InputScript::Parse(s.str(), errors));
        EXPECT_TRUE(errors.empty());
        Frames(5);
    }

    // The app's step and the conversion from seconds to frames share this value; with two
    // different ones, the waits would no longer last as long as they say.
    static constexpr double kFrame = 1.0 / 30.0;

private:
    test::QuietLog m_Quiet;
    Shape m_Shape;
    test::ScratchFolder m_Folder;
    std::unique_ptr<test::TestApp> m_App;
};

// An object by a path whose first name is that of an active object ("InventoryUI/SelectedItem").
engine::GameObject* FindPath(std::string_view path) {
    // The first name is searched for in the whole scene, the rest below that object:
    // "Menu/Options/Back" finds "Menu" and then "Options/Back" under it. Null when either part is
    // missing.
    const size_t slash = path.find('/');
    engine::GameObject* go = engine::GameObject::Find(path.substr(0, slash));
    if (!go || slash == std::string_view::npos) return go;
    engine::Transform* t = go->GetTransform()->Find(std::string(path.substr(slash + 1)));
    return t ? t->GetGameObject() : nullptr;
}

// False for an object that does not exist yet as well as for a hidden one, so a step can wait on a
// screen that is still to be created.
bool Active(const char* path) {
    const engine::GameObject* go = FindPath(path);
    return go && go->ActiveInHierarchy();
}

BasePanel* TopPanel() {
    UIPanelManager* stack = UIPanelManager::Instance();
    return stack ? stack->GetTopPanel() : nullptr;
}

// Only the HUD's own panels (the item bar) are on the stack.
bool NoWindow() {
    // An empty stack and a missing manager count as no window too. The steps wait for this after
    // closing one window and before opening the next.
    BasePanel* top = TopPanel();
    return !top || top->GetGameObject()->GetName() == "InventoryUI";
}

// Stricter than Active: the panel must also be on the manager's stack, since an object can be
// active without its panel having been opened.
bool PanelShown(const char* path) {
    const engine::GameObject* go = FindPath(path);
    if (!go || !go->ActiveInHierarchy()) return false;
    const auto* panel = go->GetComponent<BasePanel>();
    return panel && UIPanelManager::Instance() && UIPanelManager::Instance()->IsPanelOnStack(panel);
}

struct Screen {
    // Used in the failure messages and in the picture's file name. The order of the list matters:
    // when a screen is skipped its open is not run, so the next one must also work from the screen
    // before that.
    const char* name;
    // Brings the screen up from the one before; false when it did not come.
    std::function<bool(Walk&)> open;
    // The screen does not exist on this device.
    std::function<bool(const Shape&)> skip = [](const Shape&) { return false; };
};

// The value count stands for "no StartUp in the scene". It equals none of the states the steps
// wait for, so they simply go on waiting.
StartUp::StartUpState StartUpState() {
    const StartUp* startUp = engine::FindObjectOfType<StartUp>();
    return startUp ? startUp->GetState() : StartUp::StartUpState::count;
}

// Null until the title's scene has its object. The title_prompt step tests for that; the steps
// after it use the pointer directly, as they run only once that step has succeeded.
TitleScreen* Title() {
    return engine::FindObjectOfType<TitleScreen>();
}

// The click of a button found by its path, as the pointer or the selection would give it.
void Press(const char* path) {
    // Raises the click's event directly, so the button's place and whatever lies over it play no
    // part. A missing button is a failure that lets the step go on, which then runs out of time in
    // its own wait.
    engine::GameObject* go = FindPath(path);
    auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr;
    EXPECT_NE(button, nullptr) << path;
    if (button) button->Clicked().Raise();
}

// The walk: each screen opens from the one before it.
const std::vector<Screen>& Screens() {
    // Built once and shared by all shapes, so the steps keep no state of their own and get
    // everything from the Walk. The form "Until(...) && (w.Seconds(x), true)" lets the screen
    // settle for x seconds only if it came up; if it did not, the step returns false at once.
    static const std::vector<Screen> screens = {
        {"legal_notice",
         [](Walk& w) {
             // Checked at a fixed moment and not waited for: one second, 30 frames, after the
             // start the legal text must be in this state. A change to the start-up's timing shows
             // here first.
             w.Seconds(1.0);
             return StartUpState() == StartUp::StartUpState::LegalTextFadeOut;
         }},
        {"logo",
         [](Walk& w) {
             return w.Until([] { return StartUpState() == StartUp::StartUpState::LogoShow; }, 15.0) &&
                    (w.Seconds(0.5), true);
         }},
        {"title_prompt",
         [](Walk& w) {
             return w.Until(
                        [] {
                            return Title() && Title()->m_Press_A.Get() &&
                                   Title()->m_Press_A->ActiveInHierarchy();
                        },
                        10.0) &&
                    (w.Seconds(1.0), true);
         }},
        {"title_menu",
         [](Walk& w) {
             w.Key("Return");
             return w.Until(
                        [] { return Title()->m_bShowingMenuButtons && !Title()->AreButtonsInTransition(); },
                        5.0) &&
                    (w.Seconds(0.5), true);
         }},
        {"title_quit_question",
         [](Walk& w) {
             w.Key("Escape");
             return w.Until([] { return engine::FindObjectOfType<MessageBox>() != nullptr; }, 3.0) &&
                    (w.Seconds(0.5), true);
         },
         // A TV box's Back does not ask.
         [](const Shape& s) { return IsTv(s); }},
        {"options",
         [](Walk& w) {
             // No to the question, then the menu's Options button.
             if (engine::FindObjectOfType<MessageBox>()) {
                 // The question is still open from the step before, and Escape answers No. A TV
                 // skips that step, finds no box here and goes straight to the button.
                 w.Key("Escape");
                 if (!w.Until([] { return engine::FindObjectOfType<MessageBox>() == nullptr; }, 3.0))
                     return false;
                 w.Seconds(0.5);
             }
             Press("Menu/MenuButtons/Options");
             return w.Until([] { return Active("Menu/Options") && !Title()->AreButtonsInTransition(); },
                            5.0) &&
                    (w.Seconds(1.0), true);
         }},
        {"credits",
         [](Walk& w) {
             Press("Menu/Options/Credits");
             // Well into the scroll: the project, the cast and their pictures on screen.
             return w.Until([] { return Active("Menu/Credits") && !Active("Menu/Options"); }, 3.0) &&
                    (w.Seconds(14.0), true);
         }},
        {"how_to_play",
         [](Walk& w) {
             // Credits and how to play both open from the options, so the walk goes back there
             // before pressing the next button.
             Press("Menu/Credits/Back");
             if (!w.Until([] { return !Active("Menu/Credits"); }, 3.0)) return false;
             Press("Menu/Options/HowToPlay");
             return w.Until([] { return Active("Menu/HowToPlay") && !Active("Menu/Options"); }, 3.0) &&
                    (w.Seconds(1.0), true);
         }},
        {"achievements",
         [](Walk& w) {
             // The local games service, signed in, with a score and some progress to show.
             GamesService& service = GamesService::Current();
             service.Authenticate(nullptr);
             // The score and the progress are reported after the sign-in has gone through, which
             // may take some frames.
             if (!w.Until([] { return GamesService::Current().IsAuthenticated(); }, 2.0)) return false;
             service.ReportScore("Escape.Vulmo", 1840, 12, nullptr);
             service.ReportProgress("ach.escapeVulmo", 100, nullptr);
             service.ReportProgress("ach.digger", 35, nullptr);
             w.Seconds(0.1);
             if (!test::OpenAchievementsScreen()) return false;
             return w.Until([] { return Active("Menu/Achievements/AchievementsScreen/Panel"); }, 3.0) &&
                    (w.Seconds(0.5), true);
         }},
        {"leaderboards",
         [](Walk& w) {
             Press("Menu/Achievements/AchievementsScreen/Panel/Back");
             if (!w.Until([] { return !Active("Menu/Achievements/AchievementsScreen/Panel"); }, 3.0))
                 return false;
             if (!test::OpenLeaderboardsScreen()) return false;
             return w.Until([] { return Active("Menu/Leaderboards/Leaderboards/Panel"); }, 3.0) &&
                    (w.Seconds(1.5), true);
         }},
        {"prison_selection",
         [](Walk& w) {
             // The service screens were opened on top of how to play, so the way back to the menu
             // is undone from the top: leaderboards, how to play, options.
             if (Active("Menu/Leaderboards/Leaderboards/Panel")) {
                 Press("Menu/Leaderboards/Leaderboards/Panel/Back");
                 if (!w.Until([] { return !Active("Menu/Leaderboards/Leaderboards/Panel"); }, 3.0))
                     return false;
             }
             // Back from how to play and the options to the menu, Start lit again.
             if (Active("Menu/HowToPlay")) {
                 Press("Menu/HowToPlay/Back");
                 if (!w.Until([] { return !Active("Menu/HowToPlay"); }, 3.0)) return false;
                 Press("Menu/Options/Back");
                 if (!w.Until(
                         [] { return Title()->m_bShowingMenuButtons && !Title()->AreButtonsInTransition(); },
                         5.0))
                     return false;
                 // Return presses whichever button is selected. Start is selected by hand, since
                 // coming back from the options does not by itself put the selection there.
                 engine::UICamera::SetSelectedObject(FindPath("Menu/MenuButtons/Start"));
             }
             // No to the question, then Start.
             if (engine::FindObjectOfType<MessageBox>()) {
                 w.Key("Escape");
                 if (!w.Until([] { return engine::FindObjectOfType<MessageBox>() == nullptr; }, 3.0))
                     return false;
                 w.Seconds(0.5);
             }
             w.Key("Return");
             return w.Until([] { return Active("PrisonSelect"); }, 5.0) && (w.Seconds(1.5), true);
         }},
        {"customisation",
         [](Walk& w) {
             w.Key("Return");
             return w.Until([] { return Active("Customisation"); }, 5.0) && (w.Seconds(2.0), true);
         }},
        {"customisation_others",
         [](Walk& w) {
             w.Key("Return");
             w.Seconds(1.5);
             return Active("Customisation");
         }},
        {"control_scheme_question",
         [](Walk& w) {
             // A profile that has played the lesson is asked whether to play it first: No.
             if (ExtendedSave* profile = ExtendedSave::Instance()) profile->SetInt("PlayedTutotial0", 1);
             w.Key("Return");
             if (!w.Until([] { return Active("Menu/Customisation/PlayTutorial"); }, 5.0)) return false;
             w.Seconds(0.5);
             // The answer takes the walk on towards the level. The scheme question can be a long
             // way off, hence a limit of 60 seconds, or about 1800 frames.
             Press("Menu/Customisation/PlayTutorial/No");
             return w.Until([] { return PanelShown("ControlSchemeSelect"); }, 60.0) && (w.Seconds(1.0), true);
         }},
        {"level",
         [](Walk& w) {
             // Return accepts the scheme on offer. The level counts as reached when loading is
             // over, the player exists and no window is left open; the three need not come true in
             // the same frame.
             if (PanelShown("ControlSchemeSelect")) w.Key("Return");
             return w.Until(
                        [] {
                            return LoadingManager::IsLoadingFinished() && Player::GetInstance() && NoWindow();
                        },
                        60.0) &&
                    (w.Seconds(3.0), true);
         }},
        {"level_onscreen_controls",
         [](Walk& w) {
             // A click (a tap on a phone) on the floor beside the player shows the on-screen
             // controls on every device that has them.
             const engine::UICamera* cam = engine::UICamera::GetAll().front();
             const Rect p = cam->GetCamera()->GetPixelRect();
             // Measured from the camera's rectangle and not the screen's, so insets are allowed
             // for: a view that starts at x = 96 and is 2304 wide is clicked at 1248, not at the
             // screen's middle of 1200.
             w.Click({p.x + p.width * 0.5f, p.y + p.height * 0.55f});
             w.Seconds(1.0);
             return Active("VirtualControls/Layout");
         },
         [](const Shape& s) { return IsTv(s); }},
        {"level_touch_scheme",
         [](Walk& w) {
             // The other on-screen scheme: a tap walks, the context buttons offer what is at hand.
             VirtualInputs::SetCurrentControlScheme(static_cast<int>(VirtualInputs::ControlScheme::Touch),
                                                    false);
             w.Seconds(1.0);
             return Active("VirtualControls/Layout/ContextButtons");
         },
         [](const Shape& s) { return IsTv(s); }},
        {"item_bar_chosen_item",
         [](Walk& w) {
             // The step before left the touch scheme on, so the virtual buttons are put back. A TV
             // skipped both on-screen steps and has nothing to undo.
             if (!IsTv(w.GetShape()))
                 VirtualInputs::SetCurrentControlScheme(
                     static_cast<int>(VirtualInputs::ControlScheme::VirtualButtons), false);
             w.Key("e");
             w.Seconds(1.0);
             return Active("InventoryUI/SelectedItem");
         }},
        {"desk_window",
         [](Walk& w) {
             Player* player = Player::GetInstance();
             GenericItemContainerManager* desks = GenericItemContainerManager::GetInstance();
             engine::GameObject* view = FindPath("UI Root/DeskUIController");
             // With any of these missing the step returns false, and the test then says which
             // screen was not reached.
             if (!player || !player->character || !desks || !view) return false;
             engine::GameObject* desk =
                 desks->GetDeskByOwnerID(player->character->characterID.value_or(std::string()));
             ItemInventory* drawer = desk ? desk->GetComponent<ItemInventory>() : nullptr;
             auto* window = view->GetComponent<UIInventoryView>();
             if (!drawer || !window) return false;
             // Opened directly on the player's own desk, found by his character ID, so he does not
             // have to walk to it and the picture does not depend on where he stands.
             window->OpenInventoryUI(drawer);
             return w.Until([] { return PanelShown("UI Root/DeskUIController"); }, 3.0) &&
                    (w.Seconds(1.0), true);
         }},
        {"payphone",
         [](Walk& w) {
             w.Key("Backspace");
             // The desk's window must be off the stack before the payphone opens, or its widgets
             // would be measured along with the new screen's.
             if (!w.Until(NoWindow, 3.0)) return false;
             engine::GameObject* phone = FindPath("UI Root/UI Payphone");
             auto* panel = phone ? phone->GetComponent<PayphonePanel>() : nullptr;
             if (!panel) return false;
             panel->Show(nullptr);
             return w.Until([] { return PanelShown("UI Root/UI Payphone"); }, 3.0) && (w.Seconds(1.0), true);
         }},
        {"recipe_letter",
         [](Walk& w) {
             w.Key("Backspace");
             if (!w.Until(NoWindow, 3.0) || !UICraftingHint::Instance()) return false;
             // Three ingredients, the longest names.
             UICraftingHint::Instance()->ShowRecipe("Wire Cutters");
             return w.Until([] { return PanelShown("UI Root/UI Crafting Hint"); }, 3.0) &&
                    (w.Seconds(1.0), true);
         }},
        {"pause_menu",
         [](Walk& w) {
             w.Key("Backspace");
             if (!w.Until(NoWindow, 3.0)) return false;
             w.Seconds(0.5);
             w.Key("p");
             return w.Until([] { return Active("PauseMenu"); }, 3.0) && (w.Seconds(1.0), true);
         }},
        {"solitary_letter",
         [](Walk& w) {
             // The same key that opened the pause menu closes it, and the second after it lets the
             // game run on before the letter is shown.
             w.Key("p");
             w.Seconds(1.0);
             SolitaryManager* solitary = SolitaryManager::GetInstance();
             if (!solitary) return false;
             solitary->ShowSolitaryMessageFromWarden();
             return w.Until([] { return Active("SolitaryPanel"); }, 3.0) && (w.Seconds(1.5), true);
         }},
        {"results",
         [](Walk& w) {
             // The escape is declared directly, without playing one, and ends the level; this is
             // why the results come last in the walk.
             EscapeDetection::Escaped();
             return w.Until(
                        [] {
                            const auto* results = engine::FindObjectOfType<ResultsHandler2>();
                            return results && results->m_bResultPopped;
                        },
                        20.0) &&
                    (w.Seconds(2.0), true);
         }},
    };
    return screens;
}

std::string PictureFolder() {
    // getenv gives null for an unset variable, and building a string from null is not allowed, so
    // that case becomes an empty string. Empty means that no pictures are written.
    const char* dir = std::getenv("CELLBREAK_LAYOUT_PICTURES");
    return dir ? dir : "";
}

class ScreenLayout : public ::testing::TestWithParam<Shape> {};

// One test walks through all the screens of one shape. A screen that cannot be reached ends the
// test, because the later ones open from it; layout faults are only noted, so the walk goes on and
// reports those of every screen.
TEST_P(ScreenLayout, EveryScreenFitsTheShape) {
    const Shape& shape = GetParam();
    Walk walk(shape);
    const std::string pictures = PictureFolder();
    if (!pictures.empty()) std::filesystem::create_directories(pictures);
    for (const Screen& screen : Screens()) {
        if (screen.skip(shape)) continue;
        ASSERT_TRUE(screen.open(walk))
            << "the walk did not reach " << screen.name << " at " << shape.name
            << " (top panel: " << (TopPanel() ? PathOf(TopPanel()->GetGameObject()) : std::string("none"))
            << ")";
        // Brings the widgets' rectangles up to date with the last frame's changes, so that Faults
        // does not measure old positions.
        engine::UIModule::Get()->LayoutNow();
        for (const std::string& f : Faults(shape))
            ADD_FAILURE() << screen.name << " at " << shape.name << ": " << f;
        if (!pictures.empty())
            engine::RenderModule::Get()->SaveScreenshot(pictures + "/" + screen.name + "-" + shape.name +
                                                        ".png");
    }
}

// The last argument names each test after its shape, as in
// Shapes/ScreenLayout.EveryScreenFitsTheShape/tv_1280x720, so one shape can be run alone with a
// filter.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
