// The plain HUD clock.
#include "hud/TimeLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "regime/WorldTime.h"

// Copies the world clock's text each frame into the label that Start finds on the same object;
// without such a label it does nothing.
ENGINE_REGISTER_COMPONENT(TimeLabel)

void TimeLabel::Start() {
    m_label = GetGameObject()->GetComponent<engine::UILabel>();
}

void TimeLabel::Update() {
    engine::UILabel* label = m_label.Get();
    if (!label) return;
    const std::string& now = WorldTime::GetAsString();
    if (label->GetText() != now) label->SetText(now);
}
