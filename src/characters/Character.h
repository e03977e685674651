// Component of every person of the level: identity and role, appearance layers, companions, state
// flags, indicators, facing, walking, animation and drawing order, and the list of all characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RememberedComponent.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "regime/TimeStamp.h"
#include "regime/UseObjectCallback.h"

namespace engine {
class Animator;
class AudioSource;
class Renderer;
class Rigidbody2D;
class SpriteRenderer;
class XmlReader;
class XmlWriter;
}  // namespace engine

class ActivityInfo;
class BaseCharacterState;
enum class GiftValueEnum;
class BasicJSon;
class SaveArchive;
class CharacterAccessories;
class CharacterStats;
class Combat;
class FollowingText;
class ItemContainer;
class ItemInventory;
class ItemObject;
class JobCommon;
class PickUpObject;
class ProximityDetector;
class QuestCommon;
class WorldDayNight;
class CameraFade;
class GameFloor;

// The player controller, AI, combat, the character states and the item code read and write the
// public fields directly; flags change only through the operations named beside them.
//
// Lifecycle. Creation (Awake) appends the character to allCharacters, adds a missing pocket
// container (capacity 6), slot inventory and accessories, and takes the medic sprite and the
// carry handle. Start adds the character to the list only when absent, applies the map's
// animation sets, resets the transient flags, dresses it, registers its name and pocket owner,
// subscribes the routine events (and day and night with a torch). Destroying a character takes it
// out of allCharacters and drops its subscriptions.
//
// Each frame (Update), in this order: the indicators; the knock-out and bound updates, the attack
// and talk timers, the Standing/None resting modifier, the left-job-area check and the gift
// limiter; the closest item within reach; the distance walked; the drawing order; the hit effect.
//
// Animation. The body (characterAnimator) and the three outfit layers each have an animator with
// the same parameters; "on all layers" means the body, the current outfit layer and every outfit
// layer that exists. Parameters: "Direction" (int, eDirection), "isWalking" (bool, follows
// isWalking), "isAttacking", "hasFood", "isCarrying", "Sleep", "WakeUp" (bools), "StartKO",
// "StopKO", "StartBound", "StopBound" (triggers). The indicators have their own animators with
// the triggers "ShowFavourAlert" and "ShowItemAlert".
//
// Drawing order: trunc(500 - 30 y + 10 x) of the position, so one unit down the screen weighs as
// much as three units to the right; outfits draw one above the body.
class Character : public engine::Component {
public:
    enum class eRole : int32_t {
        Invalid = 0,
        Player = 1,
        Inmate = 2,
        Guard = 3,
        Visitor = 4,
        Zombie = 5,
        ZombieGuard = 6
    };
    enum class eOutfit : int32_t { None = 0, Inmate = 1, Guard = 2, Medic = 3 };
    // Also the animator integer "Direction".
    enum class eDirection : int32_t { Down = 0, Left = 1, Up = 2, Right = 3 };
    // Bit flags of m_IndicatorState.
    enum class IndicatorStatus : int32_t { None = 0, Quest = 1, Item = 2, Follower = 4 };

    // Raised by GiveItem for every item received: the item, the giver, the recipient.
    using ItemGivenCallback = engine::Event<engine::GameObject*, Character*, Character*>;

    static constexpr float kKnockOutFadeDelay = 3.0f;
    // How long a hit's dust-and-stars effect shows after the last hit of any character.
    static constexpr float kDustAndStarsShowTime = 0.7f;
    // The torch always draws at this order.
    static constexpr int kTorchSortingOrder = 21000;
    static constexpr int kInventoryCapacity = 6;

    // Every character of the running level, in the order listed.
    static std::vector<Character*> allCharacters;
    // Seconds since the last hit: one timer shared by every character's hit effect.
    static float m_dustAndStarsTime;
    static ItemGivenCallback itemGivenEvent;

    // ---------------------------------------------------------------- identity and companions
    // The stable id within the map ("Warden", "Medic", an inmate id). Unset is not the same as
    // empty: an unset id is registered nowhere, an empty one is.
    std::optional<std::string> characterID;
    std::string characterName;
    eRole role = eRole::Invalid;
    // Joins the player's team at start.
    bool isTeamMate = false;
    engine::Ref<CharacterStats> stats;
    // May be absent: then the knock-out, attack damage and some save steps do nothing.
    engine::Ref<Combat> combat;
    engine::Ref<CharacterAccessories> characterAccessories;
    engine::Ref<ItemContainer> inventory;
    engine::Ref<ItemInventory> item_inventory;
    engine::Ref<ProximityDetector> proximityMan;
    engine::Ref<PickUpObject> m_PickupObjComp;
    engine::Ref<QuestCommon> quest;
    engine::Ref<JobCommon> lastJob;
    // Asks the frame to clear lastJob once the character has left that job's area.
    bool checkForLeftJobArea = false;
    engine::Ref<ActivityInfo> acInfoScript;
    // The name label over the character; set by the HUD, forgotten at start.
    engine::Ref<FollowingText> m_CharacterNameTagIndex;

    // ---------------------------------------------------------------- appearance
    // Root of the drawn parts; the indicator objects are its children.
    engine::Ref<engine::GameObject> m_CharactersBodyRoot;
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<engine::Animator> inmateOutfitAnimator;
    engine::Ref<engine::Animator> guardOutfitAnimator;
    engine::Ref<engine::Animator> medicOutfitAnimator;
    engine::Ref<engine::Animator> currentOutfitAnimator;
    engine::Ref<engine::SpriteRenderer> characterSprite;
    engine::Ref<engine::SpriteRenderer> inmateSprite;
    engine::Ref<engine::SpriteRenderer> guardSprite;
    // Taken from the medic outfit animator's object at creation.
    engine::Ref<engine::SpriteRenderer> medicSprite;
    // Resource path of the body's animator controller in use (saved with the character).
    std::string animationPath;
    // Resource path of a template whose animator's controller replaces the body's; "" for none.
    std::string customBodyAnimator;
    // A light the character carries at night; optional.
    engine::Ref<engine::GameObject> torchLight;
    // The hit effect: a template instantiated once per character at start, hidden.
    engine::Template* dustAndStarsPrefab = nullptr;
    engine::Ref<engine::GameObject> m_dustAndStars;
    engine::Ref<engine::Transform> m_dustAndStarsTransform;
    // The drawing order last applied.
    int m_BaseSortingOrder = 4;

    // ---------------------------------------------------------------- outfit
    eOutfit currentOutfit = eOutfit::None;
    eOutfit previousOutfit = eOutfit::None;
    // The outfit the role should wear.
    eOutfit appropriateOutfit = eOutfit::None;
    bool isDisguised = false;
    // When the player last took its outfit off.
    TimeStamp nakedTimestamp;
    engine::Ref<ItemObject> previousOutiftItem;

    // ---------------------------------------------------------------- movement and facing
    float minWalkSpeed = 0.0f;
    float maxWalkSpeed = 0.0f;
    float velocityLimiter = 0.0f;
    // Width in degrees of the up and of the down sector.
    float upDownFacingArc = 60.0f;
    // Set by whoever moves the character (the player controller, AI movement).
    bool isWalking = false;
    eDirection facingDirection = eDirection::Down;
    // Normalised direction of the last walk step.
    engine::Vector2 vDir;
    // (0, 0): no previous sample.
    engine::Vector2 prevWalkPosition;

    // ---------------------------------------------------------------- flags and counters
    bool isHiding = false;
    bool isAsleep = false;
    bool isKnockedOut = false;
    bool isBound = false;
    bool isCarryingObject = false;
    engine::Ref<engine::GameObject> carriedObject;
    bool isFollowingPlayer = false;
    bool sentToInfirmary = false;
    bool sentToSolitary = false;
    // Set while a visitor is away between visits.
    bool HasLeftPrison = false;
    // Steps onto objects minus steps off them; above 0 while standing on something.
    int isStandingOnSomethingCount = 0;
    // Climbable objects holding the character.
    int m_EncrouchingIndex = 0;
    // Doors being passed; never below 0.
    int isUsingDoor = 0;
    bool bHasFood = false;
    // Got food during this routine period.
    bool shouldHaveFood = false;
    bool wasForciblyRemoved = false;
    bool wasForciblyRemovedByAi = false;
    bool autoClearInteractionHandler = false;
    bool bIsEnteringState = false;
    bool bSleptAndSavedAlreadyToday = true;
    // While above zero talking to this character does nothing; a talk sets it to 5.
    float talkWaitTimer = 0.0f;
    float koTimer = 0.0f;
    float knockOutFadeDelayTimer = 0.0f;
    float boundTimer = 0.0f;
    float attackAnimDuration = 0.33f;
    float attackAnimOffTimer = 0.0f;

    // Gift limiter: at most m_MaxOpinionGiftAmount gifts change the opinion per timeout.
    int m_MaxOpinionGiftAmount = 3;
    float m_GiveOpinionTimeouttreshold = 600.0f;
    bool m_bStartGiftOpinionTimer = false;
    int m_CurrentOpinionGiftAmount = 0;
    bool m_bGiftOpinionTimeout = false;
    float m_GiftOpinionTimeoutprogress = 0.0f;
    // -1: not a vendor.
    int m_VendorHandle = -1;

    // Indicators.
    IndicatorStatus m_IndicatorState = IndicatorStatus::None;
    bool m_UpdateIndicators = false;
    engine::Ref<engine::GameObject> m_IndicatorQuest;
    engine::Ref<engine::GameObject> m_IndicatorItem;
    engine::Ref<engine::GameObject> m_IndicatorFollower;
    engine::Ref<engine::Animator> m_IndicatorQuestAnimator;
    engine::Ref<engine::Animator> m_IndicatorItemAnimator;

    // Interactions: the running state, its target and the item within reach.
    engine::Ref<engine::GameObject> interactionTarget;
    engine::Ref<BaseCharacterState> state;
    engine::Ref<engine::GameObject> itemTarget;

    // ---------------------------------------------------------------- interactions
    // An object offers a state (by class name) and callbacks; interacting starts the state, which
    // runs until it calls StateHandlerFinished. Idle (nothing offered) -> Offered -> Running ->
    // back to Offered when the state finishes, or Idle when the offer is cleared. One main and one
    // alternative offer at a time, both from interactionTarget.
    // The states added for the offer, not yet running.
    engine::Ref<BaseCharacterState> m_NextInteractionState;
    engine::Ref<BaseCharacterState> m_NextAltInteractionState;
    UseObjectCallback m_InteractionCallback;
    UseObjectCallback m_AltInteractionCallback;
    UseObjectCallback m_AltInteractionClearedCallback;
    UseObjectCallback m_UseObjectCallback;

    // A state is running and has a current step.
    bool isInteracting() const;
    // Offers targetObject's main interaction; characterState is a state class name, "" for none.
    // Refused (false) while carrying, while an offer is pending, or when the target is a character
    // busy with another target than this one's. A name that is no state offers no state; the
    // callbacks still apply. The player sees the target's name label.
    bool SetObjectInteractionHandler(engine::GameObject* targetObject, std::string_view characterState,
                                     UseObjectCallback interactCallback, UseObjectCallback useCallback);
    // Offers the alternative interaction; ignored while one is pending, while carrying, or when
    // another target is set.
    void SetAltObjectInteractionHandler(engine::GameObject* targetObject, std::string_view characterState,
                                        UseObjectCallback altInteractCallback,
                                        UseObjectCallback altInteractClearedCallback);
    // Withdraws what targetObject offered (null: whatever is offered); another target does nothing.
    // Stops a running state, destroys the states the offer added (at the end of the frame) and
    // calls the alternative-cleared callback once.
    void ClearObjectInteractionHandler(engine::GameObject* targetObject);
    // Carry out, or with simulate only test, the main interaction (false while carrying), the
    // alternative one (a started state alone answers false) or the running state's use action.
    bool Interact(bool simulate);
    bool AlternativeInteract(bool simulate);
    bool UseObject(bool simulate);
    bool HasAlternativeInteraction() const;
    bool CanInteractWithSomething() const;
    // Joins the target's interactors (refused while it has any) and enters the state; with
    // simulate only answers whether it could.
    bool StartInteractionStateHandler(BaseCharacterState* handler, bool simulate);
    // Called by the running state when it is done: leaves the target's interactors and, with
    // autoClearInteractionHandler, withdraws the whole offer.
    void StateHandlerFinished();
    // Asks the running state to end and records who forced it; false when not interacting.
    bool RequestEndInteraction(bool aiForciblyRemovedByPlayer, bool aiForciblyRemovedByAi);
    // Ends the running state at once and withdraws the offer; false when not interacting.
    bool AbortInteractionNow();
    // Asks every character using the object, in list order, to leave it; false when nobody does.
    static bool RemoveInteractorsFromObject(engine::GameObject* interactiveObj);
    // The context-button texts of the running state, else of the next main state; outputs are
    // left as they are when there is none.
    void GetStateInteractLabel(std::string& contextLabel, std::string& contextIcon) const;
    void GetStateAltInteractLabel(std::string& contextLabel, std::string& contextIcon) const;
    // Only while interacting; false otherwise.
    bool GetStateEndInteractLabel(std::string& contextLabel, std::string& contextIcon) const;
    // The target's name label, for the player only and a target with an ActivityInfo.
    void ShowInteractionInfo();
    void HideInteractionInfo();

    // Sounds.
    std::vector<engine::AudioClip*> AttackSound;
    engine::AudioClip* deadSound = nullptr;
    engine::AudioClip* PickupSound = nullptr;
    engine::AudioClip* discardClip = nullptr;

    // ---------------------------------------------------------------- the list of all characters
    // Empties the list (the map loader, when a level load starts).
    static void ClearAllCharacters();
    // The first character in list order whose id equals id exactly; null when none.
    static Character* GetCharacterFromID(std::string_view id);
    // Removes every handler of itemGivenEvent.
    static void ClearItemGivenEventCallback();
    // Adds the character to allCharacters unless it is already there.
    void AddMySelf();

    // ---------------------------------------------------------------- equipment
    // The held weapon and worn outfit items (none without accessories or when nothing is held).
    // Writing passes the item's object to the accessories; the outfit layers stay as they are.
    ItemObject* weapon() const;
    void weapon(ItemObject* item);
    ItemObject* outfit() const;
    void outfit(ItemObject* item);
    // Shows exactly the layer of the outfit (None hides all three); nothing when it is already
    // worn unless forced. Recomputes isDisguised; the player's time without clothes is tracked.
    void SetCurrentOutfit(eOutfit inOutfit, bool force);
    // At start: the inmate layer becomes the current one, the start outfit is shown and its item
    // is made and worn (none before the level has an item registry).
    void InitialiseOutfit();
    // Wears the outfit item as inOutfit (None: takes the worn item out of the slot, wears
    // nothing). Refused (false, nothing changed) for a character not tagged "Player" offered
    // another outfit than its appropriate one, and for an object that is no outfit item.
    bool GiveOutfit(engine::GameObject* inOutfitObj, eOutfit inOutfit);
    // As the item's outfit kind; refused for none, no ItemObject or the kind None.
    bool GiveOutfit(engine::GameObject* inOutfitObj);
    // A new inactive item of the outfit ("Inmates outfit", "Guards Outfit", "Overalls"); a
    // refused or unknown one is not made.
    bool GiveOutfit(eOutfit inOutfit);
    // Shows no outfit and takes the worn item out of the slot; the caller owns it. Afterwards
    // the character is not disguised and both outfit values are None.
    ItemObject* TakeOutfit();
    // Holds the item; refused for none, no ItemObject or an item that is no weapon.
    bool GiveWeapon(engine::GameObject* inWeaponObj);
    // A new inactive item of that name, held; a refused or unknown one is not made.
    bool GiveWeapon(const std::string& inWeaponStr);
    // Empties the weapon slot; the caller owns the item.
    ItemObject* TakeWeapon();
    // Dropping an item at the character's feet: refused while knocked out, bound, carrying,
    // interacting or standing on something, in the tutorial while it forbids dropping, without a
    // floor to hold items, and when an item already lies on the tile at that position.
    bool CanDiscardItem(engine::GameObject* item, engine::Vector3 position);
    // Puts the item on the tile under the character, on the floor it is on, visible and discarded.
    // It leaves the pockets first: the player's item must be in his slots (and is unequipped); when
    // that fails nothing is placed. Underground an item that may not lie there is refused with
    // "text.help.soilfail". False when refused.
    bool DiscardItem(engine::GameObject* item);
    // Puts an item held in no pocket (a crafted product with no room) on the floor under him, as
    // DiscardItem places it; refused without a floor to hold it, by a full floor and underground
    // for an item that may not lie there. An item already lying on the tile does not refuse it.
    bool PlaceItemAtFeet(engine::GameObject* item);
    // Shows no outfit but keeps the worn item (the shower, on entry).
    void RemoveCurrentOutfit() { SetCurrentOutfit(eOutfit::None, false); }
    // Shows previousOutfit again (the shower, on leaving).
    void RestorePreviousOutfit() { SetCurrentOutfit(previousOutfit, false); }
    // The registry name of an outfit's item; "" for None.
    static const char* OutfitItemName(eOutfit inOutfit);

    // ---------------------------------------------------------------- gifts (CharacterGifts.cpp)
    // Money received: the stats' money grows by amount whoever gives it. A gift from the player to
    // a character with an opinion is then worth v = amount, or amount / (the money held before)
    // x 10 from 10 money up, capped at 25: a guard's opinion falls by v x 1.3 and he speaks
    // "Text.Guard.Bribe", anyone else's rises by v with an inmate's money line. Nothing for 0, no
    // giver or no stats; a negative amount is refused (logged). Taking the money from the giver
    // is the caller's part.
    void GiveMoney(int amount, Character* giver);
    // Into the slot inventory (the selected slot, else the nearest free one); false, with no event
    // and no opinion change, when it does not fit. itemGivenEvent follows every item received. A
    // gift from the player, not reserved for someone else, counts against the limiter: the first
    // m_MaxOpinionGiftAmount of each m_GiveOpinionTimeouttreshold seconds change the opinion by
    // the item's opinion value, the next one times the limiter out and is answered with an
    // "Enough" line. A guard given contraband says "Text.Guard.ReceiveContraband".
    bool GiveItem(engine::GameObject* item, Character* giver);
    // The thanks for an item of that gift value: Rank1 Medium, Rank2 High, Rank3 VeryHigh and
    // Extreme, Rank0 every other value.
    static std::string GetGiftText(GiftValueEnum eGift);
    // One of the three "Enough" lines, by a uniform draw in [0, 1] (EnoughGiftTextFor).
    static std::string GetEnoughGiftText();
    // Below 0.33 Enough1, below 0.66 Enough2, else Enough3.
    static std::string EnoughGiftTextFor(float draw);
    // Chooses the inmate vendors afresh: every handle and Item indicator is cleared, then up to
    // TotalVendors (no more than there are characters) inmates without a favour on offer are
    // drawn at random and given handles TotalVendors - 1, TotalVendors - 2, ... So with fewer
    // inmates than vendors the lowest handles have no vendor.
    static void MakeCharacterVendors(int TotalVendors);
    bool IsDisguised() const { return isDisguised; }
    // The sprite of the worn outfit's layer; null for None.
    engine::SpriteRenderer* GetCurrentOutfitSprite() const;

    engine::GameObject* CarriedObject() const { return carriedObject.Get(); }
    engine::GameObject* ItemTarget() const { return itemTarget.Get(); }

    // ---------------------------------------------------------------- carrying (CharacterCarry.cpp)
    // Lifts the object onto the character (its PickUpObject rides along). Nothing while a state
    // runs, while carrying, in a fight, or for an object without a PickUpObject.
    void PickUpMapObject(engine::GameObject* goCurrentObject);
    // Puts the carried object on the tile in front (the floor the character is on holds it). False,
    // still carrying, when the tile in front is not empty or has no tile.
    bool PutDownMapObject(engine::GameObject* goObjectToPlace);
    // Puts the carried object on the character's own tile; nothing changes when there is no tile.
    void ForcePutDownObject(engine::GameObject* goCurrentObject);
    // Not carrying: picks up the interaction target. Carrying: puts it down in front, or with
    // bAllowForce where the character stands when that fails. Nothing while passing a door.
    void MoveObject(bool bAllowForce);
    bool CanCharacterStandOnSomething() const { return !isCarryingObject; }

    // ---------------------------------------------------------------- items at the feet
    bool HasItemTarget() const { return static_cast<bool>(itemTarget); }
    // Not while knocked out, bound, interacting or carrying; else whether an item is within reach.
    bool CanPickupItem() const;
    // Puts the item target into the pockets (the pick-up sound plays even when they are full) and
    // takes it off the floor. False without a target or when it does not fit.
    bool PickupItem();
    // The unit facing vector; straight up while standing on something.
    engine::Vector2 GetNormalizedDirection() const;
    // Nothing but the character and its interaction target is on the tile in front (walls and
    // walkables count, triggers do not). False off the floors.
    bool IsFacingTileEmpty() const;

    // ---------------------------------------------------------------- sleeping (CharacterSleep.cpp)
    // The answer to the bed-time offer to save: Yes (1) sleeps through the night with a save, and
    // no further offer comes before the next roll call; any other answer does nothing.
    void SaveResponse(int response);
    // The body is drawn a quarter tile higher while standing on something.
    void UpdateBodyOffset();
    // The floor the character is on: the world's current floor for the player, its own for others;
    // null off the floors.
    GameFloor* GetCharactersFloor() const;
    // A PickUpObject is beside the character.
    bool canBePickedUp() const { return static_cast<bool>(m_PickupObjComp); }

    // ---------------------------------------------------------------- counters and flags
    void IncreaseEncrouchIndex() { ++m_EncrouchingIndex; }
    void DecreaseEncrouchingIndex() { --m_EncrouchingIndex; }
    int GetEncrouchingIndex() const { return m_EncrouchingIndex; }
    // True adds one door use, false takes one away (never below 0).
    void SetIsUsingDoor(bool b);
    bool GetIsUsingDoor() const { return isUsingDoor > 0; }
    bool HasFood() const { return bHasFood; }
    // Sets "hasFood" on all layers; true also marks that food was had this period.
    void SetHasFood(bool b);
    bool ShouldHaveFood() const { return shouldHaveFood; }
    void SetIsHiding(bool b) { isHiding = b; }
    // Standing on an object, or with checkEncroachment also while a climbable object holds it.
    bool IsCharacterStandingOnSomething(bool checkEncroachment = false) const;
    // Counts a step onto (true) or off (false) an object; the count never goes below 0. With
    // peekAbove the first step on withdraws the offered interaction, lets the player look into the
    // floor above (GameWorldManager::PeekAbove) and shows the stand-on-desk hint; the last step off
    // ends the peeking (DonePeeking). Either way the body offset follows the count.
    void SetCharacterStandingOnSomething(bool onSomething, bool peekAbove);
    // The world point one unit ahead in the facing direction (down y - 1, left x - 1, up y + 1,
    // right x + 1), or one unit up (y + 1) while standing on an object; z is the character's.
    engine::Vector3 GetTilePositionInfrontOfCharacter() const;
    // A ray from the character along its facing direction into VedudevedaPhysics2D's shared hit
    // buffer; the hit count. Standing on an object the length becomes 0.001 and the ray starts one
    // unit higher (y + 1) when the floor above the player's floor is peekable.
    int CastRayInFacingDirection(float length, uint32_t layerMask) const;
    // The centre (x, y) of the current floor's tile at the point in front; (0, 0) without one.
    engine::Vector2 GetFacingTileCords() const;
    // Only a knocked-out character, for at least the smallest float of seconds: the knock-out ends
    // without waking, health becomes the combat's recovery health, "StartBound" fires on all
    // layers and the character lies bound for that long.
    void BindCharacter(float duration);
    // Nothing unless bound: "StopBound" on all layers and free again.
    void ReleaseFromBondage();
    // Forward to the stats (false and nothing without them).
    bool HasEnoughEnergyForTask(float taskFatigue) const;
    bool IncreaseFatigue(float amount);
    // The combat's strike damage; 0 without combat.
    float GetAttackDamage() const;
    // The first sprite renderer under the body root was drawn by a camera this frame.
    bool IsVisibleOnCamera() const;
    // Not -1 sets the Item indicator bit, -1 clears it; then stores the handle.
    void SetVendorNumber(int VendorNumber);
    int GetVendorNumber() const { return m_VendorHandle; }
    bool IsVendor() const { return m_VendorHandle != -1; }

    // ---------------------------------------------------------------- indicators
    // Each sets or clears its bit and asks for a redraw when the state changed.
    void SetQuestAvailableIndicatorVisibility(bool b);
    void SetItemAvailableIndicatorVisibility(bool b);
    void SetFollowerIndicatorVisibility(bool b);
    bool IsQuestGiver() const { return HasBit(IndicatorStatus::Quest); }
    bool HasFollowerIndicatorVisible() const { return HasBit(IndicatorStatus::Follower); }
    bool HasAVisibleIndicator() const { return m_IndicatorState != IndicatorStatus::None; }
    // Offers a favour the player has not accepted.
    bool HasNewQuest() const;
    // Only asks for a redraw (followers and opinion changes call it).
    void RefreshOpinionIndicators() { m_UpdateIndicators = true; }

    // ---------------------------------------------------------------- hit effect
    // Shows this character's dust-and-stars at its position and restarts the shared timer.
    void ShowHitEffect();

    // ---------------------------------------------------------------- damage and knock-outs
    // Starts fighting the victim; nothing without a combat or when it is no character. Trays drop.
    void Attack(engine::GameObject* victim);
    // A hit less the worn outfit's armour; ignored while knocked out or in solitary. Health
    // below 1 knocks out; otherwise the attacker becomes a combatant.
    void TakeDamage(float damage, engine::GameObject* attacker);
    // Adds to the health unless knocked out.
    void GiveHealth(float damage);
    // Nothing more than health 1 for the player of the tutorial, and nothing without a combat.
    // The player lies for knockedOutDuration + 3 s.
    void LoseConsciousness();
    // Ends a knock-out with the combat's recovery health; the flag is not read.
    void RegainConsciousness(bool checkForKeys);
    // The player wakes in the first free medical bed; health, outfit, contraband and heat reset.
    void SendToInfirmary();
    // As the infirmary with solitary's bed and stat losses; SolitaryManager calls it.
    void SendToSolitary();
    // Lies down in the first free bed of those (a transfer's bed); a continued game names the bed
    // he lay in by its place (within half a tile), and that one is taken when it is one of them.
    void PlaceInBed(const std::vector<engine::Ref<engine::GameObject>>& beds,
                    const engine::Vector3* savedPlace = nullptr);
    // Lies down in the bed that is its interaction target: resting as in a medical bed, as in
    // any bed, or, for the player in his own bed, unchanged; there at lights out, once between
    // roll calls, the player is offered to save ("Text.Save.Body.New", answered by SaveResponse).
    void PutCharacterToSleep();
    // Gets up: isAsleep, isKnockedOut and sentToInfirmary cleared, resting None. The worn outfit
    // shows again; only a character put to bed with no outfit gets its previous one back.
    void WakeCharacterUp();

    // ---------------------------------------------------------------- event handlers
    // Hides the torch unless knocked out or bound.
    void Day();
    // Gives the torch the light material and the drawing layer of the floor the character stands
    // on (kept as they are off the floors), then shows it unless knocked out or bound.
    void Night();
    // The player counts an attended routine and drops carried food; nobody should have food.
    void RoutineEnded();
    // At roll call: the next bed-time offer to save may appear.
    void ReadyTheSave() { bSleptAndSavedAlreadyToday = false; }

    // ---------------------------------------------------------------- facing and walking
    // Down and up each cover upDownFacingArc degrees around the vertical, left and right the rest;
    // a purely vertical or horizontal vector lies in the middle of its sector.
    eDirection GetDirectionFromVector(engine::Vector2 vector) const;
    // Nothing while asleep or when already facing that way.
    void FaceDirection(eDirection direction);
    void FaceDirection(engine::Vector2 dirVector) { FaceDirection(GetDirectionFromVector(dirVector)); }
    // Degrees about the screen axis: Down 180, Left 90, Up 0, Right 270; 0 for other values.
    static float GetAngleFromDirection(eDirection direction);
    // False while knocked out or bound, and for a movement too short to have a direction (a
    // running state may first replace the movement). Otherwise faces the movement, stores vDir
    // and moves: as a force on the rigid body with usePhysics (translated when the character has
    // no body), translated without. The caller stores the answer as isWalking.
    bool Walk(engine::Vector2 movement, bool usePhysics);

    // ---------------------------------------------------------------- animation
    // A bool on the body and each existing outfit layer.
    void SetAnimationBools(std::string_view sBoolName, bool bBool);
    // The body's animator and each existing outfit layer's, each once (the gym machines play
    // their states and speeds on all of them).
    std::vector<engine::Animator*> AnimatorLayers() const { return AllLayers(); }
    // Sets the bool on all layers now and clears it a frame later.
    void SetThenClearAnimationParameter(std::string paramName);
    // Fires the trigger on all layers one frame later.
    void OneFrameDelayTriggerAnimation(std::string paramName);
    // "isAttacking" on all layers for attackAnimDuration and one attack sound; nothing while an
    // attack animation plays.
    void PlayAttackAnimation();
    bool IsAttackAnimPlaying() const;
    void StopAttackAnimation();
    // The map's animation sets (at start).
    void SetCustomisedAnimators();
    void SetCustomisedWardenAnimators();
    void SetCustomisedMedicAnimators();
    // Remembers the path and makes the controller loaded from it the body's; nothing for "", and a
    // path that loads nothing leaves the controller (the path is still remembered).
    void SetAnimation(const std::string& path);
    // In the prison (body animator on, body drawn, circle collider on) or away outside it (all
    // off, HasLeftPrison): visitors, the warden and the prison workers between their visits.
    void ShowInPrison(bool shown);

    // ---------------------------------------------------------------- drawing order
    // -1 computes the base (hiding -10, bound or knocked out 4, left alone while the player
    // carries this character, else trunc(500 - 30 y + 10 x)); then body base, outfits base + 1,
    // indicators base, torch 21000; a character the player carries follows at the player's + 5.
    void UpdateSpritesSortOrder(int iUseThisBaseOrder);
    int GetBaseSortingOrder() const { return m_BaseSortingOrder; }
    // Only stores the value; the next frame computes it again.
    void SetBaseSortingOrder(int baseSortingOrder) { m_BaseSortingOrder = baseSortingOrder; }
    static int SortingOrderAt(engine::Vector3 position);

    // ---------------------------------------------------------------- save record
    // The part "Character" in its record's scope (CharacterSave.cpp). XML: "NAME", "AVATAR", "HP",
    // "FAT", "STR", "SPD", "INT", "DistanceWalked" and the eight counters as attributes, then the
    // held weapon and worn outfit ("CharacterAccessories") and the pocket's contents without
    // positions. Typed text: "POS", the same values, the resting, vendor, talk and gift values,
    // the accessories, the pocket, then "TimeStamp", "LastJob", the drawing order, the knock-out
    // and bound time left, the flags and "Facing" ("Combat" comes first, from the fight). A stat
    // or counter missing or unreadable keeps its value (one logged error); a facing, resting kind
    // or job out of range takes its default (logged). "AVATAR" is applied only when it names an
    // animator controller of the characters' folder. "POS" places the character unless the save
    // resumes at lights-out. A loaded outfit is worn, and the player's worn slots are refreshed.
    void DescribeContents(SaveArchive& record);
    void SaveContents(engine::XmlWriter& writer);
    void SaveContents_BasicJSon(BasicJSon& node);
    void LoadContents(engine::XmlReader& reader);
    void LoadContents_BasicJSon(BasicJSon& node);
    // For the player: the inventory panel's weapon and outfit slots show what is held and worn.
    void RefreshPlayersWornSlots();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<Character>& f);

private:
    // The item components of the held weapon and outfit, remembered while they stay held.
    mutable engine::RememberedComponent<ItemObject> m_HeldWeaponItem;
    mutable engine::RememberedComponent<ItemObject> m_HeldOutfitItem;
    // The floor he is on may hold the item (a refusal underground tells him so); placing it there.
    bool FloorTakes(engine::GameObject* item);
    void PutOnFloor(engine::GameObject* item, engine::Vector3 at);
    bool HasBit(IndicatorStatus bit) const;
    void SetBit(IndicatorStatus bit, bool on);
    void UpdateIndicators();
    void LookUpIndicators();
    void UpdateCharacter();
    void UpdateItemTarget();
    void UpdateDistanceWalked();
    void UpdateHitEffect();
    void UpdateKnockOut(float dt);
    // Once the player's fade is done: solitary with keys in the pockets, else the infirmary.
    void DecideTransfer();
    void ResetOutfitAfterTransfer();
    // The torch's animator stops while its carrier lies knocked out.
    void SetTorchAnimatorEnabled(bool enabled);
    void InitialiseCharacter();
    void SubscribeDayNight();
    void Unsubscribe();
    void TrackNudity();
    WorldDayNight* FindDayNight();
    // Every animator "on all layers" names, each once.
    std::vector<engine::Animator*> AllLayers() const;
    void SetIntegerOnAllLayers(std::string_view name, int value);
    void SetBoolOnAllLayers(std::string_view name, bool value);
    void SetTriggerOnAllLayers(std::string_view name);
    void SetTorchShown(bool shown);
    engine::Routine SetThenClearRoutine(std::string paramName);
    engine::Routine DelayedTriggerRoutine(std::string paramName);

    engine::Ref<engine::Rigidbody2D> m_Body;
    engine::Ref<CameraFade> m_CameraFade;
    engine::Ref<WorldDayNight> m_DayNight;
    bool m_DayNightSubscribed = false;
    bool m_RoutineSubscribed = false;
    bool m_LastWalkingShown = false;
    bool m_IndicatorsLookedUp = false;
    // The renderer of an object the sorting order is set on each frame (the indicators, the
    // torch), looked up again when the object changes or the renderer is gone.
    struct RendererOf {
        const engine::GameObject* object = nullptr;
        engine::Ref<engine::Renderer> renderer;
        engine::Renderer* Get(engine::GameObject* go);
    };
    RendererOf m_SortedRenderers[4];
    // Scaled time of the last hit of any character (the shared effect timer runs on it).
    static float s_LastHitTime;
};

// Bit operations of Character::IndicatorStatus.
constexpr Character::IndicatorStatus operator|(Character::IndicatorStatus a, Character::IndicatorStatus b) {
    return static_cast<Character::IndicatorStatus>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr Character::IndicatorStatus operator&(Character::IndicatorStatus a, Character::IndicatorStatus b) {
    return static_cast<Character::IndicatorStatus>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr Character::IndicatorStatus operator~(Character::IndicatorStatus a) {
    return static_cast<Character::IndicatorStatus>(~static_cast<int32_t>(a));
}

ENGINE_ENUM_NAMES(Character::eRole, Invalid, Player, Inmate, Guard, Visitor, Zombie, ZombieGuard)
ENGINE_ENUM_NAMES(Character::eOutfit, None, Inmate, Guard, Medic)
ENGINE_ENUM_NAMES(Character::eDirection, Down, Left, Up, Right)
