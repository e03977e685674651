// Jingles and the routine bell: the escape fanfare, the trip to solitary, and the electric bell
// that rings at every change of routine period.
#include <cmath>

#include "Arrange.h"
#include "SoundSet.h"
#include "Synth.h"

namespace sfxgen {

using namespace instruments;

// Out: a quick rising run into a big held C major chord with a cymbal swell.
SFXGEN_SOUND(Music, JingleEscape) {
    Song s;
    s.bpm = 132.0;
    s.beats = 8;
    Track run{&Brass, {}, 0.4f, -0.15f};
    AddPattern(run, 0.0, 0.25, "0247", 60.0, kMajorScale, 0.8f);
    AddPattern(run, 1.0, 0.5, "4-7-", 60.0, kMajorScale, 0.9f);
    run.notes.push_back({2.0, 4.0, 72.0, 1.0f});
    Track chord{&Brass, {}, 0.3f, 0.2f};
    for (int n : {48, 55, 64, 67}) chord.notes.push_back({2.0, 4.0, static_cast<double>(n), 0.8f});
    Track sparkle{&Glock, {}, 0.25f, 0.4f};
    AddPattern(sparkle, 2.0, 0.25, "79b9b", 72.0, kMajorScale, 0.6f);
    Track drums{&Snare, {}, 0.35f, 0.0f};
    AddPattern(drums, 0.0, 0.25, "xxxx.x.x", 0.0, {}, 0.7f);
    Track boom{&Kick, {}, 0.8f, 0.0f};
    boom.notes.push_back({2.0, 0.5, 0.0, 1.0f});
    Track cymbal{&Cymbal, {}, 0.35f, 0.0f};
    cymbal.notes.push_back({2.0, 2.0, 0.0, 0.8f});
    s.tracks = {run, chord, sparkle, drums, boom, cymbal};
    Buffer b = RenderOnce(s, 1.2);
    MatchLoudness(b, 0.16f, 0.85f);
    return b;
}

// Caught: a muted trombone sighing down four steps, the last one drooping away.
SFXGEN_SOUND(Music, JingleSolitary) {
    Song s;
    s.bpm = 96.0;
    s.beats = 6;
    Track bone{&Trombone, {}, 0.6f, 0.0f};
    bone.notes = {
        {0.0, 0.8, 55.0, 0.9f}, {1.0, 0.8, 54.0, 0.85f}, {2.0, 0.8, 53.0, 0.8f}, {3.0, 2.6, 52.0, 0.85f}};
    Track tuba{&Tuba, {}, 0.4f, 0.0f};
    tuba.notes = {{3.0, 2.0, 40.0, 0.7f}};
    Track brush{&Snare, {}, 0.18f, 0.2f};
    brush.notes = {{3.0, 0.2, 0.0, 0.5f}};
    s.tracks = {bone, tuba, brush};
    Buffer b = RenderOnce(s, 0.8);
    MatchLoudness(b, 0.15f, 0.85f);
    return b;
}

// An electric bell on the wall: a hammer drumming on a small gong for two seconds, then ringing out.
SFXGEN_SOUND(Sounds, RoutineBell) {
    constexpr double kStrikesPerSecond = 19.0;
    constexpr double kRinging = 2.0;
    Buffer b(kRinging + 1.2);
    const Buffer strike = Partials(
        1.2, 1180.0, {{1.0, 1.0f, 0.35}, {1.52, 0.5f, 0.25}, {2.41, 0.35f, 0.15}, {3.6, 0.2f, 0.08}});
    Buffer tick = Noise(0.01, 53);
    HighPass(tick, 3000.0);
    Decay(tick, 0.0002, 0.002);
    const int strikes = static_cast<int>(kRinging * kStrikesPerSecond);
    for (int i = 0; i < strikes; ++i) {
        const double at = i / kStrikesPerSecond;
        // The hammer is not perfectly even.
        const float force = 0.8f + 0.2f * static_cast<float>(std::sin(i * 2.3));
        b.Mix(strike, at, 0.25f * force);
        b.Mix(tick, at, 0.3f * force);
    }
    b.FadeIn(0.003);
    b.FadeOut(0.4);
    b.Normalize(0.8f);
    return b;
}

}  // namespace sfxgen
