// The on-screen controls test screen.
#include "input_ui/VirtualControlsShowcase.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UICameraHelper.h"
#include "input_ui/VirtualInputs.h"

namespace {
// Builds a small scene around the on-screen controls and then runs it from one component. Build
// makes the world camera, the UI root with its camera helper and the controls from the template;
// the label comes after them because it takes its layer from the created controls. From then on
// Readout does the work: each frame it turns F1 to F4 into calls on the VirtualInputs instance,
// polls PlatformInput for the listed names and rewrites the label. If the template cannot be
// loaded, Build stops before the label and Readout are made, so there are no keys and no text.
constexpr const char* kTemplate = "Prefabs/UI/VirtualControls";

// The null pointer only carries the type E, so that the name table of that enum is picked. A value
// without a name gives "?", since a std::string must not be built from a null pointer.
template <class E>
std::string NameOf(E value) {
    const char* name = EngineEnumNames(static_cast<E*>(nullptr)).NameOf(static_cast<long long>(value));
    return name ? name : "?";
}

// Every name the facade answers, as the readout lists them.
const std::vector<std::string>& Names() {
    // Built once, at the first call, because Readout walks the list every frame. A name missing
    // here is not polled and so cannot appear as last down or last up.
    static const std::vector<std::string> names = {
        "Action",        "OpenNPCStats",       "Use",        "Pickup",       "Fight",
        "Discard",       "ShowNames",          "Exercise",   "ExerciseLeft", "ExerciseRight",
        "InventoryLeft", "InventoryRight",     "Craft",      "Pause",        "Resume",
        "ShowJournal",   "ShowCharacterStats", "SelectFist", "Equip",        "UIselect",
        "UIcancel",      "UITabLeft",          "UITabRight"};
    return names;
}

// Writes the facade's answers into its label each frame and takes the screen's keys.
class Readout : public engine::Component {
public:
    engine::Ref<engine::UILabel> label;
    std::string lastDown = "-";
    std::string lastUp = "-";

    // Keys go first, so a mode changed by a key is already in the text of the same frame. Without
    // a VirtualInputs instance the polling still runs and the scheme reads "no controls".
    void Update() override {
        VirtualInputs* vi = VirtualInputs::Instance();
        if (vi) Keys(*vi);
        for (const std::string& n : Names()) {
            // One press can answer to several names, and the last match in list order stays: if
            // "Action" and "Use" go down in the same frame, lastDown ends as "Use".
            if (PlatformInput::GetButtonDown(n)) lastDown = n;
            if (PlatformInput::GetButtonUp(n)) lastUp = n;
        }
        engine::UILabel* l = label.Get();
        if (!l) return;
        char axes[160];
        std::snprintf(axes, sizeof axes, "Horizontal %+.2f  Vertical %+.2f  touches %d (raw %d)",
                      PlatformInput::GetAxis("Horizontal"), PlatformInput::GetAxis("Vertical"),
                      PlatformInput::touchCount(), PlatformInput::GetRawTouchCount());
        std::string scheme = "no controls";
        if (vi) {
            scheme = NameOf(vi->currentControlScheme()) + " (" + NameOf(vi->GetInputMode()) + ", " +
                     NameOf(vi->GetInteractionMode()) + ")";
        }
        l->SetText("Scheme " + scheme + "\n" + axes + "\nLast down " + lastDown + "   last up " + lastUp +
                   "\nF1 scheme  F2 d-pad/stick  F3 workout  F4 context offers");
    }

private:
    void Keys(VirtualInputs& vi) {
        using engine::KeyCode;
        if (engine::Input::GetKeyDown(KeyCode::F1)) VirtualInputs::CycleToNextControlScheme();
        // F2 is F1 plus 1, and F3 and F4 below are F1 plus 2 and 3, which relies on these key
        // codes being consecutive.
        if (engine::Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + 1))) {
            using Move = VirtualInputs::DirectionInputs;
            const bool touch = vi.currentControlScheme() == VirtualInputs::ControlScheme::Touch;
            const bool pad = vi.GetInputMode() == Move::DPad || vi.GetInputMode() == Move::TouchWithDPad;
            // The switch stays within the current scheme, because SetInputMode derives the scheme
            // from the mode. Plain Touch is not a pad mode, so F2 goes to TouchWithDPad, then to
            // TouchWithAnalog and back; DPad and Analog alternate likewise.
            vi.SetInputMode(touch ? (pad ? Move::TouchWithAnalog : Move::TouchWithDPad)
                                  : (pad ? Move::Analog : Move::DPad),
                            false);
        }
        if (engine::Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + 2))) {
            if (vi.AreWorkoutButtonsShowing()) {
                vi.HideWorkoutButtons();
            } else {
                vi.ShowWorkoutButtons(WorkoutEnum::PunchBag);
            }
        }
        if (engine::Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + 3))) {
            m_Offers = !m_Offers;
            // An empty icon with a null picture withdraws the offer: a context button passes over
            // an action that has neither, even though its label is still set.
            vi.SetContextButton("Action", m_Offers ? "VC_IconAction" : "", "Talk", nullptr, true);
            vi.SetContextButton("Use", m_Offers ? "VC_IconUse" : "", "Use", nullptr, false);
            vi.SetContextButton("Fight", m_Offers ? "VC_IconFight" : "", "Fight", nullptr, true);
            vi.ShowContextButtons(m_Offers, {}, false);
        }
    }

    bool m_Offers = false;
};
}  // namespace

void VirtualControlsShowcase::Build() {
    auto* world = engine::GameObject::Create("World Camera")->AddComponent<engine::Camera>();
    world->SetDepth(-1.0f);
    world->SetBackgroundColor(engine::Color::FromRGBA32(0x7D818AFF));

    engine::UIRoot* root = engine::UIRoot::Create("UI Root", 720);
    auto* helper = root->GetGameObject()->AddComponent<UICameraHelper>();
    helper->m_UICamera = root->GetGameObject()->GetComponentInChildren<engine::UICamera>();
    helper->m_UIRootNodeTransform = root->GetTransform();

    const auto* controls = engine::Resources::Load<engine::Template>(kTemplate);
    if (!controls) {
        engine::Log::Error(std::string("VirtualControlsShowcase: no template ") + kTemplate);
        return;
    }
    engine::InstantiateOptions options;
    options.parent = root->GetTransform();
    const auto made = engine::InstantiateTree(controls->GetTree(), options, false);
    // The controls are on the level's UI layer, which the helper's camera draws: the readout too.
    const int layer = made.empty() ? root->GetGameObject()->GetLayer() : made.front()->GetLayer();
    engine::Camera* cam = root->GetGameObject()->GetComponentInChildren<engine::Camera>();
    // The layer's bit is added to those already in the mask, so layer 5 would add 1u << 5 = 32 and
    // the camera keeps drawing what it drew before.
    cam->SetCullingMask(cam->GetCullingMask() | (1u << layer));

    engine::GameObject* text = engine::GameObject::Create("Readout", root->GetTransform());
    text->SetLayer(layer);
    text->AddComponent<engine::UIPanel>()->SetDepth(30);
    auto* label = text->AddComponent<engine::UILabel>();
    label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    label->m_Pivot = engine::UIPivot::TopLeft;
    label->SetFontSize(18);
    label->SetEffect(engine::UILabel::Effect::Shadow);
    // The offsets count from the root's left and top edges, so the text starts 24 units in from
    // each corner side.
    label->SetAnchor(engine::UIRect::Side::Left, root->GetTransform(), 0.0f, 24);
    label->SetAnchor(engine::UIRect::Side::Top, root->GetTransform(), 1.0f, -24);
    text->AddComponent<Readout>()->label = label;
}
