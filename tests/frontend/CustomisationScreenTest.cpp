// The customisation screen on the shipped title scene: who each stage shows, names and looks into
// the hand-over record, the typed-name rules, the tutorial question and the set-up errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "framework/ExtendedSave.h"
#include "frontend/CustomCharacter.h"
#include "frontend/CustomisationScreen.h"
#include "frontend/GameCustomisation.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"
#include "input_ui/MessageBox.h"
#include "world/MapsConfiguration.h"

namespace {
using Data = GameCustomisationData;
using Stage = CustomisationScreen::CustomisationStage;

// The title scene opened at the prison list, and the customisation screen shown for Vulmo as its
// New game does, with the map's cast sizes and tutorial set first.
class Customisation : public ::testing::Test {
protected:
    // Brings the title scene up and shows the screen for map 0. The map's values go in once the
    // menu exists and before ShowCustomisationScreen, so the first showing already works from
    // them. A test that changes them later has to call Reenable or set the stage again.
    void Open(int guards = 3, int inmates = 12, int tutorialMap = -1, engine::TextAsset* mapFile = nullptr) {
        // The override comes before the app is built, so it is in force from the app's first
        // start-up step.
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        m_App = std::make_unique<test::TestApp>(0.05);
        StartUp::m_bShownBefore = true;
        // A static that the title scene goes by when it opens, so it is set before LoadScene; the
        // press prompt would come first otherwise.
        TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PrisonSelect;
        engine::SceneManager::LoadScene("TitleScene");
        TitleScreen* title = nullptr;
        // The menu is not there as soon as LoadScene returns. The loop runs a frame at a time,
        // stops at the first one that has a TitleScreen and gives up after 60.
        for (int i = 0; i < 60 && !title; ++i) {
            m_App->Frames(1);
            title = engine::FindObjectOfType<TitleScreen>();
        }
        ASSERT_NE(title, nullptr) << "the menu never came on";
        m_App->Frames(3);
        // A reference into the shared configuration, so the writes below change the map the screen
        // sees. Entry 0 has to agree with SetMapIndex(0).
        MapData& vulmo = MapsConfiguration::GetInstance()->MapsInfo[0];
        vulmo.NumGuards = guards;
        vulmo.NumInmates = inmates;
        vulmo.TutorialMapID = tutorialMap;
        if (mapFile) vulmo.MapTMXFile = mapFile;
        Data::SetMapIndex(0);
        Data::bNewGame = true;
        ASSERT_NE(title->m_CustomisationScreen, nullptr);
        m_Screen = title->m_CustomisationScreen->GetComponent<CustomisationScreen>();
        ASSERT_NE(m_Screen, nullptr);
        title->ShowCustomisationScreen();
        m_App->Frames(3);
        ASSERT_TRUE(m_Screen->GetGameObject()->ActiveInHierarchy());
    }
    // The app goes first, while the data folder still points at the scratch folder. The statics
    // outlive the app and would carry this test's map, names and opening place into the next test
    // in the process.
    void TearDown() override {
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
        TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PressA;
        Data::ResetStatics();
    }
    // Lists the row from left to right, so a comparison checks order as well as membership. A
    // destroyed entry reads "(gone)" instead of being dereferenced.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& c : m_Screen->m_Characters) ids.push_back(c ? c->ID() : "(gone)");
        return ids;
    }
    // Jumps instead of scrolling, then lets two frames pass before checking that the grid took the
    // index. Positions count from 0 over the guards first, so with three guards index 4 is the
    // second inmate.
    void Focus(int index) {
        m_Screen->m_CharacterGridHelper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, index);
        m_App->Frames(2);
        ASSERT_EQ(m_Screen->m_CharacterGridHelper->FocusedGridItemIndex(), index);
    }
    // The entry the screen itself reports as focused. The reference stays with that entry when the
    // focus moves, so tests call this again after a jump or a change of stage.
    CustomCharacter& Focused() {
        CustomCharacter* c = m_Screen->GetCharacterInFocus();
        EXPECT_NE(c, nullptr) << "no entry has the focus";
        return *c;
    }
    // Sets the name field as typing would and submits it.
    void Type(const std::string& text, bool submit = true) {
        // SetValue alone is the state in the middle of typing: the label follows but the stored
        // name does not. Submit is what cleans up and stores.
        m_Screen->m_NameInput->SetValue(text);
        if (submit) m_Screen->m_NameInput->Submit();
    }
    void Play(const std::string& script) {
        std::vector<engine::SourceError> errors;
        // The version line is added here, so callers pass the steps alone. A script's times count
        // from the moment it is played, which lets a test play "at 1" again and again.
        m_App->App().GetModule<engine::InputModule>()->PlayScript(
            engine::InputScript::Parse("version 1\n" + script, errors));
        ASSERT_TRUE(errors.empty());
    }
    // Switching the object off and on runs the screen's enabling again without reloading the
    // scene: stage, default name and map settings are taken afresh.
    void Reenable() {
        m_Screen->GetGameObject()->SetActive(false);
        m_Screen->GetGameObject()->SetActive(true);
        m_App->Frames(2);
    }

    // Members are destroyed in reverse order, so the quiet log and the folder, declared ahead of
    // the app, outlive it.
    test::QuietLog m_Quiet;
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    // Owned by the scene, not by the fixture: usable from the end of Open until TearDown destroys
    // the app.
    CustomisationScreen* m_Screen = nullptr;
};

// With 3 guards and 12 inmates the row has 3 + 12 - 1 = 14 entries, since Prisoner04 is the
// player, while the record holds all 15 people.
TEST_F(Customisation, StageOthersShowsTheGuardsThenTheInmatesWithoutThePlayer) {
    Open(3, 12);
    ASSERT_EQ(Ids(), std::vector<std::string>{CustomisationScreen::kPlayerID});
    EXPECT_EQ(m_Screen->m_TitleLabel->GetText(), "Who Are You?");
    EXPECT_EQ(m_Screen->m_AcceptLabel->GetText(), "Next") << "the key with its trailing blank";
    EXPECT_FALSE(m_Screen->m_LeftTabButton->ActiveSelf());

    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    EXPECT_EQ(Ids(),
              (std::vector<std::string>{"Guard01", "Guard02", "Guard03", "Prisoner01", "Prisoner02",
                                        "Prisoner03", "Prisoner05", "Prisoner06", "Prisoner07", "Prisoner08",
                                        "Prisoner09", "Prisoner10", "Prisoner11", "Prisoner12"}));
    // The guards take positions 0 to 2, so the row opens on 3 and not at its start.
    EXPECT_EQ(m_Screen->m_CharacterGridHelper->FocusedGridItemIndex(), 3) << "the first inmate";
    EXPECT_EQ(m_Screen->m_AcceptLabel->GetText(), "Play");
    EXPECT_TRUE(m_Screen->m_LeftTabButton->ActiveSelf() && m_Screen->m_RightTabButton->ActiveSelf());

    // Everyone is in the record with a 1-based look; the first nine draws are nine different looks.
    ASSERT_EQ(Data::character_data.size(), 15u);
    // A set drops duplicates, so it equals 1 to 9 only if no look came twice. The ids stand in
    // drawing order: the player, the guards, then the inmates. With 15 people and nine looks,
    // repeats must follow after that.
    std::set<int> firstNine;
    for (const std::string& id : {"Prisoner04", "Guard01", "Guard02", "Guard03", "Prisoner01", "Prisoner02",
                                  "Prisoner03", "Prisoner05", "Prisoner06"})
        firstNine.insert(Data::GetAnimationNameIndex(id));
    EXPECT_EQ(firstNine, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const auto& [id, data] : Data::character_data) {
        EXPECT_GE(data->animation_index, 1) << id;
        EXPECT_LE(data->animation_index, 9) << id;
        EXPECT_NE(data->name, CustomisationScreen::kNoNames) << id << ": the lists have names enough";
    }
}

TEST_F(Customisation, AGuardShowsHisTitleAndHatAnInmateHisNumber) {
    Open(3, 12);
    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    Focus(1);
    EXPECT_EQ(Focused().ID(), "Guard02");
    // One label serves both kinds of people: a guard's title here, an inmate's number further
    // down.
    EXPECT_EQ(m_Screen->m_PrisonerNumber->GetText(), "Guard");
    EXPECT_TRUE(m_Screen->m_HatSprite->IsEnabled());
    EXPECT_EQ(m_Screen->m_BodySprite->GetSpriteName(), *Focused().BodySprite());
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    EXPECT_EQ(m_Screen->m_BodySprite->GetSpriteName().rfind("Portrait_Guard_", 0), 0u);

    Focus(4);
    const CustomCharacter& inmate = Focused();
    EXPECT_EQ(inmate.ID(), "Prisoner02");
    char digits[8];
    // Padded with zeros to six places, so 42 would read 000042. The size check below also rules
    // out a number of more than six digits.
    std::snprintf(digits, sizeof digits, "%06d", inmate.PrisonerNumer());
    EXPECT_EQ(m_Screen->m_PrisonerNumber->GetText(), digits);
    EXPECT_EQ(m_Screen->m_PrisonerNumber->GetText().size(), 6u);
    EXPECT_FALSE(m_Screen->m_HatSprite->IsEnabled());
    EXPECT_EQ(m_Screen->m_NameInput->GetValue(), inmate.Name());
}

// An empty row is a valid stage. The screen has to take its buttons with nothing in focus, go
// back, and fill the row once the map has people to show.
TEST_F(Customisation, SmallCastsShowWhatExists) {
    Open(0, 1);
    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    EXPECT_TRUE(m_Screen->m_Characters.empty()) << "no guards, and the one inmate is the player";
    EXPECT_EQ(m_Screen->GetCharacterInFocus(), nullptr);
    // Neither press has an entry to act on; the test asks that they pass without harm and that
    // Back still works.
    m_Screen->OnCycleBodyRightPressed();
    m_Screen->OnTabRightButtonPressed();
    m_App->Frames(2);
    m_Screen->OnBackPressed();
    EXPECT_EQ(Ids(), std::vector<std::string>{CustomisationScreen::kPlayerID});

    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    EXPECT_TRUE(m_Screen->m_Characters.empty());
    MapsConfiguration::GetInstance()->MapsInfo[0].NumGuards = 2;
    // Setting the stage it is already in builds the row again from the new count. The two guards
    // take 0 and 1, so the first inmate's place, 2, does not exist.
    m_Screen->SetCustomisationStage(Stage::Others);
    m_App->Frames(2);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Guard01", "Guard02"}));
    EXPECT_EQ(m_Screen->GetCharacterInFocus(), m_Screen->m_Characters[0].Get())
        << "the jump past the guards is dropped; the first entry has the focus";
}

TEST_F(Customisation, AFixedMapNamesThePlayerAndHidesTheEditing) {
    Open();
    MapData& vulmo = MapsConfiguration::GetInstance()->MapsInfo[0];
    // The screen has been shown by now, so these changes reach it through the Reenable below.
    vulmo.IsCustomisable = false;
    vulmo.AssignedCharacterName = "Jonesy";
    Reenable();
    EXPECT_EQ(Focused().Name(), "Jonesy");
    EXPECT_EQ(Data::GetPlayerName(), "Jonesy");
    EXPECT_FALSE(m_Screen->m_CharacterInfoPanel->ActiveSelf());
    vulmo.IsCustomisable = true;
    Reenable();
    EXPECT_NE(Focused().Name(), "Jonesy") << "a customisable map draws the name";
    EXPECT_TRUE(m_Screen->m_CharacterInfoPanel->ActiveSelf());
}

TEST_F(Customisation, AMapThatBlocksCustomisationIsBlockedFromTheFirstShowing) {
    // The test never writes IsCustomisable itself: the value has to come from this map property.
    // There is no Reenable either, so what is checked is the very first showing.
    engine::TextAsset blocking{
        R"(<map><properties><property name="BlockCustomisation" value="True"/></properties></map>)"};
    Open(3, 12, -1, &blocking);
    EXPECT_FALSE(MapsConfiguration::GetInstance()->MapsInfo[0].IsCustomisable);
    EXPECT_FALSE(m_Screen->m_CharacterInfoPanel->ActiveSelf());
}

TEST_F(Customisation, AnEditedNameSurvivesTheStagesAndANewEnablingDrawsAnother) {
    Open();
    m_App->Frames(1);
    CustomCharacter& player = Focused();
    // Kept as the value to compare with, because the default name is drawn and not known
    // beforehand.
    const std::string drawn = player.Name();
    EXPECT_EQ(Data::GetPlayerName(), drawn) << "the default is written once the screen is enabled";

    Type("Ada", false);
    EXPECT_EQ(player.m_NameLabel->GetText(), "Ada") << "typing shows the text";
    EXPECT_EQ(player.Name(), drawn) << "and stores nothing";
    // Hidden by hand so that the check after Submit proves that submitting brings the icon back.
    m_Screen->m_EditNameIcon->SetEnabled(false);
    m_Screen->m_NameInput->Submit();
    // The name is kept in two places, as the player's name and in the record under his id, and a
    // submit has to write both.
    EXPECT_EQ(Data::GetPlayerName(), "Ada");
    EXPECT_EQ(*Data::GetCharacterName(CustomisationScreen::kPlayerID), "Ada");
    EXPECT_TRUE(m_Screen->m_EditNameIcon->IsEnabled());

    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    m_Screen->OnBackPressed();
    m_App->Frames(2);
    EXPECT_EQ(Focused().Name(), "Ada") << "back from stage Others";
    EXPECT_EQ(m_Screen->m_NameInput->GetValue(), "Ada");

    // Unlike a change of stage, a new enabling discards the edited name, and the stored player
    // name has to follow the new draw.
    Reenable();
    EXPECT_NE(Focused().Name(), "Ada") << "a new enabling draws a new default";
    EXPECT_EQ(Data::GetPlayerName(), Focused().Name());
}

TEST_F(Customisation, TypingATabLetterStaysInTheName) {
    Open();
    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    // E is both a letter and the key that moves to the next tab. Selecting the field gives it the
    // keyboard and marks the old name, so the first letter typed replaces it.
    m_Screen->m_NameInput->OnSelect(true);
    // The held key and the typed character are separate script steps. Both are needed: the key
    // could move the row, the text goes into the field.
    Play("at 1 hold E 1\nat 1 text \"e\"\n");
    m_App->Frames(4);
    EXPECT_EQ(m_Screen->m_CharacterGridHelper->FocusedGridItemIndex(), 3) << "the row stays";
    EXPECT_EQ(Focused().m_NameLabel->GetText(), "e") << "the letter replaces the selected name";

    m_Screen->m_NameInput->OnSelect(false);
    Play("at 1 hold E 1\n");
    m_App->Frames(20);
    ASSERT_EQ(m_Screen->m_CharacterGridHelper->FocusedGridItemIndex(), 4) << "outside the field the key tabs";
    // The focus has moved on to 4, so the edited entry is read by its index. Its stored name is
    // "e" although Submit was never called: leaving the field stores the text.
    EXPECT_EQ(m_Screen->m_Characters[3]->m_NameLabel->GetText(), "e") << "leaving the field keeps the text";
    EXPECT_EQ(m_Screen->m_Characters[3]->Name(), "e");
}

struct TypedCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    std::string typed;
    // After the submit; empty: the stored name comes back.
    std::string stored;
};
// GoogleTest finds this by the argument's type and prints the case's name in place of the struct's
// raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedName : public Customisation, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedName, IsCleanedAsTypedAndTrimmedOnSubmit) {
    const TypedCase& c = GetParam();
    Open();
    m_App->Frames(1);
    // Stores a known name first, so a case whose text cleans down to nothing has something
    // definite to return to.
    Type("Bo");
    Type(c.typed);
    const std::string expected = c.stored.empty() ? "Bo" : c.stored;
    // Four places have to agree after the submit: the entry, the player's record, the input field
    // and the label under the portrait.
    EXPECT_EQ(Focused().Name(), expected);
    EXPECT_EQ(Data::GetPlayerName(), expected);
    EXPECT_EQ(m_Screen->m_NameInput->GetValue(), expected);
    EXPECT_EQ(Focused().m_NameLabel->GetText(), expected);
}

// An empty stored value means that "Bo" is expected back. Both long names end up with 14
// characters; "Zoë Łukasiewic" takes 16 bytes in UTF-8, so a cut made by bytes would give another
// result and could split a letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedName,
    ::testing::Values(
        TypedCase{.name = "Plain", .typed = "Ada Byrne", .stored = "Ada Byrne"},
        TypedCase{.name = "EmptyRestores", .typed = "", .stored = ""},
        TypedCase{.name = "BlanksRestore", .typed = "   ", .stored = ""},
        TypedCase{.name = "Trimmed", .typed = "  Ada  ", .stored = "Ada"},
        TypedCase{.name = "BracesDropped", .typed = "{Ada}", .stored = "Ada"},
        TypedCase{.name = "OnlyBracesRestore", .typed = "{}", .stored = ""},
        TypedCase{.name = "ControlsDropped", .typed = "A\tda\x01\x7f", .stored = "Ada"},
        TypedCase{.name = "CutToTheLabel", .typed = "Bartholomew Quincy", .stored = "Bartholomew Qu"},
        TypedCase{.name = "WholeCharacters", .typed = "Zoë Łukasiewiczówna", .stored = "Zoë Łukasiewic"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NamesCase {
    const char* name;
    const char* text;
    std::vector<std::string> names;
};
void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.name;
}

class NameList : public ::testing::TestWithParam<NamesCase> {};

// The separators are a comma followed by a blank, and the bar. A comma on its own belongs to the
// name.
TEST_P(NameList, CommaBlankAndBarSeparate) {
    EXPECT_EQ(CustomisationScreen::SplitNames(GetParam().text), GetParam().names);
}

// "A, , B|" splits after A, after an empty piece and after B, and the bar leaves one more empty
// piece at the end. In "A,  B" the first blank goes with the comma and the second stays in front
// of B.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameList,
    ::testing::Values(
        NamesCase{.name = "CommaBlankAndBar", .text = "Ann, Bo|Cy", .names = {"Ann", "Bo", "Cy"}},
        NamesCase{.name = "CommaAloneStays", .text = "a,b", .names = {"a,b"}},
        NamesCase{.name = "EmptyPiecesAreNames", .text = "A, , B|", .names = {"A", "", "B", ""}},
        NamesCase{.name = "SecondBlankKept", .text = "A,  B", .names = {"A", " B"}},
        NamesCase{.name = "Empty", .text = "", .names = {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Customisation, CyclingWrapsBothWaysAndWritesThePlayersLook) {
    Open();
    m_App->Frames(1);
    CustomCharacter& player = Focused();
    // The look was drawn at random, so the test starts from a known one, the first of nine.
    player.AnimationIndex(0);
    m_Screen->OnCycleBodyLeftPressed();
    EXPECT_EQ(player.AnimationIndex(), 8) << "previous from the first look is the last";
    // The same look is kept twice with different bases: 9 in the record, 8 in the player's own
    // index. Mixing them up would shift the look by one.
    EXPECT_EQ(Data::GetAnimationNameIndex(CustomisationScreen::kPlayerID), 9) << "the record is 1-based";
    EXPECT_EQ(Data::AnimationIndex, 8) << "the player's own index is 0-based";
    EXPECT_EQ(Data::GetPlayerAnimation(), Data::AnimationsPath() + "avatar_9_anims")
        << "the controller's bare name, completed by the path rule";
    EXPECT_EQ(m_Screen->m_BodySprite->GetSpriteName(), "Portrait_Inmate_9");
    EXPECT_EQ(player.m_PortraitSprite->GetSpriteName(), "Portrait_Inmate_9");
    EXPECT_EQ(player.m_BodyAnimator->GetController(), player.m_BodyAnimationController[8]);

    m_Screen->OnCycleBodyRightPressed();
    EXPECT_EQ(player.AnimationIndex(), 0) << "next from the last look is the first";
    EXPECT_EQ(Data::GetPlayerAnimation(), Data::AnimationsPath() + "avatar_1_anims");
    // A direct index is clamped, not wrapped like cycling: 40 gives 8, where wrapping over nine
    // looks would give 4.
    player.AnimationIndex(40);
    EXPECT_EQ(player.AnimationIndex(), 8) << "clamped";
    // The player's index 3 counts from 0, so the record has to show 4.
    Data::AnimationIndex = 3;
    player.SetToCurrentPlayersIndex();
    EXPECT_EQ(Data::GetAnimationNameIndex(CustomisationScreen::kPlayerID), 4);
}

TEST_F(Customisation, APlayedTutorialIsAskedAboutAndBackHidesTheQuestion) {
    Open(3, 12, 6);
    // The key is spelled this way in the profile and must stay so. Without the entry the same
    // presses start the tutorial unasked, as AnUnplayedTutorialComesFirstWithoutAQuestion shows.
    ExtendedSave::Instance()->SetInt("PlayedTutotial0", 1);
    // The first accept moves on to the others' stage, the second is the one that would start the
    // game and so brings the question.
    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    m_Screen->OnAcceptPressed();
    m_App->Frames(1);
    ASSERT_TRUE(m_Screen->m_PlayTutorialPopUp->ActiveSelf()) << "asked";
    m_Screen->OnAcceptPressed();
    EXPECT_TRUE(m_Screen->m_PlayTutorialPopUp->ActiveSelf()) << "asked once";
    // The Back button hides the question and leaves the others' stage in one press; Escape takes
    // two steps for the same way.
    m_Screen->OnBackPressed();
    EXPECT_FALSE(m_Screen->m_PlayTutorialPopUp->ActiveSelf());
    EXPECT_EQ(m_Screen->m_CurrentStage, Stage::Player);

    // Left with the question open (the menu's Escape), the screen comes back without it.
    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    m_Screen->OnAcceptPressed();
    ASSERT_TRUE(m_Screen->m_PlayTutorialPopUp->ActiveSelf());
    Reenable();
    EXPECT_FALSE(m_Screen->m_PlayTutorialPopUp->ActiveSelf());
    EXPECT_EQ(m_Screen->m_CurrentStage, Stage::Player);
    // Neither asking nor leaving the question has started a game.
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");

    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    m_Screen->OnAcceptPressed();
    m_App->Frames(1);
    // The question's own No button.
    m_Screen->m_PlayTutorialPopUp->GetComponent<MessageBox>()
        ->m_no_button->GetComponent<engine::UIButton>()
        ->OnClick();
    EXPECT_FALSE(Data::bPlayTutorial);
    // The change of scene takes some frames. The loop stops at the first frame outside the title
    // scene, so the check below sees the scene that follows directly.
    for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneName() == "TitleScene"; ++i)
        m_App->Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Loading")
        << "the curtain closes and the game starts";
}

TEST_F(Customisation, BackFromThePlayerReturnsToThePrisonList) {
    Open();
    // The set-up flow is a component of its own that goes on and off with the screen, so it is
    // checked before and after Back.
    auto* flow = engine::FindObjectOfType<GameCustomisation>();
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(flow->IsEnabled()) << "the set-up flow runs with the screen";
    m_Screen->OnBackPressed();
    m_App->Frames(3);
    EXPECT_FALSE(m_Screen->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(engine::FindObjectOfType<TitleScreen>()->m_PrisonSelect->ActiveSelf());
    EXPECT_FALSE(flow->IsEnabled());
}

TEST_F(Customisation, EscapeGoesBackOneScreenAsBackDoesKeepingTheTypedName) {
    Open(3, 12, 6);
    ExtendedSave::Instance()->SetInt("PlayedTutotial0", 1);
    Type("Rae Quinn");
    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    ASSERT_EQ(m_Screen->m_CurrentStage, Stage::Others);
    // Press and release fall on different frames and the release is part of the script, so each
    // call is a fresh press; four frames cover both steps.
    auto escape = [this] {
        Play("at 1 press Escape\nat 2 release Escape\n");
        m_App->Frames(4);
    };
    // With the tutorial question open Escape closes the question only.
    m_Screen->OnAcceptPressed();
    ASSERT_TRUE(m_Screen->m_PlayTutorialPopUp->ActiveSelf());
    escape();
    EXPECT_FALSE(m_Screen->m_PlayTutorialPopUp->ActiveSelf());
    EXPECT_EQ(m_Screen->m_CurrentStage, Stage::Others);

    // Each press undoes one level: the question is gone by now, so this one leaves the stage and
    // the next one leaves the screen.
    escape();
    EXPECT_EQ(m_Screen->m_CurrentStage, Stage::Player) << "the others' stage goes back to the player's";
    EXPECT_EQ(Data::GetPlayerName(), "Rae Quinn") << "the typed name stays";
    EXPECT_EQ(Focused().Name(), "Rae Quinn");

    escape();
    EXPECT_FALSE(m_Screen->GetGameObject()->ActiveSelf()) << "the player's stage goes back to the list";
    EXPECT_TRUE(engine::FindObjectOfType<TitleScreen>()->m_PrisonSelect->ActiveSelf());
}

TEST_F(Customisation, AnUnplayedTutorialComesFirstWithoutAQuestion) {
    Open(3, 12, 6);
    m_Screen->OnAcceptPressed();
    m_App->Frames(2);
    // Set to false first, so that finding it true afterwards proves that the accept itself chose
    // the tutorial.
    Data::bPlayTutorial = false;
    m_Screen->OnAcceptPressed();
    EXPECT_FALSE(m_Screen->m_PlayTutorialPopUp->ActiveSelf());
    EXPECT_TRUE(Data::bPlayTutorial);
}

TEST_F(Customisation, SetUpErrorsAreLoggedAndNothingIsMade) {
    Open();
    // Created after Open, so it collects the messages of the steps below and not those of
    // start-up.
    engine::MemoryLogSink log;
    m_Screen->m_GuardCharacterPrefab = nullptr;
    m_Screen->SetCustomisationStage(Stage::Others);
    // The guards are part of this stage, so a missing guard prefab leaves the row empty instead of
    // showing the inmates alone.
    EXPECT_TRUE(m_Screen->m_Characters.empty()) << "no half stage";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "m_GuardCharacterPrefab"));
    m_Screen->SetCustomisationStage(Stage::Player);
    EXPECT_EQ(Ids(), std::vector<std::string>{CustomisationScreen::kPlayerID}) << "the player needs no guard";

    // An entry used before it is bound to an id.
    const size_t people = Data::character_data.size();
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<CustomCharacter>();
    // It borrows real controllers so that there are looks to cycle through and the missing id is
    // what stops the change.
    loose->m_BodyAnimationController = m_Screen->m_Characters[0]->m_BodyAnimationController;
    log.Clear();
    loose->Name("Nobody");
    loose->CycleNextAnimation();
    // One error for each of the two calls; the log was cleared just before, so the prefab's error
    // is not counted.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, CustomCharacter::kNoIdError));
    EXPECT_EQ(Data::character_data.size(), people) << "the record is untouched";
    // A refused name must not reach the object's own name either.
    EXPECT_EQ(loose->GetGameObject()->GetName(), "Loose");
}

}  // namespace
