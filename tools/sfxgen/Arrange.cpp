// Arranging helpers and the extra instruments.
#include "Arrange.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace sfxgen {

// Builds note lists for tracks, renders a whole song to a stereo buffer, evens out loudness, and
// supplies extra instruments. The pattern and chord helpers only append notes, timed in beats;
// RenderOnce later turns beats into seconds, calls each track's instrument once per note and mixes
// the results. An instrument returns its own buffer, often longer than the note so that it can
// ring out, and applies velocity as its last scaling. The scale tables hold semitones above a base
// note, indexed by scale step, so step 7 is the octave, 12.
const std::vector<int> kMajorScale = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
const std::vector<int> kMinorScale = {0, 2, 3, 5, 7, 8, 10, 12, 14, 15, 17, 19};
// Differs from the minor scale in one step: the sixth is 9 semitones instead of 8.
const std::vector<int> kDorianScale = {0, 2, 3, 5, 7, 9, 10, 12, 14, 15, 17, 19};

// An empty chord leaves its bar silent but still takes up its time: with 4 beats a bar from beat
// 0, the third entry starts at beat 8 either way. A hold longer than the bar overlaps the next
// chord.
void AddBarChords(Track& track, double base, double beatsPerBar, const std::vector<std::vector<int>>& chords,
                  double hold, float velocity, double startBeat) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (int semis : chords[bar]) {
            track.notes.push_back({startBeat + static_cast<double>(bar) * beatsPerBar,
                                   hold > 0.0 ? hold : beatsPerBar, base + semis, velocity});
        }
    }
}

void AddSwungPattern(Track& track, double startBeat, const std::string& pattern, double base,
                     const std::vector<int>& offsets, float velocity, double swing) {
    // The track may already hold notes; only those appended from here on are swung.
    const size_t first = track.notes.size();
    AddPattern(track, startBeat, 0.5, pattern, base, offsets, velocity);
    for (size_t i = first; i < track.notes.size(); ++i) {
        Note& n = track.notes[i];
        // Position on the eighth-note grid, counted from startBeat; it is rounded before the odd
        // test because beats are floating point.
        const double step = (n.beat - startBeat) / 0.5;
        const bool offBeat = static_cast<long long>(std::llround(step)) % 2 == 1;
        if (offBeat) {
            // Start and length change by the same amount, so the end stays put: an eighth at 0.5
            // with swing 1/6 starts at 0.667 and lasts 0.333, still ending at beat 1.
            n.beat += swing;
            n.beats -= swing;
        } else {
            // A held note ending on an off-beat ends where that off-beat now starts.
            const double end = (n.beat - startBeat + n.beats) / 0.5;
            if (static_cast<long long>(std::llround(end)) % 2 == 1) n.beats += swing;
        }
        // A swing as long as the note would leave no length at all; this keeps a short blip.
        n.beats = std::max(n.beats, 0.05);
    }
}

Buffer RenderOnce(const Song& song, double tailSeconds, float peak) {
    const double spb = song.SecondsPerBeat();
    // Room for the tail is added up front, because Mix without wrap drops whatever falls past the
    // end.
    Buffer out(song.beats * spb + tailSeconds, 2);
    for (const Track& track : song.tracks) {
        for (const Note& n : track.notes) {
            Buffer note = track.instrument(NoteHz(n.midi), n.beats * spb, n.velocity);
            out.Mix(note, n.beat * spb, track.gain, track.pan, false);
        }
    }
    // The order matters: saturation tames the summed tracks, the fade brings the end to zero, and
    // normalising comes last so that the peak is exact. The fade is at most as long as the tail,
    // so it doesn't reach into the song's own beats.
    out.SoftClip(1.2f);
    out.FadeOut(std::min(tailSeconds, 0.6));
    out.Normalize(peak);
    return out;
}

// Sums in double, since a long piece adds up a great many small squares. An empty buffer gives 0
// instead of dividing by zero.
float Rms(const Buffer& b) {
    double sum = 0.0;
    for (float s : b.Data()) sum += static_cast<double>(s) * s;
    return b.Data().empty() ? 0.0f
                            : static_cast<float>(std::sqrt(sum / static_cast<double>(b.Data().size())));
}

void MatchLoudness(Buffer& b, float rms, float maxPeak) {
    const float now = Rms(b), peak = b.Peak();
    // Silence has no level to scale from, and would divide by zero below.
    if (now <= 0.0f || peak <= 0.0f) return;
    // The smaller gain wins, so a peaky piece may stay below the wanted RMS: from RMS 0.05 to 0.1
    // asks for 2, but a peak of 0.6 with maxPeak 0.9 allows only 1.5.
    b.Scale(std::min(rms / now, maxPeak / peak));
}

namespace instruments {

// The extra 1.5 seconds let the note ring on after its written length.
Buffer MusicBox(double hz, double seconds, float velocity) {
    Buffer b = Partials(seconds + 1.5, hz,
                        {{1.0, 1.0f, 0.7}, {2.0, 0.25f, 0.3}, {3.0, 0.12f, 0.12}, {5.2, 0.05f, 0.05}});
    Decay(b, 0.002, 1.2);
    b.FadeOut(0.1);
    b.Scale(velocity);
    return b;
}

// Held notes gain nothing past 0.4 seconds: a struck bar rings out by itself, so the buffer is
// capped at 0.9 seconds.
Buffer Marimba(double hz, double seconds, float velocity) {
    Buffer b = Partials(std::min(seconds, 0.4) + 0.5, hz,
                        {{1.0, 1.0f, 0.18}, {4.0, 0.3f, 0.04}, {9.9, 0.08f, 0.015}});
    Decay(b, 0.002, 0.5);
    b.FadeOut(0.05);
    b.Scale(velocity);
    return b;
}

Buffer Glock(double hz, double seconds, float velocity) {
    Buffer b = Partials(std::min(seconds, 0.5) + 1.0, hz,
                        {{1.0, 1.0f, 0.45}, {2.76, 0.3f, 0.2}, {5.4, 0.12f, 0.08}});
    Decay(b, 0.001, 0.8);
    b.FadeOut(0.08);
    b.Scale(velocity);
    return b;
}

// A whistled tune: a sine with a slow vibrato and a breathy edge.
Buffer Whistle(double hz, double seconds, float velocity) {
    Buffer b(seconds + 0.12);
    double phase = 0.0;
    for (size_t i = 0; i < b.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch sways by 0.6 percent 5.5 times a second, growing from nothing over the first
        // quarter second so the note starts steady.
        const double vibrato = 1.0 + 0.006 * std::sin(2.0 * M_PI * 5.5 * t) * std::min(1.0, t / 0.25);
        b.At(i) = static_cast<float>(std::sin(2.0 * M_PI * phase) + 0.08 * std::sin(4.0 * M_PI * phase));
        // Phase is accumulated in cycles; computing it as hz * t with a changing pitch would make
        // the wave jump.
        phase += hz * vibrato / kRate;
    }
    // Seeded from the pitch, so different notes get different breath noise.
    Buffer breath = Noise(b.Seconds(), static_cast<uint32_t>(hz));
    BandPass(breath, hz, 6.0);
    b.Mix(breath, 0.0, 0.3f);
    ApplyAdsr(b, {0.04, 0.08, 0.85f, 0.1}, seconds);
    b.Scale(velocity);
    return b;
}

Buffer Brass(double hz, double seconds, float velocity) {
    Buffer b = Tone(Wave::Saw, seconds + 0.15, hz, 0.0, 0.6f);
    // The second saw is 0.4 percent sharp, so the two drift against each other: at 440 Hz they
    // beat about 1.8 times a second.
    b.Mix(Tone(Wave::Saw, seconds + 0.15, hz * 1.004, 0.0, 0.4f), 0.0);
    LowPass(b, 1800.0);
    LowPass(b, 2600.0);
    ApplyAdsr(b, {0.03, 0.1, 0.75f, 0.12}, seconds);
    b.Scale(velocity);
    return b;
}

// Short, round low notes for an oom-pah bass.
Buffer Tuba(double hz, double seconds, float velocity) {
    Buffer b = Tone(Wave::Triangle, seconds + 0.1, hz);
    b.Mix(Tone(Wave::Saw, seconds + 0.1, hz, 0.0, 0.25f), 0.0);
    LowPass(b, 500.0);
    LowPass(b, 700.0);
    ApplyAdsr(b, {0.02, 0.08, 0.7f, 0.08}, seconds);
    b.Scale(velocity);
    return b;
}

// Three sines at the pitch, its octave and the twelfth above, each weaker than the last.
Buffer Organ(double hz, double seconds, float velocity) {
    Buffer b = Tone(Wave::Sine, seconds + 0.2, hz, 0.0, 0.6f);
    b.Mix(Tone(Wave::Sine, seconds + 0.2, hz * 2.0, 0.0, 0.3f), 0.0);
    b.Mix(Tone(Wave::Sine, seconds + 0.2, hz * 3.0, 0.0, 0.12f), 0.0);
    ApplyAdsr(b, {0.05, 0.1, 0.9f, 0.2}, seconds);
    b.Scale(velocity);
    return b;
}

// Pitch and length are ignored; they are there only to match the signature the other instruments
// share.
Buffer Clap(double, double, float velocity) {
    Buffer b = Noise(0.2, 31);
    BandPass(b, 1400.0, 1.2);
    b.Scale(2.0f);
    Decay(b, 0.002, 0.03);
    b.FadeOut(0.03);
    b.Scale(velocity);
    return b;
}

Buffer Shaker(double, double, float velocity) {
    Buffer b = Noise(0.09, 37);
    HighPass(b, 5000.0);
    b.FadeIn(0.015);
    Decay(b, 0.01, 0.025);
    b.FadeOut(0.02);
    b.Scale(velocity);
    return b;
}

// A hollow tock: the clock of the lockdown.
Buffer WoodBlock(double hz, double, float velocity) {
    // A pitch of zero or less falls back to 900 Hz.
    Buffer b = Partials(0.15, hz > 0 ? hz : 900.0, {{1.0, 1.0f, 0.03}, {2.3, 0.4f, 0.015}});
    Decay(b, 0.0008, 0.05);
    b.FadeOut(0.02);
    b.Scale(velocity);
    return b;
}

// A light hammer on metal, for the work shift.
Buffer Clank(double, double, float velocity) {
    Buffer b = Partials(0.3, 1250.0, {{1.0, 0.6f, 0.05}, {1.73, 0.4f, 0.04}, {2.91, 0.25f, 0.03}});
    Buffer tick = Noise(0.3, 41);
    HighPass(tick, 4000.0);
    Decay(tick, 0.0005, 0.005);
    b.Mix(tick, 0.0, 0.5f);
    Decay(b, 0.001, 0.06);
    b.FadeOut(0.05);
    b.Scale(velocity);
    return b;
}

// A water drop: a sine that rises quickly.
Buffer Bubble(double hz, double, float velocity) {
    Buffer b = Tone(Wave::Sine, 0.08, hz, hz * 2.2);
    Decay(b, 0.002, 0.025);
    b.FadeOut(0.02);
    b.Scale(velocity);
    return b;
}

// A muted trombone that sags a little at the end of each note.
Buffer Trombone(double hz, double seconds, float velocity) {
    Buffer b = Tone(Wave::Saw, seconds + 0.2, hz, hz * 0.97, 0.7f);
    // The square wave sits an octave below and sags by the same 3 percent (0.485 is 0.5 * 0.97),
    // so the two stay in tune as they fall.
    b.Mix(Tone(Wave::Square, seconds + 0.2, hz * 0.5, hz * 0.485, 0.2f), 0.0);
    LowPass(b, 900.0);
    LowPass(b, 1300.0);
    ApplyAdsr(b, {0.05, 0.15, 0.7f, 0.18}, seconds);
    b.Scale(velocity);
    return b;
}

Buffer Cymbal(double, double seconds, float velocity) {
    Buffer b = Noise(seconds + 1.5, 43);
    HighPass(b, 6000.0);
    b.FadeIn(0.02);
    Decay(b, 0.005, 0.5);
    b.FadeOut(0.3);
    b.Scale(velocity * 0.6f);
    return b;
}

}  // namespace instruments
}  // namespace sfxgen
