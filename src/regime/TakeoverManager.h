// The level's inmate takeover: whether the inmates are rising against the guards.
#pragma once

#include "framework/BaseManagerNoUpdate.h"

// One per level with takeovers; so far only whether an attempt is in progress, which a knocked-out
// player's transfer reads (a takeover sends him to solitary). The attempt itself comes with the
// takeovers.
class TakeoverManager : public BaseManagerNoUpdate {
public:
    // The level's manager, or null.
    static TakeoverManager* GetInstance() { return s_Instance; }

    bool IsTakeoverAttemptInProgress() const { return m_bTakeoverAttemptInProgress; }
    void SetTakeoverAttemptInProgress(bool inProgress) { m_bTakeoverAttemptInProgress = inProgress; }

    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    static inline TakeoverManager* s_Instance = nullptr;
    bool m_bTakeoverAttemptInProgress = false;
};
