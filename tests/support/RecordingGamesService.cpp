// The recording games service.
#include "RecordingGamesService.h"

#include <algorithm>
#include <memory>

namespace test {

// The raw pointer is taken before the move hands ownership over, and is valid only as long as
// GamesService keeps the fake.
RecordingGamesService* RecordingGamesService::Install() {
    auto fake = std::make_unique<RecordingGamesService>();
    RecordingGamesService* raw = fake.get();
    GamesService::Install(std::move(fake));
    return raw;
}

void RecordingGamesService::Authenticate(Callback done) {
    // signInSucceeds is read when the answer runs, so a test may still change it after the call. A
    // refused sign-in also clears an earlier one.
    Answer([this, done] {
        signedIn = signInSucceeds;
        if (done) done(signedIn);
    });
}

void RecordingGamesService::SignInNow(const std::string& id, const std::string& name) {
    user = {id, name};
    signedIn = true;
}

void RecordingGamesService::LoadFriends(Callback done) {
    Answer([this, done] {
        if (done) done(signedIn);
    });
}

void RecordingGamesService::ReportProgress(const std::string& achievementId, double percent, Callback done) {
    // The report is recorded at once, even when signed out, and only the callback waits for the
    // answer.
    progress.push_back({achievementId, percent});
    Answer([done] {
        if (done) done(true);
    });
}

void RecordingGamesService::ReportScore(const std::string& boardId, int64_t value, int days, Callback done) {
    scores.push_back({boardId, value, days});
    Answer([this, done] {
        if (done) done(scoreReportsSucceed);
    });
}

void RecordingGamesService::LoadScores(const ScoreQuery& query,
                                       std::function<void(const ScoreResult&)> done) {
    queries.push_back(query);
    // Whether the board fails is settled at the call, but scoreAnswer is read at delivery, so
    // later changes to it still count. A failing board gets a default ScoreResult.
    const bool fails =
        std::find(failingBoards.begin(), failingBoards.end(), query.boardId) != failingBoards.end();
    Answer([this, done, fails] {
        if (done) done(fails ? ScoreResult{} : scoreAnswer);
    });
}

void RecordingGamesService::LoadAchievements(std::function<void(const std::vector<Progress>&)> done) {
    Answer([this, done] {
        if (done) done(achievementAnswer);
    });
}

// Repeated reports are all kept, so a test can check the steps as well as the last value.
std::vector<double> RecordingGamesService::PercentsOf(const std::string& id) const {
    std::vector<double> out;
    for (const ProgressReport& r : progress)
        if (r.id == id) out.push_back(r.percent);
    return out;
}

}  // namespace test
