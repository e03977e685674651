// What one item use works out before its functions are tried; shared by the files of the uses.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Object.h"
#include "items/ItemObject.h"
#include "world/VedudevedaPhysics2D.h"

class GameWorldManager;

// What every rule and action of one use works out first.
struct ItemObject::UseContext {
    Player* player = nullptr;
    Character* user = nullptr;
    GameWorldManager* world = nullptr;
    bool onSomething = false;
    // Standing on something under a floor that can be peeked into: a ray reaches only objects
    // marked UsableFromTable.
    bool reachesUp = false;
    // The search floor's layers with its triggers and walkable layers.
    uint32_t mask = 0;

    // Every rule's ray starts at the user and runs along his facing direction on that mask, so one
    // ray of the longest length serves them all: a shorter ray meets the hits up to its length.
    static constexpr float kLongestRay = 1.5f;
    struct Hit {
        engine::Ref<engine::GameObject> object;
        float distance = 0.0f;
    };
    mutable std::array<Hit, VedudevedaPhysics2D::MAX_RAYCAST_ARRAYCOUNT> hits;
    mutable int hitCount = -1;

    // The hits of the ray in front, nearest first (cast on first use).
    std::span<const Hit> Hits() const;
    // How many colliders a ray of that length meets.
    int CountHits(float length) const;
};
