// The picker of a target for the player's followers.
#include "hud/TargettingPanel.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TargettingPanel)

engine::GameObject* TargettingPanel::GetCurrentTarget() const {
    if (m_CurrentTarget < 0 || static_cast<size_t>(m_CurrentTarget) >= m_TargetCharacterList.size())
        return nullptr;
    const Character* target = m_TargetCharacterList[static_cast<size_t>(m_CurrentTarget)].Get();
    return target ? target->GetGameObject() : nullptr;
}

void TargettingPanel::DescribeFields(engine::FieldTable<TargettingPanel>& f) {
    f.Inherit<SimplePanel>();
}
