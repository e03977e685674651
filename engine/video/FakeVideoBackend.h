// A stand-in decoder for tests: ready after a set number of frames, fails when told to.
#pragma once

#include "engine/video/VideoBackend.h"

namespace engine {

// Frame i of a fake clip is the colour 0xFF000000 | i. Installs itself while alive.
class FakeVideoBackend final : public VideoBackend {
public:
    FakeVideoBackend();
    ~FakeVideoBackend() override;

    int readyAfterFrames = 1;
    bool fail = false;  // every Open fails with "scripted failure"
    VideoFormat format{4, 2, 30.0, 30};
    float soundSeconds = 0.0f;  // a silent sound of this length when above 0
    int opens = 0;

    int PreparationFrames() const override { return readyAfterFrames; }
    std::unique_ptr<VideoStream> Open(const VideoClip& clip, std::string& error) override;
};

}  // namespace engine
