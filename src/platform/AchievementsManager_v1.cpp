// The older single-achievement manager.
#include "platform/AchievementsManager_v1.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/ExtendedSave.h"
#include "platform/AchievementsManager.h"
#include "platform/StatSystem.h"

// Follows a single achievement through a state saved per user: Incomplete, Pending while earned
// but not confirmed, and Complete. CompleteAchievement sets Pending, and the SaveCheck loop
// started by Initialise submits it once the user is signed in. OnAchievementSubmitted then stores
// the outcome. When the user id differs from the remembered one, the loop runs UpdateAchievements
// instead, which takes over offline progress and asks the service for its list. The m_b flags keep
// these coroutines and submissions from overlapping.
ENGINE_REGISTER_COMPONENT(AchievementsManager_v1)

AchievementsManager_v1::AchievementsManager_v1()
    : m_sAchievementIDs{"ach.escapeArtist"}, m_sHumanAchievement{"Escape Artist"} {}

void AchievementsManager_v1::Awake() {
    if (s_Instance) return;
    s_Instance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
}

void AchievementsManager_v1::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

std::string AchievementsManager_v1::UserKey() const {
    // The same id without the user in front is a separate entry, which GiveNewUserAchievements
    // reads as offline progress.
    return StatSystem::UserId() + m_sAchievementIDs[0];
}

int AchievementsManager_v1::UserState() const {
    ExtendedSave* p = ExtendedSave::Instance();
    // The invalid value tells a state that was not stored from a real one, and Initialise relies
    // on that.
    return p ? p->GetInt(UserKey(), INVALID_SAVESATE) : INVALID_SAVESATE;
}

void AchievementsManager_v1::Initialise() {
    m_sPreviousUserID = SaveGetString(kPreviousUserID, "");
    const int state = UserState();
    if (state == Pending) {
        // A state left Pending by an earlier run is picked up again by the loop.
        m_bAchievementWaiting = true;
    } else if (state != Incomplete && state != Complete) {
        if (ExtendedSave* p = ExtendedSave::Instance()) p->SetInt(UserKey(), Incomplete);
    }
    // The loop has no end and its flag is not reset, so calling Initialise again, as after another
    // sign-in, starts no second loop.
    if (!m_bSaveCheckInProgress) StartCoroutine(SaveCheck());
}

engine::Routine AchievementsManager_v1::SaveCheck() {
    m_bSaveCheckInProgress = true;
    while (true) {
        if (StatSystem::UserId() != m_sPreviousUserID) {
            // The ids go on differing until UpdateAchievements has stored the new one, so without
            // the flag each pass would start another copy.
            if (!m_bCurrentlyUpdatingAchievements) StartCoroutine(UpdateAchievements());
        } else if (m_bAchievementWaiting && StatSystem::IsSignedIn()) {
            // SubmitAchievement leaves the waiting flag set, and the next pass clears it here,
            // either because the answer is still open or because the state is no longer Pending.
            if (m_bSubmittingAchievement || UserState() != Pending)
                m_bAchievementWaiting = false;
            else
                SubmitAchievement(EscapeArtist);
        }
        co_await engine::WaitForSeconds{kCheckInterval};
    }
}

engine::Routine AchievementsManager_v1::UpdateAchievements() {
    m_bCurrentlyUpdatingAchievements = true;
    while (!StatSystem::IsSignedIn()) co_await engine::WaitForSeconds{kCheckInterval};
    GiveNewUserAchievements();
    engine::Ref<AchievementsManager_v1> self(this);
    GamesService::Current().LoadAchievements([self](const std::vector<GamesService::Progress>& list) {
        if (self) self->OnAchievementsLoaded(list);
    });
    // Remembering the user after sign-in is what stops SaveCheck from seeing a change. The
    // updating flag stays set for one more interval.
    m_sPreviousUserID = StatSystem::UserId();
    SaveSetString(kPreviousUserID, m_sPreviousUserID);
    co_await engine::WaitForSeconds{kCheckInterval};
    m_bCurrentlyUpdatingAchievements = false;
}

void AchievementsManager_v1::GiveNewUserAchievements() {
    ExtendedSave* p = ExtendedSave::Instance();
    if (!p) return;
    p->SetInt(StatSystem::UserId(), 1);
    const int offline = p->GetInt(m_sAchievementIDs[0], 0);
    // The larger number wins, so the order of the state values matters. Offline 2 against the
    // user's 1 stores 2; offline 1 against 2 changes nothing.
    if (offline > p->GetInt(UserKey(), 0)) p->SetInt(UserKey(), offline);
    // Cleared after the transfer, so the next user does not inherit this progress.
    p->SetInt(m_sAchievementIDs[0], 0);
}

void AchievementsManager_v1::OnAchievementsLoaded(const std::vector<GamesService::Progress>& achievements) {
    for (const GamesService::Progress& a : achievements) {
        // The service's answer can raise the state to Complete but not lower it: at 99 percent the
        // saved state stays as it is.
        if (a.id == m_sAchievementIDs[0] && a.percent >= 100.0) {
            if (ExtendedSave* p = ExtendedSave::Instance()) p->SetInt(UserKey(), Complete);
        }
    }
}

void AchievementsManager_v1::CompleteAchievement(AchievementEnum achievement) {
    // An achievement already Pending or Complete returns here, so a finished one is not set back
    // to Pending and sent again.
    if (achievement != EscapeArtist || IsAchievementComplete(achievement)) return;
    if (ExtendedSave* p = ExtendedSave::Instance()) p->SetInt(UserKey(), Pending);
    m_bAchievementWaiting = true;
}

bool AchievementsManager_v1::IsAchievementComplete(AchievementEnum achievement) const {
    if (achievement != EscapeArtist) return false;
    ExtendedSave* p = ExtendedSave::Instance();
    const int state = p ? p->GetInt(UserKey(), 0) : 0;
    // Pending counts as complete, since it has been earned and just awaits its report.
    return state == Pending || state == Complete;
}

void AchievementsManager_v1::SubmitAchievement(AchievementEnum achievement) {
    if (achievement != EscapeArtist || !StatSystem::IsSignedIn() || m_bSubmittingAchievement) return;
    // Set before the report goes out, so that if the answer comes back at once, its reset of the
    // flag is not overwritten.
    m_bSubmittingAchievement = true;
    m_eCurrentlySubmittingAchievement = achievement;
    engine::Ref<AchievementsManager_v1> self(this);
    GamesService::Current().ReportProgress(m_sAchievementIDs[0], 1.0, [self](bool ok) {
        if (self) self->OnAchievementSubmitted(ok);
    });
}

void AchievementsManager_v1::OnAchievementSubmitted(bool bSuccess) {
    m_bSubmittingAchievement = false;
    // A failed report goes back to Incomplete, not Pending. The loop then stops waiting, and
    // CompleteAchievement has to be called again for another try.
    if (ExtendedSave* p = ExtendedSave::Instance()) p->SetInt(UserKey(), bSuccess ? Complete : Incomplete);
    m_eCurrentlySubmittingAchievement = INVALID_ACHIEVEMENT;
}

void AchievementsManager_v1::UpdateGCPercentage(AchievementEnum achievement, float currentProgress,
                                                float targetMaxValue) {
    if (achievement != EscapeArtist) return;
    const float fraction = currentProgress / targetMaxValue;
    // Both ends are left out: 1 of 4 reports 25 percent, while 4 of 4 reports nothing here. No
    // callback is passed, so the saved state is not touched.
    if (fraction > 0.0f && fraction < 1.0f)
        GamesService::Current().ReportProgress(m_sAchievementIDs[0], fraction * 100.0, nullptr);
}

// This and the methods below forward to AchievementsManager, so both managers share the same
// entries per user.
std::string AchievementsManager_v1::SaveGetString(const std::string& key, const std::string& Default) const {
    return AchievementsManager::SaveGetString(key, Default);
}

int AchievementsManager_v1::SaveGetInt(const std::string& key, int Default) const {
    return AchievementsManager::SaveGetInt(key, Default);
}

float AchievementsManager_v1::SaveGetFloat(const std::string& key, float Default) const {
    return AchievementsManager::SaveGetFloat(key, Default);
}

void AchievementsManager_v1::SaveSetString(const std::string& key, const std::string& value) {
    AchievementsManager::SaveSetString(key, value);
}

// The key is given without the user id, which is added further on; passing UserKey() would put it
// in front twice.
void AchievementsManager_v1::SaveSetInt(const std::string& key, int value) {
    AchievementsManager::SaveSetInt(key, value);
}

void AchievementsManager_v1::SaveSetFloat(const std::string& key, float value) {
    AchievementsManager::SaveSetFloat(key, value);
}
