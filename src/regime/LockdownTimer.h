// The HUD label that counts a lockdown down.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UIPanel;
}  // namespace engine

// On the countdown label's object, which the clock shows only during a lockdown. Each frame while
// shown the label reads the time left as "HH:MM".
class LockdownTimer : public engine::Component {
public:
    // The text shown last.
    std::string strTimer;
    engine::Ref<engine::UILabel> label;
    // Sets the panel's depth to 3002 once, on the next frame.
    bool bNeedToSetDepth = false;

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<LockdownTimer>& f);

private:
    engine::Ref<engine::UIPanel> m_panel;
};
