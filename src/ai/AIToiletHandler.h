// The guards' duty of fixing blocked toilets: the list of blocked toilets.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// A toilet that blocks adds itself and one that is fixed takes itself off; destroyed toilets drop
// out. The guards' behaviour that walks to them and fixes them reads the list.
class AIToiletHandler {
public:
    // Adds the toilet object once; nothing for none.
    static void AddBlockedToilet(engine::GameObject* toilet);
    static void RemoveBlockedToilet(engine::GameObject* toilet);
    // The blocked toilets still alive, in the order they blocked.
    static const std::vector<engine::Ref<engine::GameObject>>& BlockedToilets();
    static void ClearList() { s_BlockedToilets.clear(); }

private:
    static inline std::vector<engine::Ref<engine::GameObject>> s_BlockedToilets;
};
