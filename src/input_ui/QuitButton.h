// The button that leaves for the title scene.
#pragma once

#include "engine/core/Component.h"

// A UIButton on the same object runs Quit on its click.
class QuitButton : public engine::Component {
public:
    // Time scale 1 (a pausing panel may have stopped it), a paused game resumed, then the scene
    // "TitleScene"; nothing is saved.
    void Quit();
    // The same without a button (the quit question of the back key).
    static void QuitToTitle();

    void Awake() override;
};
