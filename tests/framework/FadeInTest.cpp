// The level intro: the clock hold, the first save of a new game, the intro lines' timing on a small
// test scene, the reveal and the hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "framework/FadeIn.h"
#include "framework/LoadingManager.h"
#include "framework/Localization.h"
#include "framework/SaveGame.h"
#include "framework/UILocalize.h"
#include "frontend/GameCustomisationData.h"
#include "regime/WorldTime.h"
#include "world/CameraFade.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

using engine::GameObject;

// Moves the clock on one minute a frame, like the running game clock.
class ClockTicker : public engine::Component {
public:
    // Runs on during the intro as well, so a clock that stands still means that the hold wins
    // against this component frame after frame. The check for null is needed because SetUp()
    // creates the ticker before the clock.
    void Update() override {
        if (auto* clock = WorldTime::GetInstance()) clock->SetTime(WorldTime::hours, WorldTime::minutes + 1);
    }
};

// One line seen on a label: its key, when its fade-in began and ended, when its fade-out began and ended.
struct Shown {
    std::string key;
    // Times in seconds, with -1 for not seen yet. Watch() relies on that value to keep only the
    // first frame in which a fade-in began or ended.
    float fadeInStart = -1, fadeInEnd = -1, fadeOutStart = -1, fadeOutEnd = -1;
};

// Ten frames a second. A level of its own: the clock at 7:30, a player, a map with a tutorial map,
// the registry, and an intro object "FadeIn" under "Intro" with one or more line labels.
class FadeInTest : public ::testing::Test {
protected:
    static constexpr const char* kMapName = "Intro Prison";

    // Builds the level but runs no frame. Tests can therefore still change the game flags, the
    // map, the line keys or the labels before their first Frame().
    void SetUp() override {
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        Localization::Reset();
        // A step of 0.1 s a frame, which Now() repeats as a constant: the two must stay equal.
        m_App = std::make_unique<test::TestApp>(0.1);
        GameCustomisationData::bNewGame = true;
        GameCustomisationData::bLoadGame = false;
        GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        maps = GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        MapData map;
        map.MapName = kMapName;
        // Having a tutorial map is what lets the lines play and lets the new game become a loaded
        // one; a later test sets -1 to take both away.
        map.TutorialMapID = 6;
        maps->MapsInfo = {map};
        save = GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        GameObject::Create("Ticker")->AddComponent<ClockTicker>();
        clock = GameObject::Create("WorldTime")->AddComponent<WorldTime>();
        clock->SetTime(7, 30);
        GameObject* playerGo = GameObject::Create("Player");
        character = playerGo->AddComponent<Character>();
        // A new game's player takes the customised name.
        GameCustomisationData::SetPlayerName("Hollis");
        player = playerGo->AddComponent<Player>();
        engine::UIRoot* root = engine::UIRoot::Create("UI Root");
        intro = GameObject::Create("Intro", root->GetTransform());
        introObject = GameObject::Create("FadeIn", intro->GetTransform());
        reveal = introObject->AddComponent<engine::TweenAlpha>();
        reveal->m_Duration = 2.0f;
        // Off to begin with, so it cannot play on its own: the tests read its being enabled as the
        // moment the intro starts the reveal. Its 2 s are part of the lengths they expect.
        reveal->SetEnabled(false);
        fade = introObject->AddComponent<FadeIn>();
        // Three keys, so that a scene with one or two labels has to use a label again.
        fade->m_dreamSpeechKeys = {"Text.Intro.Dream1", "Text.Intro.Dream2", "Text.Intro.Dream3"};
    }
    // The application goes first, while its files still point into the scratch folder. The flags,
    // the name and the language are static and would otherwise carry over into the next test.
    void TearDown() override {
        m_App.reset();
        GameCustomisationData::SetPlayerName(GameCustomisationData::kDefaultPlayerName);
        GameCustomisationData::bNewGame = false;
        GameCustomisationData::bLoadGame = false;
        Localization::Reset();
        engine::Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }

    // Adds a line label beside the intro object: inactive, fully transparent, with a one-second
    // fade that is switched off. Showing it is left to the intro. Labels have to be added before
    // the first frame that follows the end of loading, when the intro begins.
    engine::UILabel* AddLabel(const char* name) {
        GameObject* go = GameObject::Create(name, intro->GetTransform());
        auto* label = go->AddComponent<engine::UILabel>();
        label->SetAlpha(0.0f);
        go->AddComponent<UILocalize>();
        auto* tween = go->AddComponent<engine::TweenAlpha>();
        tween->m_From = 0.0f;
        tween->m_To = 1.0f;
        tween->m_Duration = 1.0f;
        tween->SetEnabled(false);
        go->SetActive(false);
        return label;
    }
    void FinishLoading() { LoadingManager::SetLoadingFinished(); }
    float Now() const { return static_cast<float>(frames) * 0.1f; }
    // Tests must step through this and not through the application, or Now() falls behind.
    void Frame() {
        m_App->Frames(1);
        ++frames;
    }

    // Runs until the intro is over (at most 40 s), recording the lines shown on the label and
    // whether the clock held still while they were.
    std::vector<Shown> Watch(engine::UILabel* label) {
        std::vector<Shown> lines;
        // The alpha of the frame before. The edges below compare with exactly 0 and 1, which works
        // because a finished fade rests on its end value.
        float last = 0.0f;
        engine::Ref<engine::UILabel> ref(label);
        while (!fade->isFadeOver() && frames < 400) {
            Frame();
            // The ticker has tried to move the clock in this same frame, so any slip in the hold
            // shows up here with its time.
            if (fade->IsClockHeld()) {
                EXPECT_EQ(WorldTime::hours, 7) << "at " << Now();
                EXPECT_EQ(WorldTime::minutes, 30) << "at " << Now();
            }
            // The label is destroyed after the last line while the reveal still runs. From then on
            // the loop only steps and checks the clock.
            if (!ref) continue;
            auto* loc = label->GetComponent<UILocalize>();
            float a = label->GetAlpha();
            // A new record begins when the key on the label changes, so two lines in a row with
            // the same key would merge into one.
            if (lines.empty() || lines.back().key != loc->key) lines.push_back({loc->key});
            Shown& s = lines.back();
            // Catches the step away from 0, so the time noted is that of the first frame in which
            // the line can be seen at all.
            if (a > 0.0f && last == 0.0f && s.fadeInStart < 0) s.fadeInStart = Now();
            if (a == 1.0f && s.fadeInEnd < 0) s.fadeInEnd = Now();
            // Falling from exactly 1 marks the start of the fade-out. The time between this and
            // the end of the fade-in is how long the line stood fully visible.
            if (a < 1.0f && last == 1.0f) s.fadeOutStart = Now();
            if (a == 0.0f && last > 0.0f) s.fadeOutEnd = Now();
            last = a;
        }
        return lines;
    }

    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    MapsConfiguration* maps = nullptr;
    SaveGame* save = nullptr;
    WorldTime* clock = nullptr;
    Character* character = nullptr;
    Player* player = nullptr;
    GameObject* intro = nullptr;
    GameObject* introObject = nullptr;
    engine::TweenAlpha* reveal = nullptr;
    FadeIn* fade = nullptr;
    int frames = 0;
};

TEST_F(FadeInTest, ANewGameSavesShowsItsLinesInTurnAndThenHandsOver) {
    engine::UILabel* label = AddLabel("Line");
    FinishLoading();
    Frame();
    EXPECT_TRUE(fade->HasBegun());
    EXPECT_EQ(FadeIn::GetInstance(), fade);
    EXPECT_FALSE(player->bBoolInputEnabled);
    // Checked after a single frame, long before the first line appears: the save must not wait for
    // the intro to end.
    EXPECT_TRUE(SaveGame::SaveFileExists(SaveGame::GetCurrentMapSaveFileName())) << "the first save, at once";
    EXPECT_EQ(save->m_SavedInRoutine, RoutineManager::RoutineSubTypes::LightsOut);
    EXPECT_FALSE(reveal->IsEnabled()) << "the reveal waits for the lines";

    std::vector<Shown> lines = Watch(label);
    ASSERT_EQ(lines.size(), 3u) << "three lines on one label";
    EXPECT_EQ(lines[0].key, "Text.Intro.Dream1");
    EXPECT_EQ(lines[1].key, "Text.Intro.Dream2");
    EXPECT_EQ(lines[2].key, "Text.Intro.Dream3");
    // The first line fades in after 3 s; each stays fully visible m_ShownTime (2 s) between its
    // fade-in and its fade-out; the next follows its fade-out at once.
    EXPECT_NEAR(lines[0].fadeInStart, 3.0f + 0.1f, 0.15f);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].key);
        EXPECT_NEAR(lines[i].fadeInEnd - lines[i].fadeInStart, 1.0f, 0.15f);
        EXPECT_NEAR(lines[i].fadeOutStart - lines[i].fadeInEnd, 2.0f, 0.25f);
        EXPECT_NEAR(lines[i].fadeOutEnd - lines[i].fadeOutStart, 1.0f, 0.15f);
        if (i > 0) {
            EXPECT_NEAR(lines[i].fadeInStart - lines[i - 1].fadeOutEnd, 0.0f, 0.25f);
        }
    }
    // The reveal (2 s) runs after the lines with the clock going again.
    ASSERT_TRUE(fade->isFadeOver());
    // Counted from the moment the last line vanished. The wider tolerance leaves room for the
    // frames between the steps.
    EXPECT_NEAR(Now() - lines[2].fadeOutEnd, 2.0f, 0.35f);
    // In minutes since midnight, 7:30 is 450. Anything above it proves that the clock was let go
    // before the intro was over.
    EXPECT_GT(WorldTime::hours * 60 + WorldTime::minutes, 7 * 60 + 30) << "the clock runs during the reveal";
    EXPECT_TRUE(player->bBoolInputEnabled);
    EXPECT_FALSE(introObject->ActiveSelf());
    EXPECT_FALSE(GameCustomisationData::bNewGame);
    EXPECT_TRUE(GameCustomisationData::bLoadGame) << "the next entry loads the first save";
    // One more frame lets the destruction of the label take effect. The one child that remains is
    // the intro object itself, which is only inactive.
    Frame();
    EXPECT_EQ(intro->GetTransform()->GetChildren().size(), 1u) << "the labels are gone";
}

TEST_F(FadeInTest, TheLinesNameThePlayerAndTwoLabelsTakeTurns) {
    Localization::language("English");
    engine::UILabel* first = AddLabel("LineA");
    engine::UILabel* second = AddLabel("LineB");
    FinishLoading();
    Frame();
    // With two labels the three lines use label 0, then 1, then 0 again.
    ASSERT_EQ(fade->m_labels.size(), 2u);
    EXPECT_EQ(fade->GetShownLabel(), 0);
    // The name is handed over as a replacement for "$name" in the line's text, so the label's
    // component fills it in and the key stays the same in all languages.
    EXPECT_EQ(first->GetComponent<UILocalize>()->stringReplacements.at("$name"), "Hollis");
    while (fade->m_iCurrentSpeech < 1 && frames < 200) Frame();
    EXPECT_EQ(fade->GetShownLabel(), 1);
    Frame();
    Frame();
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
    EXPECT_NE(second->GetText().find("Hollis"), std::string::npos) << second->GetText();
    while (fade->m_iCurrentSpeech < 2 && frames < 200) Frame();
    EXPECT_EQ(fade->GetShownLabel(), 0) << "the third line reuses the first label";
}

TEST_F(FadeInTest, ContinuingAGamePlaysTheRevealAtOnceWithoutLinesOrSave) {
    // Both flags are changed before the first frame, since the intro reads them when it begins.
    GameCustomisationData::bNewGame = false;
    GameCustomisationData::bLoadGame = true;
    engine::UILabel* label = AddLabel("Line");
    FinishLoading();
    Frame();
    // Without lines to show for a continued game, the clock is not held, unlike in a new game that
    // has no lines.
    EXPECT_FALSE(fade->IsClockHeld());
    EXPECT_TRUE(reveal->IsEnabled());
    EXPECT_FALSE(label->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(SaveGame::SaveFileExists(SaveGame::GetCurrentMapSaveFileName()));
    while (!fade->isFadeOver() && frames < 100) Frame();
    // One frame to begin and 2 s of reveal, 21 frames or so in all. The 3 s wait before the first
    // line would show here if it were not skipped.
    EXPECT_NEAR(Now(), 2.0f + 0.1f, 0.15f);
    EXPECT_TRUE(player->bBoolInputEnabled);
    EXPECT_TRUE(GameCustomisationData::bLoadGame);
}

TEST_F(FadeInTest, TheIntroWaitsForTheLevelToLoad) {
    AddLabel("Line");
    // Five frames without the end of loading: nothing may begin, be saved or be revealed yet.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(fade->HasBegun());
    EXPECT_FALSE(SaveGame::SaveFileExists(SaveGame::GetCurrentMapSaveFileName()));
    EXPECT_FALSE(reveal->IsEnabled());
    FinishLoading();
    Frame();
    EXPECT_TRUE(fade->HasBegun());
    // The start time is read when the intro begins, not when the level is built. The ticker has
    // moved the clock on by five minutes while loading and one more in the first frame: 7:36, or
    // 456 minutes.
    EXPECT_EQ(fade->m_iStartHours * 60 + fade->m_iStartMins, 7 * 60 + 30 + 5 + 1);
}

TEST_F(FadeInTest, ANewGameReplacesTheSaveOfAnEarlierGame) {
    const std::string file = SaveGame::GetCurrentMapSaveFileName();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // Stands for a save left by an earlier game on the same map. It only has to be different from
    // what the game writes.
    ASSERT_TRUE(engine::Files::WriteText(file, "an earlier game"));
    AddLabel("Line");
    FinishLoading();
    Frame();
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(file, text));
    // Checked after one frame, so the old file is replaced by the first save and not by a later
    // one.
    EXPECT_NE(text, "an earlier game");
    while (!fade->isFadeOver() && frames < 400) Frame();
    EXPECT_TRUE(GameCustomisationData::bLoadGame);
}

TEST_F(FadeInTest, WithoutAFirstSaveTheNewGameIsNotMarkedLoaded) {
    save->SetSaveEnabled(false);
    AddLabel("Line");
    FinishLoading();
    while (!fade->isFadeOver() && frames < 400) Frame();
    ASSERT_TRUE(fade->isFadeOver());
    // The flags stay as they were because there is no save to load: marking the game as loaded
    // would send the next entry to a file that was never written.
    EXPECT_TRUE(GameCustomisationData::bNewGame);
    EXPECT_FALSE(GameCustomisationData::bLoadGame);
}

TEST_F(FadeInTest, WithoutLinesTheRevealRunsWhileTheClockStaysHeld) {
    fade->m_dreamSpeechKeys.clear();
    FinishLoading();
    Frame();
    EXPECT_TRUE(reveal->IsEnabled());
    // Here the hold lasts through the reveal. With lines it ends before the reveal, as the first
    // test shows.
    EXPECT_TRUE(fade->IsClockHeld());
    while (!fade->isFadeOver() && frames < 100) {
        Frame();
        // The frame that ends the intro also lets the clock go, so it is left out of the check.
        if (!fade->isFadeOver()) {
            EXPECT_EQ(WorldTime::minutes, 30);
        }
    }
    EXPECT_NEAR(Now(), 2.0f + 0.1f, 0.15f);
    EXPECT_TRUE(player->bBoolInputEnabled);
    // The first save belongs to the new game and not to its lines, so it is made here too.
    EXPECT_TRUE(SaveGame::SaveFileExists(SaveGame::GetCurrentMapSaveFileName()));
}

TEST_F(FadeInTest, WithoutLabelsOrRevealTheIntroEndsAtOnce) {
    // Removed before the first frame, so the intro finds no reveal when it begins. With no labels
    // either, it begins and ends in the same frame.
    engine::DestroyImmediate(reveal);
    FinishLoading();
    Frame();
    EXPECT_TRUE(fade->isFadeOver())
        << "no labels: the lines are skipped; no reveal tweens: nothing to wait for";
    EXPECT_TRUE(player->bBoolInputEnabled);
    // Says that no label is on show.
    EXPECT_EQ(fade->GetShownLabel(), -1);
}

TEST_F(FadeInTest, APrisonWithoutTutorialMapSkipsTheLinesUnlessAlwaysShown) {
    // Without a tutorial map the lines are normally left out; the switch set below brings them
    // back but does not change what happens to the game flags.
    maps->MapsInfo[0].TutorialMapID = -1;
    engine::UILabel* label = AddLabel("Line");
    fade->m_AlwaysShowVoices = true;
    FinishLoading();
    Frame();
    EXPECT_TRUE(label->GetGameObject()->ActiveSelf()) << "always shown";
    while (!fade->isFadeOver() && frames < 400) Frame();
    EXPECT_TRUE(GameCustomisationData::bNewGame) << "only a prison with a tutorial map becomes a loaded game";
}

// The shipped level scene ("GameScene", which the loader brings in): its fade cover, intro object and line
// label, around a small level made here (the map list, the save registry, the clock and the player that the
// level's loading brings).
TEST(FadeInScene, TheLevelSceneFadesInShowsItsLinesAndHandsOver) {
    test::ScratchFolder dir;
    engine::Files::SetDataFolderOverride(dir / "data");
    engine::PreferenceStore::SetFilePath(dir / "prefs.xml");
    Localization::Reset();
    {
        // Lives in a block of its own, so that the application is gone before the lines after it
        // reset the static state and the folders.
        test::TestApp app(0.1);
        GameCustomisationData::bNewGame = true;
        GameCustomisationData::bLoadGame = false;
        // Fixed, because the picture check below works with pixel rows of a 720-line screen.
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        Localization::language("English");
        engine::SceneManager::LoadScene("GameScene");
        // The scene is loaded in this frame. The level's objects are made only after the check
        // that it is the active one.
        app.Frames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), "GameScene");
        GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        MapData map;
        map.MapName = "Intro Prison";
        map.TutorialMapID = 6;
        GameObject::Create("Maps")->AddComponent<MapsConfiguration>()->MapsInfo = {map};
        GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        GameObject::Create("WorldTime")->AddComponent<WorldTime>()->SetTime(7, 30);
        GameObject* playerGo = GameObject::Create("Player");
        playerGo->AddComponent<Character>()->characterName = "Hollis";
        // A new game's player takes the customised name.
        GameCustomisationData::SetPlayerName("Hollis");
        Player* player = playerGo->AddComponent<Player>();
        app.Frames(1);
        // Follows a frame in which the new objects have run, and comes before loading is reported
        // finished, which is the signal the intro waits for.
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        // As loading ends the loader switches the level's UI camera on.
        for (engine::UICamera* ui : engine::FindObjectsOfType<engine::UICamera>(true))
            ui->GetGameObject()->GetComponent<engine::Camera>()->SetEnabled(true);

        FadeIn* fade = FadeIn::GetInstance();
        CameraFade* cover = CameraFade::Instance();
        ASSERT_NE(fade, nullptr);
        ASSERT_NE(cover, nullptr);
        EXPECT_FLOAT_EQ(cover->currentFade(), 0.98f) << "every level starts with the loading fade-in";
        engine::Transform* line = engine::GameObject::Find("UI Root")->GetTransform()->Find("Intro/Line");
        ASSERT_NE(line, nullptr);
        // A reference that turns false when the label is destroyed, since the loop goes on through
        // the reveal after the lines are over.
        engine::Ref<engine::UILabel> label(line->GetGameObject()->GetComponent<engine::UILabel>());
        ASSERT_TRUE(label);

        std::vector<std::string> texts;
        int frames = 0;
        bool pictured = false;
        // At most 30 s, while about 17 s are expected, so an intro that hangs ends in a failed
        // check and not in an endless test.
        while (!fade->isFadeOver() && frames < 300) {
            app.Frames(1);
            ++frames;
            if (!fade->isFadeOver()) {
                EXPECT_FALSE(player->bBoolInputEnabled);
            }
            // A line is noted once it is fully visible, and only when it differs from the one
            // noted last. It stands for some twenty frames but gives one entry.
            if (label && label->GetGameObject()->ActiveInHierarchy() && label->GetAlpha() == 1.0f &&
                (texts.empty() || texts.back() != label->GetText()))
                texts.push_back(label->GetText());
            // The second line has just reached full alpha in this frame, so it is at its brightest
            // in the picture. The flag keeps the screenshot to one.
            if (texts.size() == 2 && !pictured) {
                pictured = true;
                // Mid-intro: the screen is black but for the line in its middle band.
                const std::string shot = dir / "intro.png";
                ASSERT_TRUE(engine::RenderModule::Get()->SaveScreenshot(shot));
                engine::Image img = engine::Image::LoadFile(shot);
                ASSERT_EQ(img.Width(), 1280);
                int lit = 0;
                int litOutside = 0;
                // Looks at every second pixel in both directions, a quarter of the picture.
                for (int y = 0; y < img.Height(); y += 2) {
                    for (int x = 0; x < img.Width(); x += 2) {
                        engine::Color32 c = img.GetPixel(x, y);
                        // The sum of three channels runs up to 765. Pixels below 200 pass as dark,
                        // which leaves room for soft edges and a nearly black cover. Brighter ones
                        // are counted as inside or outside the band of 80 rows on either side of
                        // the middle row, 360.
                        if (c.r + c.g + c.b < 200) continue;
                        (y > 280 && y < 440 ? lit : litOutside)++;
                    }
                }
                EXPECT_GT(lit, 100) << "the line is drawn";
                EXPECT_EQ(litOutside, 0) << "the intro covers the level";
            }
        }
        ASSERT_TRUE(fade->isFadeOver());
        // 3 s, three lines of 4 s, the 2 s reveal, and a frame here and there between the steps.
        EXPECT_NEAR(frames * 0.1f, 3.0f + 3 * 4.0f + 2.0f, 1.0f);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], Localization::Get("Text.Intro.Dream1"));
        EXPECT_NE(texts[1].find("Hollis"), std::string::npos) << texts[1];
        // Finding the name is not enough: the placeholder must be gone as well.
        EXPECT_EQ(texts[1].find("$name"), std::string::npos) << texts[1];
        EXPECT_EQ(cover->currentFade(), 0.0f) << "the loading fade-in is over long before";
        EXPECT_TRUE(player->bBoolInputEnabled);
        EXPECT_TRUE(GameCustomisationData::bLoadGame);
        EXPECT_TRUE(SaveGame::SaveFileExists(SaveGame::GetCurrentMapSaveFileName()));
    }
    GameCustomisationData::SetPlayerName(GameCustomisationData::kDefaultPlayerName);
    GameCustomisationData::bNewGame = false;
    GameCustomisationData::bLoadGame = false;
    Localization::Reset();
    engine::Files::SetDataFolderOverride("");
    engine::PreferenceStore::SetFilePath("");
}

}  // namespace
