// The title menu on the real title scene: the continue rule, where it opens, the quit question,
// the all-complete count, the extras button and the prison list's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtendedSave.h"
#include "framework/SaveGame.h"
#include "framework/SoundManager.h"
#include "frontend/ExtraPrisonSelectScreen.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/MapPreview.h"
#include "frontend/MapPreviewCycler.h"
#include "frontend/PrisonSelectScreen.h"
#include "frontend/PrisonUnlockedPanel.h"
#include "frontend/PromotionPanelHost.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"
#include "frontend/UIDLCButton.h"
#include "frontend/Vezarareze2Panel.h"
#include "input_ui/MessageBox.h"
#include "world/MapsConfiguration.h"
#include "world/TransitionEffect.h"

namespace {
using Location = TitleScreen::OpenLocation;
// These are positions in MapsConfiguration::MapsInfo, and the prison list's first cards stand in
// the same order. Vulmo is open from the start, while Brinot is locked until Vulmo is completed.
constexpr int kVulmo = 0, kBrinot = 1;

// The shipped title scene, past its once-a-process opening, at 20 frames a second.
class TitleMenu : public ::testing::Test {
protected:
    // Loads the title scene and waits for the menu's TitleScreen to appear. beforeMenu runs in
    // between, when the profile and the map list exist but the menu has not started, so what it
    // writes is in place when the menu chooses its screen. A test that opens a second time must
    // first call TearDown and set m_Title to null.
    void Open(Location where = Location::PressA, const std::function<void()>& beforeMenu = {}) {
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        m_App = std::make_unique<test::TestApp>(0.05);
        // Without this the notice and logo would run for about 6 s, or 120 frames, while the loop
        // below waits 40 frames at most.
        StartUp::m_bShownBefore = true;
        // The location is static and read as the menu starts, so it has to be set before the scene
        // is loaded.
        TitleScreen::OpeningLocation = where;
        engine::SceneManager::LoadScene("TitleScene");
        m_App->Frames(2);
        m_Maps = MapsConfiguration::GetInstance();
        ASSERT_NE(m_Maps, nullptr);
        if (beforeMenu) beforeMenu();
        // The curtain opens onto the menu, which starts the controller.
        for (int i = 0; i < 40 && !m_Title; ++i) {
            m_App->Frames(1);
            // The loop ends as soon as m_Title is set. A pointer left from an earlier Open would
            // end it at once, with the old controller in hand.
            m_Title = engine::FindObjectOfType<TitleScreen>();
        }
        ASSERT_NE(m_Title, nullptr) << "the menu never came on";
        m_App->Frames(1);
    }
    // The opening location and the auto-loaded mark are static and outlive the app, so they are
    // put back for the next test. Calling this twice is harmless, as resetting an empty m_App does
    // nothing; tests that reopen the scene rely on that.
    void TearDown() override {
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
        TitleScreen::OpeningLocation = Location::PressA;
        SaveGame::SetAutoLoaded(false);
    }
    ExtendedSave& Profile() { return *ExtendedSave::Instance(); }
    // The content is no real save. The continue rule and the Continue button are tested here by
    // whether a file of the right name exists, so one letter will do.
    void WriteSave(const std::string& path) { ASSERT_TRUE(engine::Files::WriteText(path, "x")) << path; }
    // Frame numbers in a script count from the moment it is played, which is why tests can play
    // "at 1" again after many frames. A script that does not parse fails the test here instead of
    // silently pressing nothing.
    void Play(const std::string& script) {
        std::vector<engine::SourceError> errors;
        m_App->App().GetModule<engine::InputModule>()->PlayScript(
            engine::InputScript::Parse("version 1\n" + script, errors));
        ASSERT_TRUE(errors.empty());
    }
    int QuitBoxes() { return static_cast<int>(engine::FindObjectsOfType<MessageBox>().size()); }

    test::QuietLog m_Quiet;
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    MapsConfiguration* m_Maps = nullptr;
    TitleScreen* m_Title = nullptr;
};

// One row of the continue rule. The game continues only when the player was in a game, the last
// map is listed and unlocked, a typed save exists for it and the typed format is active.
struct ContinueCase {
    const char* name;
    int wasInGame;
    const char* lastMapSaved;
    bool typedSave;
    bool xmlSave;
    bool xmlFormat;
    bool continues;
};
// GoogleTest finds this by the argument's type and prints the case's name in failures instead of
// the bytes of the struct.
void PrintTo(const ContinueCase& c, std::ostream* os) {
    *os << c.name;
}

class ContinueRule : public TitleMenu, public ::testing::WithParamInterface<ContinueCase> {};

// The scene is opened first and the profile and files are set afterwards, because the rule is
// applied on leaving the prompt and not when the scene loads. One frame after OnTouchToStart
// either the load flag is set or the menu buttons show, never both.
TEST_P(ContinueRule, LeavingThePromptContinuesOnlyATypedSaveOfAnOpenMap) {
    const ContinueCase& c = GetParam();
    Open();
    ASSERT_TRUE(m_Title->m_Press_A->ActiveInHierarchy()) << "the scene opens at the prompt";
    Profile().SetInt("WasInGame", c.wasInGame);
    Profile().SetString("LastMapSaved", c.lastMapSaved);
    if (c.typedSave) WriteSave(SaveGame::FormatSaveName_BasicJSon(c.lastMapSaved));
    if (c.xmlSave) WriteSave(SaveGame::FormatSaveName(c.lastMapSaved));
    if (c.xmlFormat) SaveGame::Instance()->m_SaveType = SaveGame::SaveType::Original;
    GameCustomisationData::bLoadGame = false;
    // The mark starts as true so that clearing it can be told from leaving it alone.
    SaveGame::SetAutoLoaded(true);

    m_Title->OnTouchToStart();
    m_App->Frames(1);

    EXPECT_EQ(GameCustomisationData::bLoadGame, c.continues);
    EXPECT_EQ(m_Title->m_bShowingMenuButtons, !c.continues) << "the menu shows unless the game continues";
    if (c.continues) {
        EXPECT_EQ(Profile().GetInt("LastPlayedMap", -1), kVulmo);
        // A game that continues also changes where the title opens next time: on the prison list
        // instead of the prompt.
        EXPECT_EQ(TitleScreen::OpeningLocation, Location::PrisonSelect);
    }
    // For OnlyXmlSave both sides are false: the rule ran, found no typed save and cleared the
    // mark. For XmlFormatNotTried the second term is true: with the XML format active the rule is
    // passed over and the mark stays.
    EXPECT_EQ(SaveGame::GetAutoLoaded(), c.continues || c.xmlFormat)
        << "the mark is cleared when the rule was tried and failed, kept when it was not tried";
}

// TypedSave is the one case that continues, and the others each break one condition of it.
// OnlyXmlSave has the wrong kind of file, LockedMap names a map that is still locked, and
// XmlFormatNotTried has both files but the other format active.
INSTANTIATE_TEST_SUITE_P(Cases, ContinueRule,
                         ::testing::Values(ContinueCase{.name = "TypedSave",
                                                        .wasInGame = 1,
                                                        .lastMapSaved = "Vulmo",
                                                        .typedSave = true,
                                                        .xmlSave = false,
                                                        .xmlFormat = false,
                                                        .continues = true},
                                           ContinueCase{.name = "OnlyXmlSave",
                                                        .wasInGame = 1,
                                                        .lastMapSaved = "Vulmo",
                                                        .typedSave = false,
                                                        .xmlSave = true,
                                                        .xmlFormat = false,
                                                        .continues = false},
                                           ContinueCase{.name = "LockedMap",
                                                        .wasInGame = 1,
                                                        .lastMapSaved = "Brinot",
                                                        .typedSave = true,
                                                        .xmlSave = false,
                                                        .xmlFormat = false,
                                                        .continues = false},
                                           ContinueCase{.name = "NotInGame",
                                                        .wasInGame = 0,
                                                        .lastMapSaved = "Vulmo",
                                                        .typedSave = true,
                                                        .xmlSave = false,
                                                        .xmlFormat = false,
                                                        .continues = false},
                                           ContinueCase{.name = "MapOutsideTheList",
                                                        .wasInGame = 1,
                                                        .lastMapSaved = "Elsewhere",
                                                        .typedSave = true,
                                                        .xmlSave = false,
                                                        .xmlFormat = false,
                                                        .continues = false},
                                           ContinueCase{.name = "XmlFormatNotTried",
                                                        .wasInGame = 1,
                                                        .lastMapSaved = "Vulmo",
                                                        .typedSave = true,
                                                        .xmlSave = true,
                                                        .xmlFormat = true,
                                                        .continues = false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleMenu, BackFromAPrisonTheListStandsInPlace) {
    Open(Location::PrisonSelect);
    m_App->Frames(2);
    EXPECT_EQ(m_Title->m_ActiveScreen.Get(), m_Title->m_PrisonSelect.Get());
    EXPECT_FALSE(m_Title->m_Press_A->ActiveInHierarchy());
    auto* slide = m_Title->m_PrisonSelect->GetComponent<engine::TweenPosition>();
    ASSERT_NE(slide, nullptr);
    // A tween that is switched off is not moving the list, so the list stands at its place from
    // the start instead of sliding in.
    EXPECT_FALSE(slide->IsEnabled()) << "shown without sliding";
    EXPECT_FALSE(m_Title->m_bShowingMenuButtons);
}

// Coming back from an extra prison does not reopen the extra list; the plain menu shows and no
// screen is active.
TEST_F(TitleMenu, BackFromAnExtraPrisonTheMenuShows) {
    Open(Location::ExtraPrisonsSelect);
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons);
    EXPECT_EQ(m_Title->m_ActiveScreen.Get(), nullptr);
}

TEST_F(TitleMenu, EscapeAsksOnceAndAgainAfterNo) {
    Open(Location::MainMenu);
    // Twenty frames are 1 s. The assertion below makes sure the slide is over, so that Escape is
    // not pressed in the middle of it.
    m_App->Frames(20);  // the buttons have slid in
    ASSERT_FALSE(m_Title->AreButtonsInTransition());
    // The key is held for one frame and the question is asked on its release. Three frames cover
    // press, release and one more, in which a release counted twice would already have closed the
    // box.
    Play("at 1 hold Escape 1\n");
    m_App->Frames(3);
    EXPECT_TRUE(m_Title->m_bShowingQuitDialog) << "the release that asks does not also answer";
    EXPECT_EQ(QuitBoxes(), 1);

    // The same key now goes to the open box. If the menu saw this release too, a new box would
    // stand at once and the count would be 1 instead of 0.
    Play("at 1 hold Escape 1\n");  // the box answers No
    m_App->Frames(3);
    EXPECT_FALSE(m_Title->m_bShowingQuitDialog);
    EXPECT_EQ(QuitBoxes(), 0) << "one release answers the box and does not ask again";
    EXPECT_FALSE(m_App->App().IsQuitRequested());

    Play("at 1 hold Escape 1\n");
    m_App->Frames(3);
    EXPECT_TRUE(m_Title->m_bShowingQuitDialog);
    EXPECT_EQ(QuitBoxes(), 1);
}

// The menus by keyboard alone: Space or Return at the prompt, Return on the selected Start, and
// in the prison list the arrows pass over a greyed-out Continue.
TEST_F(TitleMenu, TheKeyboardAloneOpensThePrisonList) {
    for (const char* key : {"Space", "Return"}) {
        SCOPED_TRACE(key);
        Open();
        ASSERT_TRUE(m_Title->m_Press_A->ActiveInHierarchy());
        Play(std::string("at 1 hold ") + key + " 2\n");
        m_App->Frames(20);  // the buttons slide in
        ASSERT_TRUE(m_Title->m_bShowingMenuButtons) << "the prompt was left";
        ASSERT_NE(engine::UICamera::GetSelectedObject(), nullptr);
        EXPECT_EQ(engine::UICamera::GetSelectedObject()->GetName(), "Start");
        Play("at 1 hold Return 2\n");
        m_App->Frames(30);
        ASSERT_EQ(m_Title->m_ActiveScreen.Get(), m_Title->m_PrisonSelect.Get());
        auto* list = m_Title->m_PrisonSelect->GetComponent<PrisonSelectScreen>();
        // With no save, Continue is disabled. The selection therefore starts on New Game, and one
        // press of Right lands on Back.
        ASSERT_FALSE(list->m_ContinueButton->IsEnabled()) << "no save: Continue is greyed out";
        EXPECT_EQ(engine::UICamera::GetSelectedObject(), list->m_NewGameButton->GetGameObject());
        Play("at 1 hold Right 1\n");
        m_App->Frames(3);
        EXPECT_EQ(engine::UICamera::GetSelectedObject(), list->m_BackButton->GetGameObject());
        // The next key needs a fresh scene at the prompt. m_Title is cleared with it, because Open
        // stops waiting as soon as that pointer is set.
        TearDown();
        m_Title = nullptr;
    }
}

TEST_F(TitleMenu, EscapeDismissesTheListExceptOnATvBox) {
    Open(Location::PrisonSelect);
    m_App->Frames(2);
    ASSERT_EQ(m_Title->m_ActiveScreen.Get(), m_Title->m_PrisonSelect.Get());
    Play("at 1 hold Escape 1\n");
    // The list needs time to slide out before it is switched off, so the test waits 2 s and not
    // just the few frames of the key press.
    m_App->Frames(40);
    EXPECT_EQ(m_Title->m_ActiveScreen.Get(), nullptr);
    EXPECT_FALSE(m_Title->m_PrisonSelect->ActiveSelf());
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons);
    EXPECT_EQ(QuitBoxes(), 0) << "leaving the list does not ask to quit";
}

// Both panels are due at once: all six prisons are complete and Brinot is newly unlocked. The
// unlocked panel wins, and the all-complete panel keeps its turn because its seen mark is not
// written until it is really shown.
TEST_F(TitleMenu, UnlockedPanelComesBeforeTheAllCompletePanel) {
    Open();
    for (int map = 0; map < 6; ++map) m_Maps->SetLevelComplete(map);
    EXPECT_TRUE(m_Title->ShouldShowGameCompletePanel()) << "six prisons escaped, tutorial not counted";
    m_Maps->SetNewlyUnlockedMap(kBrinot);
    m_Title->OnTouchToStart();
    m_App->Frames(2);
    EXPECT_EQ(m_Title->m_ActiveScreen.Get(), m_Title->m_PrisonUnlockedPanel->GetGameObject());
    EXPECT_EQ(Profile().GetInt("SeenCompletedAllMaps", 0), 0);

    // The test closes the panel by hand, so it also clears the title's active screen before it
    // runs the menu's opening step again. With no new map left, the all-complete panel comes up.
    m_Maps->ClearNewlyUnlockedMap();
    m_Title->m_PrisonUnlockedPanel->GetGameObject()->SetActive(false);
    m_Title->m_ActiveScreen = nullptr;
    m_Title->StartMainMenu();
    m_App->Frames(2);
    EXPECT_EQ(m_Title->m_ActiveScreen.Get(), m_Title->m_GameCompletePanel.Get());
    EXPECT_EQ(Profile().GetInt("SeenCompletedAllMaps", 0), 1) << "written when shown";
    EXPECT_FALSE(m_Title->ShouldShowGameCompletePanel()) << "shown once";
}

TEST_F(TitleMenu, ANewlyUnlockedMapOutsideTheListIsNone) {
    Open();
    // Index 40 lies far outside the map list. The title logs a warning and goes on to the menu as
    // if no map had been unlocked.
    m_Maps->SetNewlyUnlockedMap(40);
    engine::MemoryLogSink log;
    m_Title->OnTouchToStart();
    m_App->Frames(2);
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons) << "no empty unlocked panel";
    EXPECT_EQ(m_Title->m_ActiveScreen.Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not in the map list"));
}

TEST_F(TitleMenu, AllCompleteNeedsEveryStandardPrison) {
    Open();
    // Maps 0 to 4 are five of the six prisons, one short of the panel's condition.
    for (int map = 0; map < 5; ++map) m_Maps->SetLevelComplete(map);
    EXPECT_FALSE(m_Title->ShouldShowGameCompletePanel());
}

TEST_F(TitleMenu, ExtrasButtonDisabledFromItsFirstFrameSaysWhy) {
    Open(Location::MainMenu);
    auto* extras = engine::FindObjectOfType<UIDLCButton>();
    ASSERT_NE(extras, nullptr);
    EXPECT_FALSE(extras->IsEnabled());
    // Both the enabled flag and the state the button is drawn in are checked, since either could
    // lag behind the other.
    EXPECT_EQ(extras->GetState(), engine::UIButton::State::Disabled);
    ASSERT_NE(extras->m_UnavailableNote.Get(), nullptr) << "the scene gives the button its note";
    EXPECT_TRUE(extras->m_UnavailableNote->ActiveInHierarchy());
    auto* note = extras->m_UnavailableNote->GetComponent<engine::UILabel>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetText(), "No extra prisons installed yet");
}

TEST_F(TitleMenu, TheTitlePlaysBothClipsSilentlyOverItsPicture) {
    Open(Location::MainMenu);
    auto* cycler = engine::FindObjectOfType<MapPreviewCycler>();
    ASSERT_NE(cycler, nullptr);
    ASSERT_EQ(cycler->m_videoClips.size(), 2u);
    EXPECT_EQ(cycler->m_videoClips[0]->GetName(), "Video/Vulmo_Day");
    EXPECT_EQ(cycler->m_videoClips[1]->GetName(), "Video/Vulmo_Night");
    m_App->Frames(4);
    EXPECT_TRUE(cycler->m_videoA->IsPlaying());
    // A playing video whose audio source has no clip gives no sound of its own, so it cannot mix
    // with the title music.
    EXPECT_EQ(cycler->m_videoA->m_audioSource->GetClip(), nullptr) << "the title music plays alone";
}

// The prison list, opened in place.
class PrisonList : public TitleMenu {
protected:
    // The list is opened through the title's own opening location, so it is already in place and
    // no slide has to be waited for. beforeMenu is passed on to Open, for settings the list reads
    // as it opens.
    void OpenList(const std::function<void()>& beforeMenu = {}) {
        Open(Location::PrisonSelect, beforeMenu);
        m_App->Frames(2);
        m_List = m_Title->m_PrisonSelect->GetComponent<PrisonSelectScreen>();
        ASSERT_NE(m_List, nullptr);
    }
    // Jumps instead of scrolling, then gives the grid two frames to take over the new focus. The
    // check makes a jump that did not land fail here and not in a later, less clear assertion.
    void Focus(int item) {
        m_List->m_PrisonsGridItemHelper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, item);
        m_App->Frames(2);
        ASSERT_EQ(m_List->m_PrisonsGridItemHelper->FocusedGridItemIndex(), item);
    }
    bool NewGame() { return m_List->m_NewGameButton->IsEnabled(); }
    bool Continue() { return m_List->m_ContinueButton->IsEnabled(); }
    bool Padlock() { return m_List->m_PadLockSprite->GetGameObject()->ActiveSelf(); }
    bool ComingSoon() { return m_List->m_ComingSoonLabel->GetGameObject()->ActiveSelf(); }
    PrisonSelectScreen* m_List = nullptr;
};

TEST_F(PrisonList, CardsAreTheSixPrisonsAndTheTitleCountsFromTheMapList) {
    OpenList();
    ASSERT_EQ(m_List->m_PrisonGridItems.size(), 6u) << "the tutorial is not listed";
    EXPECT_EQ(m_List->GetFocusedPrisonMapIndex(), kVulmo);
    EXPECT_EQ(m_List->m_PrisonTitleLabel->GetText(), "1. Vulmo Meadows   Very Easy");
    // The number in the title is the map's index plus one: index 0 reads "1." and index 2 reads
    // "3.".
    m_List->SetTitle(2, "Text.Prison.Dorva", "");
    EXPECT_EQ(m_List->m_PrisonTitleLabel->GetText(), "3. Dorva Correctional");
}

// New Game needs a map that is unlocked and has content; Continue also needs a save in the active
// format. The test changes one of these at a time and calls PopulateStaticControls after each
// change, so the controls are worked out again from the files and the map list.
TEST_F(PrisonList, ButtonsFollowLockContentAndTheActiveSaveFormat) {
    OpenList();
    EXPECT_TRUE(NewGame());
    EXPECT_FALSE(Continue()) << "no save yet";
    EXPECT_FALSE(Padlock());

    WriteSave(SaveGame::FormatSaveName("Vulmo"));
    m_List->PopulateStaticControls();
    EXPECT_FALSE(Continue()) << "a leftover XML save does not count with the typed-text format";
    WriteSave(SaveGame::FormatSaveName_BasicJSon("Vulmo"));
    m_List->PopulateStaticControls();
    EXPECT_TRUE(Continue());

    Focus(kBrinot);
    EXPECT_TRUE(Padlock()) << "locked";
    EXPECT_FALSE(NewGame());
    EXPECT_FALSE(Continue());

    // Completing Vulmo is what opens Brinot, but the unlocked flags follow only when
    // RefreshUnlockedStatus works them out again.
    m_Maps->SetLevelComplete(kVulmo);
    m_Maps->RefreshUnlockedStatus();
    ASSERT_TRUE(m_Maps->MapsInfo[kBrinot].IsUnlocked);
    m_List->PopulateStaticControls();
    EXPECT_TRUE(Padlock()) << "unlocked but without content";
    EXPECT_FALSE(NewGame());
    EXPECT_TRUE(ComingSoon());
    // The handler is called directly, past the disabled button, so this tests its own check of the
    // map and not just the greyed-out control.
    m_List->OnNewGameButton();
    EXPECT_FALSE(GameCustomisationData::bNewGame) << "no game starts on a map without content";
}

TEST_F(PrisonList, OpeningClearsTheInGameMarkOnlyWithTypedText) {
    OpenList();
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed text" : "XML");
        SaveGame::Instance()->m_SaveType =
            typed ? SaveGame::SaveType::BasicJSon : SaveGame::SaveType::Original;
        Profile().SetInt("WasInGame", 1);
        // Switching the list off and on runs its opening step again with the save type just set.
        // That step clears WasInGame for typed text, giving 0, and leaves the 1 alone for XML.
        m_Title->m_PrisonSelect->SetActive(false);
        m_Title->m_PrisonSelect->SetActive(true);
        EXPECT_EQ(Profile().GetInt("WasInGame", -1), typed ? 0 : 1);
    }
}

// The row holds cards 0 to 5, so index 6 and index 40 have no card to jump to. Focus stays on the
// first card, and the map shown is Vulmo.
TEST_F(PrisonList, LastPlayedMapOutsideTheRowOpensWithoutAJump) {
    for (const int last : {6, 40}) {  // the tutorial, a gone index
        SCOPED_TRACE(last);
        TearDown();
        m_Title = nullptr;
        // The profile belongs to the loaded scene and the list reads this key as it opens, so it
        // is written in between, through beforeMenu.
        OpenList([&] { Profile().SetInt("LastPlayedMap", last); });
        EXPECT_EQ(m_List->m_PrisonsGridItemHelper->FocusedGridItemIndex(), 0);
        EXPECT_EQ(m_List->GetFocusedPrisonMapIndex(), kVulmo);
    }
}

TEST_F(PrisonList, LastPlayedMapInTheRowOpensThere) {
    OpenList([&] { Profile().SetInt("LastPlayedMap", 3); });
    EXPECT_EQ(m_List->GetFocusedPrisonMapIndex(), 3);
}

TEST_F(PrisonList, TabsAtEitherEndOnlySwitchTheScheme) {
    OpenList();
    // The scheme is set to Mouse first, so that the change to Controller made by the tab press can
    // be seen. Focus has nowhere to go at card 0 or at card 5, so that change is all the press
    // does there.
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Mouse);
    m_List->OnTabLeftButtonPressed();
    // Ten frames give a wrong scroll the time to show in the focused index.
    m_App->Frames(10);
    EXPECT_EQ(m_List->m_PrisonsGridItemHelper->FocusedGridItemIndex(), 0);
    EXPECT_EQ(engine::UICamera::GetCurrentScheme(), engine::UICamera::ControlScheme::Controller);
    Focus(5);
    m_List->OnTabRightButtonPressed();
    m_App->Frames(10);
    EXPECT_EQ(m_List->m_PrisonsGridItemHelper->FocusedGridItemIndex(), 5);
}

TEST_F(PrisonList, VulmosCardPlaysItsClipAndClosingDestroysTheTextures) {
    OpenList();
    for (size_t i = 0; i < m_List->m_PrisonGridItems.size(); ++i) {
        MapPreview* preview = m_List->m_PrisonGridItems[i]->MapPreview();
        ASSERT_NE(preview, nullptr) << "the card template carries a preview";
        EXPECT_EQ(preview->HasVideoClip(), i == 0) << "only Vulmo names a clip";
    }
    MapPreview& vulmo = *m_List->m_PrisonGridItems[0]->MapPreview();
    m_App->Frames(30);  // 1.5 s
    EXPECT_TRUE(vulmo.IsPlaying());
    // The thumbnail covers the card until the clip runs, then fades. An alpha near 0 after 1.5 s
    // means the moving picture is what the player sees.
    EXPECT_LT(vulmo.m_videoThumbnail->GetAlpha(), 0.1f);

    // The counts are running totals, so the destroys caused by closing the list are the difference
    // between two readings.
    const auto before = engine::RenderTexture::GetCounts();
    m_Title->m_PrisonSelect->SetActive(false);
    EXPECT_FALSE(vulmo.IsPlaying());
    EXPECT_EQ(engine::RenderTexture::GetCounts().destroys - before.destroys, 3);
}

// A map that cannot be customised skips the customisation step: the flags, map index and last
// played map are set inside the button's handler, and the loading scene is active one frame later.
TEST_F(PrisonList, NewGameOnANonCustomisableMapLoadsAtOnce) {
    OpenList();
    m_Maps->MapsInfo[kVulmo].IsCustomisable = false;
    m_List->OnNewGameButton();
    EXPECT_TRUE(GameCustomisationData::bNewGame);
    EXPECT_FALSE(GameCustomisationData::bLoadGame);
    EXPECT_EQ(GameCustomisationData::iMapIndex, kVulmo);
    EXPECT_EQ(Profile().GetInt("LastPlayedMap", -1), kVulmo);
    m_App->Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Loading") << "no curtain first";
}
// The extra prisons' list over a map list of the test's own.
class ExtraList : public TitleMenu {
protected:
    // Appends a copy of Vulmo as an extra map of set key (0: a built-in one).
    static MapData& AddMap(MapsConfiguration& maps, const std::string& name, int key, bool free) {
        MapData m = maps.MapsInfo[kVulmo];
        m.MapName = name;
        m.dlcId = key;
        m.isFreeExtraDLC = free;
        m.IsUnlocked = true;
        m.LocalisePrisonName = "Text.Prison.Dorva";
        maps.MapsInfo.push_back(std::move(m));
        return maps.MapsInfo.back();
    }
    // The maps are appended before the menu starts, so the title and the list see them from the
    // beginning. The list is then opened from the menu and given 1 s to slide in.
    void OpenList(const std::function<void(MapsConfiguration&)>& addMaps) {
        Open(Location::MainMenu, [&] { addMaps(*m_Maps); });
        m_Title->ShowExtraPrisonSelect();
        m_App->Frames(20);
        m_List = m_Title->m_ExtraPrisonSelect->GetComponent<ExtraPrisonSelectScreen>();
        ASSERT_NE(m_List, nullptr);
        ASSERT_TRUE(m_Title->m_ExtraPrisonSelect->ActiveInHierarchy());
    }
    std::vector<std::string> ListedMaps() {
        std::vector<std::string> names;
        for (auto& item : m_List->m_PrisonGridItems)
            names.push_back(m_Maps->MapsInfo[item->MapIndex()].MapName);
        return names;
    }
    // Shuts the curtain of a direct new game; the scene it then loads.
    std::string NewGameScene() {
        m_List->OnNewGameButton();
        // Waits up to 200 frames, or 10 s, for the curtain to shut. If the title is never left,
        // its own scene name is returned and the caller's comparison fails.
        for (int i = 0; i < 200 && engine::SceneManager::GetActiveSceneName() == "TitleScene"; ++i)
            m_App->Frames(1);
        return engine::SceneManager::GetActiveSceneName();
    }
    ExtraPrisonSelectScreen* m_List = nullptr;
};

// Of the five maps three drop out, each for one reason: NotFree is not free, ExtraTutorial is a
// tutorial, and BuiltIn has set key 0. The other two keep the order in which they were added.
TEST_F(ExtraList, OnlyFreeExtraPrisonsAreListedAndTheTitleHasNoNumber) {
    OpenList([](MapsConfiguration& maps) {
        AddMap(maps, "NotFree", 11, false);
        AddMap(maps, "ExtraTutorial", 12, true).IsTutorial = true;
        AddMap(maps, "BuiltIn", 0, true);
        AddMap(maps, "FreeA", 13, true);
        AddMap(maps, "FreeB", 14, true).LocalisePrisonDifficulty = "";
    });
    EXPECT_EQ(ListedMaps(), (std::vector<std::string>{"FreeA", "FreeB"}));
    EXPECT_EQ(m_List->m_PrisonTitleLabel->GetText(), "Dorva Correctional   Very Easy");
    m_List->m_PrisonsGridItemHelper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, 1);
    m_App->Frames(2);
    EXPECT_EQ(m_List->m_PrisonTitleLabel->GetText(), "Dorva Correctional");
    EXPECT_EQ(Profile().GetInt("HasSeenExtraMenu", 0), 1);

    m_List->OnBackButton();
    m_App->Frames(20);
    EXPECT_FALSE(m_Title->m_ExtraPrisonSelect->ActiveSelf());
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons);
}

// Opening the list writes the seen mark even when there is nothing in it. New Game with no focused
// card must return without starting a game.
TEST_F(ExtraList, OpeningAnEmptyListMarksItSeen) {
    OpenList([](MapsConfiguration&) {});
    EXPECT_TRUE(m_List->m_PrisonGridItems.empty());
    EXPECT_EQ(Profile().GetInt("HasSeenExtraMenu", 0), 1);
    m_List->OnNewGameButton();
    EXPECT_FALSE(GameCustomisationData::bNewGame);
}

// The game draws a name and a look for each guard and inmate that has no record yet. A guard's
// record made earlier is kept whole, while the player's record, Prisoner04, takes the name the map
// assigns. The extra list also records its last map under its own key.
TEST_F(ExtraList, ADirectNewGameDrawsTheCastKeepsRecordsAndLeavesThroughTheIntro) {
    OpenList([](MapsConfiguration& maps) {
        MapData& m = AddMap(maps, "Free", 13, true);
        m.IsCustomisable = false;
        // 12 guards and 10 inmates give 23 records, not 22, because the player is added to the
        // inmates: Prisoner01 to Prisoner11.
        m.NumGuards = 12;
        m.NumInmates = 10;
        m.useRandomInmateNames = true;
        m.AssignedCharacterName = "Ada Byrne";
        m.IntroSequenceScene = "EscapeVulmo";
    });
    auto kept = std::make_shared<CharacterData>(CharacterData{"Guard03", "Kept", 7});
    GameCustomisationData::AddItem(kept);
    GameCustomisationData::AddItem(std::make_shared<CharacterData>(CharacterData{"Prisoner04", "Old", 2}));

    EXPECT_EQ(NewGameScene(), "EscapeVulmo") << "the intro after the curtain";
    EXPECT_EQ(TitleScreen::OpeningLocation, Location::ExtraPrisonsSelect);
    EXPECT_EQ(GameCustomisationData::GetPlayerName(), "Ada Byrne");
    EXPECT_EQ(GameCustomisationData::GetCharacterName("Prisoner04"), "Ada Byrne");
    EXPECT_EQ(GameCustomisationData::GetCharacterData("Guard03")->name, "Kept");
    EXPECT_EQ(GameCustomisationData::GetCharacterData("Guard03")->animation_index, 7);
    std::vector<std::string> ids;
    for (const auto& [id, data] : GameCustomisationData::character_data) {
        ids.push_back(id);
        EXPECT_NE(data->name, ExtraPrisonSelectScreen::kNotEnoughNames) << id;
        // Drawn looks run from 1 to 9, so 23 characters must share some of them. The player's look
        // is not drawn this way and may be 0.
        EXPECT_GE(data->animation_index, id == "Prisoner04" ? 0 : 1) << id;
        EXPECT_LE(data->animation_index, 9) << id;
    }
    const std::vector<std::string> expected{
        "Guard01",    "Guard02",    "Guard03",    "Guard04",    "Guard05",    "Guard06",
        "Guard07",    "Guard08",    "Guard09",    "Guard10",    "Guard11",    "Guard12",
        "Prisoner01", "Prisoner02", "Prisoner03", "Prisoner04", "Prisoner05", "Prisoner06",
        "Prisoner07", "Prisoner08", "Prisoner09", "Prisoner10", "Prisoner11"};
    // The ids were collected in the order character_data gives them, so this also relies on that
    // order being sorted by id.
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(Profile().GetInt("LastPlayedMapExtra", -1), m_Maps->LevelIndex);
    EXPECT_EQ(Profile().GetInt("LastPlayedMap", -1), -1) << "the standard list's key stays";
}

// Three guards draw from a list with one name, so two get the placeholder. An intro scene that
// does not exist is logged as an error, and the game goes to the loading scene instead of staying
// on the title.
TEST_F(ExtraList, TooFewNamesAndAMissingIntroFallBack) {
    OpenList([](MapsConfiguration& maps) {
        MapData& m = AddMap(maps, "Free", 13, true);
        m.IsCustomisable = false;
        m.NumGuards = 3;
        m.GuardNames = "Text.Prison.Dorva";  // one name only
        m.IntroSequenceScene = "NoSuchIntro";
    });
    engine::MemoryLogSink log;
    EXPECT_EQ(NewGameScene(), "Loading");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchIntro"));
    int missing = 0;
    for (const char* id : {"Guard01", "Guard02", "Guard03"})
        missing += GameCustomisationData::GetCharacterName(id) == ExtraPrisonSelectScreen::kNotEnoughNames;
    EXPECT_EQ(missing, 2);
    EXPECT_FALSE(GameCustomisationData::IsCharacterDataCreated("Prisoner01"))
        << "inmates keep the map's names";
}

// GetRandomName takes each drawn name out of the list it is given. Two draws from A and B return
// both, in either order, hence the sort, and the third finds the list empty and returns the
// placeholder.
TEST(ExtraListNames, ListsSplitAtCommaBlankAndBarAndRunOut) {
    std::vector<std::string> names{"A", "B"};
    std::vector<std::string> drawn{ExtraPrisonSelectScreen::GetRandomName(names),
                                   ExtraPrisonSelectScreen::GetRandomName(names)};
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ExtraPrisonSelectScreen::GetRandomName(names), ExtraPrisonSelectScreen::kNotEnoughNames);
    // The pool of looks starts empty and is filled on the first draw. Nine draws give 1 to 9 once
    // each, and the tenth fills the pool again instead of failing.
    std::vector<int> looks, seen;
    for (int i = 0; i < 9; ++i) seen.push_back(ExtraPrisonSelectScreen::GetRandomAnimationNumber(looks));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_GE(ExtraPrisonSelectScreen::GetRandomAnimationNumber(looks), 1) << "refilled";
}
// The sequel promotion on the shipped title scene, switched on by the test.
class Promotion : public TitleMenu {
protected:
    // The title has started by the time a test may switch the promotion on, so the title's
    // opening step runs again with it.
    void OpenWith(Location where, bool enabled, int seen = 1) {
        Open(where == Location::PressA ? where : Location::MainMenu);
        Host().IsVezarareze2UpsellEnabled = enabled;
        Host().m_OnShowEvent.Add([this] { ++m_Shows; });
        Profile().SetInt("HasSeenVezarareze2Upsell", seen);
        // The buttons must have slid out before the opening step runs again, so that the test sees
        // what that step shows and not what was left from the first opening.
        m_Title->HideMenuButtons();
        m_App->Frames(20);
        TitleScreen::OpeningLocation = where;
        if (where == Location::PressA)
            m_Title->StartPressA();
        else
            m_Title->StartMainMenu();
        m_App->Frames(1);
    }
    static PromotionPanelHost& Host() { return *PromotionPanelHost::Instance(); }
    // Null when no panel is open, and also when the open one is of another type, so the tests
    // check it before use.
    Vezarareze2Panel* Panel() { return dynamic_cast<Vezarareze2Panel*>(Host().OpenPanel()); }
    void ClickIgnore(Vezarareze2Panel& panel) {
        panel.m_buttonIgnore->Button()->OnClick();
        m_App->Frames(20);
    }
    int m_Shows = 0;
};

TEST_F(Promotion, OffItShowsNothing) {
    OpenWith(Location::MainMenu, false, 0);
    ASSERT_NE(PromotionPanelHost::Instance(), nullptr) << "the scene holds the host";
    // Two seconds are longer than the delay of the automatic promotion, which opens within 25
    // frames when it is on.
    m_App->Frames(40);
    EXPECT_FALSE(m_Title->m_ButtonShowSequelUpsell->GetGameObject()->ActiveSelf()) << "no dead button";
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons) << "no automatic promotion";
    // The host itself refuses while the promotion is off, even when asked directly, and the seen
    // mark stays 0, so the promotion is not used up.
    Host().ShowVezarareze2Panel();
    EXPECT_FALSE(Host().IsPanelOpen());
    EXPECT_EQ(Profile().GetInt("HasSeenVezarareze2Upsell", 0), 0);
}

TEST_F(Promotion, TheMenuButtonOpensOnePanelAndIgnoreBringsTheMenuBack) {
    OpenWith(Location::MainMenu, true);
    m_App->Frames(10);
    ASSERT_TRUE(m_Title->m_ButtonShowSequelUpsell->GetGameObject()->ActiveSelf());
    // OpenWith has set the mark to 1 to hold back the automatic showing. It is cleared here so
    // that the 1 below can only come from the button.
    Profile().SetInt("HasSeenVezarareze2Upsell", 0);
    m_Title->m_ButtonShowSequelUpsell->OnClick();
    EXPECT_EQ(Profile().GetInt("HasSeenVezarareze2Upsell", 0), 1);
    Vezarareze2Panel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(m_Title->m_bShowingMenuButtons);
    // A second request while the panel is open must change nothing: the same panel, one object in
    // the scene and one show event.
    Host().ShowVezarareze2Panel();
    m_App->Frames(20);
    EXPECT_EQ(Panel(), panel) << "shown again, not made again";
    EXPECT_EQ(engine::FindObjectsOfType<Vezarareze2Panel>().size(), 1u);
    EXPECT_EQ(m_Shows, 1);
    EXPECT_TRUE(panel->m_video->IsPlaying());
    EXPECT_FALSE(panel->m_buttonAppStore->Button()->IsEnabled()) << "no store page set";

    ClickIgnore(*panel);
    EXPECT_FALSE(Host().IsPanelOpen());
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "slid out";
}

// Ignore does two different things. Over the prompt it also leaves the prompt and brings up the
// menu; opened later from the menu, the same panel just closes.
TEST_F(Promotion, FirstOnThePromptIgnoreLeavesThePromptThenOnlyCloses) {
    OpenWith(Location::PressA, true);
    Host().ShowVezarareze2Panel();
    Vezarareze2Panel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    m_App->Frames(20);
    ClickIgnore(*panel);
    EXPECT_FALSE(m_Title->m_Press_A->ActiveSelf());
    EXPECT_FALSE(Host().IsPanelOpen());
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons);

    m_Title->m_ButtonShowSequelUpsell->OnClick();
    ASSERT_EQ(Panel(), panel);
    m_App->Frames(20);
    // One handler is left on the button, so what Ignore did over the prompt is no longer attached
    // when the panel is used again.
    EXPECT_EQ(panel->m_buttonIgnore->Button()->Clicked().Count(), 1u) << "its own handler alone";
    ClickIgnore(*panel);
    EXPECT_FALSE(Host().IsPanelOpen());
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons);
}

TEST_F(Promotion, ShownOnceAutomaticallyAfterTheMenuOpensAndTheMusicFadesBack) {
    // The promotion has not been seen, so it takes the place of the prison list that was asked
    // for, and the opening location is set back to MainMenu.
    OpenWith(Location::PrisonSelect, true, 0);
    EXPECT_FALSE(m_Title->m_bShowingMenuButtons);
    EXPECT_EQ(TitleScreen::OpeningLocation, Location::MainMenu);
    // Counting the frame inside OpenWith, the panel is still closed after 16 frames, 0.8 s, and
    // open after 26, 1.3 s. The delay lies between the two.
    m_App->Frames(15);
    EXPECT_FALSE(Host().IsPanelOpen()) << "after its delay";
    m_App->Frames(10);
    Vezarareze2Panel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Profile().GetInt("HasSeenVezarareze2Upsell", 0), 1);
    engine::MusicStream* music = SoundManager::Instance()->CurrentAudio();
    // The panel's video keeps the music's volume from before it was lowered. After Ignore the
    // music has to come back to exactly this value within the 20 frames that ClickIgnore runs.
    const float full = panel->m_video->m_backgroundMusicVolume;
    m_App->Frames(10);
    EXPECT_LT(music->GetVolume(), full) << "the music gives way to the video";
    ClickIgnore(*panel);
    EXPECT_FLOAT_EQ(music->GetVolume(), full);
    EXPECT_TRUE(m_Title->m_bShowingMenuButtons);

    // A store page that is set opens; nothing else does.
    engine::UrlOpener::ClearRecorded();
    panel->m_googlePlayLink = "https://example.com/sequel";
    panel->OnButtonAppStore();
    panel->m_googlePlayLink = "file:///etc/passwd";
    panel->OnButtonAppStore();
    // The button was pressed with two links, but only the web page was recorded; the link to a
    // local file opened nothing.
    EXPECT_EQ(engine::UrlOpener::Recorded(), (std::vector<std::string>{"https://example.com/sequel"}));
}
}  // namespace
