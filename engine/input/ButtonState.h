// Held state and one-frame edges of one key or button.
#pragma once

namespace engine {

// down and up are each true during exactly one frame. A press and release that arrive in the same
// frame are never lost: the button reads down and held in that frame and up in the next one.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releasePending = false;

    // Start of a frame: clears the edges and applies a release deferred from the last frame.
    void BeginFrame() {
        down = false;
        up = false;
        if (releasePending) {
            releasePending = false;
            held = false;
            up = true;
        }
    }
    void Press() {
        if (releasePending) {
            releasePending = false;
            return;
        }
        if (held) return;
        held = true;
        down = true;
    }
    void Release() {
        if (!held || releasePending) return;
        if (down) {
            releasePending = true;
        } else {
            held = false;
            up = true;
        }
    }
    bool Idle() const { return !held && !down && !up && !releasePending; }
};

}  // namespace engine
