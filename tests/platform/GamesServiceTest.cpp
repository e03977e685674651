// The local and null games services: sign-in, answers a frame later, the file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/PreferenceStore.h"
#include "platform/GamesService.h"
#include "platform/LocalGamesService.h"

namespace {
using engine::Files;

// Exercises the games services through their asynchronous calls, with preferences and the service
// file kept in a scratch folder. A request is queued and its callback runs from Update() in a
// later frame, so the tests alternate frames and updates through Settle before they look at a
// result. SignIn wraps that for authentication, which comes before the reports that are meant to
// succeed. The user id and the choice of service come from preferences, so a test sets these
// before it creates or fetches a service.
class Service : public ::testing::Test {
protected:
    void SetUp() override { engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml"); }
    void TearDown() override { engine::PreferenceStore::SetFilePath(""); }
    std::unique_ptr<LocalGamesService> Local() {
        // Two calls give two services over the same file, which is how the tests stand in for a
        // second run of the game.
        return std::make_unique<LocalGamesService>(m_Dir / "GamesService.xml");
    }
    // Runs frames until the service has answered everything.
    void Settle(GamesService& s) {
        // The frame comes first, because an update in the same frame as the request answers
        // nothing.
        for (int i = 0; i < 3; ++i) {
            m_App.Frames(1);
            s.Update();
        }
    }
    bool SignIn(GamesService& s) {
        bool answer = false;
        // The lambda refers to a local, so the callback has to run before SignIn returns. If it
        // does not run at all, answer stays false and counts as a refusal.
        s.Authenticate([&](bool ok) { answer = ok; });
        Settle(s);
        return answer;
    }

    test::ScratchFolder m_Dir;
    test::TestApp m_App;
};

TEST_F(Service, AnswersComeInALaterFrame) {
    auto s = Local();
    int answers = 0;
    s->Authenticate([&](bool) { ++answers; });
    s->Update();
    EXPECT_EQ(answers, 0) << "never inside the call's frame";
    m_App.Frames(1);
    s->Update();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(s->IsAuthenticated());
    // With no user id in the preferences, the service falls back to this id and name.
    EXPECT_EQ(s->LocalUser().id, "local:1");
    EXPECT_EQ(s->LocalUser().name, "Player");
}

TEST_F(Service, KeepsTheHighestPercentAndTheBestScoreAcrossRuns) {
    {
        // The block ends this service, so the one after it can know the values from the file
        // alone.
        auto s = Local();
        ASSERT_TRUE(SignIn(*s));
        s->ReportProgress("ach.a", 50, nullptr);
        s->ReportProgress("ach.a", 20, nullptr);
        s->ReportScore("Escape.Vulmo", 1200, 9, nullptr);
        // The lower score is dropped as a whole: 1200 keeps its own 9 days, although 3 is the
        // smaller number.
        s->ReportScore("Escape.Vulmo", 900, 3, nullptr);
        Settle(*s);
        EXPECT_EQ(s->StoredPercent("ach.a"), 50.0);
    }
    auto s = Local();
    ASSERT_TRUE(SignIn(*s));
    EXPECT_EQ(s->StoredPercent("ach.a"), 50.0);
    GamesService::ScoreResult result;
    s->LoadScores({.boardId = "Escape.Vulmo"}, [&](const GamesService::ScoreResult& r) { result = r; });
    Settle(*s);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].value, 1200);
    EXPECT_EQ(result.rows[0].days, 9);
    EXPECT_EQ(result.rows[0].rank, 1);
    EXPECT_EQ(result.rows[0].userName, "Player");
    s->LoadScores({.boardId = "Escape.Vulmo", .scope = GamesService::UserScope::FriendsOnly},
                  [&](const GamesService::ScoreResult& r) { result = r; });
    Settle(*s);
    // result still held the one row of the first query, so an empty list also proves that the
    // second answer arrived.
    EXPECT_TRUE(result.rows.empty()) << "no friends";
}

TEST_F(Service, RefusedIdsAndTheNullServiceDoNotSignIn) {
    test::QuietLog quiet;
    // Spaces, slashes and angle brackets are refused. A colon is allowed, as the accepted id below
    // shows, yet ":::" is not enough by itself.
    for (const char* id : {"a b", "../x", "<x>", ":::", ""}) {
        engine::PreferenceStore::SetString("GamesService.UserId", id);
        auto s = Local();
        EXPECT_FALSE(SignIn(*s)) << id;
        // Starts true, so the false below must come from the callback: a report without sign-in is
        // answered, not silently dropped.
        bool reported = true;
        s->ReportProgress("ach.a", 100, [&](bool ok) { reported = ok; });
        Settle(*s);
        EXPECT_FALSE(reported);
    }
    engine::PreferenceStore::SetString("GamesService.UserId", "g:12.x-y_z");
    EXPECT_TRUE(SignIn(*Local()));

    engine::PreferenceStore::SetString("GamesService", "none");
    // Drops the installed service so that Current() chooses again, this time by the "none"
    // preference. The call at the end does the same for later tests.
    GamesService::Install(nullptr);
    GamesService& none = GamesService::Current();
    EXPECT_STREQ(none.Name(), "none");
    EXPECT_FALSE(SignIn(none));
    GamesService::Install(nullptr);
}

TEST_F(Service, AnUnreadableFileIsMovedAside) {
    test::QuietLog quiet;
    // XML cut off inside a tag. Sign-in still succeeds, the bad content is kept under .broken, and
    // the next report writes a new file under the old name.
    ASSERT_TRUE(Files::WriteText(m_Dir / "GamesService.xml", "<GamesService><User"));
    auto s = Local();
    ASSERT_TRUE(SignIn(*s));
    EXPECT_TRUE(Files::IsFile(m_Dir / "GamesService.xml.broken"));
    s->ReportProgress("ach.a", 10, nullptr);
    Settle(*s);
    std::string text;
    ASSERT_TRUE(Files::ReadText(m_Dir / "GamesService.xml", text));
    EXPECT_NE(text.find("ach.a"), std::string::npos);
}

}  // namespace
