// Float sample buffers the sound generator draws into, and mixing them together.
#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

constexpr int kRate = 44100;

// Mono or stereo samples, nominally in -1..1, interleaved when stereo.
class Buffer {
public:
    Buffer() = default;
    // Silence of the given length (rounded to whole frames).
    explicit Buffer(double seconds, int channels = 1);
    static Buffer OfFrames(size_t frames, int channels = 1);

    int Channels() const { return m_Channels; }
    size_t Frames() const { return m_Data.size() / m_Channels; }
    double Seconds() const { return static_cast<double>(Frames()) / kRate; }
    float& At(size_t frame, int channel = 0) { return m_Data[frame * m_Channels + channel]; }
    float At(size_t frame, int channel = 0) const { return m_Data[frame * m_Channels + channel]; }
    std::vector<float>& Data() { return m_Data; }
    const std::vector<float>& Data() const { return m_Data; }

    // Adds src starting at atSeconds, times gain. A mono src into a stereo buffer is panned
    // (-1 left .. 1 right, equal power); stereo into mono is averaged. What falls past the end is
    // dropped, or, with wrap, continues from the start (so a loop's tails run into its beginning).
    void Mix(const Buffer& src, double atSeconds, float gain = 1.0f, float pan = 0.0f, bool wrap = false);
    void Scale(float gain);
    float Peak() const;
    // Scales so the loudest sample is peak (nothing for silence).
    void Normalize(float peak);
    // Linear ramps at the start and the end.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // Smooth saturation: tanh(drive x) / tanh(drive); memoryless, so loops stay seamless.
    void SoftClip(float drive);
    // Stereo copy of a mono buffer (or itself when already stereo).
    Buffer ToStereo(float pan = 0.0f) const;

private:
    int m_Channels = 1;
    std::vector<float> m_Data;
};

}  // namespace sfxgen
