// The player controller: the walk vector and its dead zone, speed from the stat, the holds, the
// desk-top move, knock-back and stuck travel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "BarePlayer.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "regime/ClimbableObject.h"
#include "world/PhysicsLayerTable.h"

namespace {

// A started level with the player alone: body, collider, stats, combat, character and controller,
// input enabled. One frame is one physics step (dt 0.02).
class PlayerTest : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    PlayerTest() {
        app.Frames(1);
        test::BarePlayer::FinishLoading();
        // No decay towards the baseline while a test runs.
        stats->speedBaseline = 100.0f;
        stats->speed(50.0f);
        player->EnableInput();
    }

    // Player 0's axis, held from the next frame's input poll.
    void Axis(const char* name, float value) { test::BarePlayer::Axis(name, value); }
    engine::Vector3 Position() const { return go->GetTransform()->GetPosition(); }
    // The walk vector in units of the full force of one step at this speed.
    engine::Vector2 Walk() const { return player->WalkVector() / (3000.0f * engine::Time::FixedDeltaTime()); }

    test::TestApp app{0.02};
    test::BarePlayer bare;
    engine::GameObject* go = bare.go;
    engine::Rigidbody2D* body = bare.body;
    CharacterStats* stats = bare.stats;
    Combat* combat = bare.combat;
    Character* character = bare.character;
    Player* player = bare.player;
};

struct DeadZoneCase {
    const char* name;
    float axis;
    float walk;
};
void PrintTo(const DeadZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerDeadZone : public PlayerTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(PlayerDeadZone, RescalesEachAxisOutsideTheBand) {
    const DeadZoneCase& c = GetParam();
    Axis("Horizontal", c.axis);
    Axis("Vertical", -c.axis);
    app.Frames(1);
    EXPECT_NEAR(Walk().x, c.walk, 1e-5f) << "horizontal " << c.axis;
    EXPECT_NEAR(Walk().y, -c.walk, 1e-5f) << "vertical " << -c.axis;
}

INSTANTIATE_TEST_SUITE_P(Axes, PlayerDeadZone,
                         ::testing::Values(DeadZoneCase{.name = "Zero", .axis = 0.0f, .walk = 0.0f},
                                           DeadZoneCase{.name = "InsideTheBand", .axis = 0.19f, .walk = 0.0f},
                                           DeadZoneCase{.name = "ExactlyTheEdge", .axis = 0.2f, .walk = 0.0f},
                                           DeadZoneCase{
                                               .name = "JustOutside", .axis = 0.21f, .walk = 0.0125f},
                                           DeadZoneCase{.name = "Middle", .axis = 0.6f, .walk = 0.5f},
                                           DeadZoneCase{.name = "Full", .axis = 1.0f, .walk = 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, SpeedStatSpansTheCharactersWalkSpeeds) {
    Axis("Horizontal", 1.0f);
    stats->speed(0.0f);
    app.Frames(1);
    EXPECT_FLOAT_EQ(player->WalkVector().x, 2000.0f * 0.02f) << "speed 0 walks at minWalkSpeed";
    stats->speed(100.0f);
    app.Frames(1);
    EXPECT_FLOAT_EQ(player->WalkVector().x, 4000.0f * 0.02f) << "speed 100 walks at maxWalkSpeed";
    EXPECT_FLOAT_EQ(player->WalkVector().y, 0.0f);
}

TEST_F(PlayerTest, WalksUnderTheVelocityLimiter) {
    stats->speed(100.0f);
    Axis("Horizontal", 1.0f);
    app.Frames(50);
    EXPECT_TRUE(character->isWalking);
    // Capped at 4 before each step; the step's own push adds less than a unit a second on top
    // (without the cap the push would reach about 28).
    EXPECT_GT(body->GetVelocity().Magnitude(), 4.0f);
    EXPECT_LT(body->GetVelocity().Magnitude(), 5.0f);
    EXPECT_GT(Position().x, 3.0f) << "a second at nearly the full 4 units a second";
    EXPECT_EQ(character->facingDirection, Character::eDirection::Right);
}

TEST_F(PlayerTest, TheHoldsStopTheWalk) {
    Axis("Horizontal", 1.0f);
    app.Frames(10);
    ASSERT_GT(body->GetVelocity().x, 0.0f);
    // Input taken away (the level intro, a timed use) without the stationary flag: the last
    // vector does not keep walking. The step of that frame still walks; the next one stops.
    player->DisableInput();
    app.Frames(2);
    EXPECT_EQ(player->WalkVector(), engine::Vector2{});
    EXPECT_FALSE(character->isWalking);
    EXPECT_EQ(body->GetVelocity(), engine::Vector2{});
    const engine::Vector3 stopped = Position();
    player->SetForceStationary(true);
    app.Frames(5);
    EXPECT_EQ(Position(), stopped);

    // With input the touch step builds the vector again after the hold has cleared it.
    player->EnableInput();
    app.Frames(1);
    EXPECT_GT(player->WalkVector().x, 0.0f);
    player->SetForceStationary(false);

    // A knocked-out character reads no input (still in the delay before the fade).
    character->isKnockedOut = true;
    character->koTimer = 100.0f;
    character->knockOutFadeDelayTimer = 50.0f;
    app.Frames(1);
    EXPECT_EQ(player->WalkVector(), engine::Vector2{});
}

TEST_F(PlayerTest, SuspendedWalkingWaitsForBothAxesToBeReleased) {
    Axis("Horizontal", 1.0f);
    app.Frames(1);
    player->SuspendWalkingUntilInputReleased();
    app.Frames(3);
    EXPECT_EQ(player->WalkVector(), engine::Vector2{});
    Axis("Horizontal", 0.1f);
    app.Frames(1);
    EXPECT_FALSE(player->m_SuspendWalkUntilInputReleased);
    Axis("Horizontal", 1.0f);
    app.Frames(1);
    EXPECT_GT(player->WalkVector().x, 0.0f);
}

TEST_F(PlayerTest, DeskMoveWaitsTwoFramesThenTakesPointThreeSeconds) {
    engine::GameObject* desk = engine::GameObject::Create("Desk");
    desk->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    auto* climbable = desk->AddComponent<ClimbableObject>();
    app.Frames(1);
    const engine::Vector3 start = Position();
    player->MoveOnTopOfDesk(desk);
    EXPECT_NE(climbable->GetEncroacher(character), nullptr) << "on its way up";
    EXPECT_EQ(character->facingDirection, Character::eDirection::Up);
    app.Frames(2);
    EXPECT_EQ(Position(), start) << "two frames of waiting";
    // 0.3 s at 0.02 s a frame is 15 frames.
    app.Frames(14);
    EXPECT_TRUE(player->m_bMovingOnTopOfDesk);
    EXPECT_GT(Position().y, start.y + 0.9f);
    EXPECT_LT(Position().y, 1.15f);
    app.Frames(2);
    EXPECT_FALSE(player->m_bMovingOnTopOfDesk);
    EXPECT_NEAR(Position().y, 1.15f, 1e-4f) << "the desk's position + (0, 0.15)";
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
    EXPECT_EQ(player->waitFrames, 2);
    EXPECT_EQ(player->progress, 0.0f);
}

TEST_F(PlayerTest, DeskMoveEndsAtOnceForAKnockedOutPlayer) {
    engine::GameObject* desk = engine::GameObject::Create("Desk");
    desk->GetTransform()->SetPosition({2.0f, 0.0f, 0.0f});
    player->MoveOnTopOfDesk(desk);
    app.Frames(2);
    character->isKnockedOut = true;
    const engine::Vector3 before = Position();
    app.Frames(1);
    EXPECT_FALSE(player->m_bMovingOnTopOfDesk);
    EXPECT_EQ(Position(), before);
}

TEST_F(PlayerTest, KnockBackPushesAndGivesInputBackAfterTheDelay) {
    player->KnockBackPlayerInDirection({1.0f, 0.0f}, 200.0f, 0.09f);
    EXPECT_FALSE(player->IsInputEnabled());
    app.Frames(1);
    EXPECT_GT(Position().x, 0.0f) << "the push moves the player";
    app.Frames(3);
    EXPECT_FALSE(player->IsInputEnabled());
    app.Frames(1);
    EXPECT_TRUE(player->IsInputEnabled());
    EXPECT_FALSE(player->m_bBeingKnockedBack);
}

TEST_F(PlayerTest, AStuckTravelIsCancelled) {
    using MS = Player::MovementState;
    // Standing still: nothing is said before the check at 0.2 s, which ends the travel.
    player->m_MovementState = MS::TravellingToUserPosition;
    player->ResetStuckCheck();
    app.Frames(8);
    EXPECT_EQ(player->m_MovementState, MS::TravellingToUserPosition);
    app.Frames(4);
    EXPECT_EQ(player->m_MovementState, MS::UserControlled);
    // Moving on, every check finds the player gone far enough.
    player->m_MovementState = MS::TravellingToCalculatedPosition;
    player->ResetStuckCheck();
    for (int i = 0; i < 30; ++i) {
        go->GetTransform()->Translate({0.05f, 0.0f, 0.0f});
        app.Frames(1);
    }
    EXPECT_EQ(player->m_MovementState, MS::TravellingToCalculatedPosition);
}

}  // namespace
