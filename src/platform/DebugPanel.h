// The in-level developer panel: guards off and on, control scheme, UI camera debug, skip the
// tutorial, money, hide and show the HUD, the test screen and the achievements tester.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "input_ui/SimplePanel.h"
#include "input_ui/ToggleTextButton.h"

class AchievementsDebugPanel;
class Character;
class TestScreen;

// Nothing in normal play opens it (the runner's --debug-panel does). It sits under the HUD it
// hides; once hidden only ShowHUD from code brings the HUD and the panel back. Every widget is
// optional; a missing one skips its own set-up.
class DebugPanel : public SimplePanel {
public:
    engine::Ref<engine::UICamera> m_UICamera;
    engine::Ref<ToggleTextButton> m_ToggleGuards;
    engine::Ref<ToggleTextButton> m_ToggleInputMode;
    engine::Ref<ToggleTextButton> m_ToggleInteractMode;
    engine::Ref<ToggleTextButton> m_ToggleCameraDebug;
    engine::Ref<engine::UIButton> m_SkipTutorial;
    engine::Ref<TestScreen> m_TestScreen;
    engine::Ref<AchievementsDebugPanel> m_AchievementsScreen;
    // The guards found when the panel started.
    std::vector<engine::Ref<Character>> m_Guards;
    bool m_IsHidingHUD = false;
    // The scene's bindings of the plain buttons (each optional).
    engine::Ref<engine::UIButton> m_EscapeButton;
    engine::Ref<engine::UIButton> m_TestScreenButton;
    engine::Ref<engine::UIButton> m_MoneyButton;
    engine::Ref<engine::UIButton> m_HideHUDButton;
    engine::Ref<engine::UIButton> m_ShowHUDButton;
    engine::Ref<engine::UIButton> m_AchievementsButton;

    bool IsHidingHUD() const { return m_IsHidingHUD; }

    void OnSkipTutorial();
    void EscapePressed();
    void ShowTestHUD();
    void GivePlayerMoney();
    void HideHUD();
    void ShowHUD();
    void ShowAchievements();

    void Awake() override;
    void Start() override;

    static void DescribeFields(engine::FieldTable<DebugPanel>& f);

private:
    void SetUpGuards();
    void SetUpInputMode();
    void SetUpInteractMode();
    void SetUpCameraDebug();
    void SetCameraDebug(bool on);
    static bool OnTutorialMap();
};
