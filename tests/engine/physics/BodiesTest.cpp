// Rigidbodies: the step moves transforms and code moves bodies, kinematic moves, mass, sleep,
// colliders attaching to and leaving bodies, and a kinematic child carried by a dynamic parent.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode2D;
using engine::Physics2D;
using engine::RigidbodyType2D;

TEST_F(PhysicsTest, StepMovesTheTransformAndCodeMovesTheBody) {
    auto* ball = Circle("Ball", {0, 0}, 0.25f);
    ball->GetTransform()->SetPosition({0, 0, 4.0f});
    auto* rb = Body(ball->GetGameObject());
    rb->SetVelocity({1, 0});
    rb->SetAngularVelocity(90.0f);
    // Fifty steps of 0.02 s make one second, so a speed of 1 ends at x = 1. The spin loses a
    // little in each step, so the angle sums to about 87.75 degrees and not to 90.
    Step(50);
    Vector3 p = ball->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_EQ(p.z, 4.0f) << "z is kept";
    // Angular drag 0.05: the speed falls by 1 / (1 + 0.02 * 0.05) each step.
    EXPECT_NEAR(ball->GetTransform()->GetRotation(), 87.75f, 0.05f);

    // Only the transform is written here, and no step runs before the two checks. The velocity of
    // 1 outlives the jump, so the next step adds 1 * 0.02 to x.
    ball->GetTransform()->SetPosition({-5, 2, 4});
    EXPECT_EQ(rb->GetPosition(), Vector2(-5, 2)) << "a teleport reaches the body before the next step";
    EXPECT_EQ(Physics2D::OverlapPointAll({-5, 2}).size(), 1u);
    Step();
    EXPECT_NEAR(ball->GetTransform()->GetPosition().x, -5.0f + 0.02f, 1e-4f) << "velocity kept";

    // The body still turns at about 85 degrees per second at this point, so only the freeze can
    // hold the angle exactly equal over ten steps.
    rb->SetFreezeRotation(true);
    float turn = ball->GetTransform()->GetRotation();
    Step(10);
    EXPECT_EQ(ball->GetTransform()->GetRotation(), turn);
}

TEST_F(PhysicsTest, MovePositionReachesTheTargetInOneStep) {
    auto* cart = Box("Cart", {0, 0}, {0.5f, 0.5f});
    auto* rb = Body(cart->GetGameObject(), RigidbodyType2D::Kinematic);
    // On its own this velocity would lift the cart to y = 0.02 in one step. The expected y of 0
    // means that MovePosition replaces the velocity's motion for that step and leaves the stored
    // velocity alone.
    rb->SetVelocity({0, 1});
    rb->MovePosition({2, 0});
    rb->MoveRotation(45.0f);
    Step();
    EXPECT_NEAR(cart->GetTransform()->GetPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(cart->GetTransform()->GetPosition().y, 0.0f, 1e-5f);
    EXPECT_NEAR(cart->GetTransform()->GetRotation(), 45.0f, 1e-3f);
    EXPECT_EQ(rb->GetVelocity(), Vector2(0, 1)) << "the velocity is as before";

    // A kinematic mover pushes a dynamic crate out of its way.
    auto* crate = Box("Crate", {3, 0}, {0.5f, 0.5f});
    Body(crate->GetGameObject());
    rb->SetVelocity({0, 0});
    // Each step moves the target on by 0.1, from 2 to 4. The cart is still turned by 45 degrees,
    // so its leading corner is about 0.35 ahead of its centre and ends near x = 4.35. The crate
    // began at 3 and has to be driven past 3.9.
    for (int i = 1; i <= 20; ++i) {
        rb->MovePosition({2.0f + 0.1f * static_cast<float>(i), 0});
        Step();
    }
    EXPECT_GT(crate->GetTransform()->GetPosition().x, 3.9f);
}

TEST_F(PhysicsTest, MassIsTheBodysWhateverTheColliderSize) {
    // The areas are 0.04 and 9, so a mass taken from collider size would give very different
    // speeds. With the mass set to 2, an impulse of 4 gives 4 / 2 = 2 for both, readable without a
    // step. The boxes stand at x = 2 and x = 30, clear of each other.
    for (float side : {0.2f, 3.0f}) {
        auto* box = Box("Crate", {side * 10, 0}, {side, side});
        auto* rb = Body(box->GetGameObject());
        rb->SetMass(2.0f);
        rb->AddForce({4, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->GetVelocity().x, 2.0f, 1e-4f) << "side " << side;
    }
    auto* heavy = Body(Object("Bare", {0, 20}));
    heavy->SetMass(4.0f);
    heavy->AddForce({8, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(heavy->GetVelocity().x, 2.0f, 1e-4f) << "no collider";
    // Box2D's damping divides the speed by 1 + 0.02 * 5 = 1.1 in each step. After 25 steps 2 /
    // 1.1^25 is about 0.185, just under the limit.
    heavy->SetDrag(5.0f);
    Step(25);
    EXPECT_LT(heavy->GetVelocity().x, 0.2f);
}

TEST_F(PhysicsTest, SleepStopsTheBodyUntilWoken) {
    auto* ball = Circle("Ball", {0, 0});
    auto* rb = Body(ball->GetGameObject());
    rb->SetVelocity({1, 0});
    // Sleeping discards the velocity set above, so waking the body does not resume the old motion.
    // The movement after AddForce comes from the force alone.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Step(10);
    EXPECT_EQ(ball->GetTransform()->GetPosition().x, 0.0f);
    EXPECT_EQ(rb->GetVelocity(), Vector2(0, 0));
    rb->AddForce({50, 0});
    EXPECT_FALSE(rb->IsSleeping());
    Step();
    EXPECT_GT(ball->GetTransform()->GetPosition().x, 0.0f);
}

TEST_F(PhysicsTest, CollidersJoinAndLeaveBodiesAsTheyComeAndGo) {
    // The collider exists before the body is added on its parent.
    GameObject* cart = Object("Cart", {0, 0});
    GameObject* bed = GameObject::Create("Bed", cart->GetTransform());
    bed->GetTransform()->SetLocalPosition({1, 0, 0});
    auto* box = bed->AddComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    auto* rb = Body(cart);
    EXPECT_EQ(box->GetAttachedRigidbody(), rb);
    // In one second the cart goes from 0 to 1, which takes the bed from x = 1 to x = 2.
    rb->SetVelocity({1, 0});
    Step(50);
    EXPECT_EQ(Physics2D::OverlapPointAll({2, 0}).size(), 1u) << "the child's box moved with the body";
    EXPECT_NEAR(bed->GetTransform()->GetPosition().x, 2.0f, 1e-4f);

    // Only the body component goes; the cart, the bed and the box stay. A leftover velocity of 1
    // would carry the bed another 0.2 in the ten steps below.
    engine::DestroyImmediate(rb);
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    Step(10);
    EXPECT_EQ(Physics2D::OverlapPointAll({2, 0}).size(), 1u) << "static where the body left it";
    EXPECT_NEAR(bed->GetTransform()->GetPosition().x, 2.0f, 1e-4f);

    // A disabled or non-simulated body takes its colliders out of the world.
    auto* rb2 = Body(cart);
    // No step runs between these switches and the queries, so each change has to show at once.
    rb2->SetSimulated(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({2, 0}).empty());
    rb2->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({2, 0}).size(), 1u);
    rb2->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({2, 0}).empty());
}

TEST_F(PhysicsTest, KinematicChildFollowsItsCarrierThroughTriggers) {
    // A carried object: a kinematic trigger under a dynamic carrier, which passes below the zone.
    Box("Zone", {1.5f, 1}, {1, 1}, true);
    Watch(GameObject::Find("Zone"))->logStay = false;
    // The carrier reaches up to y = 0.25 and the zone begins at y = 0.5, so the carrier itself
    // cannot set off the zone.
    auto* carrier = Circle("Carrier", {0, 0}, 0.25f);
    auto* rb = Body(carrier->GetGameObject());
    auto* item = Box("Item", {0, 0}, {0.3f, 0.3f}, true);
    item->GetTransform()->SetParent(carrier->GetTransform());
    item->GetTransform()->SetLocalPosition({0, 1, 0});
    auto* itemBody = Body(item->GetGameObject(), RigidbodyType2D::Kinematic);
    // The item's own body sleeps and has no velocity; its motion has to come from the parent
    // transform.
    itemBody->Sleep();
    rb->SetVelocity({3, 0});
    // Half a second at speed 3 brings the item to x = 1.5, the middle of the zone. The next half
    // second takes it to x = 3, past the zone's right edge at 2.
    Step(25);
    EXPECT_NEAR(itemBody->GetPosition().x, carrier->GetTransform()->GetPosition().x, 1e-4f);
    EXPECT_NEAR(itemBody->GetPosition().y, 1.0f, 1e-4f);
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter:Item"}));
    Step(25);
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerExit:Item"}));
}

}  // namespace
}  // namespace physics_test
