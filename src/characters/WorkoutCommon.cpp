// A gym machine's tuning: the map's overrides, progress, decay and the hot spot.
#include "characters/WorkoutCommon.h"

#include <algorithm>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/PropertyCollection.h"

// Holds one gym machine's tuning and does the arithmetic of its bar; the character states decide
// when to call it. Start lets the map override the authored values, then derives the live decay
// rate and hot spot from the result. Progress, decay rate and hot spot ends are kept in progress
// units and are divided by the target only for display. They belong to the machine and not to its
// user, so a new session has to reset what it needs.
ENGINE_REGISTER_COMPONENT(WorkoutCommon)

namespace {
constexpr float kEps = engine::Mathf::Epsilon;

// Each missing or refused property is told once, whichever machine meets it first.
bool FirstReport(const std::string& property) {
    // Shared by all machines and kept until the program ends; insert reports true only for a name
    // not yet in the set.
    static std::set<std::string> reported;
    return reported.insert(property).second;
}
}  // namespace

// Lists the authored values; the live m_ values are left out, as they are set at run time.
void WorkoutCommon::DescribeFields(engine::FieldTable<WorkoutCommon>& f) {
    ENGINE_FIELD(f, workoutType);
    ENGINE_FIELD(f, progressIncrement);
    ENGINE_FIELD(f, progressTarget);
    ENGINE_FIELD(f, rewardRepsCount);
    ENGINE_FIELD(f, hotSpotRangeMin);
    ENGINE_FIELD(f, hotSpotRangeMax);
    ENGINE_FIELD(f, hotSpotShrinkValue);
    ENGINE_FIELD(f, hotSpotMaxShrinkFactor);
    ENGINE_FIELD(f, hotSpotMoveSpeed);
    ENGINE_FIELD(f, decayRateInitial);
    ENGINE_FIELD(f, decayRateFinal);
    ENGINE_FIELD(f, decayRateIncrement);
    ENGINE_FIELD(f, strengthIncrease);
    ENGINE_FIELD(f, speedIncrease);
    ENGINE_FIELD(f, fatigueIncrease);
    ENGINE_FIELD(f, characterAnimName);
    ENGINE_FIELD(f, characterAnimStartParameter);
    ENGINE_FIELD(f, characterAnimEndParameter);
    ENGINE_FIELD(f, interactionPosOffset);
    ENGINE_FIELD(f, repCompleteAudio);
    ENGINE_FIELD(f, foulAudio);
    ENGINE_FIELD(f, rewardAudio);
}

void WorkoutCommon::Start() {
    // Must come before the decay rate is copied, or the machine would start with the authored rate
    // instead of the map's.
    UpdateStatsFromXML();
    m_decayRate = decayRateInitial;
    ResetHotSpot();
}

std::string WorkoutCommon::PropertyName(const char* suffix) const {
    // The kind's name comes from the enum's name table, so renaming an entry there changes which
    // map properties are read.
    return "Exercise_" + engine::FieldCodec<WorkoutEnum>::Format(workoutType) + suffix;
}

void WorkoutCommon::UpdateStatsFromXML() {
    const GameWorldManager* world = GameWorldManager::GetInstance();
    const Pellan::Map* map = world ? world->GetWorldMap() : nullptr;
    if (map) UpdateStatsFrom(map->Properties.get());
}

void WorkoutCommon::UpdateStatsFrom(const Pellan::PropertyCollection* mapProperties) {
    if (!mapProperties) return;
    const std::string machine = GetGameObject() ? GetGameObject()->GetName() : std::string("gym machine");
    // The value the map gives, or false (the field keeps its value) when it gives none.
    auto read = [&](const char* suffix, float& field, bool asInteger, bool mustBePositive) {
        const std::string name = PropertyName(suffix);
        const Pellan::Property* p = mapProperties->Find(name);
        float value = 0.0f;
        bool ok = false;
        // A missing property and one that does not parse both leave ok false and get the same
        // warning.
        if (p && asInteger) {
            int whole = 0;
            ok = Pellan::PropertyCollection::ParseInt(p->RawValue, whole);
            value = static_cast<float>(whole);
        } else if (p) {
            ok = Pellan::PropertyCollection::ParseFloat(p->RawValue, value);
        }
        if (!ok) {
            if (FirstReport(name))
                engine::Log::Warning(
                    "the map has no usable \"" + name + "\"; the machines keep their own value", machine);
            return;
        }
        // Asked only of the increment and the target; a drift speed, decay rate or fatigue cost of
        // 0 is accepted.
        if (mustBePositive && value <= 0.0f) {
            if (FirstReport(name))
                engine::Log::Error("the map's \"" + name + "\" of " + p->RawValue +
                                       " is refused (it must be above 0); the machines keep their own value",
                                   machine);
            return;
        }
        field = value;
    };
    read("_ProgressIncrement", progressIncrement, false, true);
    read("_ProgressTarget", progressTarget, true, true);
    read("_HotSpotMoveSpeed", hotSpotMoveSpeed, false, false);
    read("_DecayRateInitial", decayRateInitial, false, false);
    read("_DecayRateFinal", decayRateFinal, false, false);
    read("_DecayRateIncrement", decayRateIncrement, false, false);
    // The map's suffix differs from the field: the energy decrease is stored as the fatigue a
    // reward costs.
    read("_EnergyDecrease", fatigueIncrease, false, false);
}

void WorkoutCommon::IncreaseProgressOverTime() {
    // An increment of 0.5 adds 0.01 in a frame of 0.02 s. Nothing caps the sum at the target;
    // callers test for that.
    m_progress += progressIncrement * engine::Time::DeltaTime();
}

void WorkoutCommon::DecayProgress(float rateModifier) {
    // With rate 2, modifier 2 and a frame of 0.02 s the loss is 0.08, so a progress of 0.05
    // becomes 0.
    m_progress = std::max(m_progress - m_decayRate * rateModifier * engine::Time::DeltaTime(), 0.0f);
}

float WorkoutCommon::GetNormalizedProgress() const {
    // Not capped: progress beyond the target gives more than 1.
    return progressTarget <= kEps ? 1.0f : m_progress / progressTarget;
}

void WorkoutCommon::IncreaseDecay() {
    // With an initial rate of 2, a final rate of 4 and an increment of 0.5, four calls reach 4 and
    // further calls change nothing.
    m_decayRate = engine::Mathf::Clamp(m_decayRate + decayRateIncrement, decayRateInitial, decayRateFinal);
}

// Undoes both the shrinking and the drift.
void WorkoutCommon::ResetHotSpot() {
    m_hotSpotStart = hotSpotRangeMin;
    m_hotSpotEnd = hotSpotRangeMax;
}

float WorkoutCommon::GetNormalizedHotSpotStart() const {
    return progressTarget <= kEps ? 0.0f : m_hotSpotStart / progressTarget;
}

float WorkoutCommon::GetNormalizedHotSpotEnd() const {
    return progressTarget <= kEps ? 0.0f : m_hotSpotEnd / progressTarget;
}

void WorkoutCommon::ShinkHotSpot() {
    const float w0 = hotSpotRangeMax - hotSpotRangeMin;
    // A range of no width, such as the default 3 to 3, has nothing to shrink and would be a
    // division by zero below.
    if (hotSpotShrinkValue < kEps || w0 < kEps) return;
    if ((m_hotSpotEnd - m_hotSpotStart) / w0 <= hotSpotMaxShrinkFactor) return;
    const float e = std::max(m_hotSpotEnd - hotSpotShrinkValue, m_hotSpotStart);
    // Example with a range of 1 to 3, a shrink of 0.75 and a factor of 0.5: the end goes to 2.25,
    // width 1.25 or 0.625 of the first. The next step would give 1.5, only 0.25 of it, so the end
    // stays at 2.25.
    if ((e - m_hotSpotStart) / w0 >= hotSpotMaxShrinkFactor) m_hotSpotEnd = e;
}

bool WorkoutCommon::MoveHotSpot(float amount) {
    // Only the edge that leads the move is tested, and a move that does not fit is refused whole,
    // so the width never changes. With a target of 3, a spot of 2 to 2.8 may move by 0.1, but not
    // by 0.3. An amount within epsilon of 0 is also refused.
    if ((amount > kEps && m_hotSpotEnd + amount <= progressTarget) ||
        (amount < -kEps && m_hotSpotStart + amount >= kEps)) {
        m_hotSpotStart += amount;
        m_hotSpotEnd += amount;
        return true;
    }
    return false;
}

bool WorkoutCommon::IsProgressWithinHotSpotRange() const {
    // Both ends count as hits, so a hot spot of no width is hit only at exactly that progress.
    return m_hotSpotStart <= m_progress && m_progress <= m_hotSpotEnd;
}
