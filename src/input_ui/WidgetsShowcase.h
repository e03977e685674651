// A test screen with the small widgets at work (`--test-scene widgets`).
#pragma once

class WidgetsShowcase {
public:
    // Builds the screen in the active scene on a UI root of 720 virtual pixels' height: a slide-in
    // panel with two buttons, a looping and a one-shot sprite animation, an option button cycling
    // three values, a filling progress bar, a clamped name, a pulsing button, a size-capped widget
    // and the legend strip switching legends. Game time starts at time scale 0; the animations,
    // the bar and the strip run on real time. Keys: F1 slides the panel in or out, F2 the next
    // legend, F3 the next value, F4 time scale 0 or 1.
    static void Build();
};
