// Music cross-fades on the two music streams, the profile's sound settings and the effects pause.
#include "framework/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "framework/ExtendedSave.h"
#include "regime/RoutineManager.h"

// One surviving instance plays music on two streams: the current one fades out while the next
// fades in, then they swap roles. Requests arrive in the static m_PendingMusic, from the startup
// clip or the active routine, and Update works through them as a small state machine. Volumes are
// the profile's base volume times the clip's own, and the settings are applied only once the
// profile has loaded or failed. Pausing effects is separate and works on the audio sources.
ENGINE_REGISTER_COMPONENT(SoundManager)

SoundManager* SoundManager::m_Instance = nullptr;
engine::AudioClip* SoundManager::m_PendingMusic = nullptr;

namespace {

// Volumes this close to their end of a fade count as there: frame times summed in float fall a
// hair short.
constexpr float kVolumeSlack = 1e-4f;

// The profile store, in one place.
ExtendedSave* Profile() {
    return ExtendedSave::Instance();
}
// Without a profile store the caller gets its fallback; the matching Store functions then do
// nothing.
int ProfileInt(const char* key, int fallback) {
    return Profile() ? Profile()->GetInt(key, fallback) : fallback;
}
float ProfileFloat(const char* key, float fallback) {
    return Profile() ? Profile()->GetFloat(key, fallback) : fallback;
}
void StoreInt(const char* key, int value) {
    if (Profile()) Profile()->SetInt(key, value);
}
void StoreFloat(const char* key, float value) {
    if (Profile()) Profile()->SetFloat(key, value);
}

}  // namespace

void SoundManager::Awake() {
    if (m_Instance && m_Instance != this) {
        // A duplicate removes its whole game object. The other methods compare against m_Instance
        // so that it cannot disturb the music meanwhile.
        engine::Destroy(GetGameObject());
        return;
    }
    m_Instance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
}

void SoundManager::Start() {
    if (m_Instance != this) return;
    // Only requested here; Update starts it, and an earlier request survives when there is no
    // startup clip.
    if (StartupClip) m_PendingMusic = StartupClip;
    // Called for its side effect: it hooks the profile's load event early, so a failure before the
    // first Update is not missed.
    GetProfileStatus();
    if (engine::AudioModule* audio = engine::AudioModule::Get()) {
        m_CurrentAudio = &audio->GetMusicStream(0);
        m_NextAudio = &audio->GetMusicStream(1);
        m_CurrentAudio->SetVolume(m_MusicVolume);
        // The next stream waits at silence, which is where a fade-in starts.
        m_NextAudio->SetVolume(0.0f);
    }
    engine::AudioListener::SetVolume(m_BaseSoundVolume);
    // The settings wait for the profile; LoadSettings tries each frame until this is cleared.
    m_bLoadSettings = true;
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not stop the music of the instance that stays.
    if (m_Instance != this) return;
    m_Instance = nullptr;
    m_PendingMusic = nullptr;
    if (m_CurrentAudio) m_CurrentAudio->Stop();
    if (m_NextAudio) m_NextAudio->Stop();
}

void SoundManager::Update() {
    if (m_Instance != this || !m_CurrentAudio) return;
    // Settings, level and routine come before the state switch, so a request they make can start
    // its fade in the same frame.
    LoadSettings();
    LinkLevel();
    TakeRoutineMusic();
    switch (m_MusicState) {
        case MusicState::Playing:
            if (!m_PendingMusic) break;
            // The requested clip is already playing: the request is dropped and the music goes on
            // without a restart.
            if (m_PendingMusic == m_CurrentMusic) {
                m_PendingMusic = nullptr;
                break;
            }
            StartCrossFade();
            break;
        case MusicState::None:
            if (m_PendingMusic) StartCrossFade();
            break;
        case MusicState::CrossFading:
            // Unscaled time keeps fades moving when the game's time scale is zero.
            CrossFade(engine::Time::UnscaledDeltaTime());
            break;
        case MusicState::Disabled:
        case MusicState::DelayingCurrent:
            break;
    }
}

SoundManager::ProfileStatus SoundManager::GetProfileStatus() {
    ExtendedSave* store = Profile();
    if (!store) return ProfileStatus::Waiting;
    // A failed load is noted when it happens: the store may go on to write a fresh profile, and
    // that write may never succeed.
    if (m_ProfileWatched.Get() != store) {
        m_ProfileWatched = store;
        store->m_LoadFile.Add(
            [this] {
                if (Profile() && Profile()->result() == ExtSaveResult::kFailure) m_bProfileLoadFailed = true;
            },
            this);
    }
    // The noted failure outranks the store's present result, so a later success does not change
    // the answer.
    if (m_bProfileLoadFailed || store->result() == ExtSaveResult::kFailure) return ProfileStatus::Failed;
    return store->result() == ExtSaveResult::kSuccess ? ProfileStatus::Loaded : ProfileStatus::Waiting;
}

void SoundManager::LoadSettings() {
    if (!m_bLoadSettings) return;
    const ProfileStatus status = GetProfileStatus();
    if (status == ProfileStatus::Waiting) return;
    // A profile that failed to load gives the defaults rather than waiting for ever.
    const bool loaded = status == ProfileStatus::Loaded;
    const bool music = (loaded ? ProfileInt(sMusicStatus, 1) : 1) == 1;
    m_BaseMusicVolume = loaded ? ProfileFloat(sMusicVolume, 1.0f) : 1.0f;
    const bool sound = (loaded ? ProfileInt(sSoundStatus, 1) : 1) == 1;
    m_BaseSoundVolume = loaded ? ProfileFloat(sSoundVolume, 1.0f) : 1.0f;
    m_BaseMusicVolume = std::clamp(m_BaseMusicVolume, 0.0f, 1.0f);
    m_BaseSoundVolume = std::clamp(m_BaseSoundVolume, 0.0f, 1.0f);
    // A base volume of 0.5 with a clip volume of 0.8 plays at 0.4. It must be ready before
    // SetMusic below, which puts it on the stream.
    m_MusicVolume = m_BaseMusicVolume * m_MusicClipVolume;
    m_bLoadSettings = false;
    SetMusic(music);
    SetSound(sound);
}

// Follows the "AIManagers" object through levels: once found, routine ends are subscribed to; once
// it is gone, the search starts again, and in the title scene the startup clip is requested.
void SoundManager::LinkLevel() {
    if (!m_bAIManagersLoaded) {
        if (engine::GameObject* go = engine::GameObject::Find("AIManagers")) {
            AIManagers = go;
            AIWorldEventMan::RoutineEnded.Subscribe(this, &SoundManager::RoutineEnded);
            m_bAIManagersLoaded = true;
        }
        return;
    }
    if (AIManagers) return;
    m_bAIManagersLoaded = false;
    if (StartupClip && engine::SceneManager::GetActiveSceneName() == "TitleScene")
        m_PendingMusic = StartupClip;
}

void SoundManager::TakeRoutineMusic() {
    if (!m_bRoutineEnded) return;
    m_bRoutineEnded = false;
    engine::AudioClip* clip = nullptr;
    float volume = 1.0f, fadeIn = 0.0f, fadeOut = 0.0f;
    RoutineManager::GetActiveRoutineMusicSettings(clip, volume, fadeIn, fadeOut);
    // A null clip withdraws the waiting request; in the Playing state the current music then
    // simply goes on.
    m_PendingMusic = clip;
    m_MusicClipVolume = volume;
    SetFadeIntTime(fadeIn);
    SetFadeOutTime(fadeOut);
    m_MusicVolume = m_BaseMusicVolume * m_MusicClipVolume;
}

// Turns the fade times into volume per second: from 0.8 with a fade-out of 2 seconds the step is
// 0.4. A time of 0 needs no step, since CrossFade then jumps to the end volume.
void SoundManager::StartCrossFade() {
    if (m_FadeOutTime > 0.0f) m_FadeOutStep = m_CurrentAudio->GetVolume() / m_FadeOutTime;
    if (m_FadeInTime > 0.0f) m_FadeInStep = m_MusicVolume / m_FadeInTime;
    m_MusicState = MusicState::CrossFading;
}

void SoundManager::CrossFade(float dt) {
    if (!m_NextAudio->IsPlaying() && m_PendingMusic) {
        // A clip already on the next stream is preferred, so a request that arrives in mid-fade
        // does not replace the music fading in.
        m_NextAudio->Play(m_NextAudio->GetClip() ? m_NextAudio->GetClip() : m_PendingMusic,
                          m_NextAudio->GetVolume());
    }
    if (m_CurrentAudio->IsPlaying() && !m_FadeOutDone) {
        const float v = m_FadeOutTime > 0.0f ? m_CurrentAudio->GetVolume() - m_FadeOutStep * dt : 0.0f;
        m_CurrentAudio->SetVolume(v);
        if (v <= kVolumeSlack) {
            m_CurrentAudio->Stop();
            m_FadeOutDone = true;
        }
    }
    // With no clip on the current stream, as for the first music, there is nothing to fade out.
    if (!m_CurrentAudio->GetClip()) m_FadeOutDone = true;
    if (m_NextAudio->IsPlaying() && !m_FadeInDone) {
        // A fade begun at volume 0 still reaches a volume raised since.
        if (m_FadeInTime > 0.0f && m_FadeInStep <= 0.0f) m_FadeInStep = m_MusicVolume / m_FadeInTime;
        const float v = m_FadeInTime > 0.0f ? m_NextAudio->GetVolume() + m_FadeInStep * dt : m_MusicVolume;
        const bool reached = v >= m_MusicVolume - kVolumeSlack;
        // Snaps to the exact target, so neither an overshoot nor a hair's shortfall remains.
        m_NextAudio->SetVolume(reached ? m_MusicVolume : v);
        if (reached) m_FadeInDone = true;
    }
    // The two fades may differ in length; the swap waits for the slower one.
    if (!m_FadeInDone || !m_FadeOutDone) return;
    // The clip that faded in is what plays now; a newer request stays pending and follows.
    m_CurrentMusic = m_NextAudio->GetClip();
    if (m_PendingMusic == m_CurrentMusic) m_PendingMusic = nullptr;
    std::swap(m_CurrentAudio, m_NextAudio);
    m_NextAudio->Stop();
    m_NextAudio->SetVolume(0.0f);
    m_FadeOutDone = false;
    m_FadeInDone = false;
    m_MusicState = MusicState::Playing;
}

void SoundManager::SetMusic(bool bOn) {
    StoreInt(sMusicStatus, bOn ? 1 : 0);
    if (m_CurrentAudio) m_CurrentAudio->SetVolume(m_MusicVolume);
    m_bMusicStatus = bOn;
    if (!bOn) {
        m_MusicState = MusicState::Disabled;
        // Remembers what was playing, so switching music on again brings it back. A request
        // already waiting takes precedence.
        if (!m_PendingMusic) m_PendingMusic = m_CurrentMusic;
        if (m_CurrentAudio) m_CurrentAudio->Stop();
        // The music fading in goes too; its clip was the pending one.
        if (m_NextAudio) {
            m_NextAudio->Stop();
            m_NextAudio->SetVolume(0.0f);
        }
        m_FadeOutDone = false;
        m_FadeInDone = false;
        m_CurrentMusic = nullptr;
    } else if (m_MusicState == MusicState::Disabled) {
        // Update then starts the pending clip from None, and with no fade-in time it comes in at
        // full volume at once. Switching on music that is not disabled leaves the state alone.
        m_MusicState = MusicState::None;
        m_FadeInTime = 0.0f;
    }
}

void SoundManager::SetSound(bool bOn) {
    StoreInt(sSoundStatus, bOn ? 1 : 0);
    engine::AudioListener::SetVolume(m_BaseSoundVolume);
    m_bSoundStatus = bOn;
}

// Returns the volume really used: 1.7 comes back as 1. With save false the profile keeps its old
// value.
float SoundManager::SetMusicVolume(float volume, bool save) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    m_BaseMusicVolume = volume;
    m_MusicVolume = volume * m_MusicClipVolume;
    if (m_CurrentAudio) m_CurrentAudio->SetVolume(m_MusicVolume);
    if (save) StoreFloat(sMusicVolume, volume);
    return volume;
}

float SoundManager::SetSoundVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    m_BaseSoundVolume = volume;
    engine::AudioListener::SetVolume(volume);
    StoreFloat(sSoundVolume, volume);
    return volume;
}

void SoundManager::SetFadeOutTime(float t) {
    // Negative times become 0, which means an immediate change.
    m_FadeOutTime = std::max(t, 0.0f);
}

void SoundManager::SetFadeIntTime(float t) {
    m_FadeInTime = std::max(t, 0.0f);
}

void SoundManager::Pause() {
    // A second call must not run, or the list would mix with the sources of the first pause.
    if (m_Pause) return;
    m_Pause = true;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        // Sources that are not playing are left out of the list, so Unpause does not start them.
        if (!source->IsEnabled() || !source->IsPlaying()) continue;
        source->Pause();
        m_PausedAudioSources.emplace_back(source);
    }
}

void SoundManager::Unpause() {
    if (!m_Pause) return;
    m_Pause = false;
    // Resumed where they stopped, not restarted.
    for (const engine::Ref<engine::AudioSource>& source : m_PausedAudioSources) {
        // The handle is empty for a source destroyed during the pause.
        if (source) source->UnPause();
    }
    m_PausedAudioSources.clear();
}

// Acts on the current stream alone; the state and a waiting request stay as they are.
void SoundManager::StopMusic() {
    if (m_CurrentAudio) m_CurrentAudio->Stop();
}
