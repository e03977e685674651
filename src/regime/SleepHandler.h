// Sleeping through the night: the fade to black, the reset of the world, the jump to the morning
// and, after a night in bed, the save.
#pragma once

#include "engine/core/Object.h"
#include "framework/BaseManager.h"

class CameraFade;
class WorldDayNight;
class WorldTime;

// One in the level. The sequence waits on the screen fade (which runs on game time): once the
// screen is covered the reset runs in this order: knocked-out guards woken, WorldReset, the clock
// to the schedule's start (the next day when slept after the start hour; NextDay), LightsOut, the
// lighting and its event forced, outer doors locked, the player's fatigue capped at its baseline,
// the save (a night in bed only, when the registry is idle or waiting for an autosave), the
// guards' heat reset; then the fade back and, once it ends, the player's input.
class SleepHandler : public BaseManager {
public:
    static constexpr float kFadeSeconds = 2.0f;
    // Below this the screen counts as uncovered, above it as covered.
    static constexpr float kCoveredFade = 0.1f;

    bool bSaveAndSleep = false;
    bool bSleepNoSave = false;
    bool bNeedsRestoreInput = false;
    engine::Ref<CameraFade> camFade;
    engine::Ref<WorldTime> worldTime;
    engine::Ref<WorldDayNight> worldDayNight;

    // The level's handler, or null.
    static SleepHandler* GetInstance() { return s_Instance; }

    // The player agreed to sleep and save: fade to the knock-out colour over 2 seconds, input off;
    // wakes at the schedule's start.
    void SaveAndSleep();
    // A night in the infirmary: the same fade unless the screen is already covered; wakes at the
    // infirmary time, without a save.
    void SleepNoSave();

    void StartManager() override;
    void UpdateManager() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void StartFade();
    void Reset(bool withSave);
    bool FadeFinished() const;

    static SleepHandler* s_Instance;
};
