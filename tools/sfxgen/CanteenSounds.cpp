// The canteen: a portion ladled onto a tray.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {

// A ladle knocks the tray (a short metallic ring) and the stew lands with a soft slop.
SFXGEN_SOUND(Sounds, Food) {
    Buffer b = Tone(Wave::Sine, 0.16, 1480.0, 1400.0, 0.3f);
    Decay(b, 0.001, 0.05);
    Buffer slop = Noise(0.14, 241);
    BandPass(slop, 380.0, 0.7);
    Decay(slop, 0.01, 0.06);
    slop.FadeOut(0.05);
    slop.Normalize(0.4f);
    b.Mix(slop, 0.05);
    b.FadeOut(0.04);
    return b;
}

}  // namespace sfxgen
