// Random fights between inmates: the shared countdown, the volunteer lottery and the attack.
#include "ai/AIRandomFights_Inmates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/AIBehaviourController.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "regime/RoutineManager.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Each inmate runs the same passive step: attack a listed volunteer it can see, take part in the
// shared countdown, then take part in the lottery. The static members carry the state between
// inmates, while each one's lastFightTimer decides who counts. Start registers the step with the
// behaviour controller. The cycle closes when the lottery's volunteer joins PeepsWhoWantABeating
// and draws the next countdown.
ENGINE_REGISTER_COMPONENT(AIRandomFights_Inmates)

namespace {
constexpr const char* kLog = "RandomFights";

std::string NameOf(const engine::GameObject* go) {
    const Character* c = go->GetComponent<Character>();
    return c && c->characterID ? *c->characterID : go->GetName();
}
}  // namespace

float AIRandomFights_Inmates::fightTimer = 0.0f;
int AIRandomFights_Inmates::prisonerNumber = 0;
std::vector<engine::Ref<engine::GameObject>> AIRandomFights_Inmates::PeepsWhoWantABeating;
int AIRandomFights_Inmates::fightsStarted = 0;

void AIRandomFights_Inmates::ResetStatics() {
    fightTimer = 0.0f;
    prisonerNumber = 0;
    PeepsWhoWantABeating.clear();
    fightsStarted = 0;
}

// 0 is not yet below zero. An inmate that remembers another value first records this one in
// CountDown and can count it below zero at its following step.
void AIRandomFights_Inmates::ForceFight() {
    fightTimer = 0.0f;
}

// ---------------------------------------------------------------- start and bounds

void AIRandomFights_Inmates::TakeLinks() {
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!combat) combat = GetComponent<Combat>();
}

void AIRandomFights_Inmates::Start() {
    TakeLinks();
    if (behaviourController)
        behaviourController->DoPassiveBehaviour.Add(this, &AIRandomFights_Inmates::DoBehaviour);
    PeepsWhoWantABeating.clear();
    SetupMapAIFightFrequency();
    fightTimer = GetRandomFightTime();
    // Each start overwrites the shared value, so in the end it matches the memory of the inmate
    // that started last, which becomes the first to count.
    lastFightTimer = fightTimer;
    prisonerNumber = 0;
}

void AIRandomFights_Inmates::SetupMapAIFightFrequency() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (!map) return;
    switch (map->eAIFightFreq) {
        case FightFrequency::Low:
            MinFightTime = 60.0f;
            MaxFightTime = 120.0f;
            break;
        case FightFrequency::Medium:
            MinFightTime = 30.0f;
            MaxFightTime = 90.0f;
            break;
        case FightFrequency::High:
            MinFightTime = 10.0f;
            MaxFightTime = 40.0f;
            break;
        default:
            break;
    }
}

float AIRandomFights_Inmates::GetRandomFightTime() const {
    return engine::Random::Range(MinFightTime, MaxFightTime);
}

// ---------------------------------------------------------------- the passive step

void AIRandomFights_Inmates::DoBehaviour() {
    if (!LoadingManager::IsLoadingFinished()) return;
    if (RoutineManager::ActiveRoutineType() == RoutineManager::Routines::LightsOut) return;
    AttackAVolunteer();
    CountDown();
    Lottery();
}

void AIRandomFights_Inmates::AttackAVolunteer() {
    AIBehaviourController* eyes = behaviourController.Get();
    Combat* fists = combat.Get();
    if (!eyes || !fists) return;
    engine::GameObject* self = GetGameObject();
    // Runs backwards, so that erasing entry i shifts only entries already visited. References to
    // destroyed objects are dropped on the way.
    for (size_t i = PeepsWhoWantABeating.size(); i-- > 0;) {
        engine::GameObject* volunteer = PeepsWhoWantABeating[i].Get();
        if (!volunteer) {
            PeepsWhoWantABeating.erase(PeepsWhoWantABeating.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (volunteer == self || !eyes->CanISeeThisObject(volunteer)) continue;
        // Taken off the list even when the fight is refused (a volunteer lying knocked out).
        PeepsWhoWantABeating.erase(PeepsWhoWantABeating.begin() + static_cast<std::ptrdiff_t>(i));
        fists->AddCombatant(volunteer);
        const auto& list = fists->combatants;
        if (std::any_of(list.begin(), list.end(), [&](const auto& c) { return c.Get() == volunteer; })) {
            ++fightsStarted;
            engine::Log::Debug(NameOf(self) + " picks a fight with " + NameOf(volunteer), kLog);
        }
        return;
    }
}

void AIRandomFights_Inmates::CountDown() {
    // Suppose the timer and A's memory are both 10.00: with a step of 0.02 A lowers both to 9.98,
    // while B finds a value other than its own, records 9.98 and does not count. At the next step
    // A matches again. After a volunteer's new draw nobody matches, and the first inmate to step
    // records it and counts from its next step on.
    if (lastFightTimer == fightTimer) {
        fightTimer -= engine::Time::FixedDeltaTime();
        if (fightTimer < 0.0f) prisonerNumber = engine::Random::Range(1, kLotteryEnd);
    }
    lastFightTimer = fightTimer;
}

void AIRandomFights_Inmates::Lottery() {
    // Say 5 is drawn and the inmates take 2, 1 and 3: the third volunteers, and the new countdown
    // closes the lottery for the rest of the step. A number not used up by then is replaced when
    // the counting inmate steps again.
    if (fightTimer >= 0.0f || prisonerNumber < 1) return;
    prisonerNumber -= engine::Random::Range(1, kLotteryStepEnd);
    if (prisonerNumber > 0) return;
    PeepsWhoWantABeating.emplace_back(GetGameObject());
    fightTimer = GetRandomFightTime();
    engine::Log::Debug(NameOf(GetGameObject()) + " looks for a fight", kLog);
}

// ---------------------------------------------------------------- record

void AIRandomFights_Inmates::DescribeSavePart(SaveArchive& record) {
    // Marks a record without the value.
    constexpr float kAbsent = std::numeric_limits<float>::lowest();
    float value = lastFightTimer;
    record.Value("LastFightTimer", value, {.fallback = kAbsent, .only = SaveFormat::TypedText});
    if (!record.IsReading() || !record.Is(SaveFormat::TypedText)) return;
    if (value != kAbsent && std::isfinite(value)) {
        lastFightTimer = value;
        return;
    }
    if (value != kAbsent)
        engine::Log::Error("the saved fight timer is not a number: a fresh one is drawn", kLog);
    // The bounds are taken from the map here, so the draw does not depend on Start having run. It
    // changes this inmate's memory and leaves the shared countdown alone.
    SetupMapAIFightFrequency();
    lastFightTimer = GetRandomFightTime();
}
