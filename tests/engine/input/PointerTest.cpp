// Mouse and touches: the touch lifecycle, the mouse as a finger, SDL coordinates.
#include <SDL.h>
#include <gtest/gtest.h>

#include "InputTestUtil.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using inputtest::InputTest;
using inputtest::Play;

namespace {

// "id phase x y dx dy" of every touch, for readable failures.
std::string Touches() {
    std::string s;
    for (const auto& t : Input::Touches()) {
        char buf[128];
        // %g prints whole floats without decimals, so the expected texts can say 100. Each touch
        // ends in a semicolon, and an empty string means no touch at all.
        std::snprintf(buf, sizeof buf, "%d %s %g %g %g %g;", t.fingerId, engine::TouchPhaseName(t.phase),
                      t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y);
        s += buf;
    }
    return s;
}

TEST_F(InputTest, ScriptedFingerLifecycle) {
    Play(In(),
         "at 1 touch 3 100 200 began\n"
         "at 3 touch 3 110 190 moved\n"
         "at 3 touch 3 115 185 moved\n"
         "at 4 touch 3 115 185 stationary\n"
         "at 5 touch 3 120 185 ended\n");
    // With no event in frame 2 the finger counts as stationary. The two moves of frame 3 become
    // one, with the delta taken from the last frame: 115 - 100 = 15 and 185 - 200 = -15. The ended
    // finger is listed once more, then gone.
    const char* expected[] = {
        "3 Began 100 200 0 0;",      "3 Stationary 100 200 0 0;", "3 Moved 115 185 15 -15;",
        "3 Stationary 115 185 0 0;", "3 Ended 120 185 5 0;",      "",
    };
    for (const char* frame : expected) {
        Frame();
        EXPECT_EQ(Touches(), frame) << "frame " << engine::Time::FrameCount();
    }
}

TEST_F(InputTest, FingerThatBeginsAndEndsInOneFrame) {
    Play(In(),
         "at 1 touch 0 10 10 began\nat 1 touch 1 20 20 began\nat 1 touch 0 12 10 ended\nat 2 touch 1 0 0 "
         "canceled\n");
    Frame();
    // The end is put off to frame 2 so that Began is seen, but its position already counts: finger
    // 0 begins at x 12, not 10, with no delta.
    EXPECT_EQ(Touches(), "0 Began 12 10 0 0;1 Began 20 20 0 0;");
    Frame();
    EXPECT_EQ(Touches(), "0 Ended 12 10 0 0;1 Canceled 0 0 -20 -20;");
    Frame();
    EXPECT_EQ(Touches(), "");
}

// A press begins the finger where the mouse is, and the move gives it a delta of 70 - 50 = 20. By
// frame 5 it is gone, one frame after the release.
TEST_F(InputTest, MouseActsAsOneFinger) {
    Play(In(),
         "at 1 move 50 60\n"
         "at 2 press mouse0\n"
         "at 3 move 70 60\n"
         "at 4 release mouse0\n"
         "at 6 press mouse1\n");
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
    EXPECT_EQ(Input::TouchCount(), 0) << "no finger without a button";
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Touches(), "0 Began 50 60 0 0;");
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Touches(), "0 Moved 70 60 20 0;");
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Touches(), "0 Ended 70 60 0 0;");
    Frame();
    EXPECT_EQ(Touches(), "");
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Touches(), "") << "only the left button is a finger";
    EXPECT_FALSE(Input::GetMouseButton(3));
}

TEST_F(InputTest, MouseFingerCanBeSwitchedOff) {
    In().SetMouseActsAsFinger(false);
    Play(In(), "at 1 press mouse0\n");
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

// SDL gives finger positions as fractions of the window, with y running down from the top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Mouse positions are in pixels. SDL_TOUCH_MOUSEID in the which field marks the mouse events SDL
// makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndFlippedPixels) {
    // The size is needed to turn fractions into pixels: 0.25 * 1000 = 250, and (1 - 0.2) * 500 =
    // 400.
    In().SetScreenSize(1000, 500);
    In().HandleSdlEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
    In().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_EQ(Touches(), "0 Began 250 400 0 0;")
        << "x from the left, y up from the bottom; made-up mouse is no finger";
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 480)) << "mouse y flipped too";
    In().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_TOUCH_MOUSEID));
    // Ids go out in order of arrival: the mouse comes before finger 42 and takes 1, which leaves
    // 2.
    In().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
    In().HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Touches(), "0 Stationary 250 400 0 0;1 Began 30 460 0 0;2 Began 500 250 0 0;")
        << "the real mouse is a finger with the lowest free id";
    In().HandleSdlEvent(Finger(SDL_FINGERMOTION, 9001, 0.3f, 0.2f));
    In().HandleSdlEvent(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Touches(), "0 Moved 300 400 50 0;1 Stationary 30 460 0 0;2 Ended 500 250 0 0;");
    // Finger 42 was last listed, as Ended, in the frame before, so its id can go to this one.
    In().HandleSdlEvent(Finger(SDL_FINGERDOWN, 5, 0.0f, 1.0f));
    Frame();
    EXPECT_EQ(Touches(), "0 Stationary 300 400 0 0;1 Stationary 30 460 0 0;2 Began 0 0 0 0;")
        << "id 2 is free again";
    // No finger or button is lifted here; the cancel comes from the app event alone and also ends
    // the finger of the mouse.
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    In().HandleSdlEvent(bg);
    Frame();
    EXPECT_EQ(Touches(), "0 Canceled 300 400 0 0;1 Canceled 30 460 0 0;2 Canceled 0 0 0 0;")
        << "going to the background cancels every finger";
}

TEST_F(InputTest, WheelStepsLastOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    // Flipped means the sign is turned: 1.5 counts as -1.5, and with the script's 2 in the same
    // frame the sum is 0.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    In().HandleSdlEvent(e);
    Play(In(), "at 1 wheel 0 2\n");
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0.5f));
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

}  // namespace
