// Pumps SDL events once a frame, before any other module reads input, and hands them to listeners.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Application.h"

union SDL_Event;

namespace engine {

class EventPump : public Module {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Every polled event goes to the listeners in the order they were added; SDL_QUIT also
    // ends the run. Does nothing until SDL video or events are initialised.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    void PollInput() override;

    static EventPump* Get();

private:
    std::vector<std::pair<int, Listener>> m_Listeners;
    int m_Next = 1;
};

}  // namespace engine
