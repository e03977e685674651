// Day and night over the prison: the sunrise and sunset times, the events at each, and the lighting switch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"

// On the level object "WorldLight". The day/night cycle raises Day at sunrise and Night at sunset;
// characters with a torch subscribe at start. The lighting levels themselves (colours, shadows,
// the lights of the map) come with the day/night cycle; the world floors manager switches the
// lighting off underground under the spot light and on elsewhere.
class WorldDayNight : public engine::Component {
public:
    int sunriseHour = 7;
    int sunriseMinute = 0;
    int sunsetHour = 20;
    int sunsetMinute = 0;

    engine::Event<> Day;
    engine::Event<> Night;

    // From the sunset hour and minute of the clock until the sunrise hour and minute.
    bool IsNight() const;

    // Turns the day/night lighting on or off; no change when it is already so (on at start).
    void SetLightEnabled(bool enabled);
    bool IsLightEnabled() const { return m_LightEnabled; }

    static void DescribeFields(engine::FieldTable<WorldDayNight>& f);

private:
    bool m_LightEnabled = true;
};
