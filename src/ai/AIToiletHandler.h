// The guards' duty of fixing blocked toilets.
#pragma once

#include <vector>

#include "ai/AIGuardDuty.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIChat;

// A toilet that blocks (flushed or loaded blocked) adds itself and one that is fixed takes itself
// off; destroyed toilets drop out. A guard who sees a listed toilet claims it, says his flood line
// each time he sets off, waits waitTime there and fixes it; contraband in the player's own toilet
// sends the player to solitary first.
class AIToiletHandler : public AIGuardDuty {
public:
    static constexpr const char* kFloodLine = "Text.GuardAlert.Flood";

    // Adds the toilet object once; nothing for none.
    static void AddBlockedToilet(engine::GameObject* toilet);
    static void RemoveBlockedToilet(engine::GameObject* toilet);
    // The blocked toilets still alive, in the order they blocked.
    static const std::vector<engine::Ref<engine::GameObject>>& BlockedToilets();
    // A new empty list: at every level start.
    static void ResetStatics() { s_BlockedToilets.clear(); }

    engine::Ref<AIChat> chat;

    AIToiletHandler() { waitTime = 3.0f; }

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIToiletHandler>& f);

protected:
    void Sense() override;
    void OnSetOff(engine::GameObject& target) override;
    void Act(engine::GameObject& target) override;
    void PutBack(engine::GameObject& target) override;

private:
    static inline std::vector<engine::Ref<engine::GameObject>> s_BlockedToilets;
};
