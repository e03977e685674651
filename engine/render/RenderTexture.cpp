// Render textures: a surface with its own software renderer.
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {
namespace {
// Running totals for all render textures; pixels rebuilt after Release do not add to makes.
RenderTexture::Counts s_Counts;
}

RenderTexture::Counts RenderTexture::GetCounts() {
    return s_Counts;
}

RenderTexture::RenderTexture(std::string name, int width, int height, int depthBits)
    : Texture(std::move(name), nullptr), m_DepthBits(depthBits) {
    m_Width = width;
    m_Height = height;
}

RenderTexture::~RenderTexture() {
    // The device is destroyed before the base frees the surface it draws into.
    m_Device.reset();
    ++s_Counts.destroys;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, std::string name) {
    // The constructor is private, so make_shared cannot reach it. Sizes are clamped here: 0 x -5
    // becomes 1 x 1.
    std::shared_ptr<RenderTexture> rt(new RenderTexture(name.empty() ? "RenderTexture" : std::move(name),
                                                        std::max(width, 1), std::max(height, 1), depthBits));
    rt->EnsureCreated();
    ++s_Counts.makes;
    return rt;
}

bool RenderTexture::EnsureCreated() {
    // The device stands for the pixels: while it exists, nothing is made or cleared again.
    if (m_Device) return true;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("cannot create a render texture: ") + SDL_GetError(), "Render");
        return false;
    }
    SDL_FillRect(s, nullptr, 0);
    // The surface is stored first because the device is built on m_Surface.
    ReplaceSurface(s);
    m_Device = SdlRenderDevice::CreateOnSurface(m_Surface);
    return m_Device != nullptr;
}

void RenderTexture::Release() {
    ++s_Counts.releases;
    // The device goes before the surface it draws into. Width and height stay, so EnsureCreated
    // can rebuild at the same size.
    m_Device.reset();
    DropDeviceCopies();
    if (m_Surface) SDL_FreeSurface(m_Surface);
    // Null keeps the freed surface from being used or freed again.
    m_Surface = nullptr;
    MarkChanged();
}

SdlRenderDevice* RenderTexture::GetDevice() {
    return EnsureCreated() ? m_Device.get() : nullptr;
}

}  // namespace engine
