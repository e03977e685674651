// Stepping through the schemes and storing the chosen one.
#include "input_ui/ControlSchemeSelectPanel.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "framework/Localization.h"
#include "framework/UILocalize.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"

// Keeps one value, currentSelection, and redraws the panel from it. The arrow buttons hooked in
// Awake and the directional input read in Update both go through the same two step methods, which
// change the selection and call SetContents. OnShow finds the name label and fills the panel
// before the base class shows it. Nothing is stored while stepping; only OnSelect hands the scheme
// to VirtualInputs.
ENGINE_REGISTER_COMPONENT(ControlSchemeSelectPanel)

namespace {
// MAX doubles as the number of choices, so a new one goes before it and needs its own row in
// ChoiceOf; a row left out would hold null strings.
constexpr int kChoices = static_cast<int>(ControlSchemeSelectPanel::CONTROLS_SELECTION::MAX);
constexpr int kVirtualButtons = static_cast<int>(VirtualInputs::ControlScheme::VirtualButtons);
constexpr int kTouch = static_cast<int>(VirtualInputs::ControlScheme::Touch);

void OnClick(engine::GameObject* go, ControlSchemeSelectPanel* panel,
             void (ControlSchemeSelectPanel::*method)()) {
    // A missing object, or one without a UIButton, simply gets no click handler.
    if (auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
        button->Clicked().Add(panel, method);
}
}  // namespace

const ControlSchemeSelectPanel::Choice& ControlSchemeSelectPanel::ChoiceOf(CONTROLS_SELECTION selection) {
    static const std::array<Choice, kChoices> choices = {{
        {"Text.UI.VirtualControls", "Text.UI.ControlsPopUp.Virtual", "VirtualButtonsPopup", kVirtualButtons},
        {"Text.UI.TouchControls", "Text.UI.ControlsPopUp.Touch", "TouchControlsPopup", kTouch},
        {"Text.UI.Controller", "Text.UI.ControlsPopUp.Controller", "VirtualButtonsPopup", kVirtualButtons},
    }};
    // On a desktop the controller choice is the keys' (a controller works there too).
    static const Choice desktop = {"Text.UI.Keyboard", "Text.UI.ControlsPopUp.Keyboard",
                                   "VirtualButtonsPopup", kVirtualButtons};
    // Only the texts differ from the controller row; the picture and the stored scheme are the
    // same.
    if (selection == CONTROLS_SELECTION::CONTROLLER && VirtualInputs::DesktopDefaults()) return desktop;
    const int index = static_cast<int>(selection);
    // A value outside 0 to 2, such as MAX, falls back to row 0, the virtual buttons.
    return choices[static_cast<size_t>(index >= 0 && index < kChoices ? index : 0)];
}

void ControlSchemeSelectPanel::DescribeFields(engine::FieldTable<ControlSchemeSelectPanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_ControlSchemeButton);
    ENGINE_FIELD(f, m_DescriptionLabel);
    ENGINE_FIELD(f, m_DescriptionImage);
    ENGINE_FIELD(f, m_PrevButton);
    ENGINE_FIELD(f, m_NextButton);
    ENGINE_FIELD(f, m_ConfirmButton);
}

void ControlSchemeSelectPanel::Awake() {
    // A desktop offers its keys first: the on-screen controls are for touch screens.
    if (VirtualInputs::DesktopDefaults()) currentSelection = CONTROLS_SELECTION::CONTROLLER;
    OnClick(m_PrevButton.Get(), this, &ControlSchemeSelectPanel::OnPrevControlScheme);
    OnClick(m_NextButton.Get(), this, &ControlSchemeSelectPanel::OnNextControlScheme);
    OnClick(m_ConfirmButton.Get(), this, &ControlSchemeSelectPanel::OnSelect);
}

void ControlSchemeSelectPanel::Update() {
    const UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
    // Without this test the keys would also change the selection while another panel has the
    // input.
    if (!IsShowing() || !stack || stack->GetInputPanel() != this) return;
    // At most one step per Update; when both directions go down together, the previous one wins.
    if (PlatformInput::GetButtonDown("UIhorizontal-")) {
        OnPrevControlScheme();
    } else if (PlatformInput::GetButtonDown("UIhorizontal+")) {
        OnNextControlScheme();
    }
}

void ControlSchemeSelectPanel::OnShow() {
    if (engine::GameObject* button = m_ControlSchemeButton.Get()) {
        // Must come before SetContents, which skips the name while this label is missing.
        m_ControlSchemeLabel = button->GetComponentInChildren<engine::UILabel>(true);
        if (auto* ui = button->GetComponent<engine::UIButton>())
            ui->SetState(engine::UIButton::State::Disabled, true);
    }
    SetContents();
    SimplePanel::OnShow();
}

void ControlSchemeSelectPanel::SetContents() {
    const Choice& choice = ChoiceOf(currentSelection);
    if (engine::UILabel* name = m_ControlSchemeLabel.Get()) name->SetText(Localization::Get(choice.nameKey));
    if (engine::UILabel* description = m_DescriptionLabel.Get()) {
        description->SetText(Localization::Get(choice.descriptionKey));
        // The localising component gets the new key as well, or its next pass would bring back the
        // text of an earlier choice.
        if (auto* localize = description->GetComponentInParent<UILocalize>())
            localize->key = choice.descriptionKey;
    }
    if (engine::UISprite* picture = m_DescriptionImage.Get()) picture->SetSpriteName(choice.spriteName);
}

void ControlSchemeSelectPanel::OnNextControlScheme() {
    // The remainder wraps the last choice to the first: from 2, (2 + 1) % 3 gives 0.
    currentSelection = static_cast<CONTROLS_SELECTION>((static_cast<int>(currentSelection) + 1) % kChoices);
    SetContents();
}

void ControlSchemeSelectPanel::OnPrevControlScheme() {
    const int previous = static_cast<int>(currentSelection) - 1;
    // Wrapped by hand because -1 % 3 is -1 in C++, not 2; from 0 this goes to kChoices - 1 = 2.
    currentSelection = static_cast<CONTROLS_SELECTION>(previous < 0 ? kChoices - 1 : previous);
    SetContents();
}

void ControlSchemeSelectPanel::OnSelect() {
    if (UIPanelManager* stack = UIPanelManager::Instance()) stack->PopPanel(this);
    // Runs even when there is no panel stack. VIRTUAL and CONTROLLER store the same scheme, so the
    // stored value cannot tell which of the two was picked.
    VirtualInputs::SetCurrentControlScheme(ChoiceOf(currentSelection).scheme, true);
    SimplePanel::OnSelect();
}
