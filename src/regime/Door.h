// A door of the prison map: drawn and solid until a character who may pass touches it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "items/ItemEnums.h"
#include "jobs/eJobEnum.h"

namespace engine {
class Sprite;
}
class Character;
class PlayerCellTrigger;

class Door : public engine::Component {
public:
    // Key colours; the key items are sKeyItemNames[value].
    enum class KeysEnum { INVALID = -1, Red = 0, Green = 1, Cyan = 2, Yellow = 3, Purple = 4, NumKeys = 5 };
    // The character tags a door recognises, index into sOpenTags.
    enum class TagIndexEnum { None = -1, Player = 0, Inmate = 1, Guard = 2, Visitor = 3, NumTags = 4 };

    struct DoorUsingCharacter {
        engine::Ref<engine::GameObject> m_User;
        bool m_Player = false;
        bool m_Remove = false;
        bool m_UsedThisFrame = false;
        // The player was let through and told so.
        bool m_HaveInformedOfUsingDoor = false;
    };

    static constexpr int iSize = 4;
    static const std::array<std::string, iSize> sOpenTags;
    static const std::array<std::string, 5> sKeyItemNames;

    bool bJobDoor = false;
    bool bOutfitDoor = false;
    eJobEnum eDoorJobOwner = eJobEnum::None;
    std::shared_ptr<engine::Sprite> LockedSprite;
    std::shared_ptr<engine::Sprite> UnLockedSprite;
    KeysEnum UnlockKey = KeysEnum::INVALID;
    OutfitEnum UnlockOutfit = OutfitEnum::None;
    bool bTimeLocked = false;
    // Seconds (scaled frame time) until a timed lock ends.
    float fAutoUnlock = 0.0f;
    // The blocking size of the box collider; open, the trigger is 1.1 times as large.
    engine::Vector2 m_ColliderSize{1.0f, 1.0f};
    // Closed (drawn); false = open.
    bool m_DoorDrawn = true;
    // The collider blocks; false = trigger only.
    bool m_DoorColliderOn = true;
    bool bLocked = false;
    // The owner id of the map object ("Red", a cell's inmate id...); "" for a door without owner.
    std::string OwnerID;
    // The door in a gap cut through a wall or fence: never blocks sight.
    bool isInvisible = false;
    std::vector<DoorUsingCharacter> m_DoorUsingCharacters;
    engine::Ref<PlayerCellTrigger> m_playerCellTrigger;
    bool m_bGetTrigger = false;
    // Skip one pass of removing users after the collider changed.
    bool m_WaitAFrame = false;

    // Not drawn: an open door does not block sight.
    bool IsOpen() const { return !m_DoorDrawn; }
    bool IsLocked() const { return bLocked; }
    // Locks; iAutoUnlockIn game minutes above 0 unlock it again by itself.
    void LockDoor(int iAutoUnlockIn);
    void UnlockDoor();

    void SetDoorJob(eJobEnum job);
    void SetOutfitDoor(OutfitEnum outfit);
    void SetDoorKey(KeysEnum key) { UnlockKey = key; }
    void SetLockedSprite(std::shared_ptr<engine::Sprite> sprite) { LockedSprite = std::move(sprite); }
    void SetUnlockedSprite(std::shared_ptr<engine::Sprite> sprite) { UnLockedSprite = std::move(sprite); }
    void SetIsPlayerDoor() { m_bGetTrigger = true; }

    // A saved state: the collider (a trigger 1.1 times as large when not solid), the renderer and
    // the lock (no new timer).
    void ApplyLoadedState(engine::Vector2 colliderSize, bool drawn, bool colliderOn, bool locked);
    // "Door_" + x + "_" + y, each truncated toward zero.
    std::string GetSID() const;

    // Whether the player's character may pass (lock, key, job, outfit, the night and outdoor rules).
    bool ShouldDoorOpen(Character* player);
    // The player carries the door's key (a name containing its key item's); a plastic copy wears.
    bool HasCorrectKey(Character* player);
    // The player passes carrying nothing or a character, when ShouldDoorOpen holds.
    bool ProcessPlayer(Character* player);
    // Inmates, guards and visitors pass unless knocked out; locks do not apply to them.
    static bool ProcessNPC(const engine::GameObject* npc);

    // Shows or hides the renderer, only on a change; returns whether it changed.
    bool SetDoorDrawn(bool drawn);
    // Solid at m_ColliderSize, or a trigger 1.1 times as large; only on a change.
    void SetDoorCollider(bool solid);
    void OpenDoor();
    void CloseDoor();
    // Drops the characters no longer touching, then opens or closes.
    void UpdateUsers();

    void Start() override;
    // Runs before the step's contact reports.
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<Door>& f) {
        ENGINE_FIELD(f, bLocked);
        ENGINE_FIELD(f, isInvisible);
        ENGINE_FIELD(f, UnlockKey);
        ENGINE_FIELD(f, UnlockOutfit);
        ENGINE_FIELD(f, eDoorJobOwner);
        ENGINE_FIELD(f, bJobDoor);
        ENGINE_FIELD(f, bOutfitDoor);
    }

private:
    void TrackUser(engine::GameObject* other);
    // Records the characters standing in the door that the layers let through without contact.
    void TrackWalkingNPCs();
    // The player's cell area for his own cell door, looked up until found (it may start later).
    void FindCellTrigger();
    // The floor layer the sweep looks at (-1: none), worked out for the object's layer and the
    // layer names as they were.
    int SweepFloorLayer();

    int m_SweepForLayer = -1;
    uint32_t m_SweepNamesVersion = 0;
    int m_SweepFloor = -1;
};
