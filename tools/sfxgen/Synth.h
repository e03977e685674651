// The generator's building blocks: oscillators, noise, envelopes and filters over Buffers.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Buffer.h"

namespace sfxgen {

enum class Wave { Sine, Square, Saw, Triangle };

// One cycle of a wave at phase (cycles; any value), in -1..1. Square and saw are not
// band-limited: keep them low or filter them.
float WaveAt(Wave wave, double phase);

// A mono tone of the wave whose frequency glides exponentially from f0 to f1 Hz over its length
// (f1 <= 0: stays at f0).
Buffer Tone(Wave wave, double seconds, double f0, double f1 = 0.0, float gain = 1.0f);
// A sum of sine partials (frequency ratio to base, gain, decay half-life in seconds each): bells,
// bars and struck metal.
struct Partial {
    double ratio;
    float gain;
    double halfLife;
};
Buffer Partials(double seconds, double base, std::initializer_list<Partial> partials);
// White noise in -1..1, the same for the same seed.
Buffer Noise(double seconds, uint32_t seed);

// Envelopes, multiplied into the buffer.
// Linear attack to 1, then exponential decay halving every halfLife seconds.
void Decay(Buffer& b, double attack, double halfLife);
// Attack, decay to sustain, held until release starts at hold seconds, linear release.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    float sustain = 0.7f;
    double release = 0.2;
};
void ApplyAdsr(Buffer& b, const Adsr& env, double hold);

// Filters, in place; each starts from rest at the buffer's first sample.
void LowPass(Buffer& b, double cutoff);
void HighPass(Buffer& b, double cutoff);
// Resonant band-pass (constant peak gain) around centre with quality q.
void BandPass(Buffer& b, double centre, double q);

// Equal-tempered frequency of a MIDI note (69 = A 440 Hz).
double NoteHz(double midi);

}  // namespace sfxgen
