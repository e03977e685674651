// Answers of a platform service, run in a later frame than the call that asked for them.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class AnswerQueue {
public:
    void Push(std::function<void()> run);
    // Runs, in order, the answers queued before this frame; how many ran. Answers queued while
    // they run wait for a later frame.
    size_t RunDue();
    bool Empty() const { return m_Pending.empty(); }

private:
    struct Pending {
        int frame;
        std::function<void()> run;
    };
    std::vector<Pending> m_Pending;
};
