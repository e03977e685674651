// The message-box test screen: three boxes, one of each button set, drawn off-screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestApp.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "frontend/GameRunner.h"
#include "input_ui/MessageBox.h"
#include "input_ui/MessageBoxShowcase.h"
#include "input_ui/UIPanelManager.h"

namespace {

// Builds the message-box screen and checks it from two sides: the panel stack must hold three
// boxes with the right buttons, and the rendered picture must show more than the backdrop. The
// second test reaches the same screen through the game runner and its screenshot option.
TEST(MessageBoxShowcase, ShowsOneBoxOfEachButtonSet) {
    test::TestApp app;
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    MessageBoxShowcase::Build();
    app.Frames(2);
    UIPanelManager* m = UIPanelManager::Instance();
    // Fatal, since the loop below indexes three stack entries.
    ASSERT_EQ(m->GetStackCount(), 3);
    int buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* box = dynamic_cast<MessageBox*>(m->GetStack()[i].Get());
        ASSERT_NE(box, nullptr);
        for (auto* b : {&box->m_yes_button, &box->m_no_button, &box->m_maybe_button, &box->m_okay_button})
            buttons[i] += (*b)->ActiveSelf();
    }
    EXPECT_EQ(buttons[0], 2);
    EXPECT_EQ(buttons[1], 3);
    EXPECT_EQ(buttons[2], 1);
    engine::Image img = engine::RenderModule::Get()->RenderScreenToImage();
    EXPECT_NE(img.GetPixel(640, 300), img.GetPixel(640, 560)) << "the middle box over the backdrop";
}

TEST(MessageBoxShowcase, TheRunnerTakesItAsATestScene) {
    auto path =
        std::filesystem::temp_directory_path() / ("cellbreak-mb-" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "2", "--test-scene", "messagebox",
                       "--screenshot", path.string()}),
              0);
    // Loading the file proves that a readable screenshot was written.
    EXPECT_EQ(engine::Image::LoadFile(path.string()).Width(), 1280);
    std::filesystem::remove(path);
}

}  // namespace
