// Object interaction targets: the side test, offering on contact, occupancy, leaving and clearing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "tests/characters/CharacterTestUtil.h"

namespace {

using Sides = ObjectInteraction::InteractableSides;

// Builds a level with one "TV" object carrying a collider, an ObjectInteraction and an
// ActivityInfo, then calls the contact methods directly. A character is first placed with At,
// because the side test compares positions; ContactBegin then offers the object, ContactStay
// judges the side again, and ContactEnd withdraws the offer. The outcome is read from the
// character's interactionTarget, and occupancy from the object's interactors. The ActivityInfo
// test at the end needs no level and uses a plain local object.
class InteractionTarget : public chartest::CharacterLevel {
protected:
    void SetUp() override {
        CharacterLevel::SetUp();
        target = engine::GameObject::Create("TV");
        target->AddComponent<engine::BoxCollider2D>();
        interaction = target->AddComponent<ObjectInteraction>();
        target->AddComponent<ActivityInfo>();
    }
    Character* At(const std::string& name, engine::Vector2 p) {
        Character* c = Make(name);
        c->GetTransform()->SetPosition({p.x, p.y, 0.0f});
        return c;
    }
    engine::GameObject* target = nullptr;
    ObjectInteraction* interaction = nullptr;
};

struct SideCase {
    const char* name;
    Sides sides;
    engine::Vector2 at;
    bool standingOnSomething;
    bool accepted;
};
// googletest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name and not as raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.name;
}

class SideTest : public InteractionTarget, public testing::WithParamInterface<SideCase> {};

TEST_P(SideTest, AcceptsOnlyTheAllowedSides) {
    const SideCase& c = GetParam();
    interaction->SetInteractableSides(c.sides);
    Character* ch = At("A", c.at);
    // Must be set before the side test runs: at the same position the compass mask refuses a
    // character standing on something, while All accepts him.
    if (c.standingOnSomething) ch->SetCharacterStandingOnSomething(true, false);
    EXPECT_EQ(interaction->IsCollidingObjectAtCorrectSide(ch), c.accepted);
    // The character has had no offer yet, so a target found afterwards can come only from this
    // contact.
    interaction->ContactBegin(ch->GetGameObject());
    EXPECT_EQ(ch->interactionTarget.Get() == target, c.accepted) << "the offer does not follow the side test";
}

// The target is never moved, so each position serves as an offset from it. Below accepts a y up to
// and including 0.5: 0.5 passes, 0.51 fails and -3 passes however far down. The last case has y 0,
// well under that limit, and is still refused for its x of -0.6, so height alone does not decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideTest,
    testing::Values(SideCase{"None", Sides::None, {0.0f, 0.0f}, false, false},
                    SideCase{"CompassAnywhere", Sides::AllCompassDirections, {5.0f, -7.0f}, false, true},
                    SideCase{
                        "CompassRefusesOneOnATable", Sides::AllCompassDirections, {0.0f, 0.0f}, true, false},
                    SideCase{"AllAcceptsOneOnATable", Sides::All, {0.0f, 0.0f}, true, true},
                    SideCase{"BelowExactlyHalfAbove", Sides::Below, {0.0f, 0.5f}, false, true},
                    SideCase{"BelowFurtherAbove", Sides::Below, {0.0f, 0.51f}, false, false},
                    SideCase{"BelowFromBelow", Sides::Below, {0.0f, -3.0f}, false, true},
                    SideCase{"BelowFromTheLeft", Sides::Below, {-0.6f, 0.0f}, false, false}),
    [](const testing::TestParamInfo<SideCase>& i) { return i.param.name; });

TEST_F(InteractionTarget, NoCharacterIsRefused) {
    EXPECT_FALSE(interaction->IsCollidingObjectAtCorrectSide(nullptr));
    // The crate has no Character and the next call passes null; neither has a result to check, so
    // the test passes if both calls simply return.
    interaction->ContactBegin(engine::GameObject::Create("Crate"));
    interaction->ContactStay(nullptr);
}

TEST_F(InteractionTarget, AnOccupiedObjectRefusesASecondInteractAndItsCallback) {
    int calls = 0;
    interaction->characterStateHandler = "TestGlideState";
    interaction->interactCallback = [&calls](Character*) { ++calls; };
    Character* a = At("A", {0.0f, 0.0f});
    Character* b = At("B", {0.0f, 0.0f});
    Frames(1);
    interaction->ContactBegin(a->GetGameObject());
    // Nobody has interacted yet, so an offer to one character does not block an offer to another.
    // Occupancy is decided later, in Interact.
    interaction->ContactBegin(b->GetGameObject());
    ASSERT_EQ(b->interactionTarget.Get(), target) << "the second character gets the handlers";
    EXPECT_TRUE(a->Interact(false));
    EXPECT_EQ(interaction->interactors.size(), 1u);
    // The refusal has to come before both the callback and the entry in interactors, which is why
    // the two counts below stay at 1.
    EXPECT_FALSE(b->Interact(false));
    EXPECT_EQ(calls, 1) << "the callback ran for the refused character";
    EXPECT_EQ(interaction->interactors.size(), 1u);
}

// One ContactBegin is followed by four ContactEnd calls: the first two find a flag set and keep
// the object, the third finds none and releases it, the fourth finds nothing left to release.
TEST_F(InteractionTarget, LeavingKeepsTheHandlersOnlyWhileCarryingOrEnteringAState) {
    int cleared = 0;
    interaction->altInteractClearedCallback = [&cleared](Character*) { ++cleared; };
    interaction->interactCallback = [](Character*) {};
    Character* c = At("A", {0.0f, 0.0f});
    interaction->ContactBegin(c->GetGameObject());
    ASSERT_EQ(c->interactionTarget.Get(), target);
    c->isCarryingObject = true;
    interaction->ContactEnd(c->GetGameObject());
    EXPECT_EQ(c->interactionTarget.Get(), target) << "carrying, it lost the object";
    // Lowered before the other flag is raised, so each flag is shown to hold the object by itself.
    c->isCarryingObject = false;
    c->bIsEnteringState = true;
    interaction->ContactEnd(c->GetGameObject());
    EXPECT_EQ(c->interactionTarget.Get(), target) << "entering a state, it lost the object";
    c->bIsEnteringState = false;
    interaction->ContactEnd(c->GetGameObject());
    EXPECT_EQ(c->interactionTarget.Get(), nullptr);
    EXPECT_EQ(cleared, 1);
    interaction->ContactEnd(c->GetGameObject());
    EXPECT_EQ(cleared, 1) << "the cleared callback ran twice";
}

// With the limit at 0.5, the walk from y -1 to 1 and back goes allowed, refused, allowed.
// ContactStay has to act in both directions, because the colliders never part and no second
// ContactBegin comes.
TEST_F(InteractionTarget, WalkingRoundToAForbiddenSideLosesTheObjectAndComingBackRegainsIt) {
    interaction->SetInteractableSides(Sides::Below);
    interaction->interactCallback = [](Character*) {};
    Character* c = At("A", {0.0f, -1.0f});
    interaction->ContactBegin(c->GetGameObject());
    ASSERT_EQ(c->interactionTarget.Get(), target);
    c->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    interaction->ContactStay(c->GetGameObject());
    EXPECT_EQ(c->interactionTarget.Get(), nullptr);
    c->GetTransform()->SetPosition({0.0f, -1.0f, 0.0f});
    interaction->ContactStay(c->GetGameObject());
    EXPECT_EQ(c->interactionTarget.Get(), target);
}

TEST(ActivityInfoTest, ContextTriplesAreValidOnlyWithSomethingToShow) {
    ActivityInfo info;
    info.SetContextInteractions("", "", nullptr);
    EXPECT_FALSE(info.InteractionInfoIsValid);
    // Either half of the pair is enough: this call gives a text without an icon, the alternative
    // one below an icon without a text.
    info.SetContextInteractions("", "Text.Sit", nullptr);
    EXPECT_TRUE(info.InteractionInfoIsValid);
    info.SetContextAltInteractions("Hand", "", nullptr);
    EXPECT_TRUE(info.AltInteractionInfoIsValid);
    // Invalidating must empty the stored icon as well as lower the flag, or the old "Hand" would
    // stay readable.
    info.InvalidateContextAltInteractions();
    EXPECT_FALSE(info.AltInteractionInfoIsValid);
    EXPECT_TRUE(info.AltInteractionIcon.empty());
}

}  // namespace
