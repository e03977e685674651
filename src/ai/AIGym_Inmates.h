// An inmate at exercise time: to a free gym place, onto its machine, working out and chatting.
#pragma once

#include "ai/AIInmateRoutine.h"

class GymManager;

// Each inmate place of the period stands at a machine (its key is the machine's). At the place the
// inmate asks the gym whether the machine is free: free, it starts the workout state the machine
// names; taken (or no machine there), it gives the place back and walks to another free one, and
// with none left its period ends. Pushed off the machine, it gives the place back, stands 2 s and
// walks to the same place again; from then on every walk of this behaviour starts with that pause.
// No place at the start, or a machine that names no state, ends its period too. It chats
// "Text.Inmates.Gym" every MinChatTime to MaxChatTime seconds while at its place.
class AIGym_Inmates : public AIInmateRoutine {
public:
    static constexpr float kPauseBeforeGo = 2.0f;

    int MinChatTime = 0;
    int MaxChatTime = 0;
    engine::Ref<GymManager> gym;
    float chatTimer = 0.0f;
    // The machine the inmate uses, or none.
    engine::Ref<engine::GameObject> objInOut;
    // Stand still before each walk; set once pushed off a machine and kept.
    bool pauseBeforeGo = false;

    // The restart notice of being pulled or pushed off the machine.
    void NewMachine();

    // At its place and working out on the place's machine.
    bool IsAtPlace() const override;

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIGym_Inmates>& f);

protected:
    AIWorldEventMan::WorldEvent& PeriodEvent() const override { return AIWorldEventMan::Excercise; }
    const char* PeriodName() const override { return "exercise time"; }
    float PauseBeforeWalk() const override { return pauseBeforeGo ? kPauseBeforeGo : 0.0f; }
    void PeriodStarted() override;
    void Arrived() override;
    void IdleActions() override;
    void PeriodEnded() override;
};
