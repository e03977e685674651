// A movable desk's alternative interaction: picking it up to carry it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class Character;

// Installed on the desk's ObjectInteraction when the component starts. Picking up is refused
// while the caller runs a state, and for the player while he carries a character. When the
// player's offer is cleared, a desk collider left a trigger by climbing is made solid again unless
// he still stands on something.
class DeskAltInteraction : public engine::Component {
public:
    void AltInteraction(Character* caller);
    void AltInteractionCleared(Character* caller);

    void Start() override;

    static void DescribeFields(engine::FieldTable<DeskAltInteraction>&) {}
};
