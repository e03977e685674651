// The older single-achievement manager with per-user save states. Nothing in the game starts it:
// created, it only registers itself and keeps its object across scene loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/GamesService.h"

// Profile keys: "PreviousUserID"; the state of the achievement for a user under user id +
// achievement id (an AchievementSaveState); the offline state under the bare achievement id; and
// a marker 1 under the bare user id.
class AchievementsManager_v1 : public engine::Component {
public:
    enum AchievementEnum : int { INVALID_ACHIEVEMENT = -1, EscapeArtist = 0, count = 1 };
    enum AchievementSaveState : int { INVALID_SAVESATE = -1, Incomplete = 0, Pending = 1, Complete = 2 };

    static constexpr const char* kPreviousUserID = "PreviousUserID";
    static constexpr float kCheckInterval = 3.0f;

    AchievementsManager_v1();

    static AchievementsManager_v1* instance() { return s_Instance; }

    void Initialise();
    engine::Routine SaveCheck();
    engine::Routine UpdateAchievements();
    void GiveNewUserAchievements();
    void OnAchievementsLoaded(const std::vector<GamesService::Progress>& achievements);
    void CompleteAchievement(AchievementEnum achievement);
    bool IsAchievementComplete(AchievementEnum achievement) const;
    void SubmitAchievement(AchievementEnum achievement);
    void OnAchievementSubmitted(bool bSuccess);
    void UpdateGCPercentage(AchievementEnum achievement, float currentProgress, float targetMaxValue);

    std::string SaveGetString(const std::string& key, const std::string& Default) const;
    int SaveGetInt(const std::string& key, int Default) const;
    float SaveGetFloat(const std::string& key, float Default) const;
    void SaveSetString(const std::string& key, const std::string& value);
    void SaveSetInt(const std::string& key, int value);
    void SaveSetFloat(const std::string& key, float value);
    void LoadAchievementData() {}
    void SavePersistantData() {}
    static void AchievementLog(const std::string&) {}

    // The user's saved state of the one achievement (default -1).
    int UserState() const;
    bool IsWaiting() const { return m_bAchievementWaiting; }
    bool IsSubmitting() const { return m_bSubmittingAchievement; }
    bool IsUpdating() const { return m_bCurrentlyUpdatingAchievements; }
    const std::string& PreviousUserID() const { return m_sPreviousUserID; }

    std::vector<std::string> m_sAchievementIDs;
    std::vector<std::string> m_sHumanAchievement;

    void Awake() override;
    void OnDestroy() override;

private:
    std::string UserKey() const;

    static inline AchievementsManager_v1* s_Instance = nullptr;
    std::string m_sPreviousUserID;
    bool m_bCurrentlyUpdatingAchievements = false;
    bool m_bSubmittingAchievement = false;
    bool m_bAchievementWaiting = false;
    bool m_bSaveCheckInProgress = false;
    AchievementEnum m_eCurrentlySubmittingAchievement = INVALID_ACHIEVEMENT;
};
