// Helpers of the audio tests: WAV files in memory and clips made in code.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// A PCM WAV file: frames of the given channels, bits 8 or 16, at rate; samples count up from 0.
inline std::vector<uint8_t> Wav(int frames, int channels, int bits, int rate) {
    const int bytesPer = bits / 8;
    const uint32_t dataSize = static_cast<uint32_t>(frames * channels * bytesPer);
    std::vector<uint8_t> b(44 + dataSize);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
    std::memcpy(&b[0], "RIFF", 4);
    put32(4, 36 + dataSize);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<uint16_t>(channels));
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * channels * bytesPer));
    put16(32, static_cast<uint16_t>(channels * bytesPer));
    put16(34, static_cast<uint16_t>(bits));
    std::memcpy(&b[36], "data", 4);
    put32(40, dataSize);
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) {
            b[44 + i] = static_cast<uint8_t>(128 + (i % 64));
        } else {
            int16_t v = static_cast<int16_t>((i % 1000) * 10);
            std::memcpy(&b[44 + 2 * i], &v, 2);
        }
    }
    return b;
}

// A mono clip of constant samples, seconds long at the clip rate.
inline std::unique_ptr<engine::AudioClip> Tone(const std::string& name, float seconds, int16_t value = 1000) {
    auto frames = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
    return engine::AudioClip::Create(name, std::vector<int16_t>(frames, value), 1);
}

}  // namespace audiotest
