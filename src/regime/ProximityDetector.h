// What is within reach of a character: loose items and nearby characters.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ItemContainer;

// Beside a character. With findCharacterByDistance (the player's) the characters near it are
// found by distance each frame: nearbyCharacters holds those strictly within
// maxCharacterDistance, the farthest first and the nearest last, and touchDistanceCharacters
// those within kTouchDistance (a blow's reach), nearest first. Inactive characters, the
// detector's own and those whose physics layer ignores the detector's are left out. Without it
// the character lists stay as they are. With displayNearCharacterName the names of characters
// show as they come near and hide as they leave (never a visitor's; one who has left the prison
// is not listed). nearbyItems holds the loose items (tagged "GameItem") whose trigger touches one
// of the character's colliders, in the order they came within reach; an item leaves the list when
// the last of its contacts ends or when it leaves the watched floor's container (picked up).
// The detector watches the current floor's container; a floor change empties the character and
// item lists and skips that frame. The search reuses its lists: a frame allocates nothing.
class ProximityDetector : public engine::Component {
public:
    // Distance (3D, world units) within which another character counts as touching.
    static constexpr float kTouchDistance = 1.0f;

    struct NearCharacterInfo {
        float distanceSqr = 0.0f;
        engine::GameObject* gameObject = nullptr;
    };

    std::vector<engine::Ref<engine::GameObject>> nearbyCharacters;
    std::vector<engine::Ref<engine::GameObject>> nearbyItems;
    std::vector<engine::Ref<engine::GameObject>> touchDistanceCharacters;
    bool findCharacterByDistance = false;
    float maxCharacterDistance = 3.5f;
    bool displayNearCharacterName = false;
    engine::Ref<ItemContainer> floor;
    int m_CurrentFloor = -1;
    std::vector<NearCharacterInfo> nearbyCharactersDistance;
    std::vector<engine::Ref<engine::GameObject>> nearbyCharactersLastFrame;
    NearCharacterInfo m_TemporaryCharacterInfo;

    void ClearAllNearbyCharacters() {
        nearbyCharacters.clear();
        nearbyCharactersDistance.clear();
        nearbyCharactersLastFrame.clear();
        touchDistanceCharacters.clear();
    }
    void ClearAllNearbyItems() {
        nearbyItems.clear();
        m_ItemContacts.clear();
    }
    // Fills the two character lists from where everyone stands now.
    void FindNearbyCharacters();
    // Starts watching the current floor's container (nothing without a world or a floor).
    void GetFloor();
    // The watched container's observer: an item taken out leaves nearbyItems.
    void floorContentsChanged(engine::GameObject* item, bool added, ItemContainer* container);

    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<ProximityDetector>& f);

private:
    struct ItemContact {
        engine::Ref<engine::GameObject> item;
        int contacts = 0;
    };
    void StopWatchingFloor();
    void ForgetItem(const engine::GameObject* item);

    // Contacts per item in nearbyItems (the body and any other collider may touch the same item).
    std::vector<ItemContact> m_ItemContacts;
    int m_FloorObserverKey = -1;
};
