// What is within reach of a character: loose items and nearby characters.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Beside a character. With findCharacterByDistance (the player's) the characters near it are
// found by distance each frame: nearbyCharacters holds those within maxCharacterDistance, the
// farthest first and the nearest last, and touchDistanceCharacters those within kTouchDistance
// (a blow's reach), nearest first. Inactive characters, the detector's own and those whose
// physics layer ignores the detector's are left out. Without it the character lists stay as
// they are. nearbyItems holds the loose items (tagged "GameItem") whose trigger touches one of the
// character's colliders, in the order they came within reach; an item leaves the list when the
// last of its contacts ends.
class ProximityDetector : public engine::Component {
public:
    // Distance (3D, world units) within which another character counts as touching.
    static constexpr float kTouchDistance = 1.0f;

    std::vector<engine::Ref<engine::GameObject>> nearbyItems;
    std::vector<engine::Ref<engine::GameObject>> nearbyCharacters;
    std::vector<engine::Ref<engine::GameObject>> touchDistanceCharacters;
    bool findCharacterByDistance = false;
    float maxCharacterDistance = 3.5f;

    void ClearAllNearbyCharacters() {
        nearbyCharacters.clear();
        touchDistanceCharacters.clear();
    }
    void ClearAllNearbyItems() {
        nearbyItems.clear();
        m_ItemContacts.clear();
    }
    // Fills the two character lists from where everyone stands now.
    void FindNearbyCharacters();

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<ProximityDetector>& f);

private:
    struct ItemContact {
        engine::Ref<engine::GameObject> item;
        int contacts = 0;
    };
    // Contacts per item in nearbyItems (the body and any other collider may touch the same item).
    std::vector<ItemContact> m_ItemContacts;
};
