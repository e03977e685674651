// What guards do about offences: the tellings-off at first sight with the lateness rule, and the
// answers to fights, thefts, escape work and lockdowns reported on the world-event bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AITestUtil.h"
#include "TestJobs.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "framework/LoadingManager.h"
#include "jobs/JobCommon.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

// The guard stands at the origin with the player three units away in plain view, so tests that
// need a first sight must move him off before arranging anything. The clock stands at 9:10,
// earlier than the 9:25 that the cases still count as on time.
class GuardReactions : public aitest::AILevel {
public:
    void SetUp() override {
        AILevel::SetUp();
        // Heat is read through a static, so it is cleared both here and in TearDown to keep one
        // test's heat out of the next.
        AICharacter_Guards::ResetStatics();
        LoadingManager::SetLoadingFinished();
        WorldTime::hours = 9;
        WorldTime::minutes = 10;
        player = MakePlayer({3, 0});
        controller = player->GetComponent<Player>();
        // Matching outfits mean that the player's clothes give no offence until a case changes
        // them.
        player->currentOutfit = player->appropriateOutfit = Character::eOutfit::Inmate;
        guard = MakeGuard("Guard", {0, 0});
    }
    void TearDown() override {
        RoutineManager::c_ActiveRoutine.reset();
        AICharacter_Guards::ResetStatics();
        LoadingManager::Reset();
        AILevel::TearDown();
    }

    // The guard component goes on last, after the opinion, chase and chat components that the
    // tests reach through it. The same helper serves for the extra guards, who share the one heat
    // value.
    AICharacter_Guards* MakeGuard(const std::string& name, engine::Vector2 at) {
        Character* c = MakeAI(name, at);
        c->GetGameObject()->SetTag("Guard");
        c->GetGameObject()->AddComponent<AIOpinionHandler>();
        c->GetGameObject()->AddComponent<AIChase>();
        c->GetGameObject()->AddComponent<AIChat>();
        auto* g = c->GetGameObject()->AddComponent<AICharacter_Guards>();
        // Without decay the heat stays at the exact sum of what was added, so the tests can
        // compare it after many frames.
        g->heatDecayRate = 0.0f;
        return g;
    }
    // Replaces the active period without firing any bus event. The start hour matters for
    // lateness, which the cases expect in the first hour of the period and not in the second.
    void Period(RoutineManager::Routines type, int startHour) {
        RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>();
        RoutineManager::c_ActiveRoutine->RoutineType = type;
        RoutineManager::c_ActiveRoutine->TimeOfRoutine = {.start = startHour, .end = startHour + 2};
    }
    // Starts the level and lets the guard's sight checks settle on the player as he stands.
    void Settle() { Frames(8); }
    // Runs one frame after the change, so the guard has had an update with the new value before
    // the test goes on.
    void SetOpinion(float value) {
        guard->GetComponent<AIOpinionHandler>()->SetOpinion(value);
        Frames(1);
    }
    // Gives the keys in the order spoken and for the guard's whole life, so a later check in the
    // same test must list the earlier lines as well.
    std::vector<std::string> Said() const {
        std::vector<std::string> keys;
        for (const auto& line : guard->chat->saidLines) keys.push_back(line.key);
        return keys;
    }
    // Looks at the combat list alone. A target that is merely chased does not count as attacked, a
    // difference the visitor test relies on.
    bool Attacks(const Character* c) const {
        const auto& list = guard->combat->combatants;
        return std::any_of(list.begin(), list.end(),
                           [c](const auto& r) { return r.Get() == c->GetGameObject(); });
    }

    Character* player = nullptr;
    Player* controller = nullptr;
    AICharacter_Guards* guard = nullptr;
};

// ---------------------------------------------------------------- first sight

struct SightCase {
    const char* name;
    // Runs on the fixture while the player is out of view, so whatever it sets is in place before
    // the guard looks.
    std::function<void(GuardReactions&)> arrange;
    float heat;
    std::vector<std::string> said;
};
// Lets a failing case print its name, since the struct holds a function and has no useful printout
// of its own.
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstSight : public GuardReactions, public testing::WithParamInterface<SightCase> {};

TEST_P(FirstSight, TheGuardTellsThePlayerOffForWhatHeSeesAtOnce) {
    const SightCase& c = GetParam();
    Period(RoutineManager::Routines::Excercise, 9);
    // Out of view first, so that the first sight comes after the arrangement.
    player->GetTransform()->SetPosition({40, 40, 0});
    // Gives the guard time to lose sight of the player; otherwise the return below would not count
    // as a new sighting.
    Frames(3);
    c.arrange(*this);
    player->GetTransform()->SetPosition({3, 0, 0});
    Frames(4);
    ASSERT_TRUE(guard->canSeePlayer);
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), c.heat);
    EXPECT_EQ(Said(), c.said);
    EXPECT_FALSE(guard->combat->HasCombatants()) << "a telling-off starts no fight";
    // The player stays in view for twenty more frames with the offence unchanged, so a charge
    // repeated on later looks would show as extra heat.
    Frames(20);
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), c.heat) << "only the first sight counts";
}

using Loc = Player::eLocation;
struct JobSetUp {
    eJobTypeEnum type;
    float progress;
};
// Makes the player the employee of a new job. Progress is a fraction: the case with 1.0 counts as
// done and one with 0.5 as still owing work.
void GiveJob(GuardReactions& t, JobSetUp setUp) {
    auto* job = test::MakeJob();
    job->jobId = eJobEnum::Laundry;
    job->jobType = setUp.type;
    job->progress = setUp.progress;
    job->m_employee = t.player;
}
// Puts the player in the wrong place at the given time. A case that excuses him must change its
// one condition after this call, because the location and the routine flag are overwritten here.
void LateAt(GuardReactions& t, int hour, int minute) {
    WorldTime::hours = hour;
    WorldTime::minutes = minute;
    t.controller->location = Loc::MealHall;
    t.controller->isInAppropriateRoutineLocation = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstSight,
    testing::Values(SightCase{"Behaving", [](GuardReactions&) {}, 0.0f, {}},
                    SightCase{"NakedInAnotherCellCarrying",
                              [](GuardReactions& t) {
                                  // Three offences in one look add up. The cell alone is worth
                                  // 15.5, as the liked player's case shows before its discount,
                                  // which leaves 31 of the 46.5 for nakedness and carrying
                                  // together. The lines come in a fixed order, carrying first and
                                  // the cell last.
                                  t.player->currentOutfit = Character::eOutfit::None;
                                  t.player->isCarryingObject = true;
                                  t.controller->location = Loc::OtherCell;
                              },
                              46.5f,
                              {"Text.Guard.Carrying", "Text.Guard.Naked", "Text.Guard.Cell"}},
                    SightCase{"NakedInTheShower",
                              [](GuardReactions& t) {
                                  // The same nakedness that is charged elsewhere costs nothing
                                  // here, because the place excuses it.
                                  t.player->currentOutfit = Character::eOutfit::None;
                                  t.controller->location = Loc::Shower;
                              },
                              0.0f,
                              {}},
                    SightCase{"Disguised",
                              [](GuardReactions& t) {
                                  t.player->currentOutfit = Character::eOutfit::Guard;
                                  t.player->isDisguised = true;
                                  // With this rate at zero the steady heating for a disguise is
                                  // switched off, so the case shows that the alert line itself
                                  // adds no heat.
                                  t.guard->heatDisguiseRate = 0.0f;
                              },
                              0.0f,
                              {"Text.GuardAlert.Disguise"}},
                    SightCase{"LikedPlayerInAnotherCell",
                              [](GuardReactions& t) {
                                  // The frame that SetOpinion runs is harmless, as the player is
                                  // still far away. An opinion of 60 cuts the heat to three
                                  // quarters: 15.5 * 0.75 = 11.625.
                                  t.SetOpinion(60.0f);
                                  t.controller->location = Loc::OtherCell;
                              },
                              15.5f * 0.75f,
                              {"Text.Guard.Cell"}},
                    SightCase{"LateAtMinute30OfTheFirstHour",
                              [](GuardReactions& t) { LateAt(t, 9, 30); },
                              10.5f,
                              {"Text.Guard.Chat"}},
                    SightCase{"NotLateAtMinute25", [](GuardReactions& t) { LateAt(t, 9, 25); }, 0.0f, {}},
                    SightCase{
                        "NotLateInTheSecondHour", [](GuardReactions& t) { LateAt(t, 10, 30); }, 0.0f, {}},
                    SightCase{"NotLateInTheOwnCell",
                              [](GuardReactions& t) {
                                  LateAt(t, 9, 30);
                                  // Must follow LateAt, which would set the meal hall again.
                                  t.controller->location = Loc::PlayerCell;
                              },
                              0.0f,
                              {}},
                    SightCase{"NotLateWhereTheRoutineWantsHim",
                              [](GuardReactions& t) {
                                  LateAt(t, 9, 30);
                                  t.controller->isInAppropriateRoutineLocation = true;
                              },
                              0.0f,
                              {}},
                    SightCase{"ForgivenJustBackFromTheInfirmary",
                              [](GuardReactions& t) {
                                  LateAt(t, 9, 30);
                                  // A running timer is enough to excuse what is charged at 10.5 in
                                  // the plain case at 9:30.
                                  t.guard->infirmedForgivenessTimer = 30.0f;
                              },
                              0.0f,
                              {}},
                    SightCase{"LateForAProcessingJob",
                              [](GuardReactions& t) {
                                  // Takes the place of the exercise period that the test body has
                                  // set. Being late for work costs the same 10.5 but has its own
                                  // line.
                                  t.Period(RoutineManager::Routines::JobTime, 9);
                                  GiveJob(t, {eJobTypeEnum::processItemsJob, 0.5f});
                                  LateAt(t, 9, 30);
                              },
                              10.5f,
                              {"Text.Guard.Work"}},
                    SightCase{"JobTimeWithoutAJob",
                              [](GuardReactions& t) {
                                  // Same time and place as the charged case; with no employer
                                  // waiting there is nothing to be late for.
                                  t.Period(RoutineManager::Routines::JobTime, 9);
                                  LateAt(t, 9, 30);
                              },
                              0.0f,
                              {}},
                    SightCase{"JobTimeWithTheJobDone",
                              [](GuardReactions& t) {
                                  t.Period(RoutineManager::Routines::JobTime, 9);
                                  GiveJob(t, {eJobTypeEnum::processItemsJob, 1.0f});
                                  LateAt(t, 9, 30);
                              },
                              0.0f,
                              {}},
                    SightCase{"JobTimeWithACleaningJob",
                              [](GuardReactions& t) {
                                  t.Period(RoutineManager::Routines::JobTime, 9);
                                  // Progress is zero, so it is the kind of job that excuses him
                                  // and not finished work. The delivery case below does the same.
                                  GiveJob(t, {eJobTypeEnum::cleaningJob, 0.0f});
                                  LateAt(t, 9, 30);
                              },
                              0.0f,
                              {}},
                    SightCase{"JobTimeWithADeliveryJob",
                              [](GuardReactions& t) {
                                  t.Period(RoutineManager::Routines::JobTime, 9);
                                  GiveJob(t, {eJobTypeEnum::deliverItemJob, 0.0f});
                                  LateAt(t, 9, 30);
                              },
                              0.0f,
                              {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuardReactions, TheForgivenessAfterTheInfirmaryLastsAGameHourAndARoutineChangeEndsIt) {
    Settle();
    // The flag is raised for two frames and lowered again, as a stay in the infirmary would do, so
    // the guard sees both ends of it.
    player->sentToInfirmary = true;
    Frames(2);
    player->sentToInfirmary = false;
    Frames(1);
    const float hour = WorldTime::ConvertGameTimeToSeconds(1, 0, 0);
    // The timer holds real seconds for one game hour. The tolerance leaves room for what has run
    // off since it was set.
    EXPECT_NEAR(guard->infirmedForgivenessTimer, hour, 0.05f);
    // Checked without a frame in between, so the timer must be cleared by the event and not by
    // running down.
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(guard->infirmedForgivenessTimer, 0.0f);
}

// ---------------------------------------------------------------- bus events

TEST_F(GuardReactions, ALovingGuardIgnoresThefsAndOnlySpeaksAtAHit) {
    Character* inmate = MakeAI("Inmate", {2, 1});
    Settle();
    // At 95 the theft leaves no trace at all, while the blow still draws a line but no attack. The
    // player is not disguised here; the same line serves for both cases.
    SetOpinion(95.0f);
    AIWorldEventMan::TriggerThieving(player->GetGameObject());
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f);
    EXPECT_FALSE(guard->combat->HasCombatants());
    AIWorldEventMan::TriggerFightHappening(player->GetGameObject(), inmate->GetGameObject());
    EXPECT_FALSE(guard->combat->HasCombatants());
    EXPECT_EQ(Said(), std::vector<std::string>{"Text.GuardAlert.DisguiseBeating"});
}

TEST_F(GuardReactions, ASeenTheftIsAttackedAndHeatedEvenByAnInmateAndAnUnseenOneIsNot) {
    Character* inmate = MakeAI("Inmate", {2, 1});
    Character* farAway = MakeAI("FarInmate", {40, 0});
    Settle();
    // The unseen theft comes first, so that the zero heat can be read before the seen one adds its
    // 25.5.
    AIWorldEventMan::TriggerThieving(farAway->GetGameObject());
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f);
    AIWorldEventMan::TriggerThieving(inmate->GetGameObject());
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 25.5f);
    EXPECT_TRUE(Attacks(inmate));
    EXPECT_EQ(Said(), std::vector<std::string>{"Text.GuardAlert.Theft"});
    EXPECT_EQ(guard->chat->saidLines.back().target.Get(), inmate) << "aimed at the thief";
}

TEST_F(GuardReactions, AnInmateHittingAnInmateInViewIsAttackedWithoutHeat) {
    Character* hitter = MakeAI("Hitter", {2, 1});
    Character* victim = MakeAI("Victim", {2, 2});
    Settle();
    AIWorldEventMan::TriggerFightHappening(hitter->GetGameObject(), victim->GetGameObject());
    EXPECT_TRUE(Attacks(hitter));
    EXPECT_EQ(Said(), std::vector<std::string>{"Text.GuardAlert.Fighting"});
    // The frames let the guard's own update take up the fight, and the heat is read after that, so
    // neither the event nor entering combat may add any.
    Frames(3);
    EXPECT_TRUE(guard->inCombat);
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f);
}

TEST_F(GuardReactions, FightsAreIgnoredFromGuardsByABusyOrDownedGuardAndByADisguisedHitterOnlyWordsAreHad) {
    Character* other = MakeAI("OtherGuard", {2, 1});
    other->GetGameObject()->SetTag("Guard");
    Character* inmate = MakeAI("Inmate", {2, 2});
    Settle();
    // The blow falls in full view, so it is the hitter's Guard tag that keeps him out of it.
    AIWorldEventMan::TriggerFightHappening(other->GetGameObject(), inmate->GetGameObject());
    EXPECT_FALSE(guard->combat->HasCombatants()) << "a guard's blow";

    player->isDisguised = true;
    AIWorldEventMan::TriggerFightHappening(player->GetGameObject(), inmate->GetGameObject());
    EXPECT_FALSE(guard->combat->HasCombatants()) << "a disguised hitter";
    EXPECT_EQ(Said(), std::vector<std::string>{"Text.GuardAlert.DisguiseBeating"});
    // Cleared so that the last part depends on the knock-out alone.
    player->isDisguised = false;

    guard->ownerChar->isKnockedOut = true;
    // The inmate is now the hitter, one whom a guard on his feet would attack in this same view,
    // as the test before shows.
    AIWorldEventMan::TriggerFightHappening(inmate->GetGameObject(), player->GetGameObject());
    EXPECT_FALSE(guard->combat->HasCombatants()) << "a knocked-out guard";
}

TEST_F(GuardReactions, AHitVisitorSetsFullHeatAndEveryIdleGuardChasesTheHitterSeenOrNot) {
    // Far out of sight of the blow, to show that the chase does not need a witness.
    AICharacter_Guards* far = MakeGuard("FarGuard", {60, 60});
    AICharacter_Guards* busy = MakeGuard("BusyGuard", {0, 4});
    Character* visitor = MakeAI("Visitor", {2, 1});
    visitor->GetGameObject()->SetTag("Visitor");
    Character* inmate = MakeAI("Inmate", {2, 2});
    Settle();
    // Added after settling, so this guard is already fighting when the event comes and must keep
    // his own opponent.
    busy->combat->AddCombatant(inmate->GetGameObject());
    AIWorldEventMan::TriggerFightHappening(player->GetGameObject(), visitor->GetGameObject());
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 100.0f);
    for (AICharacter_Guards* g : {guard, far}) {
        EXPECT_EQ(g->chase->GetTarget(), player->GetGameObject()) << g->GetGameObject()->GetName();
        // A count of one shows that the chase took the combat slot once and was not added twice.
        EXPECT_EQ(g->behaviourController->DoCombatBehaviour.Count(), 1u);
        EXPECT_FALSE(g->combat->HasCombatants()) << "the hitter is chased, not fought";
    }
    EXPECT_EQ(busy->chase->GetTarget(), nullptr) << "a guard in a fight keeps to it";
}

TEST_F(GuardReactions, SeenEscapeWorkIsAttackedAndTheChaseAddsItsOwnHeat) {
    Settle();
    Character* inmate = MakeAI("Inmate", {2, 1});
    // The inmate was made after the level had settled, so he gets a frame to start before the
    // event names him.
    Frames(1);
    AIWorldEventMan::TriggerEscapeAttempt(inmate->GetGameObject());
    EXPECT_FALSE(guard->combat->HasCombatants()) << "only the player's escape work counts";
    AIWorldEventMan::TriggerEscapeAttempt(player->GetGameObject());
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 25.5f);
    EXPECT_TRUE(Attacks(player));
    Frames(1);
    // The event adds 25.5 at once, and the chase that begins on the next frame adds as much again:
    // 25.5 + 25.5 = 51.
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 51.0f);
}

TEST_F(GuardReactions, ALockdownSetsFullHeatAndTheTwoUnsubscribedHandlersStayQuiet) {
    Settle();
    AIWorldEventMan::TriggerPickUpObject(player->GetGameObject());
    AIWorldEventMan::TriggerDroppedIllegalItem(player->GetGameObject());
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 0.0f) << "only cameras answer these";
    // Called directly, since the bus events above do not reach these handlers. Together they add
    // 36, and the one for a dropped item speaks the fighting line.
    guard->PickedUpObj(player->GetGameObject());
    guard->DroppedIllegalObject(player->GetGameObject());
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 36.0f);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Text.GuardAlert.Carrying", "Text.GuardAlert.Fighting"}));
    AIWorldEventMan::TriggerLockdown();
    EXPECT_EQ(AICharacter_Guards::GetHeat(), 100.0f);
}

}  // namespace
