// The group and icon choice.
#include "input_ui/ToggleObjectsByInputScheme.h"

#include "engine/core/ComponentRegistry.h"
#include "input_ui/VirtualInputs.h"

// Chooses an icon name and an object group from the same two tests: controller play first, then TV
// box. The control scheme is asked only when both fail. Refresh keeps nothing between runs and
// sets all four groups each time, so the result does not depend on what was shown before.
ENGINE_REGISTER_COMPONENT(ToggleObjectsByInputScheme)

namespace {
using Group = std::vector<engine::Ref<engine::GameObject>>;

void Show(const Group& group, bool visible) {
    for (const auto& ref : group) {
        if (engine::GameObject* go = ref.Get()) go->SetActive(visible);
    }
}
}  // namespace

void ToggleObjectsByInputScheme::DescribeFields(engine::FieldTable<ToggleObjectsByInputScheme>& f) {
    ENGINE_FIELD(f, m_VirtualObjects);
    ENGINE_FIELD(f, m_TouchObjects);
    ENGINE_FIELD(f, m_ControllerObjects);
    ENGINE_FIELD(f, m_TVObjects);
    ENGINE_FIELD(f, UIIconSprite);
    ENGINE_FIELD(f, ControllerSpriteIconName);
    ENGINE_FIELD(f, AmazonNonControllerSpriteIconName);
    ENGINE_FIELD(f, NonControllerSpriteIconName);
}

void ToggleObjectsByInputScheme::Refresh() {
    const bool controller = ControllerPlay();
    const bool tv = TVBox();
    if (engine::UISprite* icon = UIIconSprite.Get()) {
        // There are three icon names for four groups: virtual buttons and touch share
        // NonControllerSpriteIconName.
        icon->SetSpriteName(controller
                                ? ControllerSpriteIconName
                                : (tv ? AmazonNonControllerSpriteIconName : NonControllerSpriteIconName));
    }
    // Touch is the fallback, so a control scheme other than VirtualButtons ends up here.
    const Group* chosen = &m_TouchObjects;
    if (controller) {
        chosen = &m_ControllerObjects;
    } else if (tv) {
        chosen = &m_TVObjects;
    } else if (VirtualInputs::GetCurrentControlScheme() == VirtualInputs::ControlScheme::VirtualButtons) {
        chosen = &m_VirtualObjects;
    }
    for (const Group* group : {&m_VirtualObjects, &m_TouchObjects, &m_ControllerObjects, &m_TVObjects}) {
        // Compares the addresses of the member lists, not their contents, so two groups holding
        // the same objects still count as different.
        if (group != chosen) Show(*group, false);
    }
    Show(*chosen, true);
}
