// The sounds of using items: eating, a splat, tape, a rope, scraping, scrubbing and a plunger.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {
namespace {

// A short burst of filtered noise at a point of a longer buffer.
void Burst(Buffer& into, double at, double length, double centre, uint32_t seed, float gain) {
    Buffer n = Noise(length, seed);
    BandPass(n, centre, 1.2);
    Decay(n, 0.002, length / 3.0);
    into.Mix(n, at, gain);
}

}  // namespace

// Three crunchy bites.
SFXGEN_SOUND(Sounds, ItemEat) {
    Buffer b(0.7);
    Burst(b, 0.0, 0.12, 2500.0, 41, 1.0f);
    Burst(b, 0.22, 0.1, 2100.0, 43, 0.8f);
    Burst(b, 0.42, 0.12, 2700.0, 47, 0.9f);
    b.FadeOut(0.05);
    b.Normalize(0.7f);
    return b;
}

// Something soft and hot thrown into a face.
SFXGEN_SOUND(Sounds, ItemSplat) {
    Buffer b = Noise(0.35, 53);
    LowPass(b, 900.0);
    Decay(b, 0.001, 0.07);
    Buffer body = Tone(Wave::Sine, 0.35, 220.0, 60.0, 0.7f);
    Decay(body, 0.002, 0.06);
    b.Mix(body, 0.0);
    b.FadeOut(0.05);
    b.Normalize(0.8f);
    return b;
}

// Tape pulled off a roll and torn.
SFXGEN_SOUND(Sounds, ItemTape) {
    Buffer b = Noise(0.5, 59);
    BandPass(b, 3200.0, 0.8);
    b.FadeIn(0.05);
    Decay(b, 0.05, 0.25);
    Burst(b, 0.42, 0.06, 4500.0, 61, 1.2f);
    b.FadeOut(0.03);
    b.Normalize(0.6f);
    return b;
}

// A rope thrown up, caught with a snap and pulled taut with a creak.
SFXGEN_SOUND(Sounds, ItemRope) {
    Buffer b = Noise(0.5, 71);
    BandPass(b, 1400.0, 1.5);
    b.FadeIn(0.12);
    Decay(b, 0.12, 0.1);
    Burst(b, 0.2, 0.05, 3000.0, 73, 1.1f);
    Buffer creak = Tone(Wave::Saw, 0.22, 140.0, 180.0, 0.35f);
    BandPass(creak, 900.0, 2.0);
    Decay(creak, 0.01, 0.15);
    b.Mix(creak, 0.26);
    b.FadeOut(0.04);
    b.Normalize(0.6f);
    return b;
}

// Plastic rubbed hard along concrete.
SFXGEN_SOUND(Sounds, ItemScrape) {
    Buffer b = Noise(0.6, 67);
    BandPass(b, 1800.0, 2.5);
    Buffer grit = Tone(Wave::Saw, 0.6, 90.0, 110.0, 0.3f);
    BandPass(grit, 1200.0, 3.0);
    b.Mix(grit, 0.0);
    b.FadeIn(0.08);
    b.FadeOut(0.15);
    b.Normalize(0.6f);
    return b;
}

// Two swishes across the floor.
SFXGEN_SOUND(Sounds, ItemScrub) {
    Buffer b(0.8);
    for (int i = 0; i < 2; ++i) {
        Buffer s = Noise(0.32, 71 + i);
        LowPass(s, 2500.0);
        HighPass(s, 400.0);
        s.FadeIn(0.12);
        s.FadeOut(0.15);
        b.Mix(s, 0.38 * i, 1.0f);
    }
    b.Normalize(0.6f);
    return b;
}

// A rubber cup pushed down and pulled free with a wet pop.
SFXGEN_SOUND(Sounds, ItemPlunger) {
    Buffer b(0.6);
    Buffer squelch = Noise(0.25, 79);
    LowPass(squelch, 600.0);
    squelch.FadeIn(0.05);
    squelch.FadeOut(0.08);
    b.Mix(squelch, 0.0, 0.8f);
    Buffer pop = Tone(Wave::Sine, 0.12, 500.0, 180.0);
    Decay(pop, 0.001, 0.03);
    b.Mix(pop, 0.35, 1.0f);
    b.FadeOut(0.05);
    b.Normalize(0.75f);
    return b;
}

}  // namespace sfxgen
