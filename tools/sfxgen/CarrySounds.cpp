// Picking up and dropping: an item taken from the floor or put down, a body or desk lifted and set down.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {
namespace {
// Cloth and grit: a filtered noise burst.
Buffer Scuff(double seconds, double centre, unsigned seed, float level) {
    Buffer b = Noise(seconds, seed);
    BandPass(b, centre, 0.8);
    Decay(b, 0.003, seconds * 0.45);
    b.FadeOut(seconds * 0.3);
    b.Normalize(level);
    return b;
}

// A dull knock of something heavy meeting the floor.
Buffer Thud(double seconds, double from, double to, float level) {
    Buffer b = Tone(Wave::Sine, seconds, from, to);
    Decay(b, 0.002, seconds * 0.3);
    b.FadeOut(seconds * 0.4);
    b.Normalize(level);
    return b;
}
}  // namespace

// An item goes into the pockets: a quick rustle rising at the end.
SFXGEN_SOUND(Sounds, ItemPickup) {
    Buffer b = Scuff(0.12, 1800.0, 211, 0.45f);
    b.Mix(Tone(Wave::Sine, 0.06, 700.0, 1100.0, 0.2f), 0.05);
    return b;
}

// An item lands on the floor: a small tap and a scuff.
SFXGEN_SOUND(Sounds, ItemDrop) {
    Buffer b = Thud(0.1, 420.0, 260.0, 0.4f);
    b.Mix(Scuff(0.09, 1200.0, 223, 0.3f), 0.01);
    return b;
}

// A body or a desk is heaved up: a strained drag of cloth and wood.
SFXGEN_SOUND(Sounds, CarryLift) {
    Buffer b = Scuff(0.28, 650.0, 227, 0.5f);
    b.Mix(Thud(0.12, 150.0, 110.0, 0.3f), 0.0);
    return b;
}

// It is set down again: a heavy thud with a puff of dust.
SFXGEN_SOUND(Sounds, CarryPutDown) {
    Buffer b = Thud(0.22, 120.0, 70.0, 0.6f);
    b.Mix(Scuff(0.2, 500.0, 229, 0.35f), 0.02);
    return b;
}
}  // namespace sfxgen
