// The level's inmate takeover: enough guards knocked out tip the prison into a lockdown, then into
// the inmates' hands.
#pragma once

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"

class KOManager;

// One per level, on "Managers". Each frame after loading, with k guards knocked out (or tied up)
// of n: at k >= ⌊start × n⌋ an attempt begins (a lockdown, the towers stand down); during it, at
// k >= ⌊takeover × n⌋ on a map that allows it, the takeover proper (the message once, the silver
// doors unlocked, the checkpoint gate open). When no guard is down any more the attempt ends and
// everything is locked again.
//
// An attempt needs at least one guard down, whatever the thresholds give for a small staff, so
// that it cannot begin and end on alternate frames with nobody down.
class TakeoverManager : public BaseManager {
public:
    // A map that needs more guards down than its thresholds give before an attempt.
    struct MinimumDown {
        const char* mapName;
        int guards;
    };
    static constexpr MinimumDown kMapMinimumDown{"Quillmoore", 2};
    static constexpr const char* kTakeoverTextKey = "Text.Takeover";
    static constexpr const char* kCheckpointName = "CheckpointGate";

    // Percent of the guards down to begin an attempt / to take over; fractions once created.
    float percentageOfKOsRequiredToStart = 40.0f;
    float percentageOfKOsRequiredToTakeOver = 80.0f;
    bool TakeoverAttemptInProgress = false;
    // The takeover proper happened in this attempt.
    bool gateIsOpen = false;
    engine::Ref<KOManager> koManager;
    bool b_TakeoverEnabled = true;
    // The map's "CheckpointGate"; null on maps without one.
    engine::Ref<engine::GameObject> checkpoint;

    // The level's manager, or null.
    static TakeoverManager* GetInstance() { return s_Instance; }

    bool IsTakeoverAttemptInProgress() const { return TakeoverAttemptInProgress; }
    // Guards down now (live entries of the knocked-out register).
    int KnockedOutGuards() const;
    // The whole numbers of guards down that begin an attempt and the takeover, for n guards.
    int StartThreshold(int n) const;
    int TakeoverThreshold(int n) const;

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override;
    void UpdateManager() override;

    static void DescribeFields(engine::FieldTable<TakeoverManager>& f);

private:
    bool MayBeginAttempt(int k, int n) const;
    void BeginAttempt();
    void TakeOver();
    void EndAttempt();
    // The towers' takeover flag, when the level has towers.
    static void SetTowersInTakeover(bool inTakeover);

    static inline TakeoverManager* s_Instance = nullptr;
};
