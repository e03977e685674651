// The patrol jeep: the engine starting, its running loop, the tyres bursting on a stinger and the
// engine ticking over while it stands.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {
namespace {
// An engine note: a low saw with its firing pulse, filtered dark.
Buffer Engine(double seconds, double hz, unsigned seed, float level) {
    Buffer b = Tone(Wave::Saw, seconds, hz);
    b.Mix(Tone(Wave::Square, seconds, hz * 0.5, 0.0, 0.5f), 0.0);
    Buffer rumble = Noise(seconds, seed);
    LowPass(rumble, 180.0);
    b.Mix(rumble, 0.0, 0.6f);
    LowPass(b, 420.0);
    b.Normalize(level);
    return b;
}
}  // namespace

// The starter cranks twice, then the engine catches and revs.
SFXGEN_SOUND(Sounds, JeepStart) {
    Buffer b(1.4);
    for (int i = 0; i < 2; ++i) {
        Buffer crank = Engine(0.18, 22.0, 131 + i, 0.5f);
        Decay(crank, 0.01, 0.08);
        b.Mix(crank, 0.05 + 0.22 * i);
    }
    Buffer catchUp = Tone(Wave::Saw, 0.9, 30.0, 55.0);
    catchUp.Mix(Tone(Wave::Square, 0.9, 15.0, 27.0, 0.5f), 0.0);
    LowPass(catchUp, 450.0);
    catchUp.FadeIn(0.05);
    catchUp.FadeOut(0.3);
    catchUp.Normalize(0.6f);
    b.Mix(catchUp, 0.5);
    return b;
}

// Driving: a steady engine, one second that loops without a seam.
SFXGEN_SOUND(Sounds, JeepEngine) {
    return Engine(1.0, 45.0, 137, 0.45f);
}

// Tyres on a stinger: a sharp burst and the hiss of air.
SFXGEN_SOUND(Sounds, JeepStinger) {
    Buffer bang = Noise(0.12, 139);
    Decay(bang, 0.001, 0.03);
    bang.Normalize(0.7f);
    Buffer hiss = Noise(1.0, 149);
    HighPass(hiss, 2500.0);
    Decay(hiss, 0.02, 0.4);
    hiss.FadeOut(0.4);
    hiss.Normalize(0.35f);
    Buffer b(1.1);
    b.Mix(bang, 0.0);
    b.Mix(hiss, 0.05);
    return b;
}

// Standing: the engine ticking over, lower and quieter, looping.
SFXGEN_SOUND(Sounds, JeepIdle) {
    return Engine(1.0, 24.0, 151, 0.3f);
}

}  // namespace sfxgen
