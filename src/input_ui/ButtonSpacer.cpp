// Button spacing and alignment.
#include "input_ui/ButtonSpacer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIHelpers.h"

// Lays out the buttons below an object in a row or column by changing their local positions. Space
// spreads them evenly along one axis between the two outermost buttons, and AlignX and AlignY give
// them all one shared coordinate. Positions are relative to each button's own parent, so the
// results line up only for buttons whose parents share a frame.
ENGINE_REGISTER_COMPONENT(ButtonSpacer)

namespace {
float Along(const engine::UIButton* b, int axis) {
    engine::Vector3 p = b->GetTransform()->GetLocalPosition();
    return axis == 0 ? p.x : p.y;
}
}  // namespace

std::vector<engine::UIButton*> ButtonSpacer::Buttons() const {
    std::vector<engine::UIButton*> list;
    engine::UIHelpers::GetAllComponentsInChildren<engine::UIButton>(GetGameObject(), list, true);
    return list;
}

void ButtonSpacer::Space(int axis) {
    std::vector<engine::UIButton*> buttons = Buttons();
    // A single button would make the step below divide by zero.
    if (buttons.size() < 2) return;
    // Sorting by position keeps the buttons' visible order; the stable sort leaves buttons at
    // equal positions in list order.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [axis](auto* a, auto* b) { return Along(a, axis) < Along(b, axis); });
    const float low = Along(buttons.front(), axis), high = Along(buttons.back(), axis);
    // Positions 0, 10 and 50 give a step of 25 and become 0, 25 and 50, so the outer two stay put.
    const float step = (high - low) / static_cast<float>(buttons.size() - 1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Transform* t = buttons[i]->GetTransform();
        engine::Vector3 p = t->GetLocalPosition();
        (axis == 0 ? p.x : p.y) = low + step * static_cast<float>(i);
        t->SetLocalPosition(p);
    }
}

void ButtonSpacer::DoVerticalSpacing() {
    Space(1);
}

void ButtonSpacer::DoHorizontalSpacing() {
    Space(0);
}

void ButtonSpacer::AlignX() {
    std::vector<engine::UIButton*> buttons = Buttons();
    if (buttons.empty()) return;
    const engine::UIButton* top = buttons.front();
    for (const engine::UIButton* b : buttons) {
        // The highest button sets the x for all; on a tie the earlier one in the list is kept.
        if (Along(b, 1) > Along(top, 1)) top = b;
    }
    const float x = Along(top, 0);
    for (engine::UIButton* b : buttons) {
        engine::Vector3 p = b->GetTransform()->GetLocalPosition();
        b->GetTransform()->SetLocalPosition({x, p.y, p.z});
    }
}

void ButtonSpacer::AlignY() {
    std::vector<engine::UIButton*> buttons = Buttons();
    if (buttons.empty()) return;
    const engine::UIButton* left = buttons.front();
    for (const engine::UIButton* b : buttons) {
        // The leftmost button sets the y for all, again with the earlier one kept on a tie.
        if (Along(b, 0) < Along(left, 0)) left = b;
    }
    const float y = Along(left, 1);
    for (engine::UIButton* b : buttons) {
        engine::Vector3 p = b->GetTransform()->GetLocalPosition();
        b->GetTransform()->SetLocalPosition({p.x, y, p.z});
    }
}
