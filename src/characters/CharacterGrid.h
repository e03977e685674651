// Who stands where: the characters bucketed by the square of the world they stand in, so a
// question about the people near a point looks at those few and not at the whole cast.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class Character;

// Built from Character::allCharacters on the first question of each fixed step (and again when
// the cast changes; one destroyed since is never offered); positions are those at that moment, so a
// question widens its radius by kSlack, the most anyone walks in a few steps, and callers test the exact
// current position of each character offered. Characters without an active object are left out.
class CharacterGrid {
public:
    static constexpr float kCellSize = 4.0f;
    static constexpr float kSlack = 0.5f;

    // Every character that stood within radius (+ kSlack) of centre when the grid was built, and
    // maybe some a little farther (those of the squares it touches), in the order of allCharacters.
    static const std::vector<Character*>& Near(engine::Vector2 centre, float radius);

    // Drops the grid (the next question rebuilds it); for tests and scene changes.
    static void Reset();

private:
    static void Refresh();
};
