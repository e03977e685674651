// Where the mixer's sound goes: an audio device, or nowhere (headless).
#pragma once

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // "SDL_mixer" or "null".
    virtual const char* GetName() const = 0;
    // True when the sound reaches a device.
    virtual bool IsDevice() const = 0;
    // Once a frame, with the frame's unscaled seconds.
    virtual void Step(double /*seconds*/) {}
};

}  // namespace engine
