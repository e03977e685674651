// The level's doors, registered while the map loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"

class Door;

// One per level, on the "Managers" object. So far the registration the map spawner makes, in
// registration order; the door groups by owner, keys, locks and the save record come with the
// doors.
class DoorManager : public BaseManager {
public:
    struct RegisteredDoor {
        engine::Ref<engine::GameObject> object;
        engine::Ref<Door> door;
        // "" for the miscellaneous doors (registered without owner).
        std::string ownerID;
    };

    std::vector<RegisteredDoor> m_RegisteredDoors;

    // A door the manager accepts: tagged "MapObjects" with a name containing "Door".
    static bool CheckIsDoor(const engine::GameObject* obj);
    // With an owner: only when CheckIsDoor holds and the owner is not empty; the door's OwnerID
    // becomes the owner.
    void AddDoor(engine::GameObject* aDoor, const std::string& ownerID, Door* door);
    // Without owner: only when CheckIsDoor holds.
    void AddDoor(engine::GameObject* aDoor);

    void StartManager() override {}
    void UpdateManager() override {}
};
