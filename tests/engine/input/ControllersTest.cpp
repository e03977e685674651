// Controllers: connect and disconnect notices from SDL's virtual joystick and from scripts.
#include <SDL.h>
#include <gtest/gtest.h>

#include "InputTestUtil.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

using engine::ControllerInfo;
using inputtest::InputTest;
using inputtest::Play;

namespace {

// "+name id type" for a connect, "-name id type" for a disconnect.
class Notices {
public:
    // The lambdas capture this, so the object must stay at one address for as long as the module
    // holds them; the returned ids are kept because they are the only way to take the listeners
    // out again.
    explicit Notices(engine::InputModule& in) : m_In(in) {
        m_A = in.AddControllerConnectedListener([this](const ControllerInfo& c) { Add('+', c); });
        m_B = in.AddControllerDisconnectedListener([this](const ControllerInfo& c) { Add('-', c); });
    }
    ~Notices() {
        m_In.RemoveControllerListener(m_A);
        m_In.RemoveControllerListener(m_B);
    }
    // Hands over the collected text and leaves it empty, so each check sees only the notices since
    // the last Take.
    std::string Take() { return std::exchange(m_Text, {}); }

private:
    void Add(char sign, const ControllerInfo& c) {
        // Controllers other than ours (a real pad on the test machine) are left out.
        if (c.name != "Test Pad" && c.name != "Scripted Controller" && c.name != "Second") return;
        // Gives for instance "+Second 1 Joystick;". The semicolon closes each notice, so comparing
        // the whole text also proves that no further notice came in the same frame.
        m_Text += sign + c.name + " " + std::to_string(c.id) + " " + engine::ControllerTypeName(c.type) + ";";
    }
    engine::InputModule& m_In;
    int m_A, m_B;
    std::string m_Text;
};

TEST_F(InputTest, SdlVirtualControllerConnectsAndDisconnects) {
    // Turns off SDL's HIDAPI joystick drivers. It comes before EnableControllers because SDL picks
    // its drivers when the joystick subsystem starts.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (!In().EnableControllers()) GTEST_SKIP() << "SDL game controllers cannot start here";
    Notices notices(In());
    Frame();  // controllers already plugged in connect first
    notices.Take();

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The setters further down pass SDL_CONTROLLER_* values as button and axis indexes, so the
    // device must declare at least that many of each.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The virtual button and axis setters take an open joystick handle, not the device index.
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr);
    Frame();
    const std::string connected = notices.Take();
    // With a start position of 0, rfind can match only at the very front, so this tests a prefix.
    ASSERT_EQ(connected.rfind("+Test Pad ", 0), 0u) << connected;
    EXPECT_NE(connected.find(" Joystick;"), std::string::npos) << connected;
    // "+Test Pad " is 10 characters long, so stoi starts at the id and stops at the space after
    // it.
    const int id = std::stoi(connected.substr(10));
    auto* player = engine::Input::GetPlayer(0);
    ASSERT_TRUE(std::any_of(player->GetJoysticks().begin(), player->GetJoysticks().end(),
                            [&](const ControllerInfo& c) { return c.id == id && c.name == "Test Pad"; }))
        << "the controller joined player 0";
    EXPECT_EQ(player->GetJoystickMapLayout(id, "Default"), "Default");

    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    // -32768 is the lowest axis value. SDL's vertical axis grows downwards, so this is the stick
    // fully up, which the "Vertical" action must report as +1.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Frame();
    EXPECT_TRUE(player->GetButtonDown("Action")) << "a is Action in the game's map";
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::JoystickButton0));
    EXPECT_FLOAT_EQ(player->GetAxisRaw("Vertical"), 1.0f) << "stick pushed up walks up";
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
    Frame();
    EXPECT_TRUE(player->GetButtonUp("Action"));

    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    Frame();
    EXPECT_EQ(notices.Take(), "-Test Pad " + std::to_string(id) + " Joystick;");
    EXPECT_EQ(In().FindController(id), nullptr);
    EXPECT_FALSE(std::any_of(player->GetJoysticks().begin(), player->GetJoysticks().end(),
                             [&](const ControllerInfo& c) { return c.id == id; }));
}

// Each Frame call plays one frame of the script: 1 connects, 2 repeats the connect and is only
// logged, 3 disconnects, 4 has nothing left to disconnect, 5 connects under a given name and 6
// presses a button on that new controller.
TEST_F(InputTest, ScriptedControllerConnectsAndDisconnects) {
    Notices notices(In());
    engine::MemoryLogSink log;
    Play(
        In(),
        "at 1 connect\nat 2 connect\nat 3 disconnect\nat 4 disconnect\nat 5 connect Second\nat 6 button a\n");
    Frame();
    EXPECT_EQ(notices.Take(), "+Scripted Controller 0 Joystick;");
    EXPECT_EQ(engine::Input::GetPlayer(0)->GetJoysticks().size(), 1u);
    Frame();
    EXPECT_EQ(notices.Take(), "") << "already connected";
    EXPECT_TRUE(log.Contains("already connected"));
    Frame();
    EXPECT_EQ(notices.Take(), "-Scripted Controller 0 Joystick;");
    EXPECT_TRUE(engine::Input::GetPlayer(0)->GetJoysticks().empty());
    Frame();
    EXPECT_TRUE(log.Contains("no scripted controller to disconnect"));
    Frame();
    EXPECT_EQ(notices.Take(), "+Second 1 Joystick;") << "ids are not reused";
    Frame();
    EXPECT_TRUE(engine::Input::GetPlayer(0)->GetButtonDown("Action"));
}

}  // namespace
