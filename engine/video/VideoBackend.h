// What a video player needs of a decoder: an opened clip yielding ARGB frames and its sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/video/VideoClip.h"

namespace engine {

struct VideoFormat {
    int width = 0;  // of the picture shown
    int height = 0;
    double frameRate = 0.0;  // frames a second, above 0
    int64_t frameCount = 0;  // at least 1
    double Length() const { return frameRate > 0.0 ? static_cast<double>(frameCount) / frameRate : 0.0; }
};

// One opened clip, positioned before its first frame.
class VideoStream {
public:
    virtual ~VideoStream() = default;
    virtual const VideoFormat& Format() const = 0;
    // Decodes the next frame; false after the last. A frame that fails to decode keeps the
    // picture before it (logged once).
    virtual bool Advance() = 0;
    // The frame decoded last, drawn into pixels of the given size (scaled by nearest sample when
    // it differs from the clip's). pitch is in pixels.
    virtual void Convert(uint32_t* argb, int width, int height, int pitch) const = 0;
    // Back before the first frame.
    virtual void Rewind() = 0;
    // The sound, decoded whole when the clip was opened; null when the clip has none.
    virtual std::unique_ptr<AudioClip> TakeSound() = 0;
};

// Opens clips. The players ask the current backend; tests swap in a fake.
class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // Frames a preparation takes before it is answered (at least 1: never inside the call).
    virtual int PreparationFrames() const { return 1; }
    // Null with error set when the clip cannot be read or is not a clip this backend plays.
    virtual std::unique_ptr<VideoStream> Open(const VideoClip& clip, std::string& error) = 0;

    // The backend players use: the desktop one unless replaced. Null restores the desktop one.
    static VideoBackend& Current();
    static void SetCurrent(VideoBackend* backend);
};

}  // namespace engine
