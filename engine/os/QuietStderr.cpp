// POSIX implementation of the stderr silencer (Linux and Android).
#include "engine/os/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine::os {

// Points descriptor 2 at /dev/null and keeps a duplicate of the old one, which the destructor puts
// back. m_Saved stays -1 if a step fails, and the destructor then does nothing.
QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) return;
    m_Saved = ::dup(STDERR_FILENO);
    if (m_Saved >= 0 && ::dup2(sink, STDERR_FILENO) < 0) {
        ::close(m_Saved);
        m_Saved = -1;
    }
    ::close(sink);
}

QuietStderr::~QuietStderr() {
    if (m_Saved < 0) return;
    // Text still buffered must drain into /dev/null before the old descriptor returns, or it would
    // appear afterwards.
    std::fflush(stderr);
    ::dup2(m_Saved, STDERR_FILENO);
    ::close(m_Saved);
}

}  // namespace engine::os
