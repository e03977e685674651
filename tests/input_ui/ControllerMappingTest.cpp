// Controller mapping: TV-box detection, focus from connections and buttons, layouts, queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InputUiFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/FireTVRemoteInput.h"

namespace {

using engine::MemoryLogSink;
using inputui::InputUiTest;

// Drives ControllerMapping through simulated frames and checks what it reports about controller
// focus, the stored layout, and button and axis queries. Tests queue device or key events with
// Connect, Disconnect, Button or Key, then call Frame so that the events are handled before the
// asserts. MappingTest starts one mapping and records its focus notifications in order, so repeats
// show up as well as changes. Tests that depend on when a mapping is created build their own on
// InputUiTest. The last test uses a virtual SDL joystick instead of queued events.
int CountEntries(const MemoryLogSink& log, const std::string& message) {
    return static_cast<int>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                          [&](const engine::LogEntry& e) { return e.message == message; }));
}

class MappingTest : public InputUiTest {
public:
    // The handler is attached before the first Frame, so a notification raised while the mapping
    // starts would be recorded too. With no controller connected none is, and the tests can
    // compare events from an empty vector.
    MappingTest() {
        mapping = Make<ControllerMapping>("ControllerMapping");
        mapping->onControllerFocusChanged.Add([this](bool v) { events.push_back(v); });
        Frame();
    }
    engine::InputPlayer* Player() { return engine::Input::GetPlayer(0); }
    ControllerMapping* mapping = nullptr;
    std::vector<bool> events;
};

TEST(ControllerMappingModel, TheTvBoxTestIgnoresCase) {
    struct Case {
        const char* model;
        bool tv;
    };
    // The letters must stand together but may sit anywhere: "raft" matches, while "A-F-T" and "AF
    // T" do not. An empty model is no TV box.
    for (Case c : {Case{"AFTMM", true}, Case{"aftb", true}, Case{"Fire aFt Stick", true}, Case{"raft", true},
                   Case{"linux-desktop", false}, Case{"A-F-T", false}, Case{"AF T", false}, Case{"", false}})
        EXPECT_EQ(ControllerMapping::IsFireTVModel(c.model), c.tv) << '"' << c.model << '"';
}

TEST_F(InputUiTest, TheTvBoxIsDecidedWhenTheMappingIsCreated) {
    engine::DeviceInfo::SetModel("AFTSS");
    // No frame runs before the model is cleared again, so the TV answer below can only come from
    // what was read at creation, not at the first frame.
    auto* tv = Make<ControllerMapping>("TV");
    engine::DeviceInfo::SetModel("");
    auto* desktop = Make<ControllerMapping>("Desktop");
    Frame();
    EXPECT_TRUE(tv->isRunningFireTV());
    EXPECT_FALSE(desktop->isRunningFireTV());
}

TEST_F(MappingTest, FocusStaysWhileAControllerRemainsConnected) {
    MemoryLogSink log;
    Connect(101, "Pad A");
    Connect(102, "Pad B");
    Frame();
    EXPECT_TRUE(mapping->isControllerFocused());
    // Pad B raises a second true although the focus was already set; listeners have to accept
    // repeats.
    EXPECT_EQ(events, (std::vector<bool>{true, true}));
    // The logged ids are 0 and 1 for devices 101 and 102: the mapping reports the player's
    // joystick id, not the device number given to Connect.
    EXPECT_TRUE(log.Contains("A controller was connected! Name = Pad A Id = 0 Type = Joystick"));
    EXPECT_TRUE(log.Contains("A controller was connected! Name = Pad B Id = 1 Type = Joystick"));

    Disconnect(101);
    Frame();
    EXPECT_TRUE(mapping->controllerFocus()) << "Pad B is still connected";
    EXPECT_TRUE(mapping->isControllerFocusedAndNotRunningFireTV());
    // A disconnection that leaves another pad connected raises nothing, not even a repeated true.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(log.Contains("A controller was disconnected! Name = Pad A Id = 0 Type = Joystick"));

    Disconnect(102);
    Frame();
    EXPECT_FALSE(mapping->controllerFocus()) << "the last controller went";
    EXPECT_EQ(events, (std::vector<bool>{true, true, false}));
}

TEST_F(MappingTest, AControllerButtonGivesTheFocusBack) {
    Connect(101, "Pad A");
    Frame();
    // This takes the focus away and raises false while Pad A stays connected, so the later true
    // has to come from the button press.
    mapping->ResetControllerFocused();
    Key(SDLK_SPACE, true);
    Frame();
    EXPECT_FALSE(mapping->controllerFocus()) << "keyboard keys do not focus the controller";
    Button(101, SDL_CONTROLLER_BUTTON_B, true);
    Frame();
    EXPECT_TRUE(mapping->isControllerFocused());
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
}

TEST_F(MappingTest, TheFocusSetterRaisesAndLogsAlsoWhenUnchanged) {
    MemoryLogSink log;
    // The focus is already off here. Both calls still notify and log, at once and without a Frame,
    // which gives the two False entries counted below.
    mapping->controllerFocus(false);
    mapping->controllerFocus(false);
    mapping->SetControllerFocused();
    EXPECT_EQ(events, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(CountEntries(log, "Controller Active set to : False"), 2);
    EXPECT_EQ(CountEntries(log, "Controller Active set to : True"), 1);
}

TEST_F(MappingTest, TogglingTheLayoutWithoutJoysticksStoresItAndLoadsNoMap) {
    // The default of -1 differs from both stored values, so reading 0 proves that the key was
    // written.
    EXPECT_EQ(engine::PreferenceStore::GetInt("AltControls", -1), 0) << "start writes the stored layout";
    mapping->alternativeControls(true);
    EXPECT_TRUE(mapping->alternativeControls());
    EXPECT_EQ(engine::PreferenceStore::GetInt("AltControls", -1), 1);
    EXPECT_TRUE(Player()->GetJoysticks().empty());
    // The change reached the file.
    engine::PreferenceStore::SetFilePath(m_Folder / "preferences.xml");
    EXPECT_EQ(engine::PreferenceStore::GetInt("AltControls", -1), 1);

    Connect(101, "Pad A");
    Frame();
    const int id = Player()->GetJoysticks().at(0).id;
    EXPECT_EQ(Player()->GetJoystickMapLayout(id, "Default"), "NonAnalog")
        << "a connection applies the layout";
    // With a joystick present the setter reloads its map at once; no Frame is needed between the
    // call and the check.
    mapping->alternativeControls(false);
    EXPECT_EQ(Player()->GetJoystickMapLayout(id, "Default"), "Default");
    EXPECT_EQ(engine::PreferenceStore::GetInt("AltControls", -1), 0);
}

TEST_F(InputUiTest, AControllerPluggedInBeforeTheMappingGetsTheStoredLayoutAndFocusOnAPress) {
    engine::PreferenceStore::SetInt("AltControls", 1);
    // The connection is handled before the mapping exists, so the mapping cannot learn of the pad
    // from a connection event.
    Connect(101, "Pad A");
    Frame();
    auto* player = engine::Input::GetPlayer(0);
    EXPECT_EQ(player->GetJoystickMapLayout(0, "Default"), "Default");
    auto* mapping = Make<ControllerMapping>("ControllerMapping");
    Frame();
    EXPECT_TRUE(mapping->alternativeControls());
    // Starting the mapping applies the stored layout to joysticks that are already there; until
    // then the pad kept "Default", as checked above.
    EXPECT_EQ(player->GetJoystickMapLayout(0, "Default"), "NonAnalog");
    EXPECT_FALSE(mapping->controllerFocus()) << "no connection was seen";
    Button(101, SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_TRUE(mapping->controllerFocus());
}

TEST_F(MappingTest, HasBeenInputCountsStickMovesOnlyWithFocus) {
    EXPECT_FALSE(mapping->hasBeenInput());
    // No controller has been connected yet, so this held key counts without focus, unlike the
    // stick move further down.
    Key(SDLK_SPACE, true);
    Frame();
    EXPECT_TRUE(mapping->hasBeenInput()) << "any held action";
    Key(SDLK_SPACE, false);
    Frame(2);
    EXPECT_FALSE(mapping->hasBeenInput());

    Connect(101, "Pad A");
    engine::InputEvent stick;
    stick.type = engine::InputEvent::Type::ControllerAxis;
    // The device must match the number given to Connect. The connection and the stick move are
    // both handled by the one Frame below.
    stick.device = 101;
    stick.code = SDL_CONTROLLER_AXIS_LEFTX;
    stick.x = 0.3f;  // past the dead zone, not far enough to hold an action
    In().Queue(stick);
    Frame();
    // Rules out a held action, so the true that follows can only come from the stick.
    ASSERT_FALSE(Player()->GetAnyButton());
    EXPECT_TRUE(mapping->hasBeenInput());
    // No new stick event is queued, so the stick still rests at 0.3; losing the focus alone turns
    // the answer to false.
    mapping->ResetControllerFocused();
    Frame();
    EXPECT_FALSE(mapping->hasBeenInput());
}

TEST_F(InputUiTest, TheFirstMappingAskedForSurvivesAndLaterOnesRemoveThemselves) {
    // Asking does not create a mapping, unlike FireTVRemoteInput::Instance().
    EXPECT_EQ(ControllerMapping::instance(), nullptr);
    auto* first = Make<ControllerMapping>("First");
    EXPECT_EQ(ControllerMapping::instance(), first);
    // The mapping moves its object into the scene that is kept across loads, so it outlives a
    // level change.
    EXPECT_EQ(first->GetGameObject()->GetScene(), m_App.App().GetDontDestroyOnLoadScene());

    MemoryLogSink log;
    auto* second = Make<ControllerMapping>("Second");
    // The object is fetched now because the component is gone after the next frame and second may
    // not be used then.
    engine::GameObject* secondObject = second->GetGameObject();
    EXPECT_TRUE(log.Contains("One already exists destroying ControllerMapping"));
    Frame();
    EXPECT_EQ(secondObject->GetComponent<ControllerMapping>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Second"), secondObject) << "its object stays";
    EXPECT_EQ(ControllerMapping::instance(), first);
}

TEST_F(InputUiTest, OnATvBoxTheRemoteAnswersFirstAndThePlayerSecond) {
    engine::DeviceInfo::SetModel("AFTMM");
    auto* tv = Make<ControllerMapping>("TV");
    engine::DeviceInfo::SetModel("");
    // instance() is not called in this test, so both mappings stay; once it has been asked for, a
    // later mapping removes itself.
    auto* desktop = Make<ControllerMapping>("Desktop");
    auto* remote = Make<FireTVRemoteInput>("Remote");
    remote->VerticalPositiveKey = RemoteKeyCode::DPadUp;
    remote->HorizontalPositiveKey = RemoteKeyCode::DPadRight;
    remote->PauseKey = RemoteKeyCode::Menu;
    Frame();

    Key(SDLK_UP, true);
    Key(SDLK_RIGHT, true);
    Key(SDLK_MENU, true);
    Key(SDLK_i, true);  // ShowCharacterStats in the keyboard map
    Frame();
    auto* player = engine::Input::GetPlayer(0);
    EXPECT_FLOAT_EQ(tv->GetAxis("Vertical"), 0.707f) << "the remote's diagonal";
    EXPECT_FLOAT_EQ(tv->GetAxisAmazonRaw("Horizontal"), 0.707f);
    // With Up and Right held, the remote gives 0.707 on each axis and the player's raw axis gives
    // 1. GetAxis and GetAxisAmazonRaw take the remote's value on a TV box, while GetAxisRaw
    // bypasses the remote.
    EXPECT_FLOAT_EQ(tv->GetAxisRaw("Vertical"), 1.0f) << "the player's unsmoothed axis only";
    EXPECT_FLOAT_EQ(desktop->GetAxis("Vertical"), player->GetAxis("Vertical"));
    EXPECT_LT(desktop->GetAxis("Vertical"), 0.5f) << "keys move the smoothed axis gradually";
    // Off a TV box the same call falls back to the player's raw axis.
    EXPECT_FLOAT_EQ(desktop->GetAxisAmazonRaw("Vertical"), 1.0f);

    EXPECT_TRUE(tv->GetButtonDown("Pause")) << "the remote's menu key";
    EXPECT_FALSE(desktop->GetButtonDown("Pause")) << "the keyboard map does not bind the menu key";
    EXPECT_TRUE(tv->GetButtonDown("ShowCharacterStats")) << "the remote says no, the player yes";
    EXPECT_TRUE(desktop->GetButtonDown("ShowCharacterStats"));
    // The key is still held, so neither the remote nor the player has a release to report.
    EXPECT_FALSE(tv->GetButtonUp("Pause"));
}

// A controller through SDL itself (its virtual joystick), as a player plugs one in.
TEST_F(MappingTest, AnSdlControllerFocusesGetsTheLayoutAndLosesFocusWhenUnplugged) {
    // Set before the controllers are enabled, because SDL consults this hint when its joystick
    // drivers start.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (!In().EnableControllers()) GTEST_SKIP() << "SDL game controllers cannot start here";
    Frame();  // controllers already plugged in connect first
    if (!In().GetControllers().empty()) GTEST_SKIP() << "a controller is plugged into this machine";
    mapping->alternativeControls(true);
    // Drops whatever was raised so far, so the expected single true belongs to the virtual pad.
    events.clear();

    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version field does not match.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The counts cover SDL's whole controller enums, so SDL_CONTROLLER_BUTTON_DPAD_UP below is a
    // valid button index on this device.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test opens its own handle because setting a virtual button needs one. The index is a
    // device index and is used again to detach the pad.
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr);
    Frame();
    ASSERT_EQ(In().GetControllers().size(), 1u);
    const int id = In().GetControllers()[0].info.id;
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_EQ(Player()->GetJoystickMapLayout(id, "Default"), "NonAnalog");

    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    Frame();
    EXPECT_FLOAT_EQ(mapping->GetAxisRaw("Vertical"), 1.0f) << "the d-pad walks in the alternative layout";
    EXPECT_TRUE(mapping->hasBeenInput());

    // The test's handle is closed before the device is detached; the next Frame then handles the
    // removal like an unplugged pad.
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    Frame();
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mapping->isControllerFocused());
}

}  // namespace
