// The level scene's on-screen controls: loaded from the scene, played on a desktop, and pictured in
// every control scheme (PNGs written to screenshots/ in the build tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "VirtualControlsFixture.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/FadeIn.h"
#include "frontend/GameRunner.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/UICameraHelper.h"
#include "input_ui/VirtualAnalog.h"
#include "input_ui/VirtualContextButtonMan2.h"
#include "input_ui/VirtualDpad.h"
#include "input_ui/VirtualTouch.h"
#include "input_ui/VirtualWorkoutButtonMan.h"

namespace {

using engine::InputEvent;
using engine::Vector2;

// Fixture that plays the real GameScene rather than controls built by hand. Its constructor loads
// the scene, switches the UI camera on and leaves vi and probe ready. Tests then queue keys or
// mouse events, run frames and read the results through PlatformInput or the controls themselves.
class LevelControls : public inputui::InputUiTest {
public:
    // The data folder and the screen size are set before the scene is loaded, so the load and the
    // first frame already see both. At 1280 by 720 the later tests can state distances in screen
    // pixels.
    LevelControls() {
        engine::Files::SetDataFolderOverride(m_Folder / "data");
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        engine::SceneManager::LoadScene("GameScene");
        Frame(1);
        // The level's UI camera starts switched off; the map loader switches it on once the
        // level has loaded, which this scene-only test does itself.
        for (engine::UICamera* ui : engine::FindObjectsOfType<engine::UICamera>(true))
            ui->GetGameObject()->GetComponent<engine::Camera>()->SetEnabled(true);
        Frame(1);
        // Stored unchecked, because a fatal ASSERT cannot be used in a constructor. The tests
        // therefore assert vi before they use it.
        vi = VirtualInputs::Instance();
        // The probe runs its each callback during the frames, so a test can sample input answers
        // that last a single frame and would be gone once Frame returns.
        probe = engine::GameObject::Create("Probe")->AddComponent<controls::Probe>();
    }
    ~LevelControls() override { engine::Files::SetDataFolderOverride(""); }

    // Turns a control's world position into screen pixels through the UI camera. The path is
    // relative to the VirtualInputs object and must exist. A function that returns a value cannot
    // use ASSERT, so EXPECT names the path in the report.
    Vector2 ScreenOf(const char* path) {
        engine::Transform* t = vi->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return UICameraHelper::Instance()->GetCamera()->WorldToScreenPoint(t->GetPosition());
    }
    // Only queues the move; the controls react to it when the next Frame runs. Several events may
    // be queued for the same frame, and the tests rely on that to move and press together.
    void MouseTo(Vector2 at) {
        InputEvent e;
        e.type = InputEvent::Type::MouseMove;
        e.x = at.x;
        e.y = at.y;
        In().Queue(e);
    }
    // Sets no position on the event, so a test queues MouseTo first to say where the press lands.
    // Code 0 is the button that the tests use as a finger.
    void MouseButton(bool down) {
        InputEvent e;
        e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
        e.code = 0;
        In().Queue(e);
    }

    VirtualInputs* vi = nullptr;
    controls::Probe* probe = nullptr;
};

TEST_F(LevelControls, TheSceneHoldsEveryGroupUnderItsUiRoot) {
    ASSERT_NE(vi, nullptr) << "the scene includes Prefabs/UI/VirtualControls";
    EXPECT_EQ(vi->GetTransform()->GetParent()->GetGameObject()->GetName(), "UI Root");
    EXPECT_NE(vi->layoutLayer.Get(), nullptr);
    EXPECT_NE(vi->mDPad.Get(), nullptr);
    EXPECT_NE(vi->mAnalogStick.Get(), nullptr);
    EXPECT_NE(vi->mButtonMan.Get(), nullptr);
    EXPECT_NE(vi->mTouch.Get(), nullptr);
    EXPECT_NE(vi->mContextButtonMan.Get(), nullptr);
    EXPECT_NE(vi->mHudButtonMan.Get(), nullptr);
    EXPECT_NE(vi->mWorkoutButtonMan.Get(), nullptr);
    // Context buttons and their positioners come in equal numbers, so each button can have a place
    // of its own.
    EXPECT_EQ(vi->mContextButtonMan->m_ButtonPositioners.size(),
              vi->mContextButtonMan->m_VirtualButtons.size());
    EXPECT_EQ(vi->currentControlScheme(), VirtualInputs::ControlScheme::VirtualButtons) << "authored Analog";
    // The fall-through object gets the presses that hit no widget. Were it anything but the touch
    // area, a press on the bare world would not be seen as a touch.
    EXPECT_EQ(engine::UICamera::GetFallThrough(), vi->mTouch->GetGameObject());
    // Fatal, because the two lines below go through the instance.
    ASSERT_NE(UICameraHelper::Instance(), nullptr);
    EXPECT_NE(UICameraHelper::Instance()->GetCamera(), nullptr);
    EXPECT_EQ(UICameraHelper::Instance()->GetRootTransform()->GetGameObject()->GetName(), "UI Root");
    // Every control lies on the screen.
    for (const char* path : {"Layout/AnalogStick", "Layout/Buttons/Action", "Layout/Buttons/OpenNPCStats",
                             "Layout/HudButtons/Pause", "Layout/HudButtons/Craft"}) {
        // This looks at the object's position alone, not at its extent. Whether whole rectangles
        // fit is checked by the test for all window sizes further down.
        Vector2 p = ScreenOf(path);
        EXPECT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << path << " at " << p.x << ", " << p.y;
    }
}

TEST_F(LevelControls, TheKeyboardAndTheMouseDriveTheFacadeOnTheDesktop) {
    ASSERT_NE(vi, nullptr);
    float horizontal = 0.0f;
    bool pauseUp = false, actionDown = false;
    // The axis is overwritten in every frame, so it holds the latest value. The two button flags
    // latch instead, since a press or release edge is reported for one frame and could otherwise
    // be missed when several frames run before the check.
    probe->each = [&] {
        horizontal = PlatformInput::GetAxisRaw("Horizontal");
        pauseUp = pauseUp || PlatformInput::GetButtonUp("Pause");
        actionDown = actionDown || PlatformInput::GetButtonDown("Action");
    };
    // Keys: D walks right, Space is the action.
    Key(SDLK_d, true);
    // Both keys go into the same frame, so walking and acting are shown to work together.
    Key(SDLK_SPACE, true);
    Frame();
    EXPECT_FLOAT_EQ(horizontal, 1.0f);
    EXPECT_TRUE(actionDown);
    Key(SDLK_d, false);
    Key(SDLK_SPACE, false);
    Frame();
    EXPECT_FLOAT_EQ(horizontal, 0.0f);

    // The keys hid the controls; a click anywhere brings them back. The mouse then drags the
    // stick to the left and clicks the HUD's pause button.
    EXPECT_FALSE(vi->layoutLayer->GetGameObject()->ActiveSelf());
    // Taken while the layout is switched off; the position can still be read then. The first click
    // here only brings the controls back, so a second press at the same point is needed to take
    // hold of the stick.
    const Vector2 stick = ScreenOf("Layout/AnalogStick/Base");
    MouseTo(stick);
    MouseButton(true);
    Frame();
    MouseButton(false);
    Frame();
    EXPECT_TRUE(vi->layoutLayer->GetGameObject()->ActiveSelf());
    MouseTo(stick);
    MouseButton(true);
    Frame();
    // 32 pixels to the left read as -0.5, so the stick's reach in the scene has to equal 64 screen
    // pixels at this size. A change of the layout's reach or scale shows up here.
    MouseTo(stick + Vector2{-32.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(horizontal, -0.5f);
    // A key pressed meanwhile wins where it is stronger.
    Key(SDLK_RIGHT, true);
    // The key gives +1 and the stick still gives -0.5. The answer is the one of larger magnitude,
    // +1, and not their sum, which would be +0.5.
    Frame();
    EXPECT_FLOAT_EQ(horizontal, 1.0f);
    Key(SDLK_RIGHT, false);
    MouseButton(false);
    // Two frames, because the knob goes home in the first frame without touches, which comes after
    // the frame that handles the release.
    Frame(2);
    EXPECT_FLOAT_EQ(horizontal, 0.0f);
    MouseTo(ScreenOf("Layout/HudButtons/Pause"));
    MouseButton(true);
    Frame();
    MouseButton(false);
    Frame();
    EXPECT_TRUE(pauseUp);
}

// The controls' places on screen: the stick (or the d-pad) and the HUD buttons as wholes, each
// fixed button, each place of a context button. Every one lies on the screen and none overlaps
// another, at every shape of window from a tall phone to a wide monitor, in both schemes.
TEST_F(LevelControls, TheControlsFitTheScreenWithoutOverlapAtEverySize) {
    ASSERT_NE(vi, nullptr);
    struct Size {
        int w, h;
    };
    // Corners 0 and 2 are diagonal opposites. Taking the minimum and maximum of each coordinate
    // gives a proper rectangle whichever way the screen's y axis runs relative to the world's.
    auto screenRect = [&](const engine::GameObject* go) {
        engine::Vector3 c[4];
        go->GetComponent<engine::UIWidget>()->GetWorldCorners(c);
        const engine::UICamera* cam = UICameraHelper::Instance()->GetCamera();
        const Vector2 a = cam->WorldToScreenPoint(c[0]), b = cam->WorldToScreenPoint(c[2]);
        return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y));
    };
    for (const Size size : {Size{400, 700}, Size{1280, 720}, Size{1920, 864}, Size{1280, 400}, Size{320, 568},
                            Size{720, 1280}, Size{1024, 768}, Size{2560, 1080}}) {
        for (int scheme : {0, 1}) {
            SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ", scheme " +
                         std::to_string(scheme));
            // The renderer and the input each get the size. With only one of them changed,
            // pictures and pointer positions would refer to different screens.
            engine::RenderModule::Get()->SetScreenSize(size.w, size.h);
            In().SetScreenSize(size.w, size.h);
            VirtualInputs::SetCurrentControlScheme(scheme, false);
            Frame(2);
            // Brings the layout up to date for the new size before any corners are read;
            // rectangles left from the previous size would make the checks below meaningless.
            engine::UIModule::Get()->LayoutNow();
            std::vector<std::pair<std::string, engine::Rect>> places;
            // Hidden places are left out, since they can neither overlap nor leave the screen. The
            // ASSERT inside returns from this lambda alone: a missing path fails the test, but the
            // loop goes on with the other places.
            auto add = [&](const std::string& path) {
                engine::Transform* t = vi->GetTransform()->Find(path);
                ASSERT_NE(t, nullptr) << path;
                if (t->GetGameObject()->ActiveInHierarchy())
                    places.emplace_back(path, screenRect(t->GetGameObject()));
            };
            add(scheme == 0 ? "Layout/AnalogStick" : "Layout/Dpad");
            add("Layout/HudButtons");
            if (scheme == 0) {
                for (const char* b : {"Action", "Fight", "Pickup", "Use", "Discard", "OpenNPCStats"})
                    add(std::string("Layout/Buttons/") + b);
            } else {
                for (int k = 0; k < 4; ++k) add("Layout/ContextButtons/Positioner" + std::to_string(k));
            }
            // Keeps the checks below from passing on an almost empty list. Scheme 0 can add 8
            // places (stick, HUD, six buttons) and scheme 1 can add 6 (d-pad, HUD, four
            // positioners).
            ASSERT_GE(places.size(), 5u);
            for (size_t i = 0; i < places.size(); ++i) {
                const engine::Rect& r = places[i].second;
                // Half a pixel of slack on every side absorbs rounding in the layout and the
                // projection.
                EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= size.w + 0.5f &&
                            r.yMax() <= size.h + 0.5f)
                    << places[i].first << " leaves the screen";
                // Starting at i + 1 compares each pair once and never a place with itself.
                for (size_t j = i + 1; j < places.size(); ++j) {
                    const engine::Rect& o = places[j].second;
                    // Two places overlap when they share more than half a pixel on both axes. With
                    // r ending at x = 100, a neighbour starting at 99.6 counts as touching, while
                    // one starting at 99 overlaps if their heights meet as well.
                    const bool overlap = r.xMin() < o.xMax() - 0.5f && o.xMin() < r.xMax() - 0.5f &&
                                         r.yMin() < o.yMax() - 0.5f && o.yMin() < r.yMax() - 0.5f;
                    EXPECT_FALSE(overlap) << places[i].first << " overlaps " << places[j].first;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- pictures

struct Picture {
    // Serves both as the test's name suffix and in the PNG's file name, so it must be unique and
    // made of characters that gtest accepts in test names.
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything; what they need comes
    // in as vi.
    void (*setUp)(VirtualInputs& vi);
};
// gtest finds this by its name and the argument's type, and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.name;
}

class ControlsPicture : public LevelControls, public ::testing::WithParamInterface<Picture> {};

TEST_P(ControlsPicture, IsDrawnOffScreen) {
    ASSERT_NE(vi, nullptr);
    // The level as the player sees it once the intro's cover is gone.
    ASSERT_NE(FadeIn::GetInstance(), nullptr);
    FadeIn::GetInstance()->FadeEnd();
    // A floor-coloured world camera behind the UI, so the see-through parts read as they will.
    auto* world = engine::GameObject::Create("World Camera")->AddComponent<engine::Camera>();
    world->SetDepth(-1.0f);
    // The value is read as red, green, blue and alpha: 0x7D, 0x81, 0x8A and a fully opaque 0xFF.
    world->SetBackgroundColor(engine::Color::FromRGBA32(0x7D818AFF));
    GetParam().setUp(*vi);
    // Thirty frames are half a second at 1/60 s each, which gives fades started by setUp time to
    // finish. The stick's own fade-out, for comparison, takes about seven.
    Frame(30);
    engine::UIModule::Get()->LayoutNow();
    engine::Image img = engine::RenderModule::Get()->RenderScreenToImage();
    ASSERT_EQ(img.Width(), 1280);
    // Relative to the working directory of the test run. A folder that already exists is no error,
    // so the picture tests may run in any order.
    std::filesystem::create_directories("screenshots");
    const std::string path = std::string("screenshots/controls-") + GetParam().name + ".png";
    EXPECT_TRUE(img.SavePNG(path)) << path;

    // Something of the controls is drawn in the bottom-right corner in every scheme.
    int drawn = 0;
    // The centre pixel stands for the bare floor, so no scheme may draw anything there; otherwise
    // the comparison below would count the wrong pixels.
    const engine::Color32 floor = img.GetPixel(640, 360);
    // Samples a 240 by 240 square that ends 60 pixels short of the right and bottom edges. Steps
    // of 4 give 60 x 60 = 3600 samples, so more than 200 drawn ones means that roughly a
    // eighteenth of the square differs from the floor.
    for (int y = 720 - 300; y < 720 - 60; y += 4) {
        for (int x = 1280 - 300; x < 1280 - 60; x += 4) drawn += !(img.GetPixel(x, y) == floor);
    }
    EXPECT_GT(drawn, 200) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ControlsPicture,
    ::testing::Values(
        Picture{"VirtualButtons", [](VirtualInputs&) { VirtualInputs::SetCurrentControlScheme(0, false); }},
        Picture{"VirtualButtonsDpad",
                [](VirtualInputs& vi) {
                    // The numbered schemes are not enough for this picture: it pairs the d-pad
                    // with the fixed buttons, so the two modes are set directly.
                    vi.SetMode(VirtualInputs::DirectionInputs::DPad, VirtualInputs::InteractInputs::Fixed,
                               false);
                }},
        Picture{"Touch", [](VirtualInputs&) { VirtualInputs::SetCurrentControlScheme(1, false); }},
        Picture{"TouchWithOffers",
                [](VirtualInputs& vi) {
                    // Keys without a text show as themselves: short words here.
                    VirtualInputs::SetCurrentControlScheme(1, false);
                    // The offers are filled in after the scheme has been chosen and before
                    // ShowContextButtons puts them on screen.
                    vi.SetContextButton("Action", "VC_IconAction", "Talk", nullptr, true);
                    vi.SetContextButton("Use", "VC_IconUse", "Use", nullptr, false);
                    vi.SetContextButton("Fight", "VC_IconFight", "Fight", nullptr, true);
                    vi.ShowContextButtons(true, {}, false);
                }},
        Picture{"Workout",
                [](VirtualInputs& vi) {
                    VirtualInputs::SetCurrentControlScheme(1, false);
                    vi.ShowWorkoutButtons(WorkoutEnum::PunchBag);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through RunGame with a command line instead of the fixture, so it covers the test scene and
// the screenshot option from start to exit. The scratch folder has to live until the picture has
// been loaded back.
TEST(ControlsTestScreen, TheRunnerDrawsIt) {
    test::ScratchFolder folder;
    const std::string path = folder / "controls.png";
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--frames", "3", "--test-scene", "controls", "--screenshot",
                       path}),
              0);
    // No size is given on the command line, so 1280 is the runner's own default width here.
    EXPECT_EQ(engine::Image::LoadFile(path).Width(), 1280);
}

}  // namespace
