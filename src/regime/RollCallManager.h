// The shakedown targets of the roll calls: whose desks the guards search.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "framework/BaseManagerNoUpdate.h"

// One instance a level. It keeps two target lists of character ids (primary, secondary), used
// for alternate roll calls; m_CurrentArrayIndex is the list of the current or next roll call.
// The lists exist from the manager's start; until targets are drawn they stay as filled.
class RollCallManager : public BaseManagerNoUpdate {
public:
    std::optional<std::vector<std::vector<std::string>>> m_ShakedownTargetsArray;
    int m_CurrentArrayIndex = 0;

    static RollCallManager* GetInstance() { return c_Instance; }

    // Target iIndex (0 primary, 1 secondary) of the current list: none before the lists exist,
    // "" when the list has no such entry. A current index outside the lists becomes 0 first.
    std::optional<std::string> GetShakedownTargetID(int iIndex);

    void Awake() override;
    void OnDestroy() override;
    // Creates the two lists empty, or empties them.
    void StartManager() override;

    static void DescribeFields(engine::FieldTable<RollCallManager>& f) {
        ENGINE_FIELD(f, m_CurrentArrayIndex);
    }

private:
    static RollCallManager* c_Instance;
};
