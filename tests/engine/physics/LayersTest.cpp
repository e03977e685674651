// The 32-layer collision matrix: symmetric, above Box2D's 16 filter bits, and re-filtering
// contacts that already exist when the matrix or an object's layer changes.
#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

using engine::Physics2D;

// One ignored pair of layers; a and b may be equal. The name becomes the suffix of the test's
// name.
struct LayerPair {
    const char* name;
    int a, b;
};
// GoogleTest finds this by argument-dependent lookup and prints the pair with it when a case
// fails, so it has to stay in the namespace of LayerPair.
void PrintTo(const LayerPair& c, std::ostream* os) {
    *os << c.name << " (" << c.a << ", " << c.b << ")";
}

class MatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerPair> {};

TEST_P(MatrixTest, IgnoredPairGetsNoContactsOthersDo) {
    const LayerPair& c = GetParam();
    Physics2D::IgnoreLayerCollision(c.a, c.b);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(c.b, c.a)) << "symmetric";
    // Bit b of a's mask and bit a of b's mask are both clear; the rest of the rows stay set.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(c.a), ~(1u << c.b));
    // For the pair (0, 3) the row of layer 3 is 0xFFFFFFFE and the row of layer 0 is 0xFFFFFFF7.
    // When a equals b both checks read the same row.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(c.b), ~(1u << c.a));

    auto* zone = Box("Zone", {0, 0}, {4, 4}, true);
    zone->GetGameObject()->SetLayer(c.a);
    Watch(zone->GetGameObject())->logStay = false;
    // Picks a layer that is neither a nor b. b + 7 modulo 32 can't be b, and if it happens to be
    // a, b + 8 is taken. For (20, 31) this gives 38 % 32 = 6.
    int other = (c.b + 7) % 32 == c.a ? (c.b + 8) % 32 : (c.b + 7) % 32;
    // Both balls lie inside the zone, which spans -2 to 2, and are too far apart to touch each
    // other. Only the layer decides which one the zone reports.
    for (auto [name, layer, x] : {std::tuple{"Ignored", c.b, -1.0f}, std::tuple{"Seen", other, 1.0f}}) {
        auto* ball = Circle(name, {x, 0}, 0.25f);
        ball->GetGameObject()->SetLayer(layer);
        Body(ball->GetGameObject());
    }
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter:Seen"}));
    // Queries do not use the matrix: masks choose.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 3.0f, Physics2D::kAllLayers).size(), 3u);
}

// The pairs cover a low pair, bits 15 and 16 on either side of the 16-bit border, the top bit 31,
// and a layer ignored against itself.
INSTANTIATE_TEST_SUITE_P(Layers, MatrixTest,
                         ::testing::Values(LayerPair{"Low", 0, 3}, LayerPair{"Same", 8, 8},
                                           LayerPair{"AcrossSixteen", 15, 16}, LayerPair{"High", 20, 31},
                                           LayerPair{"HighSame", 31, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MatrixAndLayerChangesRefilterExistingContacts) {
    auto* zone = Box("Zone", {0, 0}, {4, 4}, true);
    zone->GetGameObject()->SetLayer(20);
    Watch(zone->GetGameObject())->logStay = false;
    auto* ball = Circle("Ball", {0, 0}, 0.25f);
    ball->GetGameObject()->SetLayer(25);
    Body(ball->GetGameObject());
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter:Ball"}));

    // The pair is ignored as (25, 20) and restored as (20, 25), so either argument order must
    // reach the same entry.
    Physics2D::IgnoreLayerCollision(25, 20);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerExit:Ball"}));
    Physics2D::IgnoreLayerCollision(20, 25, false);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter:Ball"})) << "enters again at the very next step";

    // Clearing bit 20 in row 30 must also clear bit 30 in row 20. Nothing exits yet, since the
    // ball is still on layer 25; its move to layer 30 ends the contact.
    Physics2D::SetLayerCollisionMask(30, ~(1u << 20));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(20, 30));
    ball->GetGameObject()->SetLayer(30);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerExit:Ball"}));
    ball->GetGameObject()->SetLayer(25);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter:Ball"}));

    // Solid bodies on ignored layers pass through each other.
    Physics2D::IgnoreLayerCollision(25, 26);
    auto* wall = Box("Wall", {3, 5}, {1, 1});
    wall->GetGameObject()->SetLayer(26);
    ball->GetTransform()->SetPosition({0, 5, 0});
    ball->GetAttachedRigidbody()->SetVelocity({10, 0});
    // 30 steps at speed 10 cover 6 units. A wall that blocked would hold the ball near x = 2.25.
    Step(30);
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 5.0f);
}

TEST_F(PhysicsTest, BadLayersAreLoggedAndIgnored) {
    // The sink has to exist before the calls whose errors it counts.
    engine::MemoryLogSink sink;
    Physics2D::IgnoreLayerCollision(3, 32);
    Physics2D::IgnoreLayerCollision(-1, 3);
    EXPECT_EQ(sink.Count(engine::LogLevel::Error), 2);
    // This needs row 3 to start with all bits set, although another test clears a bit in it.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), Physics2D::kAllLayers);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 40));
}

}  // namespace
}  // namespace physics_test
