// The games service and the social network, as far as the game asks them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// One for the run: the first created keeps its object across scene loads; a later copy stays in
// its scene. The instance runs the games service's answers every frame. Once the profile has
// loaded it hands the statistics their first load (AchievementsManager::Initialise); nothing signs
// in by itself yet, AuthenticateUser does. Scores are not reported yet; a post is answered false
// one frame later, never inside the call (no social network is set up).
class SocialAccountManager : public engine::Component {
public:
    using PostCallback = std::function<void(bool)>;

    static SocialAccountManager* instance() { return s_Instance; }

    bool IsSignedIn() const { return IsLocalPlayerAuthenticated(); }
    bool IsLocalPlayerAuthenticated() const;
    // The signed-in user's games-service id without its colons; empty when nobody is signed in.
    std::string GetLocalPlayerId() const;
    std::string GetLocalPlayerName() const;
    // Asks the games service to sign the local user in; the answer goes to OnAuthenticate.
    void AuthenticateUser();
    // Keeps the user's id (or clears it) and reloads the statistics under it.
    void OnAuthenticate(bool bSuccess);
    // Posts the score, and the days taken on success, to the map's leaderboards when signed in.
    void ReportScore(int mapID, int score, int daysTaken);
    // Nothing for an empty status; otherwise the callback (when given) answers in a later frame.
    void PostTwitterUpdate(const std::string& status, const std::vector<uint8_t>& image,
                           const std::string& imagePath, PostCallback callback);
    void ResetTwitter() {}
    // Forgets the reply callback of a post still waiting.
    void ForgetPostCallback() { m_PendingCallback = nullptr; }
    int PostsMade() const { return m_PostsMade; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline SocialAccountManager* s_Instance = nullptr;
    std::string m_LocalUserId;
    bool m_PendingFirstLoad = true;
    PostCallback m_PendingCallback;
    int m_AnswerFrame = -1;
    int m_PostsMade = 0;
};
