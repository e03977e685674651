// Character state base: the glides on and off an object, the exit test and search, and the
// owner's colliders.
#include <gtest/gtest.h>

#include <string>

#include "../world/WorldTestUtil.h"
#include "CharacterTestUtil.h"
#include "TestGlideState.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "regime/ObjectInteraction.h"

namespace {

using test::TestGlideState;

std::ostream& operator<<(std::ostream& os, engine::Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// Runs frames until done() or the limit; the number of frames run.
template <class F>
int FramesUntil(test::TestApp& app, F done, int limit = 120) {
    // The condition is tested before each frame, so one that already holds gives 0. Reaching the
    // limit returns the limit with no other sign, so callers must still check the state they
    // waited for.
    int n = 0;
    while (!done() && n < limit) {
        app.Frames(1);
        ++n;
    }
    return n;
}

// ---------------------------------------------------------------- the glides

class GlideTest : public chartest::CharacterLevel, public testing::WithParamInterface<float> {};

TEST_P(GlideTest, EachWayTakesTheTransitionTimeWhateverTheDistance) {
    const float distance = GetParam();
    Character* c = Make("A");
    // The solid collider sits on the character itself and the trigger on a child object, so the
    // check after Interact shows that only the solid one is switched off.
    auto* solid = c->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* sensor = engine::GameObject::Create("Sensor", c->GetTransform());
    auto* trigger = sensor->AddComponent<engine::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    engine::GameObject* bed = engine::GameObject::Create("Bed");
    bed->AddComponent<ObjectInteraction>();
    bed->GetTransform()->SetPosition({distance, 0.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
    // The handler call only prepares the state. It is picked up here, before Interact starts it,
    // so that its steps can be watched later.
    auto* s = dynamic_cast<TestGlideState*>(c->m_NextInteractionState.Get());
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(c->Interact(false));
    // Checked before any frame has run: the colliders go off within Interact itself, not at the
    // first step of the glide.
    EXPECT_FALSE(solid->IsEnabled()) << "solid colliders are off while getting on";
    EXPECT_TRUE(trigger->IsEnabled()) << "triggers stay as they are";

    const double dt = m_App.Dt();
    const int on = FramesUntil(m_App, [&] { return s->CurrentStep() == TestGlideState::Step::Waiting; });
    EXPECT_GE(on * dt, 0.3 - 1e-4) << on << " frames";
    // A glide ends on a whole frame, so it may overrun by up to one dt. With a dt of 0.02, 15 or
    // 16 frames would pass. The 1e-4 absorbs rounding.
    EXPECT_LE(on * dt, 0.3 + dt + 1e-4) << on << " frames";
    EXPECT_EQ(c->GetTransform()->GetPosition(), bed->GetTransform()->GetPosition());

    c->RequestEndInteraction(false, false);
    // The wait looks at the character's state and not at the step, because the interaction is over
    // only when the character has let go of its state.
    const int off = FramesUntil(m_App, [&] { return !c->state; });
    // The first frame after the request starts the glide back.
    EXPECT_GE((off - 1) * dt, 0.3 - 1e-4) << off << " frames";
    // The same window as on the way in, less the one starting frame: with a dt of 0.02, off may be
    // 16 or 17.
    EXPECT_LE((off - 1) * dt, 0.3 + dt + 1e-4) << off << " frames";
    EXPECT_EQ(c->GetTransform()->GetPosition(), engine::Vector3::zero())
        << "the glide back ends on the exit position";
    // The bed lies at a positive x and the exit at the origin, so stepping off leads to the left.
    EXPECT_EQ(c->facingDirection, Character::eDirection::Left) << "it turns towards where it steps off";
    EXPECT_TRUE(solid->IsEnabled());
}

// The names use the index, as in Distance0 for 0.5, because a test name may hold only letters,
// digits and underscores and a decimal point would be refused.
INSTANTIATE_TEST_SUITE_P(Character, GlideTest, testing::Values(0.5f, 1.0f, 10.0f),
                         [](const auto& info) { return "Distance" + std::to_string(info.index); });

// A plain TEST_F on a parameterised fixture runs once and has no parameter, so GetParam must not
// be called in here.
TEST_F(GlideTest, WithoutATransitionTimeTheGlideArrivesAtOnceEvenWhilePaused) {
    Character* c = Make("A");
    engine::GameObject* bed = engine::GameObject::Create("Bed");
    bed->GetTransform()->SetPosition({2.0f, 1.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
    auto* s = dynamic_cast<TestGlideState*>(c->m_NextInteractionState.Get());
    ASSERT_NE(s, nullptr);
    // Must be set before Interact, which starts the glide.
    s->transitionTime = 0.0f;
    // A stopped clock makes the frame's time step 0 as well, so dividing elapsed time by
    // transition time would give 0 / 0. The glide has to arrive without that division.
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(c->Interact(false));
    Frames(1);
    // The time scale is global, so it is put back as soon as the one paused frame has run.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(s->CurrentStep(), TestGlideState::Step::Waiting);
    // A NaN coordinate compares unequal to everything, so this check would catch one.
    EXPECT_EQ(c->GetTransform()->GetPosition(), bed->GetTransform()->GetPosition()) << "no NaN from 0 / 0";
}

// ---------------------------------------------------------------- stepping off, on a map

// A bed at a tile of the fixture map's prison floor, used by the player through the test state.
class ExitTest : public testing::Test {
protected:
    // Puts the bed on a tile and the player on the tile to its left, then starts the interaction
    // without running a frame, so the caller decides how far the glide gets. The ASSERTs in here
    // leave only this helper, not the calling test. With box false the bed gets no collider and
    // boxSize is ignored.
    void UseBed(int tileX, int tileY, engine::Vector2 boxSize = {1, 1}, bool box = true) {
        bed = engine::GameObject::Create("Bed");
        // The bed, the boxes and the other character are all put on this one layer, the one of the
        // floor they stand on.
        bed->SetLayer(engine::LayerMask::NameToLayer("Prison"));
        bed->GetTransform()->SetPosition(worldtest::Centre(tileX, tileY));
        bed->AddComponent<ObjectInteraction>();
        if (box) bed->AddComponent<engine::BoxCollider2D>()->SetSize(boxSize);
        level.PlacePlayer(tileX - 1, tileY);
        Character* c = level.character;
        ASSERT_TRUE(c->SetObjectInteractionHandler(bed, "TestGlideState", nullptr, nullptr));
        state = dynamic_cast<TestGlideState*>(c->m_NextInteractionState.Get());
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(c->Interact(false));
    }
    // Another character standing on a tile, with a solid collider on the floor's layer.
    void CharacterAt(int x, int y) {
        engine::GameObject* go = engine::GameObject::Create("Inmate");
        go->SetLayer(engine::LayerMask::NameToLayer("Prison"));
        go->GetTransform()->SetPosition(worldtest::Centre(x, y));
        // Smaller than a tile, reaching 0.3 from the centre, so it blocks its own tile without
        // touching the edge of the next one.
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
        go->AddComponent<Character>();
    }

    worldtest::WorldLevel level;
    engine::GameObject* bed = nullptr;
    TestGlideState* state = nullptr;
};

enum class Beside { Nothing, Trigger, Character };

// One row of the side test: the bed and what stands beside it, the direction to probe, and the
// expected answer. The bed's row is fixed at 4 in the test. exitX and exitY count only when free
// is true, since a refused side is expected to give the zero vector.
struct ExitCase {
    const char* name;
    int bedX;
    engine::Vector2 boxSize;
    bool hasBox;
    engine::Vector2 direction;
    Beside beside;  // on the tile left of the bed
    bool free;
    int exitX, exitY;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ExitCase& k, std::ostream* os) {
    *os << k.name;
}

class ExitSides : public ExitTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitSides, ASideIsFreeOnlyWhenNothingSolidIsInTheWay) {
    const ExitCase& k = GetParam();
    UseBed(k.bedX, 4, k.boxSize, k.hasBox);
    if (k.beside == Beside::Trigger) level.Box(k.bedX - 1, 4, "Prison", "Puddle")->SetIsTrigger(true);
    if (k.beside == Beside::Character) CharacterAt(k.bedX - 1, 4);
    level.app.Frames(1);
    // Starts at a value no case expects, so a refused side must really write zero and cannot pass
    // by leaving the argument untouched.
    engine::Vector2 exit{9, 9};
    EXPECT_EQ(state->CanExitInteractionObject(k.direction, exit), k.free);
    // Tile rows count downwards while world y goes up: direction (0, 1) from row 4 leads to row 3.
    // Going through Centre keeps that conversion out of the table.
    const engine::Vector3 expected = k.free ? worldtest::Centre(k.exitX, k.exitY) : engine::Vector3::zero();
    EXPECT_EQ(exit, (engine::Vector2{expected.x, expected.y}))
        << "exit at (" << exit.x << ", " << exit.y << ")";
}

// A unit vector with two equal parts, so neither axis is the larger one and the probe has to
// settle the tie.
const engine::Vector2 kDiagonal{0.70710678f, 0.70710678f};

// The reach is half the box plus half a tile. A box 1 wide gives 0.5 + 0.5 = 1, so from column 5
// the left exit is column 4; a box 3 wide gives 1.5 + 0.5 = 2 and column 3. In the diagonal case,
// measuring along y ends on tile (7, 2), where measuring along x would end on (6, 3). The names
// become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Character, ExitSides,
                         testing::Values(ExitCase{.name = "LeftIsFree",
                                                  .bedX = 5,
                                                  .boxSize = {1, 1},
                                                  .hasBox = true,
                                                  .direction = {-1, 0},
                                                  .beside = Beside::Nothing,
                                                  .free = true,
                                                  .exitX = 4,
                                                  .exitY = 4},
                                         ExitCase{.name = "UpIsFree",
                                                  .bedX = 5,
                                                  .boxSize = {1, 1},
                                                  .hasBox = true,
                                                  .direction = {0, 1},
                                                  .beside = Beside::Nothing,
                                                  .free = true,
                                                  .exitX = 5,
                                                  .exitY = 3},
                                         // Along y the probe goes (1.5 + 0.5) / 0.707 along the diagonal: two
                                         // tiles each way; along x it would be one.
                                         ExitCase{.name = "ADiagonalTieMeasuresAlongY",
                                                  .bedX = 5,
                                                  .boxSize = {1, 3},
                                                  .hasBox = true,
                                                  .direction = kDiagonal,
                                                  .beside = Beside::Nothing,
                                                  .free = true,
                                                  .exitX = 7,
                                                  .exitY = 2},
                                         ExitCase{.name = "ALongObjectReachesPastItsEnd",
                                                  .bedX = 5,
                                                  .boxSize = {3, 1},
                                                  .hasBox = true,
                                                  .direction = {-1, 0},
                                                  .beside = Beside::Nothing,
                                                  .free = true,
                                                  .exitX = 3,
                                                  .exitY = 4},
                                         ExitCase{.name = "ATriggerBesideDoesNotBlock",
                                                  .bedX = 5,
                                                  .boxSize = {1, 1},
                                                  .hasBox = true,
                                                  .direction = {-1, 0},
                                                  .beside = Beside::Trigger,
                                                  .free = true,
                                                  .exitX = 4,
                                                  .exitY = 4},
                                         ExitCase{.name = "AnotherCharactersSolidColliderBlocks",
                                                  .bedX = 5,
                                                  .boxSize = {1, 1},
                                                  .hasBox = true,
                                                  .direction = {-1, 0},
                                                  .beside = Beside::Character,
                                                  .free = false,
                                                  .exitX = 0,
                                                  .exitY = 0},
                                         ExitCase{.name = "AZeroDirectionIsNoSide",
                                                  .bedX = 5,
                                                  .boxSize = {1, 1},
                                                  .hasBox = true,
                                                  .direction = {0, 0},
                                                  .beside = Beside::Nothing,
                                                  .free = false,
                                                  .exitX = 0,
                                                  .exitY = 0},
                                         ExitCase{.name = "OffTheMapIsNoTile",
                                                  .bedX = 0,
                                                  .boxSize = {1, 1},
                                                  .hasBox = true,
                                                  .direction = {-1, 0},
                                                  .beside = Beside::Nothing,
                                                  .free = false,
                                                  .exitX = 0,
                                                  .exitY = 0},
                                         ExitCase{.name = "AnObjectWithoutBoxHasNoSides",
                                                  .bedX = 5,
                                                  .boxSize = {1, 1},
                                                  .hasBox = false,
                                                  .direction = {-1, 0},
                                                  .beside = Beside::Nothing,
                                                  .free = false,
                                                  .exitX = 0,
                                                  .exitY = 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walls are added one by one around the bed on (5, 4), and the search is asked again after each
// change. It keeps no earlier answer: a side that was free before is tested anew.
TEST_F(ExitTest, TheSearchTriesLeftRightUpDownAndAnswersZeroWhenAllAreTaken) {
    UseBed(5, 4);
    level.Box(4, 4, "Prison", "Wall");
    // Up and down are free as well at this point, so the answer shows that right comes before
    // both.
    EXPECT_EQ(state->GetPossibleExitLocation(), worldtest::Centre(6, 4)) << "left is taken, right is next";
    level.Box(6, 4, "Prison", "Wall");
    level.Box(5, 3, "Prison", "Wall");
    // Left, right and up are blocked now, which leaves only the tile below, in row 5.
    EXPECT_EQ(state->GetPossibleExitLocation(), worldtest::Centre(5, 5));
    level.Box(5, 5, "Prison", "Wall");
    // The zero vector stands for no exit, so a caller has to test for it before using the result
    // as a place.
    EXPECT_EQ(state->GetPossibleExitLocation(), engine::Vector3::zero()) << "no free side";
}

TEST_F(ExitTest, WalkingPicksAFreeSideAndTheGlideBackEndsThere) {
    UseBed(5, 4);
    level.Box(4, 4, "Prison", "Wall");
    FramesUntil(level.app, [&] { return state->CurrentStep() == TestGlideState::Step::Waiting; });
    // The wait above also ends at its frame limit, so this makes sure that the glide on has really
    // finished before walking is tried.
    ASSERT_EQ(state->CurrentStep(), TestGlideState::Step::Waiting);

    // In all three calls the state takes the walk for itself and hands back zero, whether or not
    // an exit follows. ExitRequested is what tells the cases apart.
    EXPECT_EQ(state->Walk({0, 0}), engine::Vector2::zero());
    EXPECT_FALSE(state->ExitRequested()) << "a zero walk starts no exit";
    EXPECT_EQ(state->Walk({-1, 0}), engine::Vector2::zero());
    EXPECT_FALSE(state->ExitRequested()) << "the wall side is not free";
    // Enough for a wrongly accepted exit to show: the first frame would start the glide back and
    // the second would move the character off the bed.
    level.app.Frames(2);
    EXPECT_TRUE(level.character->isInteracting());
    EXPECT_EQ(level.character->GetTransform()->GetPosition(), bed->GetTransform()->GetPosition())
        << "the character stays on the object";

    // The vector has length 2, yet the exit checked below is (5, 3), one tile up, and not (5, 2).
    // Only the direction of a walk chooses the side.
    EXPECT_EQ(state->Walk({0, 2}), engine::Vector2::zero());
    ASSERT_TRUE(state->ExitRequested());
    // The exit was picked when Walk was called; these frames carry out the glide to it and end
    // when the character has dropped its state.
    FramesUntil(level.app, [&] { return !level.character->state; });
    EXPECT_EQ(level.character->GetTransform()->GetPosition(), worldtest::Centre(5, 3));
    EXPECT_FALSE(level.character->interactionTarget) << "the test state auto-clears";
}

}  // namespace
