// Settling into furniture: sitting with and without food, a chair's seat and facing, stepping
// off, an infirmary patient, and breaking off mid-way.
#include <gtest/gtest.h>

#include <string>

#include "../world/WorldTestUtil.h"
#include "characters/ChairOrientation.h"
#include "characters/CharacterStats.h"
#include "characters/SittingState.h"
#include "characters/SleepingState.h"
#include "engine/physics/BoxCollider2D.h"
#include "regime/ObjectInteraction.h"

namespace {

// The kinds of furniture Place can build. The two chairs share one state and differ only in the
// orientation component; the bed uses the sleeping state.
enum class Furniture { Chair, OrientedChair, MedicalBed };

// One way of settling: what is used and by whom, then what must hold once he is settled and when
// he is asked to leave.
struct StateCase {
    const char* name;
    Furniture furniture;
    bool food;
    bool patient;
    // After settling.
    StatModifierEnum modifier;
    // Checked for chairs only; the test skips it for the bed.
    Character::eDirection facing;
    // Measured from the furniture's own position, not from the tile he came from.
    engine::Vector2 seatOffset;
    // An end request gets the character off (a patient ignores it).
    bool endRequestGetsOff;
};
void PrintTo(const StateCase& k, std::ostream* os) {
    *os << k.name;
}

// Holds one piece of furniture and the level's player next to it. Place has to come first in a
// test: it also gives the player the stats and the solid collider that the checks read.
class SettlingTest : public testing::Test {
protected:
    // A piece of furniture at tile (5, 4) with a box, the player one tile to its left.
    engine::GameObject* Place(Furniture f) {
        engine::GameObject* go =
            engine::GameObject::Create(f == Furniture::MedicalBed ? "Bed_Medi" : "Chair");
        go->SetLayer(engine::LayerMask::NameToLayer("Prison"));
        go->GetTransform()->SetPosition(worldtest::Centre(5, 4));
        go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        go->AddComponent<ObjectInteraction>()->characterStateHandler =
            f == Furniture::MedicalBed ? "SleepingState" : "SittingState";
        // A chair without this component seats him at its own position, facing down. With it, he
        // faces up and sits 0.25 to the right and 0.5 higher, the same offset the eating row
        // expects.
        if (f == Furniture::OrientedChair) {
            auto* o = go->AddComponent<ChairOrientation>();
            o->SittingDirection = Character::eDirection::Up;
            o->m_vInteractionPosOffset = {0.25f, 0.5f};
        }
        // The level's character may come without stats, and the resting modifier is kept there.
        if (!level.character->stats)
            level.character->stats = level.playerObject->AddComponent<CharacterStats>();
        // Each call adds another collider to the player and points solid at the newest, so a test
        // should place furniture just once.
        solid = level.playerObject->AddComponent<engine::BoxCollider2D>();
        solid->SetSize({0.6f, 0.6f});
        level.PlacePlayer(4, 4);
        // Lets the new components start before a test uses the furniture.
        level.app.Frames(1);
        return go;
    }
    // False when the offer is refused as well as when the interaction does not start, so one
    // assertion covers both.
    bool Use(engine::GameObject* furniture, const char* state) {
        Character* c = level.character;
        if (!c->SetObjectInteractionHandler(furniture, state, nullptr, nullptr)) return false;
        return c->Interact(false);
    }
    void Frames(int n) { level.app.Frames(n); }

    worldtest::WorldLevel level;
    engine::BoxCollider2D* solid = nullptr;
};

class SettlingStates : public SettlingTest, public testing::WithParamInterface<StateCase> {};

// Follows one character on and off again. Both ways off, the glide back after a request and the
// walk, must end with the collider on and the character standing.
TEST_P(SettlingStates, SettleThenGetOffOnRequestOrByWalking) {
    const StateCase& k = GetParam();
    engine::GameObject* furniture = Place(k.furniture);
    Character* c = level.character;
    // Food and the infirmary flag are set before the use: a tray turns sitting into eating, and a
    // patient stays put when asked to end.
    c->SetHasFood(k.food);
    c->sentToInfirmary = k.patient;
    ASSERT_TRUE(Use(furniture, k.furniture == Furniture::MedicalBed ? "SleepingState" : "SittingState"));
    EXPECT_FALSE(solid->IsEnabled()) << "solid colliders off while on the furniture";
    // Thirty frames are enough for the glide to finish, so the position can be compared exactly
    // with the seat.
    Frames(30);

    const engine::Vector3 seat = furniture->GetTransform()->GetPosition();
    EXPECT_EQ(c->GetTransform()->GetPosition(), (seat + engine::Vector3{k.seatOffset.x, k.seatOffset.y, 0}));
    EXPECT_EQ(c->stats->restingModifier, k.modifier);
    if (k.furniture != Furniture::MedicalBed) EXPECT_EQ(c->facingDirection, k.facing);
    std::string label, icon;
    // While he is settled the state offers an action of its own, for moving him off.
    EXPECT_TRUE(c->GetStateEndInteractLabel(label, icon));
    EXPECT_EQ(label, "Text.UI.TouchContext.MoveInmate");
    EXPECT_EQ(icon, "Context_Push");

    c->RequestEndInteraction(true, false);
    Frames(30);
    // A patient is still in the bed after the same thirty frames in which the others have got off.
    EXPECT_EQ(c->isInteracting(), !k.endRequestGetsOff);
    if (!k.endRequestGetsOff) {
        // Walking off still works: up is free.
        c->Walk({0, 1}, false);
        // Up is one tile row less, so from tile (5, 4) he ends on the centre of (5, 3).
        Frames(30);
        EXPECT_FALSE(c->isInteracting()) << "walked off";
        EXPECT_EQ(c->GetTransform()->GetPosition(), worldtest::Centre(5, 3));
    } else {
        // He had stood 0.2 and 0.1 off the tile's centre. Getting off returns him to that very
        // point and does not snap him to the centre.
        EXPECT_EQ(c->GetTransform()->GetPosition(),
                  (worldtest::Centre(4, 4) + engine::Vector3{0.2f, 0.1f, 0}))
            << "back where it got on";
    }
    EXPECT_TRUE(solid->IsEnabled());
    // Idle again: an idle character stands.
    EXPECT_EQ(c->stats->restingModifier, StatModifierEnum::Standing);
}

// Between them the rows cover a chair with and without an orientation, food and no food, and the
// patient, who is the only one to take the walking branch.
INSTANTIATE_TEST_SUITE_P(Character, SettlingStates,
                         testing::Values(StateCase{"WithATrayEating",
                                                   Furniture::OrientedChair,
                                                   true,
                                                   false,
                                                   StatModifierEnum::Eating,
                                                   Character::eDirection::Up,
                                                   {0.25f, 0.5f},
                                                   true},
                                         StateCase{"WithoutATraySittingOnTheChairFacingDown",
                                                   Furniture::Chair,
                                                   false,
                                                   false,
                                                   StatModifierEnum::Sitting,
                                                   Character::eDirection::Down,
                                                   {0, 0},
                                                   true},
                                         StateCase{"APatientIgnoresTheEndRequestButWalksOff",
                                                   Furniture::MedicalBed,
                                                   false,
                                                   true,
                                                   StatModifierEnum::Sleeping,
                                                   Character::eDirection::Down,
                                                   {0, 0},
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The map puts its characters and its furniture on layers a little apart in depth; off a chair
// or a bed by walking, a character stands at the depth it got on from, among the others again.
void PrintTo(Furniture f, std::ostream* os) {
    *os << (f == Furniture::Chair ? "Chair" : f == Furniture::OrientedChair ? "OrientedChair" : "MedicalBed");
}

// Looks at z only in connection with walking, because a walk picks a new tile and has to take the
// depth from somewhere else.
class WalkingOff : public SettlingTest, public testing::WithParamInterface<Furniture> {};

TEST_P(WalkingOff, KeepsTheDepthItStoodAt) {
    engine::GameObject* furniture = Place(GetParam());
    // Place has put both at their usual spots, so the depths are set after it. The furniture is at
    // -8 and the character at -9, and the two values tell whose depth he has at each step.
    furniture->GetTransform()->SetPosition(worldtest::Centre(5, 4) + engine::Vector3{0, 0, -8.0f});
    level.playerObject->GetTransform()->SetPosition(worldtest::Centre(4, 4) +
                                                    engine::Vector3{0.2f, 0.1f, -9.0f});
    Character* c = level.character;
    ASSERT_TRUE(Use(furniture, GetParam() == Furniture::MedicalBed ? "SleepingState" : "SittingState"));
    Frames(30);
    // On the furniture he takes its depth, so his own -9 has to be remembered for when he leaves.
    EXPECT_EQ(c->GetTransform()->GetPosition().z, -8.0f) << "on the furniture";
    c->Walk({0, 1}, false);
    Frames(30);
    ASSERT_FALSE(c->isInteracting());
    // The tile comes from the walk and the depth from where he got on: (5, 3) at -9, not at the
    // furniture's -8.
    EXPECT_EQ(c->GetTransform()->GetPosition(), (worldtest::Centre(5, 3) + engine::Vector3{0, 0, -9.0f}));
}

// The naming function tells just these two kinds apart. An OrientedChair added here would be named
// MedicalBed too, and test names must be unique, so it would need a name of its own.
INSTANTIATE_TEST_SUITE_P(Character, WalkingOff, testing::Values(Furniture::Chair, Furniture::MedicalBed),
                         [](const auto& info) {
                             return std::string(info.param == Furniture::Chair ? "Chair" : "MedicalBed");
                         });

// Put into a bed from afar (the infirmary's, solitary's), he walks off at the depth he was at.
TEST_F(SettlingTest, PutInABedFromAfarHeWalksOffAtHisOwnDepth) {
    engine::GameObject* bed = Place(Furniture::MedicalBed);
    bed->GetTransform()->SetPosition(worldtest::Centre(5, 4) + engine::Vector3{0, 0, -8.0f});
    // Far from the bed, so he is put into it without having stood beside it; the depth to go back
    // to is still the -9 he has here.
    level.playerObject->GetTransform()->SetPosition(worldtest::Centre(1, 1) + engine::Vector3{0, 0, -9.0f});
    Character* c = level.character;
    const engine::Vector3 at = bed->GetTransform()->GetPosition();
    // Takes the bed in a list, along with the position to lie at, and needs no offer or Interact
    // call from the test.
    c->PlaceInBed({engine::Ref<engine::GameObject>(bed)}, &at);
    Frames(30);
    ASSERT_TRUE(c->isInteracting()) << "in the bed";
    c->Walk({0, 1}, false);
    Frames(30);
    ASSERT_FALSE(c->isInteracting());
    // He comes out beside the bed and not back at tile (1, 1): only the depth is taken from where
    // he was.
    EXPECT_EQ(c->GetTransform()->GetPosition(), (worldtest::Centre(5, 3) + engine::Vector3{0, 0, -9.0f}));
}

TEST_F(SettlingTest, SittingOffersItsLabelAndBrokenOffLeavesTheSitterWhereItIsStandingFree) {
    engine::GameObject* chair = Place(Furniture::Chair);
    Character* c = level.character;
    // Offered by hand instead of through Use, because the label has to be read between the offer
    // and the interaction.
    ASSERT_TRUE(c->SetObjectInteractionHandler(chair, "SittingState", nullptr, nullptr));
    std::string label, icon;
    c->GetStateInteractLabel(label, icon);
    EXPECT_EQ(label, "Text.SitDown");
    EXPECT_EQ(icon, "chair");
    ASSERT_TRUE(c->Interact(false));
    Frames(30);
    // Makes sure he is really sitting first; otherwise the None after the abort would prove
    // nothing.
    ASSERT_EQ(c->stats->restingModifier, StatModifierEnum::Sitting);

    // The world reset breaks it off.
    ASSERT_TRUE(c->AbortInteractionNow());
    EXPECT_FALSE(c->isInteracting());
    EXPECT_TRUE(solid->IsEnabled()) << "colliders back on";
    // None and not Standing, because no frame has run since the abort. The settling test checks
    // after further frames and finds Standing.
    EXPECT_EQ(c->stats->restingModifier, StatModifierEnum::None);
    EXPECT_TRUE(chair->GetComponent<ObjectInteraction>()->interactors.empty()) << "the chair is free";
    // A glide left running would move him within these five frames. He stays at the chair's
    // position, since breaking off does not take him back to where he got on.
    Frames(5);
    EXPECT_EQ(c->GetTransform()->GetPosition(), chair->GetTransform()->GetPosition()) << "no glide after it";
}

}  // namespace
