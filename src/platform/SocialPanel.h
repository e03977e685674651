// Dresses a menu's games-service buttons with the service's badges.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

// Each time it is enabled: the two buttons' icons and the service's badge (turned by -45 degrees)
// get their sprites, the leaderboard button is shown, and its sprite is turned off for a frame so
// that it is drawn again. The buttons' actions belong to the screen that holds them.
class SocialPanel : public engine::Component {
public:
    static constexpr const char* kLeaderboardsBadge = "ic_play_games_badge_leaderboards_white";
    static constexpr const char* kAchievementsBadge = "ic_play_games_badge_achievements_white";
    static constexpr const char* kPlatformBadge = "ic_play_games_badge_green";

    engine::Ref<engine::UIButton> m_LeaderBoardButton;
    engine::Ref<engine::UIButton> m_AchievementsButton;
    engine::Ref<engine::UISprite> m_LeaderBoardButtonIcon;
    engine::Ref<engine::UISprite> m_AchievementsButtonIcon;
    engine::Ref<engine::UISprite> m_Background;
    engine::Ref<engine::UISprite> m_PlatformIcon;

    void OnEnable() override;
    static void DescribeFields(engine::FieldTable<SocialPanel>& f);

private:
    engine::Routine RedrawLeaderBoardButton();
};
