// A reading spot's tuning (a bookshelf): how long one reading takes and what it gives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class AudioClip;
}
namespace Pellan {
class PropertyCollection;
}

// At start the map's "IntellectActivity_IntellectIncrease" and "IntellectActivity_EnergyDecrease"
// replace the gain and the cost; a property the map lacks (or that is no number) leaves the spot's
// own value, logged once.
class ReadingTarget : public engine::Component {
public:
    float readingProgress = 0.0f;
    float readingDuration = 4.0f;
    float readingIntellectIncrease = 5.0f;
    // Fatigue added per reading.
    float readingEnergyDecrease = 5.0f;
    engine::AudioClip* rewardAudio = nullptr;

    void UpdateStatsFromXML();
    void UpdateStatsFrom(const Pellan::PropertyCollection* mapProperties);
    void ResetProgress() { readingProgress = 0.0f; }
    void IncreaseProgress(float amount) { readingProgress += amount; }
    // 1 for a duration of (almost) nothing.
    float GetNormalizedProgress() const;
    bool HasProgressReachedTarget() const { return readingProgress >= readingDuration; }

    void Start() override;
    static void DescribeFields(engine::FieldTable<ReadingTarget>& f);
};
