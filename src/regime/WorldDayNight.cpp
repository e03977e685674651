// Day and night.
#include "regime/WorldDayNight.h"

#include "engine/core/ComponentRegistry.h"
#include "regime/WorldTime.h"

bool WorldDayNight::IsNight() const {
    const int now = WorldTime::hours * 60 + WorldTime::minutes;
    const int sunrise = sunriseHour * 60 + sunriseMinute;
    const int sunset = sunsetHour * 60 + sunsetMinute;
    if (sunset >= sunrise) return now >= sunset || now < sunrise;
    return now >= sunset && now < sunrise;
}

void WorldDayNight::SetLightEnabled(bool enabled) {
    if (m_LightEnabled == enabled) return;
    m_LightEnabled = enabled;
}

void WorldDayNight::DescribeFields(engine::FieldTable<WorldDayNight>& f) {
    ENGINE_FIELD(f, sunriseHour);
    ENGINE_FIELD(f, sunriseMinute);
    ENGINE_FIELD(f, sunsetHour);
    ENGINE_FIELD(f, sunsetMinute);
}

ENGINE_REGISTER_COMPONENT(WorldDayNight)
