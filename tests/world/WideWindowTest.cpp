// The first prison in windows of other shapes than the one it started in: the culling of
// off-screen tiles never leaves a part of the view uncovered (the picture with culling equals the
// picture with every tile shown), whether the window is very wide, wide like a phone, or portrait.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

struct WindowShape {
    const char* name;
    int width;
    int height;
};
void PrintTo(const WindowShape& s, std::ostream* os) {
    *os << s.name << " " << s.width << "x" << s.height;
}

class WideWindow : public ::testing::TestWithParam<WindowShape> {
protected:
    WideWindow() {
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        PhysicsLayerTable::Load();
        SortingLayerTable::Load();
    }
    ~WideWindow() override {
        GameCustomisationData::bNewGame = false;
        engine::Files::SetDataFolderOverride("");
    }

    test::QuietLog m_QuietLog;
    test::ScratchFolder m_Folder;
    test::TestApp m_App;
};

int DifferingPixels(const engine::Image& a, const engine::Image& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) n += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
    }
    return n;
}

TEST_P(WideWindow, CullingLeavesNoPartOfTheViewUncovered) {
    const WindowShape shape = GetParam();
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    ASSERT_NE(config, nullptr);
    config->MapsInfo[0].IsUnlocked = true;
    ASSERT_TRUE(config->SetLevelToLoad(0));
    GameCustomisationData::bNewGame = true;
    GameCustomisationData::bLoadGame = false;
    engine::SceneManager::LoadScene("MainScene");
    for (int i = 0; i < 2000 && !LoadingManager::IsLoadingFinished(); ++i) m_App.Frames(1);
    ASSERT_TRUE(LoadingManager::IsLoadingFinished());
    // Past the intro's fade, then the window takes its new shape.
    m_App.Frames(300);
    auto* render = engine::RenderModule::Get();
    render->SetScreenSize(shape.width, shape.height);
    m_App.Frames(3);
    GameWorldManager* world = GameWorldManager::GetInstance();
    ASSERT_NE(world, nullptr);

    const engine::Image culled = render->RenderScreenToImage();
    world->m_HideOffscreenTiles = false;
    world->UpdateManager();
    const engine::Image everything = render->RenderScreenToImage();
    ASSERT_EQ(culled.Width(), shape.width);
    ASSERT_EQ(culled.Height(), shape.height);
    EXPECT_EQ(DifferingPixels(culled, everything), 0)
        << "pixels the culling left uncovered (windows of " << world->m_VisibleTileExtents.x << " x "
        << world->m_VisibleTileExtents.y << " tiles either side)";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WideWindow,
                         ::testing::Values(WindowShape{"VeryWide", 1920, 540},
                                           WindowShape{"Phone", 1920, 864},
                                           WindowShape{"Portrait", 400, 700}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) { return info.param.name; });

}  // namespace
