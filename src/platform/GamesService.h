// The games service: sign-in, the local user and friends, achievement and score reports, the
// service's own screens and score queries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnswerQueue.h"

// Every answer arrives as a callback run by Update in a later frame than the call, never inside
// it. One service is current for the run: chosen by the preference "GamesService" ("none" for
// NullGamesService, anything else for LocalGamesService) when first asked for; tests install
// their own.
class GamesService {
public:
    using Callback = std::function<void(bool)>;

    struct User {
        std::string id;
        std::string name;
        // A friend's avatar picture has arrived.
        bool avatarLoaded = false;
    };
    struct Score {
        std::string userId;
        std::string userName;
        int64_t value = 0;
        // When the score was reported ("YYYY-MM-DD"), and the days the escape took (-1: unknown).
        std::string date;
        int days = -1;
        int rank = 0;
    };
    enum class UserScope { Global, FriendsOnly };
    struct ScoreQuery {
        std::string boardId;
        UserScope scope = UserScope::Global;
        // Ranks from first (1-based), count rows.
        int first = 1;
        int count = 20;
        // Only the signed-in user's row.
        bool mineOnly = false;
    };
    struct ScoreResult {
        bool ok = false;
        std::vector<Score> rows;
        // Rows the board holds in that scope.
        int total = 0;
    };
    struct Progress {
        std::string id;
        double percent = 0.0;
    };

    virtual ~GamesService() = default;

    virtual const char* Name() const = 0;
    virtual void Authenticate(Callback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in user; empty fields when nobody is.
    virtual User LocalUser() const = 0;
    virtual void LoadFriends(Callback done) = 0;
    virtual std::vector<User> Friends() const = 0;
    // Percent 0 to 100.
    virtual void ReportProgress(const std::string& achievementId, double percent, Callback done) = 0;
    // days: the escape's days, kept with the score (-1 for none).
    virtual void ReportScore(const std::string& boardId, int64_t value, int days, Callback done) = 0;
    // The service's own screens; false when it has none to show (nobody signed in).
    virtual bool ShowAchievementsUI() = 0;
    virtual bool ShowLeaderboardUI() = 0;
    virtual void LoadScores(const ScoreQuery& query, std::function<void(const ScoreResult&)> done) = 0;
    // The signed-in user's progress of every achievement reported so far.
    virtual void LoadAchievements(std::function<void(const std::vector<Progress>&)> done) = 0;

    // Runs the answers queued in earlier frames.
    void Update();
    bool HasPendingAnswers() const { return !m_Answers.Empty(); }

    static GamesService& Current();
    // Makes service current (null: chosen again from the preference on the next Current).
    static void Install(std::unique_ptr<GamesService> service);
    static std::unique_ptr<GamesService> Create(const std::string& name);

    // A user id the service accepts: after its colons are removed, only letters, digits, "_", "-"
    // and ".", and not empty.
    static bool IsValidUserId(const std::string& id);
    static std::string WithoutColons(const std::string& id);

protected:
    // Queues an answer for a later frame.
    void Answer(std::function<void()> answer);
    // Runs after the answers of an Update.
    virtual void AfterAnswers() {}

private:
    AnswerQueue m_Answers;
};

// No games service: sign-in fails, reports are dropped (answered false), queries are empty.
class NullGamesService : public GamesService {
public:
    const char* Name() const override { return "none"; }
    void Authenticate(Callback done) override;
    bool IsAuthenticated() const override { return false; }
    User LocalUser() const override { return {}; }
    void LoadFriends(Callback done) override;
    std::vector<User> Friends() const override { return {}; }
    void ReportProgress(const std::string& achievementId, double percent, Callback done) override;
    void ReportScore(const std::string& boardId, int64_t value, int days, Callback done) override;
    bool ShowAchievementsUI() override { return false; }
    bool ShowLeaderboardUI() override { return false; }
    void LoadScores(const ScoreQuery& query, std::function<void(const ScoreResult&)> done) override;
    void LoadAchievements(std::function<void(const std::vector<Progress>&)> done) override;
};
