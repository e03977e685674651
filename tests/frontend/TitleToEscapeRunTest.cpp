// One game from the title, played with the keyboard only from runs/title_to_escape.input: the
// start-up, the title, Vulmo in the prison list, a typed name and look, the intro, the first-run
// question and the routine; then, until the script plays the tunnel itself, a dug tunnel takes the
// player to the escape strip, the results show and Return goes back to the title.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/RenderModule.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"
#include "frontend/ResultsHandler2.h"
#include "frontend/RunSummary.h"
#include "input_ui/ControlSchemeSelectController.h"
#include "regime/ScoreManager.h"
#include "world/DigDirection.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

const std::string kScript = "runs/title_to_escape.input";
// The script's last command is at frame 2300 and holds Down for 40 frames.
constexpr int kScriptFrames = 2400;

TEST(TitleToEscapeRun, TheKeyboardTakesANewPlayerFromTheTitleIntoTheRoutine) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    const std::string script = test::FixturePath(kScript);
    const std::string dataDir = folder.Path();
    testing::internal::CaptureStdout();
    const int rc = RunGame({"cellbreak", "--headless", "--frames", std::to_string(kScriptFrames),
                            "--data-dir", dataDir.c_str(), "--input", script.c_str()});
    const std::string out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find(" scene=MainScene map=Vulmo loading finished "), std::string::npos) << out;
    EXPECT_EQ(test::SummaryField(out, "game_state"), "Running") << "the control question was answered";
    EXPECT_EQ(test::SummaryField(out, "period"), "MorningRollCall") << out;
    EXPECT_EQ(test::SummaryField(out, "player_name"), "\"Ada_Byrne\"") << "typed on the customisation screen";
    EXPECT_EQ(test::SummaryField(out, "player_look"), "5") << "two looks on from the drawn one";
    EXPECT_EQ(test::SummaryField(out, "player_location"), "Rollcall") << "walked out of the cell: " << out;
    EXPECT_EQ(test::SummaryField(out, "escaped"), "0");
}

engine::Vector2 Point(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f};
}

// Digs at the tile until the test holds; false when a dig is refused or it takes too long.
template <class Done>
bool DigUntil(GameWorldManager* world, int x, int y, DigDirection direction, Done done) {
    for (int i = 0; i < 40 && !done(); ++i) {
        if (!world->DigAtPosition(Point(x, y), 50, direction)) return false;
    }
    return done();
}

void Play(const std::string& text) {
    std::vector<engine::SourceError> errors;
    engine::InputModule::Get()->PlayScript(engine::InputScript::Parse(text, errors));
    ASSERT_TRUE(errors.empty());
}

// The same game in one process, so the test can take the shortcut to the escape strip.
class TitleToEscapeInProcess : public ::testing::Test {
protected:
    TitleToEscapeInProcess() : m_App(1.0 / 60.0, 0) {
        engine::Log::SetStderrEnabled(false);
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        PhysicsLayerTable::Load();
        SortingLayerTable::Load();
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        engine::InputModule::Get()->SetScreenSize(1280, 720);
        if (engine::Pathfinder* paths = engine::Pathfinder::Get()) paths->SetTimeBudget(0.0);
        ControlSchemeSelectController::SetFirstRunChoiceOffered(true);
    }
    ~TitleToEscapeInProcess() override {
        GameCustomisationData::ResetStatics();
        engine::Files::SetDataFolderOverride("");
        engine::Log::SetStderrEnabled(true);
    }

    test::QuietLog m_Quiet;
    test::ScratchFolder m_Folder;
    test::TestApp m_App;
};

TEST_F(TitleToEscapeInProcess, AfterTheEscapeTheResultsShowAndReturnGoesBackToTheTitle) {
    std::vector<engine::SourceError> errors;
    engine::InputScript script;
    ASSERT_TRUE(engine::InputScript::LoadFile(test::FixturePath(kScript), script, errors));
    ASSERT_TRUE(errors.empty());
    engine::InputModule::Get()->PlayScript(std::move(script));
    engine::SceneManager::LoadScene("TitleScene");
    m_App.Frames(kScriptFrames);
    ASSERT_TRUE(LoadingManager::IsLoadingFinished());
    ASSERT_NE(RunSummary::GameFields().find(" player_name=\"Ada_Byrne\" "), std::string::npos)
        << RunSummary::GameFields();

    // The shortcut: a tunnel dug from the cell under the north wall, walked, and up into the strip.
    GameWorldManager* world = GameWorldManager::GetInstance();
    ASSERT_NE(world, nullptr);
    MapsConfiguration::CurrentMapData()->m_ChanceOfRocks = 0.0f;
    Player::GetInstance()->GetTransform()->SetPosition({20.5f, -10.5f, 0.0f});
    m_App.Frames(2);
    using TD = TransitionDirection;
    ASSERT_TRUE(DigUntil(world, 20, 10, DigDirection::Down, [&] {
        return world->Floors[1]->IsValidTransitionPoint({20, 10}, TD::Down);
    }));
    ASSERT_TRUE(world->TransitionPlayerDown(true));
    for (int y = 9; y >= 1; --y)
        ASSERT_TRUE(DigUntil(world, 20, y, DigDirection::Floor,
                             [&] {
                                 return world->Floors[0]->IsTileWalkable({20, y});
                             }))
            << "tunnel at 20," << y;
    Play("version 1\nat 1 hold Up 230\n");
    m_App.Frames(260);
    ASSERT_TRUE(DigUntil(world, 20, 1, DigDirection::Floor, [&] {
        return world->Floors[0]->IsValidTransitionPoint({20, 1}, TD::Up);
    }));
    ASSERT_TRUE(world->TransitionPlayerUp(true));
    m_App.Frames(3);
    ASSERT_TRUE(ScoreManager::HasEscaped);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "EscapeVulmo");

    // The cut-scene, then the results with the player's score; Return goes on to the title.
    m_App.Frames(300);
    ResultsHandler2* results = engine::FindObjectOfType<ResultsHandler2>();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->m_bResultPopped);
    const int score = ScoreManager::GetCurrentScore();
    EXPECT_GT(score, 0);
    Play("version 1\nat 1 hold Return 2\n");
    m_App.Frames(60);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
    const std::string fields = RunSummary::GameFields();
    EXPECT_TRUE(fields.ends_with(" escaped=1 score=" + std::to_string(score))) << fields;
}

}  // namespace
