// The current games service, its answer queue and the null service.
#include "platform/GamesService.h"

#include <cctype>

#include "engine/core/PreferenceStore.h"
#include "engine/core/Time.h"
#include "platform/LocalGamesService.h"

namespace {
// Holds the one current games service and delivers its answers through a queue. Current fills this
// slot on first use and Install replaces its content; services queue their replies with Answer,
// and Update runs those that are due. The null service reports failure by the same route, so
// callers need no separate path for it.
std::unique_ptr<GamesService>& Slot() {
    static std::unique_ptr<GamesService> service;
    return service;
}
}  // namespace

// The returned reference is good only until Install replaces the service, so callers should ask
// again rather than keep it.
GamesService& GamesService::Current() {
    std::unique_ptr<GamesService>& s = Slot();
    if (!s) s = Create(engine::PreferenceStore::GetString("GamesService", "local"));
    return *s;
}

void GamesService::Install(std::unique_ptr<GamesService> service) {
    Slot() = std::move(service);
}

std::unique_ptr<GamesService> GamesService::Create(const std::string& name) {
    if (name == "none") return std::make_unique<NullGamesService>();
    return std::make_unique<LocalGamesService>();
}

std::string GamesService::WithoutColons(const std::string& id) {
    std::string out;
    out.reserve(id.size());
    for (char c : id)
        if (c != ':') out += c;
    return out;
}

// Judges the id without its colons: "a:b-1" is tested as "ab-1" and accepted, while ":::" becomes
// empty and is refused.
bool GamesService::IsValidUserId(const std::string& id) {
    const std::string bare = WithoutColons(id);
    if (bare.empty()) return false;
    // The unsigned type matters: std::isalnum is undefined for negative values other than EOF,
    // which a plain char can hold for non-ASCII bytes.
    for (unsigned char c : bare) {
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

void GamesService::Answer(std::function<void()> answer) {
    m_Answers.Push(std::move(answer));
}

void GamesService::Update() {
    // AfterAnswers is skipped when no answer ran, so an override is not called on idle frames.
    if (m_Answers.RunDue() > 0) AfterAnswers();
}

// ---------------------------------------------------------------- null service

void NullGamesService::Authenticate(Callback done) {
    // An empty callback queues nothing, because calling an empty std::function later would throw.
    if (done) Answer([done] { done(false); });
}

void NullGamesService::LoadFriends(Callback done) {
    if (done) Answer([done] { done(false); });
}

void NullGamesService::ReportProgress(const std::string&, double, Callback done) {
    if (done) Answer([done] { done(false); });
}

void NullGamesService::ReportScore(const std::string&, int64_t, int, Callback done) {
    if (done) Answer([done] { done(false); });
}

void NullGamesService::LoadScores(const ScoreQuery&, std::function<void(const ScoreResult&)> done) {
    // A default ScoreResult already means failure: ok is false, there are no rows and total is 0.
    if (done) Answer([done] { done(ScoreResult{}); });
}

void NullGamesService::LoadAchievements(std::function<void(const std::vector<Progress>&)> done) {
    if (done) Answer([done] { done({}); });
}
