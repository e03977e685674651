// A door of the prison map.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// So far the owner the door manager gives it and the lock's plain effect; keys, jobs, outfits,
// the daily locking, drawing open and closed and the save record come with the doors.
class Door : public engine::Component {
public:
    // The owner id of the map object ("Red", a cell's inmate id...); "" for a door without owner.
    std::string OwnerID;
    // A locked door blocks. Nothing locks doors yet, so every door stands open.
    bool bLocked = false;
    // The collider blocks (solid); false: trigger only. Follows bLocked at start.
    bool m_DoorColliderOn = true;
    // The door in a gap cut through a wall or fence: nothing to see, never closed.
    bool isInvisible = false;

    bool IsLocked() const { return bLocked; }
    // Drawn open. Until doors open and close, a door stands open while it lets people through.
    bool IsOpen() const { return !m_DoorColliderOn; }

    // An unlocked door lets the player through: every collider of its object becomes a trigger.
    void Start() override;

    static void DescribeFields(engine::FieldTable<Door>& f) {
        ENGINE_FIELD(f, bLocked);
        ENGINE_FIELD(f, isInvisible);
    }
};
