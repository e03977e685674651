// The person pop-up on the first prison: the buttons a person's state shows, talking (the favour
// question or a chat), and follow and leave.
#include <gtest/gtest.h>

#include <string>

#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "framework/Localization.h"
#include "hud/PersonInteractoinPanelController.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"
#include "tests/jobs/FavourLevel.h"

namespace {

using Buttons = PersonInteractoinPanelController::ButtonSet;

// Each test gets its own level, since GoogleTest builds a new fixture for each one. The character
// and pop-up pointers are borrowed, never deleted here, and mean something only once SetUp has
// started the level.
class PersonPopUp : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests use popUp and
        // the first inmates without checking them again.
        ASSERT_TRUE(level.Start());
        test::FavourLevel::Quiet();
        popUp = dynamic_cast<PersonInteractoinPanelController*>(
            Player::GetInstance()->PersonInteractionPanel.Get());
        ASSERT_NE(popUp, nullptr) << "the player found no pop-up under UI Root";
        inmates = test::FavourLevel::Inmates();
        ASSERT_GE(inmates.size(), 3u);
        // Sleep is not one of the states the tests vary, so everybody starts awake.
        for (Character* c : inmates) c->isAsleep = false;
    }
    static UIPanelManager& Panels() { return *UIPanelManager::Instance(); }
    // Gives "-" both for an empty stack and for the inventory panel on top. The tests read that as
    // "no pop-up or question open".
    static std::string TopPanel() {
        const BasePanel* top = Panels().GetTopPanel();
        return top && !dynamic_cast<const UIPlayersInventoryPanel*>(top) ? top->GetGameObject()->GetName()
                                                                         : "-";
    }
    // Runs one frame after Show, so callers look at a panel that has had an update.
    void Open(Character* c) {
        popUp->Show(c->GetGameObject());
        level.Frames(1);
    }
    // Null when the stack is empty or its top is another kind of panel, so callers assert on it
    // before pressing a button.
    static MessageBox* Box() { return dynamic_cast<MessageBox*>(Panels().GetTopPanel()); }
    static float OpinionOf(Character* c) { return c->GetComponent<AIOpinionHandler>()->GetOpinion(); }
    test::FavourLevel level;
    PersonInteractoinPanelController* popUp = nullptr;
    std::vector<Character*> inmates;
};

// Every row reuses the same person: set the state, compare the computed buttons, then open the
// real pop-up and compare what it shows, close it and undo the state.
TEST_F(PersonPopUp, TheButtonsFollowThePersonsState) {
    Character* c = inmates[0];
    Character* follower = inmates[1];
    AIOpinionHandler* opinion = c->GetComponent<AIOpinionHandler>();
    ASSERT_NE(opinion, nullptr);
    struct Case {
        const char* what;
        bool knockedOut, bound, loved, follows, playerHasFollower;
        // The rows name just the buttons they expect; the others keep ButtonSet's defaults.
        Buttons want;
    };
    // Knocked out or bound leaves looting alone, even at a loved person's opinion. Following swaps
    // follow for leave, and a follower elsewhere adds minionAttack on somebody who is not one.
    const Case cases[] = {
        {"plain", false, false, false, false, false, {.attack = true, .talk = true}},
        {"knocked out", true, false, false, false, false, {.loot = true}},
        {"bound", false, true, false, false, false, {.loot = true}},
        {"loved", false, false, true, false, false, {.follow = true, .attack = true, .talk = true}},
        {"loved, knocked out", true, false, true, false, false, {.loot = true}},
        {"a follower", false, false, true, true, false, {.leave = true, .attack = true, .talk = true}},
        {"another has a follower",
         false,
         false,
         false,
         false,
         true,
         {.minionAttack = true, .attack = true, .talk = true}},
    };
    Player* player = Player::GetInstance();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The opinion is set and a frame run before the other state, so AddMinion below meets a
        // person already at 95: the row that follows is also marked loved.
        opinion->SetOpinion(k.loved ? 95.0f : 40.0f);
        level.Frames(1);
        c->isKnockedOut = k.knockedOut;
        c->isBound = k.bound;
        if (k.follows) ASSERT_TRUE(player->AddMinion(c->GetGameObject(), false));
        if (k.playerHasFollower) {
            // The second inmate needs the high opinion to be recruited, while the person under
            // test stays at 40. So minionAttack comes from the player having a follower, not from
            // this person's own opinion.
            follower->GetComponent<AIOpinionHandler>()->SetOpinion(95.0f);
            ASSERT_TRUE(player->AddMinion(follower->GetGameObject(), false));
        }
        // Computed from the character alone, before the pop-up opens, so a wrong rule fails here
        // and a wrong display fails in the checks after Open.
        const Buttons got = PersonInteractoinPanelController::ButtonsFor(*c);
        EXPECT_EQ(got.follow, k.want.follow);
        EXPECT_EQ(got.leave, k.want.leave);
        EXPECT_EQ(got.minionAttack, k.want.minionAttack);
        EXPECT_EQ(got.attack, k.want.attack);
        EXPECT_EQ(got.talk, k.want.talk);
        EXPECT_EQ(got.loot, k.want.loot);
        // The shown pop-up switches them so; the profile always shows.
        Open(c);
        EXPECT_EQ(TopPanel(), "PersonInteraction");
        EXPECT_EQ(popUp->LootPockets->ActiveSelf(), k.want.loot);
        EXPECT_EQ(popUp->TalkButton->ActiveSelf(), k.want.talk);
        EXPECT_TRUE(popUp->ProfileButton->ActiveSelf());
        popUp->OnCancel();
        level.Frames(1);
        EXPECT_EQ(TopPanel(), "-");
        EXPECT_EQ(popUp->NPCTarget.Get(), nullptr) << "closing clears the target";
        // Without this the minion of "a follower" would still follow in the next row, which
        // expects no leave button. The flags are cleared too, because the next row runs a frame
        // before it sets its own.
        player->RemoveAllMinions();
        c->isKnockedOut = c->isBound = false;
    }
}

// The three answers run in turn on one level, each with a fresh offer, so the effects of an
// earlier answer are still there for the later ones.
TEST_F(PersonPopUp, TalkingAsksTheFavourOnOfferAndOtherwiseChats) {
    enum class Answer { Okay, No, Maybe };
    for (Answer a : {Answer::Okay, Answer::No, Answer::Maybe}) {
        SCOPED_TRACE(static_cast<int>(a));
        QuestCommon* q = level.Offer(QuestTypeEnum::GiveItem);
        ASSERT_NE(q, nullptr);
        // Declining may destroy the quest, so the No branch asks this Ref first. The raw q is used
        // after the answer only for Okay and, once the Ref is known to be set, for Maybe.
        engine::Ref<QuestCommon> offer = q;
        Character* giver = q->questGiver.Get();
        const float before = OpinionOf(giver);
        Open(giver);
        popUp->TalkPressed();
        level.Frames(1);
        MessageBox* box = Box();
        ASSERT_NE(box, nullptr) << "the favour is asked";
        EXPECT_NEAR(OpinionOf(giver), before, 0.01f) << "no chat gain while a favour is asked";
        if (a == Answer::Okay) box->YesButtonPressed();
        if (a == Answer::No) box->NoButtonPressed();
        if (a == Answer::Maybe) box->MaybeButtonPressed();
        // The answer has to take down both the question and the pop-up beneath it before the top
        // reads "-".
        level.Frames(2);
        EXPECT_EQ(TopPanel(), "-") << "the answer closes the pop-up";
        const QuestManager& m = test::FavourLevel::Manager();
        switch (a) {
            case Answer::Okay:
                EXPECT_TRUE(m.IsQuestInActiveQuestList(q));
                break;
            case Answer::No:
                // Any one of these counts as declined: the quest is gone, it has ended, or the
                // giver no longer holds it.
                EXPECT_TRUE(!offer || offer->HasEnded() || !giver->quest);
                // Declining costs 5 points, so an opinion of 40 would drop to 35.
                EXPECT_NEAR(OpinionOf(giver), before - 5.0f, 0.01f);
                break;
            case Answer::Maybe:
                ASSERT_TRUE(offer);
                EXPECT_FALSE(m.IsQuestInActiveQuestList(q));
                EXPECT_TRUE(giver->HasNewQuest()) << "still offered, mark on";
                break;
        }
        if (a == Answer::Okay) {
            // The giver of an accepted favour chats, and likes the player a little more.
            const float was = OpinionOf(giver);
            // The opinion was read again after accepting, so only the chat's own gain is measured:
            // 40 would become 40.5. No question may open this time, hence the "-" after a single
            // frame.
            Open(giver);
            popUp->TalkPressed();
            level.Frames(1);
            EXPECT_EQ(TopPanel(), "-");
            EXPECT_NEAR(OpinionOf(giver), was + 0.5f, 0.01f);
        }
    }
}

TEST_F(PersonPopUp, WithFiveFavoursTakenTheOfferIsRefusedWithNoGain) {
    int accepted = 0;
    // Ten tries for five favours, as a try may yield none; only successes count, and the ASSERT
    // below stops the test if they fall short.
    for (int i = 0; i < 10 && accepted < 5; ++i) {
        if (level.Accepted(QuestTypeEnum::GiveItem)) ++accepted;
    }
    ASSERT_EQ(accepted, 5);
    QuestCommon* q = level.Offer(QuestTypeEnum::GiveItem);
    ASSERT_NE(q, nullptr);
    Character* giver = q->questGiver.Get();
    const float before = OpinionOf(giver);
    Open(giver);
    popUp->TalkPressed();
    level.Frames(1);
    MessageBox* box = Box();
    ASSERT_NE(box, nullptr);
    // Both sides go through the same key, so the check does not depend on the language in use.
    EXPECT_EQ(box->m_label_message->GetText(), Localization::Get("Text.Quest.Full"));
    // Yes only dismisses the notice here: the opinion stays as it was and the giver still has the
    // new quest.
    box->YesButtonPressed();
    level.Frames(2);
    EXPECT_EQ(TopPanel(), "-");
    EXPECT_NEAR(OpinionOf(giver), before, 0.01f);
    EXPECT_TRUE(giver->HasNewQuest());
}

// One button handler does both jobs. The first press recruits somebody at 95, the second dismisses
// them because they are a minion by then.
TEST_F(PersonPopUp, FollowAndLeaveRecruitAndDismiss) {
    Character* c = inmates[0];
    c->GetComponent<AIOpinionHandler>()->SetOpinion(95.0f);
    level.Frames(1);
    Player* player = Player::GetInstance();
    Open(c);
    popUp->FollowLeavePressed();
    level.Frames(1);
    EXPECT_TRUE(player->IsMinion(c->GetGameObject()));
    EXPECT_EQ(TopPanel(), "-");
    // The first press closed the pop-up, so it is opened again to show the leave button.
    Open(c);
    EXPECT_TRUE(popUp->MinionLeave->ActiveSelf());
    popUp->FollowLeavePressed();
    level.Frames(1);
    EXPECT_FALSE(player->IsMinion(c->GetGameObject()));
}

TEST_F(PersonPopUp, TheProfileOpensOverThePopUpWhichResumesAfter) {
    Character* c = inmates[0];
    c->m_VendorHandle = -1;
    Open(c);
    popUp->ViewProfilePressed();
    level.Frames(1);
    EXPECT_TRUE(TopPanel() == "StatsTab" || TopPanel() == "FavourTab") << TopPanel();
    // Cancels whichever tab is on top, not the pop-up. The pop-up was left on the stack beneath,
    // so it comes back without another Show.
    Panels().GetTopPanel()->OnCancel();
    level.Frames(1);
    EXPECT_EQ(TopPanel(), "PersonInteraction");
}

}  // namespace
