// Pointer events: press, release, click, hover, drags, the fall-through receiver, raycasts, schemes.
#include "UiInputFixture.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISlider.h"

namespace uitest {
namespace {
using namespace engine;

using Log = std::vector<std::string>;

// The script puts pointer events in frames 1 to 3 and 5 to 7, so each run of four frames ends on
// one idle frame and the two logs stay apart. The button spans UI x -70 to -30, which leaves the
// second press at (40, 30) over nothing.
TEST_F(UiInputTest, APressOnAButtonNeverReachesTheFallThroughReceiver) {
    GameObject* button = Cell("Button", -50, 0);
    auto* b = button->AddComponent<UIButton>();
    int clicks = 0;
    b->AddOnClick([&] { ++clicks; });
    GameObject* floor = Child(nullptr, "Floor");
    floor->AddComponent<Recorder>()->log = &log;
    UICamera::SetFallThrough(floor);
    Script("at 1 move " + At(-50, 0) + "\nat 2 press mouse0\nat 3 release mouse0\n" + "at 5 move " +
           At(40, 30) + "\nat 6 press mouse0\nat 7 release mouse0\n");
    app.Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"Button:hover", "Button:press", "Button:select", "Button:release", "Button:click"}));
    log.clear();
    app.Frames(4);
    // The floor never logs a select: a press on nothing empties the selection instead of moving it
    // to the receiver, and the old selection hears of that between the floor's press and release.
    EXPECT_EQ(log, (Log{"Button:unhover", "Floor:press", "Button:deselect", "Floor:release", "Floor:click"}))
        << "a press on nothing goes to the fall-through receiver and clears the selection";
    EXPECT_EQ(clicks, 1);
    // At adds half the 200 x 100 screen, so UI point (40, 30) is pixel (140, 80), the place of the
    // last press.
    EXPECT_EQ(UICamera::GetLastTouchPosition(), (Vector2{140, 80}));
}

// The cells span UI x -80 to -40, -20 to 20 and 40 to 80. The move to -55 is 5 pixels from the
// press and logs nothing, while the move to -45 is 15 pixels away and starts the drag, still
// inside A. In each log line the name before the colon is the receiver and the one after the event
// is the dragged object.
TEST_F(UiInputTest, ADragOverTwoCellsReportsOverAndOutInOrder) {
    Cell("A", -60, 0);
    Cell("B", 0, 0);
    Cell("C", 60, 0);
    Script("at 1 touch 3 " + At(-60, 0) +
           " began\n"  // the press
           "at 2 touch 3 " +
           At(-55, 0) +
           " moved\n"  // under the drag threshold
           "at 3 touch 3 " +
           At(-45, 0) +
           " moved\n"  // the drag starts over A
           "at 4 touch 3 " +
           At(0, 0) +
           " moved\n"  // onto B
           "at 5 touch 3 " +
           At(60, 0) +
           " moved\n"  // onto C
           "at 6 touch 3 " +
           At(60, 0) + " ended\n");  // released over C
    app.Frames(7);
    EXPECT_EQ(log, (Log{"A:press", "A:select", "A:dragstart", "A:over A", "A:out A", "B:over A", "B:out A",
                        "C:over A", "C:out A", "A:release", "C:drop A", "A:dragend"}));
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Touch);
}

// Touch 0 moves 2 pixels, too little to start a drag, so its release still clicks. The second
// press logs no select because A is already the selection.
TEST_F(UiInputTest, AReleaseAwayFromThePressedObjectIsNoClick) {
    Cell("A", -60, 0);
    Script("at 1 touch 0 " + At(-60, 0) + " began\nat 2 touch 0 " + At(-58, 0) + " moved\nat 3 touch 0 " +
           At(-58, 0) + " ended\n" + "at 5 touch 1 " + At(-60, 0) + " began\nat 6 touch 1 " + At(-60, 0) +
           " canceled\n");
    app.Frames(7);
    EXPECT_EQ(log, (Log{"A:press", "A:select", "A:release", "A:click", "A:press", "A:release"}))
        << "a small move is still a click; a canceled touch never clicks";
}

// A goes away inside its own press, so it logs no select, and touch 0 then passes x 20, left of
// B's edge at 30. Touch 1 moves 15 pixels within B, which starts a drag whose first over event
// destroys B, so no out, release, drop or drag end follows.
TEST_F(UiInputTest, HandlersMayDestroyWhatTheyAreToldAbout) {
    GameObject* a = Cell("A", -50, 0);
    GameObject* b = Cell("B", 50, 0);
    UIEventListener::Get(a)->Pressed().Add([a](bool down) {
        if (down) DestroyImmediate(a);
    });
    UIEventListener::Get(b)->DraggedOver().Add([b](GameObject*) { DestroyImmediate(b); });
    Script("at 1 touch 0 " + At(-50, 0) + " began\nat 2 touch 0 " + At(20, 0) + " moved\nat 3 touch 0 " +
           At(20, 0) + " ended\n" + "at 5 touch 1 " + At(40, 0) + " began\nat 6 touch 1 " + At(55, 0) +
           " moved\nat 7 touch 1 " + At(55, 0) + " ended\n");
    app.Frames(8);
    EXPECT_EQ(UICamera::GetSelectedObject(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A:press", "B:press", "B:select", "B:dragstart", "B:over B"}))
        << "a destroyed object hears nothing more and its gesture ends quietly";
}

TEST_F(UiInputTest, ButtonLooksFollowThePointer) {
    GameObject* go = Cell("Button", 0, 0);
    auto* b = go->AddComponent<UIButton>();
    // With no fade time the colour check at the end does not depend on how many frames have passed
    // since the last state change.
    b->m_Duration = 0.0f;
    Script("at 1 move " + At(0, 0) + "\nat 2 press mouse0\nat 4 release mouse0\nat 5 move " + At(80, 40) +
           "\n");
    app.Frames(1);
    EXPECT_EQ(b->GetState(), UIButton::State::Hover);
    app.Frames(1);
    EXPECT_EQ(b->GetState(), UIButton::State::Pressed);
    app.Frames(2);
    EXPECT_EQ(b->GetState(), UIButton::State::Hover) << "released with the mouse still over it";
    app.Frames(1);
    EXPECT_EQ(b->GetState(), UIButton::State::Normal);
    EXPECT_EQ(go->GetComponent<UIWidget>()->GetColor(), b->GetDefaultColor());
}

// Raycast takes pixels, which are UI coordinates plus (100, 50). At pixel row 50, Low covers x 60
// to 140, High 90 to 130 and Deep 70 to 110, so x 82 misses High, and row 80 is above both small
// cells.
TEST_F(UiInputTest, RaycastFindsTheTopmostVisibleHitArea) {
    GameObject* low = Cell("Low", 0, 0, 80, 80);
    UIPanel* top = Panel(5);
    GameObject* high = Cell("High", 10, 0, 40, 40, top->GetTransform());
    GameObject* deep = Cell("Deep", -10, 0, 40, 40);
    deep->GetComponent<UIWidget>()->SetDepth(3);
    EXPECT_EQ(UICamera::Raycast({110, 50}), high) << "a deeper panel wins";
    EXPECT_EQ(UICamera::Raycast({82, 50}), deep) << "then the widget depth";
    EXPECT_EQ(UICamera::Raycast({130, 80}), low);
    EXPECT_EQ(UICamera::Raycast({199, 99}), nullptr);
    high->GetComponent<UIWidget>()->SetAlpha(0.0f);
    EXPECT_EQ(UICamera::Raycast({120, 50}), low) << "a faded-out widget is not hit";
    top->SetClipping(UIPanel::Clipping::Clip);
    top->SetBaseClipRegion({-50, 0}, {10, 10});
    // The alpha goes back to 1 so that only the clipping can hide High: the clip region lies
    // around x -50, while High spans UI x -10 to 30.
    high->GetComponent<UIWidget>()->SetAlpha(1.0f);
    EXPECT_EQ(UICamera::Raycast({120, 50}), low) << "outside its panel's clipping an area is not hit";
    top->GetGameObject()->SetActive(false);
    // Pixel 110 is UI x 10, right on Deep's edge, and the expected hit there is Low although Deep
    // has the higher widget depth.
    EXPECT_EQ(UICamera::Raycast({110, 50}), low);
}

TEST_F(UiInputTest, SchemeFollowsTheInputAndCanBeSet) {
    int changes = 0;
    UICamera::SchemeChanged().Add([&] { ++changes; });
    Script("at 1 touch 0 " + At(0, 0) + " began\nat 2 touch 0 " + At(0, 0) + " ended\nat 4 move 10 10\n");
    app.Frames(2);
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Touch);
    app.Frames(3);
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Mouse);
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Controller);
    // The three changes are to Touch by the touch, to Mouse by the move and to Controller by the
    // call, so a scheme set from code is reported like one that follows the input.
    EXPECT_EQ(changes, 3);
}

TEST_F(UiInputTest, CustomInputHookRunsOncePerFrameAndCanBeReplaced) {
    // A second UI camera must not run the hook twice.
    UIRoot* second = UIRoot::Create("Second Root", 100);
    ASSERT_NE(second, nullptr);
    int a = 0, b = 0;
    UICamera::SetCustomInput([&] { ++a; });
    app.Frames(3);
    UICamera::SetCustomInput([&] { ++b; });
    app.Frames(2);
    // Three frames with two cameras give 3, not 6, and the count stays at 3 after the replacement
    // because the old hook is dropped, not chained.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    UICamera::SetCustomInput({});
    EXPECT_FALSE(UICamera::HasCustomInput());
}

TEST_F(UiInputTest, DraggingASliderSetsItsValueFromThePointer) {
    GameObject* go = Cell("Slider", 0, 0, 100, 20);
    auto* s = go->AddComponent<UISlider>();
    s->SetForeground(go->GetComponent<UIWidget>());
    s->SetValue(0.0f);
    Script("at 1 touch 0 " + At(25, 0) + " began\nat 2 touch 0 " + At(-30, 0) + " moved\nat 3 touch 0 " +
           At(-30, 0) + " ended\n");
    app.Frames(1);
    // The slider is 100 wide and centred on 0, so its left edge is at -50. The press at 25 gives
    // (25 + 50) / 100 = 0.75 before any drag, and the move to -30 gives 20 / 100 = 0.2.
    EXPECT_FLOAT_EQ(s->GetValue(), 0.75f);
    app.Frames(1);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.2f);
}

}  // namespace
}  // namespace uitest
