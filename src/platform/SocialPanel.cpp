// The games-service badges on a menu's buttons.
#include "platform/SocialPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Sets the badge sprites whenever the panel is enabled, skipping icons that are not assigned, and
// then starts a coroutine that finishes the leaderboard button's redraw one frame later.
ENGINE_REGISTER_COMPONENT(SocialPanel)

void SocialPanel::DescribeFields(engine::FieldTable<SocialPanel>& f) {
    ENGINE_FIELD(f, m_LeaderBoardButton);
    ENGINE_FIELD(f, m_AchievementsButton);
    ENGINE_FIELD(f, m_LeaderBoardButtonIcon);
    ENGINE_FIELD(f, m_AchievementsButtonIcon);
    ENGINE_FIELD(f, m_Background);
    ENGINE_FIELD(f, m_PlatformIcon);
}

void SocialPanel::OnEnable() {
    if (m_LeaderBoardButtonIcon) m_LeaderBoardButtonIcon->SetSpriteName(kLeaderboardsBadge);
    if (m_AchievementsButtonIcon) m_AchievementsButtonIcon->SetSpriteName(kAchievementsBadge);
    if (m_PlatformIcon) {
        m_PlatformIcon->GetTransform()->SetLocalRotation(-45.0f);
        m_PlatformIcon->SetSpriteName(kPlatformBadge);
    }
    // The icons above are set even without a leaderboard button; just the showing and the redraw
    // need it.
    if (!m_LeaderBoardButton) return;
    m_LeaderBoardButton->GetGameObject()->SetActive(true);
    StartCoroutine(RedrawLeaderBoardButton());
}

// Ends at once when the button has no sprite, leaving nothing switched off.
engine::Routine SocialPanel::RedrawLeaderBoardButton() {
    engine::UISprite* sprite = m_LeaderBoardButton
                                   ? m_LeaderBoardButton->GetGameObject()->GetComponent<engine::UISprite>()
                                   : nullptr;
    if (!sprite) co_return;
    sprite->SetEnabled(false);
    co_await engine::NextFrame{};
    // Looked up again instead of reusing sprite, because the button or its sprite may have gone
    // while the coroutine waited.
    if (engine::UISprite* again = m_LeaderBoardButton
                                      ? m_LeaderBoardButton->GetGameObject()->GetComponent<engine::UISprite>()
                                      : nullptr)
        again->SetEnabled(true);
}
