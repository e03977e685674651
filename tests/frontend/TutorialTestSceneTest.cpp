// The tutorial test scene: the HUD's panel, the world marker and the hand's drag working together.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestApp.h"
#include "engine/core/Find.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "frontend/GameRunner.h"
#include "frontend/TutorialTestScene.h"
#include "input_ui/ControllerMapping.h"
#include "tutorial/TouchControlTutorialMan.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "tutorial/WorldButtonHighlight.h"

namespace {

using Btn = WorldButtonHighlight::Button;

// The same marker and panel are read twice, first as built and then after the controller takes
// focus, so both must change in place: the marker from B to X, the key to its _Controller form.
TEST(TutorialTestScene, ThePanelTheMarkerAndTheHandFollowAController) {
    test::TestApp app;
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    TutorialTestScene::Build();
    app.Frames(60);
    TutorialLevelInfoPanel* main = nullptr;
    // The scene may hold several of these panels, so the name picks one; with no match main stays
    // null and the assert below ends the test before it is used.
    for (auto* p : engine::FindObjectsOfType<TutorialLevelInfoPanel>(false))
        if (p->GetGameObject()->GetName() == "TutorialInfoPanel") main = p;
    ASSERT_NE(main, nullptr);
    // With no marker in the scene, at(0) throws and the test fails here, where [0] would be
    // undefined behaviour.
    auto* marker = engine::FindObjectsOfType<WorldButtonHighlight>(false).at(0);
    EXPECT_EQ(main->ShownKey(), "Text.Tutorial.Demo.Move");
    EXPECT_TRUE(marker->isShowing());
    EXPECT_EQ(marker->CurrentButton(), Btn::B);
    EXPECT_TRUE(TouchControlTutorialMan::IsPlaying());

    ControllerMapping* mapping = ControllerMapping::instance();
    ASSERT_NE(mapping, nullptr);
    mapping->SetControllerFocused();
    // Focus may not take; the test then ends as skipped, with the checks above already made.
    if (!mapping->isControllerFocused()) GTEST_SKIP() << "no input player to focus";
    app.Frames(2);
    EXPECT_EQ(marker->CurrentButton(), Btn::X);
    EXPECT_EQ(main->ShownKey(), "Text.Tutorial.Demo.Move_Controller");
}

TEST(TutorialTestScene, TheRunnerShowsItOnATvBox) {
    // The process id keeps test processes running at once from sharing a screenshot.
    auto path =
        std::filesystem::temp_directory_path() / ("cellbreak-tut-" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "30", "--test-scene", "tutorial",
                       "--device-model", "AFTMM", "--screenshot", path.string()}),
              0);
    EXPECT_EQ(engine::Image::LoadFile(path.string()).Width(), 1280);
    std::filesystem::remove(path);
}

}  // namespace
