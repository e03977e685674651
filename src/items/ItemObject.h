// An item: its template data, its live state and the notifications of equipping, picking up,
// dropping, flushing and destroying it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "items/ItemEnums.h"
#include "items/WeaponDamageEnum.h"
#include "world/MapEnum.h"

class Character;
class ItemContainer;
class Player;
namespace engine {
class AudioClip;
class Collider2D;
class Sprite;
class Template;
class Texture;
}  // namespace engine

// Each frame, in this order: the flying image of a dropped item moves; the decay-this-frame mark
// clears; a pending life timer ages and fires at its threshold; while the player has been sent to
// the infirmary or solitary every timed-use flag is cleared and nothing else happens; a running
// timed use is advanced by the item's use (it runs nothing else); otherwise an item at 0 health
// or less leaves its container, destroyed.
class ItemObject : public engine::Component {
public:
    // Item icons, named by LocalisedName; an item whose renderer has no picture takes its icon.
    static constexpr const char* kIconAtlas = "Atlases/Items";

    using ItemFlushedCallback = std::function<void(engine::GameObject*)>;
    using ItemLifeHitThresholdCB = std::function<void(engine::GameObject*)>;

    // ---------------------------------------------------------------- template data
    engine::AudioClip* UseSound = nullptr;
    // The item kind's id (key of a map's item customisations and of favour lookups).
    int itemId = 0;
    // Above 0: the item belongs to a favour.
    int questId = 0;
    // Not empty: to be delivered to that character.
    std::string characterId;
    // The item's name, equal to its template's name and its object's.
    std::string sName;
    // Localisation name when it differs from the item name.
    std::string sLocaliseName;
    ItemSpawnChanceEnum eSpawnChance = ItemSpawnChanceEnum::None;
    bool bSpawnOnPrisoners = false;
    int iMaxSpawnOnPrisoners = 0;
    bool bSpawnOnGuards = false;
    int iMaxSpawnOnGuards = 0;
    bool bSpawnInDesks = false;
    int iMaxSpawnInDesks = 0;
    int iMaxItemsInWorld = 0;
    float m_VendorChance = 0.0f;
    bool bContraband = false;
    // Escape evidence when found where it is watched for.
    bool bSolitaryable = false;
    GiftValueEnum eGiftValue = GiftValueEnum::None;
    int iPurchaseValue = 0;
    bool bOutfit = false;
    OutfitEnum eOutfitType = OutfitEnum::None;
    bool bWeapon = false;
    WeaponDamageEnum eWeaponDamage = WeaponDamageEnum::None;
    ArmorRating eArmorRating = ArmorRating::None;
    // Use functions, tried in this order.
    std::vector<ItemFunctionEnum> eItemFunction;
    // Per function (same index) the key of the touch context button; may be shorter.
    std::vector<std::string> ItemFunctionContextLabels;
    ItemHealingEnum eHealingValue = ItemHealingEnum::None;
    ItemEnergyEnum eEngeryValue = ItemEnergyEnum::None;
    ItemConsumeEnum eConsumeType = ItemConsumeEnum::None;
    // Health lost per use.
    int iUsageDecay = 0;
    // Fatigue a use costs the player (and the energy the player must have).
    float m_fUsageFatigue = 5.0f;
    ItemDigEnum eDigValue = ItemDigEnum::None;
    ItemChipEnum eChipValue = ItemChipEnum::None;
    ItemCutEnum eCutValue = ItemCutEnum::None;
    ItemBindEnum eBindValue = ItemBindEnum::None;
    ItemDamageEnum eDamageValue = ItemDamageEnum::None;
    bool bCraftElement = false;
    bool bCraftable = false;
    int iIntellectRequirementToCraft = 0;
    // Held in the hand to be used.
    bool bCanEquip = false;
    bool bForceShowHealth = false;
    bool bJobItem = false;
    // Maps whose registry loads the template.
    std::vector<MapEnum> SpawnOnMaps;
    bool bDestroyOnCraft = true;
    bool bCanDropUnderground = true;
    // Resource path of a map-specific animator controller for the item's animator; "" = its own.
    std::string m_AnimatorController;

    // ---------------------------------------------------------------- live state
    int iItemHealth = 100;
    bool bItemInUse = false;
    bool bIsEquipped = false;
    // Lying on a floor.
    bool bIsDiscarded = false;
    bool bAddDirtAfterDig = false;
    // The hole the running dig registered at its start (only when it was not registered yet).
    engine::Vector2 m_DigHole;
    bool m_bDigAddedHole = false;
    // Seconds the item has aged while a life-timer callback was pending (saved with the item; a
    // loaded age is kept, so it starts at 0 rather than being reset at the first frame).
    float ItemLifeTimer = 0.0f;
    float ItemLifeThreshold = 0.0f;
    ItemLifeHitThresholdCB LifeHitThresholdCB;
    bool bUseDigAnim = false;
    engine::Ref<engine::Collider2D> m_ChipCol;
    bool bIsChipping = false;
    bool bIsDigging = false;
    bool bIsDamaging = false;
    // The running timed use is a climb (it counts as digging, but digs nothing at its end).
    bool bIsClimbing = false;
    ItemFunctionEnum eTypeOfDamage = ItemFunctionEnum::None;
    bool bAddWallTile = false;
    // The wall hole the running chip registered at its start (only when it was not registered yet).
    engine::Vector2 m_ChipHole;
    bool m_bChipAddedHole = false;
    bool bDecayAppliedThisFrame = false;
    float fDigTimer = 2.55f;
    float fUseAudioRepeatDelay = 0.51f;
    engine::Ref<ItemContainer> ParentContainer;
    engine::Ref<ItemContainer> m_PreviousContainer;
    std::string m_strAnimToStop;
    // The container a tracked item respawns into when it is destroyed.
    engine::Ref<ItemContainer> trackedItemContainer;
    std::string trackedItemContainerSID;
    int m_GraphicHandle = -1;
    engine::Ref<engine::Transform> m_OrriginalParent;
    float m_DropSpeed = 1.0f;
    std::string m_ContextLabel;
    std::string m_ContextIcon;
    float fDiggingTime = 0.0f;
    float fDiggingSoundTime = 0.0f;
    // The puff of dust a timed use throws up at each of its sounds; none for no dust.
    engine::Template* DigDustPrefab = nullptr;

    // Raised by a toilet flushing an item away.
    static engine::Event<engine::GameObject*> itemFlushed;

    // ---------------------------------------------------------------- queries
    const std::string& GetName() const { return sName; }
    bool IsSpawnedOnPrisoners() const { return bSpawnOnPrisoners; }
    bool IsSpawnedOnGuards() const { return bSpawnOnGuards; }
    bool IsSpawnedInDesks() const { return bSpawnInDesks; }
    bool IsContraband() const { return bContraband; }
    bool IsQuestItem() const { return questId > 0; }
    bool IsDeliveryItem() const { return !characterId.empty(); }
    bool IsTrackedItem() const;
    GiftValueEnum GetGiftValue() const { return eGiftValue; }
    bool IsOutFit() const { return bOutfit; }
    OutfitEnum GetOutfit() const { return eOutfitType; }
    bool IsWeapon() const { return bWeapon; }
    WeaponDamageEnum GetWeaponDamage() const { return eWeaponDamage; }
    int GetItemHealth() const { return iItemHealth; }
    void SetItemHealth(int health) { iItemHealth = health; }
    float GetItemLifeTimer() const { return ItemLifeTimer; }
    void SetItemLifeTimer(float age) { ItemLifeTimer = age; }
    int GetUsageDecay() const { return iUsageDecay; }
    ItemDigEnum GetDigEnum() const { return eDigValue; }
    ItemDigEnum GetDigValue() const { return eDigValue; }
    ItemChipEnum GetChipEnum() const { return eChipValue; }
    ItemChipEnum GetChipValue() const { return eChipValue; }
    ItemCutEnum GetCutEnum() const { return eCutValue; }
    ItemCutEnum GetCutValue() const { return eCutValue; }
    ItemDamageEnum GetDamageEnum() const { return eDamageValue; }
    ItemDamageEnum GetDamageValue() const { return eDamageValue; }
    bool IsCraftElement() const { return bCraftElement; }
    bool IsCraftable() const { return bCraftable; }
    bool IsEquippable() const { return bCanEquip; }
    bool IsEquipped() const { return bIsEquipped; }
    bool IsItemInUse() const { return bItemInUse; }
    bool IsDiscarded() const { return bIsDiscarded; }
    const std::string& contextLabel() const { return m_ContextLabel; }
    void contextLabel(std::string label) { m_ContextLabel = std::move(label); }
    const std::string& contextIcon() const { return m_ContextIcon; }
    void contextIcon(std::string icon) { m_ContextIcon = std::move(icon); }

    // The localisation name (or the item name) with blanks removed; item texts are keyed by it.
    std::string LocalisedName() const;
    // The gift grade times the registry's gift multiplier (10 without a registry).
    float GetOpinionValue() const;
    // The base price times the current map's price modifier, truncated toward zero.
    int GetPurchaseValue() const;
    // A timed dig, chip or damage use is running (fence cutting and climbing count as digs).
    bool IsInIllegalUse() const { return bItemInUse && (bIsDigging || bIsChipping || bIsDamaging); }
    // Index of the first entry of that function, -1 when the item has none.
    int ItemHasFunctionality(ItemFunctionEnum eIn) const;

    // Loses one use's health. With preventMultipleDecayThisFrame a second call in the frame does
    // nothing (and an inactive item is activated); with doHealtAndRemoveCheck a broken item leaves
    // its container destroyed at once, else the per-frame update removes it once no timed use runs.
    void ApplyDecay(bool doHealtAndRemoveCheck, bool preventMultipleDecayThisFrame);
    // Unequips and takes the item out of its parent container (not silent); nothing without one.
    void RemoveSelfFromContainer(bool bDestroy);
    // Adds another item to this item's parent container (not silent, moved there, hidden).
    void AddToParentContainer(engine::GameObject* goIN);
    // Set by ItemContainer::AddItem only; it stays set after a removal.
    void SetParentContainer(ItemContainer* containerIN);
    ItemContainer* GetParentContainer() const;
    // The container the item was in before the current one (null for a new item).
    ItemContainer* GetPreviousContainer() const { return m_PreviousContainer.Get(); }
    void SetDiggingTimer(float time, int audioRepeat);

    // Equipping only works for equippable items; it activates the item and shows the player's
    // next-tile highlight for functions aimed at a tile.
    void OnItemEquipped();
    // The item stays active only with keepActive or while a timed use runs.
    void OnItemUnEquipped(bool keepActive);
    // The item left a floor: its collider is switched off and a pending life timer is dropped.
    void OnPickupItem();
    // The item now lies on a floor: its collider is switched on.
    void OnDiscardItem();
    void OnItemFlushed();
    // Calls back once the item has aged AgeToAlert seconds; ignored while a callback is pending.
    // A saved positive age goes on counting.
    void StartLifeTimer(float AgeToAlert, ItemLifeHitThresholdCB callback);
    // Queues the respawn of a tracked item in its container.
    void NotifyDestroyed();
    // Flies an image of the item from vPosDroppedFrom (UI space) to where it lies.
    void ItemDroppedFromPlayer(engine::Vector3 vPosDroppedFrom, std::shared_ptr<engine::Sprite> tex);

    static void ClearItemFlushedCallback() { itemFlushed.Clear(); }

    // ---------------------------------------------------------------- use (ItemObjectUse.cpp)
    // What one function's action did: nothing found to act on (the next function is tried), acted
    // or stopped with a message (the use ends), or acted and lets the next function be tried.
    enum class UseStep { NotFound, Done, GoOn };

    // A timed use as it starts: the kind flags it leaves, its length and sound interval, the
    // animator flag set on the user at the start and the one set at its end ("" for none).
    struct TimedUse {
        bool bIsDigging = false;
        bool bIsChipping = false;
        bool bIsDamaging = false;
        float fDigTimer = 2.55f;
        float fUseAudioRepeatDelay = 0.51f;
        const char* startAnimation = "";
        const char* stopAnimation = "";

        static TimedUse Digging();
        static TimedUse Chipping();
        static TimedUse Cutting();
        static TimedUse VentBreaking();
        static TimedUse Climbing();
    };

    // Whether the item has a use here and now, for the context button and the next-tile
    // highlight; leaves the button's text key in contextLabel and its icon in contextIcon. The
    // functions are tried in order; a failed rule's label stays unless a later one replaces it.
    bool IsUseFunctionalityValid();
    // Uses the item: each function's action in order until one acts (except the consuming uses
    // that let the next one go on). A started timed use always ends the dispatch, so one use never
    // starts two. Re-checks what each action needs; does not rely on the validity rule.
    void UseFunctionality();
    // The one entry point of every timed use: sets the flags, disables the player's input and
    // highlight, holds him still and tires him by m_fUsageFatigue. Nothing without a player.
    void StartTimedUse(const TimedUse& use);
    // The player has the energy for one use; otherwise the small "Text.Message.Fatigued" box shows.
    bool CheckFatigue();
    // An escape attempt: the guard towers may shoot, and the bus tells the guards and cameras.
    static void RaiseEscapeAttempt();
    // Whether the character faces a roof edge he can climb up (bUp) or down: within 1.5 in front,
    // at most three colliders, the first one tagged "RoofCollision" the edge and exactly two
    // "JumpLevels" markers named by whole level numbers, the farther one higher to climb up and
    // lower to climb down. offset is the move across the edge: half a tile plus the edge box's
    // width (facing sideways) or height (facing up or down); zero when false.
    bool CanPlayerClimb(const Character* theCharacter, bool bUp, engine::Vector3& offset) const;
    // The first object in front of fromWho that this kind of damage can hurt would take (with
    // testIfWeWould) or takes the amount. Standing on something under a floor that can be peeked
    // into, the player reaches only objects marked UsableFromTable on the floor above.
    bool DamageSomethingInFacingDirection(Character* fromWho, ItemFunctionEnum typeOfDamage, int damageAmount,
                                          bool testIfWeWould);
    // One hit object's DamageableItem: would it take the damage, or does it; false without one.
    static bool DamageSomething(engine::GameObject* whatWasHit, ItemFunctionEnum typeOfDamage,
                                int damageAmount, bool testIfWeWould);

    static void DescribeFields(engine::FieldTable<ItemObject>& f);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // What one use works out first (the player, standing on something, the ray's layers).
    struct UseContext;

private:
    UseContext MakeUseContext() const;
    bool UseRuleHolds(ItemFunctionEnum function, const UseContext& use);
    UseStep TryUse(ItemFunctionEnum function, const UseContext& use);
    // Each frame while a timed use runs: dropped on a knock-out or sleep, sounds and dust, the end.
    void AdvanceTimedUse();
    void CompleteTimedUse(Character* user);
    void PlayUseSound();
    // The short uses.
    UseStep UseMoltenChoc(const UseContext& use);
    UseStep UsePlunger(const UseContext& use);
    UseStep UseSharpen(const UseContext& use, const char* shivName);
    UseStep UseCleaning(const UseContext& use, int cleanable);
    UseStep UseBinding(const UseContext& use);
    UseStep UseMedicalKit(const UseContext& use);
    UseStep UseStinger(const UseContext& use);
    UseStep UseEnergyBoost(const UseContext& use);
    // The escape uses, each with its escape route (ItemObjectDig, ItemObjectWalls,
    // ItemObjectVents, ItemObjectClimb); their actions and completions.
    UseStep UseDig(const UseContext& use);
    UseStep UseTunnelBrace(const UseContext& use);
    UseStep UseFillDugHole(const UseContext& use);
    UseStep UseChip(const UseContext& use);
    UseStep UseWireCutters(const UseContext& use);
    UseStep UseFillGap(const UseContext& use, ItemFunctionEnum function);
    UseStep UseWallBlock(const UseContext& use);
    UseStep UseVentBreaking(const UseContext& use);
    UseStep UseFillVentGap(const UseContext& use);
    UseStep UseBedSheet(const UseContext& use);
    UseStep UseBedDummy(const UseContext& use);
    UseStep UsePillow(const UseContext& use);
    UseStep UseCoverCamera(const UseContext& use);
    UseStep UseClimb(const UseContext& use, bool bUp);
    // The map-object form of a gap filler (or a brace) can be put down in front; test only.
    bool CanPutDownInFront(ItemFunctionEnum function) const;
    void CompleteDig();
    // A dig ends before completing (knock-out, sleep, transfer): no soil, and a hole it
    // registered goes when the floor there is still whole.
    void DropDig();
    void CompleteChip();
    // A chip ends before completing: no wall block, and the hole it registered goes again (the
    // wall still stands).
    void DropChip();
    void CompleteDamage();
    void AddSoilAfterDig();

    void UpdateFlyingImage();
    void ReleaseFlyingImage();
    void ShowNextTileHighlight(bool show);
};
