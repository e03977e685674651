// The guards' shared heat: decay once a step, the disguise rise, the opinion factor, the hourly
// statistics, the sight check's attack rule and the keys of a knocked-out guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "characters/KOManager.h"
#include "framework/BasicJSon.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/WorldTime.h"

namespace {

// Stands in for a camera that sees the player: flags him seen before the guards' steps.
class SeenByCamera : public engine::Component {
public:
    // Sets the shared flag anew at each fixed step, so the test does not depend on it lasting from
    // one step to the next.
    void FixedUpdate() override { AICharacter_Guards::canAnyoneSeePlayer = true; }
};

// Fixture for the heat, a single static value on AICharacter_Guards that all guards share. The
// tests build guards, run one frame so that their start has reset the heat, then set or raise it
// and step on in frames of 0.02 s. The statistic is created by hand, because an award is read back
// through it.
class GuardHeat : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        LoadingManager::SetLoadingFinished();
        // A known hour to begin with; the hourly test moves it on to 10.
        WorldTime::hours = 9;
        m_Stats = engine::GameObject::Create("Stats")->AddComponent<StatSystem>();
        m_Stats->InitStats(1, 0);
        // Has to exist before ManOnTheRun() is called, which uses the lookup's result without
        // checking it.
        m_Stats->CreateStat("ManOnTheRun", StatSystem::ManOnTheRun, StatSystem::ST_COUNTER);
    }
    void TearDown() override { AILevel::TearDown(); }

    AICharacter_Guards* MakeGuard(const std::string& name, engine::Vector2 at) {
        Character* c = MakeAI(name, at);
        c->GetGameObject()->SetTag("Guard");
        c->GetGameObject()->AddComponent<AIOpinionHandler>();
        c->GetGameObject()->AddComponent<AIChase>();
        c->GetGameObject()->AddComponent<AIChat>();
        // The opinion, chase and chat parts go on first, so the guard finds them when he starts at
        // the first frame.
        return c->GetGameObject()->AddComponent<AICharacter_Guards>();
    }
    // Runs the first frame (the guards' start resets the heat), then sets it.
    void StartWithHeat(float heat) {
        Frames(1);
        AICharacter_Guards::heat = heat;
    }
    float ManOnTheRun() { return m_Stats->FindStat(StatSystem::ManOnTheRun)->m_Value; }

    StatSystem* m_Stats = nullptr;
};

TEST_F(GuardHeat, TwoGuardsDecayTheHeatOnceAStep) {
    MakeGuard("GuardA", {0, 0});
    // The second guard is the point of the test: if each one decayed the shared heat, 10 would
    // fall to 9.34 and not 9.67.
    MakeGuard("GuardB", {0, 3});
    StartWithHeat(10.0f);
    // 50 frames of 0.02 s make one second.
    Frames(50);
    EXPECT_NEAR(AICharacter_Guards::GetHeat(), 10.0f - 0.33f, 0.02f) << "one second decays 0.33, not 0.66";
}

struct PeakCase {
    const char* name;
    // The highest heat reached, from which it then decays to zero.
    float peak;
    float awarded;
};
void PrintTo(const PeakCase& c, std::ostream* os) {
    *os << c.name;
}

class PeakDecay : public GuardHeat, public testing::WithParamInterface<PeakCase> {};

TEST_P(PeakDecay, OnlyAFullHeatDecayedToZeroAwardsTheStatistic) {
    const PeakCase& c = GetParam();
    AICharacter_Guards* guard = MakeGuard("Guard", {0, 0});
    // At 50 a second a full heat of 100 is gone in 2 s, or 100 frames, so the 150 frames below
    // leave a margin.
    guard->heatDecayRate = 50.0f;
    Frames(1);
    // Raised through the method instead of by writing the field, because the method also notes
    // that the maximum was reached.
    AICharacter_Guards::TurnUpTheHeat(c.peak, 1.0f);
    Frames(150);
    ASSERT_EQ(AICharacter_Guards::GetHeat(), 0.0f);
    EXPECT_EQ(ManOnTheRun(), c.awarded);
    // Set back to zero while the heat is still zero, so an award repeated at later steps would
    // show.
    m_Stats->SetStat(StatSystem::ManOnTheRun, 0.0f);
    Frames(20);
    EXPECT_EQ(ManOnTheRun(), 0.0f) << "awarded once only";
}
INSTANTIATE_TEST_SUITE_P(Cases, PeakDecay,
                         testing::Values(PeakCase{.name = "Full", .peak = 100.0f, .awarded = 1.0f},
                                         PeakCase{.name = "BelowFull", .peak = 99.0f, .awarded = 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RiseCase {
    const char* name;
    bool disguised;
    bool lockdown;
    float start;
    // The heat expected after 50 frames, with decay or rise included.
    float afterOneSecond;
};
void PrintTo(const RiseCase& c, std::ostream* os) {
    *os << c.name;
}

class DisguiseRise : public GuardHeat, public testing::WithParamInterface<RiseCase> {};

TEST_P(DisguiseRise, ACameraSeeingTheDisguisedPlayerRaisesTheHeatUnlessLockedDown) {
    const RiseCase& c = GetParam();
    // Created ahead of the guards, so that its step comes before theirs.
    engine::GameObject::Create("Camera")->AddComponent<SeenByCamera>();
    // Far from both guards, so that being seen depends on the camera and not on their own sight.
    Character* player = MakePlayer({40, 40});
    MakeGuard("GuardA", {0, 0});
    MakeGuard("GuardB", {0, 3});
    if (c.lockdown) {
        // The period object has to be there before its type can be set to a lockdown.
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        RoutineManager::SetActiveRoutineType(RoutineManager::Routines::Lockdown);
    }
    // The start resets the heat, so it is set after the first frame, and the disguise goes on only
    // then.
    StartWithHeat(c.start);
    player->isDisguised = c.disguised;
    Frames(50);
    EXPECT_NEAR(AICharacter_Guards::GetHeat(), c.afterOneSecond, 0.02f);
}
// In one second a disguise seen adds 0.5, so 10 becomes 10.5, while without it the usual decay
// gives 9.67. A lockdown stops both the rise and the decay, so the heat stays at 10. Fields left
// out of a case are false.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisguiseRise,
    testing::Values(
        RiseCase{.name = "Disguised", .disguised = true, .start = 10.0f, .afterOneSecond = 10.5f},
        RiseCase{.name = "NotDisguised", .disguised = false, .start = 10.0f, .afterOneSecond = 9.67f},
        RiseCase{.name = "LockdownDisguised",
                 .disguised = true,
                 .lockdown = true,
                 .start = 10.0f,
                 .afterOneSecond = 10.0f},
        RiseCase{.name = "LockdownPlain", .lockdown = true, .start = 10.0f, .afterOneSecond = 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct OpinionCase {
    const char* name;
    float opinion;
    float heat;
};
void PrintTo(const OpinionCase& c, std::ostream* os) {
    *os << c.name;
}

class ChaseHeat : public GuardHeat, public testing::WithParamInterface<OpinionCase> {};

TEST_P(ChaseHeat, ChasingThePlayerAddsHeatScaledByTheGuardsOpinion) {
    const OpinionCase& c = GetParam();
    Character* player = MakePlayer({40, 40});
    AICharacter_Guards* guard = MakeGuard("Guard", {0, 0});
    // Gets the start and its heat reset out of the way; otherwise the heat from the chase could be
    // wiped.
    Frames(1);
    guard->combat->AddCombatant(player->GetGameObject());
    // Taking him on cost the guard 15 of his opinion; the case's opinion is the one he chases with.
    guard->GetComponent<AIOpinionHandler>()->SetOpinion(c.opinion);
    // One frame is enough for the guard to take up the chase and add its heat.
    Frames(1);
    EXPECT_TRUE(guard->inCombat);
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), c.heat);
    EXPECT_EQ(guard->chase->GetTarget(), player->GetGameObject());
    // The combat behaviour must be hooked up once only, or it would run several times a step.
    EXPECT_EQ(guard->behaviourController->DoCombatBehaviour.Count(), 1u);

    guard->combat->RemoveAllCombatants();
    Frames(1);
    EXPECT_FALSE(guard->inCombat) << "the chase ends with the last combatant";
    EXPECT_EQ(guard->chase->GetTarget(), nullptr);
}
// A chase adds 25.5, scaled by the opinion: in full at 30, three quarters at 60 (19.125) and half
// at 95 (12.75).
INSTANTIATE_TEST_SUITE_P(Cases, ChaseHeat,
                         testing::Values(OpinionCase{.name = "Dislike", .opinion = 30.0f, .heat = 25.5f},
                                         OpinionCase{.name = "Like", .opinion = 60.0f, .heat = 25.5f * 0.75f},
                                         OpinionCase{.name = "Love", .opinion = 95.0f, .heat = 25.5f * 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ThresholdCase {
    const char* name;
    float heat;
    bool attacked;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.name;
}

class SightThreshold : public GuardHeat, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(SightThreshold, ASeenPlayerIsAttackedFromTheThresholdOn) {
    const ThresholdCase& c = GetParam();
    Character* player = MakePlayer({3, 0});
    // Dressed, so that the first sight tells him off for nothing.
    player->currentOutfit = player->appropriateOutfit = Character::eOutfit::Inmate;
    AICharacter_Guards* guard = MakeGuard("Guard", {0, 0});
    // Without this the case at exactly 85 would fail: one step of the usual 0.33 a second takes
    // about 0.007 off and puts the heat under the threshold.
    guard->heatDecayRate = 0.0f;
    StartWithHeat(c.heat);
    // A few frames, to give the sight check time to run.
    Frames(4);
    EXPECT_TRUE(guard->canSeePlayer);
    EXPECT_EQ(guard->combat->HasCombatants(), c.attacked);
    const auto& lines = guard->chat->saidLines;
    // Tests for an empty list first, since front() on one is undefined. Only the first line said
    // counts.
    const bool scolded = !lines.empty() && lines.front().key == "Text.Guard.Heat";
    EXPECT_EQ(scolded, c.attacked);
    (void)player;
}
// The threshold itself counts as reached: 85 starts a fight, 84.9 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightThreshold,
    testing::Values(ThresholdCase{.name = "AtThreshold", .heat = 85.0f, .attacked = true},
                    ThresholdCase{.name = "JustBelow", .heat = 84.9f, .attacked = false}),
    [](const auto& info) { return std::string(info.param.name); });

// Below the threshold a guard still attacks a player he sees digging, chipping or breaking
// something with the item in his hand; an item in legal use, or none in use, only draws a word.
struct IllegalUseCase {
    const char* name;
    bool inUse;
    // Counts only together with inUse; the last case has the digging flag without the use and
    // stays peaceful.
    bool digging;
    bool attacked;
};
void PrintTo(const IllegalUseCase& c, std::ostream* os) {
    *os << c.name;
}

class IllegalUse : public GuardHeat, public testing::WithParamInterface<IllegalUseCase> {};

TEST_P(IllegalUse, BelowTheThresholdTheToolInUseStartsAFight) {
    const IllegalUseCase& c = GetParam();
    Character* player = MakePlayer({3, 0});
    player->currentOutfit = player->appropriateOutfit = Character::eOutfit::Inmate;
    ItemInventory* pockets = player->item_inventory.Get();
    engine::GameObject* tool = engine::GameObject::Create("Trowel");
    tool->SetTag("GameItem");
    ItemObject* item = tool->AddComponent<ItemObject>();
    AICharacter_Guards* guard = MakeGuard("Guard", {0, 0});
    guard->heatDecayRate = 0.0f;
    // Well under the threshold of 85, so a fight can only come from the tool.
    StartWithHeat(10.0f);
    // The tool counts as the item in hand only when it lies in the slot that is then selected,
    // here slot 0.
    ASSERT_TRUE(pockets->AddItemToSlot(tool, 0));
    pockets->SetCurrentIndex(0);
    // The flags are written straight to the item, so no actual digging has to be played out.
    item->bItemInUse = c.inUse;
    item->bIsDigging = c.digging;
    Frames(4);
    EXPECT_TRUE(guard->canSeePlayer);
    EXPECT_EQ(guard->combat->HasCombatants(), c.attacked);
    const auto& lines = guard->chat->saidLines;
    // Searches all the lines, because the guard may say something else before or after the alert.
    const bool alert = std::any_of(lines.begin(), lines.end(),
                                   [](const auto& line) { return line.key == "Text.GuardAlert.Fighting"; });
    EXPECT_EQ(alert, c.attacked);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, IllegalUse,
    testing::Values(IllegalUseCase{.name = "Digging", .inUse = true, .digging = true, .attacked = true},
                    IllegalUseCase{.name = "InLegalUse", .inUse = true, .digging = false, .attacked = false},
                    IllegalUseCase{.name = "NotInUse", .inUse = false, .digging = true, .attacked = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuardHeat, DailyTotallingAddsTheMeanOfTheHourlyMaxima) {
    // At this point the optional list holds no value at all, which is a different state from an
    // empty list.
    AICharacter_Guards::DailyHeatTotalling();
    EXPECT_EQ(AICharacter_Guards::totalHeatOverTheGame, 0.0f) << "no list, nothing added";
    AICharacter_Guards::heatPerHour = std::vector<float>{10.0f, 20.0f, 30.0f};
    AICharacter_Guards::DailyHeatTotalling();
    // (10 + 20 + 30) / 3 = 20.
    EXPECT_FLOAT_EQ(AICharacter_Guards::totalHeatOverTheGame, 20.0f);
    ASSERT_TRUE(AICharacter_Guards::heatPerHour.has_value());
    // The list is emptied after totalling but still exists, so the same hours are not counted on
    // another day.
    EXPECT_TRUE(AICharacter_Guards::heatPerHour->empty());
    // The mean of an empty list would be a division by zero, so this call has to leave the total
    // at 20.
    AICharacter_Guards::DailyHeatTotalling();
    EXPECT_FLOAT_EQ(AICharacter_Guards::totalHeatOverTheGame, 20.0f) << "an empty list adds nothing";
}

TEST_F(GuardHeat, AnHourChangeAppendsOneEntryHoweverManyGuards) {
    // Three guards share one list. With no decay the hour's maximum stays at exactly 30.
    for (int i = 0; i < 3; ++i)
        MakeGuard("Guard" + std::to_string(i), {0.0f, 3.0f * i})->heatDecayRate = 0.0f;
    StartWithHeat(30.0f);
    Frames(2);
    // The heat drops before the hour ends, so an entry of 30 proves that the maximum is stored and
    // not the current value.
    AICharacter_Guards::heat = 0.0f;
    Frames(1);
    WorldTime::hours = 10;
    Frames(3);
    ASSERT_TRUE(AICharacter_Guards::heatPerHour.has_value());
    // One entry, not three: the first guard to notice the new hour must settle it for the others.
    EXPECT_EQ(*AICharacter_Guards::heatPerHour, std::vector<float>{30.0f});
    // Every guard still has to move his own LastHour on, or a later step would take the hour for a
    // new one again.
    for (AICharacter_Guards* guard : *AICharacter_Guards::c_GuardList) EXPECT_EQ(guard->LastHour, 10);
}

TEST_F(GuardHeat, HeatIsIgnoredDuringATransferAndCappedAtTheMaximum) {
    Character* player = MakePlayer({40, 40});
    MakeGuard("Guard", {0, 0});
    Frames(1);
    // 150 is more than the scale holds; it is cut to 100, and that counts as having reached the
    // maximum.
    AICharacter_Guards::TurnUpTheHeat(150.0f, 1.0f);
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 100.0f);
    EXPECT_TRUE(AICharacter_Guards::HeatReachedMax);
    // Back to zero, so that any heat added during the transfer would be visible.
    AICharacter_Guards::ResetHeat();
    player->sentToSolitary = true;
    AICharacter_Guards::TurnUpTheHeat(30.0f, 1.0f);
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f);
}

TEST_F(GuardHeat, TheGuardListFollowsTheLiveGuards) {
    AICharacter_Guards* a = MakeGuard("GuardA", {0, 0});
    AICharacter_Guards* b = MakeGuard("GuardB", {0, 3});
    Frames(1);
    EXPECT_EQ(AICharacter_Guards::GetGuardWithMissingKey(), nullptr);
    a->KeyStolen("RedKey", nullptr);
    b->KeyStolen("GreenKey", nullptr);
    // Both guards lack a key now, and the search returns the one added last.
    EXPECT_EQ(AICharacter_Guards::GetGuardWithMissingKey(), b) << "walked from the last guard";
    b->KeyReplaced("GreenKey", nullptr);
    EXPECT_EQ(AICharacter_Guards::GetGuardWithMissingKey(), a);
    // Destroyed at once, without waiting for a frame, so the list can be checked right after.
    engine::DestroyImmediate(a->GetGameObject());
    engine::DestroyImmediate(b->GetGameObject());
    // With the last guard gone the list itself is dropped, not just emptied, so code that walks it
    // has to check for a value first.
    EXPECT_FALSE(AICharacter_Guards::c_GuardList.has_value());
}

TEST_F(GuardHeat, TheOpinionRecordKeepsTheOpinionWhenTheValueIsNoNumber) {
    AICharacter_Guards* guard = MakeGuard("Guard", {0, 0});
    Frames(1);
    AIOpinionHandler* opinion = guard->GetComponent<AIOpinionHandler>();
    // Both words are accepted by the usual text-to-float conversion, so a successful parse alone
    // does not show that the value is usable.
    for (const char* bad : {"nan", "inf"}) {
        // Set again on each pass, so a change made by the first word cannot carry over to the
        // second.
        opinion->SetOpinion(42.0f);
        SaveXmlElement record{.name = "Guard_1",
                              .children = {{.name = "GuardAI", .attributes = {{"Opinion", bad}}}}};
        SaveArchive reading = SaveArchive::Reading(record);
        // The same method reads and writes; the archive it is given decides the direction.
        guard->DescribeSavePart(reading);
        EXPECT_EQ(opinion->GetOpinion(), 42.0f) << bad;
    }
    SaveXmlElement record{.name = "Guard_1",
                          .children = {{.name = "GuardAI", .attributes = {{"Opinion", "95"}}}}};
    SaveArchive reading = SaveArchive::Reading(record);
    guard->DescribeSavePart(reading);
    EXPECT_EQ(opinion->GetOpinion(), 95.0f);
    // Loading must also bring the derived state up to date, not only the number.
    EXPECT_EQ(opinion->GetOpinionState(), AIOpinionHandler::opinionEnum::Love);
}

TEST_F(GuardHeat, TheOpinionRecordRoundTripsInTypedTextAndAMissingNodeChangesNothing) {
    AICharacter_Guards* guard = MakeGuard("Guard", {0, 0});
    Frames(1);
    AIOpinionHandler* opinion = guard->GetComponent<AIOpinionHandler>();
    // 61.5 has an exact binary form, so it can be compared for equality after the trip through
    // text.
    opinion->SetOpinion(61.5f);
    BasicJSon written("Guard_1");
    SaveArchive writing = SaveArchive::Writing(written);
    guard->DescribeSavePart(writing);

    // A different value in between, so 61.5 can only come back from the record.
    opinion->SetOpinion(10.0f);
    // The cast gives the archive a const view of the record that was just written, like `empty`
    // further down.
    SaveArchive reading = SaveArchive::Reading(static_cast<const BasicJSon&>(written));
    guard->DescribeSavePart(reading);
    EXPECT_EQ(opinion->GetOpinion(), 61.5f);
    EXPECT_EQ(opinion->GetOpinionState(), AIOpinionHandler::opinionEnum::Like);

    const BasicJSon empty("Guard_1");
    SaveArchive none = SaveArchive::Reading(empty);
    guard->DescribeSavePart(none);
    // The value read before has to survive; falling back to a default would wipe the opinion when
    // a save has no such node.
    EXPECT_EQ(opinion->GetOpinion(), 61.5f) << "no GuardAI node, no change";
}

}  // namespace
