// Buffer mixing and level operations.
#include "Buffer.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

// Holds the samples and does the arithmetic on them: creating silence, adding one buffer into
// another, and changing levels in place. Times in seconds become frame counts through kRate, and
// loops over frames reach the interleaved data through At. The channel count is forced to 1 or 2
// and must be set before the data, whose size depends on it: half a second of stereo is 22050
// frames, 44100 floats. A negative length gives an empty buffer.
Buffer::Buffer(double seconds, int channels)
    : m_Channels(channels == 2 ? 2 : 1),
      m_Data(static_cast<size_t>(std::max(0.0, std::round(seconds * kRate))) * m_Channels, 0.0f) {}

Buffer Buffer::OfFrames(size_t frames, int channels) {
    Buffer b;
    b.m_Channels = channels == 2 ? 2 : 1;
    b.m_Data.assign(frames * b.m_Channels, 0.0f);
    return b;
}

void Buffer::Mix(const Buffer& src, double atSeconds, float gain, float pan, bool wrap) {
    const size_t frames = Frames();
    // Also keeps the wrap below from taking a remainder by zero.
    if (frames == 0) return;
    // Maps pan -1..1 to an angle of 0..90 degrees. The factor of root two makes the centre exactly
    // 1 on both sides; hard left gives about 1.41 and 0.
    const double p = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * M_PI;
    const float left = static_cast<float>(std::cos(p) * M_SQRT2),
                right = static_cast<float>(std::sin(p) * M_SQRT2);
    const auto start = static_cast<long long>(std::llround(atSeconds * kRate));
    for (size_t i = 0; i < src.Frames(); ++i) {
        long long at = start + static_cast<long long>(i);
        if (wrap) {
            at %= static_cast<long long>(frames);
            // The remainder keeps the sign of a negative position: -1 in 100 frames stays -1 and
            // becomes 99 here.
            if (at < 0) at += static_cast<long long>(frames);
        } else if (at < 0 || at >= static_cast<long long>(frames)) {
            continue;
        }
        const auto f = static_cast<size_t>(at);
        if (m_Channels == 2) {
            if (src.m_Channels == 2) {
                At(f, 0) += src.At(i, 0) * gain;
                At(f, 1) += src.At(i, 1) * gain;
            } else {
                At(f, 0) += src.At(i) * gain * left;
                At(f, 1) += src.At(i) * gain * right;
            }
        } else {
            float v = src.m_Channels == 2 ? 0.5f * (src.At(i, 0) + src.At(i, 1)) : src.At(i);
            At(f) += v * gain;
        }
    }
}

void Buffer::Scale(float gain) {
    for (float& s : m_Data) s *= gain;
}

float Buffer::Peak() const {
    float p = 0.0f;
    for (float s : m_Data) p = std::max(p, std::fabs(s));
    return p;
}

void Buffer::Normalize(float peak) {
    float p = Peak();
    if (p > 0.0f) Scale(peak / p);
}

void Buffer::FadeIn(double seconds) {
    const size_t n = std::min(Frames(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < m_Channels; ++c) At(i, c) *= static_cast<float>(i) / static_cast<float>(n);
    }
}

void Buffer::FadeOut(double seconds) {
    const size_t frames = Frames();
    const size_t n = std::min(frames, static_cast<size_t>(seconds * kRate));
    // Counts back from the end, so the very last frame becomes exactly 0. A buffer shorter than
    // the fade is ramped over its whole length.
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        for (int c = 0; c < m_Channels; ++c) At(frames - 1 - i, c) *= g;
    }
}

void Buffer::SoftClip(float drive) {
    // Dividing by this keeps a sample of 1 at 1 while quieter ones are lifted, by about 1.44 at
    // drive 1.2. The drive must not be 0.
    const float norm = std::tanh(drive);
    for (float& s : m_Data) s = std::tanh(drive * s) / norm;
}

Buffer Buffer::ToStereo(float pan) const {
    if (m_Channels == 2) return *this;
    Buffer out = OfFrames(Frames(), 2);
    out.Mix(*this, 0.0, 1.0f, pan);
    return out;
}

}  // namespace sfxgen
