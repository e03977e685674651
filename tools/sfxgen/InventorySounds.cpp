// The item bar's and the drag-and-drop sounds: selecting a cell, the refused use, a drag's steps and
// items handed over at a transfer point.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {
namespace {
// A short pitched blip.
Buffer Blip(Wave wave, double seconds, double from, double to, float level) {
    Buffer b = Tone(wave, seconds, from, to);
    Decay(b, 0.002, seconds * 0.4);
    b.FadeOut(seconds * 0.3);
    b.Normalize(level);
    return b;
}

// Cloth and plastic: a soft noise burst.
Buffer Rustle(double seconds, double centre, unsigned seed, float level) {
    Buffer b = Noise(seconds, seed);
    BandPass(b, centre, 0.9);
    Decay(b, 0.004, seconds * 0.5);
    b.FadeOut(seconds * 0.3);
    b.Normalize(level);
    return b;
}
}  // namespace

// A cell chosen: a light click.
SFXGEN_SOUND(Sounds, InventorySelect) {
    return Blip(Wave::Sine, 0.07, 1500.0, 1200.0, 0.45f);
}

// The hand cannot use the item: two low buzzes.
SFXGEN_SOUND(Sounds, InventoryInvalid) {
    Buffer b = Blip(Wave::Square, 0.08, 220.0, 200.0, 0.35f);
    b.Mix(Blip(Wave::Square, 0.08, 200.0, 180.0, 0.35f), 0.1);
    return b;
}

SFXGEN_SOUND(Sounds, ItemDragged) {
    return Rustle(0.12, 2200.0, 71, 0.4f);
}

SFXGEN_SOUND(Sounds, ItemCantDrag) {
    return Blip(Wave::Triangle, 0.1, 300.0, 240.0, 0.4f);
}

SFXGEN_SOUND(Sounds, ItemOverValid) {
    return Blip(Wave::Sine, 0.05, 1000.0, 1100.0, 0.3f);
}

SFXGEN_SOUND(Sounds, ItemOverInvalid) {
    return Blip(Wave::Triangle, 0.06, 400.0, 360.0, 0.3f);
}

SFXGEN_SOUND(Sounds, ItemDroppedValid) {
    Buffer b = Rustle(0.1, 900.0, 73, 0.45f);
    b.Mix(Blip(Wave::Sine, 0.08, 700.0, 520.0, 0.3f), 0.0);
    return b;
}

SFXGEN_SOUND(Sounds, ItemDroppedInvalid) {
    return Rustle(0.14, 600.0, 79, 0.4f);
}

// An item handed over at a dispenser or a drop-off (a laundry shelf, a job's basket): a fold of
// cloth lifted, with a rising note, when the player takes one...
SFXGEN_SOUND(Sounds, TransferTake) {
    Buffer b = Rustle(0.2, 1300.0, 83, 0.45f);
    b.Mix(Rustle(0.12, 2200.0, 89, 0.25f), 0.06);
    b.Mix(Blip(Wave::Sine, 0.09, 620.0, 930.0, 0.25f), 0.1);
    return b;
}

// ...and set down, with a falling one, when he gives one.
SFXGEN_SOUND(Sounds, TransferGive) {
    Buffer b = Rustle(0.22, 800.0, 97, 0.45f);
    b.Mix(Rustle(0.1, 500.0, 101, 0.3f), 0.1);
    b.Mix(Blip(Wave::Sine, 0.09, 880.0, 560.0, 0.25f), 0.08);
    return b;
}

}  // namespace sfxgen
