// A test screen with the three kinds of message box open at once (`--test-scene messagebox`).
#pragma once

class MessageBoxShowcase {
public:
    // Builds the screen in the active scene: a UI root of 720 virtual pixels' height, a backdrop,
    // the panel manager with the shipped templates, and three small non-exclusive
    // boxes side by side (Yes and No; Okay, No and Maybe with a picture; Okay).
    static void Build();
};
