// The player's routine places: where each period wants him, roll-call attendance, the showers and
// the statistics tick.
#include <string>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Log.h"
#include "framework/AIWorldEventMan.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "platform/StatSystem.h"
#include "regime/DoorManager.h"
#include "regime/RoutineManager.h"

namespace {
constexpr const char* kLog = "Player";
// Seconds of game time spent in the showers.
constexpr int kStatShowerTime = 1001;
}  // namespace

void Player::UpdateInAppropriateRoutineLocation() {
    using R = RoutineManager::Routines;
    isInAppropriateRoutineLocation = false;
    const R period = RoutineManager::ActiveRoutineType();
    m_LastRoutineChecked = period;
    auto mark = [this] {
        isInAppropriateRoutineLocation = true;
        wentToAppropriateRoutineLocation = true;
        attendedToAppropriateRoutineLocationOnce = true;
    };
    switch (period) {
        case R::RollCall:
            if (location == eLocation::Rollcall) {
                mark();
                wentToRollCall = true;
            }
            break;
        case R::MealTime:
            if (location == eLocation::MealHall) mark();
            break;
        case R::JobTime: {
            if (location == eLocation::Job) {
                mark();
                break;
            }
            const JobManager* jobs = JobManager::GetInstance();
            const JobCommon* job = jobs ? jobs->GetCharactersJob(character.Get()) : nullptr;
            if (job && job->jobId == eJobEnum::Librarian && location == eLocation::Library) {
                mark();
            } else if (!job) {
                // Nobody can be late for a job he does not have.
                attendedToAppropriateRoutineLocationOnce = true;
            }
            break;
        }
        case R::FreeTime:
            mark();
            break;
        case R::Excercise:
            if (location == eLocation::Gym) mark();
            break;
        case R::ShowerTime:
            if (location == eLocation::Shower) mark();
            break;
        case R::LightsOut:
            if (location == eLocation::PlayerCell) mark();
            break;
        default:
            isInAppropriateRoutineLocation = false;
            wentToAppropriateRoutineLocation = false;
            break;
    }
}

void Player::RollCallStarted() {
    // A roll call he cannot walk to does not count him absent: one that finds him in the infirmary
    // while the outer doors are still locked (the roll call that lets him out of solitary is
    // counted by the solitary manager).
    const DoorManager* doors = DoorManager::GetInstance();
    wentToRollCall = location == eLocation::Infirmary && doors && doors->m_bOuterDoorsLocked;
    // A second RollCall before the period ends must not wait for its end twice.
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &Player::RollCallEnded);
    AIWorldEventMan::RoutineEnded.Subscribe(this, &Player::RollCallEnded);
    m_bRollCallEndPending = true;
}

void Player::RollCallEnded() {
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &Player::RollCallEnded);
    m_bRollCallEndPending = false;
    m_bMissedLastRollCall = !wentToRollCall;
    if (!wentToRollCall) {
        engine::Log::Info("the player missed roll call: lockdown", kLog);
        RoutineManager::LockdownStarted();
    }
    wentToRollCall = false;
}

void Player::PlayerEnteredShower() {
    m_isInShower = true;
    location = eLocation::Shower;
    if (Character* c = character.Get(); c && c->stats) c->stats->restingModifier = StatModifierEnum::Shower;
    timeEnteredShower.SetToCurrentTime();
}

void Player::PlayerLeftShower() {
    m_isInShower = false;
    location = eLocation::NowhereSpecial;
    if (Character* c = character.Get(); c && c->stats) c->stats->restingModifier = StatModifierEnum::None;
    if (!timeEnteredShower.IsSet()) return;
    const int seconds = TimeStamp::TimeNow().AsSeconds() - timeEnteredShower.AsSeconds();
    engine::Log::Info("Player has been in the shower for " + std::to_string(seconds) + " seconds.", kLog);
    if (StatSystem* statsSystem = StatSystem::TheInstance())
        statsSystem->IncStat(kStatShowerTime, static_cast<float>(seconds));
    timeEnteredShower.Reset();
}

void Player::PublishStats() {
    if (Character* c = character.Get(); c && c->stats) m_lastPublishedWalkDistance = c->stats->distanceWalked;
}
