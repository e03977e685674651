// The desktop window: SDL video, the event pump and a plain black frame until rendering fills it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class WindowModule : public Module {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    WindowModule() = default;
    ~WindowModule() override;

    // False (and an error logged) when no window can be opened.
    bool Open(const std::string& title, int width, int height);
    bool IsOpen() const { return m_Window != nullptr; }
    SDL_Window* GetWindow() const { return m_Window; }
    SDL_Renderer* GetRenderer() const { return m_Renderer; }
    // Every polled SDL event goes to the listeners in order; a quit event also ends the run.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    void PollInput() override;
    void Render() override;

private:
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::vector<std::pair<int, EventListener>> m_Listeners;
    int m_NextListener = 1;
    bool m_InitedVideo = false;
};

}  // namespace engine
