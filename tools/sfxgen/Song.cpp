// Song rendering, patterns and the stock instruments.
#include "Song.h"

#include <cmath>

#include "Synth.h"

namespace sfxgen {

// Renders a song by playing each note through its track's instrument and mixing the result into
// one stereo loop. AddPattern fills a track with notes measured in beats, and Render converts
// beats to seconds, so tempo applies only there. The instruments shape Synth oscillators and noise
// with filters and envelopes, and scale by velocity last. The loop's length is fixed before
// mixing, so a release tail wraps to the start instead of lengthening it.
Buffer Song::Render(float peak) const {
    const double spb = SecondsPerBeat();
    Buffer out = Buffer::OfFrames(static_cast<size_t>(std::llround(beats * spb * kRate)), 2);
    for (const Track& track : tracks) {
        for (const Note& n : track.notes) {
            Buffer note = track.instrument(NoteHz(n.midi), n.beats * spb, n.velocity);
            out.Mix(note, n.beat * spb, track.gain, track.pan, true);
        }
    }
    // Normalising comes last so that peak sets the final level, whatever the mix and the clipping
    // did to it.
    out.SoftClip(1.2f);
    out.Normalize(peak);
    return out;
}

void AddPattern(Track& track, double startBeat, double stepBeats, const std::string& pattern, double base,
                const std::vector<int>& offsets, float velocity) {
    static const std::string kDigits = "0123456789ab";
    // Points into track.notes, which push_back may reallocate, so it is set again after each push.
    Note* last = nullptr;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '.') {
            last = nullptr;
            continue;
        }
        if (c == '-') {
            // With stepBeats 0.5, "0--2" gives a note of 1.5 beats and a second one starting 1.5
            // beats in. A '-' at the start or after a rest does nothing.
            if (last) last->beats += stepBeats;
            continue;
        }
        size_t d = kDigits.find(c);
        // A character outside kDigits, or one whose index is past the end of offsets, plays base
        // itself.
        double midi = base + (d != std::string::npos && d < offsets.size() ? offsets[d] : 0);
        track.notes.push_back({startBeat + static_cast<double>(i) * stepBeats, stepBeats, midi, velocity});
        last = &track.notes.back();
    }
}

namespace instruments {

Buffer Pluck(double hz, double seconds, float velocity) {
    Buffer b = Partials(seconds + 1.2, hz,
                        {{1.0, 1.0f, 0.35}, {2.0, 0.45f, 0.18}, {3.0, 0.2f, 0.09}, {4.0, 0.1f, 0.05}});
    Decay(b, 0.004, 0.6);
    b.FadeOut(0.05);
    b.Scale(velocity);
    return b;
}

Buffer Bass(double hz, double seconds, float velocity) {
    Buffer b = Tone(Wave::Triangle, seconds + 0.15, hz);
    Buffer sub = Tone(Wave::Sine, seconds + 0.15, hz * 0.5, 0.0, 0.5f);
    b.Mix(sub, 0.0);
    LowPass(b, 900.0);
    ApplyAdsr(b, {0.005, 0.12, 0.6f, 0.12}, seconds);
    b.Scale(velocity);
    return b;
}

Buffer Pad(double hz, double seconds, float velocity) {
    // Two saws 0.6% apart beat slowly against each other: at 220 Hz they sit near 219.3 and 220.7,
    // about 1.3 beats a second.
    Buffer b = Tone(Wave::Saw, seconds + 0.8, hz * 0.997, 0.0, 0.5f);
    b.Mix(Tone(Wave::Saw, seconds + 0.8, hz * 1.003, 0.0, 0.5f), 0.0);
    LowPass(b, 1200.0);
    LowPass(b, 1600.0);
    ApplyAdsr(b, {0.35, 0.3, 0.8f, 0.8}, seconds);
    b.Scale(velocity);
    return b;
}

Buffer Lead(double hz, double seconds, float velocity) {
    Buffer b = Tone(Wave::Square, seconds + 0.2, hz, 0.0, 0.6f);
    b.Mix(Tone(Wave::Sine, seconds + 0.2, hz * 2.0, 0.0, 0.3f), 0.0);
    LowPass(b, 2500.0);
    ApplyAdsr(b, {0.01, 0.08, 0.7f, 0.15}, seconds);
    b.Scale(velocity);
    return b;
}

Buffer Kick(double, double, float velocity) {
    Buffer b = Tone(Wave::Sine, 0.35, 130.0, 42.0);
    Decay(b, 0.002, 0.07);
    b.FadeOut(0.03);
    b.Scale(velocity);
    return b;
}

Buffer Snare(double, double, float velocity) {
    Buffer b = Noise(0.25, 7);
    BandPass(b, 1800.0, 0.8);
    // Lifts the noise before the body is mixed in, so this sets the balance between the two.
    b.Scale(2.5f);
    Buffer body = Tone(Wave::Triangle, 0.25, 190.0, 160.0, 0.5f);
    b.Mix(body, 0.0);
    Decay(b, 0.001, 0.04);
    b.FadeOut(0.02);
    b.Scale(velocity);
    return b;
}

Buffer HiHat(double, double, float velocity) {
    Buffer b = Noise(0.08, 11);
    HighPass(b, 7000.0);
    HighPass(b, 7000.0);
    Decay(b, 0.001, 0.015);
    b.FadeOut(0.01);
    b.Scale(velocity);
    return b;
}

}  // namespace instruments
}  // namespace sfxgen
