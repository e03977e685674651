// Picture storage and PNG through SDL_image.
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <ostream>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Holds pictures as tightly packed RGBA bytes, top row first, and moves them to and from SDL
// surfaces and PNG data. Loading checks the size declared in the PNG header before decoding, then
// copies the decoded surface row by row. Saving lets SDL_image write through a small stream into a
// byte vector, which then goes to a file. Failures give an empty picture, an empty vector, null or
// false, so callers must test the result.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// SDL_RWops writing into a growing byte vector.
struct VectorWriter {
    // The stream's user pointer holds the target vector. SDL expects the number of items written,
    // not bytes, and takes a smaller number as a failure.
    static size_t Write(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(ptr);
        out->insert(out->end(), p, p + size * num);
        return num;
    }
    static Sint64 Size(SDL_RWops* ctx) {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    }
    // Data is only appended, so a seek moves nothing and reports the end.
    static Sint64 Seek(SDL_RWops* ctx, Sint64, int) { return Size(ctx); }
    // Frees the stream alone; the vector belongs to EncodeToPNG.
    static int Close(SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    }
};
}  // namespace

// Channels are clamped and rounded to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives
// 255.
Color32 Color32::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

std::ostream& operator<<(std::ostream& os, const Color32& c) {
    // Without the casts the bytes would print as characters.
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Negative sides become 0, which makes an empty picture.
Image::Image(int width, int height, Color32 fill)
    : m_Width(std::max(width, 0)), m_Height(std::max(height, 0)) {
    m_Pixels.resize(static_cast<size_t>(m_Width) * m_Height * 4);
    for (size_t i = 0; i < m_Pixels.size(); i += 4) {
        m_Pixels[i] = fill.r;
        m_Pixels[i + 1] = fill.g;
        m_Pixels[i + 2] = fill.b;
        m_Pixels[i + 3] = fill.a;
    }
}

// Outside the picture reads as transparent black. Inside, pixel (3, 2) of a picture 10 wide starts
// at byte (2 * 10 + 3) * 4 = 92.
Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {0, 0, 0, 0};
    const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
    // Writes outside the picture are ignored, so drawing may run over its border.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// The caller keeps ownership of the surface; only a converted copy made here is freed.
Image Image::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    // A picture already in this layout is copied as it is: a converted copy beside it would be
    // one more whole picture in memory at once (4 MB for a 1024 x 1024 atlas).
    const bool asIs = surface->format->format == SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* conv = asIs ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) {
        Log::Error(std::string("cannot convert a picture: ") + SDL_GetError(), "Image");
        return {};
    }
    Image img(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        // A surface's rows may be padded, so its pitch can exceed w * 4, while this picture's rows
        // have no gap. One copy of the whole block would skew such a picture.
        const auto* row = static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
        std::copy(row, row + conv->w * 4, img.m_Pixels.begin() + static_cast<size_t>(y) * conv->w * 4);
    }
    SDL_UnlockSurface(conv);
    if (!asIs) SDL_FreeSurface(conv);
    return img;
}

// The caller must free the result. The first surface merely borrows m_Pixels; the conversion makes
// pixels of its own, so the result may outlive this picture.
SDL_Surface* Image::ToSurface() const {
    if (Empty()) return nullptr;
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_Pixels.data()), m_Width,
                                                           m_Height, 32, m_Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rgba);
    return out;
}

std::vector<uint8_t> Image::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (Empty()) return out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_Pixels.data()), m_Width,
                                                        m_Height, 32, m_Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return out;
    SDL_RWops* rw = SDL_AllocRW();
    // The stream writes into this local vector. The 1 passed to IMG_SavePNG_RW closes the stream
    // before the call returns, so it does not outlive the vector.
    rw->hidden.unknown.data1 = &out;
    rw->write = VectorWriter::Write;
    rw->size = VectorWriter::Size;
    rw->seek = VectorWriter::Seek;
    rw->close = VectorWriter::Close;
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    if (IMG_SavePNG_RW(s, rw, 1) != 0) {
        Log::Error(std::string("cannot encode a PNG: ") + IMG_GetError(), "Image");
        // Drops a half-written PNG, so an empty vector means failure to SavePNG.
        out.clear();
    }
    SDL_FreeSurface(s);
    return out;
}

bool Image::SavePNG(const std::string& path) const {
    std::vector<uint8_t> bytes = EncodeToPNG();
    if (bytes.empty()) return false;
    std::string error;
    if (Files::WriteBytes(path, bytes, &error)) return true;
    Log::Error(error, "Image");
    return false;
}

bool Image::ReadSize(std::span<const uint8_t> header, int& width, int& height, std::string& error) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Cleared first, so a failed read leaves 0 x 0 and no stale size.
    width = height = 0;
    if (header.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), header.begin()) ||
        std::string_view(reinterpret_cast<const char*>(header.data()) + 12, 4) != "IHDR") {
        error = "not a PNG picture";
        return false;
    }
    // PNG stores numbers with the high byte first: 00 00 04 00 is 1024. Bytes are widened before
    // the shift so the top one cannot overflow an int.
    auto be32 = [&](size_t at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
               uint32_t{header[at + 3]};
    };
    const uint32_t w = be32(16), h = be32(20);
    // Compared while still unsigned; a huge value cast to int first could turn negative and pass
    // the limit.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        error = "the picture declares " + std::to_string(w) + "x" + std::to_string(h) + " pixels; at most " +
                std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide) + " are read";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Image::ReadFileSize(const std::string& path, int& width, int& height, std::string& error) {
    width = height = 0;
    std::vector<uint8_t> header;
    // 24 bytes reach just past the width and height, the least that ReadSize accepts.
    if (!Files::ReadStart(path, 24, header, &error)) return false;
    if (ReadSize(header, width, height, error)) return true;
    error = "cannot read the picture " + path + ": " + error;
    return false;
}

namespace {
// The picture in PNG bytes; what is read is named in the errors ("a picture", "the picture F").
Image Decode(const std::vector<uint8_t>& bytes, const std::string& what) {
    // Returns without a log entry, so LoadFile reports an empty file itself.
    if (bytes.empty()) return {};
    int width = 0, height = 0;
    // Refuses an oversized picture from its header, before memory for its pixels is taken.
    if (std::string why; !Image::ReadSize(bytes, width, height, why)) {
        Log::Error("cannot read " + what + ": " + why, "Image");
        return {};
    }
    // The stream reads the bytes in place, so they must stay alive until the load ends. The 1
    // below closes it, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) {
        Log::Error("cannot read " + what + ": " + IMG_GetError(), "Image");
        return {};
    }
    Image img = Image::FromSurface(s);
    SDL_FreeSurface(s);
    return img;
}
}  // namespace

Image Image::DecodePNG(const std::vector<uint8_t>& bytes) {
    return Decode(bytes, "a picture");
}

// Each failure is logged with its reason, but the caller sees just an empty picture. Files above
// kMaxFileBytes are refused at the read.
Image Image::LoadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!Files::ReadBytes(path, bytes, kMaxFileBytes, &error)) {
        Log::Error(error, "Image");
        return {};
    }
    if (bytes.empty()) {
        Log::Error("cannot read the picture " + path + ": the file is empty", "Image");
        return {};
    }
    return Decode(bytes, "the picture " + path);
}

}  // namespace engine
