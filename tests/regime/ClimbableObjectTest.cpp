// Climbing onto furniture: pushing into a desk, walking along it, carrying, lifting and destroying.
#include <gtest/gtest.h>

#include <string>

#include "BarePlayer.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/ItemObject.h"
#include "regime/ClimbableObject.h"
#include "regime/PickUpObject.h"

namespace {

// The player below a 1 x 1 desk whose centre is at (0, 1); one frame is one physics step (0.02 s).
// The player walks at the slowest speed of the game's characters (speed stat 0: 2000).
class ClimbableObjectTest : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    ClimbableObjectTest() {
        go->GetTransform()->SetPosition({0.0f, 0.15f, 0.0f});
        bare.body->SetMass(2.0f);
        deskObject = engine::GameObject::Create("Desk");
        deskObject->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        box = deskObject->AddComponent<engine::BoxCollider2D>();
        desk = deskObject->AddComponent<ClimbableObject>();
        app.Frames(1);
        test::BarePlayer::FinishLoading();
        stats->speedBaseline = 0.0f;
        stats->speed(0.0f);
        player->EnableInput();
    }

    void Axis(const char* name, float value) { test::BarePlayer::Axis(name, value); }
    // Pushes up into the desk for the given number of steps.
    void PushUp(int steps) {
        Axis("Vertical", 1.0f);
        app.Frames(steps);
    }
    void LetGo() {
        Axis("Vertical", 0.0f);
        Axis("Horizontal", 0.0f);
        // The axis reaches the walk vector in the next frame, the physics step after it.
        app.Frames(2);
    }
    // Pushes until he stands on the desk (at most 3 s); the steps it took.
    int ClimbUp() {
        Axis("Vertical", 1.0f);
        for (int i = 1; i <= 150; ++i) {
            app.Frames(1);
            if (desk->IsCharacterOnMe(character)) return i;
        }
        return -1;
    }

    test::TestApp app{0.02};
    test::BarePlayer bare;
    engine::GameObject* go = bare.go;
    CharacterStats* stats = bare.stats;
    Character* character = bare.character;
    Player* player = bare.player;
    engine::GameObject* deskObject = nullptr;
    engine::BoxCollider2D* box = nullptr;
    ClimbableObject* desk = nullptr;
};

TEST_F(ClimbableObjectTest, AFirmPushAtTheSlowestWalkClimbsAfterTheDelay) {
    ASSERT_NEAR(player->WalkVector().y, 0.0f, 1e-6f);
    const int steps = ClimbUp();
    // Contact comes within a few steps; then 0.8 s (40 steps) of pushing and the way on top.
    ASSERT_GT(steps, 40) << "not before the delay";
    ASSERT_LT(steps, 100);
    EXPECT_EQ(ClimbableObject::StandingOn(character), desk);
    EXPECT_TRUE(box->IsTrigger()) << "walkable while he is on it";
    EXPECT_EQ(character->GetEncrouchingIndex(), 1);
    EXPECT_EQ(character->isStandingOnSomethingCount, 1);

    // Walking on off the far side lets him down: solid again, counts back to 0.
    LetGo();
    Axis("Vertical", 1.0f);
    app.Frames(60);
    LetGo();
    EXPECT_FALSE(desk->IsCharacterOnMe(character));
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_EQ(character->GetEncrouchingIndex(), 0);
    EXPECT_EQ(character->isStandingOnSomethingCount, 0);
}

TEST_F(ClimbableObjectTest, LettingGoResetsTheTimerAndWalkingAlongNeverClimbs) {
    PushUp(30);
    const ClimbableObject::encrochingCharacters* record = desk->GetEncroacher(character);
    ASSERT_NE(record, nullptr) << "in contact";
    EXPECT_LT(record->m_Timer, desk->m_ClimbDelay);
    LetGo();
    record = desk->GetEncroacher(character);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->m_Timer, desk->m_ClimbDelay);
    EXPECT_EQ(record->m_GraphicalEffect.Get(), nullptr);

    // Along the desk's underside from one end to beyond the other: the push into it never lasts.
    go->GetTransform()->SetPosition({-1.6f, 0.25f, 0.0f});
    Axis("Horizontal", 1.0f);
    for (int i = 0; i < 100; ++i) {
        app.Frames(1);
        ASSERT_FALSE(desk->IsCharacterOnMe(character)) << "step " << i;
        ASSERT_FALSE(box->IsTrigger()) << "step " << i;
    }
    EXPECT_GT(go->GetTransform()->GetPosition().x, 1.0f) << "walked past it";
}

TEST_F(ClimbableObjectTest, ACarrierGetsNoRecordAndAClimbableItemStaysSolid) {
    character->isCarryingObject = true;
    PushUp(80);
    EXPECT_EQ(desk->GetEncroacher(character), nullptr);
    EXPECT_FALSE(desk->IsCharacterOnMe(character));

    character->isCarryingObject = false;
    deskObject->AddComponent<ItemObject>();
    desk->Start();
    desk->MakeCollisionATrigger(true);
    EXPECT_FALSE(box->IsTrigger());
    desk->SetCharacterAsOnMe(character, true);
    EXPECT_FALSE(box->IsTrigger()) << "an item never changes its collider";
}

TEST_F(ClimbableObjectTest, LiftingOrDestroyingReleasesWhoStandsOnIt) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "lifted");
        ASSERT_GT(ClimbUp(), 0);
        LetGo();
        ASSERT_EQ(character->isStandingOnSomethingCount, 1);
        if (destroy) {
            engine::DestroyImmediate(deskObject);
        } else {
            auto* carry = deskObject->AddComponent<PickUpObject>();
            engine::GameObject* carrier = engine::GameObject::Create("Carrier");
            carry->PickUp(carrier);
            EXPECT_FALSE(desk->IsEnabled());
            EXPECT_TRUE(box->IsTrigger()) << "carried";
            EXPECT_FALSE(carry->bPreviousTriggerState) << "the climb's trigger is not kept";
            carry->PutDown(nullptr);
            EXPECT_FALSE(box->IsTrigger()) << "put down solid";
            EXPECT_TRUE(desk->IsEnabled()) << "and climbable";
        }
        EXPECT_EQ(character->isStandingOnSomethingCount, 0);
        EXPECT_EQ(character->GetEncrouchingIndex(), 0);
        if (destroy) break;
        EXPECT_TRUE(desk->m_EncrochingCharacters.empty());
        // Back below it for the next round.
        deskObject->GetTransform()->SetParent(nullptr);
        deskObject->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        go->GetTransform()->SetPosition({0.0f, 0.15f, 0.0f});
        app.Frames(2);
    }
}

}  // namespace
