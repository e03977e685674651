// The first prison in windows of other shapes than the one it started in: the culling of
// off-screen tiles never leaves a part of the view uncovered (the picture with culling equals the
// picture with every tile shown), whether the window is very wide, wide like a phone, or portrait,
// and wherever the camera stands: at the map's corners, between tiles, or trailing the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "world/CameraFollowCharacter.h"
#include "world/GameWorldManager.h"
#include "world/MainCamera.h"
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
    // The picture as culled against the one with every tile shown; culling then comes back.
    auto expectCovered = [&](const std::string& where) {
        const engine::Image culled = render->RenderScreenToImage();
        world->m_HideOffscreenTiles = false;
        world->UpdateManager();
        const engine::Image everything = render->RenderScreenToImage();
        world->m_HideOffscreenTiles = true;
        world->UpdateManager();
        ASSERT_EQ(culled.Width(), shape.width);
        ASSERT_EQ(culled.Height(), shape.height);
        EXPECT_EQ(DifferingPixels(culled, everything), 0)
            << "pixels the culling left uncovered " << where << " (windows of "
            << world->m_VisibleTileExtents.x << " x " << world->m_VisibleTileExtents.y
            << " tiles either side)";
    };
    expectCovered("following the player");

    // The camera taken by hand along the map's edges and to spots between tiles, gliding a
    // fraction of a tile a frame so the culling takes its one-tile steps on the way.
    engine::Transform* cam = MainCamera::TheTransform;
    ASSERT_NE(cam, nullptr);
    auto* follow = cam->GetGameObject()->GetComponent<CameraFollowCharacter>();
    ASSERT_NE(follow, nullptr);
    follow->SetEnabled(false);
    const engine::Vector2 lo = follow->GetLowBound(), hi = follow->GetHighBound();
    struct Spot {
        float fx, fy, dx, dy;
    };
    const Spot spots[] = {{0, 0, 0, 0},
                          {1, 0, 0, 0},
                          {1, 1, 0, 0},
                          {0, 1, 0, 0},
                          {0.5f, 0.5f, 0.49f, 0.51f},
                          {0.3f, 0.7f, 0.98f, 0.02f},
                          {0.7f, 0.2f, 0.5f, 0.5f}};
    for (const Spot& s : spots) {
        const engine::Vector3 from = cam->GetPosition();
        const float tx = lo.x > hi.x ? (lo.x + hi.x) * 0.5f : lo.x + (hi.x - lo.x) * s.fx;
        const float ty = lo.y > hi.y ? (lo.y + hi.y) * 0.5f : lo.y + (hi.y - lo.y) * s.fy;
        const engine::Vector3 to{std::floor(tx) + s.dx, std::floor(ty) + s.dy, from.z};
        const float span = std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y));
        const int steps = std::max(1, static_cast<int>(std::ceil(span / 0.3f)));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            cam->SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z});
            m_App.Frames(1);
        }
        expectCovered("with the camera at " + std::to_string(to.x) + ", " + std::to_string(to.y));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WideWindow,
                         ::testing::Values(WindowShape{"VeryWide", 1920, 540},
                                           WindowShape{"Phone", 1920, 864}, WindowShape{"Portrait", 400, 700},
                                           WindowShape{"Wide", 2400, 1080}, WindowShape{"Desktop", 1280, 720},
                                           WindowShape{"PhoneUpright", 720, 1280}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) { return info.param.name; });

}  // namespace
