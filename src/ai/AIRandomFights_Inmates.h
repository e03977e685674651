// Fights between inmates at random intervals: one shared countdown, a lottery for a volunteer and
// the next inmate that sees him attacking him.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/SaveRecordPart.h"

class AIBehaviourController;
class Combat;

// All inmates share one countdown, counted down by one inmate a physics step: an inmate counts
// only when the countdown still holds the value it saw at its own last step (no other inmate has
// counted since). Below 0 the counting inmate draws a lottery number in 1..39 at each of its
// steps, and every inmate of the step works it off by 1..3; the one that brings it to 0 or below
// volunteers (joins PeepsWhoWantABeating) and draws the next countdown. The first inmate that
// sees a listed volunteer, other than the volunteer himself, attacks him; the latest volunteer
// first. Nothing runs during lights out, nor before the level has loaded.
//
// The float equality of the one-counter rule is intended: with the engine's fixed creation order
// the counting inmate, and so a seed's fights, repeat. Every inmate's start redraws the shared
// countdown (the last one counts) and empties the list; a saved "LastFightTimer" does not restore
// the shared countdown, the first step re-elects the counting inmate.
class AIRandomFights_Inmates : public engine::Component, public SaveRecordPart {
public:
    // Lottery numbers are drawn in [1, kLotteryEnd); each inmate takes [1, kLotteryStepEnd) off.
    static constexpr int kLotteryEnd = 40;
    static constexpr int kLotteryStepEnd = 4;

    // Shared state; emptied with each level (ResetStatics).
    static float fightTimer;
    static int prisonerNumber;
    static std::vector<engine::Ref<engine::GameObject>> PeepsWhoWantABeating;
    // Volunteers taken on by an attacker this level.
    static int fightsStarted;

    static void ResetStatics();
    // The lottery starts at the next step.
    static void ForceFight();

    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Combat> combat;
    // Seconds between volunteers, drawn in [MinFightTime, MaxFightTime]; set from the map's AI
    // fight frequency (Low 60-120, Medium 30-90, High 10-40).
    float MinFightTime = 60.0f;
    float MaxFightTime = 120.0f;
    // The shared countdown as this inmate left it at its last step.
    float lastFightTimer = 0.0f;

    // The passive step.
    void DoBehaviour();
    // The bounds from the current map; an unknown frequency (or no map) leaves them.
    void SetupMapAIFightFrequency();
    float GetRandomFightTime() const;
    float GetLastFightTimer() const { return lastFightTimer; }
    void SetLastFightTimer(float fNewTimer) { lastFightTimer = fNewTimer; }

    std::string_view SavePartName() const override { return "LastFightTimer"; }
    // Typed text only: the float "LastFightTimer" in the inmate's record; missing or not a finite
    // number, a fresh random fight time within the map's bounds.
    void DescribeSavePart(SaveArchive& record) override;

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIRandomFights_Inmates>&) {}

private:
    void TakeLinks();
    void AttackAVolunteer();
    void CountDown();
    void Lottery();
};
