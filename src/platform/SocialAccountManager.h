// The games service and the social network, as far as the game asks them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "platform/GamesService.h"

// One for the run: the first created keeps its object across scene loads and runs the games
// service's and the poster's answers every frame; a later copy stays in its scene, idle. Once the
// profile has loaded it signs in by itself, unless the player's last attempt failed
// ("PlayGamesAutoSignIn" 0); every sign-in answer reloads the statistics under the user's id.
// Logs never name the user: "(local user)" stands in for name and id.
class SocialAccountManager : public engine::Component {
public:
    using PostCallback = std::function<void(bool)>;
    using LoginHandler = std::function<void(const std::string&)>;

    enum class DownloadingState : int32_t { none = 0, inProgress = 1, success = 2, failed = 3 };

    // A friends-only board kept for a screen that shows friends' scores.
    struct Leaderboard {
        GamesService::ScoreQuery query;
        std::vector<GamesService::Score> scores;
        const std::string& id() const { return query.boardId; }
    };

    static constexpr float kRefreshSeconds = 300.0f;
    static constexpr int kCachedRows = 20;

    static SocialAccountManager* instance() { return m_theInstance; }
    static const char* sPlayGamesSigninKey() { return "PlayGamesAutoSignIn"; }

    static inline engine::Event<> m_FriendsUpdated;
    static inline engine::Event<> m_LeaderboardsUpdated;
    static inline engine::Event<> m_AvatarsUpdated;

    // Drops the handlers of the three events (a fresh run).
    static void ResetStatics();

    // The games service of the preference "GamesService" becomes the one asked.
    void Initialise();
    // Asks the games service to sign the local user in; the answer goes to OnAuthenticate.
    void AuthenticateUser();
    // Keeps the user's id (or clears it), remembers whether to sign in by itself next time and
    // reloads the statistics under the id.
    void OnAuthenticate(bool bSuccess);
    bool IsSignedIn() const { return IsLocalPlayerAuthenticated(); }
    bool IsLocalPlayerAuthenticated() const;
    // The signed-in user's games-service id without its colons; empty when nobody is signed in.
    std::string GetLocalPlayerId() const;
    std::string GetLocalPlayerName() const;
    // The local user or a friend with that id; none while signed out.
    std::optional<GamesService::User> GetUser(const std::string& userId) const;
    // The service's screens when signed in, else a sign-in.
    void ShowAchievementUI();
    void ShowLeaderboardUI();

    // Posts the score to the map's board and, once that succeeded, the days to its escape-time
    // board; nothing while signed out or for a map the list does not hold.
    void ReportScore(int mapID, int64_t score, int daysTaken);
    // The cached board's entry of the user keeps the higher of its score and this one.
    void SaveNewLeaderboardScores(const std::string& boardId, int64_t score);
    Leaderboard* GetLeaderboard(int index);
    int CachedLeaderboardCount() const { return static_cast<int>(m_Leaderboards.size()); }
    bool IsUpdatingLeaderboards() const { return m_UpdatingLeaderboards; }
    bool IsUpdatingFriends() const { return m_UpdatingFriends; }

    // Refresh routines for a screen of friends' scores (nothing in the game starts them).
    engine::Routine UpdateFriends();
    engine::Routine RetrieveAvatars();
    engine::Routine UpdateAllLeaderboards();
    engine::Routine UpdateLeaderboard(std::string boardId, float delay);

    bool CheckForOfficalTwitterApp();
    // Nothing for an empty status; otherwise through the social network's own app when it is
    // there, else the poster (after its login when not logged in). callback answers the poster's
    // outcome in a later frame and stays set until the next post or ClearSocialCallback.
    void PostTwitterUpdate(const std::string& status, const std::vector<uint8_t>& image,
                           const std::string& pathToImage, PostCallback replyCallback);
    void ClearSocialCallback() { socialReplyCallback = nullptr; }
    void ResetTwitter();
    void ForceLogout();
    bool HasPendingLoginHandler() const { return TwitterLoginhandlerCachedAction != 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Reply(bool ok);
    void OnFailedTwitterLogin(const std::string& error);
    void TwitterManager_requestDidFinishEvent(const std::string& result);
    void TwitterManager_requestDidFailEvent(const std::string& error);
    void TwitterManager_loginSucceededEvent(const std::string& userName);
    static void PostNow(const std::string& status, const std::vector<uint8_t>& image,
                        const std::string& path);
    Leaderboard* FindLeaderboard(const std::string& boardId);
    static GamesService::ScoreQuery FriendsQuery(const std::string& boardId);
    void ReportDays(const std::string& boardId, int daysTaken);
    int FriendsWithoutAvatar() const;

    static inline SocialAccountManager* m_theInstance = nullptr;
    bool m_PendingAuthenticate = false;
    std::string m_LocalUserId;
    bool m_UpdatingLeaderboards = false;
    bool m_UpdatingFriends = false;
    std::vector<Leaderboard> m_Leaderboards;
    bool m_HasTwitterAppInstalled = false;
    PostCallback socialReplyCallback;
    // The poster's login-succeeded handler that posts after a login; 0 for none.
    engine::EventKey TwitterLoginhandlerCachedAction = 0;
    std::vector<engine::EventKey> m_PosterHandlers;
};
