// The gym and the television: a repetition, a foul, a reward, the set switched on and off, and the
// dull tone of a lost point of intellect.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {

// A repetition: a weight plate set down, a dull knock with a short ring.
SFXGEN_SOUND(Sounds, GymRep) {
    Buffer b = Tone(Wave::Sine, 0.18, 220.0, 140.0);
    Decay(b, 0.002, 0.03);
    Buffer ring = Partials(0.18, 660.0, {{1.0, 0.4f, 0.05}, {2.3, 0.2f, 0.03}});
    b.Mix(ring, 0.0, 0.5f);
    b.FadeOut(0.03);
    b.Normalize(0.6f);
    return b;
}

// A miss: a low buzz that falls.
SFXGEN_SOUND(Sounds, GymFoul) {
    Buffer b = Tone(Wave::Square, 0.22, 180.0, 110.0, 0.5f);
    LowPass(b, 900.0);
    Decay(b, 0.004, 0.08);
    b.FadeOut(0.04);
    b.Normalize(0.5f);
    return b;
}

// A reward: two rising notes.
SFXGEN_SOUND(Sounds, GymReward) {
    Buffer b = Tone(Wave::Triangle, 0.09, NoteHz(76));
    Decay(b, 0.003, 0.05);
    Buffer second = Tone(Wave::Triangle, 0.16, NoteHz(83));
    Decay(second, 0.003, 0.07);
    b.Mix(second, 0.08);
    b.FadeOut(0.04);
    b.Normalize(0.6f);
    return b;
}

// The set comes on: a click and a rising hiss of static.
SFXGEN_SOUND(Sounds, TVOn) {
    Buffer b = Noise(0.35, 61);
    BandPass(b, 3200.0, 0.8);
    Decay(b, 0.12, 0.12);
    Buffer click = Tone(Wave::Sine, 0.03, 1800.0, 900.0);
    Decay(click, 0.0005, 0.006);
    b.Mix(click, 0.0, 1.2f);
    b.FadeOut(0.08);
    b.Normalize(0.5f);
    return b;
}

// The set goes off: a click and a falling whine.
SFXGEN_SOUND(Sounds, TVOff) {
    Buffer b = Tone(Wave::Sine, 0.3, 2600.0, 300.0, 0.5f);
    Decay(b, 0.001, 0.06);
    Buffer click = Tone(Wave::Sine, 0.03, 1600.0, 800.0);
    Decay(click, 0.0005, 0.006);
    b.Mix(click, 0.0);
    b.FadeOut(0.05);
    b.Normalize(0.5f);
    return b;
}

// A point of intellect lost: two falling notes.
SFXGEN_SOUND(Sounds, IntellectDown) {
    Buffer b = Tone(Wave::Triangle, 0.12, NoteHz(71));
    Decay(b, 0.003, 0.06);
    Buffer second = Tone(Wave::Triangle, 0.2, NoteHz(64));
    Decay(second, 0.003, 0.09);
    b.Mix(second, 0.11);
    b.FadeOut(0.05);
    b.Normalize(0.5f);
    return b;
}

}  // namespace sfxgen
