// The payphone: the handset lifted off its hook, with the dial tone, and hung back up.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {
namespace {
// Plastic on metal: a short knock.
Buffer Knock(double seconds, double centre, unsigned seed, float level) {
    Buffer b = Noise(seconds, seed);
    BandPass(b, centre, 1.4);
    Decay(b, 0.001, seconds * 0.25);
    b.Normalize(level);
    return b;
}
}  // namespace

// The hook springs up with a click, then the line's two-note tone.
SFXGEN_SOUND(Sounds, PayphonePickUp) {
    Buffer b = Knock(0.06, 1800.0, 91, 0.5f);
    Buffer tone = Tone(Wave::Sine, 0.7, 350.0);
    tone.Mix(Tone(Wave::Sine, 0.7, 440.0), 0.0);
    ApplyAdsr(tone, {.attack = 0.02, .decay = 0.05, .sustain = 0.8f, .release = 0.2}, 0.45);
    tone.Normalize(0.22f);
    b.Mix(tone, 0.08);
    return b;
}

// The handset drops into its cradle: a heavy clack and the hook's rattle.
SFXGEN_SOUND(Sounds, PayphoneHangUp) {
    Buffer b = Knock(0.12, 600.0, 93, 0.6f);
    b.Mix(Knock(0.05, 2400.0, 95, 0.35f), 0.03);
    b.Mix(Tone(Wave::Triangle, 0.08, 180.0, 140.0, 0.3f), 0.0);
    return b;
}

}  // namespace sfxgen
