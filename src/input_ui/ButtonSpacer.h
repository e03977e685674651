// Lines up the buttons under an object: even spacing along one axis, or one shared x or y.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIButton.h"

// Works on the UIButtons of the object and its active descendants, by their local positions.
class ButtonSpacer : public engine::Component {
public:
    // Sorted by local y (lowest first), spread evenly from the lowest to the highest; x and z stay.
    // With fewer than two buttons nothing moves.
    void DoVerticalSpacing();
    // The same along x.
    void DoHorizontalSpacing();
    // Every button takes the x of the highest button (the first of equals).
    void AlignX();
    // Every button takes the y of the leftmost button (the first of equals).
    void AlignY();

private:
    std::vector<engine::UIButton*> Buttons() const;
    void Space(int axis);
};
