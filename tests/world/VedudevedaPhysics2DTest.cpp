// The shared-buffer queries: a crowd of colliders beyond the buffers' size, and each buffer kept apart.
#include <gtest/gtest.h>

#include <set>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "world/VedudevedaPhysics2D.h"

namespace {

TEST(VedudevedaPhysics2DTest, FortyHitsReportThirtyTwoIntoTheSharedBuffers) {
    test::TestApp app;
    // 40 small boxes in a row along x, 1 unit apart.
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Box" + std::to_string(i));
        go->GetTransform()->SetPosition({static_cast<float>(i) + 0.5f, 0.0f, 0.0f});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    }
    app.Frames(1);
    using P = VedudevedaPhysics2D;
    EXPECT_EQ(P::RaycastAll({-1.0f, 0.0f}, {1.0f, 0.0f}), 32);
    EXPECT_EQ(P::LinecastAll({-1.0f, 0.0f}, {41.0f, 0.0f}, P::kDefaultLayers), 32);
    // Nearest first: the buffer holds the first 32 boxes along the line.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(P::RaycastHitList[static_cast<size_t>(i)].collider->GetName(), "Box" + std::to_string(i));
    EXPECT_EQ(P::RaycastAll({-1.0f, 0.0f}, {1.0f, 0.0f}, 10.0f), 9) << "boxes 0 to 8 start within 10";

    EXPECT_EQ(P::OverlapAreaAll({0.0f, -1.0f}, {40.0f, 1.0f}), 32);
    std::set<const engine::Collider2D*> distinct(P::ColliderOverlapList.begin(),
                                                 P::ColliderOverlapList.end());
    EXPECT_EQ(distinct.size(), 32u) << "32 different colliders";
    EXPECT_EQ(P::OverlapCircleAll({20.0f, 0.0f}, 30.0f, P::kDefaultLayers, -1.0f, 1.0f), 32);
    // A ray query leaves the overlap buffer alone.
    EXPECT_EQ(P::OverlapAreaAll({0.0f, -1.0f}, {2.0f, 1.0f}, P::kDefaultLayers, -1.0f), 2);
    const engine::Collider2D* first = P::ColliderOverlapList[0];
    EXPECT_EQ(P::RaycastAll({-1.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, P::kDefaultLayers, -1.0f, 1.0f), 32);
    EXPECT_EQ(P::ColliderOverlapList[0], first);
    // Depths outside the boxes' z find nothing; a zero direction hits nothing.
    EXPECT_EQ(P::OverlapAreaAll({0.0f, -1.0f}, {40.0f, 1.0f}, P::kDefaultLayers, 1.0f, 2.0f), 0);
    EXPECT_EQ(P::RaycastAll({-1.0f, 0.0f}, {0.0f, 0.0f}), 0);
}

}  // namespace
