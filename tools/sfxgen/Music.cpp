// Music loops. Two short test pieces in different keys and tempos, for cross-fades.
#include "Song.h"
#include "SoundSet.h"

namespace sfxgen {
namespace {
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10, 12, 14, 15, 17, 19};

// Chords as pads: each entry is (beat, beats, root in semitones above base, third, fifth).
void AddChords(Track& pad, double base, const std::vector<std::vector<double>>& chords) {
    for (const auto& c : chords) {
        for (size_t k = 2; k < c.size(); ++k) pad.notes.push_back({c[0], c[1], base + c[k], 0.5f});
    }
}
}  // namespace

// C major, 96 beats a minute, 16 beats (10 s): an easy-going day tune.
SFXGEN_MUSIC(TestLoopA) {
    using namespace instruments;
    Song s;
    s.bpm = 96.0;
    s.beats = 16;
    Track pad{&Pad, {}, 0.35f, 0.0f};
    AddChords(pad, 48.0, {{0, 4, 0, 4, 7}, {4, 4, 9, 12, 16}, {8, 4, 5, 9, 12}, {12, 4, 7, 11, 14}});
    Track bass{&Bass, {}, 0.8f, 0.0f};
    AddPattern(bass, 0.0, 1.0, "0.0.5.5.3.3.4.4-", 36.0, kMajor);
    Track melody{&Pluck, {}, 0.55f, 0.3f};
    AddPattern(melody, 0.0, 0.5, "4.2.0-2-4.5.7---7.5.3-5-6.4.1---", 60.0, kMajor);
    Track hat{&HiHat, {}, 0.25f, -0.3f};
    AddPattern(hat, 0.0, 0.5, "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.", 0.0, {});
    Track kick{&Kick, {}, 0.7f, 0.0f};
    AddPattern(kick, 0.0, 1.0, "x.x.x.x.x.x.x.x.", 0.0, {});
    s.tracks = {pad, bass, melody, hat, kick};
    return s.Render(0.7f);
}

// A minor, 132 beats a minute, 28 beats (about 12.7 s): a tenser, busier piece.
SFXGEN_MUSIC(TestLoopB) {
    using namespace instruments;
    Song s;
    s.bpm = 132.0;
    s.beats = 28;
    Track pad{&Pad, {}, 0.3f, 0.0f};
    AddChords(
        pad, 45.0,
        {{0, 8, 0, 3, 7}, {8, 4, 8, 12, 15}, {12, 4, 3, 7, 10}, {16, 8, 10, 14, 17}, {24, 4, 7, 11, 14}});
    Track bass{&Bass, {}, 0.75f, 0.0f};
    AddPattern(bass, 0.0, 0.5, "0000000000000000555555552222222266666666", 33.0, kMinor);
    AddPattern(bass, 20.0, 0.5, "6666666644444444", 33.0, kMinor);
    Track lead{&Lead, {}, 0.3f, -0.25f};
    AddPattern(lead, 0.0, 0.5, "7.6.4-3-4.....0.2.3.4-2-0-..4.5.6-5-4-3-4-......", 57.0, kMinor);
    AddPattern(lead, 24.0, 0.5, "4-6-7-6-", 57.0, kMinor);
    Track hat{&HiHat, {}, 0.22f, 0.35f};
    for (int bar = 0; bar < 7; ++bar) AddPattern(hat, bar * 4.0, 0.25, "x.x.x.xxx.x.x.x.", 0.0, {});
    Track kick{&Kick, {}, 0.75f, 0.0f};
    Track snare{&Snare, {}, 0.4f, 0.1f};
    for (int bar = 0; bar < 7; ++bar) {
        AddPattern(kick, bar * 4.0, 0.5, "x...x.x.", 0.0, {});
        AddPattern(snare, bar * 4.0, 1.0, ".x.x", 0.0, {});
    }
    s.tracks = {pad, bass, lead, hat, kick, snare};
    return s.Render(0.7f);
}

}  // namespace sfxgen
