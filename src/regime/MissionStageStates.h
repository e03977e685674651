// The character states of looking at a mission object: the tank's and a panel's stage box.
#pragma once

#include "characters/BaseCharacterState.h"

class MissionObject;

// One step, in the frame after the state starts: the stage box (the task and the recipe the stage
// needs) when the object still wants something, then the state ends. The character stands still
// and cannot end it early.
class MissionStageState : public BaseCharacterState {
public:
    void EnterMainState(Character* theOwner) override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override {}

protected:
    // The mission object whose stage to show, null for none.
    virtual const MissionObject* StageToShow() const = 0;
    virtual const char* TitleKey() const = 0;

private:
    void OpenMessage();
};

// The object named "TankBase", while it is not complete.
class TankState : public MissionStageState {
public:
    static constexpr const char* kTankName = "TankBase";
    static constexpr const char* kTitleKey = "Yoven.HUD.TankCrafting";

protected:
    const MissionObject* StageToShow() const override;
    const char* TitleKey() const override { return kTitleKey; }
};

// The panel the player is using, while its progress is short of its requiredProgressForAchievement.
class WrenmoorPanelState : public MissionStageState {
public:
    static constexpr const char* kTitleKey = "Wrenmoor.HUD.PanelCrafting";

protected:
    const MissionObject* StageToShow() const override;
    const char* TitleKey() const override { return kTitleKey; }
};
