// Textures: ARGB8888 surfaces with per-device copies refreshed after a change.
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Never freed: textures held by static caches outlive every other static.
std::unordered_set<Texture*>& AllTextures() {
    static auto* all = new std::unordered_set<Texture*>();
    return *all;
}

// Cuts at the last dot and accepts both kinds of slash, so "maps/Tiles.v2.png" gives "Tiles.v2". A
// name whose only dot comes first is kept whole.
std::string StemOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// Four bytes per pixel, which lets FlippedSurface copy each pixel as one uint32_t. Null when SDL
// cannot make the surface.
SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}
}  // namespace

// Takes ownership of the surface. The texture joins the global set here and leaves it in the
// destructor, so ForgetRenderer can reach every live texture.
Texture::Texture(std::string name, SDL_Surface* surface) : m_Name(std::move(name)) {
    AllTextures().insert(this);
    ReplaceSurface(surface);
}

Texture::~Texture() {
    DropDeviceCopies();
    for (SDL_Surface*& s : m_Flipped) {
        if (s) SDL_FreeSurface(s);
        s = nullptr;
    }
    if (m_Surface) SDL_FreeSurface(m_Surface);
    AllTextures().erase(this);
}

// Takes ownership of the new surface and frees the old one, unless both are the same. The raised
// version makes device copies and flipped surfaces stale. With a null surface the width and height
// keep their last values.
void Texture::ReplaceSurface(SDL_Surface* surface) {
    if (m_Surface && m_Surface != surface) SDL_FreeSurface(m_Surface);
    m_Surface = surface;
    if (m_Surface) {
        SDL_SetSurfaceBlendMode(m_Surface, SDL_BLENDMODE_BLEND);
        m_Width = m_Surface->w;
        m_Height = m_Surface->h;
    }
    ++m_Version;
}

void Texture::DropDeviceCopies() {
    for (auto& c : m_Copies) SDL_DestroyTexture(c.texture);
    m_Copies.clear();
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
    Image img = Image::LoadFile(path);
    if (img.Empty()) return nullptr;
    auto t = FromImage(img, StemOf(path));
    // Only textures loaded from a file get m_File, and RestPixels refuses those without it because
    // their pixels could not be read again.
    if (t) t->m_File = path;
    return t;
}

// Frees the pixels but keeps the width and height, which WakePixels needs to check the file. It
// refuses while a device copy exists, since the texture is then in use for drawing, and after a
// change, since the file no longer holds the same pixels.
bool Texture::RestPixels() {
    if (m_Resting) return true;
    if (m_File.empty() || m_PixelsChanged || !m_Surface || !m_Copies.empty()) return false;
    // The pointers must become null: waking does not raise the version, so FlippedSurface would
    // otherwise take a freed surface for a current one.
    for (SDL_Surface*& s : m_Flipped) {
        if (s) SDL_FreeSurface(s);
        s = nullptr;
    }
    SDL_FreeSurface(m_Surface);
    m_Surface = nullptr;
    m_Resting = true;
    return true;
}

// Called first by the methods that need pixels, so a resting texture fills itself on use. True
// means that m_Surface is set.
bool Texture::WakePixels() const {
    if (!m_Resting) return m_Surface != nullptr;
    // Cleared before the file is read, so a failed read is logged once and not tried again on each
    // use. The texture then stays without pixels.
    m_Resting = false;
    const Image img = Image::LoadFile(m_File);
    if (img.Width() != m_Width || img.Height() != m_Height) {
        Log::Error("the picture " + m_File + " changed or went while its texture rested; it stays empty",
                   "Texture");
        return false;
    }
    SDL_Surface* s = img.ToSurface();
    if (!s) return false;
    // This surface does not pass through ReplaceSurface, so its blend mode has to be set here as
    // well.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    const_cast<Texture*>(this)->m_Surface = s;
    return true;
}

SDL_Surface* Texture::GetSurface() const {
    WakePixels();
    return m_Surface;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::string name) {
    SDL_Surface* s = image.ToSurface();
    if (!s) {
        Log::Error("cannot make a texture of an empty picture", "Texture");
        return nullptr;
    }
    // The constructor is protected, so make_shared cannot reach it.
    return std::shared_ptr<Texture>(new Texture(std::move(name), s));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name, Color32 fill) {
    return FromImage(Image(std::max(width, 1), std::max(height, 1), fill), std::move(name));
}

void Texture::SetFilterMode(FilterMode mode) {
    if (mode == m_Filter) return;
    m_Filter = mode;
    // The scale mode is set only when a device copy is refreshed, so the version must rise for
    // existing copies to pick up the new filter.
    ++m_Version;
}

// Looks only at the part of the rectangle inside the texture and stops at the first pixel that is
// not opaque. A rectangle covering no pixel counts as opaque; a texture without pixels does not.
bool Texture::IsOpaque(const IntRect& rect) const {
    if (!WakePixels()) return false;
    for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.h, m_Height); ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row is found with byte
        // arithmetic before the cast to pixels.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_Surface->pixels) +
                                                      static_cast<size_t>(y) * m_Surface->pitch);
        for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.w, m_Width); ++x) {
            if ((row[x] >> 24) != 0xFFu) return false;  // ARGB8888: alpha in the top byte
        }
    }
    return true;
}

Image Texture::ReadPixels() const {
    WakePixels();
    return Image::FromSurface(m_Surface);
}

bool Texture::SetPixels(const Image& image) {
    // The pixels must be awake first, as the blit below writes into the existing surface.
    WakePixels();
    if (image.Width() != m_Width || image.Height() != m_Height || !m_Surface) {
        Log::Error("SetPixels: picture size does not match the texture " + m_Name, "Texture");
        return false;
    }
    SDL_Surface* s = image.ToSurface();
    if (!s) return false;
    SDL_BlitSurface(s, nullptr, m_Surface, nullptr);
    SDL_FreeSurface(s);
    // Makes the copies stale and also stops RestPixels from dropping pixels that the file does not
    // hold.
    MarkChanged();
    return true;
}

// flip must be 1 to 3, as flip - 1 is the index into the cache; callers handle 0 themselves. The
// pixels must be awake. The texture keeps ownership of the result, which is reused until the
// version changes.
SDL_Surface* Texture::FlippedSurface(int flip) {
    SDL_Surface*& out = m_Flipped[flip - 1];
    if (out && m_FlippedVersion[flip - 1] == m_Version) return out;
    if (out) SDL_FreeSurface(out);
    out = NewSurface(m_Width, m_Height);
    if (!out) return nullptr;
    SDL_LockSurface(m_Surface);
    for (int y = 0; y < m_Height; ++y) {
        // Bit 2 reads the rows from the bottom and bit 1 the columns from the right. In a picture
        // 4 wide with flip 1, column 0 takes source column 3.
        int sy = (flip & 2) ? m_Height - 1 - y : y;
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_Surface->pixels) +
                                                      static_cast<size_t>(sy) * m_Surface->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<size_t>(y) * out->pitch);
        for (int x = 0; x < m_Width; ++x) dst[x] = src[(flip & 1) ? m_Width - 1 - x : x];
    }
    SDL_UnlockSurface(m_Surface);
    m_FlippedVersion[flip - 1] = m_Version;
    return out;
}

SDL_Surface* Texture::GetSurface(int flip) {
    WakePixels();
    flip &= 3;
    if (!m_Surface || flip == 0) return m_Surface;
    return FlippedSurface(flip);
}

// Finds the copy for this renderer and flip, makes it on first use and uploads the pixels only if
// the version has moved on since the last upload. The texture owns the copy, so callers must not
// destroy it.
SDL_Texture* Texture::DeviceTexture(SDL_Renderer* renderer, int flip) {
    if (!renderer || !WakePixels()) return nullptr;
    flip &= 3;
    DeviceCopy* copy = nullptr;
    for (auto& c : m_Copies) {
        if (c.renderer == renderer && c.flip == flip) copy = &c;
    }
    if (copy && copy->version == m_Version) return copy->texture;
    SDL_Surface* src = flip ? FlippedSurface(flip) : m_Surface;
    if (!src) return nullptr;
    if (!copy) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           m_Width, m_Height);
        if (!t) {
            Log::Error(std::string("cannot upload the texture ") + m_Name + ": " + SDL_GetError(), "Texture");
            return nullptr;
        }
        // Version 0 marks a copy without pixels yet; the upload below fills it and records the
        // real version.
        m_Copies.push_back({renderer, t, flip, 0});
        copy = &m_Copies.back();
    }
    SDL_UpdateTexture(copy->texture, nullptr, src->pixels, src->pitch);
    SDL_SetTextureScaleMode(copy->texture,
                            m_Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    copy->version = m_Version;
    return copy->texture;
}

// SDL frees a renderer's textures along with it, so copies left here would point to freed memory.
// This must therefore run while the renderer still exists. Copies on other renderers stay.
void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    for (Texture* t : AllTextures()) {
        std::erase_if(t->m_Copies, [&](const DeviceCopy& c) {
            if (c.renderer != renderer) return false;
            SDL_DestroyTexture(c.texture);
            return true;
        });
    }
}

}  // namespace engine
