// The toilet's flush and the page turned at a bookshelf.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {

// A rush of water falling away: low noise swelling and draining, with a gurgle at the end.
SFXGEN_SOUND(Sounds, ToiletFlush) {
    Buffer b = Noise(1.4, 91);
    LowPass(b, 900.0);
    Decay(b, 0.25, 0.7);
    Buffer gurgle = Tone(Wave::Sine, 0.3, 260.0, 120.0, 0.4f);
    Decay(gurgle, 0.02, 0.12);
    b.Mix(gurgle, 1.0, 0.6f);
    b.FadeOut(0.2);
    b.Normalize(0.55f);
    return b;
}

// A page turned: a short soft swish of paper.
SFXGEN_SOUND(Sounds, PageTurn) {
    Buffer b = Noise(0.22, 47);
    BandPass(b, 2600.0, 0.7);
    Decay(b, 0.05, 0.08);
    b.FadeOut(0.05);
    b.Normalize(0.45f);
    return b;
}

}  // namespace sfxgen
