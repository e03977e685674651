// The desktop games service: a local user, with achievements and scores kept in a file.
#pragma once

#include <map>
#include <string>

#include "platform/GamesService.h"

// The file is "GamesService.xml" in the data folder, plain XML:
//   <GamesService version="1">
//     <User id="local:1" name="Player">
//       <Achievement id="ach.escape.vulmo" percent="100" />
//       <Score board="Escape.Vulmo" value="1840" date="2026-12-28" days="12" />
//     </User>
//   </GamesService>
// Per user it keeps the highest percent of each achievement and the best (highest) score of each
// board with its date and days. It is read when first needed and written atomically after the
// answers of a frame changed it. A file that cannot be read is moved aside to
// "GamesService.xml.broken" (logged) and the service starts afresh; when it cannot be moved aside
// nothing is written in this run, so the file is never lost.
//
// The user comes from the preferences "GamesService.UserId" (default "local:1") and
// "GamesService.UserName" ("Player"); an id that IsValidUserId refuses makes sign-in fail (logged).
// There are no friends.
class LocalGamesService : public GamesService {
public:
    static constexpr const char* kFileName = "GamesService.xml";
    static constexpr const char* kBrokenSuffix = ".broken";

    LocalGamesService();
    // Keeps its file at path instead of the data folder's.
    explicit LocalGamesService(std::string path);

    const char* Name() const override { return "local"; }
    void Authenticate(Callback done) override;
    bool IsAuthenticated() const override { return m_SignedIn; }
    User LocalUser() const override;
    void LoadFriends(Callback done) override;
    std::vector<User> Friends() const override { return {}; }
    void ReportProgress(const std::string& achievementId, double percent, Callback done) override;
    void ReportScore(const std::string& boardId, int64_t value, int days, Callback done) override;
    // The title scene's screens, while signed in.
    bool ShowAchievementsUI() override;
    bool ShowLeaderboardUI() override;
    void LoadScores(const ScoreQuery& query, std::function<void(const ScoreResult&)> done) override;
    void LoadAchievements(std::function<void(const std::vector<Progress>&)> done) override;

    // The file's text read and written again; false when it cannot be read as the service's file.
    static bool RoundTrip(std::string text, std::string& out);

    // The stored percent of an achievement for the signed-in user; -1 when none.
    double StoredPercent(const std::string& achievementId);
    const std::string& FilePath() const { return m_Path; }

protected:
    void AfterAnswers() override;

private:
    struct Entry {
        int64_t value = 0;
        std::string date;
        int days = -1;
    };
    struct Record {
        std::string name;
        std::map<std::string, double> achievements;
        std::map<std::string, Entry> scores;
    };

    using Users = std::map<std::string, Record>;
    static bool Parse(std::string text, Users& users, std::string& reason);
    static std::string Text(const Users& users);
    void EnsureLoaded();
    // Writes the file when a change is waiting; false (logged) when the write failed.
    bool Write();
    void Changed();

    std::string m_Path;
    bool m_Loaded = false;
    bool m_WritesBlocked = false;
    bool m_WriteQueued = false;
    bool m_SignedIn = false;
    User m_User;
    Users m_Users;
};
