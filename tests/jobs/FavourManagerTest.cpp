// The favour manager on the first prison: new favours and their limits, choosing givers, the
// givers who come to love the player, and the record in both save formats.
#include <gtest/gtest.h>

#include <string>

#include "FavourLevel.h"
#include "ai/AIOpinionHandler.h"
#include "engine/core/Random.h"
#include "framework/SaveGame.h"

namespace {

using test::FavourLevel;

TEST(FavourManager, IsPlacedAndOffersTheFirstFavourAfterThirtySeconds) {
    FavourLevel level;
    ASSERT_TRUE(level.Start());
    QuestManager& m = FavourLevel::Manager();
    EXPECT_EQ(m.questPrefabs.size(), 4u) << "the scene's four templates";
    EXPECT_FALSE(m.m_questGivers.empty()) << "the inmates register as givers";
    for (Character* g : FavourLevel::Guards()) {
        // Guards too must be found by id as possible subjects, although they are not givers. The
        // message shows the id, since a missing or doubled one is the likely cause of a failure.
        EXPECT_NE(m.GetQuestSubjectByID(g->characterID.value_or("?")), nullptr)
            << g->characterName << " " << g->characterID.value_or("(no id)") << " "
            << g->GetGameObject()->GetName();
    }
    // 29 s at 0.02 s a frame are 1450 frames. The 100 after the check bring the total to 31 s, so
    // the first favour must fall in those last two seconds.
    level.Frames(static_cast<int>(29.0f / 0.02f));
    EXPECT_TRUE(m.availableQuests.empty()) << "nothing before 30 s";
    level.Frames(static_cast<int>(2.0f / 0.02f));
    ASSERT_EQ(m.availableQuests.size(), 1u);
    const QuestCommon* q = m.availableQuests.front()->GetComponent<QuestCommon>();
    ASSERT_NE(q->questGiver.Get(), nullptr);
    EXPECT_TRUE(q->questGiver->IsQuestGiver()) << "the giver wears the favour mark";
    EXPECT_EQ(q->questGiver->quest.Get(), q);
}

TEST(FavourManager, FiveOnOfferMakeNoMoreAndAnAcceptanceMakesTheNextOneFrameLater) {
    FavourLevel level;
    ASSERT_TRUE(level.Start());
    QuestManager& m = FavourLevel::Manager();
    FavourLevel::Quiet();
    for (int i = 0; i < 5; ++i) ASSERT_NE(level.Offer(QuestTypeEnum::GiveItem), nullptr) << i;
    // The timer is run out by hand while five offers stand, so the limit alone holds the next
    // favour back.
    m.m_nextQuestTimer = 0.0f;
    level.Frames(3);
    EXPECT_EQ(m.NumAvailableQuests(), 5);
    // It is not restarted while the offers are full. That is why the place freed by the acceptance
    // is filled on the very next frame and not after another whole delay.
    EXPECT_LE(m.m_nextQuestTimer, 0.0f) << "the timer waits at 0";
    QuestCommon* first = m.availableQuests.front()->GetComponent<QuestCommon>();
    ASSERT_TRUE(first->AcceptQuest());
    EXPECT_EQ(m.NumAvailableQuests(), 4);
    level.Frames(1);
    EXPECT_EQ(m.NumAvailableQuests(), 5) << "the next favour comes the next frame";
    EXPECT_FALSE(first->questGiver->IsQuestGiver()) << "an accepted favour's giver shows no mark";
    // This link marks him as taken when a giver is sought; the visible mark alone would not, as it
    // goes with the acceptance.
    EXPECT_EQ(first->questGiver->quest.Get(), first) << "but keeps it, so he gets no second one";
}

TEST(FavourManager, AFailedGiverSearchWaitsTheWholeDelay) {
    FavourLevel level;
    ASSERT_TRUE(level.Start());
    QuestManager& m = FavourLevel::Manager();
    // With no givers at all the search must fail, whichever template is drawn.
    m.m_questGivers.clear();
    m.m_nextQuestTimer = 0.0f;
    level.Frames(1);
    EXPECT_TRUE(m.availableQuests.empty());
    // A failed search starts the full 30 s again. The tolerance is wider than one frame of 0.02 s,
    // which may already have been taken off.
    EXPECT_NEAR(m.m_nextQuestTimer, 30.0f, 0.05f);
    level.Frames(2);
    EXPECT_TRUE(m.availableQuests.empty()) << "no other template is tried meanwhile";
}

TEST(FavourManager, TheOnlyEligibleGiverIsFoundFromAnyStartAndDirection) {
    FavourLevel level;
    ASSERT_TRUE(level.Start());
    QuestManager& m = FavourLevel::Manager();
    FavourLevel::Quiet();
    std::vector<Character*> inmates = FavourLevel::Inmates();
    ASSERT_GE(inmates.size(), 5u);
    QuestCommon* held = level.Accepted(QuestTypeEnum::GiveItem);
    ASSERT_NE(held, nullptr);
    Character* accepted = held->questGiver.Get();
    std::vector<Character*> others;
    // Inmates free to give a favour, before the test changes them.
    for (Character* c : inmates)
        if (c != accepted && !c->quest && !c->IsVendor() && !c->isAsleep) others.push_back(c);
    ASSERT_GE(others.size(), 4u);
    Character* asleep = others[0];
    Character* vendor = others[1];
    Character* lover = others[2];
    Character* eligible = others[3];
    asleep->isAsleep = true;
    vendor->m_VendorHandle = 3;
    lover->GetComponent<AIOpinionHandler>()->SetOpinion(100.0f);
    // Four of the five are barred, each for another reason: asleep, holding an accepted favour,
    // being a vendor, loving the player. The eligible one stands neither first nor last, so from
    // some starts the search has to pass the list's end to reach him, in either direction.
    m.m_questGivers = {asleep, accepted, vendor, eligible, lover};
    // The seeds vary the random start and direction, and being fixed they let a failure be
    // repeated.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        engine::Random::InitState(seed);
        engine::GameObject* go = m.InstanciateQuestByType(QuestTypeEnum::GiveItem);
        ASSERT_TRUE(m.FindInmateToBeQuestGiver(go)) << "seed " << seed;
        EXPECT_EQ(go->GetComponent<QuestCommon>()->questGiver.Get(), eligible) << "seed " << seed;
        // Undoes what the successful search did to him; otherwise he would hold a favour and be
        // barred for the next seed.
        eligible->quest = nullptr;
        eligible->SetQuestAvailableIndicatorVisibility(false);
        // Marked as ended before it is destroyed, so the trial favour does not go as one still
        // running.
        go->GetComponent<QuestCommon>()->MarkEnded();
        engine::Destroy(go);
    }
    level.Frames(1);
    // The same search without the eligible one: it must come to an end and report failure, not
    // circle for ever.
    m.m_questGivers = {asleep, accepted, vendor};
    engine::GameObject* go = m.InstanciateQuestByType(QuestTypeEnum::GiveItem);
    EXPECT_FALSE(m.FindInmateToBeQuestGiver(go)) << "nobody qualifies";
}

TEST(FavourManager, LoveTakesTheOfferButNotAnAcceptedFavourAndASixthAcceptanceFails) {
    FavourLevel level;
    ASSERT_TRUE(level.Start());
    QuestManager& m = FavourLevel::Manager();
    FavourLevel::Quiet();
    QuestCommon* offered = level.Offer(QuestTypeEnum::GiveItem);
    QuestCommon* accepted = level.Accepted(QuestTypeEnum::GiveItem);
    ASSERT_NE(offered, nullptr);
    ASSERT_NE(accepted, nullptr);
    Character* offering = offered->questGiver.Get();
    Character* holding = accepted->questGiver.Get();
    // Both givers come to the same opinion, so the one difference between them is whether the
    // favour was accepted.
    offering->GetComponent<AIOpinionHandler>()->SetOpinion(100.0f);
    holding->GetComponent<AIOpinionHandler>()->SetOpinion(100.0f);
    level.Frames(1);
    EXPECT_EQ(m.NumAvailableQuests(), 0) << "the offer went";
    EXPECT_FALSE(offering->IsQuestGiver());
    // He is struck off the list of givers, so he will not be drawn for a later favour either.
    EXPECT_FALSE(m.IsQuestGiver(offering));
    EXPECT_EQ(m.NumActiveQuests(), 1) << "the accepted favour runs on";
    EXPECT_EQ(holding->quest.Get(), accepted);

    // One accepted favour is still running, and these four bring it to the limit of 5.
    for (int i = 0; i < 4; ++i) ASSERT_NE(level.Accepted(QuestTypeEnum::GiveItem), nullptr) << i;
    ASSERT_TRUE(m.HasReachedMaximumQuests());
    // A full list of accepted favours does not stop new offers, as the two lists have limits of
    // their own. It is the acceptance that is refused.
    QuestCommon* sixth = level.Offer(QuestTypeEnum::GiveItem);
    ASSERT_NE(sixth, nullptr);
    EXPECT_FALSE(sixth->AcceptQuest());
    EXPECT_FALSE(sixth->isTaken());
    EXPECT_EQ(m.NumActiveQuests(), 5);
    EXPECT_EQ(m.NumAvailableQuests(), 1) << "it stays on offer";
}

// ---------------------------------------------------------------- the record

struct Held {
    // Plain copies of what a favour holds, so they can still be compared after the favours
    // themselves have been destroyed and loaded again.
    std::string type, giver, item, itemName, subject;
    int ticket = 0;
    bool taken = false;
};

std::vector<Held> Snapshot(const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::vector<Held> out;
    for (const auto& o : list) {
        const QuestCommon* q = o->GetComponent<QuestCommon>();
        // The values are matched by position, so their order must follow the fields of Held. A
        // missing giver, item or subject becomes an empty string, as different kinds of favour use
        // different ones.
        out.push_back({engine::FieldCodec<QuestTypeEnum>::Format(q->type),
                       q->questGiver ? q->questGiver->characterID.value_or("") : "",
                       q->questItem ? q->questItem->GetName() : "", q->questItemName,
                       q->questSubject ? q->questSubject->characterID.value_or("") : "", q->id(),
                       q->isTaken()});
    }
    return out;
}

TEST(FavourRecord, TypedTextKeepsBothListsTheMarksAndTheTickets) {
    FavourLevel level;
    ASSERT_TRUE(level.Start());
    QuestManager& m = FavourLevel::Manager();
    FavourLevel::Quiet();
    for (QuestTypeEnum kind : {QuestTypeEnum::BeatUp, QuestTypeEnum::GiveItem, QuestTypeEnum::Distraction})
        ASSERT_NE(level.Accepted(kind), nullptr) << engine::FieldCodec<QuestTypeEnum>::Format(kind);
    ASSERT_NE(level.Offer(QuestTypeEnum::BeatUp), nullptr);
    ASSERT_NE(level.Offer(QuestTypeEnum::GiveItem), nullptr);
    const auto accepted = Snapshot(m.activeQuests), offered = Snapshot(m.availableQuests);
    // Taken before the save, so it can be shown that loading neither uses up a ticket nor starts
    // the numbering again.
    const int nextTicket = QuestCommon::GetNextTicket();
    m.m_nextQuestTimer = 12.5f;
    std::string text, error;
    ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(SaveGame::SaveType::BasicJSon, text, error)) << error;
    ASSERT_NE(text.find("Quest_Manager"), std::string::npos);

    // A copy of the list, because a failing favour leaves activeQuests and would disturb a loop
    // over the list itself.
    const auto held = m.activeQuests;
    // With the accepted favours gone, whatever stands in the list after the load must have come
    // from the text.
    for (const auto& q : held) q->GetComponent<QuestCommon>()->QuestFailed(true);
    level.Frames(1);
    ASSERT_TRUE(SaveGame::Instance()->LoadBasicJSonText(text, error)) << error;
    level.Frames(2);
    // The saved timer was 12.5 s, so it is pushed far ahead again lest the load has brought it
    // back.
    FavourLevel::Quiet();
    const auto back = Snapshot(m.activeQuests), backOffered = Snapshot(m.availableQuests);
    ASSERT_EQ(back.size(), accepted.size());
    ASSERT_EQ(backOffered.size(), offered.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].type, accepted[i].type);
        EXPECT_EQ(back[i].giver, accepted[i].giver);
        EXPECT_EQ(back[i].subject, accepted[i].subject);
        EXPECT_EQ(back[i].itemName, accepted[i].itemName);
        EXPECT_EQ(back[i].ticket, accepted[i].ticket);
        EXPECT_TRUE(back[i].taken);
        EXPECT_FALSE(Character::GetCharacterFromID(back[i].giver)->IsQuestGiver()) << "no mark for accepted";
    }
    for (size_t i = 0; i < backOffered.size(); ++i) {
        EXPECT_EQ(backOffered[i].giver, offered[i].giver);
        // The marks are not merely left over for the accepted ones: offers must show them and
        // accepted favours must not, after the same load.
        EXPECT_TRUE(Character::GetCharacterFromID(backOffered[i].giver)->IsQuestGiver())
            << "the offer's mark";
    }
    EXPECT_EQ(QuestCommon::GetNextTicket(), nextTicket) << "tickets continue";
    // Index 2, because the distraction was the third to be accepted and the order of the list is
    // kept.
    const QuestCommon* distraction = m.activeQuests[2]->GetComponent<QuestCommon>();
    EXPECT_NE(distraction->questRoutinePeriod, nullptr) << "the period comes back by its id";
    EXPECT_EQ(level.Offer(QuestTypeEnum::GiveItem)->id(), nextTicket);
}

TEST(FavourRecord, TheXmlHoldsTheAcceptedOnesButDistractionsAndATicketIsFresh) {
    FavourLevel level;
    ASSERT_TRUE(level.Start());
    QuestManager& m = FavourLevel::Manager();
    FavourLevel::Quiet();
    // A distraction alone comes first: it is active in the game yet must leave the XML record with
    // a count of 0.
    ASSERT_NE(level.Accepted(QuestTypeEnum::Distraction), nullptr);
    std::string text, error;
    ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(SaveGame::SaveType::Original, text, error)) << error;
    EXPECT_NE(text.find("<PlayerQuests Num=\"0\""), std::string::npos) << "distractions only: Num 0";
    EXPECT_EQ(text.find("Type=\"Distraction\""), std::string::npos);

    ASSERT_NE(level.Accepted(QuestTypeEnum::GiveItem), nullptr);
    ASSERT_NE(level.Accepted(QuestTypeEnum::BeatUp), nullptr);
    ASSERT_NE(level.Offer(QuestTypeEnum::GiveItem), nullptr);
    // Three are accepted here, the distraction at index 0. The record holds the other two, so
    // entry 0 after the load matches accepted[1] and entry 1 matches accepted[2].
    const auto accepted = Snapshot(m.activeQuests);
    ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(SaveGame::SaveType::Original, text, error)) << error;
    EXPECT_NE(text.find("<PlayerQuests Num=\"2\""), std::string::npos)
        << text.substr(text.find("Quest_Manager"), 400);
    ASSERT_TRUE(SaveGame::Instance()->LoadXmlText(text, "save.xml", error)) << error;
    level.Frames(2);
    const auto back = Snapshot(m.activeQuests);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].type, "GiveItem");
    EXPECT_EQ(back[0].giver, accepted[1].giver);
    EXPECT_EQ(back[1].subject, accepted[2].subject);
    EXPECT_GT(back[0].ticket, 0) << "a favour read from XML takes a ticket of its own";
    // Two favours read from the same record must not share a ticket, since items are tied to their
    // favour by it.
    EXPECT_NE(back[0].ticket, back[1].ticket);
}

}  // namespace
