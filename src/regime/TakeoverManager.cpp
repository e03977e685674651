// The takeover: the count of guards down, the attempt, the takeover proper and the end of both.
#include "regime/TakeoverManager.h"

#include <algorithm>
#include <cmath>

#include "characters/KOManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/AIWorldEventMan.h"
#include "input_ui/MessageBox.h"
#include "regime/Checkpoint.h"
#include "regime/DoorManager.h"
#include "regime/GuardTowersManager.h"
#include "regime/RoutineManager.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Polls the number of guards down and moves between three states held in two flags,
// TakeoverAttemptInProgress and gateIsOpen. UpdateManager makes at most one move per call: begin
// an attempt, take over, or end it. Awake has to turn the percentages into fractions before the
// thresholds are used, and StartManager has to find the knock-out register, without which nothing
// happens.
ENGINE_REGISTER_COMPONENT(TakeoverManager)

namespace {
constexpr const char* kLog = "Takeover";
}  // namespace

void TakeoverManager::DescribeFields(engine::FieldTable<TakeoverManager>& f) {
    ENGINE_FIELD(f, percentageOfKOsRequiredToStart);
    ENGINE_FIELD(f, percentageOfKOsRequiredToTakeOver);
}

void TakeoverManager::Awake() {
    if (!s_Instance) s_Instance = this;
    // Turns 40 into 0.4 in the field itself, so this must run only once per instance; a second
    // pass would give 0.004.
    if (percentageOfKOsRequiredToStart != 0.0f) percentageOfKOsRequiredToStart /= 100.0f;
    if (percentageOfKOsRequiredToTakeOver != 0.0f) percentageOfKOsRequiredToTakeOver /= 100.0f;
}

void TakeoverManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void TakeoverManager::StartManager() {
    koManager = KOManager::GetInstance();
    if (!koManager) engine::Log::Error("no knock-out register in the level: no takeover", kLog);
    checkpoint = engine::GameObject::Find(kCheckpointName);
    SetTowersInTakeover(false);
    const MapData* map = MapsConfiguration::CurrentMapData();
    // A level without map data allows the takeover.
    b_TakeoverEnabled = map ? map->m_fTakeoverEnabled : true;
}

int TakeoverManager::KnockedOutGuards() const {
    const KOManager* ko = koManager.Get();
    if (!ko) return 0;
    const auto& guards = ko->GetGuards();
    // Counts only entries that still resolve, so a guard object that is gone does not keep an
    // attempt alive.
    return static_cast<int>(
        std::count_if(guards.begin(), guards.end(), [](const auto& g) { return g.Get(); }));
}

int TakeoverManager::StartThreshold(int n) const {
    // Rounds down: 40 percent of 9 guards is 3.6, so 3. For 2 guards it gives 0, which
    // MayBeginAttempt raises to 1.
    return static_cast<int>(std::floor(percentageOfKOsRequiredToStart * static_cast<float>(n)));
}

int TakeoverManager::TakeoverThreshold(int n) const {
    return static_cast<int>(std::floor(percentageOfKOsRequiredToTakeOver * static_cast<float>(n)));
}

bool TakeoverManager::MayBeginAttempt(int k, int n) const {
    if (n < 1 || k < std::max(StartThreshold(n), 1)) return false;
    const MapData* map = MapsConfiguration::CurrentMapData();
    // On the named map the minimum comes on top of the threshold: with 3 guards the 40 percent
    // gives 1, yet 2 must be down.
    return !(map && map->MapName == kMapMinimumDown.mapName && k < kMapMinimumDown.guards);
}

void TakeoverManager::UpdateManager() {
    const KOManager* ko = koManager.Get();
    if (!ko) return;
    const int k = KnockedOutGuards();
    const int n = ko->GetNumberOfGuards();
    if (!TakeoverAttemptInProgress) {
        if (MayBeginAttempt(k, n)) BeginAttempt();
        return;
    }
    // Once begun, an attempt lasts until nobody is down. Of 10 guards, 4 down begin it and 8 take
    // over; falling back to 1 changes nothing, and 0 ends it.
    if (k > 0) {
        if (k >= TakeoverThreshold(n) && !gateIsOpen && b_TakeoverEnabled) TakeOver();
        return;
    }
    EndAttempt();
}

void TakeoverManager::BeginAttempt() {
    RoutineManager::LockdownStarted();
    TakeoverAttemptInProgress = true;
    SetTowersInTakeover(true);
}

void TakeoverManager::TakeOver() {
    MessageBox::Show(MessageBoxButtons::Okay_Button, kTakeoverTextKey);
    if (DoorManager* doors = DoorManager::GetInstance()) doors->UnlockTakeoverDoors();
    SetTowersInTakeover(true);
    if (engine::GameObject* gate = checkpoint.Get())
        if (auto* cp = gate->GetComponent<Checkpoint>()) cp->OpenGate();
    // Set even when the map has no gate, since this flag is what keeps the message and the
    // unlocking from repeating on the next update.
    gateIsOpen = true;
}

void TakeoverManager::EndAttempt() {
    // Ends the routine only if the lockdown is still the active one, so that another routine is
    // not cut short.
    if (RoutineManager::ActiveRoutineType() == RoutineManager::Routines::Lockdown)
        AIWorldEventMan::TriggerRoutineEnded();
    TakeoverAttemptInProgress = false;
    // The doors and the gate are closed even if the attempt never became a takeover.
    if (DoorManager* doors = DoorManager::GetInstance()) doors->LockTakeoverDoors();
    SetTowersInTakeover(false);
    if (engine::GameObject* gate = checkpoint.Get())
        if (auto* cp = gate->GetComponent<Checkpoint>()) cp->CloseGate();
    gateIsOpen = false;
}

void TakeoverManager::SetTowersInTakeover(bool inTakeover) {
    if (GuardTowersManager* towers = GuardTowersManager::GetInstance())
        towers->IsPrisonInTakeover = inTakeover;
}
