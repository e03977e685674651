// The small-widgets test screen: everything running at time scale 0, the panel key, the runner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "InputUiFixture.h"
#include "engine/core/Find.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "frontend/GameRunner.h"
#include "input_ui/BetterUISpriteAnimation.h"
#include "input_ui/Tooltip.h"
#include "input_ui/UIWidgetMaxSize.h"
#include "input_ui/WidgetsShowcase.h"
#include "input_ui/Ws4BasePanel.h"

namespace {

// Builds the whole widget screen once per test and lets it run for 30 frames, so that start-up and
// the panel's slide-in are over before anything is checked. The tests then look objects up by
// their path in the scene and read their state, or start the complete runner from its arguments
// and check the picture it saves.
class WidgetsShowcaseTest : public inputui::InputUiTest {
public:
    WidgetsShowcaseTest() {
        // The size is fixed before the build, so the layout and the expected positions rest on
        // 1280 x 720.
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        WidgetsShowcase::Build();
        Frame(30);
    }
    template <class T>
    T* Find(const char* path) {
        // A wrong path is recorded as a failure but does not end the test, and a missing component
        // gives null as well. Callers therefore need their own ASSERT_NE before using the result.
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST_F(WidgetsShowcaseTest, RunsOnRealTimeWhileTheGameIsPaused) {
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    auto* siren = Find<BetterUISpriteAnimation>("UI Root/Widgets/Anim_Siren_");
    ASSERT_NE(siren, nullptr);
    EXPECT_EQ(siren->GetFrameCount("normal"), 4) << "the generated frames";
    EXPECT_TRUE(siren->isPlaying());
    EXPECT_GT(siren->frameIndex(), 0);

    auto* panel = Find<Ws4BasePanel>("UI Root/SlideInPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetTransform()->GetLocalPosition().y, 120.0f) << "slid in";

    auto* capped = Find<UIWidgetMaxSize>("UI Root/Widgets/CapArea/Capped");
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->GetWidth(), 300);
    EXPECT_EQ(capped->GetHeight(), 150);

    auto* name = Find<engine::UILabel>("UI Root/Widgets/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->GetText().ends_with("...")) << name->GetText();

    auto* strip = Find<Tooltip>("UI Root/LegendContainer");
    ASSERT_NE(strip, nullptr);
    int shown = 0;
    for (auto& legend : strip->LegendList) shown += legend->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    // The key is held for one frame so that the press is seen, then released. The 40 frames after
    // it give the slide time to end, since the panel is deactivated only once it is out.
    Key(SDLK_F1, true);
    Frame();
    Key(SDLK_F1, false);
    Frame(40);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "F1 slides it out";
}

TEST(WidgetsShowcase, TheRunnerTakesItAsATestScene) {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    auto path =
        std::filesystem::temp_directory_path() / ("cellbreak-widgets-" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "30", "--test-scene", "widgets", "--screenshot",
                       path.string()}),
              0);
    EXPECT_EQ(engine::Image::LoadFile(path.string()).Width(), 1280);
    std::filesystem::remove(path);
}

}  // namespace
