// What is within reach of a character: loose items and nearby characters.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Character;
class ItemContainer;

// Beside a character, whose "TouchTrigger" child carries the touch circle (radius 0.5 about the
// character's position, so two characters touch within 1.0 between their positions). With
// findCharacterByDistance (the player's) the characters near it are found by distance each
// frame: nearbyCharacters holds those strictly within maxCharacterDistance, the farthest first and
// the nearest last. Inactive characters, the detector's own and those whose physics layer ignores
// the detector's are left out. Without it nearbyCharacters holds the characters in trigger
// contact. touchDistanceCharacters always holds the characters in trigger contact, in the order
// they came; a character leaves both at the end of its last contact. With displayNearCharacterName
// the names of characters show as they come near and hide as they leave (never a visitor's; with
// the distance search one who has left the prison is not listed). nearbyItems holds the loose
// items (tagged "GameItem") whose trigger touches one of the character's colliders, in the order
// they came within reach; an item leaves the list when the last of its contacts ends or when it
// leaves the watched floor's container (picked up). The detector watches the current floor's
// container; a floor change empties the character and item lists and skips that frame. The search
// reuses its lists: a frame allocates nothing.
class ProximityDetector : public engine::Component {
public:
    // The touch circle's object under each character and its radius.
    static constexpr const char* kTouchTriggerName = "TouchTrigger";
    static constexpr float kTouchRadius = 0.5f;
    // Between two characters' positions, where their touch circles meet.
    static constexpr float kTouchDistance = 2.0f * kTouchRadius;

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
    // Fills nearbyCharacters from where everyone stands now.
    void FindNearbyCharacters();
    // Whether the collider is a character's touch circle, which only detectors count.
    static bool IsTouchTrigger(const engine::Collider2D* collider);
    // Starts watching the current floor's container (nothing without a world or a floor).
    void GetFloor();
    // The watched container's observer: an item taken out leaves nearbyItems.
    void floorContentsChanged(engine::GameObject* item, bool added, ItemContainer* container);

    void Update() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<ProximityDetector>& f);

private:
    struct Contact {
        engine::Ref<engine::GameObject> object;
        int contacts = 0;
    };
    void StopWatchingFloor();
    void ForgetItem(const engine::GameObject* item);
    void CharacterEntered(Character* character);
    void CharacterLeft(engine::GameObject* character);

    // Contacts per item in nearbyItems and per touching character (the body and the touch circle
    // each touch).
    std::vector<Contact> m_ItemContacts;
    std::vector<Contact> m_CharacterContacts;
    int m_FloorObserverKey = -1;
};
