// What is within reach of a character: loose items and nearby characters.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Beside a character; its trigger contacts keep the lists (items within reach, characters near
// the player and within touch distance).
class ProximityDetector : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> nearbyItems;
    std::vector<engine::Ref<engine::GameObject>> nearbyCharacters;
    std::vector<engine::Ref<engine::GameObject>> touchDistanceCharacters;

    void ClearAllNearbyCharacters() {
        nearbyCharacters.clear();
        touchDistanceCharacters.clear();
    }
    void ClearAllNearbyItems() { nearbyItems.clear(); }
};
