// A TV box played with its remote alone: the d-pad (the arrow keys), the centre button (Return) and
// Back (Escape), from the title into the first prison, a walk out of the cell, the pause menu, and
// back to the title through its Quit and the prison list's Back button (on a TV box Back does not
// close a screen of the front end). Each step waits for what the player would wait for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FirstPrison.h"
#include "LessonPlayed.h"
#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/os/DeviceInfo.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UICamera.h"
#include "framework/LoadingManager.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"
#include "hud/MainPauseMenuPanel.h"
#include "input_ui/BasePanel.h"
#include "input_ui/ControlSchemeSelectController.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "regime/WorldTime.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;

class TvRemote : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DeviceInfo::SetModel("AFTMM");
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        test::WriteLessonPlayedProfile(m_Folder.Path(), false);
        m_App = std::make_unique<test::TestApp>(kFrame, 7);
        test::LoadLayerTables();
        engine::RenderModule::Get()->SetScreenSize(1920, 1080);
        engine::InputModule::Get()->SetScreenSize(1920, 1080);
        if (engine::Pathfinder* paths = engine::Pathfinder::Get()) paths->SetTimeBudget(0.0);
        ControlSchemeSelectController::SetFirstRunChoiceOffered(true);
        StartUp::m_bShownBefore = true;
        engine::SceneManager::LoadScene("TitleScene");
    }
    void TearDown() override {
        m_App.reset();
        ControlSchemeSelectController::SetFirstRunChoiceOffered(false);
        engine::DeviceInfo::SetModel("");
        engine::Files::SetDataFolderOverride("");
    }

    // Frames until the condition holds; false when it has not within the seconds.
    bool Until(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i * kFrame < seconds; ++i) {
            if (condition()) return true;
            m_App->Frames(1);
        }
        return condition();
    }
    // A key of the remote pressed for frames, then a moment for what it does.
    void Key(const std::string& key, int frames = 2) {
        std::vector<engine::SourceError> errors;
        engine::InputModule::Get()->PlayScript(engine::InputScript::Parse(
            "version 1\nat 1 hold " + key + " " + std::to_string(frames) + "\n", errors));
        ASSERT_TRUE(errors.empty()) << key;
        m_App->Frames(frames + 6);
    }
    static bool Active(const char* name) {
        const engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->ActiveInHierarchy();
    }
    static TitleScreen* Title() { return engine::FindObjectOfType<TitleScreen>(); }
    static bool MenuShows() {
        TitleScreen* t = Title();
        return t && t->m_bShowingMenuButtons && !t->AreButtonsInTransition() && !Active("PrisonSelect");
    }
    static BasePanel* Top() {
        UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
        return stack ? stack->GetTopPanel() : nullptr;
    }
    static bool TopIs(const char* name) { return Top() && Top()->GetGameObject()->GetName() == name; }
    // The pause menu is stacked (with its page above it).
    static bool MenuOpen() {
        UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
        auto* menu = engine::FindObjectOfType<MainPauseMenuPanel>(true);
        return stack && menu && stack->IsPanelOnStack(menu);
    }

    test::QuietLog m_Quiet;
    test::ScratchFolder m_Folder;
    std::unique_ptr<test::TestApp> m_App;
};

TEST_F(TvRemote, TheArrowsReturnAndBackPlayFromTheTitleToThePrisonAndBack) {
    // The title: the centre button at the prompt brings the menu; Start opens the prison list.
    ASSERT_TRUE(Until(
        [] { return Title() && Title()->m_Press_A.Get() && Title()->m_Press_A->ActiveInHierarchy(); }, 10.0));
    Key("Return");
    ASSERT_TRUE(Until(MenuShows, 5.0)) << "the prompt leads to the menu";
    Key("Return");
    ASSERT_TRUE(Until([] { return Active("PrisonSelect"); }, 5.0)) << "Start opens the prison list";
    m_App->Frames(30);

    // New game, the player as drawn (Next), everyone else as drawn (Play), and No to the lesson.
    Key("Return");
    ASSERT_TRUE(Until([] { return Active("Customisation"); }, 5.0)) << "New game opens the customisation";
    m_App->Frames(40);
    Key("Return");
    m_App->Frames(30);
    Key("Return");
    ASSERT_TRUE(Until([] { return Active("PlayTutorial"); }, 5.0)) << "Play asks";
    m_App->Frames(20);
    Key("Right");
    m_App->Frames(5);
    Key("Return");

    // Vulmo: the first-run question is answered with the centre button.
    ASSERT_TRUE(Until([] { return TopIs("ControlSchemeSelect"); }, 60.0))
        << "Play starts Vulmo and its question";
    m_App->Frames(20);
    Key("Return");
    ASSERT_TRUE(Until(
        [] {
            return LoadingManager::IsLoadingFinished() && Player::GetInstance() &&
                   !TopIs("ControlSchemeSelect");
        },
        5.0));

    // The d-pad walks the player out of his cell once its door opens for the roll call (after the
    // intro's lines).
    ASSERT_TRUE(Until(
        [] { return WorldTime::GetInstance() && WorldTime::hours == 8 && WorldTime::minutes >= 1; }, 60.0));
    const float startY = Player::GetInstance()->GetTransform()->GetPosition().y;
    Key("Down", 45);
    EXPECT_LT(Player::GetInstance()->GetTransform()->GetPosition().y, startY - 1.0f)
        << "Down walks him south";

    // Back opens the pause menu, and Back again goes on playing.
    Key("Escape");
    ASSERT_TRUE(Until(MenuOpen, 3.0)) << "Back opens the pause menu";
    m_App->Frames(15);
    Key("Escape");
    ASSERT_TRUE(Until([] { return !MenuOpen(); }, 3.0)) << "Back closes it";
    m_App->Frames(15);

    // Back, Down and the centre button take Quit: the game is saved and the prison list shows
    // again; its Back button (the d-pad to the right twice) leads to the title's menu.
    Key("Escape");
    ASSERT_TRUE(Until(MenuOpen, 3.0));
    m_App->Frames(15);
    // From Player: Up to Crafting, Up (wrapping) to Close, Up to the load-or-quit page.
    for (int i = 0; i < 3; ++i) Key("Up");
    const engine::GameObject* chosen = engine::UICamera::GetSelectedObject();
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->GetName(), "Quit");
    Key("Return");
    m_App->Frames(5);
    Key("Right");
    Key("Down");
    chosen = engine::UICamera::GetSelectedObject();
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->GetName(), "QuitGame");
    Key("Return");
    m_App->Frames(10);
    Key("Return");
    ASSERT_TRUE(Until(
        [] { return engine::SceneManager::GetActiveSceneName() == "TitleScene" && Active("PrisonSelect"); },
        20.0))
        << "Quit goes back to the prison list";
    m_App->Frames(30);
    Key("Right");
    Key("Right");
    Key("Return");
    EXPECT_TRUE(Until(MenuShows, 5.0)) << "the list's Back button leads to the title's menu";
}

}  // namespace
