// The results screen: its labels from fixed results, the Escape key before and after the pop-up,
// saving the poster to the pictures folder, sharing without a social network, and the picture's
// file name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "QuietLog.h"
#include "RecordingPoster.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "frontend/GameCompletePanel.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/ResultsHandler.h"
#include "frontend/ResultsHandler2.h"
#include "frontend/ResultsText.h"
#include "input_ui/FeedbackDialog.h"
#include "platform/AndroidNative.h"
#include "platform/ChartboostMan.h"
#include "platform/SocialAccountManager.h"
#include "regime/ScoreManager.h"
#include "world/MapsConfiguration.h"

namespace {

// The fixture loads fixed results into ScoreManager's statics, installs a poster that records
// instead of posting, and builds result screens by hand from labels, buttons and cameras. Tests
// then run frames, press Escape or call the click handlers, and read labels, files, scene loads
// and the recorded logins. Two result screens and the game-complete panel share this setup; the
// last test checks the file-name helpers without it. Score statics and folder overrides are
// global, so the constructor sets the scores afresh for each test and tests that redirect the
// pictures folder put it back.
class ResultsScreen : public ::testing::Test {
protected:
    ResultsScreen() {
        // A text key, not the name itself: the messages checked below show it as "Vulmo Meadows".
        ScoreManager::PrisonName = "Text.Prison.Vulmo";
        ScoreManager::Score = 31234;
        ScoreManager::PlayerStats = -20;
        ScoreManager::PrisonRep = 450;
        ScoreManager::GoodBehaviour = 93;
        // Held as a positive number; both screens put the minus sign in front, so 85 reads -85.
        ScoreManager::BadBehaviour = 85;
        // The bonus and the day count below are far apart, 20625 against 4, so a label reading the
        // wrong one is plain to see.
        ScoreManager::DaysTakenBonus = 20625;
        ScoreManager::DaysTaken = 4;
        ScoreManager::Efficiency = 10071;
        GameCustomisationData::SetPlayerName("Rook");
        poster = test::RecordingPoster::Install();
        // With logins failing, a share gets as far as the login dialog and nothing is posted.
        poster->loginSucceeds = false;
        social = engine::GameObject::Create("Social")->AddComponent<SocialAccountManager>();
    }
    engine::UILabel* Label(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::UILabel>();
    }
    engine::UIButton* Button(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::UIButton>();
    }
    // A results object with the labels and buttons; the pop-up lasts popUp seconds (none at 0).
    ResultsHandler2* Make(float popUp) {
        engine::GameObject* go = engine::GameObject::Create("Results");
        // Kept inactive while the references are filled in, so the handler wakes with its labels,
        // buttons and camera in place.
        go->SetActive(false);
        results = go->AddComponent<ResultsHandler2>();
        results->m_NewspaperText = Label("Newspaper");
        results->m_Score = Label("Score");
        results->m_Stats = Label("Stats");
        results->m_BadBehavior = Label("Bad");
        results->m_TimeBonus = Label("Days");
        results->m_SharePosterText = Label("Poster");
        results->m_TwitterButton = Button("Share");
        results->m_DownloadButton = Button("Save");
        engine::GameObject* camera = engine::GameObject::Create("PosterCamera");
        // The camera's object starts inactive, and the poster is still made with it.
        camera->SetActive(false);
        results->m_SharePosterCamera = camera->AddComponent<engine::Camera>();
        if (popUp > 0.0f) {
            auto* tween = engine::GameObject::Create("PopUp")->AddComponent<engine::TweenScale>();
            tween->m_Duration = popUp;
            results->m_ResultPopupTweener = tween;
        }
        go->SetActive(true);
        return results;
    }
    // Plays one full key press. Three frames cover the press at 1 and the release at 2, so the key
    // is up again on return and a second call counts as a new press.
    void Escape() {
        std::vector<engine::SourceError> errors;
        engine::InputModule::Get()->PlayScript(
            engine::InputScript::Parse("version 1\nat 1 press Escape\nat 2 release Escape\n", errors));
        m_App.Frames(3);
    }

    // Built before the app and destroyed after it, so the app's start and shutdown are covered
    // too. The fixture's constructor body runs after both, which is why it can create game
    // objects.
    test::QuietLog m_Quiet;
    test::TestApp m_App;
    test::RecordingPoster* poster = nullptr;
    SocialAccountManager* social = nullptr;
    // Set by Make and null until then; tests of the simple screen and the complete panel don't use
    // it.
    ResultsHandler2* results = nullptr;
};

TEST_F(ResultsScreen, LabelsShowTheResultsByParts) {
    Make(0.0f);
    m_App.Frames(2);
    EXPECT_EQ(results->m_Score->GetText(), "31234");
    EXPECT_EQ(results->m_Stats->GetText(), "Training : -20");
    EXPECT_EQ(results->m_BadBehavior->GetText(), "Bad behaviour : -85") << "shown as a deduction";
    EXPECT_EQ(results->m_TimeBonus->GetText(), "Time bonus : 20625") << "the speed part, not the days";
    // A find result of 0 means the text begins with this sentence; more may follow it. The poster
    // text below only has to contain its phrase.
    EXPECT_EQ(results->m_NewspaperText->GetText().find("Rook broke out of Vulmo Meadows on day 4"), 0u)
        << results->m_NewspaperText->GetText();
    EXPECT_NE(results->m_SharePosterText->GetText().find("on day 4"), std::string::npos);
    EXPECT_TRUE(results->m_WantedPoster.has_value()) << "no cut-scene, no intro: the poster at once";
}

TEST_F(ResultsScreen, EscapeContinuesOnceAndOnlyAfterThePopUp) {
    int titleLoads = 0;
    const int listener =
        engine::SceneManager::AddSceneLoadedListener([&](engine::Scene*, engine::LoadSceneMode) {
            // The comparison adds 1 or 0, so loads that leave another scene active are not
            // counted.
            titleLoads += engine::SceneManager::GetActiveSceneName() == "TitleScene";
        });
    Make(1.0f);
    m_App.Frames(2);
    Escape();
    EXPECT_FALSE(results->m_bResultPopped);
    EXPECT_FALSE(results->m_bContinued) << "Escape during the pop-up does nothing";
    // Five frames have run so far, two here and three inside Escape, which is too early for the
    // one-second pop-up. Seventy more make 75, and it has ended.
    m_App.Frames(70);
    ASSERT_TRUE(results->m_bResultPopped);
    EXPECT_EQ(ChartboostMan::InterstitialsAsked(), 0);
    // The advert waits for a further delay after the pop-up: not yet asked for at frame 75, asked
    // for once by frame 110.
    m_App.Frames(35);
    EXPECT_EQ(ChartboostMan::InterstitialsAsked(), 1) << "the advert hook, once the pop-up's delay ran out";
    Escape();
    // The second press comes after the screen has already continued; the title must still load
    // only once.
    Escape();
    m_App.Frames(2);
    EXPECT_EQ(titleLoads, 1);
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    engine::SceneManager::RemoveSceneLoadedListener(listener);
}

TEST_F(ResultsScreen, SavingTellsWhereThePictureWentOrWhyNotAndAPostFailsInALaterFrame) {
    test::ScratchFolder folder;
    // The folder is only named here; the save below creates it together with its album.
    engine::Files::SetPicturesFolderOverride(folder / "pictures");
    Make(0.0f);
    engine::GameObject* feedback = engine::GameObject::Create("Feedback");
    auto* dialog = feedback->AddComponent<FeedbackDialog>();
    dialog->messageLabel =
        engine::GameObject::Create("Message", feedback->GetTransform())->AddComponent<engine::UILabel>();
    dialog->button =
        engine::GameObject::Create("Okay", feedback->GetTransform())->AddComponent<engine::UIButton>();
    // Hidden first, so finding it active after the click shows that the handler opened it.
    feedback->SetActive(false);
    // Assigned after Make has woken the handler, which works because the dialog is needed only
    // when a button is clicked.
    results->m_SavedToDeviceDialog = dialog;
    m_App.Frames(2);
    ASSERT_TRUE(results->m_WantedPoster.has_value());

    results->OnClickedOnDownload();
    m_App.Frames(1);
    // Player name, underscore, prison name, score: the space in "Vulmo Meadows" also becomes an
    // underscore, and .png is added on saving.
    const std::string picture = folder / "pictures/Wanted/Rook_Vulmo_Meadows31234.png";
    EXPECT_TRUE(engine::Files::IsFile(picture)) << "the poster in the Wanted album of the pictures folder";
    EXPECT_TRUE(feedback->ActiveSelf());
    EXPECT_EQ(dialog->messageLabel->GetText(), "The picture was saved as " + picture + ".");
    EXPECT_FALSE(results->m_DownloadButton->IsEnabled()) << "saved once";
    dialog->button->OnClick();
    EXPECT_FALSE(feedback->ActiveSelf());

    // A pictures folder that cannot be made: the reason, and the button back.
    std::ofstream(folder / "blocked") << "a file";
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions are.
    engine::Files::SetPicturesFolderOverride(folder / "blocked/pictures");
    // The successful save left the button disabled. It is enabled by hand for a second try, which
    // must end with it usable again.
    results->m_DownloadButton->SetIsEnabled(true);
    results->OnClickedOnDownload();
    m_App.Frames(1);
    EXPECT_EQ(dialog->messageLabel->GetText().rfind("The picture could not be saved: ", 0), 0u)
        << dialog->messageLabel->GetText();
    EXPECT_TRUE(results->m_DownloadButton->IsEnabled()) << "usable again";
    engine::Files::SetPicturesFolderOverride("");

    results->OnClickedOnTwitter();
    EXPECT_EQ(poster->loginDialogs, 1) << "not logged in: the login first";
    // The login dialog is counted at once, but its failure arrives frames later; only then are the
    // button and the message settled.
    m_App.Frames(2);
    EXPECT_TRUE(poster->posts.empty()) << "the login failed";
    EXPECT_TRUE(results->m_TwitterButton->IsEnabled()) << "a failed post leaves the button";
    EXPECT_EQ(dialog->messageLabel->GetText(), "The post could not be sent.");
}

// Names made from typed text stay inside the album; a name that is not plain is refused.
TEST_F(ResultsScreen, TheAlbumTakesOnlyPlainNames) {
    test::ScratchFolder folder;
    engine::Files::SetPicturesFolderOverride(folder / "pictures");
    AndroidNative* native = AndroidNative::Instance();
    for (const auto& [file, album] : {std::pair{"../escape", "Wanted"}, std::pair{"poster", "../Wanted"},
                                      std::pair{"a/b", "Wanted"}, std::pair{"poster", ""}}) {
        // A refusal comes before the coroutine first waits, so the error can be read with no frame
        // run. The accepted saves further down are each given a frame.
        native->StartCoroutine(native->SaveImage(file, album, {1, 2, 3}));
        EXPECT_FALSE(native->ImageSaved()) << file << " in " << album;
        EXPECT_NE(native->LastError().find("not a plain file name"), std::string::npos)
            << native->LastError();
    }
    EXPECT_FALSE(engine::Files::Exists(folder / "pictures")) << "nothing was written";
    // A player named "../x" saves inside the album.
    const std::string name = ResultsHandler2::PosterFileName("../x", "Vulmo", 10);
    // Each of the three characters in "../" turns into an underscore, giving ___x, then _Vulmo10
    // follows. No separator is left, so the file can't climb out of the album.
    native->StartCoroutine(native->SaveImage(name, "Wanted", {1, 2, 3}));
    m_App.Frames(1);
    EXPECT_EQ(native->LastSavedPath(), folder / "pictures/Wanted/___x_Vulmo10.png");
    // The same name again: the new file gets _2 before its extension and the first picture is
    // kept.
    native->StartCoroutine(native->SaveImage(name, "Wanted", {4, 5}));
    m_App.Frames(1);
    EXPECT_EQ(native->LastSavedPath(), folder / "pictures/Wanted/___x_Vulmo10_2.png")
        << "never over a picture";
    engine::Files::SetPicturesFolderOverride("");
}

TEST_F(ResultsScreen, TheSharedMessageCountsItsDaysRight) {
    EXPECT_EQ(ResultsHandler2::ShareText(), "I escaped from Vulmo Meadows in 4 days with a score of 31234!");
    // The message is built from the statics on each call, so changing the count is enough; 1 takes
    // the singular "day".
    ScoreManager::DaysTaken = 1;
    EXPECT_EQ(ResultsHandler2::ShareText(), "I escaped from Vulmo Meadows in 1 day with a score of 31234!");
}

TEST_F(ResultsScreen, TheSimpleScreenWaitsForItsCutSceneAndShowsTheSpeedPart) {
    int loads = 0;
    const int listener =
        engine::SceneManager::AddSceneLoadedListener([&](engine::Scene*, engine::LoadSceneMode) { ++loads; });
    auto* simple = engine::GameObject::Create("Simple")->AddComponent<ResultsHandler>();
    // The labels can be set after the component was added to an active object, because they are
    // filled in during the following frame.
    simple->DaysTaken = Label("DaysTaken");
    simple->BadBehaviourPoints = Label("BadPoints");
    m_App.Frames(1);
    EXPECT_EQ(simple->DaysTaken->GetText(), "20625") << "the speed part, not the day count";
    EXPECT_EQ(simple->BadBehaviourPoints->GetText(), "-85");
    // Ignored at this stage: until PlayResultsSound has been called, continuing loads no scene.
    simple->OnContinue();
    m_App.Frames(2);
    EXPECT_EQ(loads, 0) << "the cut-scene has not finished";
    // With this map, PlayResultsSound leaves the screen waiting for OnContinue, which goes to the
    // title. The tutorial map in the next test takes another way.
    MapsConfiguration::GetInstance()->LevelIndex = 0;
    simple->PlayResultsSound();
    simple->OnContinue();
    m_App.Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
    engine::SceneManager::RemoveSceneLoadedListener(listener);
}

TEST_F(ResultsScreen, AfterTheTutorialTheSimpleScreenGoesOnToLoading) {
    auto* simple = engine::GameObject::Create("Simple")->AddComponent<ResultsHandler>();
    m_App.Frames(1);
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    maps->LevelIndex = 6;
    // Stops the test if index 6 no longer names the tutorial map, since the checks below hold only
    // for a tutorial.
    ASSERT_TRUE(maps->GetCurrentMapInfo()->IsTutorial);
    // For the tutorial this call does all the work: it switches the screen off, leaves the
    // finished flag false and brings up Loading with no OnContinue.
    simple->PlayResultsSound();
    EXPECT_FALSE(simple->bCutsceneFinished);
    EXPECT_FALSE(simple->GetGameObject()->ActiveSelf());
    m_App.Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Loading");
}

TEST_F(ResultsScreen, TheCompletePanelSharesNothingWithoutItsPicture) {
    auto* panel = engine::GameObject::Create("GameComplete")->AddComponent<GameCompletePanel>();
    panel->m_TwitterButton = Button("Post");
    m_App.Frames(3);
    EXPECT_FALSE(panel->m_SharePNG.has_value()) << "no share camera";
    // With no picture to send the press ends early: no login is asked for and the button is not
    // disabled.
    panel->OnTwitterButton();
    EXPECT_EQ(poster->loginDialogs, 0);
    EXPECT_TRUE(panel->m_TwitterButton->IsEnabled());
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 126 and 2 give 2026 and 3. The month is
    // written unpadded; day, hour, minute and second take two digits.
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    // Four underscores: three replace "/..", the fourth separates the name from the date.
    EXPECT_EQ(GameCompletePanel::PictureFileName("Rook/..", t), "Rook____2026-3-07-09-05-03");
}

TEST_F(ResultsScreen, TheCompletePanelMakesItsPictureOnceFadedInAndSharesIt) {
    engine::GameObject* go = engine::GameObject::Create("GameComplete");
    go->SetActive(false);
    auto* fade = go->AddComponent<engine::UIPanel>();
    // Half faded in. The panel looks at the alpha of the UIPanel on its own object and makes no
    // picture until this reaches 1.
    fade->SetAlpha(0.5f);
    auto* panel = go->AddComponent<GameCompletePanel>();
    panel->m_TwitterButton = Button("Post");
    panel->m_ToDeviceButton = Button("Save");
    panel->m_ShareImageCamera = engine::GameObject::Create("ShareCamera")->AddComponent<engine::Camera>();
    go->SetActive(true);
    m_App.Frames(3);
    EXPECT_FALSE(panel->m_SharePNG.has_value()) << "still fading in";
    fade->SetAlpha(1.0f);
    m_App.Frames(2);
    ASSERT_TRUE(panel->m_SharePNG.has_value());
    EXPECT_FALSE(panel->m_SharePNG->empty());
    panel->OnTwitterButton();
    EXPECT_EQ(poster->loginDialogs, 1);
    // Checked before another frame runs, while the login is still undecided: the button is off so
    // the same picture can't be sent twice.
    EXPECT_FALSE(panel->m_TwitterButton->IsEnabled());
    panel->OnSaveToDeviceButton();
    m_App.Frames(1);
    EXPECT_TRUE(panel->m_ToDeviceButton->IsEnabled())
        << "without a dialog to say so, the button stays usable";
}

TEST(ResultsText, PictureNamesKeepToOneSafeFileName) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"Rook", "Rook_Vulmo_Meadows57934"},
        {"../../etc/x", "______etc_x_Vulmo_Meadows57934"},
        {"a\\b\tc\n", "a_b_c__Vulmo_Meadows57934"},
        {"", "_Vulmo_Meadows57934"},
    };
    // Each unsafe character becomes one underscore, so "../../etc/x" starts with six. An empty
    // name leaves just the separator in front of the prison.
    for (const auto& c : cases)
        EXPECT_EQ(ResultsHandler2::PosterFileName(c.typed, "Vulmo Meadows", 57934), c.name) << c.typed;
    // 200 letters plus "_P1" make 203 bytes, which are cut to exactly the limit.
    const std::string longName = ResultsHandler2::PosterFileName(std::string(200, 'z'), "P", 1);
    EXPECT_EQ(longName.size(), ResultsHandler2::kMaxFileNameBytes);
    // In UTF-8 each é takes two bytes, so a limit of 5 falls inside the third one; the cut moves
    // back to 4 bytes.
    EXPECT_EQ(ResultsText::SafeFileName("ééé", 5), "éé") << "never half a character";
    EXPECT_EQ(ResultsText::PortraitOfLook("Prefabs/Characters/AnimatorControllers/avatar_7_anims"),
              "Portrait_Inmate_7");
    // With no number between "avatar_" and "_anims" the result is empty, not a portrait name
    // lacking its number.
    EXPECT_EQ(ResultsText::PortraitOfLook("Prefabs/x/avatar__anims"), "");
}

}  // namespace
