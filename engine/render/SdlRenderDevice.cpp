// SDL renderer backend.
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
SDL_BlendMode ToSDL(BlendMode b) {
    switch (b) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
    }
    return SDL_BLENDMODE_BLEND;
}
SDL_Color ToSDL(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* windowRenderer) : m_Renderer(windowRenderer) {
    SDL_RendererInfo info;
    if (m_Renderer && SDL_GetRendererInfo(m_Renderer, &info) == 0) {
        m_Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOnSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->m_Surface = surface;
    d->m_Renderer = SDL_CreateSoftwareRenderer(surface);
    if (!d->m_Renderer) {
        Log::Error(std::string("cannot create a software renderer: ") + SDL_GetError(), "Render");
        return nullptr;
    }
    d->m_OwnsRenderer = true;
    d->m_Software = true;
    return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("cannot create an off-screen picture: ") + SDL_GetError(), "Render");
        return nullptr;
    }
    auto d = CreateOnSurface(s);
    if (!d) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    d->m_OwnsSurface = true;
    return d;
}

SdlRenderDevice::~SdlRenderDevice() {
    if (m_Renderer) Texture::ForgetRenderer(m_Renderer);
    if (m_OwnsRenderer && m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_OwnsSurface && m_Surface) SDL_FreeSurface(m_Surface);
}

int SdlRenderDevice::Width() const {
    if (m_Surface) return m_Surface->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    if (m_Surface) return m_Surface->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return h;
}

void SdlRenderDevice::SetClip(const IntRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_RenderSetClipRect(m_Renderer, &r);
}

void SdlRenderDevice::Clear(Color32 c) {
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    if (SDL_RenderIsClipEnabled(m_Renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(m_Renderer, &clip);
        SDL_RenderFillRect(m_Renderer, &clip);
    } else {
        SDL_RenderClear(m_Renderer);
    }
}

void SdlRenderDevice::DrawTexture(Texture& texture, const IntRect& src, const Rect& dst, Color32 tint,
                                  BlendMode blend, float angle, Vector2 center, bool flipX, bool flipY) {
    ++m_DrawCount;
    // A software renderer flips through a slow per-draw copy, so it draws mirrored copies instead.
    int mirror = 0;
    SDL_Rect s{src.x, src.y, src.w, src.h};
    if (m_Software && angle == 0.0f && (flipX || flipY)) {
        mirror = (flipX ? 1 : 0) | (flipY ? 2 : 0);
        if (flipX) s.x = texture.Width() - src.x - src.w;
        if (flipY) s.y = texture.Height() - src.y - src.h;
        flipX = flipY = false;
    }
    SDL_Texture* t = texture.DeviceTexture(m_Renderer, mirror);
    if (!t) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, ToSDL(blend));
    SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    if (angle == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(m_Renderer, t, &s, &d);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint c{center.x, center.y};
    SDL_RenderCopyExF(m_Renderer, t, &s, &d, angle, &c, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::FillRect(const Rect& dst, Color32 c, BlendMode blend) {
    ++m_DrawCount;
    SDL_SetRenderDrawBlendMode(m_Renderer, ToSDL(blend));
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    SDL_RenderFillRectF(m_Renderer, &d);
}

void SdlRenderDevice::DrawTriangles(const Vertex2D* vertices, int count, Texture* texture, BlendMode blend) {
    if (count < 3) return;
    ++m_DrawCount;
    static thread_local std::vector<SDL_Vertex> buf;
    buf.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        buf[i].position = {vertices[i].x, vertices[i].y};
        buf[i].color = ToSDL(vertices[i].color);
        buf[i].tex_coord = {vertices[i].u, vertices[i].v};
    }
    SDL_Texture* t = texture ? texture->DeviceTexture(m_Renderer) : nullptr;
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, ToSDL(blend));
    } else {
        SDL_SetRenderDrawBlendMode(m_Renderer, ToSDL(blend));
    }
    SDL_RenderGeometry(m_Renderer, t, buf.data(), count, nullptr, 0);
}

void SdlRenderDevice::Present() {
    if (!m_Surface) SDL_RenderPresent(m_Renderer);
}

Image SdlRenderDevice::ReadPixels() {
    if (m_Surface) {
        SDL_RenderFlush(m_Renderer);
        return Image::FromSurface(m_Surface);
    }
    int w = Width(), h = Height();
    Image img(w, h);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.Bytes().data(), w * 4) != 0) {
        Log::Error(std::string("cannot read the window back: ") + SDL_GetError(), "Render");
        return {};
    }
    return img;
}

}  // namespace engine
