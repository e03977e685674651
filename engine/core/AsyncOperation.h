// Progress of a long engine operation (an asynchronous scene load) that routines can wait for.
#pragma once

#include <algorithm>

#include "engine/core/Event.h"

namespace engine {

// The producer (e.g. the scene loader) reports progress and calls Complete once; consumers
// read IsDone / GetProgress, wait for it in a routine (co_await op) or listen to Completed.
// Hold it in a std::shared_ptr so a waiting routine keeps it alive.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_Done; }
    // 0..1; 1 once done. A scene load held back by allowSceneActivation stays below 1.
    float GetProgress() const { return m_Progress; }

    // When false, a scene load stops short of activating the scene (and of IsDone) until it
    // is set true again. Only producers that activate something read it; default true.
    bool GetAllowSceneActivation() const { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowSceneActivation = allow; }

    // Raised once, by Complete. A handler added after completion is not called: test IsDone.
    Event<AsyncOperation*>& Completed() { return m_Completed; }

    // Producer side. Progress is clamped to 0..1 and never moves backwards.
    void SetProgress(float progress) {
        if (m_Done) return;
        m_Progress = std::max(m_Progress, std::clamp(progress, 0.0f, 1.0f));
    }
    // Marks the operation done (progress 1) and raises Completed; later calls do nothing.
    void Complete() {
        if (m_Done) return;
        m_Done = true;
        m_Progress = 1.0f;
        m_Completed.Raise(this);
    }

private:
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_AllowSceneActivation = true;
    Event<AsyncOperation*> m_Completed;
};

}  // namespace engine
