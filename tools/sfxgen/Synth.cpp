// Oscillators, noise, envelopes and filters.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

// Generates raw waves and noise, then shapes them in place with envelopes and filters. Tone reads
// WaveAt at a running phase, while Partials and Noise fill their buffers directly. Decay and
// ApplyAdsr multiply a gain into every channel, and the three filters only work out coefficients
// for the shared Biquad loop. Times are in seconds and become frames through kRate.
float WaveAt(Wave wave, double phase) {
    // Subtracting the floor wraps negative phases too: -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * M_PI * p));
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

Buffer Tone(Wave wave, double seconds, double f0, double f1, float gain) {
    Buffer b(seconds);
    const size_t n = b.Frames();
    // A constant factor per sample, chosen so that the last sample is at f1. A glide from 40 to
    // 120 Hz passes about 69 Hz halfway, not 80. It needs f0 above zero.
    const double ratio = f1 > 0.0 && n > 1 ? std::pow(f1 / f0, 1.0 / static_cast<double>(n - 1)) : 1.0;
    double f = f0, phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        b.At(i) = WaveAt(wave, phase) * gain;
        // Adding up phase keeps the wave continuous while its frequency changes.
        phase += f / kRate;
        f *= ratio;
    }
    return b;
}

Buffer Partials(double seconds, double base, std::initializer_list<Partial> partials) {
    Buffer b(seconds);
    for (const Partial& p : partials) {
        const double hz = base * p.ratio;
        const double k = std::log(2.0) / p.halfLife;
        for (size_t i = 0; i < b.Frames(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            b.At(i) += static_cast<float>(p.gain * std::sin(2.0 * M_PI * hz * t) * std::exp(-k * t));
        }
    }
    return b;
}

Buffer Noise(double seconds, uint32_t seed) {
    Buffer b(seconds);
    // Xorshift never leaves zero, so a seed of 0 is replaced.
    uint32_t x = seed ? seed : 0x9E3779B9u;
    for (float& s : b.Data()) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s = static_cast<float>(x) / 2147483648.0f - 1.0f;
    }
    return b;
}

void Decay(Buffer& b, double attack, double halfLife) {
    const double k = std::log(2.0) / halfLife;
    for (size_t i = 0; i < b.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // With an attack of 0 the first branch is never taken, so there is no division by zero and
        // the sound starts at full gain.
        double g = t < attack ? t / attack : std::exp(-k * (t - attack));
        for (int c = 0; c < b.Channels(); ++c) b.At(i, c) *= static_cast<float>(g);
    }
}

void ApplyAdsr(Buffer& b, const Adsr& e, double hold) {
    for (size_t i = 0; i < b.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double g;
        if (t < e.attack) {
            g = t / e.attack;
        } else if (t < e.attack + e.decay) {
            g = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
        } else {
            g = e.sustain;
        }
        // Release scales the level reached so far, so a note let go during its attack does not
        // jump. With sustain 0.6 and release 0.12, the gain 0.06 s after hold is 0.3.
        if (t >= hold) g *= std::max(0.0, 1.0 - (t - hold) / e.release);
        for (int c = 0; c < b.Channels(); ++c) b.At(i, c) *= static_cast<float>(g);
    }
}

namespace {
// A biquad section run over each channel.
void Biquad(Buffer& b, double b0, double b1, double b2, double a1, double a2) {
    for (int c = 0; c < b.Channels(); ++c) {
        // History restarts for each channel, and x1 and x2 keep the inputs that the in-place write
        // replaces.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (size_t i = 0; i < b.Frames(); ++i) {
            const double x = b.At(i, c);
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            b.At(i, c) = static_cast<float>(y);
        }
    }
}
}  // namespace

void LowPass(Buffer& b, double cutoff) {
    const double a = std::exp(-2.0 * M_PI * std::min(cutoff, kRate * 0.45) / kRate);
    // Biquad subtracts its a terms, so -a feeds back a times the last output. The 1 - a factor
    // keeps a constant signal at its level.
    Biquad(b, 1.0 - a, 0.0, 0.0, -a, 0.0);
}

void HighPass(Buffer& b, double cutoff) {
    const double a = std::exp(-2.0 * M_PI * std::min(cutoff, kRate * 0.45) / kRate);
    const double g = (1.0 + a) / 2.0;
    // Taking the difference of neighbouring inputs removes any constant offset, and g brings the
    // gain to 1 at the top of the band.
    Biquad(b, g, -g, 0.0, -a, 0.0);
}

void BandPass(Buffer& b, double centre, double q) {
    const double w = 2.0 * M_PI * std::min(centre, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    // Biquad has no a0 term, so every coefficient is divided by it here.
    Biquad(b, alpha / a0, 0.0, -alpha / a0, -2.0 * std::cos(w) / a0, (1.0 - alpha) / a0);
}

double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace sfxgen
