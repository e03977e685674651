// The guards' duty of untying bound characters.
#pragma once

#include <vector>

#include "ai/AIGuardDuty.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class KOManager;

// Reads the knock-out register: bound guards first, then bound inmates. A guard who sees one
// claims him (the entry stays listed, so several guards may go), walks to within a unit, waits
// waitTime and unties him if he is still bound.
class AIBondage : public AIGuardDuty {
public:
    engine::Ref<KOManager> koManager;

    void Awake() override;
    void Start() override;

    static void DescribeFields(engine::FieldTable<AIBondage>& f);

protected:
    void Sense() override;
    float EndTolerance() const override { return 1.0f; }
    void Act(engine::GameObject& target) override;

private:
    // Claims the first bound character of the list he sees; true when claimed.
    bool SearchDownedChars(const std::vector<engine::Ref<engine::GameObject>>& list);
};
