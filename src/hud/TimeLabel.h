// A plain HUD clock: the game clock as "HH:MM".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
}

// On a label's object; writes the label only when the text changes.
class TimeLabel : public engine::Component {
public:
    engine::Ref<engine::UILabel> m_label;

    void Start() override;
    void Update() override;
};
