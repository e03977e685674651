// The first-run control-scheme choice and the UI that follows how the player plays: object groups,
// texts, the controller layout's keys, the glyphs that follow a button, and buttons of the facade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "VirtualControlsFixture.h"
#include "engine/core/Messages.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "framework/FadeIn.h"
#include "framework/LoadingManager.h"
#include "framework/Localization.h"
#include "framework/UILocalize.h"
#include "input_ui/ActionOnInput.h"
#include "input_ui/ChangeUIIfAltController.h"
#include "input_ui/ControlSchemeContainer.h"
#include "input_ui/ControlSchemeSelectController.h"
#include "input_ui/ControlSchemeSelectPanel.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/SetTextByInputScheme.h"
#include "input_ui/ShowOnControllerActive.h"
#include "input_ui/ShowOnControllerInactive.h"
#include "input_ui/SimplePanel.h"
#include "input_ui/ToggleObjectsByInputScheme.h"
#include "input_ui/UIButtonHighlight.h"
#include "input_ui/UIPanelManager.h"
#include "world/MapsConfiguration.h"

namespace {

using Selection = ControlSchemeSelectPanel::CONTROLS_SELECTION;
using Scheme = VirtualInputs::ControlScheme;

// Base of the suites below. MakePanel builds the panel and leaves its widgets in the members, so a
// test drives the panel through its own methods or through key events and then reads the outcome
// off the labels, the localiser and the picture. The parameterised suites derive from this class
// and add WithParamInterface for their case table.
class SchemeChoice : public controls::ControlsTest {
protected:
    // The panel as the level scene builds it: the scheme button with its label, the description
    // with its localiser, the picture.
    ControlSchemeSelectPanel* MakePanel() {
        // The panel receives the button object, the description label and the picture. The name
        // label and the localiser are not handed over, yet the tests expect both to change, so the
        // panel has to reach them through the objects it was given. Moving the label out from
        // under the button, or the localiser off the description object, would break that.
        auto* go = engine::GameObject::Create("ControlSchemeSelect", root->GetTransform());
        go->AddComponent<engine::UIPanel>();
        auto* button = engine::GameObject::Create("Scheme", go->GetTransform());
        button->AddComponent<engine::UIButton>();
        nameLabel =
            engine::GameObject::Create("Label", button->GetTransform())->AddComponent<engine::UILabel>();
        auto* description = engine::GameObject::Create("Description", go->GetTransform());
        descriptionLabel = description->AddComponent<engine::UILabel>();
        descriptionLocalize = description->AddComponent<UILocalize>();
        picture = engine::GameObject::Create("Picture", go->GetTransform())->AddComponent<engine::UISprite>();
        auto* panel = go->AddComponent<ControlSchemeSelectPanel>();
        panel->m_ControlSchemeButton = button;
        panel->m_DescriptionLabel = descriptionLabel;
        panel->m_DescriptionImage = picture;
        // Handed back inactive: showing it is left to PushPanel or to the select controller, and
        // the offer test relies on it staying hidden when nothing shows it.
        go->SetActive(false);
        return panel;
    }

    test::QuietLog m_Quiet;
    engine::UILabel* nameLabel = nullptr;
    engine::UILabel* descriptionLabel = nullptr;
    UILocalize* descriptionLocalize = nullptr;
    engine::UISprite* picture = nullptr;
};

// ---------------------------------------------------------------- stepping and confirming

struct StepCase {
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // made of letters, digits and underscores.
    const char* name;
    // '<' previous, '>' next.
    const char* steps;
    // What is selected after the steps, and the scheme that confirming it writes to the store.
    // They are separate because there are three choices but two schemes here.
    Selection selection;
    Scheme stored;
};
// GoogleTest finds this overload by the argument's type and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}
class Stepping : public SchemeChoice, public ::testing::WithParamInterface<StepCase> {};

// Steps through the choice by calling the panel directly, compares the widgets with the table
// entry of the resulting selection, then confirms and looks at the stored value.
TEST_P(Stepping, TheSelectionWrapsAndConfirmingStoresItsScheme) {
    const StepCase& c = GetParam();
    ExtendedSave* store = Store();
    Frame();
    ControlSchemeSelectPanel* panel = MakePanel();
    UIPanelManager::Instance()->PushPanel(panel);
    Frame();
    // Stops the test on a mismatch, because the steps are relative: from another start each
    // expected selection would be off by the same amount.
    ASSERT_EQ(panel->currentSelection, Selection::VIRTUAL) << "the choice starts at the virtual buttons";
    // Next runs VIRTUAL, TOUCH, CONTROLLER and back to VIRTUAL; previous runs the other way. So
    // "<<" goes to CONTROLLER and then TOUCH, and ">>>" goes through TOUCH and CONTROLLER to end
    // where it began.
    for (const char* s = c.steps; *s; ++s) {
        if (*s == '<') panel->OnPrevControlScheme();
        if (*s == '>') panel->OnNextControlScheme();
    }
    EXPECT_EQ(panel->currentSelection, c.selection);
    // The expected texts and sprite come from the panel's own table, so this checks that the
    // widgets agree with the table; literal wording is checked in the desktop and arrow-key tests.
    const ControlSchemeSelectPanel::Choice& choice = ControlSchemeSelectPanel::ChoiceOf(c.selection);
    EXPECT_EQ(nameLabel->GetText(), Localization::Get(choice.nameKey));
    EXPECT_EQ(descriptionLabel->GetText(), Localization::Get(choice.descriptionKey));
    EXPECT_EQ(descriptionLocalize->key, choice.descriptionKey) << "a language change keeps the description";
    EXPECT_EQ(picture->GetSpriteName(), choice.spriteName);

    // Confirming takes the panel off the stack as well as storing. The default of -1 tells
    // "nothing was stored" apart from VirtualButtons, whose value is 0.
    panel->OnSelect();
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(panel));
    EXPECT_EQ(store->GetInt(VirtualInputs::kControlSchemeKey, -1), static_cast<int>(c.stored));
}
// VIRTUAL and CONTROLLER both store VirtualButtons, so the stored scheme alone cannot tell which
// of the two was picked; TOUCH is the one choice that stores Touch.
INSTANTIATE_TEST_SUITE_P(
    Choices, Stepping,
    ::testing::Values(
        StepCase{"NoStepIsVirtual", "", Selection::VIRTUAL, Scheme::VirtualButtons},
        StepCase{"BackFromVirtualIsController", "<", Selection::CONTROLLER, Scheme::VirtualButtons},
        StepCase{"BackFromControllerIsTouch", "<<", Selection::TOUCH, Scheme::Touch},
        StepCase{"ForwardFromControllerIsVirtual", ">>>", Selection::VIRTUAL, Scheme::VirtualButtons},
        StepCase{"ForwardOnceIsTouch", ">", Selection::TOUCH, Scheme::Touch}),
    [](const auto& info) { return std::string(info.param.name); });

// With the desktop defaults the choice starts at CONTROLLER and that entry is worded for the
// keyboard, but what it stores is the same as without them.
TEST_F(SchemeChoice, OnADesktopTheKeysAreOfferedFirstAndStoreTheVirtualButtons) {
    // Switched on before the panel is made and pushed, since the starting selection and the
    // wording both depend on it.
    VirtualInputs::SetDesktopDefaults(true);
    ExtendedSave* store = Store();
    Frame();
    ControlSchemeSelectPanel* panel = MakePanel();
    UIPanelManager::Instance()->PushPanel(panel);
    Frame();
    EXPECT_EQ(panel->currentSelection, Selection::CONTROLLER);
    EXPECT_EQ(nameLabel->GetText(), "Keyboard");
    EXPECT_EQ(descriptionLocalize->key, "Text.UI.ControlsPopUp.Keyboard");
    panel->OnSelect();
    EXPECT_EQ(store->GetInt(VirtualInputs::kControlSchemeKey, -1), static_cast<int>(Scheme::VirtualButtons));
    // The setting is static and not part of the panel, so it is put back by hand; the stepping
    // tests count on a start at VIRTUAL. The checks above are EXPECTs, which let the test run on
    // to this line even when one fails.
    VirtualInputs::SetDesktopDefaults(false);
}

// Covers the same stepping as above, but through key events and frames, which adds the question of
// whether the panel is the one taking input.
TEST_F(SchemeChoice, LeftAndRightStepTheChoiceWhileItTakesTheInput) {
    Store();
    Frame();
    ControlSchemeSelectPanel* panel = MakePanel();
    UIPanelManager::Instance()->PushPanel(panel);
    Frame();
    // Press and release each get a frame of their own, so two taps of the same key arrive as two
    // separate presses. Without the release in between, the second Left would be a key that is
    // still held.
    auto tap = [this](SDL_Keycode key) {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    };
    tap(SDLK_RIGHT);
    EXPECT_EQ(panel->currentSelection, Selection::TOUCH) << "Right is the next choice";
    // From TOUCH the first Left returns to VIRTUAL and the second wraps round to CONTROLLER.
    tap(SDLK_LEFT);
    tap(SDLK_LEFT);
    EXPECT_EQ(panel->currentSelection, Selection::CONTROLLER) << "Left is the previous one, wrapping";
    EXPECT_EQ(nameLabel->GetText(), Localization::Get("Text.UI.Controller"));

    // Under another panel it leaves the arrows alone.
    auto* cover = engine::GameObject::Create("Cover", root->GetTransform());
    cover->AddComponent<engine::UIPanel>();
    auto* other = cover->AddComponent<SimplePanel>();
    // Pushed second, so this panel lies above the choice on the stack and takes the input from it.
    UIPanelManager::Instance()->PushPanel(other);
    Frame();
    tap(SDLK_RIGHT);
    // Had the covered panel reacted to Right, the selection would have wrapped from CONTROLLER to
    // VIRTUAL.
    EXPECT_EQ(panel->currentSelection, Selection::CONTROLLER);
}

// ---------------------------------------------------------------- when the choice is offered

struct OfferCase {
    const char* name;
    // Value under kSetControlSchemeKey before the level starts: 0 for not yet offered, 1 for
    // offered before.
    int storedFlag;
    bool tutorial;
    // Passed on negated to SetFirstRunChoiceOffered, so true means that a first run gets no
    // choice.
    bool developerStart;
    bool shown;
};
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}
class Offer : public SchemeChoice, public ::testing::WithParamInterface<OfferCase> {};

// Follows the controller through a level start. It stays in WaitingForLoad until loading and the
// intro fade are both over, then either shows the panel and waits for it to close or goes on to
// Completed without showing it.
TEST_P(Offer, OncePerProfileAndAlwaysInTheTutorial) {
    const OfferCase& c = GetParam();
    ExtendedSave* store = Store();
    auto* maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
    // Emptied first so that index 0 is sure to be the map made here, whatever the component held
    // from the start.
    maps->MapsInfo.clear();
    MapData map;
    map.MapName = "Lesson";
    map.IsTutorial = c.tutorial;
    maps->MapsInfo.push_back(map);
    maps->LevelIndex = 0;
    auto* intro = engine::GameObject::Create("FadeIn")->AddComponent<FadeIn>();
    // A disabled component does not run its own fade, so m_bFadeOver changes at the moment the
    // test sets it and not some frames earlier.
    intro->SetEnabled(false);
    Frame();
    store->SetInt(ControlSchemeSelectController::kSetControlSchemeKey, c.storedFlag);
    // A static switch, so each case sets it explicitly and does not inherit the value of the case
    // before.
    ControlSchemeSelectController::SetFirstRunChoiceOffered(!c.developerStart);
    ControlSchemeSelectPanel* panel = MakePanel();
    auto* controller = engine::GameObject::Create("ControlSchemeSelectController")
                           ->AddComponent<ControlSchemeSelectController>();
    controller->m_TheControlSchemePanel = panel;
    // The panel can be assigned only after AddComponent has returned, so Awake is called here with
    // the field in place.
    controller->Awake();
    LoadingManager::SetLoadingFinished();
    // Loading is finished but the fade is not. Three frames without a state change show that the
    // one condition is not enough.
    Frame(3);
    EXPECT_EQ(controller->m_CurrentState, ControlSchemeSelectController::State::WaitingForLoad)
        << "nothing before the intro is over";

    intro->m_bFadeOver = true;
    Frame();
    EXPECT_EQ(panel->IsShowing(), c.shown);
    // The flag is already 1 here, before OnSelect: being shown counts as offered, not the
    // confirmation. Where nothing is shown the flag keeps its value, so a developer start leaves 0
    // behind.
    EXPECT_EQ(store->GetInt(ControlSchemeSelectController::kSetControlSchemeKey, -1),
              c.shown ? 1 : c.storedFlag);
    // Confirming closes the panel, which is what lets the controller leave Showing. A case without
    // a panel has nothing to confirm and must reach Completed by itself.
    if (c.shown) {
        EXPECT_EQ(controller->m_CurrentState, ControlSchemeSelectController::State::Showing);
        panel->OnSelect();
    }
    Frame(2);
    EXPECT_EQ(controller->m_CurrentState, ControlSchemeSelectController::State::Completed);
    EXPECT_FALSE(controller->GetGameObject()->ActiveSelf()) << "the controller is done for the level";
}
// The tutorial outweighs a stored 1, and a developer start outweighs a stored 0.
INSTANTIATE_TEST_SUITE_P(Starts, Offer,
                         ::testing::Values(OfferCase{"FirstStart", 0, false, false, true},
                                           OfferCase{"SecondStart", 1, false, false, false},
                                           OfferCase{"TutorialEveryStart", 1, true, false, true},
                                           OfferCase{"DeveloperStartSkipsIt", 0, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- groups by how the player plays

struct GroupCase {
    const char* name;
    bool tvBox;
    bool controller;
    // The scheme set before the groups are evaluated. It decides the group only when there is
    // neither a TV box nor a focused controller.
    Scheme scheme;
    // Index of the group shown: 0 virtual, 1 touch, 2 controller, 3 TV box.
    int shown;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}
class Groups : public SchemeChoice, public ::testing::WithParamInterface<GroupCase> {};

// Sets up one way of playing, enables the toggle and checks the four groups at once. The object
// listed twice checks that groups are not simply switched one after another.
TEST_P(Groups, ExactlyOneGroupShowsAndASharedObjectShowsWithEither) {
    const GroupCase& c = GetParam();
    // The model is set before ControllerMapping is created, so the mapping sees a TV box from its
    // start.
    if (c.tvBox) engine::DeviceInfo::SetModel("AFTMM");
    Make<ControllerMapping>("ControllerMapping");
    Store();
    Frame();
    VirtualInputs::SetCurrentControlScheme(static_cast<int>(c.scheme), true);
    // The frames that follow let the connection reach the mapping before the toggle looks at who
    // is playing.
    if (c.controller) Connect(101, "Pad");
    Frame(2);

    auto* go = engine::GameObject::Create("Legend");
    // Kept inactive while the lists are filled, because the toggle applies its groups on being
    // enabled; enabled earlier, it would do so with empty lists.
    go->SetActive(false);
    auto* toggle = go->AddComponent<ToggleObjectsByInputScheme>();
    std::vector<engine::GameObject*> groups;
    for (const char* name : {"Virtual", "Touch", "Controller", "TV"})
        groups.push_back(engine::GameObject::Create(name));
    // If the toggle showed the virtual group and then hid the touch group, this object would end
    // up hidden with VirtualButtons in force. It must stay visible as long as one of its groups is
    // the shown one.
    engine::GameObject* shared = engine::GameObject::Create("Shared");
    toggle->m_VirtualObjects = {groups[0], shared};
    toggle->m_TouchObjects = {groups[1], shared};
    toggle->m_ControllerObjects = {groups[2]};
    toggle->m_TVObjects = {groups[3]};
    go->SetActive(true);

    for (int i = 0; i < 4; ++i) EXPECT_EQ(groups[static_cast<size_t>(i)]->ActiveSelf(), i == c.shown) << i;
    EXPECT_EQ(shared->ActiveSelf(), c.shown <= 1) << "listed in the virtual and the touch group";
}
// The order of precedence is TV box, then controller, then scheme: with Touch set, a controller
// moves the result from group 1 to 2, and a TV box with that same controller gives 3.
INSTANTIATE_TEST_SUITE_P(
    Ways, Groups,
    ::testing::Values(GroupCase{"VirtualButtons", false, false, Scheme::VirtualButtons, 0},
                      GroupCase{"Touch", false, false, Scheme::Touch, 1},
                      GroupCase{"ControllerOverTheScheme", false, true, Scheme::Touch, 2},
                      GroupCase{"TVBoxWithAController", true, true, Scheme::Touch, 3},
                      GroupCase{"TVBoxWithout", true, false, Scheme::VirtualButtons, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Both scheme changes are checked without a frame in between, so the toggle has to react to the
// change event itself and not in an update.
TEST_F(SchemeChoice, AGroupFollowsASchemeChangeWhileEnabledOnly) {
    Store();
    Frame();
    VirtualInputs::SetCurrentControlScheme(0, true);
    auto* go = engine::GameObject::Create("Legend");
    go->SetActive(false);
    auto* toggle = go->AddComponent<ToggleObjectsByInputScheme>();
    engine::GameObject* touch = engine::GameObject::Create("Touch");
    toggle->m_TouchObjects = {touch};
    go->SetActive(true);
    EXPECT_FALSE(touch->ActiveSelf());
    VirtualInputs::SetCurrentControlScheme(1, true);
    EXPECT_TRUE(touch->ActiveSelf());
    toggle->SetEnabled(false);
    // Scheme 0 would hide the touch group, as it did at the start, so the object staying active
    // proves that the event was not handled.
    VirtualInputs::SetCurrentControlScheme(0, true);
    EXPECT_TRUE(touch->ActiveSelf()) << "a disabled component no longer listens";
}

TEST_F(SchemeChoice, TheSchemeContainerHidesOnlyOnATVBox) {
    for (const char* model : {"", "AFTMM"}) {
        engine::DeviceInfo::SetModel(model);
        // Mapping and container are made anew in each pass, after the model is set, so neither
        // carries over what it found for the previous model.
        auto* mapping = Make<ControllerMapping>("ControllerMapping");
        auto* container = Make<ControlSchemeContainer>("Schemes");
        Frame();
        EXPECT_EQ(container->GetGameObject()->ActiveSelf(), std::string(model).empty()) << model;
        // Destroyed at once rather than later, so that the next pass does not begin with the old
        // mapping still present.
        engine::DestroyImmediate(container->GetGameObject());
        engine::DestroyImmediate(mapping->GetGameObject());
    }
}

// Without focus the WithoutPad list shows on both devices. With focus it hides on both, and the
// WithPad list shows except on a TV box, where both lists are then hidden.
TEST_F(SchemeChoice, ControllerOnlyObjectsFollowTheFocusAndATVBoxHidesThemAll) {
    for (const char* model : {"", "AFTMM"}) {
        SCOPED_TRACE(*model ? "TV box" : "desktop");
        const bool tv = *model;
        engine::DeviceInfo::SetModel(model);
        auto* mapping = Make<ControllerMapping>("ControllerMapping");
        auto* go = engine::GameObject::Create("Legends");
        go->SetActive(false);
        engine::GameObject* withPad = engine::GameObject::Create("WithPad");
        engine::GameObject* withoutPad = engine::GameObject::Create("WithoutPad");
        // Two independent components on one object, each with its own list. The object is inactive
        // until both lists are set, as they apply them on being enabled.
        go->AddComponent<ShowOnControllerActive>()->ObjListToShow = {withPad};
        go->AddComponent<ShowOnControllerInactive>()->ObjListToShow = {withoutPad};
        go->SetActive(true);
        EXPECT_FALSE(withPad->ActiveSelf());
        EXPECT_TRUE(withoutPad->ActiveSelf());
        // Raised directly, without a device or a frame, so the objects have to follow the focus
        // event immediately.
        mapping->controllerFocus(true);
        EXPECT_EQ(withPad->ActiveSelf(), !tv) << "never on a TV box";
        EXPECT_FALSE(withoutPad->ActiveSelf()) << "the focus alone decides";
        mapping->controllerFocus(false);
        EXPECT_FALSE(withPad->ActiveSelf());
        EXPECT_TRUE(withoutPad->ActiveSelf());
        engine::DestroyImmediate(go);
        engine::DestroyImmediate(mapping->GetGameObject());
    }
}

// ---------------------------------------------------------------- texts and keys

struct TextCase {
    const char* name;
    Scheme scheme;
    bool controller;
    const char* touchKey;
    const char* controllerKey;
    // When set, the explicit touch and controller keys are passed over and a variant of the main
    // key is looked for instead. The texts have none for this key, so both cases that set it end
    // at the main key.
    bool autoAppend;
    const char* expected;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}
class TextKeys : public SchemeChoice, public ::testing::WithParamInterface<TextCase> {};

// Checks the chosen key and the text on the label separately. The label is never assigned to the
// component; it only sits on the same object.
TEST_P(TextKeys, TheKeyFollowsTheSchemeAndFallsBackToTheMainKey) {
    const TextCase& c = GetParam();
    Make<ControllerMapping>("ControllerMapping");
    Store();
    Frame();
    VirtualInputs::SetCurrentControlScheme(static_cast<int>(c.scheme), true);
    if (c.controller) Connect(101, "Pad");
    Frame(2);
    auto* go = engine::GameObject::Create("Hint");
    go->SetActive(false);
    auto* label = go->AddComponent<engine::UILabel>();
    auto* text = go->AddComponent<SetTextByInputScheme>();
    text->m_textKey = "Text.UI.VirtualControls";
    text->m_textKeyTouch = c.touchKey;
    text->m_textKeyController = c.controllerKey;
    text->m_AutoAppendTouch = c.autoAppend;
    go->SetActive(true);
    EXPECT_EQ(text->ChooseKey(), c.expected);
    EXPECT_EQ(label->GetText(), Localization::Get(c.expected)) << "the label took the object's own label";
}
// The controller is considered before the scheme: ControllerOverTouch has a usable touch key and
// still expects the controller's.
INSTANTIATE_TEST_SUITE_P(
    Ways, TextKeys,
    ::testing::Values(TextCase{"Virtual", Scheme::VirtualButtons, false, "Text.UI.TouchControls", "", false,
                               "Text.UI.VirtualControls"},
                      TextCase{"TouchKey", Scheme::Touch, false, "Text.UI.TouchControls", "", false,
                               "Text.UI.TouchControls"},
                      TextCase{"MissingTouchVariantFallsBack", Scheme::Touch, false, "Text.UI.TouchControls",
                               "", true, "Text.UI.VirtualControls"},
                      TextCase{"ControllerOverTouch", Scheme::Touch, true, "Text.UI.TouchControls",
                               "Text.UI.Controller", false, "Text.UI.Controller"},
                      TextCase{"MissingControllerVariantFallsBack", Scheme::VirtualButtons, true, "",
                               "Text.UI.Controller", true, "Text.UI.VirtualControls"}),
    [](const auto& info) { return std::string(info.param.name); });

// The suffix is applied when the component is enabled, so an object that is hidden and shown
// repeatedly runs through it each time. Blind appending would give "_ALT_ALT_ALT" after these
// three rounds.
TEST_F(SchemeChoice, TheAlternativeLayoutKeepsExactlyOneAltSuffix) {
    auto* mapping = Make<ControllerMapping>("ControllerMapping");
    auto* go = engine::GameObject::Create("Legend");
    go->AddComponent<engine::UILabel>();
    auto* localize = go->AddComponent<UILocalize>();
    localize->key = "Text.Controls.Use";
    go->AddComponent<ChangeUIIfAltController>();
    Frame();
    mapping->alternativeControls(true);
    for (int i = 0; i < 3; ++i) {
        go->SetActive(false);
        go->SetActive(true);
    }
    EXPECT_EQ(localize->key, "Text.Controls.Use_ALT");
    // Changing the layout back is followed by another disable and enable before the check, and
    // that round must take the suffix off again.
    mapping->alternativeControls(false);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(localize->key, "Text.Controls.Use");
}

// ---------------------------------------------------------------- glyphs and action buttons

TEST_F(SchemeChoice, TheGlyphFollowsItsTargetWithTheButtonsSprite) {
    auto atlas = engine::UIAtlas::Get(engine::UIAtlas::GetDefaultPath());
    ASSERT_NE(atlas, nullptr);
    // Each non-empty default glyph must exist in the atlas, so renaming a sprite there breaks this
    // loop. Empty entries have no sprite to look up and are skipped.
    for (const std::string& glyph : UIButtonHighlight::DefaultGlyphs()) {
        if (!glyph.empty())
            EXPECT_NE(atlas->GetSprite(glyph), nullptr) << "the UI atlas draws \"" << glyph << "\"";
    }

    auto* target = engine::GameObject::Create("Craft", root->GetTransform());
    target->GetTransform()->SetPosition({100.0f, 50.0f, 0.0f});
    auto* go = engine::GameObject::Create("Glyph");
    auto* highlight = go->AddComponent<UIButtonHighlight>();
    highlight->m_button_image = go->AddComponent<engine::UISprite>();
    highlight->m_offset = {0.0f, 40.0f, 0.0f};
    // SetTarget also moves the glyph in the hierarchy: it was created without a parent and ends up
    // beside its target, under the target's own parent.
    highlight->SetTarget(target->GetTransform(), UIButtonHighlight::Buttons::RT);
    Frame();
    EXPECT_EQ(highlight->m_button_image->GetSpriteName(), "RT _64");
    EXPECT_TRUE(highlight->isShowing());
    EXPECT_EQ(go->GetTransform()->GetParent(), root->GetTransform());
    // The target's y of 50 plus the offset of 40.
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().y, 90.0f);

    // The enum's end marker has no glyph, so SetButton ignores it and the RT set before stays.
    highlight->SetButton(UIButtonHighlight::Buttons::count);
    EXPECT_EQ(highlight->m_button, UIButtonHighlight::Buttons::RT) << "count is not a button";
    highlight->RemoveTarget();
    EXPECT_FALSE(highlight->isShowing());
}

// The button and the calls are alternatives. Each outcome has its own counter, so a press that ran
// both would show up.
TEST_F(SchemeChoice, AnActionClicksItsButtonOrElseRunsItsCalls) {
    auto* buttonObject = engine::GameObject::Create("Okay");
    auto* button = buttonObject->AddComponent<engine::UIButton>();
    int clicks = 0;
    button->AddOnClick([&] { ++clicks; });
    auto* other = engine::GameObject::Create("Other");
    auto* otherButton = other->AddComponent<engine::UIButton>();
    int calls = 0;
    otherButton->AddOnClick([&] { ++calls; });
    auto* action = Make<ActionOnInput>("Shortcut");
    action->ActionName = "Pause";
    action->button = button;
    // The call names its object and method as text, here the OnClick of "Other", which is how the
    // second counter gets raised.
    action->onAction = {ActionOnInput::Call{"Other", "OnClick", ""}};
    Frame();
    Key(SDLK_p, true);
    Frame();
    Key(SDLK_p, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(calls, 0);

    // The action still refers to this button; its object being inactive is enough to send the next
    // press to the calls, and clicks stays at 1.
    buttonObject->SetActive(false);
    Key(SDLK_p, true);
    Frame();
    Key(SDLK_p, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(calls, 1) << "without an active button the calls run";
}

}  // namespace
