// Score reports and posts: nobody is signed in, posts fail in a later frame.
#include "platform/SocialAccountManager.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(SocialAccountManager)

void SocialAccountManager::Awake() {
    if (s_Instance) return;
    s_Instance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
}

void SocialAccountManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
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
    if (!m_PendingCallback || engine::Time::FrameCount() < m_AnswerFrame) return;
    PostCallback callback = std::move(m_PendingCallback);
    m_PendingCallback = nullptr;
    callback(false);
}
