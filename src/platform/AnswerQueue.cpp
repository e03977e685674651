// The later-frame answer queue.
#include "platform/AnswerQueue.h"

#include "engine/core/Time.h"

// Stamps each answer with the frame it was pushed in; RunDue takes out those from earlier frames.
void AnswerQueue::Push(std::function<void()> run) {
    m_Pending.push_back({engine::Time::FrameCount(), std::move(run)});
}

size_t AnswerQueue::RunDue() {
    const int now = engine::Time::FrameCount();
    std::vector<Pending> due;
    for (auto it = m_Pending.begin(); it != m_Pending.end();) {
        if (it->frame < now) {
            due.push_back(std::move(*it));
            it = m_Pending.erase(it);
        } else {
            ++it;
        }
    }
    // Run after the loop, because an answer may push another and invalidate its iterators.
    for (Pending& p : due) p.run();
    return due.size();
}
