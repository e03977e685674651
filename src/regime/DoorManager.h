// The level's doors: registration into groups by owner, the daily locking and their save record.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"
#include "framework/Saveable.h"

namespace engine {
class Sprite;
}
class Character;
class Door;
class PlayerCellTrigger;

// One per level, on the "Managers" object.
class DoorManager : public BaseManager, public Saveable {
public:
    // Door owners; the map's owner id of each is DoorTypeIDStrings[value].
    enum class DoorEnum {
        Laundry = 0,
        Janitor = 1,
        MetalShop = 2,
        WoodShop = 3,
        Library = 4,
        Kitchen = 5,
        Mailman = 6,
        Delivery = 7,
        OutfitMaking = 8,
        Red = 9,
        Purple = 10,
        Yellow = 11,
        Prisoner = 12,
        Solitary = 13,
        Silver = 14,
        Medic = 15,
        Guard = 16,
        Gardener = 17,
        KitchenNoelaII = 18,
        EnumCount = 19,
    };
    static constexpr int iSize = 19;
    static const std::array<std::string, iSize> DoorTypeIDStrings;

    // Index 0 an unlocked look, index 1 a locked look.
    std::vector<std::shared_ptr<engine::Sprite>> altSprites;
    // Atlas path and sprite name ("Atlas/Name") of each alternative sprite, read at creation.
    std::vector<std::string> altSpriteNames;
    std::string DoorsCommonTag = "MapObjects";
    std::vector<engine::Ref<engine::GameObject>> JobDoors, CellDoors, StaffDoors, ExternalDoors,
        SolitaryDoors, UtilDoors, SilverDoors, OutfitDoors, MiscDoors;
    engine::Ref<PlayerCellTrigger> playersCellTrigger;
    engine::Ref<Character> playerRef;
    bool m_bOuterDoorsLocked = true;
    // The cell doors have been locked for the night.
    bool bPlayerLockedInCell = true;

    static DoorManager* GetInstance() { return s_Instance; }

    // Tagged "MapObjects" with a name containing "Door".
    static bool CheckIsDoor(const engine::GameObject* obj);
    // Sorts the door into its group by the owner id; nothing unless CheckIsDoor holds and the
    // owner is not empty. A name without the owner's prefix, or an unknown owner, makes it a
    // miscellaneous door as it is.
    void AddDoor(engine::GameObject* aDoor, const std::string& sOwnerID, Door* doorScript);
    // A door without owner: miscellaneous (only when CheckIsDoor holds).
    void AddDoor(engine::GameObject* aDoor);

    void LockOuterDoors();
    void UnlockOuterDoors();
    // The outer doors are open from 10:00 until 22:00.
    static constexpr int kOuterDoorsOpenHour = 10;
    static constexpr int kOuterDoorsLockHour = 22;
    // The cell doors open at the first roll call from 08:00 and lock at lights out.
    static constexpr int kCellDoorsOpenHour = 8;
    // The clock was set (or a game loaded): at the next update the outer doors take the state
    // the schedule gives for the clock's time. Not in the tutorial, which keeps its own.
    void FollowTheClock() { m_bFollowClock = true; }
    // The day starts at the clock's time (a run started at a time of day): the outer doors follow
    // the clock as above, and the cell doors too, open from the morning roll call until lights out
    // (a continued game keeps each cell door as it was saved instead).
    void StartDayAtTheClock() {
        m_bFollowClock = true;
        m_bCellDoorsByClock = true;
    }
    void LockCellDoors();
    // On roll call: from 08:00 the cell doors unlock; earlier they stay locked.
    void UnlockCellDoors();
    void LockCellDoorsByOwner(const std::string& OwnerID);
    void UnlockCellDoorsByOwner(const std::string& OwnerID);
    // lockTimeIn game minutes above 0 unlock them again by themselves.
    void LockSolitaryDoors(int lockTimeIn);
    void UnlockSolitaryDoors();
    void LockTakeoverDoors();
    void UnlockTakeoverDoors();
    const std::vector<engine::Ref<engine::GameObject>>& GetSilverDoors() const { return SilverDoors; }
    static bool ShouldBeInCell();

    std::string GetSID() override { return "Door_Manager"; }
    void DescribeRecord(SaveArchive& record) override;

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override;
    void UpdateManager() override;

    static void DescribeFields(engine::FieldTable<DoorManager>& f);

private:
    static DoorManager* s_Instance;
    void FindCellTrigger();
    void SetOuterDoorsByTheClock();
    // Also on the level's first update: the clock may start at any time of day.
    bool m_bFollowClock = true;
    bool m_bCellDoorsByClock = false;
};
