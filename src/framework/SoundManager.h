// Background music with cross-fades, the music and sound-effect settings, and the effects pause.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ExtendedSave;

// One instance for the whole run (a second one removes its object). The music plays on the audio
// module's two music streams, which ignore the listener (sound-effect) volume, loop, never give
// their voices to effects and are no audio sources, so pausing the effects leaves them playing;
// the two change roles after each cross-fade. Fades run on unscaled time, so they go on while the
// game is paused.
//
// Each frame: the profile settings are read once the profile store has loaded (its defaults when
// the load failed); the manager links to the level's "AIManagers" object to hear RoutineEnded, and
// asks for the title music again when a level has ended in the title scene; after a RoutineEnded
// it takes the music of the new routine period; then the music state machine runs. A request made
// during a cross-fade is kept: once the fade ends, the newest request fades in next.
class SoundManager : public engine::Component {
public:
    enum class MusicState : int { None = 0, Disabled = 1, DelayingCurrent = 2, CrossFading = 3, Playing = 4 };

    // Profile keys.
    static constexpr const char* sMusicStatus = "MusicStatus";  // int, 1 = on (default 1)
    static constexpr const char* sMusicVolume = "MusicVolume";  // float 0..1 (default 1)
    static constexpr const char* sSoundStatus = "SoundStatus";  // int, 1 = on (default 1)
    static constexpr const char* sSoundVolume = "SoundVolume";  // float 0..1 (default 1)

    static SoundManager* Instance() { return m_Instance; }
    // The music to change to; the cross-fade starts in the next frame. Works without an instance.
    static void SetPendingMusic(engine::AudioClip* clip) { m_PendingMusic = clip; }
    static engine::AudioClip* GetPendingMusic() { return m_PendingMusic; }

    // The title music (editor data).
    engine::AudioClip* StartupClip = nullptr;

    engine::AudioClip* GetCurrentMusic() const { return m_CurrentMusic; }
    // The music stream playing now and the one that fades in; null before Start.
    engine::MusicStream* CurrentAudio() const { return m_CurrentAudio; }
    engine::MusicStream* NextAudio() const { return m_NextAudio; }
    MusicState GetMusicState() const { return m_MusicState; }

    // Stores "MusicStatus", sets the current stream to the music volume and remembers the flag.
    // Off: Disabled; both streams stop (a cross-fade in progress too) and the music that was
    // playing becomes pending, unless something else is, so it comes back later. On, from
    // Disabled: None with no fade-in, so that music comes back at once at full volume.
    void SetMusic(bool bOn);
    // Stores "SoundStatus", sets the listener volume to the sound volume and remembers the flag;
    // it does not mute by itself (callers set the volume to 0 or 1 first).
    void SetSound(bool bOn);
    void ToggleMusic() { SetMusic(!m_bMusicStatus); }
    void ToggleSound() { SetSound(!m_bSoundStatus); }
    bool IsMusicOn() const { return m_bMusicStatus; }
    bool IsSoundOn() const { return m_bSoundStatus; }
    float GetMusicVolume() const { return m_BaseMusicVolume; }
    float GetSoundVolume() const { return m_BaseSoundVolume; }
    // Clamped to 0..1; the music volume becomes volume x the period's clip volume and applies to
    // the current stream at once; stored when save. Returns the clamped volume.
    float SetMusicVolume(float volume, bool save);
    // Clamped to 0..1; the listener volume (every effect, never the music); stored. Returns it.
    float SetSoundVolume(float volume);
    // Negative times become 0.
    void SetFadeOutTime(float t);
    void SetFadeIntTime(float t);

    // Pauses every enabled, playing audio source of the loaded scenes and remembers them (the
    // music plays on); Unpause resumes those that still exist where they stopped. Each does
    // nothing when already in the asked state.
    void Pause();
    void Unpause();
    bool IsPaused() const { return m_Pause; }
    // Stops the current stream, nothing else.
    void StopMusic();
    // Marks the profile settings as read.
    void InitializeSettings() { m_bLoadSettings = false; }
    // Handler of the world event RoutineEnded: the music of the new period is taken next frame.
    void RoutineEnded() { m_bRoutineEnded = true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<SoundManager>& f) { ENGINE_FIELD(f, StartupClip); }

private:
    enum class ProfileStatus { Waiting, Loaded, Failed };
    // Watches the profile store's loads; Failed once a load failed.
    ProfileStatus GetProfileStatus();
    void LoadSettings();
    void LinkLevel();
    void TakeRoutineMusic();
    void StartCrossFade();
    void CrossFade(float dt);

    static SoundManager* m_Instance;
    static engine::AudioClip* m_PendingMusic;

    engine::MusicStream* m_CurrentAudio = nullptr;
    engine::MusicStream* m_NextAudio = nullptr;
    engine::Ref<engine::GameObject> AIManagers;
    MusicState m_MusicState = MusicState::None;
    engine::AudioClip* m_CurrentMusic = nullptr;
    float m_FadeOutTime = 1.0f;
    float m_FadeInTime = 2.0f;
    float m_BaseMusicVolume = 1.0f;
    float m_BaseSoundVolume = 0.5f;
    float m_MusicClipVolume = 1.0f;
    float m_MusicVolume = 1.0f;
    float m_FadeOutStep = 0.0f;
    float m_FadeInStep = 0.0f;
    bool m_FadeOutDone = false;
    bool m_FadeInDone = false;
    bool m_bMusicStatus = false;
    bool m_bSoundStatus = false;
    bool m_bLoadSettings = false;
    bool m_bRoutineEnded = false;
    bool m_bAIManagersLoaded = false;
    bool m_Pause = false;
    std::vector<engine::Ref<engine::AudioSource>> m_PausedAudioSources;
    engine::Ref<ExtendedSave> m_ProfileWatched;  // the store whose loads are watched
    bool m_bProfileLoadFailed = false;
};
