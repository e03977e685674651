// The profile panel on the first prison: which page it opens on, the favour page's answers, the
// stats page's numbers and the outfit and weapon taken from a knocked-out inmate.
#include <gtest/gtest.h>

#include "FavourLevel.h"
#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "framework/Localization.h"
#include "hud/ProfilePanelController.h"
#include "hud/ProfileTabPanel.h"
#include "hud/QuestTab.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

namespace {

// Runs the one test here that does not use the shared fixture. The step size and the start
// argument are fixed in one place, so a test calls Start with nothing to choose.
class Vulmo : public test::FirstPrisonLevel {
public:
    Vulmo() : FirstPrisonLevel(0.02) {}
    bool Start() { return FirstPrisonLevel::Start(500); }
};

// Gets an offer without waiting: the manager's timer is set to zero and up to five frames are run,
// stopping as soon as the list holds something. Returns null when there is no manager or no offer
// came, so the caller must check it.
QuestCommon* OfferOne(Vulmo& level) {
    QuestManager* m = QuestManager::GetInstance();
    if (!m) return nullptr;
    m->m_nextQuestTimer = 0.0f;
    for (int i = 0; i < 5 && m->availableQuests.empty(); ++i) level.Frames(1);
    level.Frames(2);
    // Looked at again after the two further frames, because front() needs a list that is not
    // empty.
    if (m->availableQuests.empty()) return nullptr;
    return m->availableQuests.front()->GetComponent<QuestCommon>();
}

// An empty stack gives an empty name, so a comparison with a page's name fails as a plain mismatch
// and no null pointer is followed.
std::string TopPanel() {
    const BasePanel* top = UIPanelManager::Instance()->GetTopPanel();
    return top ? top->GetGameObject()->GetName() : "";
}

TEST(FavourProfile, AGiversProfileOpensOnTheFavourPage) {
    Vulmo level;
    ASSERT_TRUE(level.Start());
    QuestCommon* quest = OfferOne(level);
    ASSERT_NE(quest, nullptr);
    Character* giver = quest->questGiver.Get();
    ASSERT_NE(giver, nullptr);
    // The cast gives null both for an empty reference and for a panel of another type, so the one
    // assertion after it covers both.
    auto* profile = dynamic_cast<ProfilePanelController*>(Player::GetInstance()->ProfilePanel.Get());
    ASSERT_NE(profile, nullptr) << "the player found no profile panel under UI Root";
    profile->Show(giver->GetGameObject(), false);
    level.Frames(1);
    EXPECT_EQ(TopPanel(), "FavourTab");
}

}  // namespace

namespace {

// Gives each test a fresh level with its profile panel already found. A test offers a favour
// through the level, opens the profile on the giver, and then judges the result by the name on top
// of the panel stack or by the page's own state.
class FavourPanels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        test::FavourLevel::Quiet();
        profile = dynamic_cast<ProfilePanelController*>(Player::GetInstance()->ProfilePanel.Get());
        ASSERT_NE(profile, nullptr);
    }
    // The frame after showing lets the game take a step before a test reads the stack.
    void Open(Character* c, bool canInteract = false) {
        profile->Show(c->GetGameObject(), canInteract);
        level.Frames(1);
    }
    void Close() {
        profile->OnCancel();
        level.Frames(1);
    }
    // The profile and its favour page are panels of their own on the stack, so the profile counts
    // as closed only when both are off it.
    bool ProfileOpen() const {
        UIPanelManager* m = UIPanelManager::Instance();
        return m->IsPanelOnStack(profile) || m->IsPanelOnStack(FavourPage());
    }
    QuestTab* FavourPage() const { return profile->GetGameObject()->GetComponentInChildren<QuestTab>(true); }
    test::FavourLevel level;
    ProfilePanelController* profile = nullptr;
};

// The four cases share one level. Each pass takes a new offer, brings about one reason, opens the
// giver's profile and then clears the giver's state, so that a reason cannot leak into the next
// pass.
TEST_F(FavourPanels, TheFavourPageIsUnavailableForAVendorTheDownTheAsleepAndAnAcceptedFavour) {
    enum class Why { Vendor, KnockedOut, Asleep, Accepted };
    for (Why why : {Why::Vendor, Why::KnockedOut, Why::Asleep, Why::Accepted}) {
        // Tags a failure with the case's number, from 0 for Vendor to 3 for Accepted.
        SCOPED_TRACE(static_cast<int>(why));
        QuestCommon* q = level.Offer(QuestTypeEnum::GiveItem);
        ASSERT_NE(q, nullptr);
        Character* giver = q->questGiver.Get();
        if (why == Why::Vendor) giver->m_VendorHandle = 2;
        if (why == Why::KnockedOut) giver->isKnockedOut = true;
        if (why == Why::Asleep) giver->isAsleep = true;
        // This case changes the favour and not the giver, and nothing below undoes it. It comes
        // last in the list, so no later pass meets an accepted favour.
        if (why == Why::Accepted) ASSERT_TRUE(q->AcceptQuest());
        Open(giver);
        EXPECT_FALSE(FavourPage()->IsAvailable());
        EXPECT_NE(TopPanel(), "FavourTab");
        if (why == Why::KnockedOut)
            EXPECT_EQ(TopPanel(), "StatsTab") << "the knocked out open on their stats";
        Close();
        // All three fields are put back whichever case ran, which spares the loop a second set of
        // conditions.
        giver->m_VendorHandle = -1;
        giver->isKnockedOut = giver->isAsleep = false;
    }
}

TEST_F(FavourPanels, MaybeKeepsTheOfferNoRefusesItOkayAcceptsIt) {
    QuestCommon* q = level.Offer(QuestTypeEnum::GiveItem);
    ASSERT_NE(q, nullptr);
    // Held as a Ref so that the test can ask, after the panel has closed, whether the offer is
    // still there.
    engine::Ref<QuestCommon> offer = q;
    Character* giver = q->questGiver.Get();
    Open(giver);
    ASSERT_EQ(TopPanel(), "FavourTab");
    EXPECT_NE(FavourPage()->m_DescriptionLabel->GetText().find("Payout"), std::string::npos);
    // Taken before the answer, so that the five frames after it must bring the value down. How far
    // it drops is not checked.
    const float timeLeft = q->m_timeLeft;
    FavourPage()->OnMaybePressed();
    level.Frames(5);
    EXPECT_FALSE(ProfileOpen()) << "the whole profile closed";
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->isTaken());
    EXPECT_LT(offer->m_timeLeft, timeLeft) << "its timer runs on";

    // Opens on the same offer again, which is possible because Maybe left it untaken.
    Open(giver);
    FavourPage()->OnOkayPressed();
    level.Frames(1);
    EXPECT_TRUE(offer->isTaken());
    EXPECT_FALSE(ProfileOpen());

    // The first offer is taken by now, so refusing needs a second one.
    QuestCommon* refused = level.Offer(QuestTypeEnum::GiveItem);
    ASSERT_NE(refused, nullptr);
    Character* other = refused->questGiver.Get();
    AIOpinionHandler* opinion = other->GetComponent<AIOpinionHandler>();
    // A known start makes the price of a refusal readable: 50 less 5 gives the 45 expected below.
    opinion->SetOpinion(50.0f);
    Open(other);
    FavourPage()->OnNoPressed();
    level.Frames(1);
    EXPECT_NEAR(opinion->GetOpinion(), 45.0f, 0.01f);
    EXPECT_EQ(QuestManager::GetInstance()->NumAvailableQuests(), 0);
    EXPECT_FALSE(other->IsQuestGiver());
}

// Five favours are accepted first and a sixth is offered. Its page must still open, but with the
// full notice in place of the offer and every button inactive.
TEST_F(FavourPanels, WithFiveAcceptedThePageSaysSoWithoutButtons) {
    for (int i = 0; i < 5; ++i) ASSERT_NE(level.Accepted(QuestTypeEnum::GiveItem), nullptr);
    QuestCommon* q = level.Offer(QuestTypeEnum::GiveItem);
    ASSERT_NE(q, nullptr);
    Open(q->questGiver.Get());
    ASSERT_EQ(TopPanel(), "FavourTab");
    EXPECT_EQ(FavourPage()->m_DescriptionLabel->GetText(), Localization::Get("Text.Quest.Full"));
    for (const auto& b : FavourPage()->m_Buttons) EXPECT_FALSE(b->ActiveSelf());
}

// 42.5 and 43.5 are exact in a float, so they are true ties: the first goes down to 42 and the
// second up to 44. 0.4 and 99.6 are no ties and go to the nearest whole number.
TEST(ProfileStats, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{42.5f, "42"}, Case{43.5f, "44"}, Case{0.4f, "0"}, Case{99.6f, "100"}})
        EXPECT_EQ(ProfileTabPanel::RoundedText(c.value), c.text) << c.value;
}

// The same pickup is tried three times: on a conscious inmate, on a knocked-out one with full
// pockets, and on that one again with a slot free. Only the last may take the outfit.
TEST_F(FavourPanels, GearComesOffOnlyTheDownAndNeverIntoFullPockets) {
    Character* inmate = test::FavourLevel::Inmates().front();
    ASSERT_NE(inmate->outfit(), nullptr);
    ProfileTabPanel* stats = profile->GetGameObject()->GetComponentInChildren<ProfileTabPanel>(true);
    ItemInventory* pockets = Player::GetInstance()->playersInventory.Get();

    Open(inmate, false);
    stats->m_selectedItem = ProfileTabPanel::SelectedItem::Outfit;
    stats->OnPickup();
    EXPECT_NE(inmate->outfit(), nullptr) << "a conscious, unbound one keeps his outfit";
    Close();

    inmate->LoseConsciousness();
    level.Frames(2);
    ItemManager* items = ItemManager::GetInstance();
    std::vector<engine::GameObject*> filler;
    // Fills the pockets whatever their capacity. The assertion on AddItem also ends the loop if an
    // item is turned down before they are full.
    while (!pockets->IsFull()) {
        filler.push_back(items->InstantiateItemByName("Comb", true));
        ASSERT_TRUE(pockets->AddItem(filler.back()));
    }
    Open(inmate, true);
    ASSERT_EQ(TopPanel(), "StatsTab");
    stats->m_selectedItem = ProfileTabPanel::SelectedItem::Outfit;
    stats->OnPickup();
    EXPECT_NE(inmate->outfit(), nullptr) << "full pockets take nothing";
    // Taking out the last comb frees one slot and changes nothing else, so the next pickup shows
    // that room was all it lacked. The pockets being full again shows where the outfit went.
    pockets->RemoveItem(filler.back(), true);
    stats->OnPickup();
    EXPECT_EQ(inmate->outfit(), nullptr) << "taken off the knocked-out inmate";
    EXPECT_TRUE(pockets->IsFull()) << "into the player's pockets";
    profile->HideProfile();
    level.Frames(1);
    EXPECT_FALSE(ProfileOpen()) << "the close button";
    // The profile was last opened with interaction allowed, so a false answer here shows that
    // closing it ended that.
    EXPECT_FALSE(ProfilePanelController::CanInteract());
}

}  // namespace
