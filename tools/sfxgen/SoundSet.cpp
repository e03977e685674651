// Sound registry and WAV writer.
#include "SoundSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sfxgen {

std::vector<SoundDef>& Sounds() {
    static std::vector<SoundDef> sounds;
    return sounds;
}

bool RegisterSound(SoundDef def) {
    Sounds().push_back(std::move(def));
    return true;
}

bool WriteWav(const std::string& path, const Buffer& buffer, std::string& error) {
    const uint16_t channels = static_cast<uint16_t>(buffer.Channels());
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.Data().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(kRate, 4);
    put(kRate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float s : buffer.Data()) {
        const auto v = static_cast<int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put(static_cast<uint16_t>(v), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sfxgen
