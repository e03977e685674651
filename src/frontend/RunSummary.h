// The game's fields of the runner's summary line, from one list of providers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace RunSummary {

// Each provider's fields in the list's order, each field " key=value"; a provider whose subject
// does not exist (no clock, no player) adds nothing. Values hold no blanks.
std::string GameFields();

// The clock's fields: " day=D time=HH:MM period=NAME" (the routine period's name, Lockdown in a
// lockdown, NoRoutine before the first period); "" without a clock.
std::string ClockFields();

// " scene=NAME" (a level's scenes count as MainScene) and, while a level runs, " map=NAME
// loading finished" (or "not finished").
std::string SceneFields();

// The fields a scripted run may wait on: every game field, and scene, map and loading.
bool IsKnownField(std::string_view name);
// The field's value now, as the summary would print it; nullopt while it is not printed.
// "loading" reads finished or not_finished. Only the field's own provider runs.
std::optional<std::string> FieldValue(std::string_view name);

}  // namespace RunSummary
