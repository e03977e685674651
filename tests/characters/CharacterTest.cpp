// Character: the list of all characters, ids and names, the frame's timers and modifiers, the
// indicators, the shared hit effect, routine and day/night events.
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterTestUtil.h"
#include "ai/NamesManager.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "regime/ProximityDetector.h"
#include "regime/WorldDayNight.h"

namespace {

using Indicator = Character::IndicatorStatus;

// Each test starts from an empty Character::allCharacters, because the base class clears that
// static list before and after it. The tests that compare the whole list depend on this.
class CharacterTest : public chartest::CharacterLevel {
protected:
    // Counts entries instead of looking for one, so a character listed twice gives 2 and fails. It
    // compares addresses only and never reads through c, so it may be given a pointer to a
    // character that is already destroyed.
    static int Listed(const Character* c) {
        return static_cast<int>(
            std::count(Character::allCharacters.begin(), Character::allCharacters.end(), c));
    }
};

TEST_F(CharacterTest, EachCharacterIsListedOnceAcrossCreationStartAndClearing) {
    Character* a = Make("A");
    EXPECT_EQ(Listed(a), 1) << "creation lists it";
    // Make only creates the components; the first frame runs their start. The checks on both sides
    // of this call therefore tell apart what creation does and what start does.
    Frames(1);
    EXPECT_EQ(Listed(a), 1) << "start adds it only when absent";
    Character* b = Make("B");
    Frames(1);
    EXPECT_EQ(Character::allCharacters, (std::vector<Character*>{a, b}));

    Character::ClearAllCharacters();
    EXPECT_TRUE(Character::allCharacters.empty());
    a->AddMySelf();
    a->AddMySelf();
    EXPECT_EQ(Character::allCharacters, std::vector<Character*>{a}) << "the loader adds the player back once";
}

// Here the entry from creation is gone before start runs, so the one found afterwards can only
// come from start. The test above covers the opposite branch, where start finds the character
// already listed.
TEST_F(CharacterTest, ClearingBeforeStartStillListsTheCharacterOnceAtStart) {
    Character* a = Make("A");
    Character::ClearAllCharacters();
    Frames(1);
    EXPECT_EQ(Listed(a), 1);
}

TEST_F(CharacterTest, ADestroyedCharacterLeavesTheListAndItsEvents) {
    Character* a = Make("A");
    Character* b = Make("B");
    Character* notStarted = Make("C");
    Frames(1);
    engine::Destroy(a->GetGameObject());
    // Destroy is deferred, so a frame has to pass before the list is checked. DestroyImmediate
    // below works within the call and needs no frame.
    Frames(1);
    EXPECT_EQ(Listed(a), 0);
    EXPECT_EQ(Listed(b), 1);
    engine::DestroyImmediate(notStarted->GetGameObject());
    EXPECT_EQ(Character::allCharacters, std::vector<Character*>{b}) << "also one destroyed before its start";
    EXPECT_EQ(Character::GetCharacterFromID("anything"), nullptr);
    // Set by hand so that the events have something visible to change: the end of a routine clears
    // it. Raising both events would also call into the destroyed characters if their handlers were
    // still registered.
    b->shouldHaveFood = true;
    AIWorldEventMan::TriggerRoutineEnded();
    AIWorldEventMan::TriggerRollCall();
    EXPECT_FALSE(b->shouldHaveFood) << "the survivor still hears the bus";
}

// Two characters share the id "Inmate3", so the lookup has to return the one listed first. The
// unset character stands first in the list, which shows that a search for an empty id passes over
// it and reaches the one whose id was set to "".
TEST_F(CharacterTest, CharactersAreFoundByTheirExactIdInListOrder) {
    Character* unset = Make("Unset");
    Character* empty = Make("Empty");
    empty->characterID = "";
    Character* first = Make("First");
    first->characterID = "Inmate3";
    Character* second = Make("Second");
    second->characterID = "Inmate3";
    Frames(1);
    EXPECT_EQ(Character::GetCharacterFromID("Inmate3"), first);
    EXPECT_EQ(Character::GetCharacterFromID("inmate3"), nullptr) << "ordinal comparison";
    EXPECT_EQ(Character::GetCharacterFromID(""), empty) << "an empty id is an id; an unset one is none";
    EXPECT_EQ(Character::GetCharacterFromID("Nobody"), nullptr);
    (void)unset;
}

TEST_F(CharacterTest, OnlyACharacterWithAnIdRegistersItsNameAndPocketOwner) {
    auto* names = engine::GameObject::Create("Names")->AddComponent<NamesManager>();
    Character* unset = Make("Unset");
    // The Guard tag decides which list the name goes to. That keeps the two cases apart: the empty
    // id lands in GuardNames, so InmateNames holds only Rook unless the unset id was wrongly
    // registered.
    Character* empty = Make("Empty", "Guard");
    empty->characterID = "";
    empty->characterName = "Nameless";
    Character* named = Make("Named");
    named->characterID = "Inmate7";
    named->characterName = "Rook";
    // The pocket gets an owner before start, so that an owner left alone can be told from one
    // overwritten with an empty id.
    unset->inventory->SetOwnerID("Desk2");
    Frames(1);
    EXPECT_EQ(names->GetNameByID("Inmate7"), std::optional<std::string>("Rook"));
    EXPECT_EQ(names->InmateNames.size(), 1u) << "the unset id is not registered";
    EXPECT_EQ(names->GuardNames.size(), 1u) << "the empty id is";
    EXPECT_EQ(unset->inventory->GetOwnerID(), "Desk2") << "an unset id keeps the previous owner";
    EXPECT_EQ(empty->inventory->GetOwnerID(), "");
    EXPECT_EQ(named->inventory->GetOwnerID(), "Inmate7");
}

// No frame is run here: everything checked must be in place as soon as the component has been
// added. The slot view must point at the very same container as the pocket, not at one of its own.
TEST_F(CharacterTest, CreationAddsAPocketOfSixWithItsSlotViewAndAccessories) {
    Character* c = Make("A");
    ASSERT_TRUE(c->inventory);
    EXPECT_EQ(c->inventory->iMaxNumItems, 6);
    ASSERT_TRUE(c->item_inventory);
    EXPECT_EQ(c->item_inventory->GetItemContainer(), c->inventory.Get());
    EXPECT_TRUE(c->characterAccessories);
    EXPECT_TRUE(c->stats);
    EXPECT_FALSE(c->combat) << "combat is optional";
    EXPECT_FLOAT_EQ(c->GetAttackDamage(), 0.0f);
}

TEST_F(CharacterTest, StartResetsTheTransientFlags) {
    Character* c = Make("A");
    // Every value set here is the opposite of what start should leave behind, so the checks cannot
    // pass on defaults alone. Note that bSleptAndSavedAlreadyToday is the odd one out: start sets
    // it to true.
    c->isAsleep = c->isKnockedOut = c->isBound = c->isWalking = c->sentToSolitary = true;
    c->isStandingOnSomethingCount = 2;
    c->prevWalkPosition = {3, 4};
    c->bSleptAndSavedAlreadyToday = false;
    Frames(1);
    EXPECT_FALSE(c->isAsleep || c->isKnockedOut || c->isBound || c->isWalking || c->sentToSolitary);
    EXPECT_EQ(c->isStandingOnSomethingCount, 0);
    EXPECT_EQ(c->prevWalkPosition, engine::Vector2::zero());
    EXPECT_TRUE(c->bSleptAndSavedAlreadyToday);
    EXPECT_EQ(c->facingDirection, Character::eDirection::Down);
}

TEST_F(CharacterTest, TheRestingModifierSwitchesOnlyBetweenNoneAndStanding) {
    Character* c = Make("A");
    Frames(1);
    CharacterStats* s = c->stats.Get();
    EXPECT_EQ(s->restingModifier, StatModifierEnum::Standing) << "None while still becomes Standing";
    // The flag alone changes nothing; the modifier is brought up to date during the next frame,
    // which is why a frame follows each change.
    c->isWalking = true;
    Frames(1);
    EXPECT_EQ(s->restingModifier, StatModifierEnum::None) << "Standing while walking becomes None";
    // Sitting is tried both still and walking, because each direction of the None and Standing
    // switch could overwrite it separately.
    s->restingModifier = StatModifierEnum::Sitting;
    c->isWalking = false;
    Frames(1);
    EXPECT_EQ(s->restingModifier, StatModifierEnum::Sitting) << "a state's modifier is left alone";
    c->isWalking = true;
    Frames(1);
    EXPECT_EQ(s->restingModifier, StatModifierEnum::Sitting);
}

// A frame is 1/60 s. Seven frames make about 0.117 s, past the talk timer's 0.1 s but well short
// of the gift limit of 0.5 s; 31 frames make about 0.517 s, past both.
TEST_F(CharacterTest, TheTalkTimerAndTheGiftLimiterRunOut) {
    Character* c = Make("A");
    Frames(1);
    c->talkWaitTimer = 0.1f;
    c->m_GiveOpinionTimeouttreshold = 0.5f;
    c->m_bStartGiftOpinionTimer = true;
    c->m_bGiftOpinionTimeout = true;
    c->m_CurrentOpinionGiftAmount = 4;
    Frames(7);
    // Compared exactly, because the timer has to stop at zero. Plain subtraction would leave about
    // -0.017 after seven frames.
    EXPECT_EQ(c->talkWaitTimer, 0.0f);
    EXPECT_TRUE(c->m_bStartGiftOpinionTimer) << "0.12 s of 0.5 s";
    Frames(24);
    EXPECT_FALSE(c->m_bStartGiftOpinionTimer);
    EXPECT_FALSE(c->m_bGiftOpinionTimeout);
    EXPECT_EQ(c->m_CurrentOpinionGiftAmount, 0);
    EXPECT_EQ(c->m_GiftOpinionTimeoutprogress, 0.0f);
}

TEST_F(CharacterTest, TheDistanceWalkedAddsUpOnlyWhileWalking) {
    Character* c = Make("A");
    // Starting at (2, 2) keeps the character away from the origin, since a prevWalkPosition of
    // zero is what a character that is not walking holds.
    c->GetTransform()->SetPosition({2, 2, 0});
    Frames(1);
    c->isWalking = true;
    // Each pass runs a frame and then moves. The first frame samples x = 2, the next three measure
    // 0.5 each, which gives 1.5, and the fourth move comes after the last frame, so it is not yet
    // measured.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        c->GetTransform()->Translate({0.5f, 0, 0});
    }
    EXPECT_NEAR(c->stats->distanceWalked, 1.5f, 1e-5f) << "the first walking frame only takes a sample";
    c->isWalking = false;
    // This frame drops the old sample. Without that, the jump of 10 below would be measured
    // against it as soon as walking resumes.
    Frames(1);
    EXPECT_EQ(c->prevWalkPosition, engine::Vector2::zero());
    c->GetTransform()->Translate({10, 0, 0});
    c->isWalking = true;
    Frames(1);
    EXPECT_NEAR(c->stats->distanceWalked, 1.5f, 1e-5f) << "a jump while still is not walked";
}

TEST_F(CharacterTest, TheClosestItemWithinReachIsTheTargetTheFirstOfEquals) {
    Character* c = Make("A");
    auto* detector = c->GetGameObject()->AddComponent<ProximityDetector>();
    Frames(1);
    auto item = [](float x, float y) {
        engine::GameObject* go = engine::GameObject::Create("Item");
        go->GetTransform()->SetPosition({x, y, 5});
        return go;
    };
    engine::GameObject* far = item(2, 0);
    engine::GameObject* nearA = item(0, 1);
    engine::GameObject* nearB = item(-1, 0);
    // The list is filled by hand, with the farthest item first so that position alone cannot win.
    // In the plane the distances are 2, 1 and 1, and nearA comes before nearB, so it wins the tie.
    detector->nearbyItems = {far, nearA, nearB};
    Frames(1);
    EXPECT_EQ(c->ItemTarget(), nearA);
    detector->nearbyItems.clear();
    Frames(1);
    EXPECT_EQ(c->ItemTarget(), nullptr);
}

// The use count goes 0, 0, 1, 2, 1, 0, 0 through these calls. Were it to fall to -1 on a surplus
// release, the next real use would only bring it back to 0 and go unnoticed.
TEST_F(CharacterTest, DoorUsesNeverGoBelowZero) {
    Character* c = Make("A");
    c->SetIsUsingDoor(false);
    EXPECT_EQ(c->isUsingDoor, 0);
    c->SetIsUsingDoor(true);
    c->SetIsUsingDoor(true);
    c->SetIsUsingDoor(false);
    EXPECT_TRUE(c->GetIsUsingDoor());
    c->SetIsUsingDoor(false);
    c->SetIsUsingDoor(false);
    EXPECT_FALSE(c->GetIsUsingDoor());
    EXPECT_EQ(c->isUsingDoor, 0);
}

TEST_F(CharacterTest, RoutineEventsClearFoodCountThePlayersAttendanceAndReadyTheSave) {
    Character* inmate = Make("Inmate");
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->SetTag("Player");
    go->AddComponent<CharacterStats>();
    Character* player = go->AddComponent<Character>();
    Player* controller = go->AddComponent<Player>();
    Frames(1);
    // SetHasFood(true) also makes ShouldHaveFood true, as checked below. The end of the routine
    // then separates the two for the inmate: the expectation is cleared while the tray stays.
    inmate->SetHasFood(true);
    player->SetHasFood(true);
    EXPECT_TRUE(inmate->ShouldHaveFood());
    // Attendance is read from this flag on the Player component, so it is set by hand here. The
    // inmate has no such component and must stay at zero.
    controller->wentToAppropriateRoutineLocation = true;
    player->bSleptAndSavedAlreadyToday = true;

    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_FALSE(inmate->ShouldHaveFood());
    EXPECT_TRUE(inmate->HasFood()) << "only the player drops its tray";
    EXPECT_FALSE(player->HasFood());
    EXPECT_EQ(player->stats->GetNumberOfTimesAttendedRoutine(), 1);
    EXPECT_EQ(inmate->stats->GetNumberOfTimesAttendedRoutine(), 0);

    AIWorldEventMan::TriggerRollCall();
    EXPECT_FALSE(player->bSleptAndSavedAlreadyToday);
}

TEST_F(CharacterTest, ATeamMateJoinsThePlayersTeamAtStart) {
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->AddComponent<Character>();
    Player* player = go->AddComponent<Player>();
    Character* mate = Make("Mate");
    // Set before the first frame, because joining the team happens at start.
    mate->isTeamMate = true;
    Character* other = Make("Other");
    Frames(1);
    EXPECT_TRUE(player->IsTeamMate(mate->GetGameObject()));
    EXPECT_FALSE(player->IsTeamMate(other->GetGameObject()));
    EXPECT_EQ(player->GetNumTeamMates(), 1);
}

TEST_F(CharacterTest, TheTorchShowsAtNightUnlessKnockedOutOrBound) {
    auto* dayNight = engine::GameObject::Create("WorldLight")->AddComponent<WorldDayNight>();
    Character* c = Make("Guard", "Guard");
    engine::GameObject* torch = engine::GameObject::Create("Torch", c->GetTransform());
    // The torch is attached before the first frame. After that the events are raised directly, and
    // each takes effect within the Raise call, so no frames are needed between the checks.
    c->torchLight = torch;
    Frames(1);
    dayNight->Night.Raise();
    EXPECT_TRUE(torch->ActiveSelf());
    dayNight->Day.Raise();
    EXPECT_FALSE(torch->ActiveSelf());
    c->isKnockedOut = true;
    dayNight->Night.Raise();
    EXPECT_FALSE(torch->ActiveSelf()) << "a knocked-out character does not light up";
    c->isKnockedOut = false;
    dayNight->Night.Raise();
    // The torch is lit when the character becomes bound, so the Day event has something to turn
    // off. That it stays lit shows that the condition blocks both events, not just the lighting
    // one.
    c->isBound = true;
    dayNight->Day.Raise();
    EXPECT_TRUE(torch->ActiveSelf()) << "nor put out";

    engine::Destroy(c->GetGameObject());
    Frames(1);
    // A destroyed character must withdraw both handlers, or the next change of day would call into
    // a dead object.
    EXPECT_EQ(dayNight->Night.Count(), 0u);
    EXPECT_EQ(dayNight->Day.Count(), 0u);
}

// ---------------------------------------------------------------- indicators

struct IndicatorCase {
    // Also used as the suffix of the generated test name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    // The inputs: the first three go through the visibility setters, while following is written
    // straight to isFollowingPlayer.
    bool quest, item, follower, following;
    bool showQuest, showItem, showFollower;
};
// GoogleTest finds this by the argument's type, so it has to live in the same namespace as
// IndicatorCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const IndicatorCase& c, std::ostream* os) {
    *os << c.name;
}

// CharacterLevel already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class Indicators : public chartest::CharacterLevel, public testing::WithParamInterface<IndicatorCase> {
protected:
    // A missing indicator counts as hidden. Visibility is the renderer's enabled state, not the
    // object's active state, and an indicator that exists must have a SpriteRenderer because the
    // result of GetComponent is not checked.
    static bool Shown(engine::GameObject* indicator) {
        return indicator && indicator->GetComponent<engine::SpriteRenderer>()->IsEnabled();
    }
};

TEST_P(Indicators, TheFollowerHidesTheOthersAndTheFavourHidesTheShop) {
    const IndicatorCase& k = GetParam();
    Character* c = FromTemplate("Inmate");
    ASSERT_NE(c, nullptr);
    Frames(1);
    c->SetQuestAvailableIndicatorVisibility(k.quest);
    c->SetItemAvailableIndicatorVisibility(k.item);
    c->SetFollowerIndicatorVisibility(k.follower);
    c->isFollowingPlayer = k.following;
    // Called after the direct write to isFollowingPlayer and before the frame, so that the drawn
    // state checked below takes all four inputs into account.
    c->RefreshOpinionIndicators();
    Frames(1);
    EXPECT_EQ(Shown(c->m_IndicatorQuest.Get()), k.showQuest);
    EXPECT_EQ(Shown(c->m_IndicatorItem.Get()), k.showItem);
    EXPECT_EQ(Shown(c->m_IndicatorFollower.Get()), k.showFollower);
    EXPECT_EQ(c->m_IndicatorQuestAnimator->IsEnabled(), k.showQuest);
    EXPECT_EQ(c->m_IndicatorItemAnimator->IsEnabled(), k.showItem);
    // From here on the checks read what was requested, not what is drawn. In FollowerOverAll the
    // quest icon is hidden, yet IsQuestGiver stays true; in FollowingPlayer the follower icon is
    // drawn although its own flag is false.
    EXPECT_EQ(c->IsQuestGiver(), k.quest);
    EXPECT_EQ(c->HasFollowerIndicatorVisible(), k.follower);
    EXPECT_EQ(c->HasAVisibleIndicator(), k.quest || k.item || k.follower);
}

INSTANTIATE_TEST_SUITE_P(
    Character, Indicators,
    testing::Values(IndicatorCase{"None", false, false, false, false, false, false, false},
                    IndicatorCase{"Quest", true, false, false, false, true, false, false},
                    IndicatorCase{"Item", false, true, false, false, false, true, false},
                    IndicatorCase{"QuestAndItem", true, true, false, false, true, false, false},
                    IndicatorCase{"Follower", false, false, true, false, false, false, true},
                    IndicatorCase{"FollowerOverAll", true, true, true, false, false, false, true},
                    IndicatorCase{"FollowingPlayer", true, false, false, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, IndicatorsRedrawOnlyWhenABitChangesAndPopWhenShown) {
    Character* c = FromTemplate("Inmate");
    ASSERT_NE(c, nullptr);
    Frames(1);
    c->SetQuestAvailableIndicatorVisibility(false);
    EXPECT_FALSE(c->m_UpdateIndicators) << "no change, no redraw";
    // A vendor number of 2 turns the item indicator on, and -1 below turns it off again. Both take
    // effect on the flags at once; only the drawing waits for a frame.
    c->SetVendorNumber(2);
    EXPECT_TRUE(c->m_UpdateIndicators);
    EXPECT_TRUE(c->IsVendor());
    Frames(1);
    EXPECT_FALSE(c->m_UpdateIndicators);
    const auto& history = c->m_IndicatorItemAnimator->GetTriggerHistory();
    EXPECT_TRUE(
        std::any_of(history.begin(), history.end(), [](const auto& e) { return e.name == "ShowItemAlert"; }));
    c->SetVendorNumber(-1);
    EXPECT_FALSE(c->IsVendor());
    EXPECT_FALSE(c->HasAVisibleIndicator());
}

// ---------------------------------------------------------------- the shared hit effect

// Two characters hit 0.4 s apart: the second hit restarts the one timer and both effects hide
// together 0.7 s after it, at any frame rate.
class HitEffect : public testing::TestWithParam<double> {};

TEST_P(HitEffect, TwoHitsWithinTheShowTimeShareOneTimerOnTheClock) {
    const double dt = GetParam();
    test::TestApp app(dt);
    // This test builds its own TestApp to choose the frame time, so it does not use CharacterLevel
    // and has to clear the static list itself, here and at the end.
    Character::ClearAllCharacters();
    auto make = [](float x) {
        auto* t = engine::Resources::Load<engine::Template>("Prefabs/Characters/Inmate");
        engine::InstantiateOptions o;
        o.position = engine::Vector3{x, 0, 0};
        return engine::Instantiate(t, o)->GetComponent<Character>();
    };
    Character* a = make(0);
    Character* b = make(3);
    app.Frames(1);
    auto shown = [](Character* c) { return c->m_dustAndStars && c->m_dustAndStars->ActiveSelf(); };
    ASSERT_TRUE(a->m_dustAndStars);
    EXPECT_FALSE(shown(a)) << "hidden until a hit";
    // Runs until the scaled clock has advanced by the given time instead of for a fixed number of
    // frames: 0.4 s takes 12 frames at 1/30 s and 58 at 1/144 s. The 1e-6 keeps rounding from
    // adding a frame.
    auto runFor = [&](double seconds) {
        const double until = engine::Time::ScaledTime() + seconds;
        while (engine::Time::ScaledTime() < until - 1e-6) app.Frames(1);
    };
    a->ShowHitEffect();
    EXPECT_EQ(a->m_dustAndStars->GetTransform()->GetPosition(), a->GetTransform()->GetPosition());
    runFor(0.4);
    b->ShowHitEffect();
    // Now 1.0 s after the first hit and 0.6 s after the second. With a timer of its own, the first
    // effect would have been hidden at 0.7 s.
    runFor(0.6);
    EXPECT_TRUE(shown(a)) << "1.0 s after its own hit, but the timer restarted";
    EXPECT_TRUE(shown(b));
    // Brings the time since the second hit to 0.7 s, plus one frame for the update that notices it
    // and a small margin.
    runFor(0.1 + dt + 1e-3);
    EXPECT_FALSE(shown(a));
    EXPECT_FALSE(shown(b));
    Character::ClearAllCharacters();
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HitEffect, testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0));

}  // namespace
