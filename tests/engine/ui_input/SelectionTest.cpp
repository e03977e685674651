// The selection: its gate, the report hook, notifications, text input typing, key navigation.
#include "UiInputFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIKeyNavigation.h"

namespace uitest {
namespace {
using namespace engine;

using Log = std::vector<std::string>;

// The gate stops changes of the selection, not pointer events: B still hears press, release and
// click while the flag is false, but gets no select.
TEST_F(UiInputTest, SelectionChangesAreIgnoredWhileShouldProcessItemsIsFalse) {
    GameObject* a = Cell("A", -50, 0);
    GameObject* b = Cell("B", 50, 0);
    int changes = 0;
    UICamera::SelectionChanged().Add([&] { ++changes; });
    UICamera::SetSelectedObject(a);
    EXPECT_EQ(UICamera::GetSelectedObject(), a);

    // The flag is static and so shared by all UI cameras; it has to go back to true before the
    // selection can move again.
    UICamera::ShouldProcessItems = false;
    UICamera::SetSelectedObject(b);
    UICamera::SetSelectedObject(nullptr);
    Script("at 1 touch 0 " + At(50, 0) + " began\nat 2 touch 0 " + At(50, 0) + " ended\n");
    app.Frames(3);
    EXPECT_EQ(UICamera::GetSelectedObject(), a) << "neither calls nor presses change it";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(log, (Log{"A:select", "B:press", "B:release", "B:click"}));

    UICamera::ShouldProcessItems = true;
    UICamera::SetSelectedObject(b);
    EXPECT_EQ(UICamera::GetSelectedObject(), b);
    EXPECT_EQ(changes, 2);
    UICamera::SetSelectedObject(b);
    EXPECT_EQ(changes, 2) << "selecting the selection again is no change";
}

// The hook stores the new object's name together with the selection as it stands during the call,
// which is how the test can tell that the report comes before the change.
TEST_F(UiInputTest, TheReportHookHearsOfANewSelectionBeforeItChanges) {
    GameObject* a = Cell("Inventory Item 1", -50, 0);
    GameObject* b = Cell("Quit Button", 50, 0);
    std::vector<std::pair<std::string, GameObject*>> heard;
    // The lambda uses go without a null check, which relies on the rule checked below that
    // clearing the selection makes no report.
    UICamera::SetSelectionReportHook(
        [&](GameObject* go) { heard.emplace_back(go->GetName(), UICamera::GetSelectedObject()); });
    UICamera::SetSelectedObject(a);
    UICamera::SetSelectedObject(b);
    UICamera::SetSelectedObject(nullptr);
    ASSERT_EQ(heard.size(), 2u) << "clearing the selection reports nothing";
    EXPECT_EQ(heard[0].first, "Inventory Item 1");
    EXPECT_EQ(heard[0].second, nullptr);
    EXPECT_EQ(heard[1].first, "Quit Button");
    EXPECT_EQ(heard[1].second, a) << "told before the selection moves";
    EXPECT_EQ(log, (Log{"Inventory Item 1:select", "Inventory Item 1:deselect", "Quit Button:select",
                        "Quit Button:deselect"}));
}

// The touch selects the field, and that selection is what turns text input on; the typed text,
// Backspace and Return then reach the field one frame at a time.
TEST_F(UiInputTest, ASelectedTextInputTakesTypedText) {
    GameObject* field = Cell("Field", 0, 0, 120, 30);
    auto* label = Child(field->GetTransform(), "Label")->AddComponent<UILabel>();
    auto* in = field->AddComponent<UIInput>();
    in->SetDefaultText("Name...");
    int submits = 0;
    in->Submitted().Add([&] { ++submits; });
    Script("at 1 touch 0 " + At(0, 0) + " began\nat 2 touch 0 " + At(0, 0) +
           " ended\nat 3 text \"Rab\"\nat 4 text \"\xC3\xA9\"\nat 5 press Backspace\nat 6 press Return\n");
    app.Frames(2);
    EXPECT_TRUE(in->uiElementSelected) << "the select handler records the selection";
    EXPECT_TRUE(Input::IsTextInputActive());
    // These frames type three letters, add one character of two UTF-8 bytes, erase it and submit.
    // Backspace has to remove the whole character: taking only one byte would leave a broken value
    // instead of "Rab".
    app.Frames(4);
    EXPECT_EQ(in->GetValue(), "Rab");
    EXPECT_EQ(label->GetText(), "Rab|") << "the caret follows the value while the field takes typing";
    EXPECT_EQ(submits, 1);
    UICamera::SetSelectedObject(nullptr);
    EXPECT_FALSE(in->uiElementSelected);
    EXPECT_FALSE(Input::IsTextInputActive());
    EXPECT_EQ(label->GetText(), "Rab") << "no caret once the field is left";
    // The field is no longer selected here, so an empty value brings the default text back without
    // a caret.
    in->SetValue("");
    EXPECT_EQ(label->GetText(), "Name...");
}

TEST_F(UiInputTest, AFieldThatSelectsAllOnFocusIsReplacedByWhatIsTyped) {
    GameObject* field = Cell("Field", 0, 0, 120, 30);
    auto* label = Child(field->GetTransform(), "Label")->AddComponent<UILabel>();
    // A known label colour lets the test see both the switch to the selection colour and the
    // return to black once typing has replaced the text.
    label->SetColor({0, 0, 0, 1});
    auto* in = field->AddComponent<UIInput>();
    in->m_SelectAllOnFocus = true;
    in->SetValue("Patch");
    UICamera::SetSelectedObject(field);
    EXPECT_TRUE(in->IsAllSelected());
    EXPECT_EQ(label->GetText(), "Patch|") << "the name stays in view until something is typed";
    EXPECT_EQ(label->GetColor(), in->m_SelectionColor) << "drawn as selected";
    Script("at 1 text \"Ro\"\nat 2 text \"ok\"\n");
    app.Frames(2);
    EXPECT_EQ(in->GetValue(), "Rook") << "the first text replaces the selected name, the next appends";
    EXPECT_EQ(label->GetColor(), (Color{0, 0, 0, 1}));

    // Backspace on the whole selection clears it; a field that lost the selection starts over.
    UICamera::SetSelectedObject(nullptr);
    // Selecting the field anew marks all of "Rook" again, so a single Backspace empties it.
    // Without that mark it would take off only the last letter and leave "Roo".
    UICamera::SetSelectedObject(field);
    Script("at 1 press Backspace\nat 2 release Backspace\n");
    app.Frames(2);
    EXPECT_EQ(in->GetValue(), "");
    EXPECT_FALSE(in->IsAllSelected());

    in->m_SelectAllOnFocus = false;
    in->SetValue("Patch");
    // Selecting the current selection again is no change, so the field must be left first for the
    // focus to run with the new setting.
    UICamera::SetSelectedObject(nullptr);
    UICamera::SetSelectedObject(field);
    Script("at 1 text \"Rook\"\n");
    app.Frames(1);
    EXPECT_EQ(in->GetValue(), "PatchRook") << "a plain field appends";
}

class NavigationTest : public UiInputTest {
public:
    // A 2 x 2 grid of buttons with explicit neighbours: TL TR / BL BR.
    void Grid() {
        // The cells are 40 x 40, so the columns span x -50 to -10 and 10 to 50, and the rows meet
        // at y 0.
        tl = Cell("TL", -30, 20);
        tr = Cell("TR", 30, 20);
        bl = Cell("BL", -30, -20);
        br = Cell("BR", 30, -20);
        // Takes the neighbours in the order up, down, left, right; a null means that the selection
        // stays put for that key.
        auto nav = [](GameObject* go, GameObject* up, GameObject* down, GameObject* left, GameObject* right) {
            auto* n = go->AddComponent<UIKeyNavigation>();
            n->m_Constraint = UIKeyNavigation::Constraint::Explicit;
            n->m_OnUp = up;
            n->m_OnDown = down;
            n->m_OnLeft = left;
            n->m_OnRight = right;
        };
        nav(tl, nullptr, bl, nullptr, tr);
        nav(tr, nullptr, br, tl, nullptr);
        nav(bl, tl, nullptr, nullptr, br);
        nav(br, tr, nullptr, bl, nullptr);
    }
    // One key tap per frame, starting next frame.
    void Keys(const std::vector<std::string>& keys) {
        std::string s;
        for (size_t i = 0; i < keys.size(); ++i)
            s += "at " + std::to_string(i + 1) + " hold " + keys[i] + " 1\n";
        Script(s);
    }
    // Gives "none" for an empty selection, so that tests can compare names without a null check.
    std::string Selected() {
        GameObject* go = UICamera::GetSelectedObject();
        return go ? go->GetName() : "none";
    }
    GameObject *tl = nullptr, *tr = nullptr, *bl = nullptr, *br = nullptr;
};

TEST_F(NavigationTest, ArrowKeysWalkA2x2GridByExplicitNeighbours) {
    Grid();
    UICamera::SetSelectedObject(tl);
    Keys({"Right", "Down", "Left", "Left", "Up", "273"});
    std::vector<std::string> seen;
    // Runs a frame at a time and notes the selection after each key, since a check at the end
    // would miss a wrong step that a later key undoes.
    for (int i = 0; i < 6; ++i) {
        app.Frames(1);
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (Log{"TR", "BR", "BL", "BL", "TL", "TL"})) << "no neighbour: the selection stays";
    // Keyboard navigation alone switches to the Controller scheme; no controller is connected in
    // this script.
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Controller);
}

TEST_F(NavigationTest, SubmitKeysClickTheSelectionOnceOnRelease) {
    Grid();
    UICamera::SetSelectedObject(br);
    log.clear();
    // Return is down in frames 1 and 2, so the first check sees a press without a click. The click
    // comes with the release in frame 3, and the controller button then repeats the same sequence
    // in frames 4 and 5.
    Script("at 1 press Return\nat 3 release Return\nat 3 connect\nat 4 button a down\nat 5 button a up\n");
    app.Frames(2);
    EXPECT_EQ(log, (Log{"BR:press"})) << "pressed while the key is held";
    app.Frames(4);
    EXPECT_EQ(log, (Log{"BR:press", "BR:release", "BR:click", "BR:press", "BR:release", "BR:click"}))
        << "Return and the controller's first button both click the selection";
}

TEST_F(NavigationTest, SpaceClicksTheSelectionOnlyWhereACameraAsksForIt) {
    Grid();
    UICamera::SetSelectedObject(br);
    log.clear();
    Script("at 1 hold Space 1\n");
    app.Frames(3);
    EXPECT_EQ(log, Log{}) << "in play Space is a game action";
    // The setting belongs to each camera, so it is turned on for all of them. The script is then
    // played again, with its frame 1 counted from the next frame.
    for (UICamera* c : UICamera::GetAll()) c->m_SpaceSubmits = true;
    Script("at 1 hold Space 1\n");
    app.Frames(3);
    EXPECT_EQ(log, (Log{"BR:press", "BR:release", "BR:click"}));
}

// A button shows its selection with the Hover state, the same one that the pointer gives it. Which
// of the two counts depends on the input last used, so the test goes from no input to the mouse
// and then to the keys.
TEST_F(NavigationTest, TheSelectedButtonLooksSelectedUntilThePointerIsUsed) {
    Grid();
    std::vector<UIButton*> buttons;
    for (GameObject* go : {tl, tr}) {
        auto* b = go->AddComponent<UIButton>();
        b->m_Duration = 0.0f;
        buttons.push_back(b);
    }
    app.Frames(1);
    ASSERT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Mouse);
    UICamera::SetSelectedObject(tl);
    EXPECT_EQ(buttons[0]->GetState(), UIButton::State::Hover) << "before any input the selection shows";
    tl->SetActive(false);
    tl->SetActive(true);
    EXPECT_EQ(buttons[0]->GetState(), UIButton::State::Hover) << "and keeps its look when shown again";
    // A screen that selects its button before that button has started (it opens with the screen).
    GameObject* late = Cell("Late", 0, -40, 20, 20);
    // Turning the object off before the button is added keeps the button from starting, so the
    // selection arrives first and has to be picked up when the button starts.
    late->SetActive(false);
    auto* lateButton = late->AddComponent<UIButton>();
    lateButton->m_Duration = 0.0f;
    UICamera::SetSelectedObject(late);
    late->SetActive(true);
    app.Frames(1);
    EXPECT_EQ(lateButton->GetState(), UIButton::State::Hover) << "selected before its start, drawn selected";
    UICamera::SetSelectedObject(tl);

    // The move goes to the centre of TR, so the selected TL must lose its look while TR gains it
    // by hovering.
    Script("at 1 move " + At(30, 20) + "\n");
    app.Frames(1);
    EXPECT_EQ(buttons[0]->GetState(), UIButton::State::Normal) << "the used mouse takes over";
    EXPECT_EQ(buttons[1]->GetState(), UIButton::State::Hover) << "hovered";
    // Clearing first makes the next call a real change of selection; setting TL while it is still
    // selected would do nothing and prove nothing.
    UICamera::SetSelectedObject(nullptr);
    UICamera::SetSelectedObject(tl);
    EXPECT_EQ(buttons[0]->GetState(), UIButton::State::Normal) << "under the mouse a selection is not drawn";

    Keys({"Right"});
    app.Frames(1);
    EXPECT_EQ(buttons[1]->GetState(), UIButton::State::Hover) << "keys show the selection again";
    EXPECT_EQ(buttons[0]->GetState(), UIButton::State::Normal);
}

TEST_F(NavigationTest, WithACustomHookOnePressMovesOneStep) {
    Grid();
    UICamera::SetSelectedObject(tl);
    // What the game's controller binding does: the arrows reach it as the UI actions.
    InputPlayer* player = Input::GetPlayer(0);
    // Both checks are fatal on purpose: the hook below calls through player without testing it,
    // and without the action no key would reach the hook.
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->HasAction("UIhorizontal+")) << "the game's action file binds the arrows";
    // The hook turns the actions back into arrow keys for the selected object, whose explicit
    // neighbours then decide the move: Right leads from TL to TR, Down from TR to BR. With nothing
    // selected there is no object to send a key to, so it returns early.
    UICamera::SetCustomInput([player] {
        GameObject* sel = UICamera::GetSelectedObject();
        if (!sel) return;
        if (player->GetButtonDown("UIhorizontal+")) UICamera::SendKey(sel, KeyCode::RightArrow);
        if (player->GetButtonDown("UIvertical-")) UICamera::SendKey(sel, KeyCode::DownArrow);
    });
    Keys({"Right", "Down"});
    app.Frames(1);
    EXPECT_EQ(Selected(), "TR") << "the toolkit does not move it a second time";
    app.Frames(1);
    EXPECT_EQ(Selected(), "BR");
}

// Seen from A, both B and C lie 60 to the right, but B is 5 off the line and C is 40 off, so B
// wins. D is straight below, and nothing lies to the left.
TEST_F(NavigationTest, WithoutNeighboursTheNearestObjectThatWayIsFound) {
    GameObject* a = Cell("A", 0, 0);
    GameObject* b = Cell("B", 60, 5);
    GameObject* c = Cell("C", 60, 40);
    GameObject* d = Cell("D", 0, -40);
    for (GameObject* go : {a, b, c, d}) go->AddComponent<UIKeyNavigation>();
    auto* na = a->GetComponent<UIKeyNavigation>();
    EXPECT_EQ(na->GetRight(), b) << "the one most in line wins";
    EXPECT_EQ(na->GetDown(), d);
    EXPECT_EQ(na->GetLeft(), nullptr);
    b->AddComponent<UIButton>()->SetIsEnabled(false);
    EXPECT_EQ(na->GetRight(), c) << "a disabled button is passed over";
    b->GetComponent<UIButton>()->SetIsEnabled(true);
    na->m_Constraint = UIKeyNavigation::Constraint::Vertical;
    EXPECT_EQ(na->GetRight(), nullptr) << "a vertical constraint finds nothing sideways";
    // The vertical constraint is still on, so this answer can only come from the explicit field
    // and not from a search.
    na->m_OnRight = c;
    EXPECT_EQ(na->GetRight(), c) << "an explicit neighbour always counts";
    c->SetActive(false);
    EXPECT_EQ(na->GetRight(), nullptr) << "an inactive explicit neighbour keeps the selection";
    EXPECT_EQ(UIKeyNavigation::GetFirstActive(), na);
    // A and B were given their components in that order, and B becomes the first active one as
    // soon as A is switched off.
    a->SetActive(false);
    EXPECT_EQ(UIKeyNavigation::GetFirstActive(), b->GetComponent<UIKeyNavigation>());
}

TEST_F(NavigationTest, StartsSelectedTakesAnEmptySelection) {
    GameObject* a = Cell("A", 0, 0);
    // The object is off while the component is added and set up, so the selection can be seen to
    // happen on activation, without a frame being run.
    a->SetActive(false);
    a->AddComponent<UIKeyNavigation>()->m_StartsSelected = true;
    EXPECT_EQ(UICamera::GetSelectedObject(), nullptr);
    a->SetActive(true);
    EXPECT_EQ(UICamera::GetSelectedObject(), a);
}

}  // namespace
}  // namespace uitest
