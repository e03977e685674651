// Fuzz target: the Ogg video decoder; whatever opens must decode and rewind without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/video/TheoraBackend.h"

// Opens the bytes as a clip, converts up to 64 frames at full size and at 16 by 9, then rewinds
// and decodes again. A clip that does not open must give an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto stream = engine::TheoraBackend::OpenBytes(std::span<const uint8_t>(data, size), "Fuzz", error);
    if (!stream) {
        if (error.empty()) std::abort();
        return 0;
    }
    const engine::VideoFormat f = stream->Format();
    if (f.width < 1 || f.height < 1 || f.frameCount < 1 || !(f.frameRate > 0.0)) std::abort();
    std::vector<uint32_t> px(static_cast<size_t>(f.width) * f.height);
    std::vector<uint32_t> small(16 * 9);
    int64_t frames = 0;
    // Advance runs before the count is tested, so a long clip advances 65 times for 64
    // conversions.
    while (stream->Advance() && frames < 64) {
        stream->Convert(px.data(), f.width, f.height, f.width);
        stream->Convert(small.data(), 16, 9, 16);
        ++frames;
    }
    stream->Rewind();
    // The format promised at least one frame, so the first Advance after a rewind must succeed.
    if (!stream->Advance()) std::abort();
    stream->TakeSound();
    return 0;
}
