// The sounds of making things and of tunnelling: a finished craft, the crafting dialog's success and
// refusal, a dig scrape, a brace knock.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {

// Two rising plucks and a bright ping: something made.
SFXGEN_SOUND(Sounds, CraftComplete) {
    Buffer b(0.7);
    const double notes[] = {523.25, 659.25, 1046.5};
    for (int i = 0; i < 3; ++i) {
        Buffer n = Tone(Wave::Triangle, 0.3, notes[i], notes[i], 0.6f);
        Decay(n, 0.003, 0.12);
        b.Mix(n, 0.11 * i, i == 2 ? 0.9f : 0.7f);
    }
    b.FadeOut(0.08);
    b.Normalize(0.6f);
    return b;
}

// The crafting dialog's craft: a knot pulled tight and a short rising chime.
SFXGEN_SOUND(Sounds, CraftSuccess) {
    Buffer b(0.5);
    Buffer pull = Noise(0.12, 157);
    BandPass(pull, 1500.0, 1.2);
    Decay(pull, 0.01, 0.05);
    b.Mix(pull, 0.0, 0.6f);
    const double notes[] = {659.25, 987.77};
    for (int i = 0; i < 2; ++i) {
        Buffer n = Tone(Wave::Triangle, 0.25, notes[i], notes[i], 0.6f);
        Decay(n, 0.003, 0.1);
        b.Mix(n, 0.08 + 0.09 * i, 0.8f);
    }
    b.FadeOut(0.06);
    b.Normalize(0.6f);
    return b;
}

// The crafting dialog refusing: two low falling buzzes.
SFXGEN_SOUND(Sounds, CraftFail) {
    Buffer b(0.4);
    for (int i = 0; i < 2; ++i) {
        Buffer n = Tone(Wave::Square, 0.12, 220.0 - 40.0 * i, 180.0 - 40.0 * i, 0.35f);
        LowPass(n, 1200.0);
        Decay(n, 0.002, 0.06);
        b.Mix(n, 0.15 * i, 0.8f);
    }
    b.FadeOut(0.04);
    b.Normalize(0.5f);
    return b;
}

// A blade pushed into packed earth and levered out.
SFXGEN_SOUND(Sounds, DigScrape) {
    Buffer b = Noise(0.45, 89);
    LowPass(b, 1400.0);
    HighPass(b, 150.0);
    b.FadeIn(0.04);
    Decay(b, 0.04, 0.2);
    Buffer thud = Tone(Wave::Sine, 0.2, 140.0, 70.0, 0.6f);
    Decay(thud, 0.002, 0.06);
    b.Mix(thud, 0.0);
    b.FadeOut(0.06);
    b.Normalize(0.6f);
    return b;
}

// Two knocks of wood on wood.
SFXGEN_SOUND(Sounds, BraceKnock) {
    Buffer b(0.5);
    for (int i = 0; i < 2; ++i) {
        Buffer k = Tone(Wave::Sine, 0.12, 320.0, 240.0, 0.8f);
        Decay(k, 0.001, 0.03);
        Buffer click = Noise(0.05, 97 + i);
        BandPass(click, 2200.0, 1.5);
        Decay(click, 0.001, 0.01);
        k.Mix(click, 0.0, 0.5f);
        b.Mix(k, 0.2 * i, 1.0f);
    }
    b.Normalize(0.7f);
    return b;
}

// Steel struck on stone: a sharp click and a gritty crumble.
SFXGEN_SOUND(Sounds, ChipKnock) {
    Buffer b(0.45);
    Buffer strike = Noise(0.06, 131);
    BandPass(strike, 3200.0, 2.0);
    Decay(strike, 0.001, 0.015);
    b.Mix(strike, 0.0, 1.0f);
    Buffer crumble = Noise(0.3, 137);
    LowPass(crumble, 1800.0);
    HighPass(crumble, 300.0);
    Decay(crumble, 0.01, 0.1);
    b.Mix(crumble, 0.03, 0.5f);
    b.FadeOut(0.05);
    b.Normalize(0.6f);
    return b;
}

// A wire snapping between two jaws.
SFXGEN_SOUND(Sounds, WireSnip) {
    Buffer b(0.35);
    Buffer snap = Noise(0.04, 149);
    HighPass(snap, 2500.0);
    Decay(snap, 0.001, 0.008);
    b.Mix(snap, 0.0, 1.0f);
    Buffer ring = Tone(Wave::Sine, 0.25, 1900.0, 1700.0, 0.4f);
    Decay(ring, 0.001, 0.08);
    b.Mix(ring, 0.005, 0.6f);
    b.Normalize(0.6f);
    return b;
}

}  // namespace sfxgen
