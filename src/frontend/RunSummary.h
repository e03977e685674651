// The game's fields of the runner's summary line, from one list of providers.
#pragma once

#include <string>

namespace RunSummary {

// Each provider's fields in the list's order, each field " key=value"; a provider whose subject
// does not exist (no clock, no player) adds nothing. Values hold no blanks.
std::string GameFields();

// The clock's fields: " day=D time=HH:MM period=NAME" (the routine period's name, Lockdown in a
// lockdown, NoRoutine before the first period); "" without a clock.
std::string ClockFields();

}  // namespace RunSummary
