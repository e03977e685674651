// The developers' achievement tester.
#include "platform/AchievementsDebugPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "platform/AchievementsManager.h"
#include "platform/StatSystem.h"

// Lets a button complete the achievement named in m_TestAchievement: the name is looked up in
// StatSystem, and the entry found is handed to AchievementsManager to report.
ENGINE_REGISTER_COMPONENT(AchievementsDebugPanel)

void AchievementsDebugPanel::DescribeFields(engine::FieldTable<AchievementsDebugPanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_UICamera);
    ENGINE_FIELD(f, m_UnlockButton);
    ENGINE_FIELD(f, m_TestAchievement);
}

void AchievementsDebugPanel::Awake() {
    SimplePanel::Awake();
    // The name is read at the moment of the click, so a later change to m_TestAchievement takes
    // effect without wiring the button again.
    if (m_UnlockButton) m_UnlockButton->SetOnClick([this] { UnlockAchievement(m_TestAchievement); }, this);
}

void AchievementsDebugPanel::UnlockAchievement(const std::string& name) {
    engine::Log::Info("Unlocking achievement: " + name, "AchievementsDebugPanel");
    StatSystem* stats = StatSystem::TheInstance();
    StatSystem::Achievement* achievement = stats ? stats->FindAchievement(name) : nullptr;
    // A StatSystem that does not exist yet ends here too, with the same message as an unknown
    // name.
    if (!achievement) {
        engine::Log::Info("No achivement found with ID: " + name, "AchievementsDebugPanel");
        return;
    }
    if (AchievementsManager* manager = AchievementsManager::instance())
        manager->CompleteAchievement(*achievement);
}

void AchievementsDebugPanel::ResetAchievements() {
    engine::Log::Info("Reseting achievements", "AchievementsDebugPanel");
}
