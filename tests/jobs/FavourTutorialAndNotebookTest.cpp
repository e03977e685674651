// Favours in the tutorial prison (none offered, the profile's pages fixed) and the notebook's
// favour list on the first prison: an entry's drop question answered No, then Yes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FavourLevel.h"
#include "FirstPrisonLevel.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/Template.h"
#include "framework/Localization.h"
#include "hud/EntryFavours.h"
#include "hud/FavoursTab.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/PauseNotebook.h"
#include "hud/ProfilePanelController.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "tutorial/TutorialLevelMan.h"

namespace {

// With no panel open the name is empty, which then stands as an empty entry in the page lists
// compared below.
std::string TopPanel() {
    const BasePanel* top = UIPanelManager::Instance()->GetTopPanel();
    return top ? top->GetGameObject()->GetName() : "";
}

// Clears away the other reasons for having no offer, then watches the offers on every frame. What
// remains to explain an empty list is the tutorial itself.
TEST(FavoursInTheTutorial, NoneIsOfferedFortySecondsIn) {
    test::FirstPrisonLevel level(0.02);
    ASSERT_TRUE(level.StartTutorial(3000));
    ASSERT_TRUE(TutorialLevelMan::IsTutorialLevel());
    QuestManager* manager = QuestManager::GetInstance();
    ASSERT_NE(manager, nullptr) << "the level scene places the favour manager";
    // The lesson's one inmate sells and likes the player; a plain inmate awake and neutral to
    // him gives favours anywhere else.
    // Only the beat-up favour, which needs no more than a subject (the two guards).
    std::erase_if(manager->questPrefabs,
                  [](const engine::Template* t) { return t->GetName().find("BeatUp") == std::string::npos; });
    // Exactly one favour must survive the filter. With none left, the test would find no offers
    // for the wrong reason.
    ASSERT_EQ(manager->questPrefabs.size(), 1u);
    size_t mostOffered = 0;
    // 2000 frames of 0.02 seconds make the forty seconds.
    for (int frame = 0; frame < 2000; ++frame) {
        // The lesson's welcome board would hold the game's clock.
        if (TutorialLevelMan* lesson = TutorialLevelMan::Instance(); lesson && lesson->BlockingPanel())
            UIPanelManager::Instance()->PopPanel(lesson->BlockingPanel());
        // Set again before each frame, so that a change the game makes to a giver during one frame
        // does not last into the next.
        for (Character* c : manager->m_questGivers) {
            c->isAsleep = false;
            c->m_VendorHandle = -1;
            if (auto* opinion = c->GetComponent<AIOpinionHandler>()) opinion->SetOpinion(30.0f);
        }
        level.Frames(1);
        // Keeps the highest count seen, since an offer that came and went would not show in the
        // list at the end.
        mostOffered = std::max(mostOffered, manager->availableQuests.size());
    }
    EXPECT_EQ(mostOffered, 0u) << "not even for a frame";
    EXPECT_TRUE(manager->activeQuests.empty());
    // A timer below zero shows that the wait was long enough, so the empty list does not just mean
    // that the first favour was not yet due.
    EXPECT_LT(manager->m_nextQuestTimer, 0.0f) << "the game ran past the first favour's time";
    // Static state outlives the level object, so it is cleared before another test runs in the
    // same process.
    TutorialLevelMan::ResetStatics();
}

// The pages the vendor's profile shows: as it opens, then after tab right, tab left and the
// stats page chosen.
std::vector<std::string> VendorPagesAfterTabInputs(bool tutorial) {
    test::FirstPrisonLevel level(0.02);
    // The function returns a value, so gtest's fatal assertions cannot be used in it. A failure
    // comes back as a list of one text, which matches no expected list and is printed in the
    // caller's message.
    if (!(tutorial ? level.StartTutorial(3000) : level.Start(500))) return {"no level"};
    level.Frames(2);
    Character* vendor = nullptr;
    // Takes the first vendor in the list; the test on the pointer keeps later ones from replacing
    // it.
    for (Character* c : Character::allCharacters)
        if (c && c->IsVendor() && !vendor) vendor = c;
    auto* profile = dynamic_cast<ProfilePanelController*>(Player::GetInstance()->ProfilePanel.Get());
    if (!vendor || !profile) return {"no vendor or profile"};
    // Awake and at the same opinion in both prisons, so neither can account for a difference
    // between the two runs.
    vendor->isAsleep = false;
    if (auto* opinion = vendor->GetComponent<AIOpinionHandler>()) opinion->SetOpinion(60.0f);
    profile->Show(vendor->GetGameObject(), false);
    level.Frames(1);
    std::vector<std::string> pages{TopPanel()};
    profile->OnTabRight();
    level.Frames(1);
    pages.push_back(TopPanel());
    profile->OnTabLeft();
    level.Frames(1);
    pages.push_back(TopPanel());
    // Chosen last because a tab right followed by a tab left could end where it began. Picking the
    // stats page by name gives a final entry that must differ wherever pages can change.
    profile->SelectStats();
    level.Frames(1);
    pages.push_back(TopPanel());
    TutorialLevelMan::ResetStatics();
    return pages;
}

TEST(FavoursInTheTutorial, TheProfileKeepsItsPageWhateverTheTabInputs) {
    // One entry for the opening page and one for each of the three inputs, all the same when
    // nothing moves.
    const std::vector<std::string> frozen(4, "BuyTab");
    EXPECT_EQ(VendorPagesAfterTabInputs(true), frozen);
    const std::vector<std::string> elsewhere = VendorPagesAfterTabInputs(false);
    // A failed run returns a single entry, so the size is checked before the first and last pages
    // are read as such.
    ASSERT_EQ(elsewhere.size(), 4u);
    EXPECT_EQ(elsewhere.front(), "BuyTab");
    EXPECT_EQ(elsewhere.back(), "StatsTab") << "outside the tutorial the same inputs move";
}

// Starts a level with one accepted favour and opens the pause menu at the notebook's favour list,
// so each test begins with that list showing. SetUp leaves the giver null; a test must fill it in
// before it calls Opinion.
class FavourNotebook : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start());
        test::FavourLevel::Quiet();
        quest = level.Accepted(QuestTypeEnum::RetrieveItem);
        ASSERT_TRUE(quest);
        menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
        notebook = engine::FindObjectOfType<PauseJournalPanel>(true);
        tab = engine::FindObjectOfType<FavoursTab>(true);
        ASSERT_TRUE(menu && notebook && tab);
        // The choice is static and made before the push, so it is already in place when the menu
        // opens.
        MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Journal);
        UIPanelManager::Instance()->PushPanel(menu);
        level.Frames(2);
        notebook->SelectFavours();
        level.Frames(1);
        ASSERT_TRUE(tab->IsShowing());
    }
    // The search is asked to include inactive objects, so the result is narrowed to entries that
    // are both in use and visible in the hierarchy.
    std::vector<EntryFavours*> Entries() const {
        std::vector<EntryFavours*> all, used;
        tab->GetGameObject()->GetComponentsInChildren(all, true);
        for (EntryFavours* e : all)
            if (e->IsUsed() && e->GetGameObject()->ActiveInHierarchy()) used.push_back(e);
        return used;
    }
    // Presses the entry and answers its drop question.
    void Drop(bool yes) {
        const std::vector<EntryFavours*> entries = Entries();
        // The first entry is taken as the favour under test, which holds only while it is the sole
        // one.
        ASSERT_EQ(entries.size(), 1u);
        entries.front()->OnPressed();
        level.Frames(1);
        auto* box = dynamic_cast<MessageBox*>(UIPanelManager::Instance()->GetTopPanel());
        ASSERT_NE(box, nullptr) << "the drop question";
        // Other questions may use the same box type, so the text is compared to be sure that this
        // is the drop question before it is answered.
        EXPECT_EQ(box->m_label_message->GetText(), Localization::Get("Text.Quest.UI.cancel"));
        yes ? box->YesButtonPressed() : box->NoButtonPressed();
        level.Frames(2);
    }
    float Opinion() const { return giver->GetComponent<AIOpinionHandler>()->GetOpinion(); }
    static int Failures() { return Player::GetInstance()->character->stats->GetNumberOfFavoursFailed(); }

    test::FavourLevel level;
    engine::Ref<QuestCommon> quest;
    Character* giver = nullptr;
    MainPauseMenuPanel* menu = nullptr;
    PauseJournalPanel* notebook = nullptr;
    FavoursTab* tab = nullptr;
};

// No is answered first because Yes ends the favour. Both answers start from an opinion of 50, so
// No must leave 50 and Yes must leave 50 less 15, which is 35.
TEST_F(FavourNotebook, NoKeepsTheFavourAndYesDropsItForFifteenAndAFailure) {
    giver = quest->questGiver.Get();
    ASSERT_NE(giver, nullptr);
    giver->GetComponent<AIOpinionHandler>()->SetOpinion(50.0f);
    EXPECT_EQ(tab->EntryCount(), 1);

    Drop(false);
    EXPECT_TRUE(quest && !quest->HasEnded()) << "No keeps it";
    EXPECT_NEAR(Opinion(), 50.0f, 0.01f);
    EXPECT_EQ(Failures(), 0);
    EXPECT_EQ(QuestManager::GetInstance()->activeQuests.size(), 1u);
    EXPECT_TRUE(tab->IsShowing()) << "the list stays open under the question";

    Drop(true);
    // Either outcome counts as dropped: the reference has gone empty, or the favour is still there
    // but has ended. The first half also keeps HasEnded from being called on an empty reference.
    EXPECT_TRUE(!quest || quest->HasEnded()) << "Yes drops it";
    EXPECT_NEAR(Opinion(), 35.0f, 0.01f) << "15 off the giver's opinion";
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(QuestManager::GetInstance()->activeQuests.empty());
    // The tab's count, the entries on screen and the line for an empty list are checked apart,
    // since each could go stale without the others.
    EXPECT_EQ(tab->EntryCount(), 0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(tab->m_no_Favour_entries->ActiveInHierarchy()) << "the empty line";
}

}  // namespace
