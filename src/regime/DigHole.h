// A map marker that digs a hole where it stands when the level starts.
#pragma once

#include "framework/BaseManagerNoUpdate.h"

// Started with the level's managers, once the floors are built.
class DigHole : public BaseManagerNoUpdate {
public:
    static constexpr int kDamage = 100;
    // Digs down at its position with full damage.
    void StartManager() override;
};
