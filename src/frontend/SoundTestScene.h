// The "sounds" developer scene: keys play the generated sounds and cross-fade the test music.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// Keys 1-5 play the bell, click, footstep, punch and door; M cross-fades between the two test
// loops over 2 s; P pauses and resumes the effects; Up / Down change the listener volume. Each
// action is logged (context "SoundTest").
class SoundTestScene final : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::AudioSource* m_Source = nullptr;
    int m_Music = 0;
};
