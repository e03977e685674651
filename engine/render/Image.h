// A picture in memory: 8-bit RGBA pixels, rows top to bottom, with PNG reading and writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr bool operator==(const Color32&) const = default;
    // Channels clamped to 0..1 and rounded.
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};
std::ostream& operator<<(std::ostream& os, const Color32& c);

class Image {
public:
    Image() = default;
    // A picture of the size filled with one colour; sizes below 0 count as 0.
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Width == 0 || m_Height == 0; }
    // (0, 0) is the top-left pixel; outside the picture reads as transparent black and writes nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<uint8_t>& Bytes() const { return m_Pixels; }
    std::vector<uint8_t>& Bytes() { return m_Pixels; }

    // PNG bytes of the picture; empty on failure (logged).
    std::vector<uint8_t> EncodeToPNG() const;
    // Through the durable write (Files::WriteBytes): a failed write keeps an old file, and a
    // folder, link, device or pipe at path is refused.
    bool SavePNG(const std::string& path) const;
    // An empty picture (and an error logged) when the bytes or file are no readable PNG or its
    // header declares more than kMaxSide pixels a side: the size is read before anything is
    // decoded. A file must be a regular one of at most kMaxFileBytes.
    static Image DecodePNG(const std::vector<uint8_t>& bytes);
    static Image LoadFile(const std::string& path);

    static constexpr int kMaxSide = 8192;
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    // The size a PNG header declares (the first 24 bytes are enough); false with the reason when
    // the bytes are no PNG or the size is 0 or above kMaxSide.
    static bool ReadSize(std::span<const uint8_t> header, int& width, int& height, std::string& error);
    // The same for a file; the reason names the file.
    static bool ReadFileSize(const std::string& path, int& width, int& height, std::string& error);

    // Copies of SDL surfaces, any pixel format; null or unreadable gives an empty picture.
    static Image FromSurface(SDL_Surface* surface);
    // A new ARGB8888 surface the caller frees; null for an empty picture.
    SDL_Surface* ToSurface() const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Pixels;
};

}  // namespace engine
