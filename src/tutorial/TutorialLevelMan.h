// The tutorial prison's lesson: a stage machine walking the player through one fixed escape, and
// the questions the rest of the game asks of it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "tutorial/TutorialLocation.h"
#include "tutorial/WorldButtonHighlight.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine
class Character;
class GameFloor;
class UIInventoryItem;
class ItemContainer;
class ObjectiveArrowMan;
class TutorialLevelBlockingInfo;
class TutorialLevelInfoPanel;

// One instance in the tutorial prison's level, spawned by its map. It starts on the first frame
// after the level has loaded (the map's objects exist then and the desks are stocked), then runs
// the current stage's handler every frame, the paused ones included. A stage whose name ends in
// Init sets up and moves on in the same frame; the stage after it waits. A stage change takes
// effect on the next frame.
class TutorialLevelMan : public engine::Component {
public:
    enum class TutorialStage : int {
        INVALID = -1,
        Startup = 0,
        WaitForPlayer = 1,
        DismissPanel = 2,
        CollectDeskItemsInit = 3,
        PlayersDeskOpen = 4,
        CollectDeskItems = 5,
        MoveDeskInit = 6,
        MoveDesk = 7,
        StandOnDeskInit = 8,
        StandOnDesk = 9,
        EquipScrewdriverInit = 10,
        EquipScrewdriver = 11,
        ChippingVent = 12,
        InVentInit = 13,
        InVent = 14,
        ChipOtherVentInit = 15,
        ChipOtherVentEquip = 16,
        ChipOtherVent = 17,
        DropDown = 18,
        InmateCellInit = 19,
        InmateCell = 20,
        BuyingSoapInit = 21,
        BuyingSoap = 22,
        OpenPauseMenuInit = 23,
        OpenPauseMenu = 24,
        OpenCraftPanelInit = 25,
        OpenCraftPanel = 26,
        CraftingInit = 27,
        Crafting = 28,
        ClosePauseMenuInit = 29,
        ClosePauseMenu = 30,
        EquipWeaponInit = 31,
        EquipWeapon = 32,
        WeaponOnFloorInit = 33,
        WeaponOnFloor = 34,
        ExitDoor = 35,
        AttackGuard = 36,
        LootGuard = 37,
        StealOutfit = 38,
        OpenPauseMenu2Init = 39,
        OpenPauseMenu2 = 40,
        OpenProfilePanelInit = 41,
        OpenProfilePanel = 42,
        EquipOutfit = 43,
        OutfitOnFloorInit = 44,
        OutfitOnFloor = 45,
        DropOutfit = 46,
        GoToHole = 47,
        PickUpShovelInit = 48,
        PickUpShovel = 49,
        EquipShovelInit = 50,
        EquipShovel = 51,
        DigForward = 52,
        DigUp = 53,
        LeaveHole = 54,
        Escape = 55,
        FadeWait = 56,
        count = 57,
    };

    // The keys of the object registry.
    enum class TutorialObjects : int {
        PlayersDesk = 0,
        TutorialInfoPanel = 1,
        TutorialInfoPanelUI = 2,
        DeskPlacement = 3,
        TutorialFighter = 4,
        DeskUIView = 5,
        VentLayer = 6,
        InmateVender = 7,
        ProfilePanel = 8,
        BuyPanel = 9,
        PauseMenu = 10,
        PauseButton = 11,
        CraftPanel = 12,
        CraftButton = 13,
        GuardOutfit = 14,
        Hole = 15,
        AILootUIView = 16,
        Shovel = 17,
        SockMace = 18,
        DigUpX = 19,
        DeskPlacementCollider = 20,
        count = 21,
    };

    using Keys = std::vector<std::string>;

    // Instruction key sets: entry 0 the on-screen buttons' wording, 1 touch, 2 a controller.
    Keys m_openDeskKey, m_collectItemsKey, m_closeDeskKey, m_pickUpDeskKey, m_standOnDeskKey,
        m_selectScrewdriver, m_ventScrewdriverInfoKey, m_ventsInfoKey, m_dropDownKey, m_buyItemsKey,
        m_buySoapKey, m_closeBuyTabKey, m_openPauseMenuKey, m_openCraftTabKey, m_craftKey, m_craftCompleteKey,
        m_closePauseMenuKey, m_EqupiSockMaceInMenu, m_FightGuardKey, m_LootGuardKey, m_LootGuardKey2,
        m_closeGuardKey, m_openPauseMenu2Key, m_openProfileTabKey, m_equipOutfitKey, m_closePauseMenu2Key,
        m_dropOutfitKey, m_GoToHoleKey, m_ShovelKey, m_DigUpKey, m_LeaveHole, m_EscapeKey;

    TutorialLevelMan();

    // ---- Questions of the rest of the game.
    // The selected map is the tutorial prison (its settings record is marked IsTutorial). It
    // depends only on the selected map, so it can be asked before the level exists; false when
    // no map is selected.
    static bool IsTutorialLevel();
    // Whether the tutorial lets the player drop items now.
    static bool CanDropItems() { return m_bCanDropItems; }
    // While the player is to carry his desk onto its spot, and where that spot is.
    static bool IsAtMoveDeskStage() { return s_bIsAtMoveDeskStage; }
    static engine::Vector3 DeskTargetPosition() { return s_vDeskTargetPosition; }
    // Back to the values of a new run (the flags outlive a level).
    static void ResetStatics();

    // ---- The map's named tutorial objects.
    // Registers a map object under a key while the map loads; the first registration of a key
    // wins. An entry whose object has been destroyed (a previous level's) counts as absent.
    // Null objects and empty keys are ignored.
    static void AddItem(const std::string& key, engine::GameObject* obj);
    // The object registered under the key, or null.
    static engine::GameObject* GetTiledObject(const std::string& key);
    static void ClearItems();

    // ---- What the stages share.
    // The registry entry as a T, null when it is no T. A key never registered is logged (once per
    // key) and answers null: the stage asking holds.
    template <typename T>
    T* GetObject(TutorialObjects key);
    bool HasObject(TutorialObjects key) const;
    // Registers the object under the key unless the key is present; null is not registered.
    void AddObject(TutorialObjects key, engine::Object* obj);
    // Points the world button prompt at the target; with the touch scheme no button is drawn.
    void SetHightlightTarget(engine::Transform* target, WorldButtonHighlight::Button button,
                             WorldButtonHighlight::Button controllerButton);
    void RemoveHighlight();
    bool HighlightShowing() const;
    // A controller has the focus, or the game runs on a TV box.
    static bool IsControllerOrFireTV();
    // The player's item bar cell showing the first item whose name contains the text; null for none.
    engine::GameObject* GetItemPosition(const std::string& item) const;
    // Lays an item of the map onto the floor its renderer's sorting layer names.
    void PlaceItemInWorld(engine::GameObject* item);
    void OnInventoryUpdated(engine::GameObject* item, bool added, ItemContainer* container);
    void SoilAdded(const std::string& item, ItemContainer* container);
    void SoapAddedCallback(const std::string& item, ItemContainer* container);
    // The dropped sock mace, or the guard's outfit, is back in his pockets.
    void PickedUp_sockmace(const std::string& itemID, ItemContainer* container);
    void PickedUp_guardoutfit(const std::string& itemID, ItemContainer* container);

    // ---- State.
    TutorialStage Stage() const { return m_stage; }
    // The next frame runs this stage (tests and the later lesson blocks).
    void SetStage(TutorialStage stage) { m_stage = stage; }
    bool Started() const { return m_bStarted; }
    TutorialLevelBlockingInfo* BlockingPanel() const { return m_blocking_panel.Get(); }
    WorldButtonHighlight* Highlight() const { return m_world_highlight.Get(); }
    int PreviousSelection() const { return m_previous_selection; }
    static TutorialLevelMan* Instance() { return s_Instance; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<TutorialLevelMan>& f);

    bool m_ActionChippingDone = false;
    bool m_ActionDiggingDone = false;
    TutorialLocation::Location currentLocation = TutorialLocation::Location::LOST;
    bool m_bSoilAdded = false;
    bool m_bRefreshInventory = false;
    bool m_bTouchTutorialPaused = false;
    bool m_bRefreshTouchTutorial = false;

private:
    // The level's start, once, the frame after loading finished.
    void StartLevel();
    void RunStage();

    void Startup();
    bool StartupSetUp();
    void WaitForPlayer();
    void DismissPanel();
    void CollectDeskItemsInit();
    void PlayersDeskOpen();
    void CollectDeskItems();
    void MoveDeskInit();
    void MoveDesk();
    void StandOnDeskInit();
    void StandOnDesk();
    void EquipScrewdriverInit();
    void EquipScrewdriver();
    void ChippingVent();
    void InVentInit();
    void InVent();
    void ChipOtherVentInit();
    void ChipOtherVentEquip();
    void ChipOtherVent();
    void DropDown();
    void InmateCellInit();
    void InmateCell();
    void BuyingSoapInit();
    void BuyingSoap();
    void OpenPauseMenuInit();
    void OpenPauseMenu();
    void OpenCraftPanelInit();
    void OpenCraftPanel();
    void CraftingInit();
    void Crafting();
    void ClosePauseMenuInit();
    void ClosePauseMenu();
    void EquipWeaponInit();
    void EquipWeapon();
    void WeaponOnFloorInit();
    void ExitDoor();
    void AttackGuard();
    void LootGuard();
    void StealOutfit();
    void OpenPauseMenu2Init();
    void OpenPauseMenu2();
    void OpenProfilePanelInit();
    void OpenProfilePanel();
    void EquipOutfit();
    void OutfitOnFloorInit();
    void DropOutfit();
    void GoToHole();
    void PickUpShovelInit();
    void PickUpShovel();
    void EquipShovelInit();
    void EquipShovel();
    void DigForward();
    void DigUp();
    void LeaveHole();
    void EscapeStage();
    void FadeWait();

    TutorialLocation::Location Location() const;
    bool LeftSpotAboveInmate() const;
    bool PlayerStandsOnSomething() const;
    bool PlayerCarries() const;
    bool PlayerEquipped() const;
    bool ChippingStarted() const;
    // The vent cover of that tutorial object is open (not Normal); false without one.
    static bool VentOpen(const std::string& key);
    ItemContainer* PlayersContainer() const;
    TutorialLevelInfoPanel* MainPanel();
    TutorialLevelInfoPanel* UpperPanel();
    void TapDemo(engine::GameObject* target);
    void RegisterFirstUnderUIRoot(TutorialObjects key, const char* type);
    void UnwatchDeskView();
    // A container whose every change raises the refresh signal while it is watched.
    struct Watched {
        engine::Ref<ItemContainer> container;
        int key = -1;
    };
    void Watch(ItemContainer* container, Watched& watched);
    void Unwatch(Watched& watched);
    void StopWatchingAdded(int& key, const char* item);
    Character* PlayerCharacter() const;
    bool PlayerHasWeapon() const;
    bool WearsGuardOutfit() const;
    bool DiggingStarted() const;
    // The cell doors of the inmate next door.
    void SetCellDoorsOpen(bool open);
    // The door rules while he fights the guard (A), has knocked him out (B) and leaves (C).
    void DoorRuleA();
    void DoorRuleB();
    void DoorRuleC();
    void ClearArrowTarget();
    // The drag shown over the inmate outfit's cell: from the cell to a cell's height above it.
    void DropDemo(UIInventoryItem& cell);
    // The yard's hole is dug through to the tunnel below, a way down and up.
    void OpenYardHole();
    // The desk's X goes underground onto the spot to dig up.
    void MarkDigUpSpot(engine::GameObject* spot);

    TutorialStage m_stage = TutorialStage::Startup;
    bool m_bStarted = false;
    bool m_bSetUpDone = false;
    engine::Ref<engine::GameObject> m_managers;
    engine::Ref<WorldButtonHighlight> m_world_highlight;
    int m_previous_selection = -1;
    GameFloor* m_vent_layer = nullptr;
    engine::Ref<ObjectiveArrowMan> ObjectiveArrow;
    engine::Ref<TutorialLevelBlockingInfo> m_blocking_panel;
    std::map<TutorialObjects, engine::Ref<engine::Object>> m_objects;
    std::set<TutorialObjects> m_missingLogged;
    GameFloor* m_underground_floor = nullptr;
    GameFloor* m_prison_floor = nullptr;
    // Observer keys: -1 while not registered.
    int m_playerSoilKey = -1;
    int m_playerContentsKey = -1;
    int m_deskViewContentsKey = -1;
    engine::Ref<ItemContainer> m_deskViewContainer;
    int m_soapKey = -1;
    int m_sockMaceKey = -1;
    int m_guardOutfitKey = -1;
    Watched m_craftWatch;
    Watched m_lootWatch;
    std::set<const ItemContainer*> m_stockedDesks;

    static bool m_bCanDropItems;
    static bool s_bIsAtMoveDeskStage;
    static engine::Vector3 s_vDeskTargetPosition;
    static std::map<std::string, engine::Ref<engine::GameObject>> m_tiled_objects;
    static TutorialLevelMan* s_Instance;
};
ENGINE_ENUM_NAMES(TutorialLevelMan::TutorialStage, INVALID, Startup, WaitForPlayer, DismissPanel,
                  CollectDeskItemsInit, PlayersDeskOpen, CollectDeskItems, MoveDeskInit, MoveDesk,
                  StandOnDeskInit, StandOnDesk, EquipScrewdriverInit, EquipScrewdriver, ChippingVent,
                  InVentInit, InVent, ChipOtherVentInit, ChipOtherVentEquip, ChipOtherVent, DropDown,
                  InmateCellInit, InmateCell, BuyingSoapInit, BuyingSoap, OpenPauseMenuInit, OpenPauseMenu,
                  OpenCraftPanelInit, OpenCraftPanel, CraftingInit, Crafting, ClosePauseMenuInit,
                  ClosePauseMenu, EquipWeaponInit, EquipWeapon, WeaponOnFloorInit, WeaponOnFloor, ExitDoor,
                  AttackGuard, LootGuard, StealOutfit, OpenPauseMenu2Init, OpenPauseMenu2,
                  OpenProfilePanelInit, OpenProfilePanel, EquipOutfit, OutfitOnFloorInit, OutfitOnFloor,
                  DropOutfit, GoToHole, PickUpShovelInit, PickUpShovel, EquipShovelInit, EquipShovel,
                  DigForward, DigUp, LeaveHole, Escape, FadeWait, count)
ENGINE_ENUM_NAMES(TutorialLevelMan::TutorialObjects, PlayersDesk, TutorialInfoPanel, TutorialInfoPanelUI,
                  DeskPlacement, TutorialFighter, DeskUIView, VentLayer, InmateVender, ProfilePanel, BuyPanel,
                  PauseMenu, PauseButton, CraftPanel, CraftButton, GuardOutfit, Hole, AILootUIView, Shovel,
                  SockMace, DigUpX, DeskPlacementCollider, count)

template <typename T>
T* TutorialLevelMan::GetObject(TutorialObjects key) {
    auto it = m_objects.find(key);
    if (it == m_objects.end() || !it->second) {
        if (m_missingLogged.insert(key).second)
            engine::Log::Error("Requesting an object from m_objects that has not been added. key: " +
                                   engine::FieldCodec<TutorialObjects>::Format(key),
                               "TutorialLevelMan");
        return nullptr;
    }
    return dynamic_cast<T*>(it->second.Get());
}
