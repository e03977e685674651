// The night's sleep sequence.
#include "regime/SleepHandler.h"

#include <algorithm>

#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/KOManager.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/AIWorldEventMan.h"
#include "framework/SaveGame.h"
#include "regime/DoorManager.h"
#include "regime/RoutineManager.h"
#include "regime/WorldDayNight.h"
#include "regime/WorldTime.h"
#include "world/CameraFade.h"

// Runs the night as a small state machine driven by UpdateManager. SaveAndSleep or SleepNoSave
// starts the fade, raises its flag and turns the input off. The first update with the fade
// finished calls Reset, which moves the world to morning and raises bNeedsRestoreInput; a later
// update returns the input once the fade back has ended. A missing fade counts as finished, so the
// night passes even without one.
ENGINE_REGISTER_COMPONENT(SleepHandler)

SleepHandler* SleepHandler::s_Instance = nullptr;

void SleepHandler::Awake() {
    s_Instance = this;
}

void SleepHandler::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void SleepHandler::StartManager() {
    bSaveAndSleep = bSleepNoSave = bNeedsRestoreInput = false;
    camFade = CameraFade::Instance();
    worldTime = WorldTime::GetInstance();
    if (engine::GameObject* light = engine::GameObject::Find("WorldLight"))
        worldDayNight = light->GetComponent<WorldDayNight>();
}

void SleepHandler::StartFade() {
    CameraFade* fade = camFade.Get();
    if (!fade) return;
    if (const Player* player = Player::GetInstance()) fade->fadeColour = player->KOFadeoutColour;
    fade->fadeTime = kFadeSeconds;
    fade->FadeToTexture();
}

void SleepHandler::SaveAndSleep() {
    StartFade();
    bSaveAndSleep = true;
    if (Player* player = Player::GetInstance()) player->DisableInput();
}

void SleepHandler::SleepNoSave() {
    // A fade already at 0.1 or more is left as it is instead of being started again.
    if (const CameraFade* fade = camFade.Get(); !fade || fade->currentFade() < kCoveredFade) StartFade();
    bSleepNoSave = true;
    if (Player* player = Player::GetInstance()) player->DisableInput();
}

bool SleepHandler::FadeFinished() const {
    const CameraFade* fade = camFade.Get();
    return !fade || !fade->isFading();
}

void SleepHandler::UpdateManager() {
    if ((bSaveAndSleep || bSleepNoSave) && FadeFinished()) {
        // If both requests are set, the one with the save wins; Reset then clears both, so one
        // night answers them.
        Reset(bSaveAndSleep);
        // Reset may have just started the fade back, so the input waits for a later update.
        return;
    }
    if (bNeedsRestoreInput && FadeFinished()) {
        bNeedsRestoreInput = false;
        if (Player* player = Player::GetInstance()) player->EnableInput();
    }
}

void SleepHandler::Reset(bool withSave) {
    if (KOManager* ko = KOManager::GetInstance()) ko->ReviveAll();
    // Read before the reset and the clock change, since it decides below whether the morning is on
    // the next day.
    const int hour = WorldTime::hours;
    AIWorldEventMan::TriggerWorldReset();
    if (WorldTime* clock = worldTime.Get()) {
        int startHour = 7, startMin = 50, infirmHour = 7, infirmMin = 57;
        if (const RoutineManager::RoutineConfigClass* schedule = WorldTime::routineConfigClass()) {
            startHour = schedule->startHour;
            startMin = schedule->startMin;
            infirmHour = schedule->startHourInfirm;
            infirmMin = schedule->startMinInfirm;
        }
        // With a start hour of 7, sleeping at 23 passes a day, while sleeping at 2 wakes on the
        // same one. The infirmary night makes this comparison with startHour too.
        clock->AdvanceTime(hour > startHour ? 1 : 0, withSave ? startHour : infirmHour,
                           withSave ? startMin : infirmMin);
    } else {
        engine::Log::Error("no clock: the night cannot pass", "SleepHandler");
    }
    AIWorldEventMan::TriggerLightsOut();
    if (WorldDayNight* light = worldDayNight.Get()) light->ForceDayNight();
    if (DoorManager* doors = DoorManager::GetInstance()) doors->LockOuterDoors();
    if (const Player* player = Player::GetInstance()) {
        const Character* character = player->character.Get();
        // Sleep never raises fatigue: with a baseline of 20, 60 becomes 20 and 10 stays 10.
        if (CharacterStats* stats = character ? character->stats.Get() : nullptr)
            stats->fatigue(std::min(stats->fatigue(), stats->fatigueBaseline));
    }
    // Only the state is set here, after the clock has moved, and LightsOut is noted as the routine
    // of the save. A save state other than these two is left alone.
    if (SaveGame* saves = SaveGame::Instance(); withSave && saves && saves->m_saveEnabled &&
                                                (saves->m_SaveState == SaveGame::SaveState::Inactive ||
                                                 saves->m_SaveState == SaveGame::SaveState::PendingSave)) {
        saves->m_SaveState = SaveGame::SaveState::Save;
        saves->m_SavedInRoutine = RoutineManager::RoutineSubTypes::LightsOut;
    }
    AICharacter_Guards::ResetHeat();
    // An uncovered screen needs no fade back; the input flag below is raised all the same.
    if (CameraFade* fade = camFade.Get(); fade && fade->currentFade() > kCoveredFade) fade->FadeFromTexture();
    bNeedsRestoreInput = true;
    bSaveAndSleep = bSleepNoSave = false;
}
