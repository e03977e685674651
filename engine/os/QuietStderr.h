// Keeps what native libraries print on the process's stderr out of the way for a moment.
#pragma once

namespace engine::os {

// While an instance lives, everything written to file descriptor 2 goes nowhere; the old stderr
// comes back when it ends (instances do not nest). For calls into libraries that print their own
// diagnostics, such as the sound drivers SDL tries when there is no audio device; the caller
// reports the outcome itself. Does nothing when stderr cannot be redirected.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_Saved = -1;
};

}  // namespace engine::os
