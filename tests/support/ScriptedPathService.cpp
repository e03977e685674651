// The scripted path service.
#include "ScriptedPathService.h"

#include <utility>

namespace test {

// Keeps each path request in one list, in order of arrival, until the test answers it. Both
// request calls end up here; a request is open while it still has its callback and isn't dropped.
// Deliver and AnswerLength take the first open match, build a result, clear the callback and then
// call it. Entries are never erased, so the returned id is the request's position counted from 1.
uint32_t ScriptedPathService::Add(bool length, engine::Vector3 start, engine::Vector3 end, Callback callback,
                                  const engine::Object* owner) {
    // Only a travel request with an owner can drop older ones; requests without an owner leave
    // each other open.
    if (!length && owner) {
        for (Request& r : requests)
            if (!r.length && r.owner == owner && r.callback) r.dropped = true;
    }
    requests.push_back({length, false, start, end, std::move(callback), owner});
    return static_cast<uint32_t>(requests.size());
}

uint32_t ScriptedPathService::RequestPath(engine::Vector3 start, engine::Vector3 end, Callback callback,
                                          const engine::Object* owner, int graphIndex) {
    // Shared by both kinds of request, so it holds the graph of whichever came last.
    lastGraph = graphIndex;
    return Add(false, start, end, std::move(callback), owner);
}

uint32_t ScriptedPathService::RequestPathLength(engine::Vector3 start, engine::Vector3 end, Callback callback,
                                                const engine::Object* owner, int graphIndex) {
    lastGraph = graphIndex;
    return Add(true, start, end, std::move(callback), owner);
}

size_t ScriptedPathService::Open() const {
    size_t n = 0;
    for (const Request& r : requests) n += r.callback && !r.dropped;
    return n;
}

const ScriptedPathService::Request* ScriptedPathService::Next() const {
    for (const Request& r : requests)
        if (r.callback && !r.dropped) return &r;
    return nullptr;
}

bool ScriptedPathService::Deliver(engine::PathError error, std::vector<engine::Vector3> points,
                                  bool straight) {
    for (Request& r : requests) {
        if (!r.callback || r.dropped) continue;
        // Replaces the points passed in, since the ends are known only once the open request is
        // found.
        if (straight) points = {r.start, r.end};
        // Stored before the callback runs, so the result outlives the call and HeldClaims can
        // still count claims on it.
        m_Results.push_back(engine::PathResult::MakeDetached(error, std::move(points)));
        // Moved out and cleared before the call, because the callback may request another path:
        // that can reallocate the list and leave r dangling, and the null marks this request as
        // answered.
        Callback callback = std::move(r.callback);
        r.callback = nullptr;
        callback(*m_Results.back());
        return true;
    }
    return false;
}

bool ScriptedPathService::Answer(std::vector<engine::Vector3> points) {
    return Deliver(engine::PathError::None, std::move(points), false);
}

bool ScriptedPathService::AnswerStraight() {
    return Deliver(engine::PathError::None, {}, true);
}

bool ScriptedPathService::Fail(engine::PathError error) {
    return Deliver(error, {}, false);
}

bool ScriptedPathService::AnswerLength(const engine::Object* owner, float length) {
    for (Request& r : requests) {
        if (!r.length || r.owner != owner || !r.callback || r.dropped) continue;
        // The path is one straight segment along x, so its length is exactly the one asked for: a
        // start at x = 2 with length 5 ends at x = 7.
        m_Results.push_back(engine::PathResult::MakeDetached(
            engine::PathError::None, {r.start, r.start + engine::Vector3(length, 0.0f, 0.0f)}));
        Callback callback = std::move(r.callback);
        r.callback = nullptr;
        callback(*m_Results.back());
        return true;
    }
    return false;
}

size_t ScriptedPathService::OpenLengthQueries(const engine::Object* owner) const {
    size_t n = 0;
    for (const Request& r : requests) n += r.length && r.owner == owner && r.callback && !r.dropped;
    return n;
}

size_t ScriptedPathService::LengthQueries(const engine::Object* owner) const {
    size_t n = 0;
    for (const Request& r : requests) n += r.length && r.owner == owner;
    return n;
}

int ScriptedPathService::HeldClaims() const {
    int n = 0;
    for (const auto& r : m_Results) n += r->GetClaimCount();
    return n;
}

}  // namespace test
