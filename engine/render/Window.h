// The desktop window: SDL video and a plain black frame until rendering fills it.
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

    // False (and an error logged) when no window can be opened.
    bool Open(const std::string& title, int width, int height);
    bool IsOpen() const { return m_Window != nullptr; }
    SDL_Window* GetWindow() const { return m_Window; }
    SDL_Renderer* GetRenderer() const { return m_Renderer; }
    void Render() override;

private:
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_InitedVideo = false;
};

}  // namespace engine
