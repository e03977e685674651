// SDL event pump module.
#include "engine/os/EventPump.h"

#include <SDL.h>

namespace engine {

// Empties SDL's event queue on each PollInput call and hands every event to the listeners, which
// are stored with the id that removes them.
ENGINE_BUILTIN_MODULE(EventPump, 50)

EventPump* EventPump::Get() {
    auto* app = Application::CurrentOrNull();
    return app ? app->GetModule<EventPump>() : nullptr;
}

int EventPump::AddListener(Listener listener) {
    int id = m_Next++;
    m_Listeners.emplace_back(id, std::move(listener));
    return id;
}

void EventPump::RemoveListener(int id) {
    std::erase_if(m_Listeners, [id](auto& p) { return p.first == id; });
}

void EventPump::PollInput() {
    if (!SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Application::Current().Quit();
        // Copied because a listener may add or remove listeners while it runs, which would upset a
        // loop over the member. One removed meanwhile still gets this event.
        auto listeners = m_Listeners;
        for (auto& [id, l] : listeners) l(e);
    }
}

}  // namespace engine
