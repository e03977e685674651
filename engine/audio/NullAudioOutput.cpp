// Headless voice advance.
#include "engine/audio/NullAudioOutput.h"

#include <cmath>

namespace engine {

// Turns elapsed seconds into whole sample frames for the mixer, dropping zero, negative or NaN
// input and carrying the fraction.
void NullAudioOutput::Step(double seconds) {
    if (!(seconds > 0.0)) return;
    m_Carry += seconds * AudioMixer::kRate;
    double whole = std::floor(m_Carry);
    m_Carry -= whole;
    m_Mixer.Advance(static_cast<int64_t>(whole));
}

}  // namespace engine
