// Custom music and jingles over the background music.
#include "framework/PlayCustomMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/SoundManager.h"

// Switches the background music, or lowers it under a one-shot clip, when its object is enabled.
// OnEnable remembers the volume before lowering it so that OnDisable can put it back: at volume
// 0.8 and percentage 0.25 the music drops to 0.2 while the clip plays at 0.8.
ENGINE_REGISTER_COMPONENT(PlayCustomMusic)

void PlayCustomMusic::OnEnable() {
    SoundManager* sound = SoundManager::Instance();
    m_fPreviousMusicVolume = sound ? sound->GetMusicVolume() : 1.0f;
    if (m_fFadeMusicPercentage == 0.0f) {
        SoundManager::SetPendingMusic(m_Music);
        return;
    }
    if (sound) sound->SetMusicVolume(m_fPreviousMusicVolume * m_fFadeMusicPercentage, false);
    if (auto* source = GetComponent<engine::AudioSource>())
        source->PlayOneShot(m_Music, m_fPreviousMusicVolume);
}

void PlayCustomMusic::OnDisable() {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicVolume(m_fPreviousMusicVolume, false);
}
