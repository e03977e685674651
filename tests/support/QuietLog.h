// Turns the log's stderr copy off for a scope and puts back what was set before (the engine's
// QuietStderr silences the process's own stderr instead).
#pragma once

#include "engine/core/Log.h"

namespace test {

class QuietLog {
public:
    QuietLog() : m_Before(engine::Log::IsStderrEnabled()) { engine::Log::SetStderrEnabled(false); }
    ~QuietLog() { engine::Log::SetStderrEnabled(m_Before); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool m_Before;
};

}  // namespace test
