// The displayed name of the tutorial's guards.
#pragma once

class Character;

// The guard's name becomes "Text.OfficerName" with "$NAME$" replaced by his own name. Without the
// text (or without the placeholder in it) the name stays as it is, and that is logged.
void NameAsOfficer(Character& guard);
