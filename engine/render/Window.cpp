// SDL window.
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

namespace engine {

WindowModule::~WindowModule() {
    // The render module drops its device (and every texture's copies) before the renderer goes.
    if (auto* r = RenderModule::Get()) r->WindowClosing();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_InitedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowModule::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError(), "Window");
        return false;
    }
    m_InitedVideo = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A software renderer draws into the window's own framebuffer. Left to itself, SDL first opens
    // an OpenGL context to see whether a texture framebuffer would be faster, which on Mesa loads
    // the GL driver and its compiler (about 90 MB resident) for nothing. The environment's
    // SDL_FRAMEBUFFER_ACCELERATION still wins; a driver without framebuffers still gets textures.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError(), "Window");
        return false;
    }
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_Renderer) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_Renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError(), "Window");
        return false;
    }
    return true;
}

}  // namespace engine
