// The widget test screen.
#include "engine/ui/UIShowcase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace engine {
namespace {
// Builds a whole test screen in code and keeps no state besides one label reference. Build makes
// the root and a backdrop, then calls one function per window; each opens a panel through Window
// and fills it with the small helpers, which create an object, add a component and return it for
// further settings. Control flows back through the lambdas added to click and change events: they
// pass a text to Report, which writes it to the label held by Status. Positions are local to the
// parent, so a window's contents are laid out around its centre.
const Color kPaper = Color::FromRGBA32(0xF3EFDEFF);
const Color kBrass = Color::FromRGBA32(0xD6B54AFF);
const Color kDim = Color::FromRGBA32(0x9CA1A9FF);

// The parent must not be null, since the child takes its layer from it. That keeps a whole window
// on the root's layer, for cameras that select by layer. The position is local, so it goes in
// after the parent is known.
GameObject* Child(Transform* parent, const char* name, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(parent->GetGameObject()->GetLayer());
    go->GetTransform()->SetLocalPosition(pos);
    return go;
}

// Name and type are set before the size because a sliced sprite's minimum size comes from its type
// and the borders of the named sprite. Callers that pass 0 by 0 also pass sliced = false and then
// call MakePixelPerfect, which reads the size from the atlas only for simple sprites.
UISprite* MakeSprite(Transform* parent, const char* name, const char* sprite, int w, int h, Vector3 pos,
                     int depth, bool sliced = true) {
    auto* s = Child(parent, name, pos)->AddComponent<UISprite>();
    s->SetSpriteName(sprite);
    s->SetType(sliced ? UISprite::Type::Sliced : UISprite::Type::Simple);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
}

// The pivot is the point of the text that sits at pos, so a Left label starts there and grows to
// the right as its text gets longer. The colour is a default that several callers replace
// afterwards.
UILabel* Label(Transform* parent, const char* name, const std::string& text, int size, Vector3 pos, int depth,
               UIPivot pivot = UIPivot::Center) {
    auto* l = Child(parent, name, pos)->AddComponent<UILabel>();
    l->SetOverflow(UILabel::Overflow::ResizeFreely);
    l->m_Pivot = pivot;
    l->SetFontSize(size);
    l->SetText(text);
    l->SetDepth(depth);
    l->SetColor(kPaper);
    return l;
}

// The line under the title that tells what the pointer and the keys last did.
Ref<UILabel>& Status() {
    // One reference for the whole program: a second Build points it at the new label, and handlers
    // from an earlier screen then report there too.
    static Ref<UILabel> status;
    return status;
}
void Report(const std::string& what) {
    // With no label to write to, the report is dropped, so handlers may call this at any time.
    if (UILabel* l = Status().Get()) l->SetText(what);
}

// The widget takes presses over its own rectangle.
void Pressable(UIWidget* w) {
    // The hit area is given no size here; the next call ties it to the widget's rectangle, so
    // later size changes need no second edit.
    w->GetGameObject()->AddComponent<UIHitArea>();
    w->SetAutoResizeHitArea(true);
}

// A window: its own panel, a sliced background and a title.
Transform* Window(Transform* root, const char* name, const char* title, Vector3 center, int w, int h,
                  int depth) {
    // The window's own panel depth orders it against the other windows, while the widget depths
    // below count only inside it. The background takes 0 and the title 2, so contents start at 1.
    GameObject* go = Child(root, name, center);
    go->AddComponent<UIPanel>()->SetDepth(depth);
    MakeSprite(go->GetTransform(), "Background", "PanelBackground", w, h, {}, 0);
    // The title's centre is 22 units below the top edge: for a height of 380 that is 190 - 22 =
    // 168.
    UILabel* t = Label(go->GetTransform(), "Title", title, 20, {0.0f, h * 0.5f - 22.0f, 0.0f}, 2);
    t->SetColor(kBrass);
    t->SetEffect(UILabel::Effect::Shadow);
    return go->GetTransform();
}

void Buttons(Transform* root) {
    Transform* win = Window(root, "Window Buttons", "Buttons", {-420.0f, 90.0f, 0.0f}, 380, 380, 10);
    const char* names[] = {"Normal", "Hover", "Pressed", "Disabled"};
    const UIButton::State states[] = {UIButton::State::Normal, UIButton::State::Hover,
                                      UIButton::State::Pressed, UIButton::State::Disabled};
    for (int i = 0; i < 4; ++i) {
        // Rows are centred at 110, 44, -22 and -88; with a height of 52 that leaves gaps of 14.
        float y = 110.0f - i * 66.0f;
        UISprite* bg = MakeSprite(win, names[i], "UI_Button", 300, 52, {0.0f, y, 0.0f}, 1);
        auto* b = bg->GetGameObject()->AddComponent<UIButton>();
        b->SetStateSprite(UIButton::State::Normal, "UI_Button");
        b->SetStateSprite(UIButton::State::Hover, "UI_Button_Hover");
        b->SetStateSprite(UIButton::State::Pressed, "UI_Button_Pressed");
        b->SetStateSprite(UIButton::State::Disabled, "UI_Button_Disabled");
        // The state sprites make the difference on hover and press, and white adds no tint to
        // them. Only the disabled state is darkened as well.
        b->SetStateColor(UIButton::State::Hover, Color::white());
        b->SetStateColor(UIButton::State::Pressed, Color::white());
        b->SetStateColor(UIButton::State::Disabled, Color{0.85f, 0.85f, 0.85f, 1.0f});
        Pressable(bg);
        // The text is copied into the closure, which runs long after this loop has ended.
        const std::string clicked = std::string("clicked ") + names[i];
        UIEventListener::Get(bg->GetGameObject())->Clicked().Add([clicked] { Report(clicked); }, b);
        // Row 2 is the pressed one: its caption sits 2 units lower, to go with the pushed-in
        // sprite. The offset is fixed and does not follow later presses.
        UILabel* l = Label(bg->GetTransform(), "Label", names[i], 20, {0.0f, i == 2 ? -2.0f : 0.0f, 0.0f}, 3);
        l->SetEffect(UILabel::Effect::Shadow);
        // Only this row is really switched off, through SetIsEnabled. The other three are just put
        // into a starting state and stay enabled.
        if (states[i] == UIButton::State::Disabled) {
            b->SetIsEnabled(false);
            l->SetColor(kDim);
        } else {
            b->SetState(states[i], true);
        }
    }
    const char* icons[] = {"IconTick", "IconCross", "IconArrowLeft", "IconArrowRight", "IconKey"};
    for (int i = 0; i < 5; ++i) {
        UISprite* s =
            MakeSprite(win, icons[i], icons[i], 0, 0, {-120.0f + i * 60.0f, -148.0f, 0.0f}, 1, false);
        // The order matters: the sprite starts at 0 by 0, takes its atlas size here, and only then
        // can that size be doubled. With an atlas pixel size of 1, a 16 texel icon ends up 32
        // wide.
        s->MakePixelPerfect();
        s->SetDimensions(s->GetWidth() * 2, s->GetHeight() * 2);
    }
}

void Labels(Transform* root) {
    Transform* win = Window(root, "Window Labels", "Labels", {0.0f, 90.0f, 0.0f}, 400, 380, 11);
    // The window is 400 wide, so its edge is at -200 and this leaves a margin of 24. The 352 wide
    // labels below reach from -176 to 176, where the right-aligned one ends.
    const float left = -176.0f;
    Label(win, "Codes", "[E8C25A]Brass[-] key, [E05A4A]contraband[-] and [7FCF6A]legal[-] items", 17,
          {left, 128.0f, 0.0f}, 1, UIPivot::Left);
    // Colour codes stack: the first [-] ends the blue and returns to the red, the second returns
    // to the label's own colour.
    Label(win, "Nested", "Codes nest: [FF9080]red [80C0FF]blue[-] red again[-] plain", 17,
          {left, 96.0f, 0.0f}, 1, UIPivot::Left);
    UILabel* g = Label(win, "Gradient", "Gradient and shadow", 28, {left, 58.0f, 0.0f}, 1, UIPivot::Left);
    g->SetColor(Color::white());
    g->SetApplyGradient(true);
    g->SetGradient(Color::white(), kBrass);
    g->SetEffect(UILabel::Effect::Shadow);
    g->SetEffectDistance({2.0f, 2.0f});
    Label(win, "Cyrillic", "Русский: Побег из тюрьмы", 18, {left, 20.0f, 0.0f}, 1, UIPivot::Left);
    Label(win, "Korean", "한국어: 감옥 탈출 계획", 18, {left, -10.0f, 0.0f}, 1, UIPivot::Left);

    // Clamped to one line: the fit offset tells how much to cut for the ellipsis.
    UILabel* c = Label(win, "Clamped", "", 17, {left, -42.0f, 0.0f}, 1, UIPivot::Left);
    c->SetOverflow(UILabel::Overflow::ClampContent);
    c->SetDimensions(352, 22);
    const std::string full = "Clamped: this sentence is far too long for its label and gets cut";
    c->SetText(full);
    // Ask for this only after overflow mode, size and text are set, as the answer depends on all
    // three.
    int hidden = c->GetFitOffset();
    if (hidden > 0) {
        std::string cut = full;
        // Three more characters go to make room for the dots. If 20 of the 65 do not fit, 23 are
        // removed and the result is 42 + 3 = 45 long. pop_back removes one byte, which equals one
        // character only because this text is plain ASCII; the empty check matters because
        // pop_back on an empty string is undefined.
        for (int i = 0; i < hidden + 3 && !cut.empty(); ++i) cut.pop_back();
        c->SetText(cut + "...");
    }
    c->SetColor(kDim);

    UILabel* w = Label(win, "Wrapped", "", 16, {left, -64.0f, 0.0f}, 1, UIPivot::TopLeft);
    // The width stays at 352 and the height follows the number of lines, so 20 is only a starting
    // value. With a top-left pivot the first line stays in place and the text grows downwards.
    w->SetOverflow(UILabel::Overflow::ResizeHeight);
    w->SetDimensions(352, 20);
    w->SetText(
        "Wrapped: roll call at 8:00, breakfast, then work in the laundry. Free time until lights out "
        "at 22:00; the guards count heads twice.");
    UILabel* r = Label(win, "Right", "right aligned", 16, {176.0f, -160.0f, 0.0f}, 1, UIPivot::Right);
    r->SetColor(kDim);
}

void Controls(Transform* root) {
    Transform* win =
        Window(root, "Window Controls", "Sliders, checkboxes, inputs", {420.0f, 90.0f, 0.0f}, 380, 380, 12);
    // The caption is a plain function pointer, so only lambdas without captures can be passed.
    // Each call builds a bar of two equally large sprites, a thumb and a caption, all under one
    // object that carries the slider.
    auto slider = [&](const char* name, float y, float value, int steps, std::string (*caption)(float)) {
        GameObject* go = Child(win, name, {0.0f, y, 0.0f});
        MakeSprite(go->GetTransform(), "Background", "SliderBackground", 300, 24, {}, 1);
        UISprite* fg = MakeSprite(go->GetTransform(), "Foreground", "SliderForeground", 300, 24, {}, 2);
        UISprite* thumb = MakeSprite(go->GetTransform(), "Thumb", "SliderThumb", 0, 0, {}, 3, false);
        thumb->MakePixelPerfect();
        auto* s = go->AddComponent<UISlider>();
        s->SetNumberOfSteps(steps);
        s->SetForeground(fg);
        s->SetThumb(thumb->GetTransform());
        // The handler is added further down, so setting the start value does not overwrite the
        // opening hint in the status line.
        s->SetValue(value);
        // The slider's object has no widget to take a size from, so its hit area is sized by hand:
        // 32 high against a bar of 24, which gives 4 units of slack above and below.
        go->AddComponent<UIHitArea>()->SetSize({300.0f, 32.0f});
        UILabel* l = Label(go->GetTransform(), "Caption", caption(value), 16, {-150.0f, 26.0f, 0.0f}, 4,
                           UIPivot::Left);
        Ref<UILabel> text = l;
        s->ValueChanged().Add(
            [s, text, caption] {
                // The value is read back from the slider, so the caption shows it after snapping
                // to a step.
                const std::string now = caption(s->GetValue());
                if (UILabel* t = text.Get()) t->SetText(now);
                Report(now);
            },
            s);
    };
    slider("Volume", 100.0f, 0.65f, 0, [](float v) {
        // Adding 0.5 before the cast rounds to the nearest percent instead of cutting off: 0.65
        // gives 65.5 and so 65%.
        return "Volume (continuous) " + std::to_string(static_cast<int>(v * 100.0f + 0.5f)) + "%";
    });
    slider("Steps", 40.0f, 0.5f, 5, [](float v) {
        // The five steps are 0, 0.25, 0.5, 0.75 and 1; times 4 and plus 1 they read 1 to 5, so 0.5
        // shows as 3. The 4 and both 5s in the text must change together with the steps argument.
        return "Difficulty (5 steps) " + std::to_string(static_cast<int>(v * 4.0f + 0.5f) + 1) + " of 5";
    });

    // Whether the box is checked is stored nowhere but in the tick's active flag. The caption
    // hangs on the window, not on the box, and the hit area follows the box alone, so clicks on
    // the text do not toggle it.
    auto checkbox = [&](const char* name, float y, bool on, const char* caption) {
        UISprite* box = MakeSprite(win, name, "Checkbox", 0, 0, {-140.0f, y, 0.0f}, 1, false);
        box->MakePixelPerfect();
        UISprite* tick = MakeSprite(box->GetTransform(), "Tick", "CheckboxTick", 20, 20, {}, 2, false);
        tick->GetGameObject()->SetActive(on);
        Label(win, "Caption", caption, 17, {-118.0f, y, 0.0f}, 1, UIPivot::Left);
        Pressable(box);
        Ref<GameObject> mark = tick->GetGameObject();
        const std::string what = caption;
        UIEventListener::Get(box->GetGameObject())
            ->Clicked()
            .Add(
                [mark, what] {
                    GameObject* t = mark.Get();
                    if (!t) return;
                    // Uses the tick's own flag, which stays correct even while a parent is
                    // inactive. The report comes after the switch and so names the new state.
                    t->SetActive(!t->ActiveSelf());
                    Report(what + (t->ActiveSelf() ? ": on" : ": off"));
                },
                box);
    };
    checkbox("Alarm", -10.0f, true, "Lights-out alarm");
    checkbox("Hints", -40.0f, false, "Show hints");

    // The value must be a real string, since its first character is read to tell whether it is
    // empty. The label is attached before the texts are set, and the change handler is added last,
    // so the start value raises no report.
    auto input = [&](const char* name, float y, const char* bg, const char* value, const char* defaultText) {
        UISprite* field = MakeSprite(win, name, bg, 300, 40, {0.0f, y, 0.0f}, 1);
        UILabel* l = Label(field->GetTransform(), "Label", "", 17, {-140.0f, 0.0f, 0.0f}, 2, UIPivot::Left);
        l->SetColor(Color::FromRGBA32(0x1D1B26FF));
        auto* in = field->GetGameObject()->AddComponent<UIInput>();
        in->SetLabel(l);
        in->SetCharacterLimit(24);
        in->SetKeyboardTitleKey("Text.UI.Name.Title");
        in->SetKeyboardDescriptionKey("Text.UI.Name.Description");
        in->SetDefaultText(defaultText);
        in->SetValue(value);
        // An empty field shows its default text in grey; typed text is dark. The change handler
        // repeats this choice, so both places must use the same two colours.
        if (!*value) l->SetColor(Color::FromRGBA32(0x7D818AFF));
        Pressable(field);
        Ref<UILabel> text = l;
        const std::string what = name;
        in->Changed().Add(
            [in, text, what] {
                if (UILabel* t = text.Get())
                    t->SetColor(Color::FromRGBA32(in->GetValue().empty() ? 0x7D818AFF : 0x1D1B26FF));
                Report(what + ": " + in->GetValue());
            },
            in);
    };
    input("Name", -90.0f, "InputField", "", "Type your name...");
    input("Nickname", -140.0f, "UI_Button_Hover_Filled", "Inmate 4021", "");
}

void Pictures(Transform* root) {
    Transform* win = Window(root, "Window Pictures", "Pictures", {-420.0f, -245.0f, 0.0f}, 380, 200, 13);
    const char* tiles[] = {"FloorWood", "PropBed", "PropToilet", "DoorH"};
    const float xs[] = {-160.0f, -122.0f, -84.0f, -34.0f};
    // These widgets take sprite objects from the art library, while UISprite looks up a name in a
    // UI atlas. As with the icons, the natural size is set first and then doubled.
    for (int i = 0; i < 4; ++i) {
        auto* s = Child(win, tiles[i], {xs[i], 4.0f, 0.0f})->AddComponent<UI2DSprite>();
        s->SetSprite2D(ArtLibrary::GetSprite("Atlases/MapTiles", tiles[i]));
        s->MakePixelPerfect();
        s->SetDimensions(s->GetWidth() * 2, s->GetHeight() * 2);
        s->SetDepth(1);
    }
    Label(win, "Caption", "2D sprites", 14, {-98.0f, -68.0f, 0.0f}, 1)->SetColor(kDim);

    // A render texture: a small room drawn by a camera of its own, far from everything else.
    auto rt = RenderTexture::Create(96, 72, 0, "Showcase View");
    const Vector3 room{1000.0f, 1000.0f, 0.0f};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The room's objects get no parent, so they stand in the scene by themselves and are
            // not part of the root that Build returns.
            auto* r = GameObject::Create("Floor")->AddComponent<SpriteRenderer>();
            r->GetTransform()->SetPosition(room + Vector3{x - 3.0f, y - 2.5f, 0.0f});
            // An even x + y gives FloorCell and an odd one FloorTiles, which makes a checkerboard.
            r->SetSprite(ArtLibrary::GetSprite("Atlases/MapTiles", (x + y) % 2 ? "FloorTiles" : "FloorCell"));
        }
    }
    auto* bed = GameObject::Create("Bed")->AddComponent<SpriteRenderer>();
    bed->GetTransform()->SetPosition(room + Vector3{-1.5f, 0.0f, 0.0f});
    bed->SetSprite(ArtLibrary::GetSprite("Atlases/MapTiles", "PropBed"));
    bed->SetSortingOrder(1);
    GameObject* camGo = GameObject::Create("Showcase View Camera");
    camGo->GetTransform()->SetPosition(room + Vector3{0.0f, 0.0f, -10.0f});
    auto* cam = camGo->AddComponent<Camera>();
    // This is half the view's height, so the camera sees 4.5 units upwards and, at 96 by 72, 6
    // units across: as wide as the six floor columns, at 16 texels per unit.
    cam->SetOrthographicSize(2.25f);
    // Only bit 0 is set, so the camera draws layer 0 alone. The room's objects are never given
    // another layer and must stay on that one to be seen.
    cam->SetCullingMask(1u);
    cam->SetTargetTexture(rt);
    auto* tex = Child(win, "Render Texture", {100.0f, 4.0f, 0.0f})->AddComponent<UITexture>();
    tex->SetMainTexture(rt);
    // 1.5 times the texture in both directions, which keeps its 4:3 shape.
    tex->SetDimensions(144, 108);
    tex->SetDepth(1);
    Label(win, "Caption", "render texture", 14, {100.0f, -68.0f, 0.0f}, 1)->SetColor(kDim);
}

void Clipping(Transform* root) {
    Transform* win = Window(root, "Window Clipping", "Clipping", {0.0f, -245.0f, 0.0f}, 400, 200, 14);
    GameObject* view = Child(win, "Clipped View", {0.0f, -14.0f, 0.0f});
    // Clipping belongs to a panel, so the view needs its own, one depth above the window's 14.
    auto* panel = view->AddComponent<UIPanel>();
    panel->SetDepth(15);
    panel->SetClipping(UIPanel::Clipping::Clip);
    panel->SetBaseClipRegion({0.0f, 0.0f}, {340.0f, 120.0f});
    // The frame shares the view's centre and is 4 units larger on every side. It hangs on the
    // window, not on the view, so the clip region does not cut it.
    MakeSprite(win, "Frame", "PanelInset", 348, 128, {0.0f, -14.0f, 0.0f}, 1);
    for (int i = 0; i < 6; ++i) {
        Label(view->GetTransform(), "Row",
              "Row " + std::to_string(i + 1) + ": only the part inside the window shows", 17,
              {-160.0f, 70.0f - i * 28.0f, 0.0f}, 1, UIPivot::Left);
    }
    // Centred on the region's right edge at 170, so half of its width is cut off; its lower end at
    // -70 also passes the bottom edge.
    UISprite* big = MakeSprite(view->GetTransform(), "Cut Sprite", "UI_Button_Hover_Filled", 120, 60,
                               {170.0f, -40.0f, 0.0f}, 0);
    big->SetAlpha(0.8f);
}

// Shows that panel depth outranks widget depth: the two cards overlap, and the one in panel 21
// covers the one in panel 20 although its widget depth is 0 against 100.
void Depths(Transform* root) {
    Transform* win = Window(root, "Window Depth", "Panel depth", {420.0f, -245.0f, 0.0f}, 380, 200, 16);
    GameObject* a = Child(win, "Panel 20", {-40.0f, -4.0f, 0.0f});
    a->AddComponent<UIPanel>()->SetDepth(20);
    MakeSprite(a->GetTransform(), "Card", "HighlightRed", 200, 100, {}, 100);
    Label(a->GetTransform(), "Label", "panel 20, depth 100", 15, {0.0f, 30.0f, 0.0f}, 101);
    GameObject* b = Child(win, "Panel 21", {50.0f, -40.0f, 0.0f});
    b->AddComponent<UIPanel>()->SetDepth(21);
    MakeSprite(b->GetTransform(), "Card", "UI_Button", 200, 100, {}, 0);
    Label(b->GetTransform(), "Label", "panel 21, depth 0", 15, {0.0f, -24.0f, 0.0f}, 1);
    // Half transparent, but this one ignores its parent's alpha.
    GameObject* faded = Child(win, "Faded", {-150.0f, 60.0f, 0.0f});
    auto* fp = faded->AddComponent<UIWidget>();
    // This widget draws nothing itself and only passes its alpha on: the first key shows at 0.35,
    // the second at full strength.
    fp->SetAlpha(0.35f);
    MakeSprite(faded->GetTransform(), "Faded Key", "IconKey", 40, 40, {}, 3, false);
    UISprite* solid =
        MakeSprite(faded->GetTransform(), "Solid Key", "IconKey", 40, 40, {300.0f, 0.0f, 0.0f}, 3, false);
    solid->SetIgnoreParentAlpha(true);
}
}  // namespace

UIRoot* UIShowcase::Build() {
    UIRoot* root = UIRoot::Create("UI Root", 720);
    Transform* rt = root->GetTransform();
    GameObject* bg = Child(rt, "Backdrop");
    // Depth 0 keeps the backdrop behind the windows, whose panels start at 10.
    bg->AddComponent<UIPanel>()->SetDepth(0);
    UISprite* fill = MakeSprite(bg->GetTransform(), "Fill", "White", 100, 100, {}, 0, false);
    fill->SetColor(Color::FromRGBA32(0x181A21FF));
    // Zero offsets on all four sides stretch the fill over the whole root at any screen shape, so
    // the 100 by 100 above is only a starting size.
    fill->SetAnchor(rt, 0, 0, 0, 0);
    UILabel* title =
        Label(bg->GetTransform(), "Title", "cellbreak · UI toolkit test screen", 30, {0.0f, 322.0f, 0.0f}, 1);
    title->SetColor(Color::white());
    title->SetApplyGradient(true);
    title->SetGradient(Color::white(), kBrass);
    title->SetEffect(UILabel::Effect::Shadow);
    title->SetEffectDistance({2.0f, 2.0f});
    UILabel* status = Label(bg->GetTransform(), "Status",
                            "Click the buttons and checkboxes, drag the sliders, click a text field and type",
                            16, {0.0f, 292.0f, 0.0f}, 1);
    status->SetColor(kDim);
    // From here on Report has a label to write to; the first report replaces the hint.
    Status() = status;
    Buttons(rt);
    Labels(rt);
    Controls(rt);
    Pictures(rt);
    Clipping(rt);
    Depths(rt);
    return root;
}

}  // namespace engine
