// A small sequencer for looping music: instruments play notes on a beat grid that wraps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Buffer.h"

namespace sfxgen {

// Renders one note: frequency in Hz, held seconds, velocity 0..1. The buffer may be longer than
// the held time (the release tail).
using Instrument = std::function<Buffer(double hz, double seconds, float velocity)>;

struct Note {
    double beat;   // start, in beats from the loop's start
    double beats;  // held length in beats
    double midi;   // pitch (69 = A 440); ignored by drums
    float velocity = 0.8f;
};

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
};

// A loop of beats at bpm; tails that run past the end continue at the start, so the loop plays
// seamlessly over and over.
struct Song {
    double bpm = 120.0;
    int beats = 16;
    std::vector<Track> tracks;

    double SecondsPerBeat() const { return 60.0 / bpm; }
    // Stereo, normalised to peak.
    Buffer Render(float peak = 0.7f) const;
};

// Adds notes from a compact pattern: one step per character, steps of stepBeats; a letter or
// digit starts a note whose pitch is base + offsets[index of the character in "0123456789ab"],
// '-' holds the previous note one step longer, '.' is a rest.
void AddPattern(Track& track, double startBeat, double stepBeats, const std::string& pattern, double base,
                const std::vector<int>& offsets, float velocity = 0.8f);

// Stock instruments.
namespace instruments {
Buffer Pluck(double hz, double seconds, float velocity);
Buffer Bass(double hz, double seconds, float velocity);
Buffer Pad(double hz, double seconds, float velocity);
Buffer Lead(double hz, double seconds, float velocity);
Buffer Kick(double hz, double seconds, float velocity);
Buffer Snare(double hz, double seconds, float velocity);
Buffer HiHat(double hz, double seconds, float velocity);
}  // namespace instruments

}  // namespace sfxgen
