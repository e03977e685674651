// A test screen with the level's on-screen controls over a floor-coloured backdrop and a readout
// of what the input facade answers (`--test-scene controls`).
#pragma once

class VirtualControlsShowcase {
public:
    // Builds the screen in the active scene: a UI root of 720 virtual pixels' height with its
    // camera helper and the controls (Prefabs/UI/VirtualControls), a world camera for the
    // backdrop and the readout. Keys: F1 the next control scheme, F2 the d-pad or the stick, F3 a
    // workout on or off, F4 sample context offers (touch scheme); the keyboard and the mouse play
    // as on every desktop.
    static void Build();
};
