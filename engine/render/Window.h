// The desktop window: SDL video, the window and its SDL renderer, which the render module draws with.
#pragma once

#include <string>

#include "engine/core/Application.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class WindowModule : public Module {
public:
    WindowModule() = default;
    ~WindowModule() override;

    // False (and an error logged) when no window can be opened. The renderer is hardware
    // accelerated with vsync when the system has it, else SDL's software renderer.
    bool Open(const std::string& title, int width, int height);
    bool IsOpen() const { return m_Window != nullptr; }
    SDL_Window* GetWindow() const { return m_Window; }
    SDL_Renderer* GetRenderer() const { return m_Renderer; }

private:
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_InitedVideo = false;
};

}  // namespace engine
