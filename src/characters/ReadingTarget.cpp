// A reading spot's tuning and the map's overrides.
#include "characters/ReadingTarget.h"

#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/PropertyCollection.h"

// Holds what a reading costs and gives, together with the progress of the current reading. Start
// lets the map replace the gain and the cost, then the reading state adds frame time to the
// progress and asks whether the target is reached. The duration and the sound come from the spot
// alone.
ENGINE_REGISTER_COMPONENT(ReadingTarget)

void ReadingTarget::DescribeFields(engine::FieldTable<ReadingTarget>& f) {
    // The running progress is not listed here; it is reset at the start and end of a reading.
    ENGINE_FIELD(f, readingDuration);
    ENGINE_FIELD(f, readingIntellectIncrease);
    ENGINE_FIELD(f, readingEnergyDecrease);
    ENGINE_FIELD(f, rewardAudio);
}

void ReadingTarget::Start() {
    UpdateStatsFromXML();
}

float ReadingTarget::GetNormalizedProgress() const {
    // Guards the division below.
    if (readingDuration <= engine::Mathf::Epsilon) return 1.0f;
    // Not clamped: 3 of 4 seconds gives 0.75, but a last frame ending at 4.1 gives 1.025.
    return readingProgress / readingDuration;
}

void ReadingTarget::UpdateStatsFromXML() {
    const GameWorldManager* world = GameWorldManager::GetInstance();
    const Pellan::Map* map = world ? world->GetWorldMap() : nullptr;
    if (map) UpdateStatsFrom(map->Properties.get());
}

void ReadingTarget::UpdateStatsFrom(const Pellan::PropertyCollection* mapProperties) {
    if (!mapProperties) return;
    // Static, so all spots share it and a name is reported once per run, not once per spot or map.
    static std::set<std::string> s_Reported;
    auto read = [&](const char* name, float& field) {
        const Pellan::Property* p = mapProperties->Find(name);
        float value = 0.0f;
        // Parsing goes into a local, so a failed parse cannot disturb the field.
        if (p && Pellan::PropertyCollection::ParseFloat(p->RawValue, value)) {
            field = value;
            return;
        }
        if (s_Reported.insert(name).second)
            engine::Log::Warning(
                std::string("the map has no usable \"") + name + "\"; the reading spots keep their own value",
                GetGameObject()->GetName());
    };
    read("IntellectActivity_IntellectIncrease", readingIntellectIncrease);
    read("IntellectActivity_EnergyDecrease", readingEnergyDecrease);
}
