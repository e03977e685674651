// Where AI movement sends its path requests: the engine's path finder, or a stand-in.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/pathfinding/PathResult.h"

// Answers arrive through the callback in a later frame, never inside the request call. A result
// is valid inside the callback; a receiver that keeps it claims it and releases it when done.
class AIPathService {
public:
    using Callback = std::function<void(engine::PathResult&)>;

    virtual ~AIPathService() = default;
    // A travel request on the graph of that index (-1: the graph of the start's z): a newer travel
    // request of the same owner drops this one while it is still pending. Returns the request id,
    // 0 when nothing was sent.
    virtual uint32_t RequestPath(engine::Vector3 start, engine::Vector3 end, Callback callback,
                                 const engine::Object* owner, int graphIndex) = 0;
    // A path-length query: never drops a travel request and is never dropped by one.
    virtual uint32_t RequestPathLength(engine::Vector3 start, engine::Vector3 end, Callback callback,
                                       const engine::Object* owner, int graphIndex) = 0;

    // The running application's path finder (requests without one are logged and dropped).
    static AIPathService& Default();
};
