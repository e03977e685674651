// The level-load barrier: holds the level's managers and map saveables until the loader releases them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BaseManagerNoUpdate;
class Saveable;

// One per level scene. All state is class-wide so the gate can be asked from anywhere.
// The queues hold weak handles: an entry whose object was destroyed is skipped, and both
// queues are emptied when a level's LoadingManager is created and when the latest one is
// destroyed (an older one going after the next level's was made changes nothing).
class LoadingManager : public engine::Component {
public:
    enum class LoadingState { Invalid = 0, Started = 1, Finished = 2 };

    // Appends to the queue of managers to start (no duplicate check: a manager queued twice
    // is started twice). Ignored for null or once loading has finished.
    static void AddManager(BaseManagerNoUpdate* obj);
    // Calls StartManager on every manager queued when the call begins, first queued first,
    // then drops them from the queue. Managers queued during the call stay queued.
    // Nothing once loading has finished.
    static void StartManagers();
    // Appends to the queue of map saveables waiting to register. Ignored for null or once
    // loading has finished.
    static void AddSaveRegister(Saveable* obj);
    // Calls Register on every queued saveable in queue order, then drops them from the queue.
    // Nothing once loading has finished.
    static void StartRegisterSaveables();
    // Finished, but only when both queues are empty; otherwise the state stays and every
    // entry still waiting is logged as an error by name.
    static void SetLoadingFinished();
    static bool IsLoadingFinished() { return mc_LoadingState == LoadingState::Finished; }
    static LoadingState GetLoadingState() { return mc_LoadingState; }
    static size_t ManagersWaiting();
    static size_t SaveablesWaiting();
    // Back to no level: both queues empty, the state Invalid (see GameWideState).
    static void Reset();

    void Awake() override;
    void OnDestroy() override;

private:
    struct WaitingSaveable {
        Saveable* obj;
        std::shared_ptr<engine::detail::Liveness> life;  // null when the saveable is no engine object
        bool Alive() const { return !life || life->alive; }
    };

    static void ClearQueues();

    static LoadingState mc_LoadingState;
    // The barrier made last; only it resets the state when destroyed.
    static LoadingManager* s_Current;
    static std::vector<engine::Ref<BaseManagerNoUpdate>> mc_ManagersWaitingToStart;
    static std::vector<WaitingSaveable> mc_ObjectsWaitingToRegisterSave;
};
