// The "tutorial" developer scene: the tutorial's HUD, its world marker and a drag demonstration.
#pragma once

// Two filled item slots with the hand dragging from the first to the second (replaying), a desk in
// the world marked with button B (X on a controller), and the bottom instruction panel showing a
// text worded for the control type in use.
class TutorialTestScene {
public:
    static constexpr const char* kHudPath = "Prefabs/TutorialLevel/TutorialHUD";
    static constexpr const char* kHighlightPath = "Prefabs/TutorialLevel/ArrowHighlight";

    static void Build();
};
