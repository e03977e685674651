// The four favour kinds on the first prison: when each is done, what it ignores, what a failure
// or a drop does, and the retrieve favour's item across a save.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FavourLevel.h"
#include "ai/AIOpinionHandler.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "framework/SaveGame.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/RetrieveItemQuest.h"
#include "regime/RoutineManager.h"

namespace {

using test::FavourLevel;

Character* PlayerCharacter() {
    return Player::GetInstance()->character.Get();
}
int Money() {
    return PlayerCharacter()->stats->money;
}
// A favour's object may be destroyed once it ends, and the reference then reads as null, so null
// counts as ended. Tests that look at a favour after frames have run hold it by engine::Ref for
// this reason.
bool Ended(const engine::Ref<QuestCommon>& q) {
    return !q || q->HasEnded();
}

class FavourKinds : public ::testing::Test {
protected:
    // The manager's own timer is pushed far ahead, so the favours present are those the test asked
    // for.
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        FavourLevel::Quiet();
    }
    // An inmate that is neither the favour's giver nor its subject.
    Character* Bystander(const QuestCommon* q) {
        // Takes the first inmate who fits and returns null when there is none. Other favours are
        // not considered, so with two of them running he may be the other one's giver.
        for (Character* c : FavourLevel::Inmates())
            if (c != q->questGiver.Get() && c != q->questSubject.Get()) return c;
        return nullptr;
    }
    FavourLevel level;
};

// Draws until both ends have been seen, 300 times at most. If the 21 whole amounts are equally
// likely, one given end stays unseen with a chance of (20/21)^300, less than one in a million.
TEST_F(FavourKinds, TheCashIsDrawnWithBothEndsOfItsRange) {
    QuestManager& m = FavourLevel::Manager();
    std::set<int> seen;
    for (int i = 0; i < 300 && (!seen.count(20) || !seen.count(40)); ++i) {
        QuestCommon* q = level.Offer(QuestTypeEnum::BeatUp);
        ASSERT_NE(q, nullptr) << "favour " << i;
        ASSERT_GE(q->cashReward, 20);
        ASSERT_LE(q->cashReward, 40);
        seen.insert(q->cashReward);
        // Each offer is withdrawn before the next, or the limit on offers and the shortage of free
        // givers would stop the loop.
        m.RemoveAndDestroyAvailableQuest(q);
    }
    EXPECT_TRUE(seen.count(20) && seen.count(40)) << "both ends are possible";
}

TEST_F(FavourKinds, ABeatUpIsDoneOneSecondAfterThePlayersKnockOutBlowOnly) {
    engine::Ref<QuestCommon> q = level.Accepted(QuestTypeEnum::BeatUp);
    ASSERT_TRUE(q);
    Character* subject = q->questSubject.Get();
    ASSERT_NE(subject, nullptr);
    Character* other = Bystander(q.Get());
    // Both are read now, because the favour may be gone by the time the reward is checked.
    const int before = Money(), cash = q->cashReward;

    subject->TakeDamage(1.0f, PlayerCharacter()->GetGameObject());
    // 80 frames of 0.02 s are 1.6 s, well past the one-second delay, so a favour wrongly set going
    // by this hit would have ended by now.
    level.Frames(80);
    EXPECT_FALSE(Ended(q)) << "a hit that leaves him standing";
    subject->TakeDamage(1000.0f, other->GetGameObject());
    ASSERT_TRUE(subject->isKnockedOut);
    level.Frames(80);
    EXPECT_FALSE(Ended(q)) << "somebody else's knock-out";

    // He has to be on his feet again, since the favour waits for the blow that knocks him out, not
    // for a hit on someone already down.
    subject->RegainConsciousness(false);
    level.Frames(2);
    subject->TakeDamage(1000.0f, PlayerCharacter()->GetGameObject());
    ASSERT_TRUE(subject->isKnockedOut);
    // 45 frames are 0.9 s and the 10 that follow make 1.1 s, so the end must fall between the two
    // checks.
    level.Frames(45);
    EXPECT_FALSE(Ended(q)) << "not before a second has passed";
    level.Frames(10);
    EXPECT_TRUE(Ended(q));
    EXPECT_EQ(Money(), before + cash);
    EXPECT_EQ(PlayerCharacter()->stats->GetNumberOfFavoursCompleted(), 1);
    EXPECT_EQ(subject->quest.Get(), nullptr);
}

TEST_F(FavourKinds, ARetrieveIsDoneWhenThePlayerPicksUpItsOwnItem) {
    engine::Ref<QuestCommon> q = level.Accepted(QuestTypeEnum::RetrieveItem);
    ASSERT_TRUE(q);
    engine::GameObject* item = q->questItem.Get();
    ASSERT_NE(item, nullptr);
    ItemObject* io = item->GetComponent<ItemObject>();
    // Where it was hidden varies: the container is either the desk that carries the subject's id
    // or the subject's own pockets. The item must leave it before it can go to the player.
    ItemContainer* hidden = io->GetParentContainer();
    ASSERT_NE(hidden, nullptr) << "hidden in the subject's desk or pockets";
    EXPECT_EQ(io->questId, q->id());
    EXPECT_TRUE(hidden->GetOwnerID() == q->questSubject->characterID.value_or("") ||
                hidden == q->questSubject->inventory.Get());
    ItemInventory* pockets = Player::GetInstance()->playersInventory.Get();

    // It has the same name but not the favour's ticket, so it shows that the ticket decides and
    // not the template.
    engine::GameObject* lookalike = ItemManager::GetInstance()->InstantiateItemByName(item->GetName(), true);
    ASSERT_TRUE(pockets->AddItem(lookalike));
    level.Frames(1);
    EXPECT_FALSE(Ended(q)) << "another item of the same template";

    const int before = Money(), cash = q->cashReward;
    const std::string name = item->GetName();
    hidden->RemoveItem(item, false, true);
    ASSERT_TRUE(pockets->AddItem(item));
    // No frame has run since the pick-up: the favour ends inside AddItem, through whatever that
    // call raises.
    EXPECT_TRUE(Ended(q));
    // Two items of this name had been in the pocket, the lookalike and the favour's own. One is
    // left, so the favour took exactly one.
    EXPECT_EQ(PlayerCharacter()->inventory->GetItemCount(name), 1) << "it went to the giver at once";
    level.Frames(1);
    EXPECT_EQ(Money(), before + cash);
}

// The item is hidden on acceptance, not when the favour is offered, so the subject's id can still
// be changed in between.
TEST_F(FavourKinds, ARetrieveWhoseSubjectHasNoDeskEndsSilentlyWhenAccepted) {
    engine::Ref<QuestCommon> q = level.Offer(QuestTypeEnum::RetrieveItem);
    ASSERT_TRUE(q);
    // An id that no desk carries, which leaves nowhere to hide the item.
    q->questSubject->characterID = std::string("NoDeskAnywhere");
    const int failed = PlayerCharacter()->stats->GetNumberOfFavoursFailed();
    const float opinion = q->questGiver->GetComponent<AIOpinionHandler>()->GetOpinion();
    Character* giver = q->questGiver.Get();
    // Acceptance still reports success; the favour then ends by itself, without counting as
    // failed.
    EXPECT_TRUE(q->AcceptQuest());
    level.Frames(1);
    EXPECT_TRUE(Ended(q));
    EXPECT_EQ(PlayerCharacter()->stats->GetNumberOfFavoursFailed(), failed) << "no failure";
    // The margin of 1 leaves room for a small change during the frame, while the usual penalty of
    // 15 would clearly break it.
    EXPECT_GT(giver->GetComponent<AIOpinionHandler>()->GetOpinion(), opinion - 1.0f) << "no penalty";
    EXPECT_EQ(FavourLevel::Manager().NumActiveQuests(), 0);
}

TEST(FavourStash, AFullContainerLosesItsFirstItemWithoutATicket) {
    FavourLevel level;
    ASSERT_TRUE(level.Start());
    Character* inmate = FavourLevel::Inmates().front();
    ItemContainer* pockets = inmate->inventory.Get();
    ItemManager* items = ItemManager::GetInstance();
    pockets->RemoveAllItems(true);
    // By reference: a destroyed item reads as null.
    std::vector<engine::Ref<engine::GameObject>> held;
    for (int i = 0; i < pockets->iMaxNumItems; ++i) {
        held.emplace_back(items->InstantiateItemByName("Comb", true));
        // The first item carries a ticket, so it belongs to some favour and must be passed over
        // when room is made. The next one, at index 1, is the first that may go.
        if (i == 0) held[0]->GetComponent<ItemObject>()->questId = 7;
        ASSERT_TRUE(pockets->AddItem(held.back().Get(), true, true, true));
    }
    engine::GameObject* favourItem = items->InstantiateItemByName("Sock", false);
    ASSERT_TRUE(RetrieveItemQuest::StashQuestItem(favourItem, pockets));
    // Destruction takes effect with the frame, and only then does the reference to the removed
    // item read as null.
    level.Frames(1);
    EXPECT_NE(held[0].Get(), nullptr) << "another favour's item stays";
    EXPECT_EQ(held[1].Get(), nullptr) << "the first plain item made room";
    EXPECT_EQ(pockets->GetItemCount("Sock"), 1);
}

TEST_F(FavourKinds, AGiveIsDoneOnlyByItsItemGivenToItsGiver) {
    engine::Ref<QuestCommon> q = level.Accepted(QuestTypeEnum::GiveItem);
    ASSERT_TRUE(q);
    // A second favour of the same kind is accepted later, so two handlers answer each hand-over.
    // The call must report true if one of them took the item, whatever the other says.
    engine::Ref<QuestCommon> second = level.Accepted(QuestTypeEnum::GiveItem);
    ASSERT_TRUE(second);
    ItemManager* items = ItemManager::GetInstance();
    engine::GameObject* right = items->InstantiateItemByName(q->questItemName, true);
    // The first favour's wanted item is avoided: a wish for a Comb gives a Sock, any other wish a
    // Comb.
    const std::string otherName = q->questItemName == "Comb" ? "Sock" : "Comb";
    engine::GameObject* wrong = items->InstantiateItemByName(otherName, true);
    Character* other = Bystander(q.Get());
    // The bystander may be the second favour's giver, who might want this very item. A guard takes
    // his place then.
    if (other == second->questGiver.Get()) other = FavourLevel::Guards().front();

    EXPECT_FALSE(QuestManager::ItemWasGivenToCharacter(q->questGiver.Get(), wrong)) << "another item";
    EXPECT_FALSE(QuestManager::ItemWasGivenToCharacter(other, right)) << "to somebody else";
    EXPECT_FALSE(Ended(q));
    EXPECT_TRUE(QuestManager::ItemWasGivenToCharacter(q->questGiver.Get(), right))
        << "taken, though a later favour's handler did not take it";
    EXPECT_TRUE(Ended(q));
    EXPECT_FALSE(Ended(second));
}

// Breaks one condition at a time and leaves the other two right, so each refusal has a single
// cause. No frame runs after the values are set, so they stand as the test put them.
TEST_F(FavourKinds, ADistractionNeedsItsPeriodItsPlaceAndThePlayersHit) {
    engine::Ref<QuestCommon> q = level.Accepted(QuestTypeEnum::Distraction);
    ASSERT_TRUE(q);
    Player* player = Player::GetInstance();
    RoutineManager::RoutinePeriod period = *q->questRoutinePeriod;
    // The favour's period is the one running now.
    RoutineManager::c_ActiveRoutine = std::make_shared<RoutineManager::RoutinePeriod>(period);
    Character* victim = Bystander(q.Get());
    const PlayerLocation place = RoutineManager::GetRoutinePeriodLocation(period.RoutineSubType);
    // Any place but the right one will do: NowhereSpecial, or Gym when NowhereSpecial is the
    // period's place.
    player->location =
        place == PlayerLocation::NowhereSpecial ? PlayerLocation::Gym : PlayerLocation::NowhereSpecial;
    victim->TakeDamage(1.0f, PlayerCharacter()->GetGameObject());
    EXPECT_FALSE(Ended(q)) << "away from the period's place";
    player->location = place;
    victim->TakeDamage(1.0f, FavourLevel::Guards().front()->GetGameObject());
    EXPECT_FALSE(Ended(q)) << "somebody else's hit";
    RoutineManager::c_ActiveRoutine->RoutineSubType = RoutineManager::RoutineSubTypes::NoRoutine;
    victim->TakeDamage(1.0f, PlayerCharacter()->GetGameObject());
    EXPECT_FALSE(Ended(q)) << "another period";
    RoutineManager::c_ActiveRoutine->RoutineSubType = period.RoutineSubType;
    victim->TakeDamage(1.0f, PlayerCharacter()->GetGameObject());
    EXPECT_TRUE(Ended(q));
}

TEST_F(FavourKinds, ADroppedFavourFailsForGoodWithItsPenalty) {
    engine::Ref<QuestCommon> q = level.Accepted(QuestTypeEnum::RetrieveItem);
    ASSERT_TRUE(q);
    Character* giver = q->questGiver.Get();
    // Held by reference, so that its destruction can be seen after the frame.
    engine::Ref<engine::GameObject> item = q->questItem;
    AIOpinionHandler* opinion = giver->GetComponent<AIOpinionHandler>();
    opinion->SetOpinion(50.0f);
    const int money = Money();
    q->QuestFailed(true);
    level.Frames(1);
    EXPECT_TRUE(Ended(q));
    // 50 - 15 = 35. The small tolerance covers what the frame itself may change.
    EXPECT_NEAR(opinion->GetOpinion(), 35.0f, 0.01f) << "15 off the giver's opinion";
    EXPECT_EQ(PlayerCharacter()->stats->GetNumberOfFavoursFailed(), 1);
    EXPECT_FALSE(item) << "its item went wherever it was hidden";
    EXPECT_EQ(giver->quest.Get(), nullptr);
    EXPECT_EQ(Money(), money);
}

// Both formats run one after the other in the same level, so each pass has to leave it without an
// active favour.
TEST_F(FavourKinds, AnAcceptedRetrieveKeepsOneItemAcrossASaveInBothFormats) {
    for (SaveGame::SaveType format : {SaveGame::SaveType::BasicJSon, SaveGame::SaveType::Original}) {
        SCOPED_TRACE(format == SaveGame::SaveType::Original ? "XML" : "typed text");
        engine::Ref<QuestCommon> q = level.Accepted(QuestTypeEnum::RetrieveItem);
        ASSERT_TRUE(q);
        const std::string name = q->questItem->GetName();
        // Inactive objects are searched too, because a hidden item may be one. Items already
        // marked for destruction are left out, or the old copy would be counted beside the loaded
        // one.
        auto count = [&name] {
            int n = 0;
            for (ItemObject* io : engine::FindObjectsOfType<ItemObject>(true))
                if (io->GetGameObject()->GetName() == name && !io->GetGameObject()->IsDestroyRequested()) ++n;
            return n;
        };
        const int before = count();
        std::string text, error;
        ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(format, text, error)) << error;
        const bool loaded = format == SaveGame::SaveType::Original
                                ? SaveGame::Instance()->LoadXmlText(text, "save.xml", error)
                                : SaveGame::Instance()->LoadBasicJSonText(text, error);
        ASSERT_TRUE(loaded) << error;
        // The old objects need frames to disappear and the loaded ones to settle before they are
        // counted.
        level.Frames(2);
        EXPECT_EQ(count(), before) << "no second copy of the favour's item";
        QuestManager& m = FavourLevel::Manager();
        ASSERT_EQ(m.NumActiveQuests(), 1);
        const QuestCommon* back = m.activeQuests.front()->GetComponent<QuestCommon>();
        ASSERT_NE(back->questItem.Get(), nullptr);
        EXPECT_EQ(back->questItem->GetComponent<ItemObject>()->questId, back->id()) << "stamped";
        // Ends the restored favour, so that the second format again finds exactly one active
        // favour after its load.
        m.activeQuests.front()->GetComponent<QuestCommon>()->QuestFailed(true);
        level.Frames(1);
    }
}

}  // namespace
