// The input facade: which source answers buttons and axes, touches, pad names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "VirtualControlsFixture.h"
#include "engine/input/Controller.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/FireTVRemoteInput.h"

namespace {

using controls::ControlsTest;

// Checks which input source the PlatformInput facade lets through when several exist at once. A
// table test builds each set-up from the SourceCase flags, sends the same four stimuli (a tap, the
// pad's start, the remote's menu key, the keyboard's P) and compares whether "Pause" read up with
// the row's expectation. Readings are taken by the fixture's probe while frames run, so PauseAfter
// and the axes test must queue input, run frames and then look at what the probe stored. The last
// two tests need no fixture: one covers pad names, the other the neutral answers without an
// application.
struct SourceCase {
    // Becomes the test's suffix through the name generator at the end of the table, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    // The set-up.
    bool tvBox;
    bool mapping;     // a ControllerMapping exists
    bool controller;  // a controller connected (and focused)
    bool onScreen;    // the level's on-screen controls exist
    // Whether "Pause" reads up through the facade after each stimulus.
    bool onScreenTap;
    bool padStart;
    bool remoteMenu;
    bool keyboardP;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// messages; without it the struct would be dumped as raw bytes.
void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << c.name;
}

// ControlsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class FacadeSource : public ControlsTest, public ::testing::WithParamInterface<SourceCase> {
public:
    // True when "Pause" read up in one of the frames run by the stimulus.
    template <class F>
    bool PauseAfter(F stimulus) {
        // The "or" makes this a latch: a true reading in an early frame is kept when later frames
        // read false.
        bool seen = false;
        probe->each = [&] { seen = seen || PlatformInput::GetButtonUp("Pause"); };
        stimulus();
        // A stimulus may end by queueing a release, which still needs a frame to be handled while
        // the probe is listening.
        Frame(2);
        // The callback holds a reference to the local "seen", so it must be dropped before
        // returning or a later frame would write through a dangling reference.
        probe->each = {};
        return seen;
    }
};

// The set-up runs in a fixed order: the device model first, then the components that may read it,
// then the pad, which is connected once a frame has run with everything in place. The four stimuli
// then run one after another in the same world, so each has to release what it pressed.
TEST_P(FacadeSource, ChoosesTheSourceForButtons) {
    const SourceCase& c = GetParam();
    if (c.tvBox) engine::DeviceInfo::SetModel("AFTMM");
    if (c.mapping) Make<ControllerMapping>("ControllerMapping");
    // The pause key is bound to the plain menu press here, since no scene supplies the bindings.
    if (c.tvBox) Make<FireTVRemoteInput>("FireTVRemoteInput")->PauseKey = RemoteKeyCode::Menu;
    VirtualInputs* vi = c.onScreen ? MakeControls() : nullptr;
    // PauseAfter dereferences the probe, so a row that has none at this point gets its own.
    if (!probe) probe = engine::GameObject::Create("Probe")->AddComponent<controls::Probe>();
    Frame();
    if (c.controller) Connect(101, "Pad");
    Frame(2);
    // The expectations depend on focus, so a row whose focus isn't as described stops here instead
    // of failing later with misleading source errors. Without a mapping there is no instance to
    // ask.
    if (c.mapping) {
        ASSERT_EQ(ControllerMapping::instance()->isControllerFocused(), c.controller);
    }

    // With no controls there is no button to look up, and a fixed point is tapped instead, so the
    // row still sends a real tap.
    const engine::Vector2 pauseButton =
        vi ? ScreenOf(Find(vi, "Layout/HudButtons/Pause")) : engine::Vector2{1190.0f, 640.0f};
    EXPECT_EQ(PauseAfter([&] { Tap(pauseButton); }), c.onScreenTap) << "the on-screen pause button";
    const int start = *engine::ParseControllerButton("start");
    EXPECT_EQ(PauseAfter([&] {
                  // Without a pad nothing is sent, and the row must then expect false.
                  if (!c.controller) return;
                  // Press and release are separated by a frame, so the button is seen held before
                  // it goes up. The two key stimuli below do the same.
                  Button(101, start, true);
                  Frame();
                  Button(101, start, false);
              }),
              c.padStart)
        << "the controller's start button";
    EXPECT_EQ(PauseAfter([&] {
                  Key(SDLK_MENU, true);
                  Frame();
                  Key(SDLK_MENU, false);
              }),
              c.remoteMenu)
        << "the remote's menu button";
    EXPECT_EQ(PauseAfter([&] {
                  Key(SDLK_p, true);
                  Frame();
                  Key(SDLK_p, false);
              }),
              c.keyboardP)
        << "the keyboard's P";
    // With no on-screen controls the touch queries must still be callable and give a zero count,
    // false and the zero vector for touch 0.
    if (!c.onScreen) {
        EXPECT_EQ(PlatformInput::touchCount(), 0);
        EXPECT_FALSE(PlatformInput::GetTouchPressed(0));
        EXPECT_EQ(PlatformInput::GetTouchPosition(0), engine::Vector2{});
    }
}

// The keyboard is player 0's fixed map: it answers wherever player 0 is asked, so on a desktop it
// plays in every row (on a phone nothing presses it).
INSTANTIATE_TEST_SUITE_P(Table, FacadeSource,
                         ::testing::Values(SourceCase{.name = "FocusedController",
                                                      .tvBox = false,
                                                      .mapping = true,
                                                      .controller = true,
                                                      .onScreen = true,
                                                      .onScreenTap = false,
                                                      .padStart = true,
                                                      .remoteMenu = false,
                                                      .keyboardP = true},
                                           SourceCase{.name = "TvBoxWithoutController",
                                                      .tvBox = true,
                                                      .mapping = true,
                                                      .controller = false,
                                                      .onScreen = true,
                                                      .onScreenTap = false,
                                                      .padStart = false,
                                                      .remoteMenu = true,
                                                      .keyboardP = true},
                                           SourceCase{.name = "OnScreenOnly",
                                                      .tvBox = false,
                                                      .mapping = true,
                                                      .controller = false,
                                                      .onScreen = true,
                                                      .onScreenTap = true,
                                                      .padStart = false,
                                                      .remoteMenu = false,
                                                      .keyboardP = true},
                                           SourceCase{.name = "OnScreenWithoutMapping",
                                                      .tvBox = false,
                                                      .mapping = false,
                                                      .controller = false,
                                                      .onScreen = true,
                                                      .onScreenTap = true,
                                                      .padStart = false,
                                                      .remoteMenu = false,
                                                      .keyboardP = true},
                                           SourceCase{.name = "Nothing",
                                                      .tvBox = false,
                                                      .mapping = false,
                                                      .controller = false,
                                                      .onScreen = false,
                                                      .onScreenTap = false,
                                                      .padStart = false,
                                                      .remoteMenu = false,
                                                      .keyboardP = true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One finger stays on the stick through the whole test while stronger sources come and go, so each
// step shows what overrides it: finger alone -0.25, arrow key -1, finger again -0.25, focused pad
// 0 despite the finger, then the pad's own 1.
TEST_F(ControlsTest, AxesComeFromTheFocusedControllerAloneAndOtherwiseFromTheStrongerSource) {
    Make<ControllerMapping>("ControllerMapping");
    VirtualInputs* vi = MakeControls();
    Frame();
    const engine::Vector2 base = ScreenOf(Find(vi, "Layout/AnalogStick/Base"));
    float axis = 0.0f, raw = 0.0f;
    // The values are refreshed by the probe during a frame, so an assertion is only meaningful
    // after a Frame() following the input.
    probe->each = [&] {
        axis = PlatformInput::GetAxis("Horizontal");
        raw = PlatformInput::GetAxisRaw("Horizontal");
    };
    // The touch has to begin on the stick's base before it moves; the offset from there, 16 pixels
    // to the left, is what reads as -0.25.
    Finger(0, base, engine::TouchPhase::Began);
    Frame();
    Finger(0, base + engine::Vector2{-16.0f, 0.0f}, engine::TouchPhase::Moved);
    Frame();
    EXPECT_FLOAT_EQ(axis, -0.25f);
    EXPECT_FLOAT_EQ(raw, -0.25f);
    Key(SDLK_LEFT, true);
    Frame();
    EXPECT_FLOAT_EQ(raw, -1.0f) << "the arrow key is stronger";
    // The finger was never lifted, so letting go of the key falls back to its -0.25 and not to
    // zero.
    Key(SDLK_LEFT, false);
    Frame();
    EXPECT_FLOAT_EQ(raw, -0.25f);

    Connect(101, "Pad");
    Frame();
    EXPECT_FLOAT_EQ(raw, 0.0f) << "focused: the controller's stick alone";
    // The axis event is queued by hand, and its device number must match the pad connected above
    // as 101.
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::ControllerAxis;
    e.device = 101;
    e.code = *engine::ParseControllerAxis("leftx");
    e.x = 1.0f;
    In().Queue(e);
    Frame();
    EXPECT_FLOAT_EQ(raw, 1.0f);
}

TEST(PlatformInputNames, PadNamesCarryTheActivePad) {
    // activePad is static and shared by the whole process, so it is put back at the end. The
    // checks use EXPECT, which doesn't return early, so the restoring line is reached even after a
    // failed check.
    const int saved = PlatformInput::activePad;
    EXPECT_EQ(PlatformInput::activePad, -1);
    EXPECT_EQ(PlatformInput::GetInputNameForPad("Action"), "Action");
    // Both -1 and 0 leave the name bare; pad 2 appends its number, giving "Action_Pad2".
    PlatformInput::activePad = 0;
    EXPECT_EQ(PlatformInput::GetInputNameForPad("Action"), "Action");
    PlatformInput::activePad = 2;
    EXPECT_EQ(PlatformInput::GetInputNameForPad("Action"), "Action_Pad2");
    PlatformInput::activePad = saved;
}

// A plain TEST without the fixture: nothing here builds an application, so each query has to
// return false or zero without needing one.
TEST(PlatformInputNames, WithoutAnApplicationEverythingIsQuiet) {
    EXPECT_FALSE(PlatformInput::GetButtonDown("Pause"));
    EXPECT_FALSE(PlatformInput::GetButtonUp("Pause"));
    EXPECT_FLOAT_EQ(PlatformInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(PlatformInput::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(PlatformInput::GetRawTouchCount(), 0);
    EXPECT_FALSE(PlatformInput::GetRawTouchReleased(0));
}

}  // namespace
