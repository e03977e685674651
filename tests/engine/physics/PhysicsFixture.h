// Shared helpers of the physics tests: a headless app with one fixed step per frame, object
// builders and a component that records every contact hook.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Points at the running fixture's log between SetUp and TearDown. While it is null, probes write
// nothing, which covers hooks that run as the app is torn down. Being inline, it is one variable
// for all test files that include this header.
inline std::vector<std::string>* g_Log = nullptr;

// Writes "object:Hook:other" for contact hooks and "object:FixedUpdate" for fixed steps.
class Probe : public engine::Component {
public:
    void FixedUpdate() override {
        if (logFixed) Note("FixedUpdate", "");
    }
    void OnTriggerEnter2D(engine::Collider2D* o) override { Trigger("TriggerEnter", o); }
    void OnTriggerStay2D(engine::Collider2D* o) override { Trigger("TriggerStay", o); }
    void OnTriggerExit2D(engine::Collider2D* o) override { Trigger("TriggerExit", o); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Collide("CollisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Collide("CollisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Collide("CollisionExit", c); }

    bool logFixed = false;
    // Silences only the written lines of the stay hooks; onHook is still called for them, so a
    // test can count stays without logging them.
    bool logStay = true;
    // Called after the hook is written down.
    std::function<void(const std::string& hook, engine::Collider2D* other)> onHook;
    // A copy of the latest collision, stored before onHook runs so that the callback can read it.
    engine::Collision2D lastCollision;

private:
    // An empty other leaves out the last colon, as in "Ball:FixedUpdate".
    void Note(const std::string& hook, const std::string& other) {
        if (g_Log) g_Log->push_back(GetName() + ":" + hook + (other.empty() ? "" : ":" + other));
    }
    // The name is read before onHook runs, because the callback may destroy the other object or
    // the probe's own. Nothing may use the probe or o after that call.
    void Trigger(const char* hook, engine::Collider2D* o) {
        if (logStay || std::string(hook).find("Stay") == std::string::npos) Note(hook, o->GetName());
        if (onHook) onHook(hook, o);
    }
    // The same order as in Trigger, with the collision stored first, even for a stay that isn't
    // logged. c.collider is the other side's collider, not the probe's own.
    void Collide(const char* hook, const engine::Collision2D& c) {
        lastCollision = c;
        if (logStay || std::string(hook).find("Stay") == std::string::npos) Note(hook, c.collider->GetName());
        if (onHook) onHook(hook, c.collider);
    }
};

// One fixed step (0.02 s) per frame.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : t(0.02) {}
    // A derived fixture that overrides SetUp must call this one first, or its probes have no log
    // to write to.
    void SetUp() override { g_Log = &log; }
    void TearDown() override { g_Log = nullptr; }

    // Empties the log as it returns it, so each check sees just the hooks since the previous call.
    std::vector<std::string> Take() {
        auto l = log;
        log.clear();
        return l;
    }
    void Step(int n = 1) { t.Frames(n); }

    static GameObject* Object(const std::string& name, Vector2 pos, float z = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({pos.x, pos.y, z});
        return go;
    }
    // Size and trigger flag are set before any step can run, so the first step meets the finished
    // collider.
    static engine::BoxCollider2D* Box(const std::string& name, Vector2 pos, Vector2 size = {1, 1},
                                      bool trigger = false, float z = 0.0f) {
        auto* b = Object(name, pos, z)->AddComponent<engine::BoxCollider2D>();
        b->SetSize(size);
        b->SetIsTrigger(trigger);
        return b;
    }
    static engine::CircleCollider2D* Circle(const std::string& name, Vector2 pos, float radius = 0.5f,
                                            bool trigger = false) {
        auto* c = Object(name, pos)->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // Goes on an existing object. Colliders already on that object or its children attach to the
    // new body.
    static engine::Rigidbody2D* Body(GameObject* go,
                                     engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    static Probe* Watch(GameObject* go) { return go->AddComponent<Probe>(); }

    // Declared before t, so it is destroyed after the app and its objects.
    std::vector<std::string> log;
    test::TestApp t;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
