// The stick, the d-pad, the touch area and button groups of the level's on-screen controls.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "VirtualControlsFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "input_ui/VirtualAnalog.h"
#include "input_ui/VirtualButtonMan.h"
#include "input_ui/VirtualDpad.h"
#include "input_ui/VirtualTouch.h"

namespace {

using controls::ControlsTest;
using engine::TouchPhase;
using engine::Vector2;

// ---------------------------------------------------------------- stick

class StickTest : public ControlsTest {
public:
    // One frame runs before the base's position is read, so the new controls have been through an
    // update by then. The tests give finger positions as offsets from base, the centre of the
    // stick's background.
    StickTest() {
        vi = MakeControls();
        Frame();
        stick = vi->mAnalogStick.Get();
        base = ScreenOf(stick->bg->GetGameObject());
    }
    VirtualInputs* vi = nullptr;
    VirtualAnalog* stick = nullptr;
    Vector2 base;
};

// One drag and the axes it must give. The expected value is the offset divided by the reach,
// shortened to length one if it is longer.
struct DragCase {
    const char* name;
    float maxDistance;  // the stick's maxStickDistance
    Vector2 offset;     // finger from the base, in UI units (1:1 with screen pixels here)
    float horizontal;
    float vertical;
};
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name << " (" << c.offset.x << ", " << c.offset.y << ") of " << c.maxDistance;
}

class StickDrag : public StickTest, public ::testing::WithParamInterface<DragCase> {};

// The finger is pressed in one frame and moved in the next, because the stick first has to take
// hold of the finger's id. The result is then read in three ways: from the stick itself, from
// VirtualInputs and from PlatformInput.
TEST_P(StickDrag, TheKnobFollowsTheFingerWithinItsReach) {
    const DragCase& c = GetParam();
    // Set before the finger comes down, so that the whole drag is measured with the case's own
    // reach.
    stick->maxStickDistance = c.maxDistance;
    Finger(0, base, TouchPhase::Began);
    Frame();
    ASSERT_EQ(stick->touchid, 0) << "the finger that pressed the stick is tracked";
    Finger(0, base + c.offset, TouchPhase::Moved);
    Frame();
    EXPECT_NEAR(stick->GetHorizontal(), c.horizontal, 1e-4f);
    EXPECT_NEAR(stick->GetVertical(), c.vertical, 1e-4f);
    EXPECT_NEAR(vi->GetAxis("Horizontal"), c.horizontal, 1e-4f) << "the stick is the Analog mode's axis";
    EXPECT_NEAR(PlatformInput::GetAxis("Vertical"), c.vertical, 1e-4f);
}

// The numbers: 0.5 / 0.25 = 2 is cut to 1; 0.1 / 0.25 = 0.4 on both axes has a length of about
// 0.57 and stays as it is; (-300, 400) is 500 long, far beyond 64, and leaves only its direction
// (-0.6, 0.8); (32, -16) / 64 = (0.5, -0.25).
INSTANTIATE_TEST_SUITE_P(Drags, StickDrag,
                         ::testing::Values(DragCase{.name = "HalfAUnitRight",
                                                    .maxDistance = 0.25f,
                                                    .offset = {0.5f, 0.0f},
                                                    .horizontal = 1.0f,
                                                    .vertical = 0.0f},
                                           DragCase{.name = "PointOneDiagonal",
                                                    .maxDistance = 0.25f,
                                                    .offset = {0.1f, 0.1f},
                                                    .horizontal = 0.4f,
                                                    .vertical = 0.4f},
                                           DragCase{.name = "FarUpLeftIsClampedToLengthOne",
                                                    .maxDistance = 64.0f,
                                                    .offset = {-300.0f, 400.0f},
                                                    .horizontal = -0.6f,
                                                    .vertical = 0.8f},
                                           DragCase{.name = "InsideTheLayoutsReach",
                                                    .maxDistance = 64.0f,
                                                    .offset = {32.0f, -16.0f},
                                                    .horizontal = 0.5f,
                                                    .vertical = -0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stick must follow the finger that pressed it, not simply touch 0. Here the first finger is
// already down elsewhere when the second one lands on the base.
TEST_F(StickTest, ASecondFingerOnTheStickIsTracked) {
    const Vector2 elsewhere{640.0f, 500.0f};
    Finger(0, elsewhere, TouchPhase::Began);
    Frame();
    Finger(1, base, TouchPhase::Began);
    Frame();
    EXPECT_EQ(stick->touchid, 1);
    // Both fingers move in the same frame, in different directions. If the stick read finger 0,
    // the horizontal axis would swing left; finger 1 alone gives 32 / 64 = 0.5 upwards.
    Finger(0, elsewhere + Vector2{-200.0f, 0.0f}, TouchPhase::Moved);
    Finger(1, base + Vector2{0.0f, 32.0f}, TouchPhase::Moved);
    Frame();
    EXPECT_NEAR(stick->GetHorizontal(), 0.0f, 1e-4f) << "the first finger does not steer";
    EXPECT_NEAR(stick->GetVertical(), 0.5f, 1e-4f);
}

TEST_F(StickTest, LiftingEveryFingerCentresTheKnobInTheFirstFrameWithoutTouches) {
    std::vector<float> seen;
    // Records the axis as game code sees it within each frame, so the last entry shows what the
    // frame itself delivered rather than a state reached afterwards.
    probe->each = [&] { seen.push_back(stick->GetHorizontal()); };
    Finger(0, base, TouchPhase::Began);
    Frame();
    // 100 pixels lie beyond the layout's reach of 64, so the axis is held at 1.
    Finger(0, base + Vector2{100.0f, 0.0f}, TouchPhase::Moved);
    Frame();
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    Finger(0, base + Vector2{100.0f, 0.0f}, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(stick->touchid, -1) << "the release stops the tracking";
    // The release frame ends the tracking. The frame after it is the first with no touches at all,
    // and only there is the knob required to be centred.
    Frame();
    ASSERT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_FLOAT_EQ(seen.back(), 0.0f) << "no snap-back: the knob is home at once";
    EXPECT_EQ(stick->stick->GetTransform()->GetLocalPosition(), engine::Vector3{});
}

TEST_F(StickTest, ACancelledFingerStopsTheTrackingSoItsIdCannotSteerAgain) {
    const Vector2 elsewhere{640.0f, 500.0f};
    Finger(0, base, TouchPhase::Began);
    Finger(1, elsewhere, TouchPhase::Began);
    Frame();
    ASSERT_EQ(stick->touchid, 0);
    // A cancelled touch gets no Ended event, so the stick has to let go of the finger on this
    // phase as well. Finger 1 stays down throughout, so the touch count does not fall to zero and
    // cannot do the job instead.
    Finger(0, base, TouchPhase::Canceled);
    Frame();
    Frame();
    EXPECT_EQ(stick->touchid, -1);
    // The next finger down takes the free id 0, away from the stick.
    Finger(0, elsewhere + Vector2{0.0f, -100.0f}, TouchPhase::Began);
    Frame();
    Finger(0, elsewhere + Vector2{300.0f, -100.0f}, TouchPhase::Moved);
    Frame();
    // Had touchid stayed 0, the new finger with that id would have moved the knob although it
    // never touched the stick.
    EXPECT_FLOAT_EQ(stick->GetHorizontal(), 0.0f);
}

TEST_F(StickTest, HidingSnapsBackAndFadesOutInGameTime) {
    Finger(0, base, TouchPhase::Began);
    Frame();
    Finger(0, base + Vector2{64.0f, 0.0f}, TouchPhase::Moved);
    Frame();
    // The time scale is shared by the whole engine. Only non-fatal checks stand between this line
    // and the one that sets it back to 1, so a failed expectation cannot leave time frozen for
    // later tests. The frame that follows runs with the scale already at zero before hiding
    // begins.
    engine::Time::SetTimeScale(0.0f);
    Frame();
    stick->HideAnalog();
    Frame(10);
    EXPECT_FLOAT_EQ(stick->bg->GetAlpha(), 1.0f) << "paused: the fade stands still";
    // The background is switched off only when the fade has ended, so during the pause it is still
    // active and fully opaque.
    EXPECT_TRUE(stick->bg->GetGameObject()->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    Frame(7);  // 10 a second at 1/60 s a frame: 6 frames and the last step
    EXPECT_FLOAT_EQ(stick->bg->GetAlpha(), 0.0f);
    EXPECT_FALSE(stick->bg->GetGameObject()->ActiveSelf());
    // FadeIn is a coroutine and has to be started on the stick; the frames below then carry it
    // forward. The background was switched off by the fade-out, so it must become active again as
    // well as opaque.
    stick->StartCoroutine(stick->FadeIn());
    Frame(8);
    EXPECT_TRUE(stick->bg->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(stick->bg->GetAlpha(), 1.0f);
}

// ---------------------------------------------------------------- d-pad

struct PadCase {
    const char* name;
    // Names of buttons under Layout/Dpad that are held together; an empty list leaves the pad
    // untouched.
    std::vector<const char*> pressed;
    float horizontal;
    float vertical;
};
void PrintTo(const PadCase& c, std::ostream* os) {
    *os << c.name;
}

class PadCombination : public ControlsTest, public ::testing::WithParamInterface<PadCase> {};

// The buttons are put into the pressed state directly, without fingers, so combinations that would
// need several touches are easy to set up. No frame runs before the axes are read, so they must be
// worked out from the buttons' state at the moment of the call.
TEST_P(PadCombination, GivesBothAxes) {
    VirtualInputs* vi = MakeControls();
    Frame();
    vi->SetMode(VirtualInputs::DirectionInputs::DPad, VirtualInputs::InteractInputs::Fixed, false);
    Frame();
    for (const char* name : GetParam().pressed)
        Find(vi, (std::string("Layout/Dpad/") + name).c_str())
            ->GetComponent<engine::UIButton>()
            ->SetState(engine::UIButton::State::Pressed, true);
    EXPECT_FLOAT_EQ(vi->mDPad->GetHorizontal(), GetParam().horizontal);
    EXPECT_FLOAT_EQ(vi->mDPad->GetVertical(), GetParam().vertical);
    EXPECT_FLOAT_EQ(vi->GetHorizontal(), GetParam().horizontal) << "the d-pad is the DPad mode's axis";
}

// A diagonal gives 0.707 per axis, about one over the square root of two, for a total length near
// one. A straight button outranks diagonals on its axis: Left with both left diagonals gives -1,
// not -2.414, while their vertical parts cancel. Each axis is settled on its own, so Up with
// RightUp gives (0.707, 1), which is longer than one and is not shortened.
INSTANTIATE_TEST_SUITE_P(
    Combinations, PadCombination,
    ::testing::Values(PadCase{"Nothing", {}, 0.0f, 0.0f}, PadCase{"Left", {"Left"}, -1.0f, 0.0f},
                      PadCase{"LeftUp", {"LeftUp"}, -0.707f, 0.707f},
                      PadCase{"RightDown", {"RightDown"}, 0.707f, -0.707f},
                      PadCase{"LeftAndRight", {"Left", "Right"}, 0.0f, 0.0f},
                      PadCase{"UpAndDown", {"Up", "Down"}, 0.0f, 0.0f},
                      PadCase{"LeftWinsOverItsDiagonals", {"Left", "LeftUp", "LeftDown"}, -1.0f, 0.0f},
                      PadCase{"UpWithRightUp", {"Up", "RightUp"}, 0.707f, 1.0f},
                      PadCase{"OppositeDiagonals", {"LeftUp", "RightDown"}, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the way from a real finger through the button to the axis, which the combination cases
// above skip. The axis is back at zero in the release frame itself; no further frame is needed.
TEST_F(ControlsTest, AFingerOnTheDpadPressesItsButton) {
    VirtualInputs* vi = MakeControls();
    Frame();
    vi->SetInputMode(VirtualInputs::DirectionInputs::DPad, false);
    Frame();
    Finger(0, ScreenOf(Find(vi, "Layout/Dpad/Left")), TouchPhase::Began);
    Frame();
    EXPECT_FLOAT_EQ(PlatformInput::GetAxis("Horizontal"), -1.0f);
    Finger(0, ScreenOf(Find(vi, "Layout/Dpad/Left")), TouchPhase::Ended);
    Frame();
    EXPECT_FLOAT_EQ(PlatformInput::GetAxis("Horizontal"), 0.0f);
}

// ---------------------------------------------------------------- touch area

class TouchAreaTest : public ControlsTest {
public:
    // Switches to scheme 1, where the touch area's answers count, before the probe starts
    // recording. From then on each frame adds one entry to all three lists, so an index in them is
    // a frame counted from the start of the test.
    TouchAreaTest() {
        vi = MakeControls();
        Frame();
        VirtualInputs::SetCurrentControlScheme(1, false);
        Frame();
        area = vi->mTouch.Get();
        probe->each = [this] {
            pressed.push_back(PlatformInput::GetTouchPressed(0));
            released.push_back(PlatformInput::GetTouchReleased(0));
            counts.push_back(PlatformInput::touchCount());
        };
    }
    VirtualInputs* vi = nullptr;
    VirtualTouch* area = nullptr;
    std::vector<bool> pressed, released;
    std::vector<int> counts;
};

// Four frames are recorded: press, move, release, idle. The press edge shows in the first one only
// and the release edge in the third only. The count reads 1, 1, 0, 0, because a touch is no longer
// counted in the frame that releases it.
TEST_F(TouchAreaTest, APressOnNothingIsATouchForOneFrame) {
    const Vector2 floor{640.0f, 400.0f};
    Finger(0, floor, TouchPhase::Began);
    Frame();
    Finger(0, floor + Vector2{5.0f, 0.0f}, TouchPhase::Moved);
    Frame();
    EXPECT_EQ(PlatformInput::GetTouchPosition(0), (floor + Vector2{5.0f, 0.0f}));
    Finger(0, floor, TouchPhase::Ended);
    Frame();
    Frame();
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(released, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 0, 0})) << "counted while the area is held";
}

TEST_F(TouchAreaTest, APressOnAWidgetNeverReachesTheTouchArea) {
    // The idle context button: dim, not pressable, but still a widget.
    Tap(ScreenOf(Find(vi, "Layout/ContextButtons/ContextButton0")));
    // The HUD's pause button.
    Tap(ScreenOf(Find(vi, "Layout/HudButtons/Pause")));
    // Every recorded frame is looked at, not just the last, since an edge lasting one frame would
    // already have passed by now.
    for (bool p : pressed) EXPECT_FALSE(p);
    for (bool r : released) EXPECT_FALSE(r);
    EXPECT_FALSE(area->IsDown());

    // Told of a press while the pointer is over a widget, the area ignores it too.
    Finger(0, ScreenOf(Find(vi, "Layout/HudButtons/Pause")), TouchPhase::Began);
    Frame();
    // Calls the handler by hand while the finger rests on the pause button. This reaches the
    // area's own check, which the normal routing of presses would keep out of sight.
    area->OnPress(true);
    EXPECT_FALSE(area->m_IsPressed);
}

// Tells two layers apart: the area and the raw count notice the finger in any mode, while the
// ordinary touch answers stay empty unless the movement mode uses touch.
TEST_F(TouchAreaTest, TheAnswersCountOnlyInTheTouchMovementModes) {
    vi->SetInputMode(VirtualInputs::DirectionInputs::Analog, false);
    Frame();
    const Vector2 floor{640.0f, 400.0f};
    Finger(0, floor, TouchPhase::Began);
    Frame();
    EXPECT_FALSE(pressed.back());
    EXPECT_TRUE(area->IsDown()) << "the area itself is always there";
    EXPECT_EQ(PlatformInput::GetRawTouchCount(), 1);
    // Outside the touch modes the position reads as the zero vector instead of the finger's place,
    // so callers must not take it for a real point.
    EXPECT_EQ(PlatformInput::GetTouchPosition(0), Vector2{});
    vi->SetInputMode(VirtualInputs::DirectionInputs::TouchWithAnalog, false);
    // The finger is still down and no frame has run since the mode changed, so the mode is looked
    // up at the time of the call.
    EXPECT_EQ(PlatformInput::touchCount(), 1);
}

TEST_F(TouchAreaTest, TheMouseIsAFingerOnTheDesktop) {
    const Vector2 floor{700.0f, 420.0f};
    Mouse(engine::InputEvent::Type::MouseMove, floor);
    // The move is queued ahead of the press, so the pointer is already at the floor point when the
    // button goes down.
    Mouse(engine::InputEvent::Type::MouseDown, floor);
    Frame();
    EXPECT_TRUE(pressed.back());
    EXPECT_EQ(PlatformInput::GetTouchPosition(0), floor) << "the pointer stands in for touch 0";
    Mouse(engine::InputEvent::Type::MouseUp, floor);
    Frame();
    EXPECT_TRUE(released.back());
}

// The keyboard hides the controls; the click that brings them back already touches the world,
// also where a hidden button sits (the player saw the world there), and presses no button.
TEST_F(TouchAreaTest, TheClickThatBringsTheControlsBackIsATouch) {
    auto shown = [&] { return vi->layoutLayer->GetGameObject()->ActiveSelf(); };
    // The earlier callback is copied into the lambda before probe->each is replaced, so the
    // fixture's recording goes on. Calling probe->each from inside would make the lambda call
    // itself without end.
    probe->each = [this, each = probe->each] {
        each();
        if (PlatformInput::GetButtonDown("Pause")) downs.push_back("Pause");
    };
    // Both points are worked out before the loop starts, while the controls are still shown. The
    // second is where the pause button sits once it is visible again.
    for (const Vector2 at : {Vector2{700.0f, 420.0f}, ScreenOf(Find(vi, "Layout/HudButtons/Pause"))}) {
        SCOPED_TRACE(at.x);
        Key(SDLK_LEFT, true);
        Frame();
        Key(SDLK_LEFT, false);
        Frame();
        ASSERT_FALSE(shown()) << "the keyboard played";
        Mouse(engine::InputEvent::Type::MouseMove, at);
        Mouse(engine::InputEvent::Type::MouseDown, at);
        Frame();
        EXPECT_TRUE(shown());
        // Guards the back() calls that follow, which are undefined on an empty list.
        ASSERT_FALSE(pressed.empty());
        EXPECT_TRUE(pressed.back());
        Mouse(engine::InputEvent::Type::MouseUp, at);
        Frame();
        EXPECT_TRUE(released.back());
    }
    EXPECT_TRUE(downs.empty()) << "the button was not there when the click began";
}

// The controls take presses on what they show and no more: a button's hit area is its picture's
// rectangle from the start, not a default square that is larger than a HUD button and smaller
// than the action button.
TEST_F(ControlsTest, AButtonCatchesPressesOnItsPictureOnly) {
    VirtualInputs* vi = MakeControls();
    Frame(2);
    std::vector<std::string> names;
    int touches = 0;
    // Uses the raw press, because the ordinary touch answers stay empty in the Analog mode that
    // these controls start in. Counting the edges also shows a press that is reported twice.
    probe->each = [&] {
        for (const char* n : {"Pause", "Action"})
            if (PlatformInput::GetButtonDown(n)) names.emplace_back(n);
        if (PlatformInput::GetRawTouchPressed(0)) ++touches;
    };
    // The pause button reaches 40 pixels from its centre, so (45, 45) is 5 pixels outside and
    // belongs to the world. The action button reaches 72, so 65 is still on it. A square hit area
    // with sides between 90 and 130 would get both wrong. The stick's base takes its press without
    // naming a button or passing it to the world.
    const struct {
        const char* name;
        const char* button;
        Vector2 offset;
        const char* pressed;  // the button pressed, if any
        int touches;          // presses the touch area (the world) took
    } cases[] = {
        {"beside the 80-pixel pause button", "Layout/HudButtons/Pause", {45.0f, 45.0f}, nullptr, 1},
        {"on the 144-pixel action button's rim", "Layout/Buttons/Action", {65.0f, 0.0f}, "Action", 0},
        {"on the stick's base, away from its centre", "Layout/AnalogStick", {0.0f, -90.0f}, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are emptied for every case, so a report left over from the one before cannot
        // satisfy or spoil this one.
        names.clear();
        touches = 0;
        const Vector2 at = ScreenOf(Find(vi, c.button)) + c.offset;
        Mouse(engine::InputEvent::Type::MouseMove, at);
        Mouse(engine::InputEvent::Type::MouseDown, at);
        Frame();
        Mouse(engine::InputEvent::Type::MouseUp, at);
        Frame();
        // Compares the whole list: a null name demands that nothing was pressed, and a given name
        // must appear exactly once with no other beside it.
        EXPECT_EQ(names, c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
        EXPECT_EQ(touches, c.touches);
    }
}

// ---------------------------------------------------------------- buttons

TEST_F(ControlsTest, ShowButtonSwitchesOnlyButtonsWithThatSingleName) {
    engine::GameObject* group = engine::GameObject::Create("Group");
    // Creates a button under the group and gives it its names. All of this happens before the
    // group component is added, since that is when the group collects its buttons.
    auto add = [&](const char* name, std::vector<std::string> names) {
        auto* b = engine::GameObject::Create(name, group->GetTransform())->AddComponent<VirtualButton>();
        b->m_RespondList = std::move(names);
        return b->GetGameObject();
    };
    engine::GameObject* stats = add("Stats", {"OpenNPCStats"});
    engine::GameObject* useAction = add("UseAction", {"Use", "Action"});
    engine::GameObject* use = add("Use", {"Use"});
    engine::GameObject* late = add("Late", {"Use"});
    // Switched off before the group component exists, which is what keeps it out; three of the
    // four buttons are collected.
    late->SetActive(false);
    auto* man = group->AddComponent<VirtualButtonMan>();
    EXPECT_EQ(man->m_VirtualButtons.size(), 3u) << "a button inactive when the group is made never joins";

    // Two collected buttons answer to Use, but only the one whose list holds nothing else may be
    // hidden. Hiding the shared one would take Action away as well.
    man->ShowButton("Use", false);
    EXPECT_TRUE(useAction->ActiveSelf()) << "several names: never switched";
    EXPECT_FALSE(use->ActiveSelf());
    man->ShowButton("OpenNPCStats", false);
    EXPECT_FALSE(stats->ActiveSelf());
    man->ShowButton("OpenNPCStats", true);
    EXPECT_TRUE(stats->ActiveSelf());
    EXPECT_FALSE(late->ActiveSelf());
}

TEST_F(ControlsTest, AFixedButtonReportsItsPressAndReleaseForOneFrameEach) {
    VirtualInputs* vi = MakeControls();
    Frame();
    Watch({"Action", "Fight"});
    const Vector2 at = ScreenOf(Find(vi, "Layout/Buttons/Action"));
    Finger(0, at, TouchPhase::Began);
    // The finger is held for three frames, yet the press must be listed once: what is recorded is
    // the edge, not the held state.
    Frame(3);
    Finger(0, at, TouchPhase::Ended);
    Frame(3);
    EXPECT_EQ(downs, (std::vector<std::string>{"Action"}));
    EXPECT_EQ(ups, (std::vector<std::string>{"Action"}));
}

TEST_F(ControlsTest, AButtonHiddenWhilePressedForgetsThePress) {
    VirtualInputs* vi = MakeControls();
    Frame();
    engine::GameObject* fight = Find(vi, "Layout/Buttons/Fight");
    auto* button = fight->GetComponent<VirtualButton>();
    Finger(0, ScreenOf(fight), TouchPhase::Began);
    // Hides the button from inside the frame in which its press has arrived. Doing it after Frame
    // returned would miss the moment when the press is fresh.
    probe->each = [&] {
        if (button->m_IsPressed) vi->ShowButton("Fight", false);
    };
    Frame();
    // The hook goes before the button is shown again; left in place, it would hide the button once
    // more in any frame that found it pressed.
    probe->each = {};
    vi->ShowButton("Fight", true);
    Watch({"Fight"});
    // No Ended event has been queued, so the finger still rests on the button. A press that
    // survived the hiding would come out as a new one in these two frames.
    Frame(2);
    EXPECT_TRUE(downs.empty()) << "the edge of a hidden button is not reported again";
}

}  // namespace
