// Carrying a desk or a body, binding a knocked-out character, and standing on things, on the
// four-floor fixture: the player stands on tile (4, 3) of the prison floor facing down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "framework/DestroySelf.h"
#include "regime/PickUpObject.h"
#include "world/GameFloor.h"

namespace {

using worldtest::Centre;

// Drops z, so that positions are compared on the floor plane alone.
engine::Vector2 Flat(engine::Vector3 p) {
    return {p.x, p.y};
}

// Puts a player with stats and combat on the level, plus a desk two tiles to his side that can be
// carried. The desk starts off the tile in front of him, so that tile is free unless a test fills
// it.
class Carrying : public ::testing::Test {
protected:
    Carrying() {
        level.character->stats = level.playerObject->AddComponent<CharacterStats>();
        level.character->combat = level.playerObject->AddComponent<Combat>();
        level.world->SetPlayersFloor(1, true);
        // Facing down from (4, 3) makes (4, 4) the tile in front, where the put-downs below expect
        // the desk.
        level.character->facingDirection = Character::eDirection::Down;
        desk = level.Box(6, 3, "Prison", "Desk")->GetGameObject();
        // The offset is the height at which the carried desk rides above the player's position.
        // The first test below adds the same 0.3 to the player's y.
        desk->AddComponent<PickUpObject>()->yOffset = 0.3f;
        // One frame runs so that the components just added have started before a test uses them.
        level.app.Frames(1);
    }
    // Goes through the interaction target, as MoveObject(false) takes what the character is
    // targeting. The assertion inside leaves only this helper when it fails, so the calling test
    // still runs on.
    void PickUpDesk() {
        level.character->interactionTarget = desk;
        level.character->MoveObject(false);
        ASSERT_TRUE(level.character->isCarryingObject);
    }
    engine::GameObject* Objects() { return level.Floor(1).ObjectsLayer.Get(); }

    worldtest::WorldLevel level;
    engine::GameObject* desk = nullptr;
};

// The desk becomes a child of the player, which is what makes it follow him, and its collider
// turns into a trigger for the ride.
TEST_F(Carrying, ThePickedUpDeskRidesAlongAsATrigger) {
    PickUpDesk();
    EXPECT_EQ(level.character->CarriedObject(), desk);
    EXPECT_EQ(desk->GetTransform()->GetParent(), level.playerObject->GetTransform());
    const engine::Vector3 p = level.playerObject->GetTransform()->GetPosition();
    EXPECT_EQ(Flat(desk->GetTransform()->GetPosition()), (engine::Vector2{p.x, p.y + 0.3f}));
    EXPECT_TRUE(desk->GetComponent<engine::BoxCollider2D>()->IsTrigger());
    EXPECT_FALSE(level.character->CanCharacterStandOnSomething());
}

// Records the objects announced by the pick-up event, in order, so that a test can compare the
// whole list and notice a missing or doubled call.
struct PickUpWatcher : engine::Component {
    std::vector<engine::GameObject*> seen;
    void Seen(engine::GameObject* what) { seen.push_back(what); }
};

TEST_F(Carrying, LiftedTheBodyRidesKinematicAboveTheCarrierAndLandsInDust) {
    // The fixture's desk has no body or sprite of its own, so both are added here, along with the
    // dust template, before the frame that starts them.
    auto* body = desk->AddComponent<engine::Rigidbody2D>();
    auto* sprite = desk->AddComponent<engine::SpriteRenderer>();
    desk->GetComponent<PickUpObject>()->dust =
        engine::Resources::Load<engine::Template>("Prefabs/Effects/Dust");
    auto* watcher = level.managerObject->AddComponent<PickUpWatcher>();
    AIWorldEventMan::PickedUpObj.Subscribe(watcher, &PickUpWatcher::Seen);
    level.app.Frames(1);
    PickUpDesk();
    // Unsubscribed as soon as the pick-up is done, so the event no longer holds the watcher when
    // the level goes away.
    AIWorldEventMan::PickedUpObj.Unsubscribe(watcher, &PickUpWatcher::Seen);
    EXPECT_EQ(watcher->seen, std::vector<engine::GameObject*>{desk}) << "the guards hear of it";
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(sprite->GetSortingOrder(), level.character->GetBaseSortingOrder() + 2);

    // Counted before the put-down, so the check below sees only the one object that landing adds,
    // whatever was there already.
    const size_t puffs = engine::FindObjectsOfType<DestroySelf>().size();
    ASSERT_TRUE(level.character->PutDownMapObject(desk));
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(sprite->GetSortingOrder(), PickUpObject::kRestingSortingOrder);
    EXPECT_EQ(engine::FindObjectsOfType<DestroySelf>().size(), puffs + 1) << "a puff of dust where it lands";
}

// A normal put-down needs a free tile in front and otherwise changes nothing. The forced one does
// not depend on that tile and uses the carrier's own, (4, 3).
TEST_F(Carrying, AnOccupiedTileInFrontKeepsItCarriedAndForceLandsItUnderfoot) {
    // Fills (4, 4), the tile the player faces.
    level.Box(4, 4, "Prison", "Wall");
    PickUpDesk();
    EXPECT_FALSE(level.character->IsFacingTileEmpty());
    EXPECT_FALSE(level.character->PutDownMapObject(desk));
    EXPECT_TRUE(level.character->isCarryingObject) << "a refused put-down keeps carrying";
    EXPECT_EQ(level.character->CarriedObject(), desk);

    // The same call that picked the desk up, now with true, drops it although the way is blocked.
    // The desk returns to the floor's objects layer instead of staying a child of the player.
    level.character->MoveObject(true);
    EXPECT_FALSE(level.character->isCarryingObject);
    EXPECT_EQ(level.character->CarriedObject(), nullptr);
    EXPECT_EQ(Flat(desk->GetTransform()->GetPosition()), Flat(Centre(4, 3))) << "on the player's own tile";
    EXPECT_EQ(desk->GetTransform()->GetParent(), Objects()->GetTransform());
    EXPECT_FALSE(desk->GetComponent<engine::BoxCollider2D>()->IsTrigger()) << "the trigger flag comes back";
}

// With the desk lifted, the check of the tile ahead must still report it empty, and the desk then
// lands on the centre of (4, 4).
TEST_F(Carrying, AFreeTileInFrontTakesTheDesk) {
    PickUpDesk();
    ASSERT_TRUE(level.character->IsFacingTileEmpty()) << "the carried desk itself is no obstacle";
    EXPECT_TRUE(level.character->PutDownMapObject(desk));
    EXPECT_FALSE(level.character->isCarryingObject);
    EXPECT_EQ(Flat(desk->GetTransform()->GetPosition()), Flat(Centre(4, 4)));
}

// Each refusal is tried with only one cause present, and the desk is lifted at the end to show
// that nothing else was in the way.
TEST_F(Carrying, NothingIsPickedUpInAFightOrWithoutACarryHandle) {
    engine::GameObject* other = level.Box(8, 5, "Prison", "Inmate")->GetGameObject();
    other->AddComponent<Combat>();
    other->AddComponent<Character>();
    level.app.Frames(1);
    level.character->combat->AddCombatant(other);
    ASSERT_TRUE(level.character->combat->HasCombatants());
    level.character->PickUpMapObject(desk);
    EXPECT_FALSE(level.character->isCarryingObject) << "in a fight";
    // Ends the fight first, so the crate below can only be refused for its missing PickUpObject.
    level.character->combat->RemoveAllCombatants();

    engine::GameObject* crate = level.Box(2, 3, "Prison", "Crate")->GetGameObject();
    level.character->PickUpMapObject(crate);
    EXPECT_FALSE(level.character->isCarryingObject) << "no PickUpObject";
    level.character->PickUpMapObject(desk);
    EXPECT_TRUE(level.character->isCarryingObject);
}

// Losing consciousness puts the load down by itself, with no call from the test. With the tile
// ahead free, the desk lands there and not under the player.
TEST_F(Carrying, AKnockOutPutsTheDeskDown) {
    PickUpDesk();
    level.character->LoseConsciousness();
    EXPECT_TRUE(level.character->isKnockedOut);
    EXPECT_FALSE(level.character->isCarryingObject);
    EXPECT_EQ(Flat(desk->GetTransform()->GetPosition()), Flat(Centre(4, 4)));
}

// ---------------------------------------------------------------- binding

struct BindCase {
    // Also becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool knockedOut;
    // The binding time handed to BindCharacter. Zero must leave the character unbound.
    float seconds;
    bool bound;
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of raw
// bytes.
void PrintTo(const BindCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds a parameter to the carrying fixture, so it serves both TEST_P and TEST_F. A plain TEST_F on
// it must not call GetParam, as there is no parameter then.
class Binding : public Carrying, public ::testing::WithParamInterface<BindCase> {
protected:
    // Makes a second character away from the player. The knock-out flag is set after the starting
    // frame, and the long timer keeps him out for the whole test.
    Character* Inmate(bool knockedOut) {
        engine::GameObject* go = level.Box(8, 5, "Prison", "Inmate")->GetGameObject();
        go->SetTag("Inmate");
        go->AddComponent<CharacterStats>();
        auto* c = go->AddComponent<Character>();
        c->combat = go->AddComponent<Combat>();
        // The health he should have after being bound. The check in the test below expects the
        // same 40.
        c->combat->recoveryHealth = 40.0f;
        level.app.Frames(1);
        c->isKnockedOut = knockedOut;
        c->koTimer = 100.0f;
        return c;
    }
};

TEST_P(Binding, OnlyAKnockedOutCharacterForSomeTime) {
    const BindCase& c = GetParam();
    Character* inmate = Inmate(c.knockedOut);
    inmate->BindCharacter(c.seconds);
    EXPECT_EQ(inmate->isBound, c.bound);
    // Binding replaces the knock-out, while a refused binding leaves it. For "no_time" this is
    // true && !false, so he is still out; for "knocked_out" it is true && !true, so he is not.
    EXPECT_EQ(inmate->isKnockedOut, c.knockedOut && !c.bound);
    if (c.bound) EXPECT_FLOAT_EQ(inmate->stats->health(), 40.0f) << "wakes tied up with the recovery health";
}

INSTANTIATE_TEST_SUITE_P(Cases, Binding,
                         ::testing::Values(BindCase{"conscious", false, 5.0f, false},
                                           BindCase{"no_time", true, 0.0f, false},
                                           BindCase{"knocked_out", true, 5.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two waits lie on either side of the half second: he is still bound after 20 frames and free
// after 50. Once free he must be awake, not back in the knock-out he was bound from.
TEST_F(Binding, TheTimerLetsHimGo) {
    Character* inmate = Inmate(true);
    inmate->BindCharacter(0.5f);
    level.app.Frames(20);
    EXPECT_TRUE(inmate->isBound);
    level.app.Frames(30);
    EXPECT_FALSE(inmate->isBound);
    EXPECT_FALSE(inmate->isKnockedOut);
    EXPECT_EQ(inmate->boundTimer, 0.0f);
}

// ---------------------------------------------------------------- standing on things

TEST_F(Carrying, NestedClimbsNeedAsManyStepsDown) {
    // A separate child stands in for the body root, because a climb lifts this child by 0.25 and
    // the checks read its local position, not the player's.
    engine::GameObject* body = engine::GameObject::Create("Body", level.playerObject->GetTransform());
    level.character->m_CharactersBodyRoot = body;
    Character& c = *level.character;
    c.SetCharacterStandingOnSomething(true, true);
    // The second climb must not lift the body to 0.5 or start peeking again; it only adds a step
    // that has to be undone.
    c.SetCharacterStandingOnSomething(true, true);
    EXPECT_TRUE(level.world->isPeeking) << "the vent floor above shows";
    EXPECT_EQ(body->GetTransform()->GetLocalPosition(), (engine::Vector3{0.0f, 0.25f, 0.0f}));
    EXPECT_EQ(c.GetNormalizedDirection(), (engine::Vector2{0.0f, 1.0f})) << "facing down, looking up";

    // Undoes one of the two climbs, so the height and the view stay as they were. Only the next
    // call brings the count to zero and resets both.
    c.SetCharacterStandingOnSomething(false, true);
    EXPECT_TRUE(level.world->isPeeking) << "one step down is not enough";
    EXPECT_EQ(body->GetTransform()->GetLocalPosition(), (engine::Vector3{0.0f, 0.25f, 0.0f}));
    c.SetCharacterStandingOnSomething(false, true);
    EXPECT_FALSE(level.world->isPeeking);
    EXPECT_EQ(body->GetTransform()->GetLocalPosition(), engine::Vector3::zero());
    EXPECT_EQ(c.GetNormalizedDirection(), (engine::Vector2{0.0f, -1.0f}));
}

}  // namespace
