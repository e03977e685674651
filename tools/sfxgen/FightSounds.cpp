// The fight's sounds: a second, heavier punch, a body dropping to the floor, and a guard's
// disapproving grunt.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {

// A heavier punch than Punch: lower, with a duller slap.
SFXGEN_SOUND(Sounds, PunchHeavy) {
    Buffer b = Tone(Wave::Sine, 0.35, 120.0, 40.0);
    Decay(b, 0.002, 0.06);
    Buffer slap = Noise(0.35, 41);
    BandPass(slap, 800.0, 0.8);
    Decay(slap, 0.001, 0.022);
    b.Mix(slap, 0.0, 1.2f);
    b.SoftClip(2.0f);
    b.FadeOut(0.05);
    b.Normalize(0.85f);
    return b;
}

// Someone knocked out: a falling sigh, then the body hitting the floor.
SFXGEN_SOUND(Sounds, KnockedOut) {
    Buffer b(0.9);
    Buffer sigh = Tone(Wave::Triangle, 0.4, 320.0, 150.0, 0.35f);
    BandPass(sigh, 600.0, 1.2);
    sigh.FadeIn(0.03);
    sigh.FadeOut(0.15);
    b.Mix(sigh, 0.0);
    Buffer thud = Tone(Wave::Sine, 0.45, 90.0, 45.0);
    Decay(thud, 0.003, 0.08);
    Buffer floor = Noise(0.45, 53);
    LowPass(floor, 500.0);
    Decay(floor, 0.002, 0.05);
    thud.Mix(floor, 0.0, 0.8f);
    b.Mix(thud, 0.38);
    b.FadeOut(0.1);
    b.Normalize(0.8f);
    return b;
}

// A guard's short "uh-uh": two low buzzing syllables, the second one falling.
SFXGEN_SOUND(Sounds, Nope) {
    Buffer b(0.5);
    Buffer first = Tone(Wave::Saw, 0.16, 180.0, 175.0, 0.5f);
    LowPass(first, 900.0);
    first.FadeIn(0.02);
    first.FadeOut(0.04);
    Buffer second = Tone(Wave::Saw, 0.22, 170.0, 120.0, 0.5f);
    LowPass(second, 900.0);
    second.FadeIn(0.02);
    second.FadeOut(0.08);
    b.Mix(first, 0.0);
    b.Mix(second, 0.22);
    b.Normalize(0.7f);
    return b;
}

}  // namespace sfxgen
