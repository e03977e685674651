// The picker of a target for the player's followers.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/SimplePanel.h"

class Character;

// What the player's targetting asks of it: whether it holds targets and which is current. Filling
// the list from the characters on screen and stepping through it come with the person pop-up.
class TargettingPanel : public SimplePanel {
public:
    std::vector<engine::Ref<Character>> m_TargetCharacterList;
    int m_CurrentTarget = 0;

    bool ShowsPlayersInventory() override { return false; }
    bool HasTargets() const { return !m_TargetCharacterList.empty(); }
    // The current target's object; none without targets or when it is gone.
    engine::GameObject* GetCurrentTarget() const;

    static void DescribeFields(engine::FieldTable<TargettingPanel>& f);
};
