// The listener's (master) volume of the running application.
#pragma once

namespace engine {

class AudioListener {
public:
    // 0..1 (clamped), 1 at start; scales every source that does not ignore it, never the music
    // streams. Without a running application: 1, and setting it does nothing.
    static float GetVolume();
    static void SetVolume(float volume);
};

}  // namespace engine
