// The shower area: whoever steps in takes his outfit off and puts it back on when he leaves; the
// player's shower is timed.
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Collider2D;
}
class Character;

// Counts a collider tagged "Player" that is not a trigger, or one tagged "Inmate" (trigger or
// not). A character with several counting colliders is counted once: the first of them in takes
// the outfit off, the last out puts it back on. The player also starts and ends his shower
// (Player::PlayerEnteredShower, PlayerLeftShower), and a character he carries undresses and
// dresses with him.
class ShowerMain : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // The character the collider counts for; null when it does not count.
    static Character* CountedCharacter(engine::Collider2D* other);
    // The character's counting colliders inside now.
    int CollidersInside(const Character* c) const;

    static void DescribeFields(engine::FieldTable<ShowerMain>&) {}

private:
    // Counting colliders inside, by the character's instance id.
    std::map<int, int> m_Inside;
};
