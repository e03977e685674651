// Encodes pictures and a sound into an Ogg file of Theora video and Vorbis sound.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct OgvOptions {
    int width = 640;  // of the picture; the coded frame is rounded up to whole 16-pixel blocks
    int height = 360;
    int frameRate = 30;
    int frameCount = 1;
    int quality = 48;  // 0..63
    // Interleaved 16-bit samples at sampleRate; no sound stream when empty.
    std::vector<int16_t> sound;
    int channels = 1;
    int sampleRate = 44100;
};

// Draws frame `index` into `argb` (width x height, rows packed).
using OgvFrameSource = std::function<void(int index, uint32_t* argb)>;

// The encoded file in out; false with error set for options out of range or a failing encoder.
bool EncodeOgv(const OgvOptions& options, const OgvFrameSource& frames, std::vector<uint8_t>& out,
               std::string& error);

}  // namespace engine
