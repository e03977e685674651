// The backend the players use.
#include "engine/video/VideoBackend.h"

#include "engine/video/TheoraBackend.h"

namespace engine {
namespace {
// Hands out a desktop backend built on first use, unless SetCurrent stored another, which its
// caller must keep alive.
VideoBackend* s_Current = nullptr;
}

VideoBackend& VideoBackend::Current() {
    static TheoraBackend desktop;
    return s_Current ? *s_Current : desktop;
}

void VideoBackend::SetCurrent(VideoBackend* backend) {
    s_Current = backend;
}

}  // namespace engine
