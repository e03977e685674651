// The local games service and its file.
#include "platform/LocalGamesService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/xml/XmlConvert.h"
#include "engine/xml/XmlDocument.h"
#include "framework/PlatformDataPath.h"
#include "platform/GamesServiceScreen.h"

namespace {
// Keeps achievement percents and scores per user in the table m_Users, backed by one XML file.
// Reports and queries hand their work to Answer, which tests m_SignedIn and calls EnsureLoaded
// before touching the table, so they need a successful Authenticate first. EnsureLoaded fills the
// table from disk once, through Parse. A better percent or score calls Changed, and AfterAnswers
// then writes the whole table through Text, so several changes answered together cost one write.
constexpr const char* kLog = "GamesService";

// The day is taken in UTC, so near midnight it can differ from the player's own calendar. A date
// such as "2026-12-28" needs 10 characters and a terminator, which fits in buf.
std::string Today() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}
}  // namespace

LocalGamesService::LocalGamesService() {
    const std::string folder = PlatformDataPath::Path();
    // Without a data folder m_Path stays empty. EnsureLoaded and Write both stop on an empty path,
    // so the records then live in memory only.
    if (!folder.empty()) m_Path = engine::Files::Join(folder, kFileName);
}

LocalGamesService::LocalGamesService(std::string path) : m_Path(std::move(path)) {}

GamesService::User LocalGamesService::LocalUser() const {
    return m_SignedIn ? m_User : User{};
}

void LocalGamesService::Authenticate(Callback done) {
    const std::string id = engine::PreferenceStore::GetString("GamesService.UserId", "local:1");
    const std::string name = engine::PreferenceStore::GetString("GamesService.UserName", "Player");
    const bool ok = IsValidUserId(id);
    if (!ok)
        engine::Log::Error(
            "the user id in GamesService.UserId is refused: letters, digits, \"_\", \"-\", \".\" and \":\" "
            "only",
            kLog);
    // The preferences are read at the call and carried by value, but the sign-in state changes
    // only when the answer runs. A refused id also signs out a user who was signed in before,
    // because both members are assigned either way.
    Answer([this, ok, id, name, done] {
        m_SignedIn = ok;
        m_User = ok ? User{id, name} : User{};
        if (ok) {
            // Loading has to come before the record is touched: Parse clears the table it fills,
            // so a name stored first would be lost.
            EnsureLoaded();
            // This creates the record of a new user. It does not call Changed, so a new name
            // reaches the file with the next better percent or score.
            m_Users[id].name = name;
        }
        if (done) done(ok);
    });
}

bool LocalGamesService::ShowAchievementsUI() {
    return m_SignedIn && GamesServiceScreen::Open(GamesServiceScreen::Kind::Achievements);
}

bool LocalGamesService::ShowLeaderboardUI() {
    return m_SignedIn && GamesServiceScreen::Open(GamesServiceScreen::Kind::Leaderboards);
}

void LocalGamesService::LoadFriends(Callback done) {
    Answer([this, done] {
        if (done) done(m_SignedIn);
    });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, Callback done) {
    Answer([this, achievementId, percent, done] {
        // The sign-in is tested when the answer runs, not when the report is made.
        if (!m_SignedIn || achievementId.empty()) {
            if (done) done(false);
            return;
        }
        EnsureLoaded();
        const double clamped = std::clamp(percent, 0.0, 100.0);
        auto& achievements = m_Users[m_User.id].achievements;
        auto it = achievements.find(achievementId);
        // Only a rise is stored. With 40 held, a report of 25 changes nothing and queues no write,
        // while 250 is clamped to 100 and stored. A first report is stored even at 0, after which
        // StoredPercent gives 0 instead of -1. The caller gets true in all these cases.
        if (it == achievements.end() || clamped > it->second) {
            achievements[achievementId] = clamped;
            Changed();
        }
        if (done) done(true);
    });
}

void LocalGamesService::ReportScore(const std::string& boardId, int64_t value, int days, Callback done) {
    Answer([this, boardId, value, days, done] {
        if (!m_SignedIn || boardId.empty()) {
            if (done) done(false);
            return;
        }
        EnsureLoaded();
        auto& scores = m_Users[m_User.id].scores;
        auto it = scores.find(boardId);
        // An equal score is not better, so the earlier date and days stay. A first score is stored
        // whatever its value, negative ones included.
        if (it == scores.end() || value > it->second.value) {
            scores[boardId] = Entry{value, Today(), days};
            Changed();
        }
        if (done) done(true);
    });
}

void LocalGamesService::LoadScores(const ScoreQuery& query, std::function<void(const ScoreResult&)> done) {
    Answer([this, query, done] {
        ScoreResult result;
        result.ok = m_SignedIn;
        // For a scope other than Global the result has no rows, yet ok still reports the sign-in.
        if (m_SignedIn && query.scope == UserScope::Global) {
            EnsureLoaded();
            std::vector<Score> all;
            for (const auto& [id, record] : m_Users) {
                auto it = record.scores.find(query.boardId);
                if (it == record.scores.end()) continue;
                all.push_back({id, record.name, it->second.value, it->second.date, it->second.days, 0});
            }
            // The map lists users by id and the sort is stable, so equal scores stay in id order
            // and the ranking is the same on each call. Scores of 50, 90 and 70 get the ranks 3, 1
            // and 2; tied users get successive ranks, not a shared one.
            std::stable_sort(all.begin(), all.end(),
                             [](const Score& a, const Score& b) { return a.value > b.value; });
            for (size_t i = 0; i < all.size(); ++i) all[i].rank = static_cast<int>(i) + 1;
            // Filtering comes after ranking, so the user's row keeps its place on the full board.
            // A user ranked 2 of 3 comes back as one row with rank 2 and a total of 1.
            if (query.mineOnly) std::erase_if(all, [this](const Score& s) { return s.userId != m_User.id; });
            result.total = static_cast<int>(all.size());
            // query.first counts from 1 and smaller values are raised to 1. With first 3, count 5
            // and 4 rows, r runs over 3 and 4 and takes all[2] and all[3].
            const int first = std::max(query.first, 1);
            for (int r = first; r < first + query.count && r <= result.total; ++r)
                result.rows.push_back(all[r - 1]);
        }
        if (done) done(result);
    });
}

void LocalGamesService::LoadAchievements(std::function<void(const std::vector<Progress>&)> done) {
    Answer([this, done] {
        std::vector<Progress> out;
        if (m_SignedIn) {
            EnsureLoaded();
            for (const auto& [id, percent] : m_Users[m_User.id].achievements) out.push_back({id, percent});
        }
        if (done) done(out);
    });
}

// Reads the table directly instead of going through Answer, so a reported percent shows up here
// only once its own answer has run.
double LocalGamesService::StoredPercent(const std::string& achievementId) {
    if (!m_SignedIn) return -1.0;
    EnsureLoaded();
    const auto& achievements = m_Users[m_User.id].achievements;
    auto it = achievements.find(achievementId);
    return it == achievements.end() ? -1.0 : it->second;
}

// ---------------------------------------------------------------- the file

bool LocalGamesService::Parse(std::string text, Users& users, std::string& reason) {
    engine::XmlDocument doc;
    engine::SourceError error;
    if (!doc.LoadString(std::move(text), kFileName, error)) {
        reason = error.ToString();
        return false;
    }
    if (std::string(doc.DocumentElement().name()) != "GamesService") {
        reason = "its root is not GamesService";
        return false;
    }
    // The table is cleared only after the text has loaded and the root has matched, so a refused
    // text leaves the caller's users as they were.
    users.clear();
    for (pugi::xml_node u : doc.DocumentElement().children("User")) {
        const std::string id = u.attribute("id").value();
        // A user with a refused id is skipped along with everything below it; the rest of the file
        // is still read.
        if (!IsValidUserId(id)) continue;
        // Two User elements with the same id share one record: the later name replaces the earlier
        // one, and so does a repeated achievement or board.
        Record& r = users[id];
        r.name = u.attribute("name").value();
        for (pugi::xml_node a : u.children("Achievement")) {
            const std::string aid = a.attribute("id").value();
            const double percent = a.attribute("percent").as_double(0.0);
            // The finite test is needed because a NaN passes through clamp unchanged. So "250"
            // becomes 100, while an infinite percent becomes 0, not 100.
            if (!aid.empty())
                r.achievements[aid] = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
        }
        for (pugi::xml_node s : u.children("Score")) {
            const std::string board = s.attribute("board").value();
            if (board.empty()) continue;
            // Missing attributes fall back to a value of 0, an empty date and -1 days, the same
            // defaults as Entry has.
            r.scores[board] = Entry{s.attribute("value").as_llong(0), s.attribute("date").value(),
                                    s.attribute("days").as_int(-1)};
        }
    }
    return true;
}

// Users, achievements and boards come out in key order because they are held in maps, so equal
// tables give equal text. The version attribute is written, but Parse does not look at it.
std::string LocalGamesService::Text(const Users& users) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("GamesService");
    root.append_attribute("version") = 1;
    for (const auto& [id, record] : users) {
        pugi::xml_node u = root.append_child("User");
        u.append_attribute("id") = id.c_str();
        u.append_attribute("name") = record.name.c_str();
        for (const auto& [aid, percent] : record.achievements) {
            pugi::xml_node a = u.append_child("Achievement");
            a.append_attribute("id") = aid.c_str();
            a.append_attribute("percent") = engine::XmlConvert::ToString(static_cast<float>(percent)).c_str();
        }
        for (const auto& [board, e] : record.scores) {
            pugi::xml_node s = u.append_child("Score");
            s.append_attribute("board") = board.c_str();
            s.append_attribute("value") = static_cast<long long>(e.value);
            s.append_attribute("date") = e.date.c_str();
            s.append_attribute("days") = e.days;
        }
    }
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

// The result is a cleaned copy, not an echo: entries Parse skips are gone, percents are within 0
// to 100 and the order is by key. On failure out is left untouched.
bool LocalGamesService::RoundTrip(std::string text, std::string& out) {
    Users users;
    std::string reason;
    if (!Parse(std::move(text), users, reason)) return false;
    out = Text(users);
    return true;
}

void LocalGamesService::EnsureLoaded() {
    if (m_Loaded) return;
    // Set before the attempt, so neither a missing nor an unreadable file is tried again by this
    // instance.
    m_Loaded = true;
    // A file that does not exist yet is the normal first run: the table stays empty and nothing is
    // logged.
    if (m_Path.empty() || !engine::Files::IsFile(m_Path)) return;
    std::string text, reason;
    // Both steps fill the same reason, so the log line below tells whether the reading or the
    // parsing failed.
    if (!engine::Files::ReadText(m_Path, text, engine::XmlDocument::kMaxBytes, &reason) ||
        !Parse(std::move(text), m_Users, reason)) {
        m_Users.clear();
        const std::string aside = m_Path + kBrokenSuffix;
        std::string moveError;
        if (engine::Files::Rename(m_Path, aside, &moveError)) {
            engine::Log::Error("\"" + m_Path + "\" cannot be read (" + reason + "); kept as \"" + aside +
                                   "\", starting afresh",
                               kLog);
        } else {
            // The unreadable file is still at m_Path, and a write would replace it. Reports go on
            // working in memory while Write refuses.
            m_WritesBlocked = true;
            engine::Log::Error("\"" + m_Path + "\" cannot be read (" + reason + ") nor moved aside (" +
                                   moveError + "); it will not be written in this run",
                               kLog);
        }
    }
}

void LocalGamesService::Changed() {
    m_WriteQueued = true;
}

void LocalGamesService::AfterAnswers() {
    Write();
}

bool LocalGamesService::Write() {
    if (!m_WriteQueued) return true;
    // Cleared before the attempt, so a failing write is logged once per change and not again after
    // each batch of answers. The next Changed queues the whole table, earlier changes included.
    m_WriteQueued = false;
    if (m_WritesBlocked || m_Path.empty()) return false;
    std::string error;
    // A bare file name has an empty parent path, and then there is no folder to create. Otherwise
    // the folder must exist before the text is written, and a failure there skips the write.
    const std::string folder = std::filesystem::path(m_Path).parent_path().string();
    if ((!folder.empty() && !engine::Files::CreateFolders(folder, &error)) ||
        !engine::Files::WriteText(m_Path, Text(m_Users), &error)) {
        engine::Log::Error("\"" + m_Path + "\" was not written: " + error, kLog);
        return false;
    }
    return true;
}
