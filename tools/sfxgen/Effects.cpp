// The sound effects: bell, interface click, footstep, punch, door.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {

// A struck hand bell: inharmonic partials ringing out over two and a half seconds.
SFXGEN_SOUND(Sounds, Bell) {
    Buffer b = Partials(2.5, 880.0,
                        {{0.5, 0.35f, 0.9},
                         {1.0, 1.0f, 0.6},
                         {1.19, 0.45f, 0.45},
                         {1.56, 0.3f, 0.35},
                         {2.0, 0.35f, 0.3},
                         {2.74, 0.2f, 0.18},
                         {3.76, 0.12f, 0.1}});
    Buffer strike = Noise(0.02, 3);
    HighPass(strike, 3000.0);
    Decay(strike, 0.0005, 0.004);
    b.Mix(strike, 0.0, 0.4f);
    Decay(b, 0.002, 10.0);
    b.FadeOut(0.3);
    b.Normalize(0.8f);
    return b;
}

// A short, dry tick for buttons.
SFXGEN_SOUND(Sounds, UIClick) {
    Buffer b = Tone(Wave::Sine, 0.045, 2400.0, 1500.0);
    Buffer tick = Noise(0.045, 5);
    BandPass(tick, 4000.0, 1.5);
    b.Mix(tick, 0.0, 0.6f);
    Decay(b, 0.0008, 0.006);
    b.FadeOut(0.01);
    b.Normalize(0.7f);
    return b;
}

// A soft shoe on concrete: a muffled scuff over a low thump.
SFXGEN_SOUND(Sounds, Footstep) {
    Buffer b = Noise(0.16, 17);
    LowPass(b, 1400.0);
    LowPass(b, 1400.0);
    Decay(b, 0.006, 0.025);
    Buffer thump = Tone(Wave::Sine, 0.16, 110.0, 70.0, 0.6f);
    Decay(thump, 0.003, 0.03);
    b.Mix(thump, 0.0);
    b.FadeOut(0.03);
    b.Normalize(0.7f);
    return b;
}

// A punch: a low body hit with a slap on top.
SFXGEN_SOUND(Sounds, Punch) {
    Buffer b = Tone(Wave::Sine, 0.3, 160.0, 50.0);
    Decay(b, 0.002, 0.05);
    Buffer slap = Noise(0.3, 23);
    BandPass(slap, 1200.0, 0.7);
    Decay(slap, 0.001, 0.018);
    b.Mix(slap, 0.0, 1.4f);
    b.SoftClip(2.0f);
    b.FadeOut(0.04);
    b.Normalize(0.85f);
    return b;
}

// A heavy metal door swinging shut: a creak, the slam, and the frame ringing.
SFXGEN_SOUND(Sounds, Door) {
    Buffer b(1.2);
    Buffer creak = Tone(Wave::Saw, 0.35, 180.0, 260.0, 0.25f);
    BandPass(creak, 900.0, 4.0);
    creak.FadeIn(0.15);
    creak.FadeOut(0.1);
    b.Mix(creak, 0.0);
    Buffer slam = Noise(0.85, 29);
    LowPass(slam, 700.0);
    Decay(slam, 0.002, 0.04);
    Buffer ring =
        Partials(0.85, 140.0, {{1.0, 0.6f, 0.2}, {2.21, 0.4f, 0.15}, {3.48, 0.3f, 0.1}, {5.1, 0.2f, 0.06}});
    slam.Mix(ring, 0.0);
    b.Mix(slam, 0.33, 1.2f);
    b.FadeOut(0.1);
    b.Normalize(0.85f);
    return b;
}

}  // namespace sfxgen
