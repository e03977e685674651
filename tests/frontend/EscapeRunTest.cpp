// End to end on the first prison: a tunnel dug from the player's cell under the north wall and up
// into the escape strip, walked by scripted input; the escape scene shows the results, Continue
// returns to the title, and the profile says no game is in progress and Vulmo is complete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FirstPrisonLevel.h"
#include "ScratchFolder.h"
#include "ToolRun.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "framework/LoadingManager.h"
#include "frontend/ResultsHandler2.h"
#include "frontend/RunSummary.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/ScoreManager.h"
#include "world/DigDirection.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"

namespace {

using TD = TransitionDirection;

engine::Vector2 Point(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f};
}

engine::Vector2 PlayerTile(GameWorldManager* world) {
    const engine::Vector3 p = Player::GetInstance()->GetTransform()->GetPosition();
    return world->WorldPointToTileIndex(engine::Vector2{p.x, p.y});
}

// Digs at the tile until the test holds; false when a dig is refused or it takes too long.
template <class Done>
bool DigUntil(GameWorldManager* world, int x, int y, DigDirection direction, Done done) {
    for (int i = 0; i < 40 && !done(); ++i) {
        if (!world->DigAtPosition(Point(x, y), 50, direction)) return false;
    }
    return done();
}

void Play(const char* script) {
    std::vector<engine::SourceError> errors;
    engine::InputModule::Get()->PlayScript(engine::InputScript::Parse(script, errors));
    ASSERT_TRUE(errors.empty());
}

TEST(EscapeRun, ATunnelFromTheCellUnderTheWallEndsThePrisonWithTheResults) {
    test::ScratchFolder data;
    test::FirstPrisonLevel level(1.0 / 60.0, data.Path());
    ASSERT_TRUE(level.Start(3000));
    level.Frames(300);  // the fade-in and the intro lines, then the player's input
    GameWorldManager* world = GameWorldManager::GetInstance();
    ASSERT_NE(world, nullptr);
    const engine::Vector2 cell = PlayerTile(world);
    ASSERT_EQ(cell, (engine::Vector2{20, 10})) << "the player starts in his cell";

    // The gate is the map's main escape point for the monitor.
    const IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find();
    ASSERT_TRUE(monitor && monitor->GetMainEscapePoint());
    const engine::Vector3 gate = monitor->GetMainEscapePoint()->GetTransform()->GetPosition();
    EXPECT_EQ(world->WorldPointToTileIndex(engine::Vector2{gate.x, gate.y}), (engine::Vector2{37, 46}));
    // No rocks in the way: the tunnel's line is fixed.
    MapsConfiguration::CurrentMapData()->m_ChanceOfRocks = 0.0f;
    // Down through the cell floor, as a digging tool digs, and into the earth below.
    ASSERT_TRUE(DigUntil(world, 20, 10, DigDirection::Down, [&] {
        return world->Floors[1]->IsValidTransitionPoint({20, 10}, TD::Down);
    }));
    ASSERT_TRUE(world->TransitionPlayerDown(true));
    ASSERT_EQ(world->GetCurrentFloorIndex(), 0);
    // North under the cell wall, the corridor of grass and the perimeter, to the strip beyond it.
    for (int y = 9; y >= 1; --y)
        ASSERT_TRUE(DigUntil(world, 20, y, DigDirection::Floor,
                             [&] {
                                 return world->Floors[0]->IsTileWalkable({20, y});
                             }))
            << "tunnel at 20," << y;

    Play("version 1\nat 1 hold Up 230\n");
    level.Frames(260);
    ASSERT_EQ(PlayerTile(world), (engine::Vector2{20, 1})) << "walked along the tunnel";

    ASSERT_TRUE(DigUntil(world, 20, 1, DigDirection::Floor, [&] {
        return world->Floors[0]->IsValidTransitionPoint({20, 1}, TD::Up);
    })) << "a way up beyond the wall";
    EXPECT_FALSE(ScoreManager::HasEscaped);
    ASSERT_TRUE(world->TransitionPlayerUp(true));
    level.Frames(3);
    EXPECT_TRUE(ScoreManager::HasEscaped) << "out in the strip beyond the perimeter";
    EXPECT_GT(ScoreManager::GetCurrentScore(), 25000) << "day 1, little walked";
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "EscapeVulmo");

    // The cut-scene, then the results pop up. CELLBREAK_RESULTS_SHOT=PREFIX keeps pictures of both.
    const char* shots = std::getenv("CELLBREAK_RESULTS_SHOT");
    level.Frames(100);
    if (shots) engine::RenderModule::Get()->SaveScreenshot(std::string(shots) + "-cutscene.png");
    level.Frames(200);
    ResultsHandler2* results = engine::FindObjectOfType<ResultsHandler2>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->m_bResultPopped);
    EXPECT_EQ(results->m_Score->GetText(), std::to_string(ScoreManager::GetCurrentScore()));
    if (shots) engine::RenderModule::Get()->SaveScreenshot(std::string(shots) + "-results.png");

    // Sharing posts to the desktop's outbox and says so; the share button is done.
    results->OnClickedOnTwitter();
    level.Frames(4);
    const engine::GameObject* feedback = engine::GameObject::Find("Feedback");
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->GetTransform()
                  ->Find("Message")
                  ->GetGameObject()
                  ->GetComponent<engine::UILabel>()
                  ->GetText(),
              "Posted!");
    EXPECT_FALSE(results->m_TwitterButton->IsEnabled());
    if (shots) engine::RenderModule::Get()->SaveScreenshot(std::string(shots) + "-share.png");
    auto* okay = feedback->GetTransform()->Find("Okay")->GetGameObject()->GetComponent<engine::UIButton>();
    okay->Clicked().Raise();
    EXPECT_FALSE(feedback->ActiveSelf()) << "Okay closes the message";

    Play("version 1\nat 1 press Escape\nat 2 release Escape\n");
    level.Frames(60);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
    level.Frames(5);
    const std::string fields = RunSummary::GameFields();
    EXPECT_TRUE(fields.ends_with(" escaped=1 score=" + std::to_string(ScoreManager::GetCurrentScore())))
        << fields << "the runner's summary keeps the escape after the level is gone";

    const test::ToolRun dump = test::RunTool("profile dump " + data / "ExtendedSave.xml");
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_NE(dump.out.find("<WasInGame>0</WasInGame>"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("<LevelsCompleted i0=\"1\""), std::string::npos)
        << "Vulmo complete: " << dump.out;
}

}  // namespace
