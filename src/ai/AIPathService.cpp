// The default path service: the engine's path finder.
#include "ai/AIPathService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"

namespace {

// Passes path requests on to the engine's path finder, looking it up anew for each request, so a
// finder that starts or stops later is noticed. Without one, the request logs an error and returns
// 0, and its callback is destroyed without being run. Both kinds of request turn the graph index
// into path options the same way.
class EnginePathService final : public AIPathService {
public:
    uint32_t RequestPath(engine::Vector3 start, engine::Vector3 end, Callback callback,
                         const engine::Object* owner, int graphIndex) override {
        engine::Pathfinder* pf = Finder();
        return pf ? pf->RequestPath(start, end, std::move(callback), owner, Options(graphIndex)) : 0;
    }
    uint32_t RequestPathLength(engine::Vector3 start, engine::Vector3 end, Callback callback,
                               const engine::Object* owner, int graphIndex) override {
        engine::Pathfinder* pf = Finder();
        return pf ? pf->RequestPathLength(start, end, std::move(callback), owner, Options(graphIndex)) : 0;
    }

private:
    static engine::PathOptions Options(int graphIndex) {
        engine::PathOptions options;
        options.graphIndex = graphIndex;
        return options;
    }
    static engine::Pathfinder* Finder() {
        engine::Pathfinder* pf = engine::Pathfinder::Get();
        if (!pf) engine::Log::Error("no path finder is running; the path request is dropped", "AIMovement");
        return pf;
    }
};

}  // namespace

AIPathService& AIPathService::Default() {
    // Built at the first call and shared by all callers; it holds no state of its own.
    static EnginePathService service;
    return service;
}
