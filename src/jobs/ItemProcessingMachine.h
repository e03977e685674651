// A job machine (oven, washer): one input item in, runningTime seconds of game time, the output of
// the same list index out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AudioClip;
class Template;
}  // namespace engine

class ItemContainer;
class TransferItems;

// Idle: its give/take point takes one of the inputs. An input reported by the container during
// job time starts the run (Active, animator bool "Active"): the point moves nothing. After
// runningTime the input is swapped silently for the output (Completed, "Finished") and the point
// gives the outputs. Taking the output out makes it Idle again. Outside job time anything left
// inside is destroyed the next frame; WorldReset does the same and triggers "TurnOff".
class ItemProcessingMachine : public engine::Component {
public:
    enum class MachineState : int { Idle = 0, Active = 1, Completed = 2 };

    engine::AudioClip* add = nullptr;
    std::vector<engine::Template*> inputItemPrefabs;
    std::vector<engine::Template*> outputItemPrefabs;
    float runningTime = 8.0f;
    MachineState state = MachineState::Idle;
    engine::Ref<engine::Animator> animationController;
    engine::Ref<TransferItems> transferScript;
    engine::Ref<ItemContainer> container;
    float runTimer = 0.0f;
    int currentPrefabIndex = -1;
    std::string currentItemName;

    void ResetMachine();

    // The container's reports.
    void OnItemAdded(const std::string& itemName, ItemContainer* from);
    void OnItemRemoved(const std::string& itemName, ItemContainer* from);

    static void DescribeFields(engine::FieldTable<ItemProcessingMachine>& f);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Step = void (ItemProcessingMachine::*)();

    void PrepareToReceive();
    void ActiveStep();
    void DoneStep() {}
    void EndProcessing();
    void SetBool(const char* name, bool value);

    Step updateFn = nullptr;
    bool m_subscribed = false;
};

ENGINE_ENUM_NAMES(ItemProcessingMachine::MachineState, Idle, Active, Completed)
