// The headless output: plays nothing but moves every voice on with the frame's unscaled time.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class NullAudioOutput final : public AudioOutput {
public:
    explicit NullAudioOutput(AudioMixer& mixer) : m_Mixer(mixer) {}
    const char* GetName() const override { return "null"; }
    bool IsDevice() const override { return false; }
    // Fractions of a sample frame are carried to the next step, so positions never drift.
    void Step(double seconds) override;

private:
    AudioMixer& m_Mixer;
    double m_Carry = 0.0;
};

}  // namespace engine
