// Arranging helpers for the routine music and jingles: scales, chords, swing, extra instruments,
// one-off rendering and loudness matching.
#pragma once

#include <string>
#include <vector>

#include "Buffer.h"
#include "Song.h"

namespace sfxgen {

// Scale steps for AddPattern's digits "0123456789ab" (two octaves' worth).
extern const std::vector<int> kMajorScale;
extern const std::vector<int> kMinorScale;
extern const std::vector<int> kDorianScale;

// One chord a bar: semitones above base for each note, bars of beatsPerBar from startBeat, each
// chord held for `hold` beats (<= 0: the whole bar).
void AddBarChords(Track& track, double base, double beatsPerBar, const std::vector<std::vector<int>>& chords,
                  double hold = 0.0, float velocity = 0.5f, double startBeat = 0.0);
// Like AddPattern on an eighth-note grid, with every off-beat eighth pushed late by swing beats
// (the note before it held that much longer).
void AddSwungPattern(Track& track, double startBeat, const std::string& pattern, double base,
                     const std::vector<int>& offsets, float velocity = 0.8f, double swing = 1.0 / 6.0);

// Renders the song once, without wrapping: tails ring on for tailSeconds past the last beat and
// fade out, so the sound ends in silence. Normalised to peak.
Buffer RenderOnce(const Song& song, double tailSeconds, float peak = 0.8f);
// Scales to the given RMS (over both channels), never letting the peak pass maxPeak, so pieces
// heard one after another sit at the same loudness.
void MatchLoudness(Buffer& b, float rms, float maxPeak);
float Rms(const Buffer& b);

// More instruments (same signature as Song.h's).
namespace instruments {
Buffer MusicBox(double hz, double seconds, float velocity);
Buffer Marimba(double hz, double seconds, float velocity);
Buffer Glock(double hz, double seconds, float velocity);
Buffer Whistle(double hz, double seconds, float velocity);
Buffer Brass(double hz, double seconds, float velocity);
Buffer Tuba(double hz, double seconds, float velocity);
Buffer Organ(double hz, double seconds, float velocity);
Buffer Clap(double hz, double seconds, float velocity);
Buffer Shaker(double hz, double seconds, float velocity);
Buffer WoodBlock(double hz, double seconds, float velocity);
Buffer Clank(double hz, double seconds, float velocity);
Buffer Bubble(double hz, double seconds, float velocity);
Buffer Trombone(double hz, double seconds, float velocity);
Buffer Cymbal(double hz, double seconds, float velocity);
}  // namespace instruments

}  // namespace sfxgen
