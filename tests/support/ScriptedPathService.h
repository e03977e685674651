// A path service for movement tests: the test says what each request is answered with and when.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "ai/AIPathService.h"
#include "engine/core/Math.h"
#include "engine/pathfinding/PathResult.h"

namespace test {

// Requests queue up; Answer... delivers the oldest open request (never inside the request call,
// as the real service). A newer travel request of the same owner drops an open older one, and
// length queries never drop or are dropped, as the engine's path finder does. Results live as
// long as the service, so a test can check that every claim was released.
class ScriptedPathService final : public AIPathService {
public:
    struct Request {
        bool length = false;
        bool dropped = false;
        engine::Vector3 start;
        engine::Vector3 end;
        Callback callback;
        const engine::Object* owner = nullptr;
    };

    uint32_t RequestPath(engine::Vector3 start, engine::Vector3 end, Callback callback,
                         const engine::Object* owner, int graphIndex) override;
    uint32_t RequestPathLength(engine::Vector3 start, engine::Vector3 end, Callback callback,
                               const engine::Object* owner, int graphIndex) override;

    // Open (not answered, not dropped) requests.
    size_t Open() const;
    // The oldest open request; null when none.
    const Request* Next() const;
    // Answers the oldest open request with these points; false when none is open.
    bool Answer(std::vector<engine::Vector3> points);
    // A straight path from the request's start to its end.
    bool AnswerStraight();
    bool Fail(engine::PathError error = engine::PathError::Unreachable);
    // Answers the oldest open path-length query of that owner with a path of that length; false
    // when it has none open.
    bool AnswerLength(const engine::Object* owner, float length);
    // Open path-length queries of that owner, and all it ever sent.
    size_t OpenLengthQueries(const engine::Object* owner) const;
    size_t LengthQueries(const engine::Object* owner) const;
    // Claims still held on any result handed out.
    int HeldClaims() const;

    std::vector<Request> requests;
    // The graph the last request asked for.
    int lastGraph = -2;

private:
    uint32_t Add(bool length, engine::Vector3 start, engine::Vector3 end, Callback callback,
                 const engine::Object* owner);
    bool Deliver(engine::PathError error, std::vector<engine::Vector3> points, bool straight);
    std::vector<std::unique_ptr<engine::PathResult>> m_Results;
};

}  // namespace test
