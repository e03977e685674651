// A trigger area that names the people inside it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Collider2D;
}

// On an object with a trigger collider: a collider tagged "Guard", "Inmate" or "Visitor" entering
// shows its object's name label, and leaving hides it. Other tags are ignored.
class ProximityHUD : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<ProximityHUD>& f);
};
