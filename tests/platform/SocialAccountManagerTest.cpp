// The account manager over fakes of the games service, the poster and the platform bridge:
// sign-in and its memory, score reports and the friends-only cache, the refresh routines and the
// three ways a post goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingGamesService.h"
#include "RecordingPoster.h"
#include "ScratchFolder.h"
#include "ScriptedBridge.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Time.h"
#include "framework/ExtendedSave.h"
#include "platform/AchievementsManager.h"
#include "platform/SocialAccountManager.h"
#include "platform/StatSystem.h"
#include "world/MapsConfiguration.h"

namespace {

using Kind = test::RecordingPoster::Kind;

class Social : public ::testing::Test {
protected:
    // The data folder and the preference file are redirected before Start, because the app and the
    // profile created there have to work in the scratch folder from the beginning.
    void SetUp() override {
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        // The sink captures this fixture, so it must be removed before the fixture goes; TearDown
        // does that with the id kept here.
        m_Sink = engine::Log::AddSink([this](const engine::LogEntry& e) { logs.push_back(e.message); });
        Start();
    }
    // One run of the game: a fresh app with the profile of the folder.
    void Start() {
        // Ends the old app first. The assignment below would otherwise build the new app while the
        // old one still exists, and two would be alive at once.
        m_App.reset();
        m_App = std::make_unique<test::TestApp>(0.25);
        // The fakes go in after the app and before the account manager's component, which is to
        // work against them. The fixture's pointers are replaced at each Start, so a test must not
        // keep a copy of one from the run before.
        service = test::RecordingGamesService::Install();
        // The id has a colon on purpose: the service uses "local:1", while the manager's
        // GetLocalPlayerId gives "local1".
        service->user = {"local:1", "Ada"};
        poster = test::RecordingPoster::Install();
        bridge = test::ScriptedBridge::Install();
        profile = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        engine::GameObject::Create("Achievements")->AddComponent<AchievementsManager>();
        social = engine::GameObject::Create("Social")->AddComponent<SocialAccountManager>();
    }
    void TearDown() override {
        // The app ends while the overrides and the sink are still in place, so whatever it writes
        // or logs on its way out stays within the test.
        m_App.reset();
        engine::Log::RemoveSink(m_Sink);
        engine::Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }
    // The fallback -9 tells a key that was not stored from the stored 0 after a failed attempt and
    // the stored 1 after a successful one.
    int AutoSignIn() { return profile->GetInt(SocialAccountManager::sPlayGamesSigninKey(), -9); }
    // Compares only the start of a line, so a test can leave out an ending that varies, such as
    // the reason of an error.
    bool Logged(const std::string& start) const {
        for (const std::string& line : logs)
            if (line.starts_with(start)) return true;
        return false;
    }
    // Lets the automatic sign-in run, then empties the records so that a test counts only what
    // follows. A fatal assertion leaves just this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void SignedIn() {
        m_App->Frames(3);
        ASSERT_TRUE(social->IsLocalPlayerAuthenticated());
        service->queries.clear();
        service->scores.clear();
        logs.clear();
    }
    // Replies of the posts, in order.
    SocialAccountManager::PostCallback Recorder() {
        // The callback writes into the fixture, so it must not be called after the fixture is
        // gone. Requests that get no answer leave no entry, and the tests use the length of the
        // list to prove silence.
        return [this](bool ok) { replies.push_back(ok); };
    }

    // Declared before the app, so it is destroyed after it and the folder outlives its user.
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    int m_Sink = 0;
    test::RecordingGamesService* service = nullptr;
    test::RecordingPoster* poster = nullptr;
    test::ScriptedBridge* bridge = nullptr;
    ExtendedSave* profile = nullptr;
    SocialAccountManager* social = nullptr;
    std::vector<std::string> logs;
    std::vector<bool> replies;
};

// First run: one attempt once the profile has loaded; it fails and is remembered, so the next run
// makes none; the achievements button then signs in and turns the automatic attempt back on.
TEST_F(Social, OneAutomaticSignInAFailureRememberedAndAManualOneTurnsItBackOn) {
    // Set after Start has created the manager but before the first frame, early enough because the
    // attempt waits for the profile to load.
    service->signInSucceeds = false;
    m_App->Frames(6);
    EXPECT_EQ(AutoSignIn(), 0) << "the failed attempt";
    EXPECT_FALSE(social->IsLocalPlayerAuthenticated());
    EXPECT_EQ(profile->GetString("PreviosusUser", "unset"), "") << "the statistics loaded for nobody";
    EXPECT_TRUE(StatSystem::TheInstance()->HasLoaded());
    m_App->Frames(1);
    // Fatal, because the second run below reads what this one has written; without the file it
    // would count as another first run.
    ASSERT_EQ(ExtendedSave::Instance()->result(), ExtSaveResult::kSuccess) << "the profile is written";

    Start();
    // An attempt would succeed now, so a service that is still signed out proves that none was
    // made.
    service->signInSucceeds = true;
    m_App->Frames(6);
    EXPECT_FALSE(service->signedIn) << "no automatic attempt after a failed one";
    EXPECT_TRUE(StatSystem::TheInstance()->HasLoaded()) << "the statistics load all the same";

    social->ShowAchievementUI();
    EXPECT_EQ(service->screensShown, 0) << "signed out: a sign-in instead of the screen";
    m_App->Frames(2);
    EXPECT_TRUE(social->IsLocalPlayerAuthenticated());
    EXPECT_EQ(AutoSignIn(), 1);
    // The manager strips the colons, "local:1" becoming "local1". The statistics use this form as
    // their user name, as the next check shows.
    EXPECT_EQ(social->GetLocalPlayerId(), "local1") << "the id without its colons";
    EXPECT_EQ(profile->GetString("PreviosusUser", "unset"), "local1") << "statistics reloaded under it";
    social->ShowLeaderboardUI();
    EXPECT_EQ(service->screensShown, 1);
    EXPECT_FALSE(Logged("Signed in as Ada")) << "logs do not name the player";
    EXPECT_TRUE(Logged("Signed in as (local user)"));

    // A second manager (another scene's copy) stays idle.
    auto* copy = engine::GameObject::Create("Copy")->AddComponent<SocialAccountManager>();
    // Gives the copy time to start, so that a wrongly made set-up or sign-in of its own would show
    // in the checks below.
    m_App->Frames(3);
    EXPECT_EQ(SocialAccountManager::instance(), social);
    EXPECT_EQ(poster->inits, 1) << "only the instance sets the poster up";
    (void)copy;
}

// Follows a report through its four outcomes: signed out, unknown map, refused by the service and
// accepted. The days go to a second board, and only once the score itself has been accepted.
TEST_F(Social, ScoresGoOutWhenSignedInAndTheDaysOnlyAfterTheScore) {
    social->ReportScore(0, 500, 9);
    m_App->Frames(1);
    EXPECT_TRUE(service->scores.empty()) << "signed out";
    ASSERT_NO_FATAL_FAILURE(SignedIn());
    // Index 99 lies beyond the map list, so there is no board to report to and the call has to end
    // without a report.
    social->ReportScore(99, 500, 9);
    m_App->Frames(2);
    EXPECT_TRUE(service->scores.empty()) << "a map the list does not hold";

    service->scoreReportsSucceed = false;
    social->ReportScore(0, 500, 9);
    m_App->Frames(3);
    // The fake records a report even when it refuses it. One entry therefore means that the score
    // was tried and the days, which would be the second entry, were not.
    ASSERT_EQ(service->scores.size(), 1u) << "no days after a failed score";
    EXPECT_TRUE(
        Logged("**** FAILED reported score of 500 on leaderboard Escape.Vulmo for user (local user)"));

    service->scores.clear();
    service->scoreReportsSucceed = true;
    social->ReportScore(0, 1840, 12);
    m_App->Frames(3);
    // One call gives two reports: 1840 on the map's board, carrying the 12 days along, and then 12
    // as the value on the board of the same name with ".Days" added.
    ASSERT_EQ(service->scores.size(), 2u);
    EXPECT_EQ(service->scores[0].board, "Escape.Vulmo");
    EXPECT_EQ(service->scores[0].value, 1840);
    EXPECT_EQ(service->scores[0].days, 12);
    EXPECT_EQ(service->scores[1].board, "Escape.Vulmo.Days");
    EXPECT_EQ(service->scores[1].value, 12);
    EXPECT_TRUE(
        Logged("Successfully reported score of 1840 on leaderboard Escape.Vulmo for user (local user)"));
    EXPECT_TRUE(Logged("Successfully reported escape time of 12 on leaderboard Escape.Vulmo.Days"));
}

// The refresh pass waits for a user, asks once per map for the friends' top 20, goes on past a
// failed board, then rests 300 s; the cache keeps the player's best score.
TEST_F(Social, TheBoardPassAndTheCacheKeepTheBestScore) {
    // Keeps the manager's own attempt from signing in, so that the pass really has to wait until
    // the test supplies a user.
    service->signInSucceeds = false;
    int passes = 0;
    float passEnded = 0.0f;
    // Records when a pass ends, since the rest is measured from the end of the pass and not from
    // its start.
    SocialAccountManager::m_LeaderboardsUpdated.Add([&] {
        ++passes;
        passEnded = engine::Time::ScaledTime();
    });
    social->StartCoroutine(social->UpdateAllLeaderboards());
    m_App->Frames(8);
    EXPECT_TRUE(service->queries.empty()) << "waits for a sign-in";

    GamesService::Score friendScore{"f:2", "Bo", 700, "2026-12-01", -1, 1};
    // The same answer serves the boards that succeed: one friend with 700 and no entry for the
    // player. The cache checks at the end of the test build on exactly this content.
    service->scoreAnswer = {true, {friendScore}, 1};
    service->failingBoards = {"Escape.Brinot"};
    // Signs the user in at the service directly, past the manager's sign-in, which is still set to
    // fail.
    service->SignInNow("local:1");
    m_App->Frames(40);
    const size_t maps = MapsConfiguration::GetInstance()->MapsInfo.size();
    // Fatal, because the loop below waits for the count to leave this value and would stop at once
    // if it were already different.
    ASSERT_EQ(service->queries.size(), maps) << "one query per map, the failed one included";
    EXPECT_EQ(passes, 1);
    for (const GamesService::ScoreQuery& q : service->queries) {
        EXPECT_EQ(q.scope, GamesService::UserScope::FriendsOnly) << q.boardId;
        EXPECT_EQ(q.first, 1);
        EXPECT_EQ(q.count, 20);
    }
    EXPECT_TRUE(Logged("*** FAILED *** to get scores for leaderboard Escape.Brinot"));
    EXPECT_FALSE(social->IsUpdatingLeaderboards());
    // Steps one frame at a time until the next pass asks for its first board. The limit of 400 s
    // ends the loop if no pass comes, and the checks below then fail instead of the test hanging.
    while (service->queries.size() == maps && engine::Time::ScaledTime() < passEnded + 400.0f)
        m_App->Frames(1);
    EXPECT_EQ(service->queries.size(), maps + 1) << "the next pass";
    // The tolerance is needed because time moves in whole frames, so the query comes at the first
    // frame past the 300 s.
    EXPECT_NEAR(engine::Time::ScaledTime() - passEnded, 300.0f, 0.5f) << "after a rest of 300 s";

    // No board has this id. The call must not touch the others, which the two entries counted on
    // Escape.Vulmo below confirm for that board.
    social->SaveNewLeaderboardScores("Escape.Nowhere", 5);
    SocialAccountManager::Leaderboard* vulmo = social->GetLeaderboard(0);
    ASSERT_NE(vulmo, nullptr);
    ASSERT_EQ(vulmo->id(), "Escape.Vulmo");
    social->SaveNewLeaderboardScores("Escape.Vulmo", 900);
    // The board held only the friend's 700. The player had no entry, so 900 is added and sorted to
    // the front, giving 900 and 700.
    ASSERT_EQ(vulmo->scores.size(), 2u) << "the player's entry appended";
    EXPECT_EQ(vulmo->scores[0].userId, "local:1") << "sorted, best first";
    EXPECT_EQ(vulmo->scores[0].value, 900);
    social->SaveNewLeaderboardScores("Escape.Vulmo", 300);
    // Had 300 replaced the 900, the friend's 700 would now stand first.
    EXPECT_EQ(vulmo->scores[0].value, 900) << "a lower score keeps the higher";
    // The map count is one past the last valid index, so the answer is null.
    EXPECT_EQ(social->GetLeaderboard(static_cast<int>(maps)), nullptr);
}

TEST_F(Social, AvatarsRaiseTheirEventOnlyWhenTheCountChanges) {
    service->friends = {{"f:1", "A"}, {"f:2", "B"}};
    ASSERT_NO_FATAL_FAILURE(SignedIn());
    int friendsLoads = 0, avatarChanges = 0;
    SocialAccountManager::m_FriendsUpdated.Add([&friendsLoads] { ++friendsLoads; });
    SocialAccountManager::m_AvatarsUpdated.Add([&avatarChanges] { ++avatarChanges; });
    // The routine keeps watching the friends after the first load, which is why the same one
    // started here notices the avatars that arrive later.
    social->StartCoroutine(social->UpdateFriends());
    m_App->Frames(4);
    EXPECT_EQ(friendsLoads, 1);
    // No friend has an avatar yet; a count that stays at 0 is no change and raises nothing.
    EXPECT_EQ(avatarChanges, 0);
    service->friends[0].avatarLoaded = true;
    // Three frames and still one event: the loaded count went from 0 to 1 once, and the following
    // frames find it unchanged.
    m_App->Frames(3);
    EXPECT_EQ(avatarChanges, 1);
    service->friends[1].avatarLoaded = true;
    m_App->Frames(3);
    EXPECT_EQ(avatarChanges, 2);
    // Friends are found under the service's id, colon included, but the player under the stripped
    // "local1". An unknown id gives an empty optional, so it has to be tested before use.
    EXPECT_EQ(social->GetUser("f:2")->name, "B");
    EXPECT_EQ(social->GetUser("local1")->name, "Ada");
    EXPECT_FALSE(social->GetUser("nobody").has_value());
}

TEST_F(Social, PostsGoOutByBytesPathOrTextAndReplyAsThePosterAnswers) {
    m_App->Frames(1);
    // The picture bytes do not rescue an empty status: the request is dropped before the login, so
    // no dialog opens either.
    social->PostTwitterUpdate("", {1}, "", Recorder());
    m_App->Frames(3);
    EXPECT_TRUE(replies.empty()) << "an empty status never replies";
    EXPECT_EQ(poster->loginDialogs, 0);

    // Logged out: the login first, one handler however often asked, one post after it.
    social->PostTwitterUpdate("first", {}, "", Recorder());
    // While the login is pending this request takes the place of "first", which is then neither
    // posted nor answered. The single post below has the text and the bytes of "second", and there
    // is a single reply.
    social->PostTwitterUpdate("second", {7}, "", Recorder());
    EXPECT_TRUE(social->HasPendingLoginHandler());
    m_App->Frames(3);
    ASSERT_EQ(poster->posts.size(), 1u) << "the cached handler posts once";
    EXPECT_EQ(poster->posts[0].status, "second");
    EXPECT_EQ(poster->posts[0].kind, Kind::Bytes);
    EXPECT_FALSE(social->HasPendingLoginHandler()) << "unsubscribed after posting";
    EXPECT_EQ(replies, (std::vector<bool>{true}));

    // Logged in: bytes, else the path, else the text.
    poster->postSucceeds = false;
    // Both bytes and a path are given, and the bytes win; the next two calls remove one source at
    // a time.
    social->PostTwitterUpdate("b", {1, 2}, "/p.png", Recorder());
    social->PostTwitterUpdate("p", {}, "/p.png", Recorder());
    social->PostTwitterUpdate("t", {}, "", Recorder());
    m_App->Frames(2);
    // One post from the login above and three from here.
    ASSERT_EQ(poster->posts.size(), 4u);
    EXPECT_EQ(poster->posts[1].kind, Kind::Bytes);
    EXPECT_EQ(poster->posts[2].kind, Kind::Path);
    EXPECT_EQ(poster->posts[2].path, "/p.png");
    EXPECT_EQ(poster->posts[3].kind, Kind::Text);
    EXPECT_EQ(replies, (std::vector<bool>{true, false, false, false})) << "failed requests reply false";

    // A failed login replies false and logs out.
    replies.clear();
    // Puts the poster back to logged out, so that the next request goes through the login again,
    // this time to be refused.
    poster->loggedIn = false;
    poster->loginSucceeds = false;
    social->PostTwitterUpdate("again", {}, "", Recorder());
    m_App->Frames(2);
    EXPECT_EQ(replies, (std::vector<bool>{false}));
    EXPECT_EQ(poster->logouts, 1);
    // Still the four from before: after a refused login the waiting request is not sent.
    EXPECT_EQ(poster->posts.size(), 4u);
    EXPECT_TRUE(Logged("Error logging into Twitter: login refused"));
}

TEST_F(Social, WithTheOfficialAppPostsGoThroughTheBridgeWithoutAReply) {
    // With the official app present the posts go to the bridge, and neither the poster's login nor
    // its replies come into play.
    bridge->officialApp = true;
    m_App->Frames(1);
    social->PostTwitterUpdate("text", {}, "", Recorder());
    social->PostTwitterUpdate("picture", {9}, "", Recorder());
    // The scratch folder holds no such file, so the picture cannot be read. An error is logged and
    // nothing is sent, which leaves two tweets from three requests.
    social->PostTwitterUpdate("missing", {}, m_Dir / "none.png", Recorder());
    m_App->Frames(3);
    ASSERT_EQ(bridge->tweets.size(), 2u);
    EXPECT_EQ(bridge->tweets[0].status, "text");
    // The picture's bytes arrive at the bridge unchanged.
    EXPECT_EQ(bridge->tweets[1].png, (std::vector<uint8_t>{9}));
    EXPECT_TRUE(Logged("PostTwitterUpdate error: Image- "));
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(poster->loginDialogs, 0);
}

}  // namespace
