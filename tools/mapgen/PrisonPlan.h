// Writes the compact source of a plain prison for a given cast, for measuring how the game's cost
// grows with the number of people.
//
// The prison holds `people` AI characters: a third of them guards, one medic, the rest inmates;
// plus the player. Cell blocks of two rows of eight one-man cells each are stacked down the west
// side, each with its corridor (roll call); a path runs north-south beside them to the showers,
// the canteen, the gym, the infirmary and the yard. Every person has a start, every inmate a cell
// with a bed, desk and toilet, and everyone a standing place for each period of the day (guards
// also two patrol routes and the lockdown posts). It uses Vulmo's tilesets and templates.
#pragma once

#include <string>

namespace mapgen {

struct PrisonPlan {
    int people = 18;
    std::string name;  // the map's name: the source is <name>.mapgen

    // Writes <dir>/<name>.mapgen and its floor grids into dir (made when missing); false with
    // error set when a file cannot be written or the cast is outside 4 .. 2000.
    bool Write(const std::string& dir, std::string& error) const;
};

}  // namespace mapgen
