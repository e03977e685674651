// The security devices: the tower's shot, the fence's hum and shock, the generator, the metal
// detector's alarm and a mine's blast.
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {

// A rifle shot from afar: a sharp crack and a short rolling tail.
SFXGEN_SOUND(Sounds, TowerShot) {
    Buffer b = Noise(0.6, 311);
    HighPass(b, 400.0);
    Decay(b, 0.001, 0.05);
    Buffer boom = Noise(0.6, 312);
    LowPass(boom, 300.0);
    Decay(boom, 0.005, 0.12);
    b.Mix(boom, 0.0, 0.8f);
    b.FadeOut(0.1);
    b.Normalize(0.7f);
    return b;
}

// The mains hum of a live fence, made to loop: 50 Hz and its buzzing harmonics.
SFXGEN_SOUND(Sounds, FenceHum) {
    Buffer b =
        Partials(2.0, 50.0, {{1.0, 0.5f, 100.0}, {2.0, 0.3f, 100.0}, {3.0, 0.2f, 100.0}, {5.0, 0.1f, 100.0}});
    Buffer buzz = Tone(Wave::Saw, 2.0, 100.0, 100.0, 0.08f);
    b.Mix(buzz, 0.0, 1.0f);
    b.Normalize(0.3f);
    return b;
}

// A crackling zap.
SFXGEN_SOUND(Sounds, FenceShock) {
    Buffer b = Noise(0.45, 313);
    BandPass(b, 3000.0, 1.2);
    Buffer zap = Tone(Wave::Square, 0.45, 180.0, 90.0, 0.5f);
    b.Mix(zap, 0.0, 0.7f);
    Decay(b, 0.002, 0.12);
    b.SoftClip(2.0f);
    b.Normalize(0.7f);
    return b;
}

// The generator starting up: a motor winding up to speed.
SFXGEN_SOUND(Sounds, GeneratorOn) {
    Buffer b = Tone(Wave::Saw, 1.0, 40.0, 120.0, 0.6f);
    LowPass(b, 800.0);
    b.FadeIn(0.1);
    b.FadeOut(0.2);
    b.Normalize(0.6f);
    return b;
}

// The generator cut off: a clunk and the motor running down.
SFXGEN_SOUND(Sounds, GeneratorOff) {
    Buffer b = Tone(Wave::Saw, 1.0, 120.0, 30.0, 0.6f);
    LowPass(b, 700.0);
    Buffer clunk = Noise(0.15, 314);
    LowPass(clunk, 500.0);
    Decay(clunk, 0.001, 0.03);
    b.Mix(clunk, 0.0, 1.0f);
    b.FadeOut(0.4);
    b.Normalize(0.6f);
    return b;
}

// The metal detector: three quick high beeps.
SFXGEN_SOUND(Sounds, DetectorAlarm) {
    Buffer b = Tone(Wave::Sine, 0.9, 1.0, 1.0, 0.0f);
    for (int i = 0; i < 3; ++i) {
        Buffer beep = Tone(Wave::Square, 0.18, 1760.0, 1760.0, 0.4f);
        beep.FadeOut(0.02);
        b.Mix(beep, 0.3 * i, 1.0f);
    }
    b.Normalize(0.5f);
    return b;
}

// A mine going off: a deep thump and falling debris.
SFXGEN_SOUND(Sounds, MineBlast) {
    Buffer b = Noise(1.2, 315);
    LowPass(b, 250.0);
    Decay(b, 0.003, 0.25);
    Buffer thump = Tone(Wave::Sine, 0.6, 90.0, 30.0, 1.0f);
    Decay(thump, 0.002, 0.15);
    b.Mix(thump, 0.0, 1.0f);
    b.SoftClip(1.5f);
    b.FadeOut(0.3);
    b.Normalize(0.8f);
    return b;
}

}  // namespace sfxgen
