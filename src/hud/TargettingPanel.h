// The picker of a target for the player's followers.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "input_ui/SimplePanel.h"

class Character;

// Pushed by the player's follower order. On show it lists the characters the followers may be set
// on that stand inside the screen (not following, not knocked out), top to bottom and, within 0.01
// of height, left to right; with none it closes at once. The marker sits under the current one,
// whose name shows; the horizontal stick steps through them (once per push past 0.8, wrapping).
// The list is built once per opening; a target destroyed meanwhile is skipped, and with none left
// the picker closes.
class TargettingPanel : public SimplePanel {
public:
    static constexpr float kPushThreshold = 0.8f;
    static constexpr float kReleaseThreshold = 0.5f;
    static constexpr float kSameHeight = 0.01f;

    engine::Ref<engine::GameObject> m_SelectionObject;
    std::vector<engine::Ref<Character>> m_TargetCharacterList;
    int m_CurrentTarget = 0;
    bool m_bPushedRight = false;
    bool m_bPushedLeft = false;

    bool ShowsPlayersInventory() override { return false; }
    bool HasTargets() const { return !m_TargetCharacterList.empty(); }
    // The current target's object; none without targets or when it is gone.
    engine::GameObject* GetCurrentTarget() const;

    void OnShow() override;
    void OnClose() override;
    void Update() override;
    void SetNPCTarget(engine::GameObject* NPCTarget);
    void SelectNextTarget();
    void SelectPreviousTarget();

    // The display order of two viewport positions: higher first, left first within kSameHeight.
    static bool ComesBefore(engine::Vector3 a, engine::Vector3 b);
    // One frame of the horizontal axis: steps at most once per push past the threshold.
    void StepByAxis(float h);

    static void DescribeFields(engine::FieldTable<TargettingPanel>& f);

private:
    // Drops targets that are gone; closes the picker when none is left. False when it closed.
    bool PruneTargets();
    void SwitchInventoryBar(bool on);
};
