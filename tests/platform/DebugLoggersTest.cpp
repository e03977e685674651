// The developers' on-screen logs: lines, the window and its scrolling, the show chord, the camera.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "platform/DebugStepLogger.h"
#include "platform/TrackedDebugLogger.h"

namespace {

// Drives the two on-screen logs through a running test app and checks the text they build. A test
// adds entries, runs frames so that the log rebuilds its window, then reads either
// m_DebugStringBuilder, which holds the <color> markup, or the label, which holds the same text in
// bracket codes. Keys go in as queued events, so scrolling and hiding take the path of real input.
// The logs are reached through their static Instance(), and order matters throughout: a change
// shows in the text after a further frame. The last test checks the two colour helpers without an
// app.
class Loggers : public ::testing::Test {
protected:
    void SetUp() override { engine::LayerMask::SetLayerName(24, "DEBUG"); }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    void Frames(int n) { m_App.Frames(n); }
    // Runs one frame per event, so a press and its release land in different frames and the app
    // sees both edges.
    void Key(SDL_Keycode key, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
        e.code = key;
        engine::InputModule::Get()->Queue(e);
        Frames(1);
    }
    // A press and release; the frame after shows the text built from the new window.
    void Release(SDL_Keycode key) {
        Key(key, true);
        Key(key, false);
        Frames(1);
    }
    // Both ends are inclusive: Lines(15, 44) gives 30 lines, the height of the window. The green
    // is the colour of LogLevel::DebugLog, so the scrolling tests add their entries at that level.
    static std::string Lines(int from, int to) {
        std::string out;
        for (int i = from; i <= to; ++i) out += "<color=#00ff00>" + std::to_string(i) + "</color>\n";
        return out;
    }
    // Expected when the window includes the first entry; kFooter likewise when it includes the
    // last. A window in the middle has neither.
    static constexpr const char* kHeader =
        "<color=cyan>================ TOP ================ TOP ================</color>\n";
    static constexpr const char* kFooter =
        "<color=cyan>================ END ================ END ================</color>\n";

    // As a member it is built before SetUp and destroyed after TearDown, so the engine is up
    // during both.
    test::TestApp m_App;
};

TEST_F(Loggers, RepeatsShowOnceWithTheirCountInTheLastLevelsColour) {
    DebugStepLogger* log = DebugStepLogger::Instance();
    ASSERT_NE(log, nullptr);
    Frames(2);
    EXPECT_FALSE(log->IsEnabled()) << "no per-frame work before the first add";
    EXPECT_EQ(log->m_DebugOutput->GetText(), " - ");
    log->AddDebugText("door", LogLevel::DebugLog);
    // The level is not part of what makes an entry a repeat: three levels give one line, counted
    // to 3 and coloured by the last call, red for ErrorLog.
    log->AddDebugText("door", LogLevel::WarningLog);
    log->AddDebugText("door", LogLevel::ErrorLog);
    // 0.5 * 255 = 127.5 is cut to 127, hence 7F in the expected FF7F00. The alpha of 0.3 leaves no
    // trace in the code.
    log->AddDebugText("once", engine::Color{1.0f, 0.5f, 0.0f, 0.3f});
    // A raw 9 cast to the enum still gets a colour, the yellow expected below.
    log->AddDebugText("odd", static_cast<LogLevel>(9));
    Frames(1);
    EXPECT_EQ(log->m_DebugStringBuilder, std::string(kHeader) +
                                             "<color=red>door - 3</color>\n"
                                             "<color=#FF7F00>once</color>\n"
                                             "<color=yellow>odd</color>\n" +
                                             kFooter);
    EXPECT_EQ(log->m_DebugOutput->GetText(),
              "[00FFFF]================ TOP ================ TOP ================[-]\n"
              "[FF0000]door - 3[-]\n[FF7F00]once[-]\n[FFFF00]odd[-]\n"
              "[00FFFF]================ END ================ END ================[-]\n");

    // An empty log is at its first and last line at once, so header and footer appear together
    // with nothing between.
    log->ClearLog();
    Frames(1);
    EXPECT_EQ(log->m_DebugStringBuilder, std::string(kHeader) + kFooter) << "a cleared log keeps running";
}

TEST_F(Loggers, TrackedTitlesKeepTheirPlaceAndADeletedPlaceIsReused) {
    TrackedDebugLogger* log = TrackedDebugLogger::Instance();
    ASSERT_NE(log, nullptr);
    log->AddTrackedDebugText("a", "1", LogLevel::DebugLog);
    log->AddTrackedDebugText("b", "2", LogLevel::WarningLog);
    log->AddTrackedDebugText("c", "3", LogLevel::ErrorLog);
    // A title in use is overwritten where it stands: "a" stays first and takes the new text and
    // colour.
    log->AddTrackedDebugText("a", "4", engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    // Frees the middle place without moving "c" up. "d" then fills it, which gives the order a, d,
    // c.
    log->DeleteTrackedDebugText("b");
    log->DeleteTrackedDebugText("missing");
    log->AddTrackedDebugText("d", "5", LogLevel::ExceptionLog);
    Frames(1);
    EXPECT_EQ(log->m_DebugStringBuilder,
              "<color=cyan>================ START TRACKED DEBUG ================</color>\n"
              "<color=#0000FF>a : 4</color>\n"
              "<color=white>d : 5</color>\n"
              "<color=red>c : 3</color>\n"
              "<color=cyan>================= END TRACKED DEBUG =================</color>\n");
}

TEST_F(Loggers, TheWindowScrollsByFiveAndDoublePressesJumpToTheEnds) {
    DebugStepLogger* log = DebugStepLogger::Instance();
    // The texts differ on purpose, as equal ones would merge into one counted line. With 45
    // entries and 30 shown, the locked window starts at 45 - 30 = 15.
    for (int i = 0; i < 45; ++i) log->AddDebugText(std::to_string(i), LogLevel::DebugLog);
    Frames(1);
    EXPECT_EQ(log->m_DebugStringBuilder, Lines(15, 44) + kFooter) << "locked to the end";

    // One step up moves the start from 15 to 10 and releases the lock, so the window covers 10 to
    // 39.
    Release(SDLK_q);
    EXPECT_FALSE(log->m_AutoLockToLastLine);
    EXPECT_EQ(log->m_DebugStringBuilder, Lines(10, 39)) << "up by 5: neither header nor footer";
    Release(SDLK_q);
    EXPECT_EQ(log->m_DebugStringBuilder, kHeader + Lines(0, 29)) << "a second press within 0.2 s";

    Frames(20);  // the up window has run out
    Release(SDLK_e);
    EXPECT_EQ(log->m_CurrentStartDisplay, 5);
    EXPECT_FALSE(log->m_AutoLockToLastLine);
    // The waits keep these presses single. The start goes 5, 10, 15, and at 15 the window of 30
    // covers the last entry, which locks it again.
    Frames(20);
    Release(SDLK_e);
    Frames(20);
    Release(SDLK_e);
    EXPECT_TRUE(log->m_AutoLockToLastLine) << "reaching the end locks on again";
    EXPECT_EQ(log->m_DebugStringBuilder, Lines(15, 44) + kFooter);

    Frames(20);
    Release(SDLK_q);
    Release(SDLK_e);
    Release(SDLK_e);
    EXPECT_TRUE(log->m_AutoLockToLastLine) << "a double press down";
}

TEST_F(Loggers, PausedTimeKeepsADoublePressWindowOpen) {
    DebugStepLogger* log = DebugStepLogger::Instance();
    for (int i = 0; i < 45; ++i) log->AddDebugText(std::to_string(i), LogLevel::DebugLog);
    Frames(1);
    // The double-press window is counted in scaled time, so at scale 0 the 60 frames below do not
    // use it up. The second press therefore jumps to 0; as a single press it would step from 10 to
    // 5.
    engine::Time::SetTimeScale(0.0f);
    Release(SDLK_q);
    Frames(60);
    Release(SDLK_q);
    EXPECT_EQ(log->m_CurrentStartDisplay, 0);
}

TEST_F(Loggers, TheChordScrollsThenHides) {
    DebugStepLogger* log = DebugStepLogger::Instance();
    for (int i = 0; i < 45; ++i) log->AddDebugText(std::to_string(i), LogLevel::DebugLog);
    Frames(1);
    Key(SDLK_PERIOD, true);  // ExerciseRight, which rises over some frames
    Frames(30);
    // With the chord held, Q still scrolls, 15 to 10, and then hides the log as well. Both effects
    // of the one press are checked.
    Release(SDLK_q);
    EXPECT_FALSE(log->m_bShow);
    EXPECT_EQ(log->m_CurrentStartDisplay, 10);
    EXPECT_FALSE(log->m_DebugOutput->GetGameObject()->ActiveSelf());
    // Lets the double-press window of the first Q run out, so the second one is a single press.
    Frames(20);
    Release(SDLK_q);
    EXPECT_TRUE(log->m_bShow);
    EXPECT_EQ(log->m_CurrentStartDisplay, 10) << "no scrolling while hidden";
    Key(SDLK_PERIOD, false);
}

TEST_F(Loggers, BothLogsShareOneDebugCamera) {
    DebugStepLogger* steps = DebugStepLogger::Instance();
    TrackedDebugLogger* tracked = TrackedDebugLogger::Instance();
    ASSERT_TRUE(steps && tracked);
    EXPECT_EQ(DebugStepLogger::Instance(), steps);
    engine::Camera* camera = DebugStepLogger::DebugTextCamera.Get();
    ASSERT_NE(camera, nullptr);
    // The camera is held by DebugStepLogger's static alone and sits on its object; the tracked log
    // adds none of its own.
    EXPECT_EQ(TrackedDebugLogger::DebugTextCamera.Get(), nullptr);
    EXPECT_EQ(tracked->GetGameObject()->GetComponent<engine::Camera>(), nullptr);
    EXPECT_EQ(camera->GetGameObject(), steps->GetGameObject());
    EXPECT_EQ(camera->GetClearFlags(), engine::Camera::ClearFlags::Nothing);
    // The mask is the single bit of layer 24, the index that SetUp named "DEBUG". The two numbers
    // have to change together.
    EXPECT_EQ(camera->GetCullingMask(), 1u << 24);
    EXPECT_EQ(camera->GetDepth(), 10.0f);
    EXPECT_EQ(steps->GetGameObject()->GetLayer(), 24);

    // A second component elsewhere removes itself.
    auto* copy = engine::GameObject::Create("Copy")->AddComponent<DebugStepLogger>();
    Frames(1);
    EXPECT_EQ(DebugStepLogger::Instance(), steps);
    // The component goes but its object stays, since the result of Find is dereferenced here. The
    // lookup is by name because the copy pointer may no longer be valid after the frame.
    EXPECT_EQ(engine::GameObject::Find("Copy")->GetComponent<DebugStepLogger>(), nullptr);
    (void)copy;
}

TEST(DebugLogColours, HexAndToolkitCodes) {
    struct Case {
        engine::Color colour;
        const char* hex;
    };
    // Channels are cut to whole numbers and not clamped: 2.0 gives 510, which is 1FE, so that code
    // has seven digits. Alpha is ignored.
    for (const Case& c :
         {Case{{1.0f, 0.5f, 0.0f, 0.0f}, "#FF7F00"}, Case{{0.0f, 0.0f, 0.0f, 1.0f}, "#000000"},
          Case{{2.0f, 0.0f, 0.0f, 1.0f}, "#1FE0000"}})
        EXPECT_EQ(OnScreenDebugLog::GetHexFromColor(c.colour), c.hex);

    struct Text {
        const char* in;
        const char* out;
    };
    // A code of seven digits is dropped along with its closing tag, and so is a closing tag with
    // no opener. An opening tag that is cut short stays as plain text.
    for (const Text& t :
         {Text{"<color=orange>a</color>", "[FFA500]a[-]"}, Text{"<color=#1fe0000>a</color>b", "ab"},
          Text{"<color=white><color=#ab12cd>a</color></color>", "[FFFFFF][AB12CD]a[-][-]"},
          Text{"x</color><color=", "x<color="}})
        EXPECT_EQ(OnScreenDebugLog::ToToolkitColours(t.in), t.out) << t.in;
}

}  // namespace
