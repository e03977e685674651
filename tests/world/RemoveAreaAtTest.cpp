// Gaps cut into wall and fence boxes: a 1 x 1 box replaced by a door, strips shortened at an end or split
// around the gap, thicker boxes left alone, and where the invisible doors go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTestUtil.h"
#include "framework/ExtensionMethods.h"

namespace {

class RemoveAreaAtTest : public ::testing::Test {
protected:
    // A wall box of a size at a position, under a parent, on the prison floor's solid layer.
    engine::BoxCollider2D* Wall(engine::Vector3 at, engine::Vector2 size, const char* name = "Fence") {
        engine::GameObject* go = engine::GameObject::Create(name, walls->GetTransform());
        go->SetLayer(engine::LayerMask::NameToLayer("Prison"));
        go->GetTransform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    // The invisible doors made so far.
    std::vector<engine::GameObject*> Doors() {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("MapObjects")) {
            if (go->GetName().starts_with("Door_Invisible")) out.push_back(go);
        }
        return out;
    }
    static engine::Vector3 Pos(const engine::Component* c) { return c->GetTransform()->GetPosition(); }

    worldtest::WorldLevel level;
    engine::GameObject* walls = engine::GameObject::Create("Walls");
};

TEST_F(RemoveAreaAtTest, AOneByOneBoxBecomesAnInvisibleDoorOnItsFloor) {
    engine::BoxCollider2D* box = Wall({3.5f, -2.5f, 4.0f}, {1.0f, 1.0f}, "WallBlock");
    engine::Ref<engine::GameObject> wall(box->GetGameObject());
    ExtensionMethods::RemoveAreaAt(box, {3.5f, -2.5f});
    level.app.Frames(1);
    EXPECT_FALSE(wall) << "the chipped-through block is gone";
    const auto doors = Doors();
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->GetTransform()->GetPosition(), (engine::Vector3{3.5f, -2.5f, 4.0f}))
        << "at the point, with the wall's z";
    EXPECT_EQ(doors[0]->GetTransform()->GetParent(), level.Floor(1).ObjectsLayer->GetTransform())
        << "under the objects layer of the wall's floor";

    // An object on no floor's layer gets its door at the root; nothing to replace gives none.
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    engine::GameObject* door = ExtensionMethods::CreateInvisibleDoor(stray, {1.0f, 1.0f});
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(ExtensionMethods::CreateInvisibleDoor(nullptr, {1.0f, 1.0f}), nullptr);
    EXPECT_TRUE(level.log.Contains(engine::LogLevel::Error, "no object"));
    ExtensionMethods::RemoveAreaAt(nullptr, {0.0f, 0.0f});
}

TEST_F(RemoveAreaAtTest, AFiveTileFenceCutAtItsSecondTileSplitsAroundTheGap) {
    // Tiles from the bottom: y = -4.5 (first), -3.5 (second), ..., -0.5 (fifth).
    engine::BoxCollider2D* fence = Wall({6.5f, -2.5f, 2.0f}, {1.0f, 5.0f});
    ExtensionMethods::RemoveAreaAt(fence, {6.5f, -3.5f});
    EXPECT_EQ(fence->GetSize(), (engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(Pos(fence), (engine::Vector3{6.5f, -4.5f, 2.0f})) << "the part below the gap";
    engine::GameObject* split = engine::GameObject::Find("Fence_Split");
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetTransform()->GetParent(), walls->GetTransform());
    auto* upper = split->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->GetSize(), (engine::Vector2{1.0f, 3.0f}));
    EXPECT_EQ(Pos(upper), (engine::Vector3{6.5f, -1.5f, 2.0f})) << "the part above the gap";
    const auto doors = Doors();
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->GetTransform()->GetPosition(), (engine::Vector3{6.5f, -3.5f, 2.0f}));

    // A horizontal strip split in its middle tile: widths 2 and 2 either side.
    engine::BoxCollider2D* wall = Wall({2.5f, -6.5f, 0.0f}, {5.0f, 1.0f}, "Wall");
    ExtensionMethods::RemoveAreaAt(wall, {2.5f, -6.5f});
    EXPECT_EQ(wall->GetSize(), (engine::Vector2{2.0f, 1.0f}));
    EXPECT_EQ(Pos(wall), (engine::Vector3{1.0f, -6.5f, 0.0f}));
    auto* right = engine::GameObject::Find("Wall_Split")->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(right->GetSize(), (engine::Vector2{2.0f, 1.0f}));
    EXPECT_EQ(Pos(right), (engine::Vector3{4.0f, -6.5f, 0.0f}));
}

// The map's boxes sit at their object's corner with an offset to their centre: the cut measures
// from the box itself, and each part keeps the offset.
TEST_F(RemoveAreaAtTest, ABoxOffsetFromItsObjectIsCutWhereItLies) {
    // A fence from x 10 to 15 at y -3 to -2, its object at the top-left corner.
    engine::BoxCollider2D* fence = Wall({10.0f, -2.0f, 1.0f}, {5.0f, 1.0f});
    fence->SetOffset({2.5f, -0.5f});
    const auto centre = [](const engine::BoxCollider2D* b) {
        const engine::Vector3 p = Pos(b);
        return engine::Vector2{p.x + b->GetOffset().x, p.y + b->GetOffset().y};
    };
    ExtensionMethods::RemoveAreaAt(fence, {12.5f, -2.5f});
    EXPECT_EQ(fence->GetSize(), (engine::Vector2{2.0f, 1.0f}));
    EXPECT_EQ(centre(fence), (engine::Vector2{11.0f, -2.5f})) << "tiles 10 and 11";
    EXPECT_EQ(fence->GetOffset(), (engine::Vector2{2.5f, -0.5f}));
    EXPECT_EQ(Pos(fence).z, 1.0f);
    auto* right = engine::GameObject::Find("Fence_Split")->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(right->GetSize(), (engine::Vector2{2.0f, 1.0f}));
    EXPECT_EQ(centre(right), (engine::Vector2{14.0f, -2.5f})) << "tiles 13 and 14";
    EXPECT_EQ(right->GetOffset(), (engine::Vector2{2.5f, -0.5f}));

    // Its end tile: the strip shortens from that end.
    ExtensionMethods::RemoveAreaAt(right, {14.5f, -2.5f});
    EXPECT_EQ(right->GetSize(), (engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(centre(right), (engine::Vector2{13.5f, -2.5f}));
    const auto doors = Doors();
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->GetTransform()->GetPosition(), (engine::Vector3{12.5f, -2.5f, 1.0f}));
}

TEST_F(RemoveAreaAtTest, AGapAtAnEndShortensTheStripAndThickBoxesStay) {
    struct Case {
        const char* what;
        engine::Vector2 size;
        engine::Vector2 split;  // relative to the box's centre
        engine::Vector2 sizeAfter;
        engine::Vector2 moved;  // of the box's object
    } cases[] = {
        {"vertical, bottom tile", {1.0f, 4.0f}, {0.0f, -1.5f}, {1.0f, 3.0f}, {0.0f, 0.5f}},
        {"vertical, top tile", {1.0f, 4.0f}, {0.0f, 1.5f}, {1.0f, 3.0f}, {0.0f, -0.5f}},
        {"horizontal, left tile", {3.0f, 1.0f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.5f, 0.0f}},
        {"horizontal, right tile", {3.0f, 1.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}, {-0.5f, 0.0f}},
        {"two by three", {2.0f, 3.0f}, {0.0f, 0.0f}, {2.0f, 3.0f}, {0.0f, 0.0f}},
    };
    const engine::Vector3 at{5.0f, -4.0f, 1.5f};
    for (const Case& c : cases) {
        engine::BoxCollider2D* box = Wall(at, c.size, "Strip");
        ExtensionMethods::RemoveAreaAt(box, {at.x + c.split.x, at.y + c.split.y});
        EXPECT_EQ(box->GetSize(), c.sizeAfter) << c.what;
        EXPECT_EQ(Pos(box), (at + engine::Vector3{c.moved.x, c.moved.y, 0.0f})) << c.what;
        EXPECT_EQ(engine::GameObject::Find("Strip_Split"), nullptr) << c.what;
        engine::DestroyImmediate(box->GetGameObject());
    }
    EXPECT_EQ(Doors().size(), 4u) << "a door in each cut strip, none for the thick box";
}

}  // namespace
