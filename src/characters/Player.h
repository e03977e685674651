// The player controller of the running level: input, walking, the holds, the desk-top move, the
// player's floor layers, the next-tile highlight, and the state the other subsystems read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/Character.h"
#include "characters/PlayerLocation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "regime/EscapeMethod.h"
#include "regime/RoutineManager.h"
#include "regime/TimeStamp.h"

namespace engine {
class Camera;
class CircleCollider2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Texture;
class XmlReader;
class XmlWriter;
}  // namespace engine

class AIMovement;
class BasePanel;
class BasicJSon;
class SaveArchive;
class GameWorldManager;
class ItemInventory;
class ItemObject;
class ProximityDetector;

// Sits on the player's object beside its Character, CharacterStats and Combat; one per level
// (GetInstance). Nothing of the frame runs before the level-load barrier has been passed.
//
// Each frame, in this order: the desk-top move; dropping a carried character that woke up or when
// someone fights the player; the knock-back timer; putting the player to bed after a load; the
// stationary hold (the walk vector is cleared while knocked out or bound, held stationary, on the
// desk-top move or with input disabled); the next-tile highlight, the context operations and, with
// input enabled, the buttons and the walk vector; the routine place; the statistics tick; the
// context buttons and the pending interaction.
//
// Each physics step: nothing during the desk-top move; a walk vector longer than the smallest
// float walks the character by force on its body, whose speed is cut to the character's
// velocityLimiter before the step (the step's own push comes on top); otherwise isWalking is
// cleared (kept during a knock-back), and a body that is not walking is stopped. Then by the movement
// state: travelling checks for being stuck, a travel waiting for an interaction to end goes on
// once it has, and under the user's control the automatic fighting runs.
//
// Walk vector: each axis ("Horizontal", "Vertical") below 0.2 in size reads 0, and from 0.2 up it is
// rescaled from 0.2..1 to 0..1 (so 0.2 itself gives 0 as well); the result times the speed,
// lerp(minWalkSpeed, maxWalkSpeed, speed stat / 100), times the physics step length, is the force
// of one physics step.
class Player : public engine::Component {
public:
    // The routine place the player is in; location triggers write it, routine checks read it.
    using eLocation = ::PlayerLocation;

    enum class MovementState : int32_t {
        // Walking under the user's axes and touch.
        UserControlled = 0,
        // A travel was asked while the character was inside an interaction; waiting for it to end.
        PendingExitInteraction = 1,
        // Walking a path to the point the user tapped.
        TravellingToUserPosition = 2,
        // Walking a path to a point the controller chose (the side of an object, a combatant).
        TravellingToCalculatedPosition = 3,
    };

    // What each of the six context slots would do now.
    enum class InteractionOperation : int32_t {
        None = 0,
        Action_TransitionBetweenLevels = 1,
        Action_EndNPCInteraction = 2,
        Action_AddMinion = 3,
        Action_ShowTargettingPanel = 4,
        Action_OpenNPCProfileMenu = 5,
        Action_TalkToNPC = 6,
        Action_LootNPC = 7,
        Action_Interact = 8,
        Stats_Climb = 9,
        Stats_EndNPCInteraction = 10,
        Stats_OpenNPCProfileMenu = 11,
        Use_UseObject = 12,
        Use_UseEquippedItem = 13,
        Pickup_AltInteract = 14,
        Pickup_PickupNPC = 15,
        Pickup_PutdownNPC = 16,
        Pickup_PickupItem = 17,
        Pickup_PutdownItem = 18,
        Fight_AttackNPC = 19,
        Discard_CurrentlyNotUsed = 20,
        Use_UseObject_Invalid = 21,
        Use_UseEquippedItem_Invalid = 22,
        Action_TalkToNPC_Invalid = 23,
        Discard_RemoveMinion = 24,
        Count = 25,
    };

    // Where a tap-to-walk is heading.
    struct DestinationInfo {
        engine::Vector3 position;
        // The tile of position (whole numbers).
        engine::Vector2 tileIndex;
        // The thing walked to (a Character, an item or an interactive object), or none; kept after
        // arrival until the next tap.
        engine::Ref<engine::Component> theObject;
        // Arriving at the person walked to opens the person pop-up (a player's tap, not a
        // scripted walk).
        bool bOpenPersonPopUp = false;
    };

    // ---- Fixed values.
    static constexpr float kStatsPublishInterval = 10.0f;
    static constexpr float kTalkingLockTime = 5.0f;
    static constexpr const char* BARS = "Bars";
    static constexpr const char* DOOR = "Door";
    static constexpr const char* CABINET = "Cabinet";
    static constexpr const char* sPlayerElement = "Player";
    // Bits of the pending-interaction mask.
    static constexpr uint32_t InteractionFlags_Action = 1;
    static constexpr uint32_t InteractionFlags_Use = 2;
    static constexpr uint32_t InteractionFlags_Fight = 4;
    static constexpr uint32_t InteractionFlags_Pickup = 8;
    static constexpr uint32_t InteractionFlags_NPCStats = 16;
    // The six context slots; each slot's name is its input button and its context button.
    static constexpr int InteractionType_Action = 0;
    static constexpr int InteractionType_Stats = 1;
    static constexpr int InteractionType_Use = 2;
    static constexpr int InteractionType_Pickup = 3;
    static constexpr int InteractionType_Fight = 4;
    static constexpr int InteractionType_Discard = 5;
    static constexpr int InteractionType_Count = 6;
    static constexpr std::array<const char*, InteractionType_Count> m_InteractionTypeNames{
        "Action", "OpenNPCStats", "Use", "Pickup", "Fight", "Discard"};
    // Per operation: the context button's sprite name and text key; nullptr for none.
    static const std::array<const char*, static_cast<size_t>(InteractionOperation::Count)>
        m_DefaultInteractionIcons;
    static const std::array<const char*, static_cast<size_t>(InteractionOperation::Count)>
        m_DefaultInteractionLabels;
    // The desk-top move: its length in seconds and the frames it waits before it starts.
    static constexpr float transitionTime = 0.3f;
    static constexpr int kDeskMoveWaitFrames = 2;
    // The highlight sprites' atlas.
    static constexpr const char* kHighlightAtlas = "Atlases/Highlights";

    // The single player of the running level; null before it is created and after it is gone.
    static Player* GetInstance() { return s_Instance; }

    // ---- Tunables (a template may set others).
    float kSingleClickTime = 0.35f;
    float kSingleTapTime = 0.05f;
    float kStuckCheckInterval = 0.2f;
    // Squared distance.
    float kStuckDistance = 0.01f;
    float kTouchRadius = 0.75f;
    float kNPCInteractWaitTime = 3.0f;
    float m_deadZoneValue = 0.2f;
    // How far past a one-tile gap's edge (the body's centre from it) the corner assist still slides
    // him into the gap.
    float kCornerAssistReach = 1.0f / 3.0f;
    float TalkingOpinionIncrease = 0.5f;

    // ---- Links. The player owns none of these objects.
    // The player's Character and Combat on the same object (found when not authored).
    engine::Ref<Character> character;
    engine::Ref<Combat> combat;
    engine::Ref<ProximityDetector> proximityScript;
    engine::Ref<GameWorldManager> gameWorldMan;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<ItemInventory> playersInventory;
    // The player's item bar on the HUD; taken from the object "InventoryUI" at start.
    engine::Ref<BasePanel> m_InventoryPanel;
    // The profile panel of other characters, found under "UI Root" at start; none when the level
    // has none.
    static constexpr const char* kProfilePanelName = "ProfilePanel";
    // The person pop-up and the followers' target picker, found under "UI Root" at start too.
    static constexpr const char* kPersonInteractionPanelName = "PersonInteraction";
    static constexpr const char* kTargettingPanelName = "Targetting";
    engine::Ref<BasePanel> ProfilePanel;
    // The body collider; switched off while travelling underground.
    engine::Ref<engine::CircleCollider2D> MainCollider;
    // The path walker of tap-to-walk (found on the object when not authored); without one no travel
    // starts.
    engine::Ref<AIMovement> AIMover;
    // The child "NextTileHighlight" and its renderer.
    engine::Ref<engine::GameObject> nextTileObject;
    engine::Ref<engine::SpriteRenderer> nextTileObject_Sprite;
    // The highlight's sprites, by name in kHighlightAtlas (loaded at start; "" for none).
    std::string m_ValidUseSpriteName = "NextTileValid";
    std::string m_InvalidUseSpriteName = "NextTileInvalid";
    std::shared_ptr<engine::Sprite> m_ValidUseSprite;
    std::shared_ptr<engine::Sprite> m_InvalidUseSprite;
    // Read by the knock-out fade and the outfit changes.
    std::shared_ptr<engine::Texture> KOFadeoutTexture;
    engine::Color KOFadeoutColour{0.0f, 0.0f, 0.0f, 1.0f};
    engine::AudioClip* OutfitEquipSound = nullptr;
    // Layer numbers of "Prison" and "PrisonNPCWalkable" (-1 when not in the layer table).
    int prisonLayerMask = -1;
    int prisonNPCWalkable = -1;

    // ---- Input and movement.
    // Game input is read only while this is set; the level intro sets it once the player gets
    // control.
    bool bBoolInputEnabled = false;
    // While set the walk vector is cleared each frame before input is read: with input enabled
    // the touch step builds it again, so the hold stops a player whose input is off.
    bool bForceStationary = false;
    engine::Vector2 walkVector;
    bool m_SuspendWalkUntilInputReleased = false;
    // Game time when the current touch began; 0 for no touch.
    float m_TouchBeginTime = 0.0f;
    MovementState m_MovementState = MovementState::UserControlled;
    DestinationInfo m_DestinationInfo;
    float m_NextStuckCheckTimer = 0.0f;
    // The combatant the automatic fighting last headed for.
    engine::Ref<engine::GameObject> m_AutoFightTarget;
    engine::RoutineHandle m_AutoInteractRoutine;
    engine::Vector3 m_PrevStuckPositionCheck;
    bool m_bBeingKnockedBack = false;
    float m_fKnockBackTimer = 0.0f;

    // ---- Desk-top move.
    bool m_bMovingOnTopOfDesk = false;
    engine::Vector3 characterStartPos;
    engine::Vector3 deskExitPos;
    // 0..1.
    float progress = 0.0f;
    int waitFrames = kDeskMoveWaitFrames;

    // ---- Context operations.
    std::array<InteractionOperation, InteractionType_Count> m_InteractionOperation{};
    std::array<InteractionOperation, InteractionType_Count> m_PreviousInteractionOperation{};
    std::array<InteractionOperation, InteractionType_Count> m_InteractionOperationOnButtonDown{};
    uint32_t m_CurrentContextButtonUpdate = 0;
    engine::Ref<engine::GameObject> NPCInteractionTarget;
    bool m_bTargetting = false;
    bool bUsedItem = false;
    bool bInvalidUse = false;
    bool bPunchAnimation = false;
    // The name-label mode: every character's name label is forced to show.
    bool m_bShowingNames = false;
    // Whose name label the context step last brought into focus.
    engine::Ref<engine::GameObject> previousInteractionItem;
    // What ReachInFront offered (not a touch).
    engine::Ref<engine::GameObject> m_ReachOffer;
    engine::Ref<engine::GameObject> previousInteractionNPC;
    // This frame's closest thing (the NPC target, the item at the feet or the interaction target)
    // and whether the NPC target is within reach of the buttons.
    engine::Ref<engine::GameObject> m_ContextFocus;
    bool m_bNPCInReach = false;
    // Choosing a target for followers; none when the level has no picker.
    engine::Ref<BasePanel> m_TargettingPanel;
    // The pop-up of things to do with a person; none when the level has none.
    engine::Ref<BasePanel> PersonInteractionPanel;
    // An object the context buttons wait over (an NPC walking up, say); nothing sets one yet.
    engine::Ref<engine::GameObject> m_PendingInteractObject;
    engine::Ref<AIMovement> m_PendingInteractMovement;
    float m_PendingInteractTimer = 0.0f;
    uint32_t m_PendingInteractions = 0;
    // Scratch values of the last sight test.
    engine::Vector2 pointOfInterestNormalisedDir;
    engine::Vector2 ourPosition;

    // ---- Equipment and the next-tile highlight.
    // The inventory panel has its fist slot selected.
    bool bFistSelected = true;
    engine::Ref<engine::GameObject> EquippedItem;
    engine::Ref<ItemObject> EquippedItem_ItemObject;
    bool m_bShowEqiupBox = false;
    bool m_bEqiupBoxHideWhenMoving = true;
    bool m_bEqiupBoxIsValid = false;
    bool m_bEqiupBoxCurrentlyShown = false;

    // ---- Routine places.
    eLocation location = eLocation::NowhereSpecial;
    // Set once the player has stood in the roll-call area during the current roll call.
    bool wentToRollCall = false;
    // Between a RollCall event and the RoutineEnded that ends it.
    bool m_bRollCallEndPending = false;
    // The last roll call that ended was missed.
    bool m_bMissedLastRollCall = false;
    // The routine kind of the last place check and its finding.
    RoutineManager::Routines m_LastRoutineChecked = RoutineManager::Routines::Lockdown;
    bool isInAppropriateRoutineLocation = false;
    // Set whenever the player is found in the right place of the routine period.
    bool wentToAppropriateRoutineLocation = false;
    bool attendedToAppropriateRoutineLocationOnce = true;
    bool m_isInShower = false;
    TimeStamp timeEnteredShower;
    float m_statsPublishTimer = kStatsPublishInterval;
    float m_lastPublishedWalkDistance = 0.0f;

    // ---- Escape, followers, carrying, sleep.
    // The route the player is taking out: Fence at start, Underground once he climbs out of the
    // underground floor.
    EscapeMethod ePlayerEscapeMethod = EscapeMethod::Fence;
    // The player's followers, in the order they joined.
    // Destroyed ones are skipped by the reads and dropped by the next change or frame.
    std::vector<engine::Ref<engine::GameObject>> NPCMinions;
    int GetNumMinions() const;
    // Characters on the player's side from the start, in the order added.
    std::vector<engine::Ref<engine::GameObject>> NPCTeamMates;
    // The character the player carries, or none.
    engine::Ref<Character> m_CarryingCharacter;
    // Put the player into its bed on the next frame (after a load).
    bool bStartSleeping = false;

    // ---- Properties.
    BasePanel* InventoryPanel() const { return m_InventoryPanel.Get(); }
    // Running one of the gym machines' states.
    bool IsWorkingOut() const;
    bool isInShower() const { return m_isInShower; }
    engine::Vector2 WalkVector() const { return walkVector; }
    bool IsInputEnabled() const { return bBoolInputEnabled; }

    // ---- Input.
    void EnableInput() { bBoolInputEnabled = true; }
    void DisableInput() { bBoolInputEnabled = false; }
    void SetForceStationary(bool bIn) { bForceStationary = bIn; }
    // Axis input is ignored until both axes are back inside the dead zone.
    void SuspendWalkingUntilInputReleased() { m_SuspendWalkUntilInputReleased = true; }

    // A push: after fDelay seconds input comes back. Input is disabled, the walk vector and the
    // body's speed cleared, and the force vKnockDirection x fScala added to the body.
    void KnockBackPlayerInDirection(engine::Vector2 vKnockDirection, float fScala, float fDelay);
    // Character::TakeDamage calls it for the player: any travel ends.
    void OnDamageTaken();
    // Counts the stuck-check timer down by the physics step; each time it runs out, true when the
    // player has moved less than kStuckDistance (squared) since the last check (the point and the
    // timer then stay as they are), else the point is stored and the timer restarts. False between
    // checks.
    bool IsStuck();
    // Stores the position and restarts the stuck-check timer (each travel start).
    void ResetStuckCheck();

    // ---- Floors and drawing.
    // Draws the player on the sorting layer named after the world's current floor (skipped when
    // there is none) and lets the layer "Player" collide with the current floor's layers (its
    // name, + "Triggers", + "NPCWalkable", each when in the layer table) and ignore every other
    // floor's; then nudges the scale so contacts are looked at again. Before the world has shown
    // a floor (current index -1) its start floor counts as the current one. Start calls it when
    // the world exists.
    void UpdatePlayersLayer();
    // Every renderer under the player's object, inactive ones included.
    void SetPlayersGraphicalLayer(const std::string& strLayer);

    // ---- The equipped item (PlayerEquipment.cpp). EquippedItem and EquippedItem_ItemObject are
    // set and cleared together.
    bool IsEquippedWithItem() const { return static_cast<bool>(EquippedItem); }
    // False without an inventory, with an item already equipped, with nothing or the fist
    // selected, or for a selection that cannot be equipped; else it is equipped.
    bool EquipCurrentlySelectedItem();
    // Only the equipped item is unequipped (keepActive leaves its object on); carrying, the
    // next-tile highlight comes back. Always true.
    bool UnequipItem(engine::GameObject* Item, bool keepActive);
    void UnequipCurrentlyEquippedItem();
    // Uses the selected item when it is equipped or cannot be equipped; false otherwise.
    bool UseEquipedItem();
    // Not in the shower, not asleep, in no fight, on neither workout machine, not swinging (and
    // with a combat component).
    bool CanChangeOutfitNow() const;
    enum class PutOnResult { Nothing, Outfit, Weapon };
    // Wears the pockets' selected outfit (when allowOutfit and CanChangeOutfitNow) or holds its
    // weapon; the one taken off goes to the first free slot. A refused item stays in its slot and
    // the old one stays on (logged); anything else is left as it is.
    PutOnResult PutOnSelectedItem(bool allowOutfit);
    // The picture of the selected item's renderer, or none.
    std::shared_ptr<engine::Sprite> GetSelectedItemIcon() const;

    // ---- The next-tile highlight: the tile in front of the player, valid or invalid, while an item
    // is equipped or something is carried.
    void EnableNextTileHighlight() { m_bShowEqiupBox = true; }
    void DisableNextTileHighlight();
    void SetTileHighlightHideWhenMoving(bool bNewValue) { m_bEqiupBoxHideWhenMoving = bNewValue; }

    // ---- The desk-top move: after two frames the player slides in 0.3 s from where he stands
    // onto the desk (its position + (0, 0.15)); knocked out, asleep, transferred or interacting
    // it ends at once.
    void MoveOnTopOfDesk(engine::GameObject* desk);

    // ---- Context operations (PlayerContext.cpp). Each frame: the operations of the six slots
    // are chosen and shown on the context buttons (UpdateInteractionOperations), the NPC target
    // for the next frame is chosen (UpdateNPCInteractionTarget), released buttons carry out their
    // slot's operation (ProcessInput2), and the buttons are shown or hidden
    // (UpdateContextInteractButtons).
    void UpdateInteractionOperations();
    void UpdateNPCInteractionTarget();
    void ProcessInput2();
    void UpdateContextInteractButtons();
    // Of the NPC target, the item at the feet and the interaction target: the only one present,
    // else the nearest (3D), the NPC winning ties with the item and both winning ties with the
    // interaction target only when strictly nearer; none when all are absent.
    engine::GameObject* FindClosestInteractObject() const;
    // The usable object on the tile he faces (a desk, a bed, a tray), within reach whether or not he
    // pushes into it; none past a wall.
    engine::GameObject* UsableInFront() const;
    // Offers what stands in front as a touch would, and withdraws that offer once he turns or steps away.
    void ReachInFront();
    // Use pressed with an item that has nothing to work on in front: a short word over him.
    void SayNothingToUseOn();
    bool IsNearby(const engine::GameObject* G) const;
    // The interaction offer's icon, label and picture (the alternative offer's with
    // bAltInteraction); nothing at all without an ActivityInfo, cleared when the offer is marked
    // invalid.
    void GetActivityInfoLabel(std::string& label, std::string& iconName,
                              std::shared_ptr<engine::Sprite>& inventoryItemSprite,
                              bool bAltInteraction) const;
    // The NPC operations of the buttons; each does nothing without an NPC target with a character.
    // Talking locks the NPC for kTalkingLockTime and, unless it has a new favour to offer, it
    // answers by its opinion, which rises by TalkingOpinionIncrease.
    void TalkToNPC();
    // Opens a knocked-out or bound NPC's pockets through the container state.
    void LootNPC();
    // Needs ProfilePanel; the equipped item is put away first.
    void OpenNPCProfileMenu();
    // Needs PersonInteractionPanel.
    void InteractWithNPC();
    // The "ShowNames" button shows every name label while held, on the main floor only.
    void CheckShowNames();
    // Turns the name-label mode off. Never fails.
    void ForceShowNamesOff();
    // With no pending object: true. Otherwise a button (flag) first seen is recorded and waits
    // (false); seen again it passes once the object is nearby, waits while travelling, and
    // otherwise gives up the pending interaction.
    bool CheckPendingInteraction(uint32_t typeFlags);
    void ResetPendingInteraction();
    void UpdatePendingInteract();

    // ---- Carrying, followers.
    // The player carries exactly that character.
    bool AmIBeingCarried(const Character* objChar) const;
    bool IsCarryingAnNPC() const { return static_cast<bool>(m_CarryingCharacter); }

    // False for none or when already listed; otherwise appended.
    bool AddTeamMate(engine::GameObject* teamMateInQuestion);
    // False for none or when not listed; otherwise removed (playerRequested changes nothing).
    bool RemoveTeamMate(engine::GameObject* teamMateInQuestion, bool playerRequested);
    bool IsTeamMate(const engine::GameObject* teamMateInQuestion) const;
    int GetNumTeamMates() const { return static_cast<int>(NPCTeamMates.size()); }
    // Removes each, the last one first.
    void RemoveAllTeamMates();
    // False without an AIMinion on the object or when it already follows; otherwise it starts
    // following (AIMinion::StartFollowing) and true.
    bool AddMinion(engine::GameObject* minionInQuestion, bool bPlayerRequested);
    // A follower with an AIMinion stops following.
    void RemoveMinion(engine::GameObject* minionInQuestion, bool playerRequested);
    bool IsMinion(const engine::GameObject* minionInQuestion) const;
    // Releases every follower, the last one first, and empties the list.
    void RemoveAllMinions();
    // The followers of the moment go for the target; one that is the target itself is let go.
    void MinionAttack(engine::GameObject* Target);

    // ---- The NPC target and the fight.
    // Inmates, guards other than the warden, and the zombie kinds; the object form takes the
    // character on the object or its children.
    bool IsNPCValidTarget(const engine::GameObject* npc) const;
    bool IsNPCValidTarget(const Character* npc) const;
    // True without an interaction target, when the NPC is at most as far (2D) as it, or when the
    // NPC is using it.
    bool ShouldPreferNPCOverInteractionTarget(const engine::GameObject* npc) const;
    bool IsNPCInTouchDistance(const engine::GameObject* npc) const;
    // Nothing blocks the ray from the player to the point on his floor's layers: a hit named like
    // the object ends the search, "Bars" holding items, closed visible doors and anything without
    // ObjectCanSeeOver block. False while knocked out, bound or asleep.
    bool CanISeeThisPoint(engine::Vector3 pointOfInterest, const engine::GameObject* objectOfInterest);
    // The NPC target is valid, preferred, within touch distance and the closest thing (as the last
    // context step found).
    bool IsNPCInReach() const { return m_bNPCInReach; }
    // Character::Attack on a valid NPC target; the followers join in.
    void AttackNPC();
    // Instead of the button handler while choosing a target for the followers: "Discard" ends the
    // choice, "Action" sets the followers on the panel's current target and closes the panel.
    void ProcessTargettingInput();

    // ---- Routine places.
    bool WentToRollCall() const { return wentToRollCall; }
    // During a roll call: not at it yet; after its end (until the next one): missed it. Unlike
    // WentToRollCall this does not depend on whether the end's other handlers run before the
    // player's.
    bool RollCallMissed() const { return m_bRollCallEndPending ? !wentToRollCall : m_bMissedLastRollCall; }
    // The last place check was made for the active routine kind and found the player in the
    // place it requires.
    bool AreWeInAppropriateRoutineLocation() const;
    // Each frame: whether the player stands where the active routine period wants him (see
    // PlayerRoutine.cpp for the rule of each period).
    void UpdateInAppropriateRoutineLocation();
    // The RollCall event: attendance starts afresh (already counted while he lies in the
    // infirmary behind the still locked outer doors) and the period's end is awaited once.
    void RollCallStarted();
    // The RoutineEnded after a roll call: a player who never stood at it brings a lockdown.
    void RollCallEnded();
    // Called by the shower area on entry and exit (and by the infirmary transfer on exit); the
    // game time spent inside goes to the shower statistic.
    void PlayerEnteredShower();
    void PlayerLeftShower();
    // The statistics tick, every kStatsPublishInterval seconds of frame time.
    void PublishStats();

    // ---- Travel (PlayerTravel.cpp). A tap picks the destination: an NPC, an item or an
    // interactive object within kTouchRadius of the tapped point (the nearest, ties to the later
    // hit; a plain collider nearer than an object and earlier in the overlap list hides it), else
    // the tile's centre. The path is walked by AIMover at the player's full speed; next to an NPC
    // or object the player steps beside it and faces it.
    void TravelToPositionRequested(engine::Vector3 worldPosition, bool bOpenPersonPopUp = true);
    // A target closer than 0.1 arrives at once; underground the body collider is off on the way.
    void TravelToPosition(engine::Vector3 worldPosition, bool bIsUserInitiated);
    // The tile's centre, or with an object to touch the point 0.5 from the object towards it.
    void TravelToTile(engine::Vector2 tileIndex, engine::Component* objectToTouch);
    void TravelToTile(int tileIndexX, int tileIndexY, engine::Component* objectToTouch);
    // The first side of the destination tile, in that order, with no collider on the current
    // floor's layers; false (the path goes on) when all four are taken.
    bool TravelToNextToDestination(Character::eDirection first, Character::eDirection second,
                                   Character::eDirection third, Character::eDirection fourth);
    void OnTargetDestinationReached();
    // Safe in every state; from PendingExitInteraction the travel never starts.
    void CancelTravelToPosition(bool bClearHighlight);
    // After four frame ends: the one context operation on offer for the destination object is
    // carried out; with none or several nothing happens.
    void AutoInteract();
    bool IsTravelling() const {
        return m_MovementState == MovementState::TravellingToUserPosition ||
               m_MovementState == MovementState::TravellingToCalculatedPosition;
    }

    // The job named by the map's "Starting_Job" hires the player; an unknown name is ignored.
    void GetStartingJob();
    // Shows "OpenNPCStats" exactly when the Stats slot holds Stats_Climb and ends any travel.
    void HandleOnControlSchemeChanged();
    // Puts the player into the bed the item registry keeps for his id; nothing without one.
    void StartPlayerSleeping();

    // The part "Player" in its record's scope (PlayerSave.cpp): "Money", "Heat" and
    // "TotalHeatOverGame" (each save first closes the day's heat into the total), in typed text
    // also "Minions", the followers' character ids. A missing or unreadable value keeps the
    // current one (logged). Reading restores the look index, turns a character with intellect
    // 101 into a starting one and, in typed text, puts the player to bed after a lights-out save
    // and takes the saved followers back.
    void DescribeContents(SaveArchive& record);
    void SaveContents(engine::XmlWriter& writer);
    void SaveContents_BasicJSon(BasicJSon& node);
    void LoadContents(engine::XmlReader& reader);
    void LoadContents_BasicJSon(BasicJSon& node);
    // The customisation look index from the digits in the name of the body's animator controller
    // (one-based there): max(n - 1, 0); nothing when it has none.
    void StoreAnimationIndex();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<Player>& f);

    // The item bar (when there is one) selects its fist, and the fist is what the player uses.
    void SelectFist();

private:
    // Frame steps.
    void UpdateDeskMove();
    void EndDeskMove();
    void UpdateCarriedCharacter();
    void UpdateNextTileHighlight();
    void UpdateNextTileHighlightVisualState();
    // The slots' rules; each reads the other slots as they stand.
    InteractionOperation ActionSlotOperation(bool carrying);
    InteractionOperation StatsSlotOperation(bool carrying) const;
    InteractionOperation PickupSlotOperation(bool carrying);
    InteractionOperation DiscardSlotOperation(bool carrying) const;
    // The NPC in reach follows the player.
    bool IsNPCInReachAFollower() const;
    // "Action" released on a follower with the targetting panel: the panel opens and, with
    // targets, the choice begins.
    void ShowTargettingPanel();
    // Drops the handles of followers that are gone.
    void PruneMinions();
    // Icon, label, picture and state of one slot's context button.
    void ButtonContents(InteractionOperation op, std::string& icon, std::string& label,
                        std::shared_ptr<engine::Sprite>& sprite, bool& enabled) const;
    // The name labels follow the focus.
    void FocusNameLabels(engine::GameObject* focus, engine::GameObject* npc);
    // The Use slot's operation: the interaction target's use, else the selected item's.
    InteractionOperation UseSlotOperation(bool carrying);
    // The Use button's icon, label, picture and state for the selected item's operation.
    void UseButtonContents(InteractionOperation op, std::string& icon, std::string& label,
                           std::shared_ptr<engine::Sprite>& sprite, bool& enabled) const;
    // The buttons released this frame, while game input is active.
    void ProcessButtons();
    // No panel holds the game's input (or there is no panel manager).
    static bool GameInputActive();
    InteractionOperation ChooseFightOperation() const;
    // The held weapon's sprite; a busy NPC target's end label and icon instead.
    void FightButtonContents(std::string& icon, std::string& label,
                             std::shared_ptr<engine::Sprite>& sprite) const;
    // "Fight" released: attack the NPC target (a busy one is pulled out of its interaction),
    // then the punch animation with the fist.
    void ProcessFightButton(bool pickupActed);
    void ProcessTouchInput();
    void UpdateWalkVector();
    // A key tapped too briefly to walk still turns him to face its way.
    void TurnOnTap();
    // A straight push that the wall stops, where a sideways shift within kCornerAssistReach of a
    // gap would let the body on (a doorway, a corner), becomes a slide that way; a push into
    // something usable, and any other walk, unchanged.
    engine::Vector2 CornerAssist(engine::Vector2 walk) const;
    // Something solid but a door (triggers and the player's own parts aside) overlaps the circle;
    // the first such object goes to blocker when given.
    bool BodyBlockedAt(engine::Vector2 centre, float radius,
                       const engine::GameObject** blocker = nullptr) const;
    // Physics-step steps.
    void UpdateTravelling();
    void TravelToPositionRequested_Part2();
    engine::Routine AutoInteractRoutine();
    // Unequips an equipped item and selects the fist on the item bar.
    void UnequipAndSelectFist();
    void AutoCombatUpdate();

    engine::Rigidbody2D* Body() const;
    engine::Vector3 Position() const;
    float Speed() const;
    // One axis through the dead zone: 0 inside, rescaled to 0..1 outside, sign kept.
    float DeadZone(float a) const;

    // Nothing but the player and his interaction target is on the tile he faces (the character's
    // own test comes with items at the feet).
    bool FacingTileEmpty() const;

    static Player* s_Instance;
};
ENGINE_ENUM_NAMES(Player::MovementState, UserControlled, PendingExitInteraction, TravellingToUserPosition,
                  TravellingToCalculatedPosition)
ENGINE_ENUM_NAMES(Player::InteractionOperation, None, Action_TransitionBetweenLevels,
                  Action_EndNPCInteraction, Action_AddMinion, Action_ShowTargettingPanel,
                  Action_OpenNPCProfileMenu, Action_TalkToNPC, Action_LootNPC, Action_Interact, Stats_Climb,
                  Stats_EndNPCInteraction, Stats_OpenNPCProfileMenu, Use_UseObject, Use_UseEquippedItem,
                  Pickup_AltInteract, Pickup_PickupNPC, Pickup_PutdownNPC, Pickup_PickupItem,
                  Pickup_PutdownItem, Fight_AttackNPC, Discard_CurrentlyNotUsed, Use_UseObject_Invalid,
                  Use_UseEquippedItem_Invalid, Action_TalkToNPC_Invalid, Discard_RemoveMinion)
