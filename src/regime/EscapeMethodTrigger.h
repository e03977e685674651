// A strip on a route out that records how the player is escaping.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "regime/EscapeMethod.h"

namespace engine {
class Collider2D;
}

// The player's solid collider entering sets the player's escape method to eEscapeMethod.
class EscapeMethodTrigger : public engine::Component {
public:
    EscapeMethod eEscapeMethod = EscapeMethod::Fence;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<EscapeMethodTrigger>& f);
};
