// Sound test scene: key presses to sounds and music.
#include "frontend/SoundTestScene.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"

void SoundTestScene::Start() {
    m_Source = GetGameObject()->AddComponent<engine::AudioSource>();
    engine::Log::Info("1 bell, 2 click, 3 footstep, 4 punch, 5 door, M music, P pause, Up/Down volume",
                      "SoundTest");
}

void SoundTestScene::Update() {
    using engine::Input;
    using engine::KeyCode;
    static const char* const kEffects[] = {"Sounds/Bell", "Sounds/UIClick", "Sounds/Footstep", "Sounds/Punch",
                                           "Sounds/Door"};
    for (int i = 0; i < 5; ++i) {
        if (!Input::GetKeyDown(static_cast<KeyCode>('1' + i))) continue;
        if (auto* clip = engine::Resources::Load<engine::AudioClip>(kEffects[i])) {
            m_Source->PlayOneShot(clip);
            engine::Log::Info(std::string("played ") + kEffects[i], "SoundTest");
        }
    }
    if (Input::GetKeyDown(static_cast<KeyCode>('m'))) {
        const char* next = m_Music == 1 ? "Music/TestLoopB" : "Music/TestLoopA";
        m_Music = m_Music == 1 ? 2 : 1;
        engine::AudioModule::Get()->CrossFadeMusic(engine::Resources::Load<engine::AudioClip>(next), 2.0f,
                                                   2.0f);
        engine::Log::Info(std::string("music ") + next, "SoundTest");
    }
    if (Input::GetKeyDown(static_cast<KeyCode>('p'))) {
        if (m_Source->IsPaused()) {
            m_Source->UnPause();
        } else {
            m_Source->Pause();
        }
        engine::Log::Info(m_Source->IsPaused() ? "effects paused" : "effects playing", "SoundTest");
    }
    const float step = Input::GetKeyDown(KeyCode::UpArrow)     ? 0.1f
                       : Input::GetKeyDown(KeyCode::DownArrow) ? -0.1f
                                                               : 0.0f;
    if (step != 0.0f) {
        engine::AudioListener::SetVolume(engine::AudioListener::GetVolume() + step);
        engine::Log::Info("volume " + std::to_string(engine::AudioListener::GetVolume()), "SoundTest");
    }
}
