// Sign-in, score reports, the friends-only board cache and posting.
#include "platform/SocialAccountManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "framework/ExtendedSave.h"
#include "platform/AchievementsManager.h"
#include "platform/AndroidNative.h"
#include "platform/Leaderboards.h"
#include "platform/SocialPoster.h"
#include "world/MapsConfiguration.h"

// Signs the local player in, reports scores, caches friends-only leaderboards and sends posts to
// the social network. Awake claims the single instance, Start subscribes to the poster and arms
// the sign-in, and Update drives the games service and the poster each frame, signing in once the
// profile has loaded. Games-service answers arrive as callbacks that may outlive the component, so
// those that touch it hold an engine::Ref and test it first. The board cache is filled by the
// refresh routines and corrected in between by reported scores. Posts go either to the network's
// own app or to SocialPoster, whose events lead back to one stored reply callback.
ENGINE_REGISTER_COMPONENT(SocialAccountManager)

namespace {
constexpr const char* kLog = "Social";
// Logs never name the player.
constexpr const char* kUser = "(local user)";

std::string Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm t{};
    localtime_r(&now, &t);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}
}  // namespace

void SocialAccountManager::Awake() {
    // A later copy returns without claiming anything. Start, Update and OnDestroy compare
    // themselves with m_theInstance, so that copy neither subscribes nor clears the real instance.
    if (m_theInstance) return;
    m_theInstance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
    Initialise();
}

void SocialAccountManager::ResetStatics() {
    // The events are static and outlive any instance, so their handlers stay registered until they
    // are cleared here or removed one by one.
    m_FriendsUpdated.Clear();
    m_LeaderboardsUpdated.Clear();
    m_AvatarsUpdated.Clear();
}

void SocialAccountManager::Initialise() {
    engine::Log::Info(std::string("Games service: ") + GamesService::Current().Name(), kLog);
}

void SocialAccountManager::Start() {
    if (m_theInstance != this) return;
    // Armed before the early return below, because the sign-in is needed whether or not the
    // network's app is installed.
    m_PendingAuthenticate = true;
    m_HasTwitterAppInstalled = CheckForOfficalTwitterApp();
    engine::Log::Info(
        std::string("m_HasTwitterAppInstalled: ") + (m_HasTwitterAppInstalled ? "True" : "False"), kLog);
    // With the app installed, posts bypass the poster, so it gets no handlers and no Init, and
    // m_PosterHandlers stays empty.
    if (m_HasTwitterAppInstalled) return;
    SocialPoster& poster = SocialPoster::Current();
    // OnDestroy removes these keys by position, so the order here and the indexes there must
    // change together.
    m_PosterHandlers = {
        poster.loginFailed.Add(this, &SocialAccountManager::OnFailedTwitterLogin),
        poster.requestFinished.Add(this, &SocialAccountManager::TwitterManager_requestDidFinishEvent),
        poster.requestFailed.Add(this, &SocialAccountManager::TwitterManager_requestDidFailEvent),
        poster.loginSucceeded.Add(this, &SocialAccountManager::TwitterManager_loginSucceededEvent)};
    // The app's registration with the social network is a setting, never built in.
    poster.Init(engine::PreferenceStore::GetString("Social.ConsumerKey"),
                engine::PreferenceStore::GetString("Social.ConsumerSecret"));
}

void SocialAccountManager::OnDestroy() {
    if (m_theInstance != this) return;
    m_theInstance = nullptr;
    SocialPoster& poster = SocialPoster::Current();
    // The pending login handler captures a plain this, so it has to be gone before the component
    // is.
    ResetTwitter();
    // The list is empty when Start returned early or never ran; 0, the key that stands for none,
    // is passed then.
    poster.loginFailed.Remove(m_PosterHandlers.size() > 0 ? m_PosterHandlers[0] : 0);
    poster.requestFinished.Remove(m_PosterHandlers.size() > 1 ? m_PosterHandlers[1] : 0);
    poster.requestFailed.Remove(m_PosterHandlers.size() > 2 ? m_PosterHandlers[2] : 0);
    poster.loginSucceeded.Remove(m_PosterHandlers.size() > 3 ? m_PosterHandlers[3] : 0);
    m_PosterHandlers.clear();
}

void SocialAccountManager::Update() {
    if (m_theInstance != this) return;
    // Both are driven before the profile test, so their answers keep coming while the sign-in is
    // still waiting or long done.
    GamesService::Current().Update();
    SocialPoster::Current().Update();
    ExtendedSave* profile = ExtendedSave::Instance();
    if (!m_PendingAuthenticate || !profile || profile->result() != ExtSaveResult::kSuccess) return;
    // Cleared before the attempt, so the automatic sign-in is tried once per instance, whatever
    // its answer.
    m_PendingAuthenticate = false;
    // The default of 1 makes a profile without this key sign in; only a stored failure (0) holds
    // it back.
    if (profile->GetInt(sPlayGamesSigninKey(), 1) == 1) {
        AuthenticateUser();
    } else if (AchievementsManager* achievements = AchievementsManager::instance()) {
        // No attempt this run: the statistics still load, for nobody signed in.
        achievements->Initialise();
    }
}

// ---------------------------------------------------------------- sign-in

bool SocialAccountManager::IsLocalPlayerAuthenticated() const {
    return GamesService::Current().IsAuthenticated();
}

std::string SocialAccountManager::GetLocalPlayerId() const {
    // The stored id is handed out only while the service reports a signed-in user, so an id kept
    // from an earlier sign-in does not leak out after the service has signed out.
    return IsLocalPlayerAuthenticated() ? m_LocalUserId : std::string();
}

std::string SocialAccountManager::GetLocalPlayerName() const {
    return IsLocalPlayerAuthenticated() ? GamesService::Current().LocalUser().name : std::string();
}

void SocialAccountManager::AuthenticateUser() {
    engine::Ref<SocialAccountManager> self(this);
    GamesService::Current().Authenticate([self](bool ok) {
        if (self) self->OnAuthenticate(ok);
    });
}

void SocialAccountManager::OnAuthenticate(bool bSuccess) {
    // The id is set before Initialise is called below, because the statistics are loaded under it.
    m_LocalUserId =
        bSuccess ? GamesService::WithoutColons(GamesService::Current().LocalUser().id) : std::string();
    engine::Log::Info(std::string(bSuccess ? "Signed in as " : "Sign-in failed for ") + kUser, kLog);
    if (ExtendedSave* profile = ExtendedSave::Instance()) {
        // Every answer is remembered, including that of a sign-in started from ShowAchievementUI
        // or ShowLeaderboardUI: a success there turns the automatic sign-in back on for the next
        // run.
        profile->SetInt(sPlayGamesSigninKey(), bSuccess ? 1 : 0);
        profile->Save();
    }
    if (AchievementsManager* achievements = AchievementsManager::instance()) achievements->Initialise();
}

std::optional<GamesService::User> SocialAccountManager::GetUser(const std::string& userId) const {
    if (!IsLocalPlayerAuthenticated()) return std::nullopt;
    const GamesService& service = GamesService::Current();
    GamesService::User local = service.LocalUser();
    // The local user is found by the service's own id and by the form without colons that
    // GetLocalPlayerId returns. Friends match by the service's id alone.
    if (userId == local.id || userId == m_LocalUserId) return local;
    for (const GamesService::User& f : service.Friends()) {
        if (f.id == userId) return f;
    }
    return std::nullopt;
}

void SocialAccountManager::ShowAchievementUI() {
    // While signed out this only starts the sign-in; the screen does not open by itself afterwards
    // and has to be asked for again. ShowLeaderboardUI works the same way.
    if (IsLocalPlayerAuthenticated())
        GamesService::Current().ShowAchievementsUI();
    else
        AuthenticateUser();
}

void SocialAccountManager::ShowLeaderboardUI() {
    if (IsLocalPlayerAuthenticated())
        GamesService::Current().ShowLeaderboardUI();
    else
        AuthenticateUser();
}

// ---------------------------------------------------------------- scores

void SocialAccountManager::ReportScore(int mapID, int64_t score, int daysTaken) {
    // A score that cannot be reported now is dropped, not queued for a later sign-in.
    if (!IsLocalPlayerAuthenticated()) return;
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetMapInfo(mapID) : nullptr;
    if (!map) return;
    const std::string board = map->getPlaftormScoreLeaderBoardID();
    // Two ids for one map: the platform's id goes to the service, while LeaderboardId is the one
    // UpdateAllLeaderboards caches under and so the one SaveNewLeaderboardScores must look up.
    // They are copied as strings so that the answer does not depend on the MapData pointer.
    const std::string cached = map->LeaderboardId;
    const std::string timeBoard = map->getPlaftormTimeLeaderBoardID();
    const std::string what = std::to_string(score) + " on leaderboard " + board + " for user " + kUser;
    engine::Ref<SocialAccountManager> self(this);
    GamesService::Current().ReportScore(
        board, score, daysTaken, [self, what, cached, timeBoard, score, daysTaken](bool ok) {
            if (!ok) {
                engine::Log::Warning("**** FAILED reported score of " + what + "  **** ", kLog);
                return;
            }
            engine::Log::Info("Successfully reported score of " + what, kLog);
            // The result is logged even when the component is gone, but the cache update and the
            // escape-time report need it.
            if (!self) return;
            self->SaveNewLeaderboardScores(cached, score);
            self->ReportDays(timeBoard, daysTaken);
        });
}

void SocialAccountManager::ReportDays(const std::string& boardId, int daysTaken) {
    const std::string what = std::to_string(daysTaken) + " on leaderboard " + boardId + " for user " + kUser;
    // On this board the days are the score itself, so they are passed both as the score and as the
    // days. The callback only logs and therefore needs no Ref.
    GamesService::Current().ReportScore(boardId, daysTaken, daysTaken, [what](bool ok) {
        if (ok)
            engine::Log::Info("Successfully reported escape time of " + what, kLog);
        else
            engine::Log::Warning("**** FAILED reported escape time of " + what + "  **** ", kLog);
    });
}

// The pointer leads into m_Leaderboards and is good only until a board is added or erased; look it
// up again after any wait.
SocialAccountManager::Leaderboard* SocialAccountManager::FindLeaderboard(const std::string& boardId) {
    for (Leaderboard& board : m_Leaderboards) {
        if (board.id() == boardId) return &board;
    }
    return nullptr;
}

// Returns null for an index outside 0 to CachedLeaderboardCount() - 1. An index is no lasting
// handle: UpdateLeaderboard moves its board to the end.
SocialAccountManager::Leaderboard* SocialAccountManager::GetLeaderboard(int index) {
    if (index < 0 || index >= CachedLeaderboardCount()) return nullptr;
    return &m_Leaderboards[static_cast<size_t>(index)];
}

GamesService::ScoreQuery SocialAccountManager::FriendsQuery(const std::string& boardId) {
    // Both refresh routines build their queries here, so a board is asked for in the same way
    // whichever of them loads it.
    return {boardId, GamesService::UserScope::FriendsOnly, 1, kCachedRows, false};
}

void SocialAccountManager::SaveNewLeaderboardScores(const std::string& boardId, int64_t score) {
    Leaderboard* board = FindLeaderboard(boardId);
    // A board that is not cached is left alone; only the refresh routines create entries.
    if (!board) return;
    const std::string userId = GamesService::Current().LocalUser().id;
    // Rows carry the service's own user id, so the search uses that and not m_LocalUserId, which
    // has lost its colons. With 500 cached, a report of 300 leaves 500 and one of 700 makes it
    // 700.
    auto mine = std::find_if(board->scores.begin(), board->scores.end(),
                             [&userId](const GamesService::Score& s) { return s.userId == userId; });
    if (mine != board->scores.end()) {
        // A lower score never replaces a better one.
        mine->value = std::max(mine->value, score);
    } else {
        engine::Log::Info("Previous score fot the current player not found on this leaderboard. Adding... ",
                          kLog);
        // The new row is extra: a board already holding 20 rows has 21 until the next download
        // replaces them all.
        GamesService::Score entry;
        entry.userId = userId;
        entry.value = score;
        entry.date = Today();
        board->scores.push_back(entry);
    }
    // Sorted again because a raised or added value may belong elsewhere. The sort is stable, so an
    // entry just added at the end stays behind rows it ties with.
    std::stable_sort(board->scores.begin(), board->scores.end(),
                     [](const GamesService::Score& a, const GamesService::Score& b) {
                         return LeaderboardScoreComparer::Compare(&a, &b) < 0;
                     });
}

// ---------------------------------------------------------------- refresh routines

engine::Routine SocialAccountManager::UpdateAllLeaderboards() {
    engine::Ref<SocialAccountManager> self(this);
    for (;;) {
        // The test also passes when the component is gone, so the routine wakes up and ends
        // instead of waiting for a sign-in that no longer matters. Each wait below follows this
        // pattern, and members are touched only after self has been tested.
        co_await engine::WaitUntil{[&self] { return !self || self->IsLocalPlayerAuthenticated(); }};
        if (!self) co_return;
        m_UpdatingLeaderboards = true;
        MapsConfiguration* maps = MapsConfiguration::GetInstance();
        // Read anew on every pass. Without a map list the pass is empty but still raises
        // m_LeaderboardsUpdated.
        const size_t count = maps ? maps->MapsInfo.size() : 0;
        for (size_t i = 0; i < count; ++i) {
            // The first pass adds boards as it goes; later ones refresh those already there. Rows
            // are replaced only by a successful download, so a failed one leaves the old scores
            // showing.
            if (i >= m_Leaderboards.size())
                m_Leaderboards.push_back({FriendsQuery(maps->MapsInfo[i].LeaderboardId), {}});
            // Shared with the callback, because an answer may come after this routine has ended.
            auto state = std::make_shared<DownloadingState>(DownloadingState::inProgress);
            const std::string id = m_Leaderboards[i].id();
            GamesService::Current().LoadScores(
                m_Leaderboards[i].query, [self, state, id, i](const GamesService::ScoreResult& r) {
                    if (!r.ok) {
                        engine::Log::Warning("*** FAILED *** to get scores for leaderboard " + id, kLog);
                        *state = DownloadingState::failed;
                        return;
                    }
                    // UpdateLeaderboard may have reordered the cache during the download. With A,
                    // B, C cached and A loading at index 0, refreshing A gives B, C, A; index 0 is
                    // now B, and the id test keeps A's rows out of it. The state becomes success
                    // all the same, or the wait below would not end.
                    if (self && i < self->m_Leaderboards.size() && self->m_Leaderboards[i].id() == id)
                        self->m_Leaderboards[i].scores = r.rows;
                    *state = DownloadingState::success;
                });
            // Boards load one after another. A failure ends the wait too, so one bad board does
            // not stop the rest.
            co_await engine::WaitWhile{
                [&self, &state] { return self && *state == DownloadingState::inProgress; }};
            if (!self) co_return;
        }
        // Cleared before the event, so handlers that ask IsUpdatingLeaderboards see false.
        m_UpdatingLeaderboards = false;
        m_LeaderboardsUpdated.Raise();
        // The 300 seconds count from the end of a pass, not from its start.
        co_await engine::WaitForSeconds{kRefreshSeconds};
        if (!self) co_return;
    }
}

// boardId is taken by value because the routine keeps its parameters across the delay; a reference
// could outlive the caller's string.
engine::Routine SocialAccountManager::UpdateLeaderboard(std::string boardId, float delay) {
    engine::Ref<SocialAccountManager> self(this);
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    if (!self) co_return;
    auto at = std::find_if(m_Leaderboards.begin(), m_Leaderboards.end(),
                           [&boardId](const Leaderboard& b) { return b.id() == boardId; });
    if (at == m_Leaderboards.end()) co_return;
    engine::Log::Info("Refreshing Leaderboard scores " + boardId, kLog);
    // The board is replaced by an empty one at the end of the list, so it shows no scores until
    // the answer comes and stays empty if that fails. The indexes of the boards behind it drop by
    // one.
    m_Leaderboards.erase(at);
    m_Leaderboards.push_back({FriendsQuery(boardId), {}});
    // A copy, so the request does not refer into a vector that later changes may move.
    const GamesService::ScoreQuery query = m_Leaderboards.back().query;
    GamesService::Current().LoadScores(query, [self, boardId](const GamesService::ScoreResult& r) {
        if (!r.ok) {
            engine::Log::Warning("*** FAILED *** to get scores for leaderboard " + boardId, kLog);
            return;
        }
        if (!self) return;
        // Found again by id, since its position may have changed while the request ran.
        if (Leaderboard* board = self->FindLeaderboard(boardId)) board->scores = r.rows;
    });
}

engine::Routine SocialAccountManager::UpdateFriends() {
    engine::Ref<SocialAccountManager> self(this);
    for (;;) {
        co_await engine::WaitUntil{[&self] { return !self || self->IsLocalPlayerAuthenticated(); }};
        if (!self) co_return;
        m_UpdatingFriends = true;
        auto state = std::make_shared<DownloadingState>(DownloadingState::inProgress);
        // Only the shared state is captured, so a late answer has nothing of the component to
        // touch.
        GamesService::Current().LoadFriends(
            [state](bool ok) { *state = ok ? DownloadingState::success : DownloadingState::failed; });
        co_await engine::WaitWhile{
            [&self, &state] { return self && *state == DownloadingState::inProgress; }};
        if (!self) co_return;
        // Runs as a routine of its own, so m_FriendsUpdated does not wait for the pictures. That
        // event is raised after a failed load as well.
        if (*state == DownloadingState::success) StartCoroutine(RetrieveAvatars());
        m_UpdatingFriends = false;
        m_FriendsUpdated.Raise();
        co_await engine::WaitForSeconds{kRefreshSeconds};
        if (!self) co_return;
    }
}

int SocialAccountManager::FriendsWithoutAvatar() const {
    int missing = 0;
    for (const GamesService::User& f : GamesService::Current().Friends()) missing += f.avatarLoaded ? 0 : 1;
    return missing;
}

// Loads nothing itself; it compares the number of missing avatars from frame to frame. Counts of
// 3, 3, 1, 0 raise m_AvatarsUpdated twice, and the routine ends at 0. It returns at once when none
// is missing.
engine::Routine SocialAccountManager::RetrieveAvatars() {
    engine::Ref<SocialAccountManager> self(this);
    int previous = FriendsWithoutAvatar();
    while (previous > 0) {
        co_await engine::NextFrame{};
        if (!self) co_return;
        const int now = FriendsWithoutAvatar();
        if (now != previous) m_AvatarsUpdated.Raise();
        previous = now;
    }
}

// ---------------------------------------------------------------- posting

bool SocialAccountManager::CheckForOfficalTwitterApp() {
    return AndroidNative::Instance()->CheckForOfficalTwitterApp();
}

// Image bytes win over a path, and a path over plain text, so a caller that gives both has the
// file ignored.
void SocialAccountManager::PostNow(const std::string& status, const std::vector<uint8_t>& image,
                                   const std::string& path) {
    SocialPoster& poster = SocialPoster::Current();
    if (!image.empty())
        poster.PostWithImage(status, image);
    else if (!path.empty())
        poster.PostWithImagePath(status, path);
    else
        poster.Post(status);
}

void SocialAccountManager::PostTwitterUpdate(const std::string& status, const std::vector<uint8_t>& image,
                                             const std::string& pathToImage, PostCallback replyCallback) {
    // There is one callback for the manager, not one per post. It is replaced before any check, so
    // even a call with an empty status drops the earlier one.
    socialReplyCallback = std::move(replyCallback);
    if (status.empty()) return;
    // Asked afresh for each post; the answer kept from Start is not used here. On this route the
    // function only starts a routine on AndroidNative and does not call Reply itself.
    if (CheckForOfficalTwitterApp()) {
        AndroidNative* native = AndroidNative::Instance();
        if (image.empty() && pathToImage.empty()) {
            native->StartCoroutine(native->SendTweetUsingTwitterApp(status));
            return;
        }
        std::vector<uint8_t> bytes = image;
        // The file is read only when no bytes were given. A missing or unreadable file is logged
        // and ends the call, so the status is not sent without its picture.
        if (bytes.empty()) {
            if (!engine::Files::IsFile(pathToImage)) {
                engine::Log::Error("PostTwitterUpdate error: Image- " + pathToImage + " doesn't exist", kLog);
                return;
            }
            std::string error;
            if (!engine::Files::ReadBytes(pathToImage, bytes, &error)) {
                engine::Log::Error("Error Sending tweet: " + error, kLog);
                return;
            }
        }
        native->StartCoroutine(native->SendTweetUsingTwitterApp(status, std::move(bytes)));
        return;
    }
    SocialPoster& poster = SocialPoster::Current();
    if (poster.IsLoggedIn()) {
        engine::Log::Info("ALREADY LOGGED IN POSTING", kLog);
        PostNow(status, image, pathToImage);
        return;
    }
    // At most one post waits for a login: a second one made before the login succeeds replaces the
    // first.
    ResetTwitter();
    // Status and picture are captured by copy, because the login is answered after this call has
    // returned. The handler removes itself once it has posted, so a later login does not send the
    // same status again.
    TwitterLoginhandlerCachedAction = poster.loginSucceeded.Add(
        [this, status, image, pathToImage](const std::string&) {
            PostNow(status, image, pathToImage);
            ResetTwitter();
        },
        this);
    poster.ShowLoginDialog();
}

void SocialAccountManager::ResetTwitter() {
    // Key 0 means no handler, so this can be called at any time and more than once.
    if (TwitterLoginhandlerCachedAction)
        SocialPoster::Current().loginSucceeded.Remove(TwitterLoginhandlerCachedAction);
    TwitterLoginhandlerCachedAction = 0;
}

void SocialAccountManager::ForceLogout() {
    SocialPoster::Current().Logout();
}

// Does nothing when no callback is set. The callback is not cleared afterwards;
// ClearSocialCallback or the next PostTwitterUpdate does that.
void SocialAccountManager::Reply(bool ok) {
    // A copy: the reply may post again, which replaces the callback.
    if (PostCallback reply = socialReplyCallback) reply(ok);
}

void SocialAccountManager::OnFailedTwitterLogin(const std::string& error) {
    engine::Log::Warning("Error logging into Twitter: " + error, kLog);
    // A post waiting for this login has not reached PostNow, so no request event will answer it;
    // the caller hears of the failure from here.
    Reply(false);
    SocialPoster::Current().Logout();
}

// The event's text, which for OutboxPoster is the path of the text file, is not passed on; the
// caller learns only that the post succeeded.
void SocialAccountManager::TwitterManager_requestDidFinishEvent(const std::string&) {
    Reply(true);
}

void SocialAccountManager::TwitterManager_requestDidFailEvent(const std::string& error) {
    engine::Log::Warning("The post failed: " + error, kLog);
    Reply(false);
}

// Only logs. The post that waited for the login is sent by the handler added in PostTwitterUpdate,
// and the user name is left unnamed because it must not reach the log.
void SocialAccountManager::TwitterManager_loginSucceededEvent(const std::string&) {
    engine::Log::Info(std::string("Logged in to the social network as ") + kUser, kLog);
}
