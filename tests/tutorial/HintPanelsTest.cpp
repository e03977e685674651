// The bubble's queue and linger, the clipboard's first second and refusal, the warden's letter
// designs, the signatures, the escape-hint areas and the journal.
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "TestHints.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "input_ui/VirtualInputs.h"
#include "items/Hint.h"
#include "items/HintManager.h"
#include "tutorial/ChainedHints.h"
#include "tutorial/JournalTab.h"
#include "tutorial/PlaceHints.h"
#include "tutorial/WardensLetter.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

using Id = TutorialManager::Tutorials;

// Drives the bubble, the clipboard and the warden's letter through simulated frames, with 60
// frames standing for one second, and calls the buttons' handlers directly. A fixture test adds
// its hints, calls Start and then shows them through the hint or through the panel itself. The
// panels keep state between steps: a bubble that is still up makes the next one queue, and an open
// clipboard refuses another, so the tests run frames or close panels in between. The signature and
// journal tests need no hint panels and do without the fixture.
class HintPanels : public testing::Test {
protected:
    HintPanels() { engine::Files::SetDataFolderOverride(folder.Path()); }
    ~HintPanels() override { engine::Files::SetDataFolderOverride(""); }
    // The first frame lets the added hints be collected before the loading is finished; the two
    // after it let the loaded state take effect.
    void Start() {
        app.Frames(1);
        test::TestHints::FinishLoading();
        app.Frames(2);
    }
    std::string Body() const { return hints.bubble->m_label_body->GetText(); }
    test::ScratchFolder folder;
    test::TestApp app;
    test::TestHints hints;
};

TEST_F(HintPanels, TheBubbleQueuesEachTargetOnceAndShowsTheNextAfterTheLingerAndTheFade) {
    auto* breakfast = hints.Add<RoutineHint>("Routine");
    auto* knocked = hints.Add<KnockedOutInmateHint>("Loot");
    auto* gym = hints.Add<GymFacilitiesTutorial>("Gym");
    Start();
    breakfast->Show();
    // Clearing m_bShown makes the hint ask anew each time, so that the repeats reach the bubble
    // and it is the queue that drops them.
    for (int i = 0; i < 3; ++i) knocked->Show(), knocked->m_bShown = false;
    EXPECT_EQ(hints.bubble->ShownHint(), Id::RoutineHint);
    EXPECT_EQ(hints.bubble->QueuedCount(), 1u) << "asked thrice, queued once";
    // A clipboard pausing the game stops the linger.
    ASSERT_TRUE(hints.modal->ShowClipboard(gym->GetGameObject()));
    // Ten seconds, well beyond the linger, but the open clipboard pauses the game, so none of it
    // counts for the bubble.
    app.Frames(10 * 60);
    hints.modal->OnSelect();
    app.Frames(1);
    EXPECT_EQ(hints.bubble->ShownHint(), Id::RoutineHint);
    // 360 frames are exactly the 6 s linger; the fade comes on top, so the first bubble is still
    // up.
    app.Frames(6 * 60);
    EXPECT_EQ(hints.bubble->ShownHint(), Id::RoutineHint) << "6 s of game time and the fade-in";
    // One more second covers the rest of the first bubble's time and its fade, and the queued one
    // takes its place.
    app.Frames(60);
    EXPECT_EQ(hints.bubble->ShownHint(), Id::KnockedOutInmateHint);
    EXPECT_FALSE(hints.manager->GetTutorialPending(Id::KnockedOutInmateHint)) << "complete once shown";
    EXPECT_EQ(hints.bubble->QueuedCount(), 0u);
}

TEST_F(HintPanels, UnderTouchAKeyWithATouchTextUsesIt) {
    auto* routine = hints.Add<RoutineHint>("Routine");
    auto* loot = hints.Add<KnockedOutInmateHint>("Loot");
    Start();
    VirtualInputs::SetCurrentControlScheme(static_cast<int>(VirtualInputs::ControlScheme::Touch), true);
    routine->Show();
    EXPECT_EQ(Body(), Localization::Get("Text.Help.Tutorial.RoutineTouch"));
    // Eight seconds let the routine bubble go. Otherwise the loot hint would only be queued and
    // the body would still hold the routine text.
    app.Frames(8 * 60);
    loot->Show();
    EXPECT_EQ(Body(), Localization::Get("Text.Help.Loot")) << "no touch text: the plain one";
    // The control scheme is static, so touch must not stay set for the tests that run after this
    // one.
    VirtualInputs::SetCurrentControlScheme(static_cast<int>(VirtualInputs::ControlScheme::VirtualButtons),
                                           true);
}

TEST_F(HintPanels, TheClipboardClosesOnlyAfterASecondAndRefusesASecondOne) {
    auto* gym = hints.Add<GymFacilitiesTutorial>("Gym");
    auto* escape = hints.Add<EscapeTutorial>("Escape");
    auto* controls = hints.Add<ControlsTutorial>("Controls");
    Start();
    ASSERT_TRUE(hints.modal->ShowClipboard(gym->GetGameObject()));
    EXPECT_FALSE(hints.modal->ShowClipboard(Id::EscapePanel)) << "refused while one shows";
    // 30 frames, then 42 more, make 72 or 1.2 s: the same clipboard ignores a button at 0.5 s and
    // accepts one now. The first try uses OnSelect and the second OnCancel, so both handlers are
    // exercised.
    app.Frames(30);
    hints.modal->OnSelect();
    EXPECT_TRUE(hints.modal->IsShowing()) << "0.5 s: nothing";
    app.Frames(42);
    hints.modal->OnCancel();
    EXPECT_FALSE(hints.modal->IsShowing()) << "1.2 s: closed";
    EXPECT_FALSE(hints.manager->GetTutorialPending(Id::GymTutorial));

    // The escape clipboard's completion asks for the controls, which waits for the panel.
    escape->Show();
    app.Frames(72);
    hints.modal->OnSelect();
    // The panel is free at this point, but the waiting controls clipboard opens only in the next
    // frame.
    EXPECT_EQ(hints.modal->ShownHint(), std::nullopt);
    app.Frames(1);
    EXPECT_EQ(hints.modal->ShownHint(), Id::Controls);
    (void)controls;
}

TEST_F(HintPanels, TheLetterIsTheMapsDesignWithThePlayersNameAndAnUnknownDesignShowsTheFirst) {
    // Collects the log from here on for the last check, so it has to live until the end of the
    // test.
    engine::MemoryLogSink quiet;
    engine::GameObject* letters[3];
    for (int i = 0; i < 3; ++i) {
        // A design's number is its position in m_letters, so these three are designs 0, 1 and 2.
        // Each has a label for the letter's text.
        letters[i] = engine::GameObject::Create("Letter", hints.modal->GetGameObject()->GetTransform());
        engine::GameObject::Create("Body", letters[i]->GetTransform())->AddComponent<engine::UILabel>();
        hints.modal->m_letters.emplace_back(letters[i]);
    }
    auto* letter = hints.Add<WardensLetter>("Letter");
    engine::GameObject* me = engine::GameObject::Create("Player");
    auto* c = me->AddComponent<Character>();
    // The name that must replace $NAME$ in the letter.
    c->characterName = "Ada Byrne";
    me->AddComponent<Player>()->character = c;
    Start();
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_NE(maps, nullptr);
    MapData* map = maps->GetCurrentMapInfo();
    ASSERT_NE(map, nullptr);
    // The map's data is changed in the loop and put back after it. The loop uses EXPECT checks
    // only, so a failing one does not skip the restoring.
    const int kept = map->m_iWardensLetter;
    // 2 is the last design that exists and is shown as it is; 9 lies beyond the list, falls back
    // to 0 and leaves a message in the log.
    for (const int design : {2, 9}) {
        SCOPED_TRACE(design);
        map->m_iWardensLetter = design;
        hints.modal->ShowWardenLetter(letter->GetGameObject());
        const int shown = design == 2 ? 2 : 0;
        EXPECT_EQ(hints.modal->ShownLetter(), shown);
        // Exactly one design may be active, so the second round also proves that the letter of the
        // first was switched off.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(letters[i]->ActiveSelf(), i == shown);
        const std::string body = letters[shown]->GetComponentInChildren<engine::UILabel>(true)->GetText();
        EXPECT_NE(body.find("Ada Byrne"), std::string::npos) << body;
        EXPECT_EQ(body.find("$NAME$"), std::string::npos);
        // Keeps the letter up for 1.2 s and closes it, so that the next design meets a free panel.
        app.Frames(72);
        hints.modal->OnSelect();
    }
    map->m_iWardensLetter = kept;
    EXPECT_TRUE(quiet.Contains("no letter design 9"));
}

// Positions count from 0 and names from 001: position 5 is the sixth signature, and 6 starts over
// with the first.
TEST(WardensSigImage, ListPositionsCycleThroughTheSixSignatures) {
    EXPECT_EQ(WardensSigImage::SignatureFor(0), "Warden_signatures_001");
    EXPECT_EQ(WardensSigImage::SignatureFor(5), "Warden_signatures_006");
    EXPECT_EQ(WardensSigImage::SignatureFor(6), "Warden_signatures_001");
    EXPECT_EQ(WardensSigImage::SignatureFor(7), "Warden_signatures_002");
}

TEST_F(HintPanels, AnEscapeAreaShowsTheClipboardForThePlayersBodyOnce) {
    auto* escaping = hints.Add<EscapingHint>("Escaping");
    Start();
    engine::GameObject* area = engine::GameObject::Create("EscapeHintTrigger");
    // The test calls OnTriggerEnter2D itself instead of moving bodies through the physics, so
    // sizes and positions play no part.
    area->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* trigger = area->AddComponent<EscapeHintTrigger>();
    engine::GameObject* npc = engine::GameObject::Create("Inmate");
    auto* npcBody = npc->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->SetTag("Player");
    // Carries the player's tag but is itself a trigger, so the tag alone must not be enough. The
    // inmate's collider above is the opposite case: solid, but without the tag.
    auto* sensor = player->AddComponent<engine::BoxCollider2D>();
    sensor->SetIsTrigger(true);
    trigger->OnTriggerEnter2D(npcBody);
    trigger->OnTriggerEnter2D(sensor);
    EXPECT_FALSE(hints.modal->IsShowing()) << "an inmate, the player's trigger collider";
    // A child object with the tag and a solid collider, the first of the three to meet both
    // conditions.
    engine::GameObject* body = engine::GameObject::Create("Body", player->GetTransform());
    body->SetTag("Player");
    auto* solid = body->AddComponent<engine::BoxCollider2D>();
    trigger->OnTriggerEnter2D(solid);
    EXPECT_EQ(hints.modal->ShownHint(), Id::Escaping);
    app.Frames(72);
    hints.modal->OnSelect();
    // The clipboard was closed just before, so nothing stands in the way of a second one but the
    // area's own memory of having shown it.
    trigger->OnTriggerEnter2D(solid);
    EXPECT_FALSE(hints.modal->IsShowing()) << "once";
    (void)escaping;
}

// Gives the tip list three hints and reads the journal back, then tries the journal's data package
// on its own.
TEST(Journal, ListsTheUnlockedTipsNotHiddenInTheirOrderAndCopiesOnlyJournalPackages) {
    test::TestApp app;
    auto* tips = engine::GameObject::Create("Tips")->AddComponent<HintManager>();
    // The first tip is unlocked and visible, the second unlocked but hidden, the third visible but
    // locked. Only the first meets both conditions.
    std::vector<Hint> list(3);
    list[0].m_str_key = "Text.Help.Loot";
    list[0].m_bUnlocked = true;
    list[0].m_hide_in_journal = false;
    list[1].m_str_key = "Text.Help.Reading";
    list[1].m_bUnlocked = true;
    list[1].m_hide_in_journal = true;
    list[2].m_str_key = "Text.Help.Fatigue";
    list[2].m_bUnlocked = false;
    list[2].m_hide_in_journal = false;
    tips->SetHints(list);
    // Called after each SetHints, so that the lists are built from the hints just set.
    tips->PopulateHintLists();
    EXPECT_EQ(JournalTab::JournalTexts(), std::vector<std::string>{Localization::Get("Text.Help.Loot")});
    list[1].m_hide_in_journal = true;
    // Locks the one tip that was listed, which leaves none that qualifies.
    list[0].m_bUnlocked = false;
    tips->SetHints(list);
    tips->PopulateHintLists();
    EXPECT_TRUE(JournalTab::JournalTexts().empty());

    JournalDataPackage entry;
    entry.m_strData = "kept";
    BaseEntryDataPackage other;
    // Copy accepts the base type: a package of another kind leaves the text alone, while the
    // JournalDataPackage below overwrites it.
    entry.Copy(other);
    EXPECT_EQ(entry.m_strData, "kept") << "another kind of package";
    JournalDataPackage source;
    source.m_strData = "copied";
    entry.Copy(source);
    EXPECT_EQ(entry.m_strData, "copied");
    entry.Clear();
    EXPECT_EQ(entry.m_strData, "");
}

}  // namespace
