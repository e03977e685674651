// The title menu's sounds: buttons and screens sliding in and out, and the confirming chime of a screen.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {
namespace {
// A soft whoosh: band-passed noise whose pitch rises (in) or falls (out).
Buffer Slide(bool in, unsigned seed) {
    Buffer b = Noise(0.22, seed);
    BandPass(b, in ? 1800.0 : 1100.0, 0.8);
    Buffer sweep = Tone(Wave::Sine, 0.22, in ? 300.0 : 520.0, in ? 520.0 : 300.0, 0.25f);
    b.Mix(sweep, 0.0);
    Decay(b, 0.06, 0.08);
    b.FadeOut(0.05);
    b.Normalize(0.5f);
    return b;
}
}  // namespace

SFXGEN_SOUND(Sounds, MenuSlideIn) {
    return Slide(true, 41);
}
SFXGEN_SOUND(Sounds, MenuSlideOut) {
    return Slide(false, 43);
}

// Two bright notes, a fifth apart.
SFXGEN_SOUND(Sounds, MenuConfirm) {
    Buffer b = Tone(Wave::Sine, 0.12, 880.0, 880.0);
    Decay(b, 0.002, 0.05);
    Buffer up = Tone(Wave::Sine, 0.2, 1320.0, 1320.0);
    Decay(up, 0.002, 0.07);
    b.Mix(up, 0.07);
    b.FadeOut(0.04);
    b.Normalize(0.6f);
    return b;
}

}  // namespace sfxgen

namespace sfxgen {
namespace {
// A soft two-note figure for the pause menu: rising as it opens, falling as the game resumes.
Buffer MenuNotes(double first, double second) {
    Buffer b = Tone(Wave::Triangle, 0.1, first, first, 0.5f);
    Decay(b, 0.004, 0.04);
    Buffer next = Tone(Wave::Triangle, 0.16, second, second, 0.5f);
    Decay(next, 0.004, 0.06);
    b.Mix(next, 0.06);
    b.FadeOut(0.05);
    b.Normalize(0.35f);
    return b;
}
}  // namespace

SFXGEN_SOUND(Sounds, MenuOpen) {
    return MenuNotes(523.0, 784.0);
}
SFXGEN_SOUND(Sounds, MenuClose) {
    return MenuNotes(784.0, 523.0);
}

}  // namespace sfxgen
