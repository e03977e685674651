// Software window: our software target presented through one streaming texture.
#include "engine/render/SoftwareWindowDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {

// Draws each frame into a surface of its own and shows it by copying that surface into a streaming
// texture on the window's renderer. Drawing calls are passed on to m_Target, a software device on
// the surface. FollowWindowSize builds surface, target and texture together and must run before a
// frame for a new window size to count. If one of them cannot be made there is no target, and
// drawing and presenting do nothing.
SoftwareWindowDevice::SoftwareWindowDevice(SDL_Renderer* windowRenderer) : m_Window(windowRenderer) {
    FollowWindowSize();
}

SoftwareWindowDevice::~SoftwareWindowDevice() {
    // The target draws into m_Surface without owning it, so it must go before the surface is
    // freed.
    m_Target.reset();
    if (m_Surface) SDL_FreeSurface(m_Surface);
    if (m_Texture) SDL_DestroyTexture(m_Texture);
}

void SoftwareWindowDevice::FollowWindowSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Window, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    // A failed build leaves no target, so the next call tries again even at the same size.
    if (m_Target && m_Surface->w == w && m_Surface->h == h) return;
    m_Target.reset();
    if (m_Surface) SDL_FreeSurface(m_Surface);
    if (m_Texture) SDL_DestroyTexture(m_Texture);
    m_Texture = nullptr;
    // The same picture format as the off-screen target of screenshots, so both draw alike.
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_Surface) m_Target = SdlRenderDevice::CreateOnSurface(m_Surface);
    if (m_Target)
        m_Texture = SDL_CreateTexture(m_Window, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // Reached with no texture whichever step failed. Dropping the target turns drawing off; a
    // surface that was made stays and still gives Width and Height.
    if (!m_Texture) {
        Log::Error(std::string("cannot create the window's picture: ") + SDL_GetError(), "Render");
        m_Target.reset();
    }
}

int SoftwareWindowDevice::Width() const {
    return m_Surface ? m_Surface->w : 1;
}

int SoftwareWindowDevice::Height() const {
    return m_Surface ? m_Surface->h : 1;
}

void SoftwareWindowDevice::SetClip(const IntRect* rect) {
    if (m_Target) m_Target->SetClip(rect);
}

void SoftwareWindowDevice::Clear(Color32 color) {
    if (m_Target) m_Target->Clear(color);
}

void SoftwareWindowDevice::DrawTexture(Texture& texture, const IntRect& src, const Rect& dst, Color32 tint,
                                       BlendMode blend, float angle, Vector2 center, bool flipX, bool flipY) {
    // Counted here as well as in the target, which keeps its own count, and even when there is no
    // target.
    ++m_DrawCount;
    if (m_Target) m_Target->DrawTexture(texture, src, dst, tint, blend, angle, center, flipX, flipY);
}

void SoftwareWindowDevice::FillRect(const Rect& dst, Color32 color, BlendMode blend) {
    ++m_DrawCount;
    if (m_Target) m_Target->FillRect(dst, color, blend);
}

void SoftwareWindowDevice::DrawTriangles(const Vertex2D* vertices, int count, Texture* texture,
                                         BlendMode blend) {
    ++m_DrawCount;
    if (m_Target) m_Target->DrawTriangles(vertices, count, texture, blend);
}

void SoftwareWindowDevice::Present() {
    if (!m_Target || !m_Texture) return;
    // SDL may still hold queued draws; they must be in the surface before its pixels are uploaded.
    SDL_RenderFlush(m_Target->GetSDLRenderer());
    SDL_UpdateTexture(m_Texture, nullptr, m_Surface->pixels, m_Surface->pitch);
    SDL_RenderCopy(m_Window, m_Texture, nullptr, nullptr);
    SDL_RenderPresent(m_Window);
}

Image SoftwareWindowDevice::ReadPixels() {
    return m_Target ? m_Target->ReadPixels() : Image{};
}

}  // namespace engine
