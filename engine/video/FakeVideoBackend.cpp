// The test decoder.
#include "engine/video/FakeVideoBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
// Plays a scripted clip without decoding anything: the backend hands its public settings to a
// stream, whose Advance picks the frame number that Convert then paints over the whole target. The
// backend registers itself as the current one on construction.
class FakeStream final : public VideoStream {
public:
    FakeStream(const VideoFormat& f, std::unique_ptr<AudioClip> sound)
        : m_Format(f), m_Sound(std::move(sound)) {}
    const VideoFormat& Format() const override { return m_Format; }
    bool Advance() override {
        if (m_Next >= m_Format.frameCount) return false;
        m_Frame = m_Next++;
        return true;
    }
    void Convert(uint32_t* argb, int width, int height, int pitch) const override {
        for (int y = 0; y < height; ++y)
            std::fill_n(argb + static_cast<size_t>(y) * pitch, width,
                        0xFF000000u | static_cast<uint32_t>(m_Frame));
    }
    // m_Frame is left alone, so Convert repeats the last picture until the next Advance.
    void Rewind() override { m_Next = 0; }
    std::unique_ptr<AudioClip> TakeSound() override { return std::move(m_Sound); }

private:
    VideoFormat m_Format;
    std::unique_ptr<AudioClip> m_Sound;
    int64_t m_Next = 0;
    int64_t m_Frame = 0;
};
}  // namespace

FakeVideoBackend::FakeVideoBackend() {
    VideoBackend::SetCurrent(this);
}
FakeVideoBackend::~FakeVideoBackend() {
    // Another backend may have been installed since; it must stay in place.
    if (&VideoBackend::Current() == this) VideoBackend::SetCurrent(nullptr);
}

std::unique_ptr<VideoStream> FakeVideoBackend::Open(const VideoClip& clip, std::string& error) {
    ++opens;
    if (fail) {
        error = "scripted failure";
        return nullptr;
    }
    std::unique_ptr<AudioClip> sound;
    if (soundSeconds > 0.0f) {
        // One channel, so the sample count is simply seconds times rate, rounded to the nearest
        // whole sample.
        const auto n = static_cast<size_t>(std::lround(soundSeconds * AudioClip::kSampleRate));
        sound = AudioClip::Create(clip.GetName(), std::vector<int16_t>(n, 0), 1);
    }
    return std::make_unique<FakeStream>(format, std::move(sound));
}

}  // namespace engine
