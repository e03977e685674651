// Queries about the active routine period.
#include "regime/RoutineManager.h"

#include "regime/WorldTime.h"

std::optional<RoutineManager::RoutinePeriod> RoutineManager::c_ActiveRoutine;

RoutineManager::Routines RoutineManager::ActiveRoutineType() {
    return c_ActiveRoutine ? c_ActiveRoutine->RoutineType : Routines::NumRoutines;
}

void RoutineManager::SetActiveRoutineType(Routines type) {
    if (c_ActiveRoutine) c_ActiveRoutine->RoutineType = type;
}

RoutineManager::RoutineSubTypes RoutineManager::GetCurrentRoutinePeriod() {
    return c_ActiveRoutine ? c_ActiveRoutine->RoutineSubType : RoutineSubTypes::NoRoutine;
}

int RoutineManager::HowManyMinutesAreWeIntoTheRoutine() {
    if (!c_ActiveRoutine || c_ActiveRoutine->RoutineType == Routines::Lockdown) return 10000;
    const TimeSpan& span = c_ActiveRoutine->TimeOfRoutine;
    int h = WorldTime::hours;
    if (span.end < span.start && h < span.end) h += 24;
    return (h - span.start) * 60 + WorldTime::minutes;
}

std::string RoutineManager::GetSubRoutineString(RoutineSubTypes period) {
    static const char* const kKeys[] = {
        "GetSubRoutineString:NoRoutine",
        "Text.Clock.RollCall",
        "Text.Clock.RollCall2",
        "Text.Clock.RollCall3",
        "Text.Clock.Breakfast",
        "Text.Clock.Lunch",
        "Text.Clock.Dinner",
        "Text.Clock.Job",
        "Text.Clock.Morn.Free",
        "Text.Clock.Aft.Free",
        "Text.Clock.Eve.Free",
        "Text.Clock.Exercise",
        "Text.Clock.Showers",
        "Text.Clock.LightsOut",
    };
    const auto i = static_cast<int32_t>(period);
    if (i < 0 || i > 13) return "GetSubRoutineString:Unknown";
    return kKeys[i];
}
