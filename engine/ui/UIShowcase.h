// A test screen with one of every widget kind, for looking at the toolkit (`--test-scene ui`).
#pragma once

namespace engine {

class UIRoot;

class UIShowcase {
public:
    // Builds the screen in the active scene under a new UI root of 720 virtual pixels' height,
    // with a render-texture camera for the texture widget; returns the root.
    static UIRoot* Build();
};

}  // namespace engine
