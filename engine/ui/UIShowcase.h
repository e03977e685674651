// A test screen with one of every widget kind, for looking at the toolkit (`--test-scene ui`).
#pragma once

namespace engine {

class UIRoot;

class UIShowcase {
public:
    // Builds the screen in the active scene under a new UI root of 720 virtual pixels' height,
    // with a render-texture camera for the texture widget; returns the root. The buttons,
    // checkboxes, sliders and text fields take presses, drags and typing; the line "Status" under
    // the title tells what the last one did.
    static UIRoot* Build();
};

}  // namespace engine
