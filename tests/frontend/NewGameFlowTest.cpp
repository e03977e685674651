// From the front end into a level: the loading scene's choice of level, the map property that
// blocks customisation, the intro scene's timing and the set-up flow's way out.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/ExtendedSave.h"
#include "frontend/GameCustomisation.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/IntroSequence.h"
#include "frontend/LoadingScreen.h"
#include "world/MapsConfiguration.h"

namespace {
using Data = GameCustomisationData;

// The fixture map list: 0 "Alpha" with its tutorial level 2, 1 "Beta" locked, 2 "Lesson" the
// tutorial map, 3 "Gamma" unlocked without a tutorial. Each map's warden name is "Stored".
constexpr int kAlpha = 0, kBeta = 1, kLesson = 2, kGamma = 3;

// Checks how a chosen map turns into a loaded scene, using a four-map list and a profile store in
// a scratch folder. The choices travel in the static fields of GameCustomisationData: a test
// writes them, creates the component under test, steps the app and looks at the active scene, the
// map list or the log. Those statics outlive a test, so a new test should set the ones it depends
// on. The parameterised suites share this fixture, whose app advances 0.25 s a frame.
class NewGameFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the app and the store exist, so that the store opens its profile in the
        // scratch folder.
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        // A step of 0.25 s is exact in binary, so summed times can be compared for equality
        // further down.
        m_App = std::make_unique<test::TestApp>(0.25);
        m_Store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        m_Maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        const char* names[] = {"Alpha", "Beta", "Lesson", "Gamma"};
        for (int i = 0; i < 4; ++i) {
            MapData m;
            m.MapName = names[i];
            // The ID equals the position in MapsInfo, which lets the tests use kAlpha to kGamma
            // both as the map index and as the vector index.
            m.MapID = i;
            m.IsUnlocked = i != kBeta;
            m.IsTutorial = i == kLesson;
            // Only Alpha points to a tutorial level, index 2; -1 stands for none.
            m.TutorialMapID = i == kAlpha ? kLesson : -1;
            m.WardenName = "Stored";
            // All four maps share one text owned by the fixture. A test that swaps in its own text
            // must keep it alive for as long as the map refers to it.
            m.MapTMXFile = &m_MapText;
            m_Maps->MapsInfo.push_back(m);
        }
        // The store reports its result after this frame. If the assertion fails, gtest skips the
        // test body but still runs TearDown.
        m_App->Frames(1);
        ASSERT_EQ(m_Store->result(), ExtSaveResult::kSuccess);
    }
    void TearDown() override {
        // The app goes first, while the override still points at the scratch folder, so anything
        // written as it closes lands there. It also has to go before m_MapText, which the maps
        // point to.
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
    }

    test::QuietLog m_Quiet;
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    // The engine owns this object and the map list; the fixture only borrows the pointers, and a
    // scene load can replace what they point to.
    ExtendedSave* m_Store = nullptr;
    MapsConfiguration* m_Maps = nullptr;
    engine::TextAsset m_MapText{"<map><properties/></map>"};
};

struct LoadingCase {
    const char* name;
    int map;
    bool newGame;
    bool playTutorial;
    // The level selected; nullopt: refused, back to the title.
    std::optional<int> level;
    // Whether the key of the chosen map is set, not that of the tutorial level: TutorialFirst
    // chooses map 0 and plays level 2, and the key ends in 0.
    bool playedTutorialKey;
    // Whether the selected level still has the warden name "Stored". It is not read when the level
    // is nullopt.
    bool wardenKept;
};
// gtest finds this by argument-dependent lookup and prints the case name in failures instead of
// the raw bytes, so it has to stay in the namespace of the struct.
void PrintTo(const LoadingCase& c, std::ostream* os) {
    *os << c.name;
}

// NewGameFlow is a plain fixture used by TEST_F too, so the parameter is mixed in here through
// WithParamInterface.
class LoadingChoice : public NewGameFlow, public ::testing::WithParamInterface<LoadingCase> {};

// One frame is enough for LoadingScreen to read the record and then either select a level and
// begin its asynchronous load, or log an error and go back to the title.
TEST_P(LoadingChoice, SelectsTheLevelFromTheRecord) {
    const LoadingCase& c = GetParam();
    Data::SetMapIndex(c.map);
    Data::bNewGame = c.newGame;
    Data::bLoadGame = !c.newGame;
    Data::bPlayTutorial = c.playTutorial;
    // Copied before the frame runs, because a refused map brings in the title scene and the map
    // list may no longer be there to ask.
    const std::string mapName = m_Maps->MapsInfo[static_cast<size_t>(c.map)].MapName;
    engine::MemoryLogSink log;
    auto* loading = engine::GameObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
    m_App->Frames(1);

    const std::string key = std::string(LoadingScreen::kPlayedTutorialKey) + std::to_string(c.map);
    EXPECT_EQ(m_Store->GetInt(key, 0), c.playedTutorialKey ? 1 : 0) << key;
    if (!c.level) {
        // The title scene replaced the fixture's objects.
        EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), LoadingScreen::kTitleScene);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + mapName + "\""))
            << "the error names the map";
        // The checks below read the loading screen and the map list, which the title scene has
        // replaced.
        return;
    }
    ASSERT_TRUE(loading->m_bStartedLoading);
    EXPECT_NE(loading->m_Async, nullptr) << "the level scene is loading";
    // Holds back the activation of the level scene, as only the selection matters here.
    loading->m_Async->SetAllowSceneActivation(false);
    EXPECT_EQ(m_Maps->LevelIndex, *c.level);
    EXPECT_EQ(m_Maps->MapsInfo[static_cast<size_t>(*c.level)].WardenName, c.wardenKept ? "Stored" : "");
}

// The tutorial is played first only if three things hold: a new game, bPlayTutorial set and a map
// with a tutorial level. Alpha then gives level 2 and Lesson keeps its warden name. Continue
// ignores the flag, Gamma has -1 and Lesson is itself the tutorial, so each of these selects its
// own map. A new game started directly on the chosen map loses the stored warden name; a continued
// one keeps it.
INSTANTIATE_TEST_SUITE_P(Cases, LoadingChoice,
                         ::testing::Values(LoadingCase{.name = "TutorialFirst",
                                                       .map = kAlpha,
                                                       .newGame = true,
                                                       .playTutorial = true,
                                                       .level = kLesson,
                                                       .playedTutorialKey = true,
                                                       .wardenKept = true},
                                           LoadingCase{.name = "TutorialDeclined",
                                                       .map = kAlpha,
                                                       .newGame = true,
                                                       .playTutorial = false,
                                                       .level = kAlpha,
                                                       .playedTutorialKey = false,
                                                       .wardenKept = false},
                                           LoadingCase{.name = "Continue",
                                                       .map = kAlpha,
                                                       .newGame = false,
                                                       .playTutorial = true,
                                                       .level = kAlpha,
                                                       .playedTutorialKey = false,
                                                       .wardenKept = true},
                                           LoadingCase{.name = "TutorialMapChosen",
                                                       .map = kLesson,
                                                       .newGame = true,
                                                       .playTutorial = true,
                                                       .level = kLesson,
                                                       .playedTutorialKey = false,
                                                       .wardenKept = false},
                                           LoadingCase{.name = "NoTutorialLevel",
                                                       .map = kGamma,
                                                       .newGame = true,
                                                       .playTutorial = true,
                                                       .level = kGamma,
                                                       .playedTutorialKey = false,
                                                       .wardenKept = false},
                                           LoadingCase{.name = "LockedMapRefused",
                                                       .map = kBeta,
                                                       .newGame = true,
                                                       .playTutorial = false,
                                                       .level = std::nullopt,
                                                       .playedTutorialKey = false,
                                                       .wardenKept = true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewGameFlow, AMapWithoutAFileGoesBackToTheTitleInsteadOfAnotherPrison) {
    m_Maps->MapsInfo[kGamma].MapTMXFile = nullptr;
    Data::SetMapIndex(kAlpha);
    // Leaves Alpha as a valid earlier selection in the map list, which is what would load by
    // mistake if the refusal of Gamma were ignored.
    ASSERT_TRUE(m_Maps->SetLevelToLoad(kAlpha));
    // Only the record moves on to Gamma; the level selected in the map list stays Alpha.
    Data::iMapIndex = kGamma;
    Data::bNewGame = false;
    engine::MemoryLogSink log;
    engine::GameObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
    m_App->Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Gamma\""));
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), LoadingScreen::kTitleScene)
        << "the previous selection (Alpha) is not loaded";
}

struct BlockCase {
    const char* name;
    const char* property;  // null: the map has none
    bool blocks;
};
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockCustomisation : public NewGameFlow, public ::testing::WithParamInterface<BlockCase> {};

// Builds a map text with the property, or without it for a null value, and lets the flow work out
// the customisable flag from it.
TEST_P(BlockCustomisation, OnlyTheWordTrueBlocks) {
    const BlockCase& c = GetParam();
    engine::TextAsset map(c.property ? std::string("<map><properties><property name=\"BlockCustomisation\" "
                                                   "value=\"") +
                                           c.property + "\"/></properties></map>"
                                     : std::string("<map><properties/></map>"));
    m_Maps->MapsInfo[kGamma].MapTMXFile = &map;
    Data::SetMapIndex(kGamma);
    auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameCustomisation>();
    flow->SetIsCustomisable();
    EXPECT_EQ(m_Maps->MapsInfo[kGamma].IsCustomisable, !c.blocks);
    // The map text is a local of this test, so the list is pointed back to the fixture's text
    // before the local goes away.
    m_Maps->MapsInfo[kGamma].MapTMXFile = &m_MapText;
    // Destroyed at once, since no further frame runs here to carry out a deferred destroy.
    engine::DestroyImmediate(flow->GetGameObject());
}

// The comparison ignores case and surrounding blanks, so "  True " blocks, while other affirmative
// values such as "yes" and "1" do not. The case names become part of the test names, so they must
// be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Values, BlockCustomisation,
                         ::testing::Values(BlockCase{"LowerTrue", "true", true},
                                           BlockCase{"UpperTrue", "TRUE", true},
                                           BlockCase{"MixedTrueWithBlanks", "  True ", true},
                                           BlockCase{"Yes", "yes", false}, BlockCase{"One", "1", false},
                                           BlockCase{"False", "false", false},
                                           BlockCase{"Missing", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewGameFlow, TheIntroShowsItsObjectAfterTheDelayAndLeavesAfterTheClip) {
    // Makes the fixture's intro scene available by name; the root is removed again after the run.
    engine::DataRoots::AddBundleRoot(test::FixturePath("roots/intro"));
    double introLoaded = -1.0, loadingLoaded = -1.0;
    // Scene loads happen inside a frame, so the times are taken in the listener at the moment of
    // each load.
    const int listener =
        engine::SceneManager::AddSceneLoadedListener([&](engine::Scene*, engine::LoadSceneMode) {
            const std::string name = engine::SceneManager::GetActiveSceneName();
            if (name == "IntroTenSeconds") introLoaded = engine::Time::ScaledTime();
            if (name == IntroSequence::kLoadingScene) loadingLoaded = engine::Time::ScaledTime();
        });
    engine::SceneManager::LoadScene("IntroTenSeconds");
    m_App->Frames(1);
    ASSERT_GE(introLoaded, 0.0) << "the fixture intro scene did not load";
    const IntroSequence* intro = engine::FindObjectOfType<IntroSequence>();
    ASSERT_NE(intro, nullptr);
    engine::GameObject* clip = intro->introGameObj.Get();
    float shownAt = -1.0f;
    // The cap of 80 frames is 20 s; the expected 11.5 s needs 46 of them.
    for (int frame = 0; frame < 80 && loadingLoaded < 0.0; ++frame) {
        m_App->Frames(1);
        // The loading scene may have arrived during this very frame and taken the intro object
        // with it, so loadingLoaded is tested before clip is touched.
        if (shownAt < 0.0f && loadingLoaded < 0.0 && clip->ActiveSelf())
            shownAt = engine::Time::TimeSinceLevelLoad();
    }
    engine::SceneManager::RemoveSceneLoadedListener(listener);
    engine::DataRoots::RemoveBundleRoot(test::FixturePath("roots/intro"));
    EXPECT_FLOAT_EQ(shownAt, 0.5f) << "the intro object waits for startDelay";
    ASSERT_GE(loadingLoaded, 0.0) << "the intro never left";
    // With 10 s of clip and the 0.5 s delay seen above, the remaining 1 s is durationClipping.
    EXPECT_DOUBLE_EQ(loadingLoaded - introLoaded, 11.5) << "the clip's 10 s + startDelay + durationClipping";
}

// The intro scene named by the map and the scene that should load first after the flow is left.
struct LeaveCase {
    const char* name;
    const char* introScene;
    const char* expected;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveFlow : public NewGameFlow, public ::testing::WithParamInterface<LeaveCase> {};

// The scene loaded once the flow's LoadGame has run.
std::string SceneAfterLoadGame(GameCustomisation* flow, test::TestApp& app) {
    std::string loaded;
    const int listener = engine::SceneManager::AddSceneLoadedListener(
        [&](engine::Scene*, engine::LoadSceneMode) { loaded = engine::SceneManager::GetActiveSceneName(); });
    flow->EnterLoadGame();
    // Stops at the first scene loaded, or after 20 frames (5 s), in which case the result is an
    // empty string.
    for (int frame = 0; frame < 20 && loaded.empty(); ++frame) app.Frames(1);
    // The listener writes to the local string, so it must be gone before this function returns.
    engine::SceneManager::RemoveSceneLoadedListener(listener);
    return loaded;
}

TEST_P(LeaveFlow, LoadGameLeavesForTheIntroSceneOrLoadingAsANewGame) {
    engine::DataRoots::AddBundleRoot(test::FixturePath("roots/intro"));
    m_Maps->MapsInfo[kGamma].IntroSequenceScene = GetParam().introScene;
    Data::SetMapIndex(kGamma);
    // Starts out false so that the check at the end proves the flow itself set it.
    Data::bNewGame = false;
    auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameCustomisation>();
    m_App->Frames(1);
    EXPECT_EQ(SceneAfterLoadGame(flow, *m_App), GetParam().expected);
    EXPECT_TRUE(Data::bNewGame);
    engine::DataRoots::RemoveBundleRoot(test::FixturePath("roots/intro"));
}

// An intro scene that can be found is loaded first. "NoSuchIntro" is in no root, so the flow falls
// back to the loading scene instead of getting stuck.
INSTANTIATE_TEST_SUITE_P(Intros, LeaveFlow,
                         ::testing::Values(LeaveCase{"NoIntro", "", "Loading"},
                                           LeaveCase{"Intro", "IntroTenSeconds", "IntroTenSeconds"},
                                           LeaveCase{"MissingIntroScene", "NoSuchIntro", "Loading"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewGameFlow, CancelWhileTheCurtainClosesInTheTitleSceneStillStartsTheGame) {
    Data::SetMapIndex(kGamma);
    engine::SceneManager::LoadScene(LoadingScreen::kTitleScene);
    m_App->Frames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), LoadingScreen::kTitleScene);
    // Created only once the title scene is active, because that load would otherwise replace it.
    auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameCustomisation>();
    m_App->Frames(1);
    // A cancel with nothing under way leaves the title scene where it is.
    flow->Back();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), LoadingScreen::kTitleScene);
    std::string loaded;
    // Registered after the title has loaded, so that load is not mistaken for the result.
    const int listener = engine::SceneManager::AddSceneLoadedListener(
        [&](engine::Scene*, engine::LoadSceneMode) { loaded = engine::SceneManager::GetActiveSceneName(); });
    flow->EnterLoadGame();
    // The cancel follows in the same frame, while the start of the game is still pending, and must
    // not call it off.
    flow->Back();
    for (int frame = 0; frame < 20 && loaded.empty(); ++frame) m_App->Frames(1);
    engine::SceneManager::RemoveSceneLoadedListener(listener);
    EXPECT_EQ(loaded, "Loading") << "without a back screen the title scene ignores the cancel";
}

}  // namespace
