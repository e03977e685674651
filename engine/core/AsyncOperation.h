// Progress of work that finishes in a later frame (an asynchronous scene load).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Shared between the engine part doing the work and the game code waiting for it.
class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    // 0..1. A scene load stops at 0.9 while scene activation is not allowed.
    float GetProgress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    // True by default; false holds a loaded scene back until it is set again.
    bool GetAllowSceneActivation() const { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowSceneActivation = allow; }

    // Called once when the operation is done, in the order added; a callback added after that is
    // called at once.
    void OnCompleted(Callback callback) {
        if (m_Done) {
            callback(*this);
        } else {
            m_Callbacks.push_back(std::move(callback));
        }
    }

    // For the engine side.
    void SetProgress(float progress) { m_Progress = progress; }
    void Complete() {
        if (m_Done) return;
        m_Done = true;
        m_Progress = 1.0f;
        auto callbacks = std::move(m_Callbacks);
        m_Callbacks.clear();
        for (auto& c : callbacks) c(*this);
    }

private:
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_AllowSceneActivation = true;
    std::vector<Callback> m_Callbacks;
};

}  // namespace engine
