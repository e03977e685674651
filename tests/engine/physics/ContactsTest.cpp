// Contact hooks: order against FixedUpdate, enter / stay / exit through toggles, disables and
// destroys, kinematic movers through triggers, and hooks that destroy during delivery.
#include "PhysicsFixture.h"
#include "engine/core/Find.h"

namespace physics_test {
namespace {

using engine::RigidbodyType2D;

TEST_F(PhysicsTest, HooksFollowTheFixedUpdateOfTheirStep) {
    Box("Zone", {0, 0}, {2, 2}, true);
    Probe* zone = Watch(GameObject::Find("Zone"));
    zone->logStay = true;
    auto* ball = Circle("Ball", {0, 0}, 0.25f);
    Body(ball->GetGameObject());
    Watch(ball->GetGameObject())->logFixed = true;

    Step();
    EXPECT_EQ(Take(), (Lines{"Ball:FixedUpdate", "Zone:TriggerEnter:Ball", "Ball:TriggerEnter:Zone"}))
        << "a new pair enters after the FixedUpdate of the step that found it, first collider first";

    // Two fixed steps in one frame: each step's hooks come right after its FixedUpdate.
    t.App().Frame(0.04);
    EXPECT_EQ(Take(), (Lines{"Ball:FixedUpdate", "Zone:TriggerStay:Ball", "Ball:TriggerStay:Zone",
                             "Ball:FixedUpdate", "Zone:TriggerStay:Ball", "Ball:TriggerStay:Zone"}));

    // No fixed step, no contact hooks.
    engine::Time::SetTimeScale(0.0f);
    Step(3);
    EXPECT_TRUE(Take().empty());
}

// A dynamic ball resting against a wall, watched on both sides.
class ToggleTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        wall = Box("Wall", {0, 0}, {2, 2});
        Watch(wall->GetGameObject())->logStay = false;
        ball = Circle("Ball", {0, 0}, 0.5f);
        Body(ball->GetGameObject());
        Watch(ball->GetGameObject())->logStay = false;
        wall->SetIsTrigger(true);
        Step();
        Take();
    }
    engine::BoxCollider2D* wall = nullptr;
    engine::CircleCollider2D* ball = nullptr;
};

TEST_F(ToggleTest, TriggerFlagToggleExitsOneKindAndEntersTheOther) {
    wall->SetIsTrigger(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:TriggerExit:Ball", "Ball:TriggerExit:Wall", "Wall:CollisionEnter:Ball",
                             "Ball:CollisionEnter:Wall"}));
    wall->SetIsTrigger(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:CollisionExit:Ball", "Ball:CollisionExit:Wall", "Wall:TriggerEnter:Ball",
                             "Ball:TriggerEnter:Wall"}));
    // Switching twice between steps still ends the old contact and begins it anew.
    wall->SetIsTrigger(false);
    wall->SetIsTrigger(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:TriggerExit:Ball", "Ball:TriggerExit:Wall", "Wall:TriggerEnter:Ball",
                             "Ball:TriggerEnter:Wall"}));
}

TEST_F(ToggleTest, DisableAndDeactivateExitAtTheNextStepAndEnterAgain) {
    wall->SetEnabled(false);
    EXPECT_TRUE(Take().empty()) << "the exit waits for the next delivery";
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:TriggerExit:Ball", "Ball:TriggerExit:Wall"}));
    Step();
    EXPECT_TRUE(Take().empty());
    wall->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:TriggerEnter:Ball", "Ball:TriggerEnter:Wall"}));

    // Off and on between two steps: exit, then enter, in the same delivery.
    wall->SetEnabled(false);
    wall->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:TriggerExit:Ball", "Ball:TriggerExit:Wall", "Wall:TriggerEnter:Ball",
                             "Ball:TriggerEnter:Wall"}));

    ball->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:TriggerExit:Ball"})) << "an inactive object gets no hooks";
    ball->GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:TriggerEnter:Ball", "Ball:TriggerEnter:Wall"}));
}

TEST_F(ToggleTest, DestroyExitsAtOnceWhileTheColliderIsReadable) {
    std::string seen;
    GameObject::Find("Ball")->GetComponent<Probe>()->onHook = [&](const std::string& hook,
                                                                  engine::Collider2D* o) {
        if (hook == "TriggerExit") seen = o->GetName() + " trigger=" + (o->IsTrigger() ? "yes" : "no");
    };
    engine::DestroyImmediate(wall);  // the component only: its object's probe is told too
    EXPECT_EQ(Take(), (Lines{"Wall:TriggerExit:Ball", "Ball:TriggerExit:Wall"}));
    EXPECT_EQ(seen, "Wall trigger=yes");
    Step();
    EXPECT_TRUE(Take().empty());

    auto* zone = Box("Zone", {0, 0}, {2, 2}, true);
    Watch(zone->GetGameObject())->logStay = false;
    Step();
    EXPECT_EQ(Take(), (Lines{"Ball:TriggerEnter:Zone", "Zone:TriggerEnter:Ball"}));
    engine::Destroy(zone->GetGameObject());
    Step();  // the object goes at the end of the frame; its own probe is not told
    EXPECT_EQ(Take(), (Lines{"Ball:TriggerExit:Zone"}));
}

TEST_F(PhysicsTest, KinematicMoverReportsStaticTriggersButNoCollisions) {
    Box("Zone", {0, 0}, {1, 1}, true);
    Box("Wall", {0, 3}, {1, 1});
    Watch(GameObject::Find("Zone"))->logStay = false;
    Watch(GameObject::Find("Wall"))->logStay = false;
    auto* cart = Box("Cart", {-3, 0}, {0.5f, 0.5f});
    auto* rb = Body(cart->GetGameObject(), RigidbodyType2D::Kinematic);
    rb->SetVelocity({5, 0});
    Probe* probe = Watch(cart->GetGameObject());
    probe->logStay = false;
    int stays = 0;
    probe->onHook = [&](const std::string& hook, engine::Collider2D*) { stays += hook == "TriggerStay"; };
    Step(60);  // 1.2 s at 5 units/s: from x = -3 to x = 3
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter:Cart", "Cart:TriggerEnter:Zone", "Zone:TriggerExit:Cart",
                             "Cart:TriggerExit:Zone"}));
    // Overlap while the centre is within 0.75 of the zone's centre (skin aside): 0.3 s.
    EXPECT_NEAR(stays, 14, 2);
    EXPECT_NEAR(cart->GetTransform()->GetPosition().x, 3.0f, 1e-3f);

    // A kinematic trigger over a solid static box, and a kinematic body over a kinematic trigger.
    rb->SetVelocity({0, 5});
    rb->GetTransform()->SetPosition({0, 1.5f, 0});
    cart->SetIsTrigger(true);
    auto* gate = Box("Gate", {0, 1.5f}, {0.5f, 0.5f}, true);
    Body(gate->GetGameObject(), RigidbodyType2D::Kinematic);
    Step();
    EXPECT_EQ(Take(), (Lines{"Cart:TriggerEnter:Gate"}));
    Step(10);
    EXPECT_EQ(Take(), (Lines{"Cart:TriggerExit:Gate", "Wall:TriggerEnter:Cart", "Cart:TriggerEnter:Wall"}));
}

TEST_F(PhysicsTest, HooksThatDestroyDuringDeliveryStopThatPairOnly) {
    auto* zone = Box("Zone", {0, 0}, {4, 4}, true);
    Probe* probe = Watch(zone->GetGameObject());
    probe->logStay = false;
    for (const char* name : {"A", "B", "C"}) {
        auto* c = Circle(name, {static_cast<float>(name[0] - 'B'), 0}, 0.25f);
        Body(c->GetGameObject());
        Watch(c->GetGameObject())->logStay = false;
    }
    // At once: the other object is gone before its own side is told. Deferred: an object on its
    // way to destruction gets no more hooks, but its pairs last until it is gone.
    probe->onHook = [&](const std::string& hook, engine::Collider2D* o) {
        if (hook != "TriggerEnter") return;
        if (o->GetName() == "A") {
            engine::DestroyImmediate(o->GetGameObject());  // o is gone after this
        } else if (o->GetName() == "B") {
            engine::Destroy(o->GetGameObject());
        }
    };
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter:A", "Zone:TriggerExit:A", "Zone:TriggerEnter:B",
                             "Zone:TriggerEnter:C", "C:TriggerEnter:Zone",
                             // end of frame: B goes
                             "Zone:TriggerExit:B"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("B"), nullptr);

    // A hook destroying its own object and one disabling the other collider.
    GameObject::Find("C")->GetComponent<Probe>()->onHook = [&](const std::string& hook, engine::Collider2D*) {
        if (hook == "TriggerExit") engine::DestroyImmediate(GameObject::Find("C"));
    };
    probe->onHook = [&](const std::string& hook, engine::Collider2D* o) {
        if (hook == "TriggerStay") o->SetEnabled(false);
    };
    probe->logStay = true;
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerStay:C"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:TriggerExit:C", "C:TriggerExit:Zone"}));
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    Step();
    EXPECT_TRUE(Take().empty());
}

// A component without contact hooks removed from before the one with them: the hooks still
// reach it at its new place in the list.
TEST_F(PhysicsTest, HooksStillReachAComponentMovedUpByARemoval) {
    struct Plain : engine::Component {};
    Box("Zone", {0, 0}, {2, 2}, true);
    auto* ball = Circle("Ball", {0, 0}, 0.25f);
    Body(ball->GetGameObject());
    Plain* plain = ball->GetGameObject()->AddComponent<Plain>();
    Watch(ball->GetGameObject());
    Step();
    EXPECT_EQ(Take(), (Lines{"Ball:TriggerEnter:Zone"}));
    engine::Destroy(plain);
    Step(2);
    EXPECT_EQ(Take(), (Lines{"Ball:TriggerStay:Zone", "Ball:TriggerStay:Zone"}));
    EXPECT_EQ(ball->GetGameObject()->GetComponent<engine::CircleCollider2D>(), ball);
}

TEST_F(PhysicsTest, CollisionReportsPointNormalVelocityAndOtherObject) {
    auto* wall = Box("Wall", {1.5f, 0}, {1, 1});
    wall->GetGameObject()->SetTag("Fence");
    auto* ball = Circle("Ball", {0, 0}, 0.5f);
    auto* rb = Body(ball->GetGameObject());
    rb->SetVelocity({2, 0});
    Probe* probe = Watch(ball->GetGameObject());
    probe->logStay = false;
    engine::Collision2D hit;
    probe->onHook = [&](const std::string& hook, engine::Collider2D*) {
        if (hook == "CollisionEnter") hit = probe->lastCollision;
    };
    Step(30);
    EXPECT_EQ(Take(), (Lines{"Ball:CollisionEnter:Wall"}));
    ASSERT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.otherCollider, ball);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.otherRigidbody, rb);
    EXPECT_EQ(hit.gameObject->GetTag(), "Fence");
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts[0].point.x, 1.0f, 0.02f);
    EXPECT_NEAR(hit.contacts[0].normal.x, -1.0f, 1e-4f) << "the normal points from the wall to the ball";
    EXPECT_NEAR(hit.relativeVelocity.x, -2.0f, 1e-3f)
        << "the wall's velocity minus the ball's, before the impact";
    EXPECT_LT(ball->GetTransform()->GetPosition().x, 0.5f + 0.02f) << "the wall stops the ball";
}

TEST_F(PhysicsTest, ChildColliderHooksReachTheBodyObjectToo) {
    Box("Zone", {0, 0}, {2, 2}, true);
    GameObject* player = Object("Player", {0, 0});
    Body(player);
    Watch(player)->logStay = false;
    GameObject* feet = GameObject::Create("Feet", player->GetTransform());
    feet->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
    Watch(feet)->logStay = false;
    Step();
    EXPECT_EQ(Take(), (Lines{"Feet:TriggerEnter:Zone", "Player:TriggerEnter:Zone"}));
}

}  // namespace
}  // namespace physics_test
