// The small-widgets test screen.
#include "input_ui/WidgetsShowcase.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "framework/UILocalize.h"
#include "input_ui/BetterUISpriteAnimation.h"
#include "input_ui/ClampText.h"
#include "input_ui/ToggleTextButton.h"
#include "input_ui/Tooltip.h"
#include "input_ui/UIButtonPulse.h"
#include "input_ui/UIIgnoreParentAlpha.h"
#include "input_ui/UIProgressController.h"
#include "input_ui/UIWidgetMaxSize.h"
#include "input_ui/Ws4BasePanel.h"

namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Legends = ToolTipUser::Legends;

// The three periods are in unscaled seconds: how long a legend stays, how often the door animation
// restarts, and how long the bar takes to fill.
constexpr float kLegendSeconds = 1.5f;
constexpr float kDoorSeconds = 2.5f;
constexpr float kFillSeconds = 4.0f;

// Creates an object under parent on the parent's layer. Callers that pass false for active add the
// components and set their fields first and switch the object on last, so nothing on it runs half
// configured.
GameObject* Child(Transform* parent, const std::string& name, Vector3 pos = {}, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(parent->GetGameObject()->GetLayer());
    go->GetTransform()->SetLocalPosition(pos);
    go->SetActive(active);
    return go;
}

engine::UISprite* Sprite(GameObject* go, const char* name, int w, int h, int depth, bool sliced = false) {
    auto* s = go->AddComponent<engine::UISprite>();
    s->SetSpriteName(name);
    if (sliced) s->SetType(engine::UISprite::Type::Sliced);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
}

// A label showing the text of a key (localised when it starts and on a language change); with no
// key the caller sets its text.
engine::UILabel* Text(Transform* parent, const std::string& key, int size, Vector3 pos, int depth) {
    GameObject* go = Child(parent, key.empty() ? "Label" : key, pos);
    auto* label = go->AddComponent<engine::UILabel>();
    label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    label->SetFontSize(size);
    label->SetEffect(engine::UILabel::Effect::Shadow);
    label->SetDepth(depth);
    if (!key.empty()) go->AddComponent<UILocalize>()->key = key;
    return label;
}

// A child with a UIPanel of its own, whose depth orders whole groups: Build uses 1 for the main
// widgets, and the slide-in panel has 10 and the legend strip 20. Sprite and label depths order
// only what lies within one group.
GameObject* Group(Transform* parent, const char* name, int depth, Vector3 pos = {}, bool active = true) {
    GameObject* go = Child(parent, name, pos, active);
    go->AddComponent<engine::UIPanel>()->SetDepth(depth);
    return go;
}

// A sliced button with a caption, hovering in brass.
engine::UIButton* Button(Transform* parent, const char* name, const std::string& key, Vector3 pos, int w) {
    // The background has depth 2 and the caption 3, which leaves 0 and 1 for whatever the button
    // is placed on, such as the slide-in panel's background and question.
    GameObject* go = Child(parent, name, pos);
    Sprite(go, "UI_Button", w, 48, 2, true);
    auto* button = go->AddComponent<engine::UIButton>();
    button->SetStateSprite(engine::UIButton::State::Hover, "UI_Button_Hover_Filled");
    Text(go->GetTransform(), key, 22, {}, 3);
    return button;
}

// Keys, timers and the things on the screen that move by themselves.
class Driver : public engine::Component {
public:
    // Build fills these references right after adding the component. Each use still tests Get(),
    // so a widget that is gone just stops being driven.
    engine::Ref<Ws4BasePanel> panel;
    engine::Ref<Tooltip> strip;
    engine::Ref<ToggleTextButton> toggle;
    engine::Ref<UIProgressController> progress;
    engine::Ref<BetterUISpriteAnimation> door;
    engine::Ref<UILocalize> timeScale;

    void Update() override {
        using engine::KeyCode;
        // Maps 0..3 to F1..F4 by adding to F1's value, which relies on the function keys having
        // consecutive codes.
        auto key = [](int n) {
            return engine::Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n));
        };
        // Build sets the time scale to 0, so scaled time would leave every timer here standing
        // still.
        const float dt = engine::Time::UnscaledDeltaTime();
        // First-frame work. It waits for Update because the references are still empty while the
        // component is being added.
        if (!m_Shown) {
            m_Shown = true;
            if (UIProgressController* p = progress.Get()) p->Show("Text.Widgets.Digging");
            ShowTimeScale();
        }
        if (key(0)) SlidePanel();
        m_LegendTime += dt;
        // F2 and the timer share NextLegend, which restarts the timer, so a legend chosen by key
        // also stays its full 1.5 seconds.
        if (key(1) || m_LegendTime >= kLegendSeconds) NextLegend();
        if (key(2)) {
            if (ToggleTextButton* t = toggle.Get()) t->SwitchState();
        }
        if (key(3)) {
            // Any running speed becomes 0 and a stopped clock becomes 1; the caption is rewritten
            // at once to match.
            engine::Time::SetTimeScale(engine::Time::TimeScale() > 0.0f ? 0.0f : 1.0f);
            ShowTimeScale();
        }
        m_DoorTime += dt;
        if (m_DoorTime >= kDoorSeconds) {
            m_DoorTime = 0.0f;
            // The door is built without looping and plays once per Reset; the siren loops and
            // needs no help from here.
            if (BetterUISpriteAnimation* d = door.Get()) d->Reset();
        }
        // The remainder keeps the fill time in 0 up to, but not including, 4 seconds. For example
        // 3.9 + 0.2 = 4.1 wraps to 0.1, and the bar drops from 0.975 to 0.025 instead of passing
        // 1.
        m_FillTime = std::fmod(m_FillTime + dt, kFillSeconds);
        if (UIProgressController* p = progress.Get()) p->Progress(m_FillTime / kFillSeconds);
    }

private:
    void SlidePanel() {
        Ws4BasePanel* p = panel.Get();
        if (!p) return;
        const engine::TweenPosition* tween = p->m_tweenPosition.Get();
        // The panel counts as in only while its object is active and its tween points forward. One
        // that is active with the tween pointing the other way counts as out, so F1 calls Show on
        // it. Without a tween the active state alone decides.
        const bool in = p->GetGameObject()->ActiveSelf() &&
                        (!tween || tween->GetDirection() == engine::UITweener::Direction::Forward);
        if (in) {
            p->Hide();
        } else {
            p->Show(nullptr);
        }
    }
    void NextLegend() {
        // Reset before the early return, so an absent or empty strip is tried again after a full
        // period and not on every frame.
        m_LegendTime = 0.0f;
        Tooltip* s = strip.Get();
        if (!s || s->LegendList.empty()) return;
        // Steps through the list and wraps: with the seven rows of BuildLegends, 6 is followed by
        // (6 + 1) % 7 = 0. The index is cast straight to Legends, so the list must stay in the
        // order of the enum's values.
        m_Legend = (m_Legend + 1) % static_cast<int>(s->LegendList.size());
        s->Open(static_cast<Legends>(m_Legend));
    }
    void ShowTimeScale() {
        if (UILocalize* l = timeScale.Get()) {
            // The caption knows only two states: any positive scale reads as 1. The replacement is
            // set before Refresh so that the rebuilt text contains it.
            l->SetStringReplacement("$SCALE$", engine::Time::TimeScale() > 0.0f ? "1" : "0");
            l->Refresh();
        }
    }

    bool m_Shown = false;
    int m_Legend = static_cast<int>(Legends::Generic);
    float m_LegendTime = 0.0f;
    float m_DoorTime = 0.0f;
    float m_FillTime = 0.0f;
};

// The slide-in panel: a question and two buttons that slide it out again.
Ws4BasePanel* BuildPanel(Transform* root) {
    // The group is created inactive and is not switched on here; Build calls Show once the panel
    // is complete.
    GameObject* go = Group(root, "SlideInPanel", 10, {-400.0f, 120.0f, 0.0f}, false);
    auto* tween = go->AddComponent<engine::TweenPosition>();
    // The slide starts below the screen: the root is 720 high, so its lower edge is at -360, while
    // the 200-high background centred at -520 reaches up only to -420.
    tween->m_From = {-400.0f, -520.0f, 0.0f};
    tween->m_To = {-400.0f, 120.0f, 0.0f};
    tween->m_Duration = 0.4f;
    tween->m_Method = engine::UITweener::Method::EaseOut;
    // Disabled so that the tween does not play by itself as soon as the object becomes active.
    tween->SetEnabled(false);
    auto* panel = go->AddComponent<Ws4BasePanel>();
    Sprite(Child(go->GetTransform(), "Background"), "PanelBackground", 380, 200, 0, true);
    engine::UILabel* question = Text(go->GetTransform(), "Text.Widgets.Visit", 22, {0.0f, 45.0f, 0.0f}, 1);
    // Replaces the free resizing set by Text: the width is held at 330 inside the 380-wide
    // background, so a long translation wraps and grows in height.
    question->SetOverflow(engine::UILabel::Overflow::ResizeHeight);
    question->SetDimensions(330, 30);
    const char* keys[] = {"Text.UI.Yes", "Text.UI.No"};
    for (int i = 0; i < 2; ++i) {
        // With a width of 140 the buttons span -155..-15 and 15..155, which leaves a gap of 30
        // around the middle.
        engine::UIButton* b = Button(go->GetTransform(), i == 0 ? "Yes" : "No", keys[i],
                                     {i == 0 ? -85.0f : 85.0f, -45.0f, 0.0f}, 140);
        // Both answers do the same thing: they only hide the panel.
        b->AddOnClick([panel] { panel->Hide(); }, panel);
        panel->RegisterButton(b->GetGameObject()->AddComponent<Ws4Button>());
    }
    panel->SetIsFrontEnd(true);
    return panel;
}

// A sprite animation with its caption under it.
BetterUISpriteAnimation* Animation(Transform* parent, const char* prefix, const char* key, Vector3 pos, int w,
                                   int h, int fps, bool loop) {
    // Stays inactive until the sprite and the animation's fields are set, so the animation starts
    // with its own prefix, rate and loop setting.
    GameObject* go = Child(parent, prefix, pos, false);
    // The sprite begins on the frame numbered 01, for example "Anim_Door_01".
    Sprite(go, (std::string(prefix) + "01").c_str(), w, h, 1);
    auto* anim = go->AddComponent<BetterUISpriteAnimation>();
    anim->m_Prefix = prefix;
    anim->m_FrameRate = fps;
    anim->m_Loop = loop;
    anim->m_StartActive = true;
    go->SetActive(true);
    // The caption hangs 16 below the sprite's lower edge: for the 80-high door at y 170 that is
    // 170 - 40 - 16 = 114. It is a child of parent, not of the animated object.
    Text(parent, key, 18, pos + Vector3{0.0f, -static_cast<float>(h) * 0.5f - 16.0f, 0.0f}, 1);
    return anim;
}

// Builds the bar inactive and switches it on only when the background, the title and the slider
// exist under their final names. The Driver shows it and feeds it values.
UIProgressController* BuildProgress(Transform* parent) {
    GameObject* go = Child(parent, "Progress", {0.0f, -90.0f, 0.0f}, false);
    auto* bar = go->AddComponent<UIProgressController>();
    GameObject* background = Child(go->GetTransform(), "Background");
    Sprite(background, "SliderBackground", 320, 28, 1, true);
    engine::UILabel* title =
        Text(background->GetTransform(), "Text.Widgets.Digging", 20, {0.0f, 34.0f, 0.0f}, 2);
    // Text named the object after its localisation key; this gives it a fixed name instead.
    title->GetGameObject()->SetName("Text");
    GameObject* fill = Child(go->GetTransform(), "Bar");
    auto* slider = fill->AddComponent<engine::UISlider>();
    // The foreground has the same 320 x 28 size as the background and lies one depth above it, so
    // a full bar covers it.
    slider->SetForeground(Sprite(fill, "SliderForeground", 320, 28, 2, true));
    go->SetActive(true);
    return bar;
}

// A capped widget inside a faint, wider area: anchored to the area's 200-pixel height at 2:1 it would be
// 400 wide, and the cap keeps it at 300 x 150.
void BuildCapped(Transform* parent) {
    GameObject* areaGo = Child(parent, "CapArea", {400.0f, -90.0f, 0.0f});
    engine::UISprite* area = Sprite(areaGo, "White", 400, 200, 0);
    area->SetColor({1.0f, 1.0f, 1.0f, 0.12f});
    // Kept inactive until the cap, the aspect ratio, the anchors and the alpha list are all in
    // place.
    GameObject* cappedGo = Child(areaGo->GetTransform(), "Capped", {}, false);
    auto* capped = cappedGo->AddComponent<UIWidgetMaxSize>();
    capped->maxWidth(300);
    capped->SetAspectRatio(2.0f);
    capped->SetKeepAspectRatio(engine::UIWidget::AspectRatioSource::BasedOnHeight);
    capped->SetAnchor(areaGo->GetTransform(), 0, 0, 0, 0);
    engine::UISprite* inset =
        Sprite(Child(cappedGo->GetTransform(), "Inset"), "PanelInset", 300, 150, 1, true);
    // Anchored with zero offsets, the inset takes on the capped widget's rectangle and so makes
    // the effect of the cap visible.
    inset->SetAnchor(cappedGo->GetTransform(), 0, 0, 0, 0);
    engine::UILabel* caption = Text(cappedGo->GetTransform(), "Text.Widgets.Capped", 20, {}, 2);
    // The faint area would fade what it holds.
    auto* ignore = cappedGo->AddComponent<UIIgnoreParentAlpha>();
    ignore->m_Widgets = {capped, inset, caption};
    cappedGo->SetActive(true);
}

// The strip: one row of button icons and hints a legend, Generic shown first.
Tooltip* BuildLegends(Transform* parent) {
    struct Hint {
        const char* icon;
        const char* key;
    };
    // Row i belongs to the Legends value i: the index gives the name below and the place in
    // LegendList. A new enum value needs its row at the same position.
    const std::vector<std::vector<Hint>> rows = {
        {{"Legend_X", "Text.Legend.Drop"}},
        {{"Legend_A", "Text.Legend.Equip"}, {"Legend_X", "Text.Legend.Drop"}},
        {{"Legend_A", "Text.Legend.Unequip"}, {"Legend_X", "Text.Legend.Drop"}},
        {{"Legend_A", "Text.Legend.Select"}, {"Legend_B", "Text.Legend.Back"}},
        {{"Legend_A", "Text.Legend.Use"}, {"Legend_X", "Text.Legend.Drop"}, {"Legend_B", "Text.Legend.Back"}},
        {{"Legend_A", "Text.Legend.Flush"}, {"Legend_B", "Text.Legend.Back"}},
        {{"Legend_A", "Text.Legend.Craft"}, {"Legend_B", "Text.Legend.Back"}},
    };
    // Inactive until LegendList is filled, so the strip does not start with an empty list.
    GameObject* container = Group(parent, Tooltip::kContainerName, 20, {0.0f, -315.0f, 0.0f}, false);
    Sprite(Child(container->GetTransform(), "Strip"), "PanelInset", 1240, 56, 0, true);
    auto* strip = container->AddComponent<Tooltip>();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The null pointer only carries the enum's type to pick the right name table. A value
        // without a name gives null, hence the fallbacks below.
        const char* name = EngineEnumNames(static_cast<Legends*>(nullptr)).NameOf(static_cast<long long>(i));
        GameObject* legend = Child(container->GetTransform(), name ? name : "Legend", {}, false);
        engine::UILabel* caption = Text(legend->GetTransform(), "", 18, {-560.0f, 0.0f, 0.0f}, 2);
        caption->SetText(std::string(name ? name : "") + ":");
        // Centres the row around 0 in steps of 140: three hints sit at -140, 0 and 140, two at -70
        // and 70, and a single one at 0.
        const float x0 = -140.0f * static_cast<float>(rows[i].size() - 1) * 0.5f;
        for (size_t k = 0; k < rows[i].size(); ++k) {
            const float x = x0 + 140.0f * static_cast<float>(k);
            // The 32-wide icon is centred at x - 40 and so ends at x - 24, which leaves 6 before
            // the hint's text at x - 18.
            Sprite(Child(legend->GetTransform(), rows[i][k].icon, {x - 40.0f, 0.0f, 0.0f}), rows[i][k].icon,
                   32, 32, 2);
            engine::UILabel* hint =
                Text(legend->GetTransform(), rows[i][k].key, 20, {x - 18.0f, 0.0f, 0.0f}, 2);
            hint->SetPivot(engine::UIPivot::Left);
            // Set again after the pivot change, so that the text's left edge, whatever its length,
            // is what lies at x - 18.
            hint->GetTransform()->SetLocalPosition({x - 18.0f, 0.0f, 0.0f});
        }
        strip->LegendList.emplace_back(legend);
    }
    container->SetActive(true);
    return strip;
}
}  // namespace

// Builds the whole screen in one pass: a background camera, the UI root, the widgets under one
// group, then the legend strip and the slide-in panel as groups of their own beside it. The Driver
// comes last because it needs references to the finished widgets; from then on its Update handles
// the keys and timers.
void WidgetsShowcase::Build() {
    auto* world = GameObject::Create("World Camera")->AddComponent<engine::Camera>();
    world->SetDepth(-1.0f);
    world->SetBackgroundColor(engine::Color::FromRGBA32(0x2B3A4AFF));
    // The screen starts with the game clock stopped, which shows that the widgets move without it;
    // F4 starts and stops it.
    engine::Time::SetTimeScale(0.0f);

    engine::UIRoot* root = engine::UIRoot::Create("UI Root", 720);
    Transform* rt = root->GetTransform();
    GameObject* screen = Group(rt, "Widgets", 1);
    Transform* st = screen->GetTransform();
    Text(st, "Text.Widgets.Title", 30, {0.0f, 320.0f, 0.0f}, 1)
        ->SetColor(engine::Color::FromRGBA32(0xD6B54AFF));
    Text(st, "Text.Widgets.Help", 18, {0.0f, 286.0f, 0.0f}, 1);
    engine::UILabel* scale = Text(st, "Text.Widgets.TimeScale", 18, {0.0f, -250.0f, 0.0f}, 1);

    Animation(st, "Anim_Siren_", "Text.Widgets.Looping", {-70.0f, 170.0f, 0.0f}, 64, 64, 6, true);
    BetterUISpriteAnimation* door =
        Animation(st, "Anim_Door_", "Text.Widgets.OneShot", {70.0f, 170.0f, 0.0f}, 64, 80, 6, false);

    GameObject* toggleGo = Child(st, "MusicOption", {0.0f, 30.0f, 0.0f});
    Sprite(toggleGo, "UI_Button", 300, 52, 1, true);
    toggleGo->AddComponent<engine::UIButton>()->SetStateSprite(engine::UIButton::State::Hover,
                                                               "UI_Button_Hover_Filled");
    auto* toggle = toggleGo->AddComponent<ToggleTextButton>();
    // Both labels are created without a key, as the toggle supplies their texts through SetLabel
    // and AddState.
    toggle->m_Label = Text(toggleGo->GetTransform(), "", 22, {-70.0f, 0.0f, 0.0f}, 2);
    toggle->m_Value = Text(toggleGo->GetTransform(), "", 22, {80.0f, 0.0f, 0.0f}, 2);
    toggle->SetLabel("Text.Widgets.Music", true);
    for (const char* value : {"Text.Widgets.Loud", "Text.Widgets.Quiet", "Text.UI.Off"})
        toggle->AddState(value, true, {});

    UIProgressController* progress = BuildProgress(st);

    GameObject* nameGo = Child(st, "Name", {0.0f, -180.0f, 0.0f}, false);
    Sprite(Child(nameGo->GetTransform(), "Field"), "InputField", 340, 44, 1, true);
    auto* name = nameGo->AddComponent<engine::UILabel>();
    // The label is held to 310 x 26 inside the 340-wide field, so the long name has to be cut to
    // fit instead of widening the label.
    name->SetOverflow(engine::UILabel::Overflow::ClampContent);
    name->SetFontSize(20);
    name->SetDimensions(310, 26);
    name->SetDepth(2);
    name->SetColor(engine::Color::FromRGBA32(0x1D1B26FF));
    nameGo->AddComponent<ClampText>();
    nameGo->AddComponent<UILocalize>()->key = "Text.Widgets.LongName";
    nameGo->SetActive(true);

    GameObject* pulseGo = Child(st, "Pulse", {400.0f, 170.0f, 0.0f}, false);
    Sprite(pulseGo, "UI_Button", 160, 56, 1, true);
    auto* pulseButton = pulseGo->AddComponent<engine::UIButton>();
    pulseButton->SetStateSprite(engine::UIButton::State::Hover, "UI_Button_Hover_Filled");
    Text(pulseGo->GetTransform(), "Text.Widgets.Pulse", 24, {}, 2);
    auto* pulseTween = pulseGo->AddComponent<engine::TweenScale>();
    // At its largest the 160-wide button measures about 179. The tween starts disabled so that it
    // does not run merely because the object is switched on.
    pulseTween->m_To = {1.12f, 1.12f, 1.0f};
    pulseTween->m_Duration = 0.5f;
    pulseTween->m_Method = engine::UITweener::Method::EaseInOut;
    pulseTween->SetEnabled(false);
    pulseGo->AddComponent<UIButtonPulse>()->mButton = pulseButton;
    pulseGo->SetActive(true);

    BuildCapped(st);
    Tooltip* strip = BuildLegends(rt);
    Ws4BasePanel* panel = BuildPanel(rt);
    // Shown only now, with its buttons registered; this also makes the object, built inactive,
    // appear.
    panel->Show(nullptr);

    auto* driver = GameObject::Create("WidgetsDriver")->AddComponent<Driver>();
    driver->panel = panel;
    driver->strip = strip;
    driver->toggle = toggle;
    driver->progress = progress;
    driver->door = door;
    // Text adds a UILocalize because this caption has a key; the Driver writes the $SCALE$
    // replacement through it.
    driver->timeScale = scale->GetComponent<UILocalize>();
}
