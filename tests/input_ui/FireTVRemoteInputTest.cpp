// The TV remote: action names, key translation, the d-pad axes and the menu long press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputUiFixture.h"
#include "engine/core/Find.h"
#include "input_ui/FireTVRemoteInput.h"

namespace {

using inputui::InputUiTest;

// Checks how FireTVRemoteInput turns engine keys into action and axis answers. RemoteTest binds a
// set of remote keys and examines the state after single frames. MenuTest binds one action to Menu
// and one to MenuLongPress, which share a single engine key, so the length of the hold decides
// what is reported. There a MenuReader logs the frame number of each press, release and long
// press, and the tests compare these with the frame in which the hold began. Key only takes effect
// in the next Frame, so queries follow a Frame call.
class RemoteTest : public InputUiTest {
public:
    // The bindings are set before a frame has run. The key for "Use" is left unbound, which a
    // later test relies on.
    RemoteTest() {
        remote = Make<FireTVRemoteInput>("Remote");
        remote->VerticalPositiveKey = RemoteKeyCode::DPadUp;
        remote->VerticalNegativeKey = RemoteKeyCode::DPadDown;
        remote->HorizontalPositiveKey = RemoteKeyCode::DPadRight;
        remote->HorizontalNegativeKey = RemoteKeyCode::DPadLeft;
        remote->PauseKey = RemoteKeyCode::Menu;
        remote->EquipKey = RemoteKeyCode::MenuLongPress;
        remote->UISelectKey = RemoteKeyCode::DPadCenter;
        remote->UICancelKey = RemoteKeyCode::Back;
        // FastForward has no engine key, so "Fight" is bound and still cannot fire.
        remote->FightKey = RemoteKeyCode::FastForward;
    }
    FireTVRemoteInput* remote = nullptr;
};

// One set of held keys and the value expected on each axis. The name becomes part of the test
// name, so it must be unique and made of characters googletest accepts there.
struct AxisCase {
    const char* name;
    std::vector<SDL_Keycode> held;
    float vertical;
    float horizontal;
};
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteAxisTest : public RemoteTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(RemoteAxisTest, DPadGivesBothAxes) {
    const AxisCase& c = GetParam();
    for (SDL_Keycode k : c.held) Key(k, true);
    Frame();
    EXPECT_FLOAT_EQ(remote->GetAxis("Vertical"), c.vertical);
    EXPECT_FLOAT_EQ(remote->GetAxis("Horizontal"), c.horizontal);
    // Axis names must match exactly, whereas action names ignore case; a name that does not match
    // gives 0 rather than an error.
    EXPECT_EQ(remote->GetAxis("horizontal"), 0.0f) << "axis names are case-sensitive";
    EXPECT_EQ(remote->GetAxis("vertical"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteAxisTest,
    ::testing::Values(
        AxisCase{.name = "nothing", .held = {}, .vertical = 0, .horizontal = 0},
        AxisCase{.name = "up", .held = {SDLK_UP}, .vertical = 1, .horizontal = 0},
        AxisCase{.name = "left", .held = {SDLK_LEFT}, .vertical = 0, .horizontal = -1},
        AxisCase{.name = "upRight", .held = {SDLK_UP, SDLK_RIGHT}, .vertical = 0.707f, .horizontal = 0.707f},
        AxisCase{
            .name = "downLeft", .held = {SDLK_DOWN, SDLK_LEFT}, .vertical = -0.707f, .horizontal = -0.707f},
        AxisCase{.name = "upDown", .held = {SDLK_UP, SDLK_DOWN}, .vertical = 0, .horizontal = 0},
        // Opposite keys cancel, yet still make the other axis a diagonal.
        AxisCase{.name = "upDownRight",
                 .held = {SDLK_UP, SDLK_DOWN, SDLK_RIGHT},
                 .vertical = 0,
                 .horizontal = 0.707f}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteTest, ActionNamesIgnoreCaseAndSelectFistIsTheEquipKey) {
    Key(SDLK_MENU, true);
    // This key answers for DPadCenter, the key bound to UISelect.
    Key(SDLK_SELECT, true);
    Frame();
    EXPECT_TRUE(remote->GetButtonDown("Pause"));
    EXPECT_TRUE(remote->GetButtonDown("PAUSE"));
    for (const char* name : {"UIselect", "uiselect", "UISelect"})
        EXPECT_TRUE(remote->GetButtonDown(name)) << name;
    EXPECT_FALSE(remote->GetButtonUp("UIselect"));
    // EquipKey answers to the name "SelectFist", so the field name is no guide to the action name.
    EXPECT_FALSE(remote->GetButtonDown("Equip")) << "Equip is no remote action";
    EXPECT_FALSE(remote->GetButtonDown("Craft")) << "not in the table";
    EXPECT_FALSE(remote->GetButtonDown(""));
    EXPECT_FALSE(remote->GetButtonDown("Use")) << "unbound";
    // False even though two bound keys are held; it does not summarise the actions queried above.
    EXPECT_FALSE(remote->GetAnyButton());

    // A binding may change while running. EquipKey now shares Back with UICancelKey, so one Escape
    // release reports both SelectFist and UIcancel.
    remote->EquipKey = RemoteKeyCode::Back;
    Key(SDLK_ESCAPE, true);
    // The press needs a frame of its own; otherwise there would be no held key for the release to
    // end.
    Frame();
    Key(SDLK_ESCAPE, false);
    Frame();
    EXPECT_TRUE(remote->GetButtonUp("SelectFist")) << "selectfist is bound through EquipKey";
    EXPECT_TRUE(remote->GetButtonUp("UIcancel"));
    EXPECT_FALSE(remote->GetButtonUp("Equip"));
}

TEST_F(RemoteTest, KeysWithoutAnEngineKeyNeverFire) {
    EXPECT_EQ(remote->GetKeyCode(RemoteKeyCode::DPadCenter), engine::KeyCode::JoystickButton0);
    EXPECT_EQ(remote->GetKeyCode(RemoteKeyCode::Back), engine::KeyCode::Escape);
    // Menu and MenuLongPress share one engine key, so the key code alone cannot tell them apart;
    // the hold time has to.
    EXPECT_EQ(remote->GetKeyCode(RemoteKeyCode::MenuLongPress), engine::KeyCode::Menu);
    for (RemoteKeyCode k :
         {RemoteKeyCode::None, RemoteKeyCode::Rewind, RemoteKeyCode::PlayPause, RemoteKeyCode::FastForward})
        EXPECT_EQ(remote->GetKeyCode(k), engine::KeyCode::None);
    EXPECT_FALSE(FireTVRemoteInput::GetKeyInput(engine::KeyCode::None, InputKeyType::Press));
    Key(SDLK_UP, true);
    Frame();
    EXPECT_TRUE(FireTVRemoteInput::GetKeyInput(engine::KeyCode::UpArrow, InputKeyType::Press));
    // GetKeyInput does not answer long presses for an ordinary key.
    EXPECT_FALSE(FireTVRemoteInput::GetKeyInput(engine::KeyCode::UpArrow, InputKeyType::LongPress));
    EXPECT_FALSE(remote->GetButtonDown("Fight"));
    EXPECT_FALSE(remote->GetLongPressResult(RemoteKeyCode::Menu));
}

// Reads "pause" (Menu) and "selectfist" (MenuLongPress) each frame, as a game component would;
// made before the remote, so it runs first in every frame.
class MenuReader : public engine::Component {
public:
    void Update() override {
        // Looked up anew in each frame and used without a null check, so a remote must exist
        // before the first frame in which the reader runs. MenuTest makes both before its first
        // Frame.
        FireTVRemoteInput* remote = engine::FindObjectOfType<FireTVRemoteInput>();
        const int frame = engine::Time::FrameCount();
        if (remote->GetButtonDown("pause")) log.push_back("pause down " + std::to_string(frame));
        if (remote->GetButtonUp("pause")) log.push_back("pause up " + std::to_string(frame));
        // A long press arrives as the release of "selectfist", although the key is still down at
        // that moment.
        if (remote->GetButtonUp("selectfist")) log.push_back("long " + std::to_string(frame));
    }
    std::vector<std::string> log;
};

class MenuTest : public InputUiTest {
public:
    MenuTest() {
        reader = Make<MenuReader>("Reader");
        remote = Make<FireTVRemoteInput>("Remote");
        remote->PauseKey = RemoteKeyCode::Menu;
        remote->EquipKey = RemoteKeyCode::MenuLongPress;
        // Chosen to fall between two frames: 30 frames are 0.5 s and 31 are about 0.517 s, so
        // small rounding errors cannot shift the frame in which the long press fires.
        remote->longPressDuration = 0.51f;
        Frame();
    }
    // Holds the menu key for the given number of frames (1/60 s each), then releases it.
    void Hold(int frames) {
        Key(SDLK_MENU, true);
        Frame(frames);
        Key(SDLK_MENU, false);
        // The first frame handles the release. The second would catch a report that came late or
        // twice.
        Frame(2);
    }
    MenuReader* reader = nullptr;
    FireTVRemoteInput* remote = nullptr;
};

TEST_F(MenuTest, AShortPressIsMenuAndALongHoldIsTheLongPressOnce) {
    // The key queued by Hold is seen in the next frame, hence the plus one.
    const int start = engine::Time::FrameCount() + 1;
    // Ten frames are about 0.17 s, well under the threshold, so the release still counts as Menu.
    Hold(10);
    EXPECT_EQ(reader->log, (std::vector<std::string>{"pause down " + std::to_string(start),
                                                     "pause up " + std::to_string(start + 10)}));
    reader->log.clear();

    // 0.51 s: the hold passes the threshold 31 frames (of 1/60 s) after the press.
    const int second = engine::Time::FrameCount() + 1;
    // The hold goes on for 29 frames after the threshold, so a long press that repeated would show
    // up as extra entries.
    Hold(60);
    EXPECT_EQ(reader->log, (std::vector<std::string>{"pause down " + std::to_string(second),
                                                     "long " + std::to_string(second + 31)}))
        << "the release of a long hold reports neither action";
    reader->log.clear();

    // The next press starts a new hold: Menu is seen again, also by a reader that runs before
    // the remote's own step in that frame.
    const int third = engine::Time::FrameCount() + 1;
    // The hold time of the previous press is still above the threshold when this one begins; it
    // must not suppress the new press or its release.
    Hold(3);
    EXPECT_EQ(reader->log, (std::vector<std::string>{"pause down " + std::to_string(third),
                                                     "pause up " + std::to_string(third + 3)}));
}

TEST_F(MenuTest, ALongPressFiresWhileTheGameIsPaused) {
    // Scaled time stands still from here, so a timer fed by it would not reach 0.51 s however long
    // the key is held.
    engine::Time::SetTimeScale(0.0f);
    const int start = engine::Time::FrameCount() + 1;
    Hold(40);
    EXPECT_EQ(reader->log, (std::vector<std::string>{"pause down " + std::to_string(start),
                                                     "long " + std::to_string(start + 31)}))
        << "the hold is timed in unscaled seconds";
    EXPECT_FALSE(remote->isMenuLongpressActive);
    EXPECT_GT(remote->menuLongpressTime, remote->longPressDuration) << "stays above until the next press";
}

TEST_F(InputUiTest, InstanceFindsTheSceneRemoteOrMakesAnUnboundOne) {
    // The scene holds no remote yet, so this call creates an object for one, with its keys unbound
    // and the default duration of 1 s.
    FireTVRemoteInput* made = FireTVRemoteInput::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->GetName(), "FireTVRemoteInput");
    EXPECT_EQ(made->PauseKey, RemoteKeyCode::None);
    EXPECT_EQ(made->longPressDuration, 1.0f);
    EXPECT_EQ(FireTVRemoteInput::Instance(), made) << "stored";

    engine::Destroy(made->GetGameObject());
    // Made before the frame ends, so a replacement is there to be found once the stored remote has
    // gone. Without it the next Instance call would have to create one.
    FireTVRemoteInput* scene = Make<FireTVRemoteInput>("Scene Remote");
    EXPECT_EQ(FireTVRemoteInput::Instance(), made) << "still there until the end of the frame";
    Frame();
    EXPECT_EQ(FireTVRemoteInput::Instance(), scene) << "a destroyed instance is replaced";
}

}  // namespace
