// Day and night over the prison: the sunrise and sunset times and the events at each.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"

// On the level object "WorldLight". The day/night cycle raises Day at sunrise and Night at sunset;
// characters with a torch subscribe at start.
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

    static void DescribeFields(engine::FieldTable<WorldDayNight>& f);
};
