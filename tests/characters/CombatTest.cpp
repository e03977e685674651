// Fights: strikes, reach, interest, damage, knock-outs and the transfers.
#include <gtest/gtest.h>

#include "CharacterTestUtil.h"
#include "TestHints.h"
#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIChat.h"
#include "ai/AIMinion.h"
#include "characters/KOManager.h"
#include "characters/Player.h"
#include "characters/SleepingState.h"
#include "engine/core/Time.h"
#include "engine/ui/UISlider.h"
#include "framework/BasicJSon.h"
#include "framework/LoadingManager.h"
#include "hud/UICombatController.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/QuestManager.h"
#include "regime/BedAltInteraction.h"
#include "regime/BedManager.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"
#include "regime/SleepHandler.h"
#include "regime/SolitaryManager.h"
#include "regime/TakeoverManager.h"
#include "tutorial/KnockedOutHint.h"
#include "tutorial/TutorialManager.h"

namespace {

// Fighter creates a character and notes the health it should have, Ready starts the level and
// applies it. Most tests then call UpdateCombat themselves with a chosen step, so that times and
// reach can be checked without running whole frames.
class CombatTest : public chartest::CharacterLevel {
protected:
    // A fighter at (x, y); Ready gives it the health once the level has started it.
    Character* Fighter(const std::string& name, float x, float y = 0, const std::string& tag = "Inmate",
                       float health = 50) {
        Character* c = Make(name, tag, true);
        c->GetTransform()->SetPosition({x, y, 0});
        // Only noted here. A fighter added after a call to Ready needs another one before its
        // health counts.
        m_Health.emplace_back(c, health);
        return c;
    }
    void Ready() {
        Frames(1);
        for (auto& [c, h] : m_Health) {
            c->stats->strength(100);  // a health baseline of 50
            c->stats->health(h);
        }
        // Ready may be called more than once in a test, as the knock-out tests do after their
        // SetUp. Clearing the list makes each call touch only the fighters added since the last
        // one and leaves the health of the others alone.
        m_Health.clear();
    }
    std::vector<std::pair<Character*, float>> m_Health;
    static Combat* CombatOf(Character* c) {
        // Some tests ask for the Combat before Ready, when the character's own field may not be
        // filled yet, so the component on the object serves as a fallback.
        return c->combat.Get() ? c->combat.Get() : c->GetComponent<Combat>();
    }
    static float Health(Character* c) { return c->GetComponent<CharacterStats>()->health(); }
    // The NPC sees nothing (a controller that sees nobody) and has a voice to call out with.
    static AIChat* Blind(Character* npc) {
        // A range of 0.1 is far below the 4 and 5 units at which the opponents stand. Both users
        // call this after Ready, so the Combat has already started and the controller is handed to
        // it directly.
        auto* eyes = npc->GetGameObject()->AddComponent<AIBehaviourController>();
        eyes->SightRange = 0.1f;
        eyes->SightRangeInCombat = 0.1f;
        CombatOf(npc)->ownerAIBehaviourController = eyes;
        return npc->GetGameObject()->AddComponent<AIChat>();
    }
};

// B and C stand equally far from A, on either side, so distance cannot decide. C is added last and
// has the higher index, and the single strike of this update goes to it.
TEST_F(CombatTest, OneStrikeAFrameOnTheHighestIndexInReach) {
    Character* a = Fighter("A", 0);
    Character* b = Fighter("B", 0.5f);
    Character* c = Fighter("C", -0.5f);
    Ready();
    Combat* fight = CombatOf(a);
    fight->AddCombatant(b->GetGameObject());
    fight->AddCombatant(c->GetGameObject());
    fight->UpdateCombat(1.0f / 60);
    EXPECT_FLOAT_EQ(Health(b), 50) << "the earlier one is spared";
    EXPECT_LT(Health(c), 50) << "the last one is struck";
    EXPECT_GT(fight->punchTimer, 0.0f) << "and the timer restarts";
}

TEST_F(CombatTest, AKnockedOutCombatantLeavesBeforeAnyOtherCheck) {
    Character* a = Fighter("A", 0);
    Character* b = Fighter("B", 50);  // far beyond the escape distance
    Ready();
    Combat* fight = CombatOf(a);
    fight->AddCombatant(b->GetGameObject());
    b->isKnockedOut = true;
    b->koTimer = 100;
    a->isKnockedOut = true;  // even while the owner is down
    a->koTimer = 100;
    fight->UpdateCombat(0.01f);
    EXPECT_FALSE(fight->HasCombatants());
}

TEST_F(CombatTest, AnNpcCallsOutAfterFiveAndDropsAfterTenUnseenSeconds) {
    Character* a = Fighter("A", 0);
    Character* b = Fighter("B", 5);
    Character* far = Fighter("Far", 9.5f);
    Ready();
    Combat* fight = CombatOf(a);
    AIChat* chat = Blind(a);
    // Far is added first, so its removal shifts B to index 0. It must not add its step to the
    // call-out timer either: with an extra 0.25 s the call would already come at the twentieth
    // update and fail the next check.
    fight->AddCombatant(far->GetGameObject());
    fight->AddCombatant(b->GetGameObject());
    fight->UpdateCombat(0.25f);
    EXPECT_EQ(fight->combatants.size(), 1u) << "9.5 away is dropped at once";
    // Together with the update above this makes 20 steps of 0.25 s, exactly 5 s. The step is exact
    // in binary, so the sum has no rounding error and the test can show that the limit must be
    // passed, not just reached.
    for (int i = 0; i < 19; ++i) fight->UpdateCombat(0.25f);
    EXPECT_EQ(fight->lostSightCallOuts, 0) << "5 s unseen";
    fight->UpdateCombat(0.25f);
    EXPECT_EQ(fight->lostSightCallOuts, 1) << "just after 5 s";
    ASSERT_EQ(chat->saidLines.size(), 1u);
    EXPECT_EQ(chat->saidLines[0].key, "Text.NPC.LostSightOfTarget");
    EXPECT_EQ(chat->saidLines[0].target.Get(), b);
    // Update 40 brings the unseen time to exactly 10 s, which still keeps the combatant; update 41
    // drops it. The call-out timer restarted at update 21, so it has not passed 5 s a second time.
    for (int i = 0; i < 19; ++i) fight->UpdateCombat(0.25f);
    EXPECT_TRUE(fight->HasCombatants()) << "10 s unseen";
    EXPECT_EQ(fight->lostSightCallOuts, 1);
    fight->UpdateCombat(0.25f);
    EXPECT_FALSE(fight->HasCombatants()) << "just after 10 s";
    // The two vectors are matched by index, so each removal has to take the same position out of
    // both.
    EXPECT_EQ(fight->combatants.size(), fight->combatantsLastSeenTime.size());
}

// The call-out timer is one for the NPC, not one per combatant: two unseen combatants fill it twice
// as fast, so the first call comes just after 2.5 s, about whichever one tipped it over.
TEST_F(CombatTest, TwoUnseenCombatantsShareOneCallOutTimer) {
    Character* a = Fighter("A", 0);
    Character* b = Fighter("B", 4);
    Character* c = Fighter("C", -4);
    Ready();
    Combat* fight = CombatOf(a);
    AIChat* chat = Blind(a);
    fight->AddCombatant(b->GetGameObject());
    fight->AddCombatant(c->GetGameObject());
    // Each update adds 0.25 s twice, so ten updates reach exactly 5 s on the timer and do not pass
    // it. In the eleventh the first addition makes 5.25 and triggers the call, and the second
    // leaves 0.25 on the restarted timer.
    for (int i = 0; i < 10; ++i) fight->UpdateCombat(0.25f);
    EXPECT_EQ(fight->lostSightCallOuts, 0) << "2.5 s unseen: 5 s on the shared timer";
    fight->UpdateCombat(0.25f);
    EXPECT_EQ(fight->lostSightCallOuts, 1) << "just after 2.5 s";
    ASSERT_EQ(chat->saidLines.size(), 1u);
    EXPECT_LT(fight->shoutTimer, 0.5f) << "the call restarts it (the second combatant adds its step)";
    // From the remaining 0.25 s, ten updates of 0.5 s reach 5.25 s, so the second call comes in
    // the last of them. Each combatant has then been unseen for only 5.25 s and is kept.
    for (int i = 0; i < 10; ++i) fight->UpdateCombat(0.25f);
    EXPECT_EQ(fight->lostSightCallOuts, 2) << "and again 2.5 s later";
    EXPECT_EQ(fight->combatants.size(), 2u) << "each keeps its own 10 s of interest";
}

// The player keeps his opponent however far he runs and however long he is unseen; only the
// NPCs give up by distance and by time.
TEST_F(CombatTest, ThePlayerNeverDropsACombatantByDistance) {
    Character* me = Fighter("Me", 0, 0, "Player");
    me->role = Character::eRole::Player;
    Character* far = Fighter("Far", 50);
    Ready();
    Combat* fight = CombatOf(me);
    // Without this the rest would only test the NPC rules, under which an opponent 50 away is
    // dropped in the first update.
    ASSERT_TRUE(fight->ownerIsPlayer);
    fight->AddCombatant(far->GetGameObject());
    // 60 steps of 0.25 s make 15 s, past both the 5 s and the 10 s limit that apply to NPCs.
    for (int i = 0; i < 60; ++i) fight->UpdateCombat(0.25f);
    EXPECT_TRUE(fight->HasCombatants()) << "50 away for 15 s";
    EXPECT_FLOAT_EQ(Health(far), 50) << "and not struck";
    EXPECT_EQ(fight->lostSightCallOuts, 0);
}

TEST_F(CombatTest, ASittingOrSleepingTargetIsStruckFromTwoAway) {
    for (auto [modifier, asleep, struck] : {std::tuple{StatModifierEnum::None, false, false},
                                            std::tuple{StatModifierEnum::Sitting, false, true},
                                            std::tuple{StatModifierEnum::Eating, false, true},
                                            std::tuple{StatModifierEnum::None, true, true}}) {
        // Four rounds run inside one test. Each begins with new fighters, so health is back at 50
        // and no punch timer carries over from the round before.
        Character::ClearAllCharacters();
        Character* a = Fighter("A", 0);
        // 1.8 lies beyond the normal reach, as the first case shows, and within the longer one for
        // targets that sit, eat or sleep.
        Character* b = Fighter("B", 1.8f);
        Ready();
        // Both values are set after Ready, because start clears isAsleep and the first frame turns
        // a modifier of None into Standing.
        b->stats->restingModifier = modifier;
        b->isAsleep = asleep;
        CombatOf(a)->AddCombatant(b->GetGameObject());
        CombatOf(a)->UpdateCombat(0.01f);
        EXPECT_EQ(Health(b) < 50, struck) << static_cast<int>(modifier) << " asleep " << asleep;
        engine::Destroy(a->GetGameObject());
        engine::Destroy(b->GetGameObject());
        // Destroy takes effect only once a frame has passed; without it the old pair would still
        // stand at the same places in the next round.
        Frames(1);
    }
}

TEST_F(CombatTest, ThePunchIntervalFollowsSpeed) {
    Character* a = Fighter("A", 0);
    Combat* fight = CombatOf(a);
    Ready();
    a->stats->speed(0);
    EXPECT_NEAR(fight->PunchInterval(), 0.55f, 1e-5f);
    a->stats->speed(100);
    EXPECT_NEAR(fight->PunchInterval(), 0.21667f, 1e-4f);
}

TEST_F(CombatTest, ArmourCutsTheHitAndHealthBelowOneKnocksOut) {
    Character* a = Fighter("A", 0, 0, "Inmate", 1.0f);
    Character* b = Fighter("B", 3);
    Ready();
    engine::GameObject* vest = engine::GameObject::Create("Vest");
    ItemObject* item = vest->AddComponent<ItemObject>();
    item->bOutfit = true;
    item->eArmorRating = ArmorRating::High;
    // The outfit is assigned directly, without passing through the pocket. High armour lets 20 %
    // of the hit through, so 10 becomes 2 and the health goes from 50 to 48, then to 46 after the
    // second hit.
    b->outfit(item);
    b->TakeDamage(10, a->GetGameObject());
    EXPECT_FLOAT_EQ(Health(b), 48) << "High armour takes 20 %";
    EXPECT_TRUE(CombatOf(b)->HasCombatants()) << "the attacker becomes a combatant";

    // A hit of zero still runs the knock-out check. At exactly 1.0 the character stands; the 0.1
    // that follows leaves 0.9, which is below one, and the health is then set to 0 rather than
    // left at 0.9.
    a->TakeDamage(0.0f, nullptr);
    EXPECT_FALSE(a->isKnockedOut) << "1.0 stands";
    a->TakeDamage(0.1f, nullptr);
    EXPECT_TRUE(a->isKnockedOut) << "0.9 falls";
    EXPECT_FLOAT_EQ(Health(a), 0);
    EXPECT_FLOAT_EQ(a->koTimer, 5.0f);
    a->GiveHealth(10);
    EXPECT_FLOAT_EQ(Health(a), 0) << "no healing while out";
    b->TakeDamage(10, a->GetGameObject());
    EXPECT_FLOAT_EQ(Health(b), 46);
    EXPECT_EQ(CombatOf(b)->combatants.size(), 1u) << "a knocked-out attacker is not added again";
}

TEST_F(CombatTest, EveryAcceptedHitIsReportedToTheFavoursAfterArmour) {
    auto* quests = engine::GameObject::Create("Quests")->AddComponent<QuestManager>();
    std::vector<std::tuple<Character*, Character*, float>> reports;
    quests->characterTakingDamage.Add([&](Character* victim, Character* assailant, float damage) {
        reports.emplace_back(victim, assailant, damage);
    });
    Character* a = Fighter("A", 0);
    Character* b = Fighter("B", 3, 0, "Inmate", 5);
    Ready();
    // B starts with 5: the hits of 2 and 1 leave 2, and the hit of 10 knocks it out. Four calls
    // therefore give three reports. B wears no armour, so the first report carries the full 2.
    b->TakeDamage(2, a->GetGameObject());
    b->TakeDamage(1, nullptr);
    b->TakeDamage(10, a->GetGameObject());  // knocks out
    b->TakeDamage(10, a->GetGameObject());  // ignored
    ASSERT_EQ(reports.size(), 3u) << "a hit on the knocked-out is not reported";
    EXPECT_EQ(reports[0], std::make_tuple(b, a, 2.0f));
    EXPECT_EQ(std::get<1>(reports[1]), nullptr) << "no assailant";
    EXPECT_TRUE(b->isKnockedOut) << "reported after the hit is applied";
}

TEST_F(CombatTest, ANpcWakesWithRecoveryHealth) {
    Character* a = Fighter("A", 0, 0, "Inmate", 0.5f);
    Ready();
    a->LoseConsciousness();
    // Five seconds of knock-out at 60 frames a second, plus two spare frames for the wake-up. The
    // health tolerance covers what regenerates in those frames.
    Frames(5 * 60 + 2);
    EXPECT_FALSE(a->isKnockedOut);
    EXPECT_NEAR(Health(a), 20, 0.05f) << "recovery health, then the usual regeneration";
}

TEST_F(CombatTest, ReviveAllRevivesGuardsOnly) {
    auto* ko = engine::GameObject::Create("Managers")->AddComponent<KOManager>();
    Character* guard = Fighter("Guard", 0, 0, "Guard");
    Character* bound = Fighter("Bound", 2, 0, "Guard");
    Character* inmate = Fighter("Inmate", 4);
    Ready();
    guard->LoseConsciousness();
    inmate->LoseConsciousness();
    bound->isBound = true;
    ko->AddKOedGuard(guard->GetGameObject());
    // This guard is bound but was never knocked out. It is on the guards' list all the same, and
    // being revived also has to release it.
    ko->AddKOedGuard(bound->GetGameObject());
    ko->AddKOedInmate(inmate->GetGameObject());
    ko->ReviveAll();
    EXPECT_FALSE(guard->isKnockedOut);
    EXPECT_FALSE(bound->isBound);
    EXPECT_TRUE(inmate->isKnockedOut);
}

// The player's knock-out: 3 s delay, the fade, the transfer decided once, then the wake-up.
class PlayerKnockOutTest : public CombatTest {
protected:
    // The base set-up comes first because it creates the event bus. Player is added before Ready
    // so that it starts in the same frame as the Character, and a test that adds more fighters
    // calls Ready again for them.
    void SetUp() override {
        CombatTest::SetUp();
        managers = engine::GameObject::Create("Managers");
        beds = managers->AddComponent<BedManager>();
        player = Fighter("Player", 0, 0, "Player", 0.5f);
        player->role = Character::eRole::Player;
        player->GetGameObject()->AddComponent<Player>();
        Ready();
    }
    // Beds stand at y = 10, away from the player at the origin, so a transfer shows in his
    // position. The order of the calls is the order in which the beds are registered, and the
    // handler's name decides which state the player enters there.
    engine::GameObject* Bed(const std::string& name, float x) {
        engine::GameObject* bed = engine::GameObject::Create(name);
        bed->SetTag("MapObjects");
        bed->GetTransform()->SetPosition({x, 10, 0});
        bed->AddComponent<ObjectInteraction>()->characterStateHandler = "SleepingState";
        bed->AddComponent<BedAltInteraction>();
        beds->AddMedicalBed(bed);
        return bed;
    }
    engine::GameObject* managers = nullptr;
    BedManager* beds = nullptr;
    Character* player = nullptr;
};

TEST_F(PlayerKnockOutTest, AFollowerKnockedOutStopsFollowing) {
    Character* follower = Fighter("Follower", 3);
    Character* other = Fighter("Other", 4);
    Ready();
    Player* me = player->GetComponent<Player>();
    for (Character* c : {follower, other}) {
        c->GetGameObject()->AddComponent<AIMinion>();
        ASSERT_TRUE(me->AddMinion(c->GetGameObject(), true));
    }
    // Only the one who falls is dismissed. The player's own knock-out below has to clear the rest,
    // which is why a second follower is left at that point.
    follower->LoseConsciousness();
    EXPECT_FALSE(me->IsMinion(follower->GetGameObject()));
    EXPECT_TRUE(me->IsMinion(other->GetGameObject())) << "the others still follow";
    player->LoseConsciousness();
    EXPECT_EQ(me->GetNumMinions(), 0) << "the player going down dismisses them all";
}

TEST_F(PlayerKnockOutTest, TheTimelineEndsInAFreeMedicalBed) {
    Bed("MedicalBed1", 5);
    Bed("MedicalBed2", 7);
    // Stands exactly on the first bed. Once asleep it makes that bed count as taken, so the player
    // has to end up in the second one at x = 7.
    Character* sleeper = Fighter("Sleeper", 5, 10);
    Ready();
    // Set after Ready, because start would clear it.
    sleeper->isAsleep = true;
    // Heat is raised first so that its return to zero after the transfer can be seen.
    AICharacter_Guards::TurnUpTheHeat(50, 1);
    player->LoseConsciousness();
    EXPECT_FLOAT_EQ(player->koTimer, 8.0f) << "5 s plus the 3 s delay";
    Frames(60);
    EXPECT_FALSE(player->sentToInfirmary) << "still in the delay";
    // With the 60 frames before, 185 frames have passed, about 3.08 s, just beyond the 3 s delay.
    // The transfer has been made, but the glide into the bed needs some of the 20 frames that
    // follow.
    Frames(2 * 60 + 5);
    EXPECT_TRUE(player->sentToInfirmary);
    EXPECT_EQ(player->GetComponent<Player>()->location, Player::eLocation::Infirmary);
    EXPECT_EQ(player->GetTransform()->GetPosition().x, 7) << "the first bed is taken";
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 0);
    EXPECT_EQ(player->stats->GetNumberOfTimesBeatenUp(), 1);
    EXPECT_FALSE(player->isAsleep) << "still gliding into the bed";
    Frames(20);
    EXPECT_TRUE(player->isAsleep) << "in the bed";
    auto* sleeping = dynamic_cast<SleepingState*>(player->state.Get());
    ASSERT_NE(sleeping, nullptr);
    EXPECT_EQ(player->stats->restingModifier, StatModifierEnum::MedicalSleeping);
    // Brings the total to 565 frames, about 9.4 s, past the 8 s of the knock-out timer. Waking up
    // must not end the sleeping state or run the transfer a second time.
    Frames(6 * 60);
    EXPECT_FALSE(player->isKnockedOut);
    EXPECT_TRUE(player->isAsleep) << "he lies until he gets up";
    EXPECT_EQ(player->stats->GetNumberOfTimesBeatenUp(), 1) << "decided once";
    // A request to end the interaction is refused for a patient, even after 30 more frames.
    // AbortInteractionNow is not refused and acts within the call, so its results are checked
    // without running a frame.
    player->RequestEndInteraction(true, false);
    Frames(30);
    EXPECT_TRUE(player->isAsleep) << "a patient is not pushed out of his bed";
    player->AbortInteractionNow();
    EXPECT_FALSE(player->isAsleep) << "and up again";
    EXPECT_FALSE(player->sentToInfirmary);
    EXPECT_EQ(player->stats->restingModifier, StatModifierEnum::None);
}

TEST_F(PlayerKnockOutTest, KeysInThePocketsSendToSolitaryOnce) {
    // The object created below has the name given in this list; carrying it is what turns the
    // transfer from the infirmary to solitary.
    managers->AddComponent<ItemManager>()->KeysForGuards = {"RedKey"};
    auto* solitary = managers->AddComponent<SolitaryManager>();
    solitary->StartManager();
    engine::GameObject* key = engine::GameObject::Create("RedKey");
    key->AddComponent<ItemObject>();
    key->SetTag("GameItem");
    ASSERT_TRUE(player->inventory->AddItem(key, true, false, true));
    player->LoseConsciousness();
    Frames(6 * 60);
    EXPECT_EQ(solitary->cause, SolitaryManager::SolitaryCause::MissingKey);
    // The flag is set here although he goes to solitary, so it cannot be read as proof of where he
    // went. The cause and the beaten-up count tell the two destinations apart.
    EXPECT_TRUE(player->sentToInfirmary) << "decided";
    EXPECT_EQ(player->stats->GetNumberOfTimesBeatenUp(), 0) << "not the infirmary";
}

TEST_F(PlayerKnockOutTest, ATakeoverSendsToSolitaryEvenWithKeys) {
    managers->AddComponent<ItemManager>()->KeysForGuards = {"RedKey"};
    auto* solitary = managers->AddComponent<SolitaryManager>();
    solitary->StartManager();
    // The only difference from the test above. The pocket still holds the key, so the cause shows
    // which reason wins when both apply: Rampage, not MissingKey.
    managers->AddComponent<TakeoverManager>()->TakeoverAttemptInProgress = true;
    engine::GameObject* key = engine::GameObject::Create("RedKey");
    key->AddComponent<ItemObject>();
    key->SetTag("GameItem");
    ASSERT_TRUE(player->inventory->AddItem(key, true, false, true));
    player->LoseConsciousness();
    Frames(6 * 60);
    EXPECT_EQ(solitary->cause, SolitaryManager::SolitaryCause::Rampage);
    EXPECT_EQ(player->stats->GetNumberOfTimesBeatenUp(), 0) << "not the infirmary";
}

TEST_F(PlayerKnockOutTest, APendingKnockedOutHintShowsItsBubbleFourSecondsOfGameTimeLater) {
    using Id = TutorialManager::Tutorials;
    test::TestHints hints;
    auto* hint = hints.Add<KnockedOutHint>("KnockedOutHint");
    test::TestHints::FinishLoading();
    Frames(3);
    // The three checks make sure that the hint system is running and knows the hint; otherwise the
    // later checks on the bubble would say nothing about the timing.
    ASSERT_TRUE(LoadingManager::IsLoadingFinished());
    ASSERT_TRUE(hints.manager->IsInitialised());
    ASSERT_EQ(hints.manager->GetTutorial(Id::KnockedOutHint), hint);
    player->LoseConsciousness();
    Frames(60);
    engine::Time::SetTimeScale(0.0f);
    // Five seconds of frames pass with the game clock stopped. With 1 s before and 2 s after, 8 s
    // of frames but only 3 s of game time have gone by at the first check, so a timer counting
    // real time would already have fired.
    Frames(5 * 60);
    engine::Time::SetTimeScale(1.0f);
    Frames(2 * 60);
    EXPECT_TRUE(hints.manager->GetTutorialPending(Id::KnockedOutHint)) << "paused time does not count";
    // These 62 frames bring the game time to about 4.03 s, just past the 4 s of the hint.
    Frames(60 + 2);
    EXPECT_FALSE(hints.manager->GetTutorialPending(Id::KnockedOutHint))
        << "4 s of game time after the knock-out";
    EXPECT_EQ(hints.bubble->ShownHint(), Id::KnockedOutHint);
}

TEST_F(PlayerKnockOutTest, NoFreeBedLeavesThePlayerWhereHeLies) {
    // No bed was registered in this test. The transfer still counts as decided, so it is not tried
    // again each frame, and the player keeps his position while a message goes to the log.
    player->LoseConsciousness();
    Frames(6 * 60);
    EXPECT_TRUE(player->sentToInfirmary);
    EXPECT_EQ(player->GetTransform()->GetPosition().x, 0);
    EXPECT_TRUE(m_Log.Contains("no free bed"));
}

TEST_F(PlayerKnockOutTest, TheInfirmaryInALockdownEndsInANightWithoutASave) {
    RoutineManager::RoutinePeriod lockdown;
    lockdown.RoutineType = RoutineManager::Routines::Lockdown;
    RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>(lockdown);
    auto* sleeper = managers->AddComponent<SleepHandler>();
    // Called directly, without a knock-out, so neither the delay nor the fade has to be waited
    // for.
    player->SendToInfirmary();
    EXPECT_TRUE(sleeper->bSleepNoSave);
    // The active routine is static and outlives the test; left in place, the lockdown would carry
    // over into the tests that follow.
    RoutineManager::c_ActiveRoutine.reset();
}

}  // namespace

namespace {

TEST_F(CombatTest, TheCombatNodeKeepsIdsAndTimesAsPairs) {
    Character* a = Fighter("A", 0);
    Character* b = Fighter("B", 5);
    Character* gone = Fighter("Gone", 6);
    Ready();
    b->characterID = "B";
    gone->characterID = "Gone";
    Combat* fight = CombatOf(a);
    fight->AddCombatant(gone->GetGameObject());
    fight->AddCombatant(b->GetGameObject());
    // The times are set by hand to different values, with the combatant that will vanish at index
    // 0. Dropping only its id would shift the pairs and give B 3.0 instead of 4.5.
    fight->combatantsLastSeenTime = {3.0f, 4.5f};
    fight->punchTimer = 0.3f;
    fight->bEnemyLocationKnown = false;
    fight->shoutTimer = 1.5f;
    BasicJSon saved("Character");
    fight->Save_BasicJSon(saved);

    gone->characterID = "Vanished";  // the saved id resolves to nobody now
    fight->RemoveAllCombatants();
    fight->Load_BasicJSon(saved);
    ASSERT_EQ(fight->combatants.size(), 1u);
    EXPECT_EQ(fight->combatants[0].Get(), b->GetGameObject());
    EXPECT_EQ(fight->combatantsLastSeenTime, std::vector<float>{4.5f})
        << "its own time, not the vanished one's";
    EXPECT_FLOAT_EQ(fight->punchTimer, 0.3f);
    EXPECT_FALSE(fight->bEnemyLocationKnown);
    EXPECT_FLOAT_EQ(fight->shoutTimer, 1.5f);

    BasicJSon none("Character");
    fight->Load_BasicJSon(none);
    EXPECT_EQ(fight->combatants.size(), 1u) << "no node changes nothing";
}

}  // namespace

namespace {

// The player's target box from its template: shown over the opponent, hidden when he leaves the
// fight, its bar at health / baseline, and its "Controller" node inside the "Combat" node.
TEST_F(CombatTest, ThePlayersTargetBoxFollowsHisOpponent) {
    Character* player = Fighter("Player", 0, 0, "Player");
    player->role = Character::eRole::Player;
    Combat* fight = CombatOf(player);
    // Has to be set before Ready, since the box is made from it at start.
    fight->targetBoxPrefab = engine::Resources::Load<engine::Template>("Prefabs/UI/TargetBox");
    ASSERT_NE(fight->targetBoxPrefab, nullptr);
    Character* foe = Fighter("Foe", 0.5f);
    foe->characterID = "Foe";
    Ready();
    ASSERT_TRUE(fight->targetBox && fight->targetBoxCombatCtrl) << "made at start";
    EXPECT_EQ(fight->targetBox->GetName(), "TargetBox");
    EXPECT_FALSE(fight->targetBox->ActiveSelf());

    fight->AddCombatant(foe->GetGameObject());
    UICombatController* box = fight->targetBoxCombatCtrl.Get();
    EXPECT_TRUE(fight->targetBox->ActiveSelf());
    EXPECT_EQ(box->trackedCharacter(), foe->GetGameObject());
    Frames(1);
    foe->stats->healthBaseline = 100;
    // Set again after the baseline has changed, so that the box takes it into account. LateUpdate
    // is then called by hand, because a whole frame could let the health regenerate away from 40.
    box->trackedCharacter(foe->GetGameObject());
    foe->stats->health(40);
    box->LateUpdate();
    ASSERT_NE(box->m_uiSlider_health.Get(), nullptr);
    EXPECT_FLOAT_EQ(box->m_uiSlider_health->GetValue(), 0.4f) << "40 of a baseline of 100";

    BasicJSon saved("Character");
    // The tracked character is stored by its characterID, which is why the foe was given one
    // above.
    fight->Save_BasicJSon(saved);
    EXPECT_EQ(saved.GetString("Combat.Controller.Tracking", "-"), "Foe");
    fight->RemoveCombatant(foe->GetGameObject());
    EXPECT_FALSE(fight->targetBox->ActiveSelf()) << "hidden with its opponent";
    // Cleared before reading, so that the tracking checked next can only come from the saved node.
    // Reading restores whom the box follows and leaves its active state alone.
    box->trackedCharacter(nullptr);
    fight->Load_BasicJSon(saved);
    EXPECT_EQ(box->trackedCharacter(), foe->GetGameObject()) << "tracked again";
    EXPECT_FALSE(fight->targetBox->ActiveSelf()) << "but not shown by reading";

    BasicJSon empty("Character");
    box->trackedCharacter(nullptr);
    fight->Save_BasicJSon(empty);
    ASSERT_NE(empty.GetObject("Combat.Controller"), nullptr) << "the node is always written";
    EXPECT_EQ(empty.GetString("Combat.Controller.Tracking", "-"), "NULL");
    // Something is tracked again before the empty state is read, so the check shows that the saved
    // "NULL" actively clears the tracking instead of leaving the old target in place.
    box->trackedCharacter(foe->GetGameObject());
    fight->Load_BasicJSon(empty);
    EXPECT_EQ(box->trackedCharacter(), nullptr) << "nothing tracked";
}

}  // namespace
