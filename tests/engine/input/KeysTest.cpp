// Keys: one-frame edges, the legacy code table, text input.
#include <SDL.h>
#include <gtest/gtest.h>

#include "InputTestUtil.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;
using inputtest::InputTest;
using inputtest::Play;

namespace {

// Feeds keys, controller buttons and text into the input module and reads them back through the
// static Input calls. Events come from a script, from Queue or as SDL events and take effect in
// the next frame, so a test feeds, steps a frame, then reads. Edges and text last one frame, while
// GetKey stays true from the press up to the release. LegacyCase pairs a code number with a
// script's name for the key.
struct LegacyCase {
    const char* name;
    int code;
    const char* key;  // as a script names it
};

void PrintTo(const LegacyCase& c, std::ostream* os) {
    *os << c.name;
}

class LegacyKeys : public ::testing::TestWithParam<LegacyCase> {};

// The script presses in frame 1 and releases in frame 3, so the four steps see the press, the
// hold, the release and nothing.
TEST_P(LegacyKeys, EdgesLastOneFrame) {
    const LegacyCase& c = GetParam();
    test::TestApp app;
    Play(*engine::InputModule::Get(),
         std::string("at 1 press \"") + c.key + "\"\nat 3 release \"" + c.key + "\"\n");
    const auto code = static_cast<KeyCode>(c.code);
    app.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(code)) << "went down in the frame of the press";
    EXPECT_TRUE(Input::GetKey(code));
    EXPECT_FALSE(Input::GetKeyUp(code));
    app.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(code)) << "down lasts one frame";
    EXPECT_TRUE(Input::GetKey(code)) << "still held";
    app.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(code)) << "went up in the frame of the release";
    EXPECT_FALSE(Input::GetKey(code));
    app.Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(code)) << "up lasts one frame";
}

// Two names may share a code: Escape and AC Back are both 27, Menu and Application both 319. A
// capital A still gives 97, the code of the small letter. A number in place of a name is read as
// the code itself.
INSTANTIATE_TEST_SUITE_P(
    Input, LegacyKeys,
    ::testing::Values(LegacyCase{"backspace", 8, "Backspace"}, LegacyCase{"tab", 9, "Tab"},
                      LegacyCase{"return", 13, "Return"}, LegacyCase{"escape", 27, "Escape"},
                      LegacyCase{"android_back", 27, "AC Back"}, LegacyCase{"space", 32, "Space"},
                      LegacyCase{"digit", 48, "0"}, LegacyCase{"letter_by_capital", 97, "A"},
                      LegacyCase{"letter_z", 122, "z"}, LegacyCase{"keypad_enter", 271, "Keypad Enter"},
                      LegacyCase{"up", 273, "Up"}, LegacyCase{"down", 274, "Down"},
                      LegacyCase{"right", 275, "Right"}, LegacyCase{"left", 276, "Left"},
                      LegacyCase{"f1", 282, "F1"}, LegacyCase{"left_shift", 304, "Left Shift"},
                      LegacyCase{"menu", 319, "Menu"}, LegacyCase{"application_key", 319, "Application"},
                      LegacyCase{"remote_centre", 330, "Select"}, LegacyCase{"by_number", 273, "273"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, UnknownCodesAreNeverDown) {
    Play(In(),
         "at 1 press Up\nat 1 press a\nat 1 press Escape\nat 1 press \"Left Shift\"\nat 1 press F15\n"
         "at 1 press Return\n");
    Frame();
    // Some are near misses of the held keys: a is 97, so 65, the character code of A, must stay
    // up, and so must -27 beside Escape's 27. 1 << 30 is the bit SDL sets in the codes of keys
    // without a character.
    for (int code : {0, 1, 65, 90, 200, 255, 297, 320, 323, 331, 400, -27, 1 << 30}) {
        EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(code))) << "code " << code;
        EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(code))) << "code " << code;
    }
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
}

TEST_F(InputTest, FirstControllerButtonIsCode330) {
    // a is held for two frames, down in 2 and up in 4, while b is let go after one. In frame 3
    // code 330 can therefore follow only a.
    Play(In(), "at 1 connect\nat 2 button a 2\nat 2 button b\n");
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton0));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::JoystickButton0));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
}

TEST_F(InputTest, TapWithinOneFrameIsNotLost) {
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::KeyDown;
    down.code = SDLK_ESCAPE;
    engine::InputEvent up = down;
    up.type = engine::InputEvent::Type::KeyUp;
    In().Queue(down);
    // Both events wait for the same frame. Applied at once they would leave the key up and the
    // press unseen, so the release is put off by a frame.
    In().Queue(up);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape)) << "down and up never share a frame";
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << "the release comes one frame later";
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, SdlKeysAndRepeats) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LEFT;
    In().HandleSdlEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetSdlKeyDown(SDLK_LEFT));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    // SDL marks repeats of a held key with a non-zero repeat field; the key stays held but gets no
    // new down edge.
    e.key.repeat = 1;
    In().HandleSdlEvent(e);
    Frame();
    EXPECT_FALSE(Input::GetSdlKeyDown(SDLK_LEFT)) << "key repeats are not presses";
    EXPECT_TRUE(Input::GetSdlKey(SDLK_LEFT));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    In().HandleSdlEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetSdlKeyUp(SDLK_LEFT));
}

// Text that arrives while text input is off is dropped, not kept for later: frame 2 shows only its
// own two texts, joined in order. The switch holds for SDL text events too, as the last part
// shows.
TEST_F(InputTest, TextOnlyWhileTextInputIsOn) {
    Play(In(), "at 1 text \"ignored\"\nat 2 text \"Zoë \\\"5\\\"\"\nat 2 text \"!\"\n");
    Frame();
    EXPECT_EQ(Input::InputString(), "") << "text input starts off";
    Input::StartTextInput();
    EXPECT_TRUE(Input::IsTextInputActive());
    Frame();
    EXPECT_EQ(Input::InputString(), "Zoë \"5\"!");
    Frame();
    EXPECT_EQ(Input::InputString(), "") << "text lasts one frame";
    Input::StopTextInput();
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "x", sizeof(e.text.text));
    In().HandleSdlEvent(e);
    Frame();
    EXPECT_EQ(Input::InputString(), "");
}

// A plain TEST, so no fixture creates an app. GetPlayer then gives null, which callers have to
// check for; the other calls give false, 0 or an empty string.
TEST(InputFacade, AnswersNothingWithoutAnApplication) {
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetPlayer(0), nullptr);
    EXPECT_EQ(Input::InputString(), "");
}

}  // namespace
