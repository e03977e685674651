// Samples read from a file a piece at a time as they play, for music too long to hold decoded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// An Ogg Vorbis file at the mixer's rate, read as interleaved 16-bit frames (mono or stereo).
// Not thread-safe: the mixer reads it under its own lock.
class SampleStream {
public:
    // Null with error set for a file that cannot be opened, is no Ogg Vorbis, is not at the clip
    // rate (44100 Hz) or has more than two channels.
    static std::unique_ptr<SampleStream> Open(const std::string& path, std::string& error);
    ~SampleStream();
    SampleStream(const SampleStream&) = delete;
    SampleStream& operator=(const SampleStream&) = delete;

    int GetChannels() const { return m_Channels; }
    int64_t GetFrames() const { return m_Frames; }
    // Up to frames frames into out; fewer at the end of the file, 0 there or on a broken page.
    int Read(int16_t* out, int frames);
    // To a frame of the file (clamped into it); false when the file cannot seek.
    bool Seek(int64_t frame);

private:
    SampleStream() = default;
    struct File;
    std::unique_ptr<File> m_File;
    int m_Channels = 0;
    int64_t m_Frames = 0;
};

}  // namespace engine
