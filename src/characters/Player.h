// The player controller of the running level: so far its character, input switch, name-label mode and
// routine-place state.
#pragma once

#include <vector>

#include "characters/Character.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "regime/EscapeMethod.h"
#include "regime/RoutineManager.h"

class BasePanel;

// Input, travel, context operations, followers and the save record come with the player
// controller; this holds what the save system, the illegal-activity monitor and the characters
// already read.
class Player : public engine::Component {
public:
    // The routine place the player is in; location triggers write it, routine checks read it.
    enum class eLocation : int32_t {
        NowhereSpecial = 0,
        PlayerCell = 1,
        OtherCell = 2,
        MealHall = 3,
        Gym = 4,
        Rollcall = 5,
        Shower = 6,
        Job = 7,
        Library = 8,
        Solitary = 9,
        Infirmary = 10,
        OutOfBounds = 11,
    };

    // The single player of the running level; null outside a level.
    static Player* GetInstance() { return s_Instance; }

    // The player's Character on the same object (found when the player is created or starts).
    engine::Ref<Character> character;
    eLocation location = eLocation::NowhereSpecial;
    // Set once the player has stood in the roll-call area during the current roll call.
    bool wentToRollCall = false;
    // The routine kind of the last place check and its finding.
    RoutineManager::Routines m_LastRoutineChecked = RoutineManager::Routines::NumRoutines;
    bool isInAppropriateRoutineLocation = false;
    // Set whenever the player is found in the right place of the routine period.
    bool wentToAppropriateRoutineLocation = false;
    // The character the player carries, or none.
    engine::Ref<Character> m_CarryingCharacter;
    // Characters on the player's side from the start, in the order added.
    std::vector<engine::Ref<engine::GameObject>> NPCTeamMates;

    // The player acts on game input only while this is set; the level intro clears it until the
    // player gets control.
    bool bBoolInputEnabled = true;
    // The name-label mode: every character's name label is forced to show.
    bool m_bForceShowNames = false;

    void DisableInput() { bBoolInputEnabled = false; }
    void EnableInput() { bBoolInputEnabled = true; }
    // Turns the name-label mode off. Never fails.
    void ForceShowNamesOff() { m_bForceShowNames = false; }

    bool WentToRollCall() const { return wentToRollCall; }
    // The last place check was made for the active routine kind and found the player in the
    // place it requires (false in a new period until the check has run for it).
    bool AreWeInAppropriateRoutineLocation() const;
    // The player carries exactly that character.
    bool AmIBeingCarried(const Character* objChar) const;
    bool IsCarryingAnNPC() const { return static_cast<bool>(m_CarryingCharacter); }
    // False for none or when already listed; otherwise appended.
    bool AddTeamMate(engine::GameObject* teamMateInQuestion);
    bool IsTeamMate(const engine::GameObject* teamMateInQuestion) const;
    int GetNumTeamMates() const { return static_cast<int>(NPCTeamMates.size()); }
    // The player's item bar on the HUD (a panel); null until the HUD sets m_InventoryPanel.
    BasePanel* InventoryPanel() const { return m_InventoryPanel.Get(); }
    engine::Ref<BasePanel> m_InventoryPanel;

    // ---- What the floor changes use.
    // The route the player is taking out: Fence at start, Underground once he climbs out of the
    // underground floor.
    EscapeMethod ePlayerEscapeMethod = EscapeMethod::Fence;
    // The player's followers, in the order they joined.
    std::vector<engine::Ref<engine::GameObject>> NPCMinions;
    // Releases every follower, the last one first, and empties the list (a follower's own
    // release comes with the followers).
    void RemoveAllMinions();
    // Draws the player on the sorting layer named after the world's current floor (skipped when
    // there is none) and lets the layer "Player" collide with the current floor's layers (its
    // name, + "Triggers", + "NPCWalkable", each when in the layer table) and ignore every other
    // floor's. Contacts that may no longer touch end at the next physics step.
    void UpdatePlayersLayer();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static Player* s_Instance;
};
ENGINE_ENUM_NAMES(Player::eLocation, NowhereSpecial, PlayerCell, OtherCell, MealHall, Gym, Rollcall, Shower,
                  Job, Library, Solitary, Infirmary, OutOfBounds)
