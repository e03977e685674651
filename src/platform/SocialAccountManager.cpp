// Score reports and posts: nobody is signed in, posts fail in a later frame.
#include "platform/SocialAccountManager.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/ExtendedSave.h"
#include "platform/AchievementsManager.h"
#include "platform/GamesService.h"

ENGINE_REGISTER_COMPONENT(SocialAccountManager)

void SocialAccountManager::Awake() {
    if (s_Instance) return;
    s_Instance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
}

void SocialAccountManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

bool SocialAccountManager::IsLocalPlayerAuthenticated() const {
    return GamesService::Current().IsAuthenticated();
}

std::string SocialAccountManager::GetLocalPlayerId() const {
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
    m_LocalUserId =
        bSuccess ? GamesService::WithoutColons(GamesService::Current().LocalUser().id) : std::string();
    if (AchievementsManager* achievements = AchievementsManager::instance()) achievements->Initialise();
}

void SocialAccountManager::ReportScore(int /*mapID*/, int /*score*/, int /*daysTaken*/) {
    if (!IsSignedIn()) return;
}

void SocialAccountManager::PostTwitterUpdate(const std::string& status, const std::vector<uint8_t>& /*image*/,
                                             const std::string& /*imagePath*/, PostCallback callback) {
    if (status.empty()) return;
    ++m_PostsMade;
    engine::Log::Info("No social network is set up; the post is not sent.", "Social");
    m_PendingCallback = std::move(callback);
    m_AnswerFrame = engine::Time::FrameCount() + 1;
}

void SocialAccountManager::Update() {
    if (s_Instance == this) {
        GamesService::Current().Update();
        ExtendedSave* profile = ExtendedSave::Instance();
        if (m_PendingFirstLoad && profile && profile->result() == ExtSaveResult::kSuccess) {
            m_PendingFirstLoad = false;
            if (AchievementsManager* achievements = AchievementsManager::instance())
                achievements->Initialise();
        }
    }
    if (!m_PendingCallback || engine::Time::FrameCount() < m_AnswerFrame) return;
    PostCallback callback = std::move(m_PendingCallback);
    m_PendingCallback = nullptr;
    callback(false);
}
