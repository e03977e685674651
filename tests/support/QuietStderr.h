// Turns the log's stderr copy off for a scope and puts back what was set before.
#pragma once

#include "engine/core/Log.h"

namespace test {

class QuietStderr {
public:
    QuietStderr() : m_Before(engine::Log::IsStderrEnabled()) { engine::Log::SetStderrEnabled(false); }
    ~QuietStderr() { engine::Log::SetStderrEnabled(m_Before); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    bool m_Before;
};

}  // namespace test
