// The action-mapping layer: keys and controller buttons, axes, layouts, and the game's own map.
#include <gtest/gtest.h>

#include <set>

#include "InputTestUtil.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

using engine::InputPlayer;
using inputtest::InputTest;
using inputtest::Play;
using inputtest::UseConfig;

namespace {

// A small map of its own, so the numbers expected below follow from the sensitivity, gravity and
// dead zone written here and not from the game's data. The two joystick layouts bind different
// buttons on purpose, so a test can tell which one is loaded.
const char* kConfig = R"(<input version="1">
  <action name="Jump"/>
  <action name="Move" type="axis" sensitivity="6" gravity="12"/>
  <map controller="keyboard" category="Default" layout="Default">
    <key action="Jump" key="Space"/>
    <key action="Move" key="Right"/>
    <key action="Move" key="Left" value="-1"/>
  </map>
  <map controller="joystick" category="Default" layout="Default" deadzone="0.2">
    <button action="Jump" button="a"/>
    <axis action="Move" axis="leftx"/>
  </map>
  <map controller="joystick" category="Default" layout="NonAnalog">
    <button action="Jump" button="b"/>
    <button action="Move" button="dpright"/>
    <axis action="Jump" axis="lefty" pole="negative" deadzone="0"/>
  </map>
</input>)";

class Actions : public InputTest {
protected:
    void SetUp() override { UseConfig(In(), kConfig); }
    // Dereferences without a check, which relies on player 0 existing.
    InputPlayer& P() { return *engine::Input::GetPlayer(0); }
    // "d" down, "u" up, "h" held, "-" nothing: the button view of the action this frame.
    std::string Button(const char* action) {
        // The letters come in a fixed order, so a frame can be compared as text: the first frame
        // of a press is both down and held, "dh".
        std::string s;
        if (P().GetButtonDown(action)) s += "d";
        if (P().GetButtonUp(action)) s += "u";
        if (P().GetButton(action)) s += "h";
        return s.empty() ? "-" : s;
    }
    // Steps first and reads after, so the first word belongs to the next frame, the one a script
    // just started calls "at 1".
    std::string Frames(const char* action, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            Frame();
            s += Button(action) + " ";
        }
        return s;
    }
};

TEST_F(Actions, BoundToAKeyAndAControllerButton) {
    // Frames 5 to 8: the pad connects, then a is held for two frames from 6, giving "- dh h u".
    // Frames 9 to 12: both go down at 10, Space leaves at 11 while a still holds, and the release
    // comes at 12.
    Play(In(),
         "at 1 press Space\nat 3 release Space\n"
         "at 5 connect \"Pad\"\nat 6 button a 2\n"
         "at 10 press Space\nat 10 button a down\nat 11 release Space\nat 12 button a up\n");
    EXPECT_EQ(Frames("Jump", 4), "dh h u - ");
    EXPECT_EQ(Frames("Jump", 4), "- dh h u ") << "the controller button feeds the same action";
    EXPECT_EQ(Frames("Jump", 4), "- dh h u ") << "two sources held together make one press";
    EXPECT_EQ(engine::Input::GetPlayer(1), nullptr) << "only player 0";
}

TEST_F(Actions, OneFrameTapReadsDownThenUp) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::KeyDown;
    e.code = ' ';
    In().Queue(e);
    // Both events are queued before the same frame, yet must show in two: the release waits one
    // frame. Otherwise a tap shorter than a frame would be lost.
    e.type = engine::InputEvent::Type::KeyUp;
    In().Queue(e);
    EXPECT_EQ(Frames("Jump", 3), "dh u - ");
}

TEST_F(Actions, LayoutSwitchChangesTheBindings) {
    // In frames 2 and 3 the a button gives Jump, and in frame 4 b gives nothing. Frame 6 presses b
    // again, by then under the other layout, together with the d-pad.
    Play(In(), "at 1 connect\nat 2 button a\nat 4 button b\nat 6 button b\nat 6 button dpright 3\n");
    Frame();
    ASSERT_EQ(P().GetJoysticks().size(), 1u);
    const int pad = P().GetJoysticks()[0].id;
    EXPECT_EQ(P().GetJoystickMapLayout(pad, "Default"), "Default")
        << "a new controller gets the standard layout";
    EXPECT_EQ(Frames("Jump", 2), "dh u ");
    EXPECT_EQ(Frames("Jump", 2), "- - ") << "b binds nothing in the standard layout";

    P().ClearJoystickMaps();
    EXPECT_EQ(P().GetJoystickMapLayout(pad, "Default"), "");
    ASSERT_TRUE(P().LoadJoystickMap(pad, "Default", "NonAnalog"));
    EXPECT_EQ(Frames("Jump", 1), "dh ") << "b is Jump in the alternative layout";
    EXPECT_FLOAT_EQ(P().GetAxisRaw("Move"), 1.0f) << "the d-pad walks in the alternative layout";
    EXPECT_FALSE(P().LoadJoystickMap(pad, "Default", "Sideways")) << "unknown layout";
    // An id that belongs to no connected controller. Neither failed load disturbs the layout
    // already in place, as the last check shows.
    EXPECT_FALSE(P().LoadJoystickMap(pad + 5, "Default", "Default")) << "unknown joystick";
    EXPECT_EQ(P().GetJoystickMapLayout(pad, "Default"), "NonAnalog");
}

TEST_F(Actions, ClearedMapsLeaveTheKeyboard) {
    // The second press of a at frame 4 falls on the frame Space is released. Were the pad still
    // bound, it would keep Jump held and the "u" would not appear.
    Play(In(), "at 1 connect\nat 2 button a\nat 2 press Space\nat 4 button a\nat 4 release Space\n");
    Frame();
    P().ClearJoystickMaps();
    EXPECT_EQ(Frames("Jump", 2), "dh h ") << "the keyboard is not a joystick map";
    EXPECT_EQ(Frames("Jump", 2), "u - ") << "the controller no longer binds anything";
}

TEST_F(Actions, StickAxisWithDeadZoneAndPole) {
    Play(In(), "at 1 connect\nat 2 stick leftx 0.7\nat 3 stick leftx 0.1\nat 4 stick leftx -1\n");
    Frame();
    Frame();
    // What is left beyond the dead zone is stretched back to the full range, so the axis starts
    // from 0 at the edge and still reaches 1. At 0.1 the stick is inside it and gives 0; at -1 the
    // result is -0.8 / 0.8 = -1.
    EXPECT_FLOAT_EQ(P().GetAxisRaw("Move"), 0.625f) << "(0.7 - 0.2) / 0.8";
    EXPECT_FLOAT_EQ(P().GetAxis("Move"), 0.625f) << "controller axes are not smoothed";
    EXPECT_TRUE(P().GetButtonDown("Move")) << "an axis past 0.5 holds its button";
    Frame();
    EXPECT_FLOAT_EQ(P().GetAxis("Move"), 0.0f) << "inside the dead zone";
    EXPECT_TRUE(P().GetButtonUp("Move"));
    Frame();
    EXPECT_FLOAT_EQ(P().GetAxis("Move"), -1.0f);

    ASSERT_TRUE(P().LoadJoystickMap(P().GetJoysticks()[0].id, "Default", "NonAnalog"));
    // The frame numbers count from this call, not from the start of the test. The dead zone of
    // this axis is 0, so 0.4 is not rescaled and stays under 0.5.
    Play(In(), "at 1 stick lefty -0.4\nat 2 stick lefty 0.9\n");
    Frame();
    EXPECT_FALSE(P().GetButton("Jump")) << "stick up 0.4 is below the press threshold";
    Frame();
    EXPECT_FALSE(P().GetButton("Jump")) << "the negative pole ignores the stick pushed down";
}

TEST_F(Actions, KeysMoveTheSmoothedAxis) {
    // dt 1/60, sensitivity 6: 0.1 a frame up; gravity 12: 0.2 a frame back.
    Play(In(), "at 1 press Right\nat 4 press Left\nat 5 release Right\nat 5 release Left\n");
    Frame();
    EXPECT_FLOAT_EQ(P().GetAxisRaw("Move"), 1.0f);
    EXPECT_NEAR(P().GetAxis("Move"), 0.1f, 1e-5);
    Frame();
    Frame();
    EXPECT_NEAR(P().GetAxis("Move"), 0.3f, 1e-5);
    Frame();
    // The raw value is 1 - 1 = 0, so the smoothed one falls by 0.2, from 0.3 to 0.1. The next step
    // would pass zero and stops there instead of reaching -0.1.
    EXPECT_FLOAT_EQ(P().GetAxisRaw("Move"), 0.0f) << "opposite keys cancel";
    EXPECT_NEAR(P().GetAxis("Move"), 0.1f, 1e-5) << "gravity pulls back";
    EXPECT_TRUE(P().GetButton("Move")) << "the keys are still held";
    Frame();
    EXPECT_FLOAT_EQ(P().GetAxis("Move"), 0.0f);
    // Two frames to the right bring the axis to 0.2. The reversal drops that and takes one step
    // from 0, giving -0.1; without the snap it would still be positive.
    Play(In(), "at 1 press Right\nat 3 release Right\nat 3 press Left\n");
    Frame();
    Frame();
    Frame();
    EXPECT_NEAR(P().GetAxis("Move"), -0.1f, 1e-5) << "snap: a reversal starts from 0";
}

TEST_F(Actions, SmoothingRunsWhileTimeIsStopped) {
    // Two frames must still add 0.1 each, so the smoothing has to use frame time that the time
    // scale does not touch.
    engine::Time::SetTimeScale(0.0f);
    Play(In(), "at 1 press Right\n");
    Frame();
    Frame();
    EXPECT_NEAR(P().GetAxis("Move"), 0.2f, 1e-5) << "menus at time scale 0 still move";
}

TEST_F(Actions, ScriptedAxisAndAnyButton) {
    // A scripted axis sets the value directly, so the smoothed reading is -0.75 at once and not
    // one step of 0.1.
    Play(In(), "at 1 axis Move -0.75\nat 2 axis Move 0\nat 2 axis Nothing 1\n");
    Frame();
    EXPECT_FLOAT_EQ(P().GetAxis("Move"), -0.75f);
    EXPECT_FLOAT_EQ(P().GetAxisRaw("Move"), -0.75f);
    EXPECT_TRUE(P().GetAnyButton());
    EXPECT_TRUE(P().GetAnyButtonDown());
    // Created between the frames, in time for frame 2, where the script names an action that does
    // not exist.
    engine::MemoryLogSink log;
    Frame();
    EXPECT_FLOAT_EQ(P().GetAxis("Move"), 0.0f);
    EXPECT_FALSE(P().GetAnyButton());
    EXPECT_FALSE(P().GetAnyButtonDown()) << "it went up";
    EXPECT_TRUE(log.Contains("unknown action \"Nothing\""));
    EXPECT_FALSE(P().GetButtonDown("jump")) << "names are case-sensitive";
    EXPECT_FLOAT_EQ(P().GetAxis(""), 0.0f);
}

TEST_F(Actions, DisconnectReleasesHeldActions) {
    // The script has no release for a: the disconnect itself must end the press, and with a proper
    // up frame.
    Play(In(), "at 1 connect\nat 2 button a down\nat 3 disconnect\n");
    EXPECT_EQ(Frames("Jump", 4), "- dh u - ");
    EXPECT_TRUE(P().GetJoysticks().empty());
}

// The game's own data file.
const char* kFacadeNames[] = {
    "Horizontal",
    "Vertical",
    "ExerciseLeft",
    "ExerciseRight",
    "Action",
    "OpenNPCStats",
    "Use",
    "Pickup",
    "Fight",
    "Discard",
    "ShowNames",
    "Exercise",
    "InventoryLeft",
    "InventoryRight",
    "Craft",
    "Pause",
    "Resume",
    "ShowJournal",
    "ShowCharacterStats",
    "SelectFist",
    "Equip",
    "UIselect",
    "UIcancel",
    "UITabLeft",
    "UITabRight",
    "UISelect",
    "UIBack",
    "UIvertical+",
    "UIvertical-",
    "UIhorizontal+",
    "UIhorizontal-",
};

TEST(GameInputData, DefinesEveryActionWithKeysAndBothLayouts) {
    engine::InputConfig cfg;
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::InputConfig::LoadFile(engine::DefaultInputConfigPath(), cfg, errors));
    // Problems are listed one by one even when the load succeeds, so a single run shows them all.
    for (const auto& e : errors) ADD_FAILURE() << e;
    const auto* keyboard = cfg.FindMap(engine::ControllerType::Keyboard, "Default", "Default");
    ASSERT_NE(keyboard, nullptr);
    // Bindings refer to actions by number, so the names are looked up with FindAction and compared
    // as numbers. A set, because one action may have several keys.
    std::set<int> keyed;
    for (const auto& b : keyboard->bindings) keyed.insert(b.action);
    // Names differing only in case, such as UIselect and UISelect, are separate entries and need a
    // definition each.
    for (const char* name : kFacadeNames) {
        int a = cfg.FindAction(name);
        EXPECT_GE(a, 0) << name << " is not defined";
        EXPECT_TRUE(keyed.count(a)) << name << " cannot be played from the keyboard";
    }
    for (const char* layout : {"Default", "NonAnalog"}) {
        const auto* map = cfg.FindMap(engine::ControllerType::Joystick, "Default", layout);
        ASSERT_NE(map, nullptr) << layout;
        std::set<int> bound;
        for (const auto& b : map->bindings) bound.insert(b.action);
        for (const char* name : kFacadeNames)
            EXPECT_TRUE(bound.count(cfg.FindAction(name))) << name << " in " << layout;
    }
}

// Runs on InputTest itself and not on Actions, so the small map above is not loaded.
TEST_F(InputTest, GameLayoutsWalkWithStickOrPad) {
    // The stick points right while the d-pad is held left, so the sign of Horizontal tells which
    // of the two the layout uses. No release is scripted, so both still hold when the layout
    // changes.
    Play(In(), "at 1 connect\nat 2 stick leftx 1\nat 2 button dpleft down\nat 2 press Up\n");
    Frame();
    Frame();
    InputPlayer& p = *engine::Input::GetPlayer(0);
    EXPECT_FLOAT_EQ(p.GetAxisRaw("Horizontal"), 1.0f) << "standard layout: the stick walks";
    EXPECT_TRUE(p.GetButton("UIhorizontal-")) << "the d-pad moves through menus";
    EXPECT_FLOAT_EQ(p.GetAxisRaw("Vertical"), 1.0f) << "the Up key walks up";
    ASSERT_TRUE(p.LoadJoystickMap(p.GetJoysticks()[0].id, "Default", "NonAnalog"));
    // The new layout is read on the next frame from inputs already held; no new event is needed.
    Frame();
    EXPECT_FLOAT_EQ(p.GetAxisRaw("Horizontal"), -1.0f) << "alternative layout: the d-pad walks";
}

}  // namespace
