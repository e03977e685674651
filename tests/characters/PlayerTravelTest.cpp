// Tap-to-walk on the first prison: what counts as a tap, which destination a tap picks, the walk
// along the path, stepping beside an object, arriving (and the one operation taken by itself) and
// cancelling.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/ClimbableObject.h"
#include "regime/ObjectInteraction.h"
#include "world/GameWorldManager.h"
#include "world/VedudevedaPhysics2D.h"

namespace {

using MS = Player::MovementState;
using Dir = Character::eDirection;

// Tile rows count downwards while world y grows upwards, hence the minus: tile (20, 13) has its
// centre at (20.5, -13.5).
engine::Vector3 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0.0f};
}

// Distance in the plane. z is left out because characters and objects keep their own z, which
// would otherwise add to the distance.
float Flat(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2{a.x - b.x, a.y - b.y}.Magnitude();
}

// A new game on Vulmo with the player in the corridor outside his cell, input on, and every
// other person put away (but the one a test asks for), so nobody stands in the way.
class Travel {
public:
    explicit Travel(double frameTime = 0.02) : level(frameTime) {}

    // Reports failure by its result instead of asserting, so both the fixture's SetUp and the tap
    // test, which builds its own Travel, can assert on it. The player, world and mover pointers
    // are checked here, and the tests use them without checking again.
    bool Start() {
        if (!level.Start(500)) return false;
        player = Player::GetInstance();
        world = GameWorldManager::GetInstance();
        if (!player || !world || !player->AIMover) return false;
        // Walks a copy of the list, so a change to the list while people are switched off cannot
        // upset the loop.
        for (Character* c : std::vector<Character*>(Character::allCharacters)) {
            if (c != player->character.Get()) c->GetGameObject()->SetActive(false);
        }
        // Tile (20, 13) is the start that the distances and directions in the tests below are
        // reckoned from. Two frames then run so that the move and the enabled input have taken
        // effect.
        Place(player->GetGameObject(), 20, 13);
        player->EnableInput();
        level.Frames(2);
        return true;
    }
    // Moves in the plane and keeps the object's own z, since Centre gives z = 0.
    void Place(engine::GameObject* go, int x, int y) {
        engine::Vector3 p = Centre(x, y);
        p.z = go->GetTransform()->GetPosition().z;
        go->GetTransform()->SetPosition(p);
    }
    engine::Vector3 Position() const { return player->GetGameObject()->GetTransform()->GetPosition(); }
    // An inmate back on duty at a tile.
    Character* Inmate(int x, int y) {
        for (Character* c : Character::allCharacters) {
            engine::GameObject* go = c->GetGameObject();
            // Start switched the others off, so an inactive inmate is one not yet handed out; a
            // second call would find another. The function returns right after activating him, so
            // the loop never goes on over a list that the activation may have changed. With no
            // inmate left the result is null.
            if (go->CompareTag("Inmate") && !go->ActiveSelf()) {
                go->SetActive(true);
                Place(go, x, y);
                return c;
            }
        }
        return nullptr;
    }
    // Runs frames until the travel ends; false when it has not after limit frames.
    bool WalkUntilArrived(int limit) {
        for (int i = 0; i < limit; ++i) {
            level.Frames(1);
            // A cancelled travel ends in this state too, so true says that the travel is over, not
            // that the target was reached. Callers check the position as well.
            if (player->m_MovementState == MS::UserControlled) return true;
        }
        return false;
    }
    // Queues the event without running a frame; the game sees it in the next level.Frames call.
    // Positions are screen coordinates, as ScreenOf returns them.
    void Mouse(engine::InputEvent::Type type, engine::Vector2 at) {
        engine::InputEvent e;
        e.type = type;
        e.code = 0;
        e.x = at.x;
        e.y = at.y;
        engine::InputModule::Get()->Queue(e);
    }
    // The id ties the events of one finger together: Began and Ended must carry the same one. As
    // with Mouse, nothing happens until a frame runs.
    void Finger(int id, engine::Vector2 at, engine::TouchPhase phase) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Touch;
        e.device = engine::InputEvent::kScriptTouch;
        e.finger = id;
        e.x = at.x;
        e.y = at.y;
        e.phase = phase;
        engine::InputModule::Get()->Queue(e);
    }
    // Valid for where the camera stands at the time of the call; once the camera moves, the same
    // world point lies elsewhere on the screen.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 s = engine::Camera::GetMain()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // The level is built with the frame time, but player and world stay null until Start has
    // succeeded.
    test::FirstPrisonLevel level;
    Player* player = nullptr;
    GameWorldManager* world = nullptr;
};

class PlayerTravel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.Start()) << "the level did not load with a player who can travel"; }
    engine::Vector3 Position() const { return t.Position(); }
    Travel t;
};

// ---------------------------------------------------------------- taps

struct TapCase {
    const char* name;
    double frameTime;
    // The touch lasts heldFrames * frameTime: 7 frames of 0.05 s make 0.35 s, 9 frames of 0.04 s
    // make 0.36 s. Cases choose the frame time so that the duration falls just on one side of a
    // limit.
    int heldFrames;
    bool secondFinger;
    bool travels;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as TapCase.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name << ": " << c.heldFrames << " frames of " << c.frameTime << " s";
}

// Not derived from PlayerTravel, because that fixture starts its level with the default frame time
// and here the frame time is part of the case.
class Taps : public ::testing::TestWithParam<TapCase> {};

TEST_P(Taps, OnlyAShortTouchOfOneFingerAsksForATravel) {
    const TapCase& c = GetParam();
    Travel t(c.frameTime);
    ASSERT_TRUE(t.Start());
    ASSERT_NE(engine::Camera::GetMain(), nullptr);
    // The camera catches up with the player first.
    t.level.Frames(static_cast<int>(3.0 / c.frameTime));
    // Projected after the camera has settled, since press and release both use this one screen
    // point.
    const engine::Vector2 at = t.ScreenOf(Centre(25, 13));
    // Both fingers go down and up in the same frames. They are held for 3 * 0.05 = 0.15 s, a
    // length that counts as a tap for one finger, so the refusal can come only from the second
    // finger.
    if (c.secondFinger) {
        t.Finger(0, at, engine::TouchPhase::Began);
        t.Finger(1, at + engine::Vector2{200.0f, 0.0f}, engine::TouchPhase::Began);
    } else {
        t.Mouse(engine::InputEvent::Type::MouseMove, at);
        t.Mouse(engine::InputEvent::Type::MouseDown, at);
    }
    // The press is read in the first of these frames and the release in the single frame after
    // them, which puts heldFrames steps between the two.
    t.level.Frames(c.heldFrames);
    if (c.secondFinger) {
        t.Finger(0, at, engine::TouchPhase::Ended);
        t.Finger(1, at + engine::Vector2{200.0f, 0.0f}, engine::TouchPhase::Ended);
    } else {
        t.Mouse(engine::InputEvent::Type::MouseUp, at);
    }
    t.level.Frames(1);
    EXPECT_EQ(t.player->IsTravelling(), c.travels) << "state " << static_cast<int>(t.player->m_MovementState);
    if (c.travels) {
        // The camera may still shift a little, so the neighbouring tile, one unit off, is
        // accepted; a diagonal neighbour at about 1.41 is not.
        EXPECT_LT(Flat(t.player->m_DestinationInfo.position, Centre(25, 13)), 1.01f)
            << "the tile under the release, about where it was pressed";
        EXPECT_EQ(t.player->m_DestinationInfo.theObject.Get(), nullptr);
    }
}

// The first four cases bracket the tap from both sides: 0.05 s is too short, 0.1 s and 0.35 s
// count, 0.36 s is too long. The names become part of the test names, so they may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Durations, Taps,
    ::testing::Values(
        TapCase{.name = "FiftyMillisecondsIsNone",
                .frameTime = 0.05,
                .heldFrames = 1,
                .secondFinger = false,
                .travels = false},
        TapCase{.name = "ATenth", .frameTime = 0.05, .heldFrames = 2, .secondFinger = false, .travels = true},
        TapCase{.name = "ThreeHundredFiftyIsOne",
                .frameTime = 0.05,
                .heldFrames = 7,
                .secondFinger = false,
                .travels = true},
        TapCase{.name = "ThreeHundredSixtyIsNone",
                .frameTime = 0.04,
                .heldFrames = 9,
                .secondFinger = false,
                .travels = false},
        TapCase{.name = "TwoFingersDoNothing",
                .frameTime = 0.05,
                .heldFrames = 3,
                .secondFinger = true,
                .travels = false}),
    [](const auto& info) { return std::string(info.param.name); });

// The travel leads east and the finger is held 3 units west of the player, so the sign of the walk
// vector tells which of the two is in control.
TEST_F(PlayerTravel, AHeldFingerWalksTowardsItAndEndsTheTravel) {
    t.player->TravelToPositionRequested(Centre(30, 13));
    t.level.Frames(2);
    ASSERT_TRUE(t.player->IsTravelling());
    const engine::Vector2 at = t.ScreenOf(Position() + engine::Vector3{-3.0f, 0.0f, 0.0f});
    t.Mouse(engine::InputEvent::Type::MouseMove, at);
    t.Mouse(engine::InputEvent::Type::MouseDown, at);
    // Five frames are 0.1 s of holding, enough for the held finger to take over from the travel.
    t.level.Frames(5);
    EXPECT_EQ(t.player->m_MovementState, MS::UserControlled);
    EXPECT_LT(t.player->WalkVector().x, 0.0f) << "walking towards the finger";
    // The state alone would not show that the mover has dropped its path; a path still running
    // would pull against the finger.
    EXPECT_FALSE(t.player->AIMover->IsWalkingAPath());
    // With the five frames above this makes 25 * 0.02 = 0.5 s, beyond the longest tap, so the
    // release must not start a new travel.
    t.level.Frames(20);
    t.Mouse(engine::InputEvent::Type::MouseUp, at);
    t.level.Frames(1);
    EXPECT_FALSE(t.player->IsTravelling()) << "half a second is no tap";
}

// ---------------------------------------------------------------- the walk

TEST_F(PlayerTravel, ATapInTheCorridorWalksAPathToTheTilesCentre) {
    const engine::Vector3 start = Position();
    // The offset keeps the point inside tile (26, 13) but about 0.36 from its centre. The arrival
    // check of 0.15 therefore passes for the centre and fails for a player who stopped at the
    // tapped point.
    t.player->TravelToPositionRequested(Centre(26, 13) + engine::Vector3{0.3f, 0.2f, 0.0f});
    EXPECT_EQ(t.player->m_MovementState, MS::TravellingToUserPosition);
    EXPECT_EQ(t.player->m_DestinationInfo.tileIndex, (engine::Vector2{26, 13}));
    EXPECT_TRUE(t.player->character->isFollowingPlayer) << "at the player's full speed";
    // 200 frames are 4 s for about 6 units, so an average of 1.5 units a second is enough.
    ASSERT_TRUE(t.WalkUntilArrived(200)) << "still walking at " << Position().x << ", " << Position().y;
    EXPECT_LT(Flat(Position(), Centre(26, 13)), 0.15f) << "from " << start.x;
    // The flag is set for the journey and has to be cleared at its end, or the character would go
    // on being treated as travelling at the player's speed.
    EXPECT_FALSE(t.player->character->isFollowingPlayer);
    EXPECT_TRUE(t.player->MainCollider->IsEnabled()) << "the body stays on above ground";
}

TEST_F(PlayerTravel, ATargetCloserThanATenthArrivesAtOnce) {
    // The offset is 0.05 on both axes, a distance of about 0.07. No frame runs before the checks,
    // so the arrival has to happen inside the call itself.
    t.player->TravelToPosition(Position() + engine::Vector3{0.05f, 0.05f, 0.0f}, true);
    EXPECT_EQ(t.player->m_MovementState, MS::UserControlled);
    EXPECT_FALSE(t.player->AIMover->IsWalkingAPath());
    EXPECT_FALSE(t.player->character->isFollowingPlayer);
}

TEST_F(PlayerTravel, AnUnwalkableTapMovesTheTargetATenthTowardsThePlayer) {
    // The wall between the corridor and cell 5, beside its door.
    t.player->TravelToPositionRequested(Centre(23, 11));
    EXPECT_EQ(t.player->m_DestinationInfo.theObject.Get(), nullptr) << "a wall is no destination";
    const engine::Vector3 centre = Centre(23, 11);
    const engine::Vector3 here = Position();
    // Direction from the wall tile back to the player. From (23.5, -11.5) to (20.5, -13.5) it is
    // (-3, -2), normalized about (-0.83, -0.55), so the target lands near (23.42, -11.56). No
    // frame has run since the request, so the position read here is the one the request used.
    const engine::Vector2 towards = engine::Vector2{here.x - centre.x, here.y - centre.y}.Normalized();
    const engine::Vector3 target = t.player->AIMover->targetPosition;
    EXPECT_NEAR(target.x, centre.x + 0.1f * towards.x, 1e-4f);
    EXPECT_NEAR(target.y, centre.y + 0.1f * towards.y, 1e-4f);
}

// Both ways a journey can end, cancel and arrival, have to switch the collider back on; a path
// that missed it would leave the player without a body.
TEST_F(PlayerTravel, UndergroundTheBodyIsOffForTheJourneyOnly) {
    t.world->SetPlayersFloor(0, true);
    engine::CircleCollider2D* body = t.player->MainCollider.Get();
    t.player->TravelToPosition(Position() + engine::Vector3{3.0f, 0.0f, 0.0f}, true);
    EXPECT_FALSE(body->IsEnabled()) << "off for the journey";
    t.player->CancelTravelToPosition(true);
    EXPECT_TRUE(body->IsEnabled()) << "back on at a cancel";
    EXPECT_EQ(t.player->m_MovementState, MS::UserControlled);
    t.player->TravelToPosition(Position() + engine::Vector3{3.0f, 0.0f, 0.0f}, true);
    // Without this the last check would pass even if the second journey had never switched the
    // body off.
    ASSERT_FALSE(body->IsEnabled());
    // Called directly instead of walking there, so the test depends on the arrival step alone and
    // not on a path existing underground.
    t.player->OnTargetDestinationReached();
    EXPECT_TRUE(body->IsEnabled()) << "back on at arrival";
}

TEST_F(PlayerTravel, ACancelWhileWaitingForAnInteractionNeverStartsTheTravel) {
    // The waiting state is set by hand, with no interaction actually running.
    t.player->m_MovementState = MS::PendingExitInteraction;
    t.player->CancelTravelToPosition(true);
    EXPECT_EQ(t.player->m_MovementState, MS::UserControlled);
    // A travel that was still pending would get its chance to start in these frames; checking
    // right after the cancel would miss it.
    t.level.Frames(3);
    EXPECT_FALSE(t.player->AIMover->IsWalkingAPath());
}

// ---------------------------------------------------------------- destinations

TEST_F(PlayerTravel, ATappedInmateStandsStillAndThePlayerEndsBesideHimFacingHim) {
    // On the corridor row, four tiles east of the player, so the walk is straight and the final
    // facing is known.
    Character* inmate = t.Inmate(24, 13);
    ASSERT_NE(inmate, nullptr);
    auto* mover = inmate->GetComponent<AIMovement>();
    ASSERT_NE(mover, nullptr);
    t.level.Frames(1);
    // A little off his centre, so he has to be found by the touch radius or his collider and not
    // by an exact match of positions.
    t.player->TravelToPositionRequested(inmate->GetTransform()->GetPosition() +
                                        engine::Vector3{0.2f, 0.1f, 0.0f});
    EXPECT_EQ(t.player->m_DestinationInfo.theObject.Get(), inmate);
    // Exact, because no frame has run since the tap and the timer has not begun to count down.
    EXPECT_FLOAT_EQ(mover->pauseTime, 3.0f) << "three seconds from the tap";
    ASSERT_TRUE(t.WalkUntilArrived(200));
    // Arrival sets the pause anew to 2 s. The lower bound of 1.9 leaves five frames of 0.02 s for
    // countdown already done by the time the loop notices the arrival.
    EXPECT_GT(mover->pauseTime, 1.9f) << "two seconds from the arrival";
    EXPECT_LE(mover->pauseTime, 2.0f);
    const engine::Vector3 him = inmate->GetTransform()->GetPosition();
    EXPECT_LT(Flat(Position(), him), 1.1f) << "beside him";
    EXPECT_EQ(t.player->character->facingDirection, Dir::Right) << "he stands east of the player";
}

// The order of the overlap list is not fixed by the test, so it first finds out which object comes
// first and then checks the outcome that belongs to that order.
TEST_F(PlayerTravel, AWallNearerToTheTapAndListedFirstHidesTheItem) {
    // An item lying in the corridor and a plain collider nearer to the tapped point.
    const int layer = engine::LayerMask::NameToLayer("Prison");
    engine::GameObject* item = engine::GameObject::Create("Tool");
    item->SetLayer(layer);
    item->GetTransform()->SetPosition(Centre(25, 13));
    item->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    item->AddComponent<ItemObject>()->sName = "Tool";
    engine::GameObject* post = engine::GameObject::Create("Post");
    post->SetLayer(layer);
    // The post's centre is at x = 25.95 and the tap at 25.9, so the tap is 0.05 from the post but
    // 0.4 from the item.
    post->GetTransform()->SetPosition(Centre(25, 13) + engine::Vector3{0.45f, 0.0f, 0.0f});
    post->AddComponent<engine::BoxCollider2D>()->SetSize({0.1f, 0.1f});
    t.level.Frames(1);
    const engine::Vector3 tap = Centre(25, 13) + engine::Vector3{0.4f, 0.0f, 0.0f};
    // Which of the two the overlap list gives first decides.
    std::optional<bool> postFirst;
    // The same query with the same radius as the player's own touch. The results go to a shared
    // static list of which the first n entries count, so they are read here, before the next
    // request can fill it again.
    const int n = t.world->GetCollidersOnCurrentLayer(tap, t.player->kTouchRadius);
    for (int i = 0; i < n && !postFirst; ++i) {
        const engine::GameObject* go =
            VedudevedaPhysics2D::ColliderOverlapList[static_cast<size_t>(i)]->GetGameObject();
        if (go == post) postFirst = true;
        if (go == item) postFirst = false;
    }
    // Has to be an ASSERT: the optional is dereferenced below.
    ASSERT_TRUE(postFirst.has_value()) << "both lie within the touch radius";
    t.player->TravelToPositionRequested(tap);
    if (*postFirst) {
        EXPECT_EQ(t.player->m_DestinationInfo.theObject.Get(), nullptr)
            << "the post came first and hides the item";
        // With no object chosen the destination is the tile's centre, 25.5, and not the tapped
        // 25.9.
        EXPECT_EQ(t.player->m_DestinationInfo.position.x, Centre(25, 13).x);
    } else {
        EXPECT_NE(t.player->m_DestinationInfo.theObject.Get(), nullptr)
            << "the item came first and stays chosen";
    }
    // The item alone: chosen, since the tap lies inside its collider.
    engine::DestroyImmediate(post);
    // The post was destroyed at once, not at the end of the frame, so this request no longer finds
    // it although no frame has run. It also replaces the destination left by the first request.
    t.player->TravelToPositionRequested(tap);
    EXPECT_EQ(t.player->m_DestinationInfo.theObject.Get(), item->GetComponent<ItemObject>());
}

// ---------------------------------------------------------------- arriving at an object

class AutoInteract : public PlayerTravel {
protected:
    // A cupboard right in front of the player (he touches it, so it is his interaction target),
    // the travel to it ending now, with his snack in hand; the touch controls' context buttons
    // show what can be done (only they let the player leave the choice to the game).
    void ArriveAtCupboard(bool climbable) {
        VirtualInputs::SetCurrentControlScheme(static_cast<int>(VirtualInputs::ControlScheme::Touch), false);
        engine::GameObject* cupboard = engine::GameObject::Create("Cupboard");
        cupboard->SetLayer(engine::LayerMask::NameToLayer("Prison"));
        // The box is 0.5 high and sits 0.4 above the player, so its lower edge is 0.15 from his
        // position, within reach of his body.
        cupboard->GetTransform()->SetPosition(Position() + engine::Vector3{0.0f, 0.4f, 0.0f});
        cupboard->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 0.5f});
        object = cupboard->AddComponent<ObjectInteraction>();
        if (climbable) cupboard->AddComponent<ClimbableObject>();
        ItemInventory* pocket = t.player->playersInventory.Get();
        // The snack must be the equipped item, and the fist deselected, for eating to be offered
        // as the use operation.
        pocket->SetCurrentIndex(pocket->GetItemIndexFromName("Energy Bar"));
        t.player->bFistSelected = false;
        // Gives physics and the player's own update time to register the contact and make the
        // cupboard his interaction target.
        t.level.Frames(3);
        ASSERT_EQ(t.player->character->interactionTarget.Get(), cupboard) << "touching it";
        // Fills in the state of a travel that is about to end, since nobody walked here. The
        // arrival then sees a destination object that is also the current interaction target.
        t.player->m_DestinationInfo.theObject = object;
        t.player->m_DestinationInfo.position = cupboard->GetTransform()->GetPosition();
        t.player->m_MovementState = MS::TravellingToCalculatedPosition;
        t.player->OnTargetDestinationReached();
    }
    // A negative index means that the inventory no longer holds the item.
    bool SnackEaten() const { return t.player->playersInventory->GetItemIndexFromName("Energy Bar") < 0; }
    ObjectInteraction* object = nullptr;
};

TEST_F(AutoInteract, TheOneOperationOnOfferStartsAfterFourFrameEnds) {
    ArriveAtCupboard(false);
    EXPECT_EQ(t.player->m_MovementState, MS::UserControlled);
    // Checks the delay from both sides: nothing after three frames, done after the fourth.
    t.level.Frames(3);
    EXPECT_FALSE(SnackEaten()) << "three frame ends";
    t.level.Frames(1);
    EXPECT_TRUE(SnackEaten()) << "the snack, the one thing to do here, is eaten at the fourth";
}

TEST_F(AutoInteract, WithTwoOperationsOnOfferThePlayerChooses) {
    ArriveAtCupboard(true);
    // Two frames more than the automatic start needs, so an uneaten snack means that it was
    // refused and not merely late.
    t.level.Frames(6);
    // Confirms that two operations really are on offer; otherwise the uneaten snack could just
    // mean that there was nothing to do.
    EXPECT_EQ(t.player->m_InteractionOperation[Player::InteractionType_Stats],
              Player::InteractionOperation::Stats_Climb)
        << "climbing it is offered beside eating";
    EXPECT_EQ(t.player->m_InteractionOperation[Player::InteractionType_Use],
              Player::InteractionOperation::Use_UseEquippedItem);
    EXPECT_FALSE(SnackEaten());
}

// ---------------------------------------------------------------- beside an object

struct SideCase {
    const char* name;
    // Offset of the object from the player in tiles, with y counted downwards: (1, 1) is below and
    // to the right.
    int dx;
    int dy;
    // Sides are those of the object, not of the player: Left is the tile to the left of the
    // object.
    Dir first;
    Dir second;
};
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.name << " (" << c.dx << ", " << c.dy << ")";
}

class Sides : public PlayerTravel, public ::testing::WithParamInterface<SideCase> {};

// One tile in the given direction, in tile coordinates, so Down is +1 in y, the opposite of world
// space.
engine::Vector2 Step(Dir d) {
    switch (d) {
        case Dir::Down:
            return {0, 1};
        case Dir::Left:
            return {-1, 0};
        case Dir::Up:
            return {0, -1};
        case Dir::Right:
            return {1, 0};
    }
    // Not reached for the four directions; it gives every path a return value.
    return {};
}

// A diagonal object has two sides whose tiles also adjoin the player's. For DownRight the object
// is at (25, 14): its left side is tile (24, 14), right below the player at (24, 13), and its
// upper side is (25, 13), right beside him.
TEST_P(Sides, ADiagonalObjectIsApproachedFromTheFirstFreeSide) {
    const SideCase& c = GetParam();
    const int px = 24, py = 13;
    const int ox = px + c.dx, oy = py + c.dy;
    t.Place(t.player->GetGameObject(), px, py);
    engine::GameObject* thing = engine::GameObject::Create("Cupboard");
    thing->GetTransform()->SetPosition(Centre(ox, oy));
    auto* object = thing->AddComponent<ObjectInteraction>();
    // The expected target is half a unit from the object towards that side, on the edge of its
    // tile. For DownRight and Left: object (25.5, -14.5), direction (-1, 0), target (25, -14.5).
    auto aimFor = [&](Dir side) {
        const engine::Vector2 s = Step(side);
        const engine::Vector3 sideCentre = Centre(ox + static_cast<int>(s.x), oy + static_cast<int>(s.y));
        const engine::Vector3 at = thing->GetTransform()->GetPosition();
        const engine::Vector2 dir = engine::Vector2{sideCentre.x - at.x, sideCentre.y - at.y}.Normalized();
        return engine::Vector2{at.x + 0.5f * dir.x, at.y + 0.5f * dir.y};
    };
    // Sets up the destination as if the object had been chosen by a tap and then starts the
    // travel. All three fields are written on both calls, so nothing from the first approach
    // carries over to the second.
    auto approach = [&] {
        t.player->m_DestinationInfo.theObject = object;
        t.player->m_DestinationInfo.position = thing->GetTransform()->GetPosition();
        t.player->m_DestinationInfo.tileIndex = {static_cast<float>(ox), static_cast<float>(oy)};
        t.player->TravelToPosition(Centre(ox, oy), true);
        t.level.Frames(1);
    };
    approach();
    EXPECT_EQ(t.player->m_MovementState, MS::TravellingToCalculatedPosition);
    engine::Vector3 target = t.player->AIMover->targetPosition;
    EXPECT_LT((engine::Vector2{target.x, target.y} - aimFor(c.first)).Magnitude(), 1e-4f) << "the first side";

    // The first side taken: the second.
    const engine::Vector2 s = Step(c.first);
    // The crate fills the middle of the first side's tile, on a layer with collisions, so that
    // side no longer counts as free.
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    crate->GetTransform()->SetPosition(Centre(ox + static_cast<int>(s.x), oy + static_cast<int>(s.y)));
    crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    // The first approach has already moved the player for a frame. He is put back so that the
    // second choice starts from the same tile, and a frame then lets physics take in the crate.
    t.Place(t.player->GetGameObject(), px, py);
    t.level.Frames(1);
    approach();
    target = t.player->AIMover->targetPosition;
    EXPECT_LT((engine::Vector2{target.x, target.y} - aimFor(c.second)).Magnitude(), 1e-4f)
        << "the second side";
}

// In all four cases the side facing the player horizontally comes first and the vertical one
// second.
INSTANTIATE_TEST_SUITE_P(
    Diagonals, Sides,
    ::testing::Values(SideCase{.name = "DownRight", .dx = 1, .dy = 1, .first = Dir::Left, .second = Dir::Up},
                      SideCase{.name = "UpRight", .dx = 1, .dy = -1, .first = Dir::Left, .second = Dir::Down},
                      SideCase{.name = "DownLeft", .dx = -1, .dy = 1, .first = Dir::Right, .second = Dir::Up},
                      SideCase{
                          .name = "UpLeft", .dx = -1, .dy = -1, .first = Dir::Right, .second = Dir::Down}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
