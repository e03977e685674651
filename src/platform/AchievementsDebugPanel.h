// The developers' achievement tester: completes an achievement by name.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "input_ui/SimplePanel.h"

// Nothing in normal play opens it. Its button completes m_TestAchievement.
class AchievementsDebugPanel : public SimplePanel {
public:
    engine::Ref<engine::UICamera> m_UICamera;
    engine::Ref<engine::UIButton> m_UnlockButton;
    // The name of the achievement the button completes.
    std::string m_TestAchievement;

    // Logs the name; an unknown name is logged and nothing is reported.
    void UnlockAchievement(const std::string& name);
    // Only logs: the games service keeps its achievements.
    void ResetAchievements();

    void Awake() override;
    void Start() override {}

    static void DescribeFields(engine::FieldTable<AchievementsDebugPanel>& f);
};
