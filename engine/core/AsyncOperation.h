// Progress of a long engine operation (an asynchronous scene load) that finishes in a later frame.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The producer (the scene loader) reports progress and calls Complete once; consumers read
// IsDone / GetProgress or add a completion callback. Held in a std::shared_ptr by both sides.
class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_Done; }
    // 0..1; 1 once done. A scene load held back by allowSceneActivation stays at 0.9.
    float GetProgress() const { return m_Progress; }

    // When false, a scene load stops short of activating the scene (and of IsDone) until it is
    // set true again. Default true.
    bool GetAllowSceneActivation() const { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowSceneActivation = allow; }

    // Called once by Complete, in the order added; a callback added after completion runs at once.
    void OnCompleted(Callback callback) {
        if (m_Done) {
            callback(*this);
        } else {
            m_Callbacks.push_back(std::move(callback));
        }
    }

    // Producer side. Progress is clamped to 0..1 and never moves backwards.
    void SetProgress(float progress) {
        if (m_Done) return;
        m_Progress = std::max(m_Progress, std::clamp(progress, 0.0f, 1.0f));
    }
    // Marks the operation done (progress 1) and calls the callbacks; later calls do nothing.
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
