// The desktop decoder: Theora pictures and Vorbis sound in an Ogg file.
#pragma once

#include <span>

#include "engine/video/VideoBackend.h"

namespace engine {

class TheoraBackend final : public VideoBackend {
public:
    std::unique_ptr<VideoStream> Open(const VideoClip& clip, std::string& error) override;
    // Opens a clip's bytes. Refuses (null, error set) anything but a whole, well-formed stream:
    // no Theora stream, broken headers, damaged or missing pages, a stream cut before its end,
    // pictures above 4096 pixels a side, more than 36,000 frames or 10 minutes of stereo sound.
    static std::unique_ptr<VideoStream> OpenBytes(std::span<const uint8_t> bytes, const std::string& name,
                                                  std::string& error);
};

}  // namespace engine
