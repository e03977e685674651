// The "sounds" developer scene: keys play the generated sounds and cross-fade the test music.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"

// Keys 1-5 play the bell, click, footstep, punch and door; M cross-fades between the two test
// loops over 2 s; P pauses and resumes the effects; Up / Down change the listener volume. Each
// action is logged (context "SoundTest") and shown on screen under the key help, with the volume.
class SoundTestScene final : public engine::Component {
public:
    static constexpr const char* kHelp =
        "Sound test\n1 bell   2 click   3 footstep   4 punch   5 door\n"
        "M music   P pause effects   Up / Down volume";

    void Start() override;
    void Update() override;

    // The text on screen: the key help, the last action and the volume.
    std::string ScreenText() const;

private:
    void Report(const std::string& what);

    engine::AudioSource* m_Source = nullptr;
    engine::Ref<engine::UILabel> m_Label;
    std::string m_Last = "-";
    int m_Music = 0;
};
