// A games service for tests: signs in as a scripted user, records every report, answers queries
// from scripted scores; answers come a frame later, as the real ones do.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/GamesService.h"

namespace test {

class RecordingGamesService : public GamesService {
public:
    struct ProgressReport {
        std::string id;
        double percent;
    };
    struct ScoreReport {
        std::string board;
        int64_t value;
        int days;
    };

    // Installs a new fake as the current service and returns it (owned by GamesService).
    static RecordingGamesService* Install();

    const char* Name() const override { return "recording"; }
    void Authenticate(Callback done) override;
    bool IsAuthenticated() const override { return signedIn; }
    User LocalUser() const override { return signedIn ? user : User{}; }
    void LoadFriends(Callback done) override;
    std::vector<User> Friends() const override { return friends; }
    void ReportProgress(const std::string& achievementId, double percent, Callback done) override;
    void ReportScore(const std::string& boardId, int64_t value, int days, Callback done) override;
    bool ShowAchievementsUI() override { return ++screensShown, signedIn; }
    bool ShowLeaderboardUI() override { return ++screensShown, signedIn; }
    void LoadScores(const ScoreQuery& query, std::function<void(const ScoreResult&)> done) override;
    void LoadAchievements(std::function<void(const std::vector<Progress>&)> done) override;

    // Signs in (or out) at once, without a callback.
    void SignInNow(const std::string& id, const std::string& name = "Tester");
    void SignOutNow() { signedIn = false; }
    // Reports of one achievement id, in order.
    std::vector<double> PercentsOf(const std::string& id) const;

    User user{"test:1", "Tester"};
    bool signInSucceeds = true;
    bool signedIn = false;
    std::vector<User> friends;
    std::vector<ProgressReport> progress;
    std::vector<ScoreReport> scores;
    std::vector<ScoreQuery> queries;
    // The answer to every LoadScores (failed for a board in failingBoards).
    ScoreResult scoreAnswer{true, {}, 0};
    std::vector<std::string> failingBoards;
    bool scoreReportsSucceed = true;
    std::vector<Progress> achievementAnswer;
    int screensShown = 0;
};

}  // namespace test
