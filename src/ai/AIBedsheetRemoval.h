// The guards' duty of taking down bed sheets hung on cell bars.
#pragma once

#include <optional>
#include <vector>

#include "ai/AIGuardDuty.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIOpinionHandler;

// The bars interaction lists its bars while a sheet hangs on them. A guard who hates the player,
// or any guard during a lockdown, claims listed bars he sees, walks there, waits waitTime and
// takes the sheet down (BarsInteraction::DestroyBedSheet). A sheet taken back meanwhile leaves
// nothing to do.
//
// The list is made empty with every level (ResetStatics); until then adding and removing do
// nothing.
class AIBedsheetRemoval : public AIGuardDuty {
public:
    // Adds the bars object (once) or removes it; nothing for none or without a list.
    static void AddBedSheet(engine::GameObject* bars);
    static void RemoveBedSheet(engine::GameObject* bars);

    static void StartList();
    // A new empty list: at every level start.
    static void ResetStatics() { s_BedSheets.emplace(); }
    // The bars with a hung sheet; null without a list.
    static const std::vector<engine::Ref<engine::GameObject>>* BedSheets() {
        return s_BedSheets ? &*s_BedSheets : nullptr;
    }

    bool bLockdown = false;
    engine::Ref<AIOpinionHandler> opinion;

    void OnLockdown();
    void OnLockdownEnd();

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIBedsheetRemoval>& f);

protected:
    void Sense() override;
    // Bars stand in a wall, whose collider meets a line of sight where the bars' does: the guard
    // sees the sheet when he sees the walkable tile beside the bars nearest to him, and walks there.
    bool Sees(const engine::GameObject& target) override;
    engine::Vector3 Destination(const engine::GameObject& target) const override;
    void Act(engine::GameObject& target) override;
    void PutBack(engine::GameObject& target) override;

private:
    static inline std::optional<std::vector<engine::Ref<engine::GameObject>>> s_BedSheets;
    bool m_WaitingForLockdownEnd = false;
};
