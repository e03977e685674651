// Makes every cell of a carousel's grid exactly one screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIGrid.h"

// When started: cells one screen high (the UI root's virtual height; 1080 without a root) and
// the main camera's aspect times that wide (the screen's aspect without a main camera); each
// direct child with a widget becomes the cell's width (truncated) wide and 4:3 high.
class FullScreenGrid : public engine::Component {
public:
    static constexpr float kFallbackHeight = 1080.0f;
    static constexpr float kChildAspect = 1.3333334f;

    void MakeFullScreen();

    void Start() override;

    engine::Ref<engine::UIGrid> m_Grid;
};
