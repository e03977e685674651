// The tutorial's later lessons: crafting the sock mace, the guard knocked out and looted, the
// disguise, the tunnel and the climb out.
#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "hud/CraftDialogView.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/ObjectiveArrowMan.h"
#include "hud/PausePlayerPanel.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIInventoryView.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/DoorManager.h"
#include "tutorial/TouchControlTutorialMan.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/AlterTileHealthEnum.h"
#include "world/DigDirection.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/TransitionDirection.h"

namespace {
using Stage = TutorialLevelMan::TutorialStage;
using Obj = TutorialLevelMan::TutorialObjects;
using Btn = WorldButtonHighlight::Button;
using Loc = TutorialLocation::Location;
using Page = TutorialLevelInfoPanel::SubPanels;

constexpr const char* kLog = "TutorialLevelMan";
// Owner key under which SetCellDoorsOpen both unlocks and locks the cell doors, so the two calls
// act on the same doors.
constexpr const char* kInmateOwner = "Prisoner03";
// Item names serve as search text for counts, slot lookups and observers. An observer is
// registered and unregistered with the same constant, so the two calls must keep using one string.
constexpr const char* kSockMace = "Sock Mace";
constexpr const char* kGuardsOutfit = "Guards Outfit";
constexpr const char* kInmatesOutfit = "Inmates outfit";
constexpr const char* kShovel = "Sturdy Shovel";
// A key of the map's tutorial objects, looked up with GetTiledObject, and not an item name like
// the constants above it.
constexpr const char* kDigUpLocation = "DigUpLocation";

// A null panel counts as not showing. A stage that waits for a panel to open therefore holds when
// the panel is absent, while one that waits for it to close moves on.
bool Showing(const BasePanel* panel) {
    return panel && panel->IsShowing();
}

bool TvBox() {
    const ControllerMapping* mapping = ControllerMapping::instance();
    return mapping && mapping->isRunningFireTV();
}

// Null at any link of the chain (view, inventory, container) gives null, which Watch accepts as
// nothing to observe.
ItemContainer* ContainerOf(UIInventoryView* view) {
    ItemInventory* inventory = view ? view->GetItemInventory() : nullptr;
    return inventory ? inventory->GetItemContainer() : nullptr;
}

// Answers 0 for an absent view or inventory. The stages compare this with m_previous_selection,
// whose reset value of -1 can't equal it, so even an empty view gets its instruction drawn on the
// first pass.
int ItemsIn(UIInventoryView* view) {
    const ItemInventory* inventory = view ? view->GetItemInventory() : nullptr;
    return inventory ? inventory->GetItemCount() : 0;
}

// The cast gives null when the player's inventory panel is some other kind of view, so callers
// have to test the result.
UIInventoryView* PlayersBar() {
    const Player* player = Player::GetInstance();
    return player ? dynamic_cast<UIInventoryView*>(player->InventoryPanel()) : nullptr;
}

ItemInventory* PlayersItems() {
    const Player* player = Player::GetInstance();
    return player ? player->playersInventory.Get() : nullptr;
}

// The first slot index of the player's bar whose item's name contains the text; -1 for none.
int PlayersIndexOf(const std::string& name) {
    const ItemInventory* items = PlayersItems();
    return items ? items->GetItemIndexFromName(name) : -1;
}

engine::GameObject* CellObject(UIInventoryItem* cell) {
    return cell ? cell->GetGameObject() : nullptr;
}

// Starts the drag demonstration between two objects. Without both ends it does nothing, so callers
// may pass the result of a failed lookup; a demonstration already playing is not stopped here. If
// the source is an inventory cell with an image, that image goes along as the dragged picture,
// otherwise the list stays empty.
void Drag(engine::GameObject* from, engine::GameObject* to) {
    if (!from || !to) return;
    std::vector<engine::UI2DSprite*> pictures;
    if (const auto* cell = from->GetComponent<UIInventoryItem>(); cell && cell->GetImage())
        pictures.push_back(cell->GetImage());
    TouchControlTutorialMan::StartControlTutorial(TouchControlTutorialMan::TouchControlEnum::Drag, {from, to},
                                                  pictures);
}

engine::Transform* FirstRoot() {
    const std::vector<engine::UIRoot*>& roots = engine::UIRoot::GetAll();
    return roots.empty() ? nullptr : roots.front()->GetTransform();
}

// Looks only below the first UI root in the list. Null means there is no root or no such component
// under it.
template <typename T>
T* FirstUnderRoot() {
    engine::Transform* root = FirstRoot();
    return root ? root->GetGameObject()->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- shared

Character* TutorialLevelMan::PlayerCharacter() const {
    const Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

bool TutorialLevelMan::PlayerHasWeapon() const {
    const Character* pc = PlayerCharacter();
    return pc && pc->weapon();
}

bool TutorialLevelMan::WearsGuardOutfit() const {
    const Character* pc = PlayerCharacter();
    return pc && pc->currentOutfit == Character::eOutfit::Guard;
}

// Reads the animator's StartDigging flag. DigForward and DigUp poll it each frame to catch the
// moment the player begins, and then take the highlight away.
bool TutorialLevelMan::DiggingStarted() const {
    const Character* c = PlayerCharacter();
    return c && c->characterAnimator && c->characterAnimator->GetBool("StartDigging");
}

// Without a door manager the request is dropped, and the door rules still record the player's
// location.
void TutorialLevelMan::SetCellDoorsOpen(bool open) {
    DoorManager* doors = DoorManager::GetInstance();
    if (!doors) return;
    if (open) {
        doors->UnlockCellDoorsByOwner(kInmateOwner);
    } else {
        doors->LockCellDoorsByOwner(kInmateOwner);
    }
}

// Unlocks on every frame he spends in the cell or at an unknown location, but locks only on the
// frame he enters the hallway. For example, InmateCell then Hallway locks once; further Hallway
// frames find currentLocation equal and do nothing, until a return to the cell arms the lock
// again. Other locations change neither the doors nor currentLocation.
void TutorialLevelMan::DoorRuleA() {
    const Loc where = Location();
    if (where == Loc::InmateCell || where == Loc::LOST) {
        SetCellDoorsOpen(true);
        currentLocation = where;
    } else if (where == Loc::Hallway && where != currentLocation) {
        SetCellDoorsOpen(false);
        currentLocation = Loc::Hallway;
    }
}

// Differs from DoorRuleA in the hallway branch: the lock is repeated on every frame there, whether
// or not the location has changed.
void TutorialLevelMan::DoorRuleB() {
    const Loc where = Location();
    if (where == Loc::InmateCell || where == Loc::LOST) {
        SetCellDoorsOpen(true);
        currentLocation = where;
    } else if (where == Loc::Hallway) {
        SetCellDoorsOpen(false);
        currentLocation = Loc::Hallway;
    }
}

// Here LOST changes nothing, unlike in the other two rules. The hallway locks the cell and unlocks
// the outer doors each frame; stepping outside locks the outer doors once, on the change of
// location. Coming back to the hallway unlocks them again.
void TutorialLevelMan::DoorRuleC() {
    const Loc where = Location();
    DoorManager* doors = DoorManager::GetInstance();
    if (where == Loc::InmateCell) {
        SetCellDoorsOpen(true);
        currentLocation = where;
    } else if (where == Loc::Hallway) {
        SetCellDoorsOpen(false);
        if (doors) doors->UnlockOuterDoors();
        currentLocation = Loc::Hallway;
    } else if (where != currentLocation && where == Loc::Outside) {
        currentLocation = Loc::Outside;
        if (doors) doors->LockOuterDoors();
    }
}

// The former registration is dropped first, because a stage can be entered repeatedly and
// overwriting the key would leave the old observer with no way to remove it. The callback captures
// this component, so the registration must end before the component does.
void TutorialLevelMan::Watch(ItemContainer* container, Watched& watched) {
    Unwatch(watched);
    if (!container) return;
    watched.container = container;
    watched.key =
        container->RegisterObservingALL([this](engine::GameObject* item, bool added, ItemContainer* c) {
            OnInventoryUpdated(item, added, c);
        });
}

// Can be called repeatedly: after the first call the key is -1 and the container empty. If the
// container no longer exists there is nothing to unregister, and only the record is cleared.
void TutorialLevelMan::Unwatch(Watched& watched) {
    if (ItemContainer* c = watched.container.Get(); c && watched.key >= 0)
        c->UnRegisterObservingALL(watched.key);
    watched.key = -1;
    watched.container = nullptr;
}

// The key is taken by reference and reset to -1 even when the pockets are gone, because the Init
// stages register a new observer only while their key is negative.
void TutorialLevelMan::StopWatchingAdded(int& key, const char* item) {
    if (ItemContainer* pockets = PlayersContainer(); pockets && key >= 0)
        pockets->UnRegisterObservingItemsAdded(item, key);
    key = -1;
}

void TutorialLevelMan::ClearArrowTarget() {
    if (ObjectiveArrowMan* arrow = ObjectiveArrow.Get()) arrow->TutorialTarget = nullptr;
}

void TutorialLevelMan::OpenYardHole() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    const auto* hole = GetObject<engine::GameObject>(Obj::Hole);
    // Everything is checked before the first tile changes, so a missing object or floor leaves
    // both floors as they were and not half dug.
    if (!world || !hole || !m_prison_floor || !m_underground_floor) {
        engine::Log::Error("the yard's hole cannot be opened (no hole or floors): the tunnel is closed",
                           kLog);
        return;
    }
    const GameFloor::TileIndex t = world->WorldPointToTileIndex(hole->GetTransform()->GetPosition());
    bool rock = false;
    // This preparatory dig is needed only where the underground tile can't be walked on yet. The
    // two digs below it run in either case.
    if (!m_underground_floor->IsTileWalkable(t))
        m_underground_floor->DigIntoTile(t, 0, AlterTileHealthEnum::ATH_Set, DigDirection::Floor, false,
                                         rock);
    m_prison_floor->DigIntoTile(t, 0, AlterTileHealthEnum::ATH_Set, DigDirection::Down, false, rock);
    m_underground_floor->DigIntoTile(t, 0, AlterTileHealthEnum::ATH_Set, DigDirection::NoDirectionJustDigIt,
                                     false, rock);
    // The same tile gets a way up from below and a way down from above. GoToHole later removes the
    // up points once he is in the tunnel, and LeaveHole removes the down points once he has
    // climbed out.
    m_underground_floor->AddUpTransitionPoint(t, GameFloor::TransitionFlagsEnum::Normal);
    m_prison_floor->AddDownTransitionPoint(t, GameFloor::TransitionFlagsEnum::Normal);
}

// ---------------------------------------------------------------- stages 23 to 30: crafting

void TutorialLevelMan::OpenPauseMenuInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    RegisterFirstUnderUIRoot(Obj::PauseMenu, "MainPauseMenuPanel");
    if (!HasObject(Obj::PauseButton)) {
        if (VirtualInputs* controls = VirtualInputs::Instance()) {
            if (engine::Transform* button = controls->GetTransform()->Find("Layout/HudButtons/Pause"))
                AddObject(Obj::PauseButton, button->GetGameObject());
        }
    }
    if (IsControllerOrFireTV() && HasObject(Obj::PauseButton))
        TapDemo(GetObject<engine::GameObject>(Obj::PauseButton));
    panel->ShowText(m_openPauseMenuKey);
    m_stage = Stage::OpenPauseMenu;
}

// Waits until the menu is open, then clears the text and the demonstration before the craft tab
// lesson puts up its own.
void TutorialLevelMan::OpenPauseMenu() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel || !Showing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu))) return;
    panel->Hide();
    TouchControlTutorialMan::StopTutorial();
    m_stage = Stage::OpenCraftPanelInit;
}

void TutorialLevelMan::OpenCraftPanelInit() {
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!upper) return;
    if (!HasObject(Obj::CraftPanel)) AddObject(Obj::CraftPanel, FirstUnderRoot<CraftDialogView>());
    // The player may already have the craft tab open, for instance when the menu opens on it. The
    // instruction to open it is then skipped.
    if (Showing(GetObject<CraftDialogView>(Obj::CraftPanel))) {
        m_stage = Stage::CraftingInit;
        return;
    }
    if (IsControllerOrFireTV()) {
        if (const auto* menu = GetObject<MainPauseMenuPanel>(Obj::PauseMenu))
            TapDemo(menu->GetButtonItem(MainPauseMenuPanel::EPanelType::Crafting));
    }
    upper->ShowText(m_openCraftTabKey);
    m_stage = Stage::OpenCraftPanel;
}

void TutorialLevelMan::OpenCraftPanel() {
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!upper) return;
    if (Showing(GetObject<CraftDialogView>(Obj::CraftPanel))) {
        upper->Hide();
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::CraftingInit;
    }
    // Tested after the craft panel, so a closed pause menu wins: even if the craft panel reports
    // showing in the same frame, the lesson goes back to opening the menu.
    if (!Showing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu))) {
        upper->Hide();
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::OpenPauseMenuInit;
    }
}

// Prepares the craft lesson each time the dialog is opened. The button is searched for only until
// it is registered, and the first one whose object name contains "Craft" is taken.
void TutorialLevelMan::CraftingInit() {
    auto* dialog = GetObject<CraftDialogView>(Obj::CraftPanel);
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!dialog || !upper) return;
    if (!HasObject(Obj::CraftButton)) {
        std::vector<engine::UIButton*> buttons;
        dialog->GetGameObject()->GetComponentsInChildren<engine::UIButton>(buttons, true);
        for (engine::UIButton* b : buttons) {
            if (b->GetGameObject()->GetName().find("Craft") != std::string::npos) {
                AddObject(Obj::CraftButton, b->GetGameObject());
                break;
            }
        }
    }
    upper->ShowText(m_craftKey);
    Watch(ContainerOf(dialog), m_craftWatch);
    // No item count is -1, so the first Crafting frame is sure to show a drag or the final
    // instruction.
    m_previous_selection = -1;
    m_stage = Stage::Crafting;
}

void TutorialLevelMan::Crafting() {
    auto* dialog = GetObject<CraftDialogView>(Obj::CraftPanel);
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!dialog || !upper) return;
    ItemContainer* pockets = PlayersContainer();
    // Success is tested before the ingredients and before the dialog's visibility. The order
    // matters because the lookup for "Sock" goes by contained text and would also match "Sock
    // Mace"; with the finished mace in the pockets the code never gets that far.
    if (pockets && pockets->GetItemCount(kSockMace) > 0) {
        upper->Hide();
        TouchControlTutorialMan::StopTutorial();
        m_previous_selection = -1;
        m_stage = Stage::ClosePauseMenuInit;
        // The mace is registered so that WeaponOnFloorInit can point at it if the player later
        // drops it.
        if (!HasObject(Obj::SockMace)) AddObject(Obj::SockMace, pockets->GetFirstItemViaSubString(kSockMace));
        return;
    }
    if (dialog->IsShowing()) {
        const int count = ItemsIn(dialog);
        // Work is done only when the number of items in the dialog has changed or a refresh was
        // asked for. Without this the demonstration would be restarted every frame.
        if (count == m_previous_selection && !m_bRefreshTouchTutorial) return;
        const int sock = PlayersIndexOf("Sock");
        const int soap = PlayersIndexOf("Bar Of Soap");
        // With neither ingredient left in the pockets, both are taken to be in the dialog, and the
        // lesson moves on to the craft button.
        if (sock < 0 && soap < 0) {
            if (IsControllerOrFireTV() && HasObject(Obj::CraftButton))
                TapDemo(GetObject<engine::GameObject>(Obj::CraftButton));
            upper->ShowText(m_craftCompleteKey);
        } else if (IsControllerOrFireTV()) {
            // Picks the ingredient in the lower slot, with -1 meaning absent. Sock at 2 and soap
            // at 4 gives the sock; sock at -1 and soap at 0 gives the soap; sock at 3 and soap at
            // -1 gives the sock.
            const bool sockNext = sock >= 0 && (soap < 0 || sock < soap);
            Drag(GetItemPosition(sockNext ? "Sock" : "Bar Of Soap"), dialog->GetFirstFreeSlot());
        }
        m_previous_selection = count;
        return;
    }
    // The dialog was closed before the mace was made. The watch ends, and the lesson resumes at
    // the craft tab if the pause menu is still open, otherwise at opening the menu. CraftingInit
    // sets up the watch again.
    upper->Hide();
    TouchControlTutorialMan::StopTutorial();
    m_previous_selection = -1;
    Unwatch(m_craftWatch);
    m_stage = Showing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu)) ? Stage::OpenCraftPanelInit
                                                                     : Stage::OpenPauseMenuInit;
}

void TutorialLevelMan::ClosePauseMenuInit() {
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!upper) return;
    upper->ShowText(m_closePauseMenuKey);
    if (IsControllerOrFireTV() && HasObject(Obj::PauseButton))
        TapDemo(GetObject<engine::GameObject>(Obj::PauseButton));
    m_stage = Stage::ClosePauseMenu;
}

// Also goes on when no pause menu is registered, since an absent panel counts as closed.
void TutorialLevelMan::ClosePauseMenu() {
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!upper || Showing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu))) return;
    upper->Hide();
    TouchControlTutorialMan::StopTutorial();
    m_stage = Stage::EquipWeaponInit;
}

// ---------------------------------------------------------------- stages 31 to 38: the guard

void TutorialLevelMan::EquipWeaponInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    panel->ShowPanel(Page::EquipSockMace);
    if (!IsControllerOrFireTV()) {
        UIInventoryView* bar = PlayersBar();
        Drag(GetItemPosition(kSockMace), bar ? CellObject(bar->WeaponSlot.Get()) : nullptr);
    }
    m_stage = Stage::EquipWeapon;
}

// Without a weapon this stage decides between waiting, showing the drag again and sending the
// player to the mace on the floor. With one, it opens the way to the guard and starts the fight.
void TutorialLevelMan::EquipWeapon() {
    TutorialLevelInfoPanel* panel = MainPanel();
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!panel || !upper) return;
    const bool tvBox = TvBox();
    const bool menuShowing = Showing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu));
    if (!PlayerHasWeapon()) {
        // On a TV box the instruction depends on the pause menu, so the two panels swap as the
        // menu opens and closes.
        if (tvBox) {
            if (menuShowing) {
                panel->Hide();
                upper->ShowText(m_EqupiSockMaceInMenu);
            } else {
                upper->Hide();
                panel->ShowPanel(Page::EquipSockMace);
            }
        }
        const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
        // While some panel holds the input, the demonstration is stopped and the stage stays where
        // it is. Once the game has the input back, the checks below can start the demonstration
        // again.
        if (panels && !panels->IsGameInputActive()) {
            if (TouchControlTutorialMan::IsPlaying()) TouchControlTutorialMan::StopTutorial();
            return;
        }
        ItemContainer* pockets = PlayersContainer();
        // The mace is still in the pockets. The stage keeps waiting on a TV box, or while the
        // demonstration plays and no refresh is due; otherwise the Init stage runs again to
        // restart it.
        if (pockets && pockets->GetItemCount(kSockMace) > 0) {
            if (tvBox || (TouchControlTutorialMan::IsPlaying() && !m_bRefreshTouchTutorial)) return;
            m_stage = Stage::EquipWeaponInit;
            return;
        }
        // Neither equipped nor in the pockets, so the mace is treated as dropped.
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::WeaponOnFloorInit;
        return;
    }
    if (tvBox && menuShowing) {
        upper->ShowText(m_closePauseMenuKey);
        return;
    }
    TouchControlTutorialMan::StopTutorial();
    m_previous_selection = -1;
    const Loc where = Location();
    // Recording the location here gives DoorRuleA its starting point: the next change to Hallway
    // then counts as an entry and locks the cell behind him.
    if (where == Loc::InmateCell || where == Loc::LOST) {
        SetCellDoorsOpen(true);
        currentLocation = where;
    }
    panel->ShowText(m_FightGuardKey);
    if (auto* fighter = GetObject<engine::GameObject>(Obj::TutorialFighter))
        SetHightlightTarget(fighter->GetTransform(), Btn::B, Btn::X);
    upper->Hide();
    m_stage = Stage::AttackGuard;
}

void TutorialLevelMan::WeaponOnFloorInit() {
    TouchControlTutorialMan::StopTutorial();
    if (auto* mace = GetObject<engine::GameObject>(Obj::SockMace))
        SetHightlightTarget(mace->GetTransform(), Btn::B, Btn::X);
    // The key test keeps a second visit from registering another observer and losing the first
    // key. The stage that follows is ended by the callback, PickedUp_sockmace.
    if (ItemContainer* pockets = PlayersContainer(); pockets && m_sockMaceKey < 0) {
        m_sockMaceKey = pockets->RegisterObservingItemsAdded(
            kSockMace, [this](const std::string& item, ItemContainer* c) { PickedUp_sockmace(item, c); });
    }
    m_stage = Stage::WeaponOnFloor;
}

// Called when a sock mace enters the pockets. One pickup is enough, so the observer is removed at
// once and its key freed for another drop.
void TutorialLevelMan::PickedUp_sockmace(const std::string&, ItemContainer*) {
    m_stage = Stage::EquipWeaponInit;
    StopWatchingAdded(m_sockMaceKey, kSockMace);
}

// The weapon test comes last and wins: a player who reaches the hallway unarmed goes back to
// equipping.
void TutorialLevelMan::ExitDoor() {
    if (Location() == Loc::Hallway) m_stage = Stage::AttackGuard;
    if (!PlayerHasWeapon()) m_stage = Stage::EquipWeaponInit;
}

void TutorialLevelMan::AttackGuard() {
    DoorRuleA();
    if (!PlayerHasWeapon()) m_stage = Stage::EquipWeaponInit;
    auto* fighter = GetObject<engine::GameObject>(Obj::TutorialFighter);
    const Character* guard = fighter ? fighter->GetComponent<Character>() : nullptr;
    // Checked after the weapon, so a knocked out guard decides the stage. If the weapon is gone in
    // the same frame, the lesson still goes on to looting.
    if (guard && guard->isKnockedOut) {
        if (TutorialLevelInfoPanel* panel = MainPanel()) panel->Hide();
        RemoveHighlight();
        m_stage = Stage::LootGuard;
    }
}

void TutorialLevelMan::LootGuard() {
    DoorRuleB();
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    // The highlight doubles as the mark that the instruction is up. AttackGuard and this stage
    // both remove it on leaving, so every new entry shows the text and the prompt afresh.
    if (!HighlightShowing()) {
        panel->ShowText(m_LootGuardKey);
        if (auto* fighter = GetObject<engine::GameObject>(Obj::TutorialFighter))
            SetHightlightTarget(fighter->GetTransform(), Btn::A, Btn::none);
    }
    auto* loot = GetObject<UIInventoryView>(Obj::AILootUIView);
    if (!Showing(loot)) return;
    panel->Hide();
    RemoveHighlight();
    // The watch is set before StealOutfit runs, so changes in the guard's container are reported
    // from the moment his view is open.
    Watch(ContainerOf(loot), m_lootWatch);
    m_stage = Stage::StealOutfit;
}

// While the loot view is open, guides the drag of the outfit and then the closing of the view.
// Once it is closed, the guard's own state decides: undressed means success, otherwise the lesson
// returns to LootGuard.
void TutorialLevelMan::StealOutfit() {
    DoorRuleB();
    auto* loot = GetObject<UIInventoryView>(Obj::AILootUIView);
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!loot || !upper) return;
    if (loot->IsShowing()) {
        const int count = ItemsIn(loot);
        // The count is that of the loot view. Every way into this stage leaves
        // m_previous_selection at -1, so the first frame gets past this test.
        if (count == m_previous_selection && !m_bRefreshTouchTutorial) return;
        m_previous_selection = count;
        if (PlayersIndexOf(kGuardsOutfit) >= 0) {
            if (IsControllerOrFireTV()) {
                if (engine::Transform* cross = loot->GetTransform()->Find("CrossButton"))
                    TapDemo(cross->GetGameObject());
            }
            upper->ShowText(m_closeGuardKey);
        } else {
            upper->ShowText(m_LootGuardKey2);
            if (IsControllerOrFireTV()) {
                engine::GameObject* from = nullptr;
                const ItemInventory* items = loot->GetItemInventory();
                const int at = items ? items->GetItemIndexFromName(kGuardsOutfit) : -1;
                // The outfit may lie in an ordinary slot or still be worn. The worn slot is used
                // only when the index lookup fails and the item there has exactly the outfit's
                // name; otherwise the source stays null and Drag does nothing.
                if (at >= 0) {
                    from = CellObject(loot->GetInventorySlotByIndex(at));
                } else if (UIInventoryItem* outfit = loot->OutfitSlot.Get()) {
                    const ItemObject* worn = outfit->GetItemObject();
                    if (worn && worn->GetGameObject()->GetName() == kGuardsOutfit)
                        from = outfit->GetGameObject();
                }
                UIInventoryView* bar = PlayersBar();
                Drag(from, bar ? bar->GetFirstFreeSlot() : nullptr);
            }
        }
        return;
    }
    upper->Hide();
    TouchControlTutorialMan::StopTutorial();
    m_previous_selection = -1;
    Unwatch(m_lootWatch);
    auto* fighter = GetObject<engine::GameObject>(Obj::TutorialFighter);
    const Character* guard = fighter ? fighter->GetComponent<Character>() : nullptr;
    // Success is read from the guard and not from the player's pockets. OpenPauseMenu2 checks the
    // pockets afterwards and sends the player back if the outfit isn't there.
    if (guard && guard->currentOutfit == Character::eOutfit::None) {
        // Kept for OutfitOnFloorInit, which highlights this very object when the outfit lies on
        // the floor.
        if (!HasObject(Obj::GuardOutfit)) {
            if (ItemContainer* pockets = PlayersContainer())
                AddObject(Obj::GuardOutfit, pockets->GetFirstItemViaSubString(kGuardsOutfit));
        }
        m_stage = Stage::OpenPauseMenu2Init;
    } else {
        m_stage = Stage::LootGuard;
    }
}

// ---------------------------------------------------------------- stages 39 to 47: the disguise

void TutorialLevelMan::OpenPauseMenu2Init() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    panel->ShowText(m_openPauseMenu2Key);
    if (IsControllerOrFireTV() && HasObject(Obj::PauseButton))
        TapDemo(GetObject<engine::GameObject>(Obj::PauseButton));
    m_stage = Stage::OpenPauseMenu2;
}

void TutorialLevelMan::OpenPauseMenu2() {
    DoorRuleB();
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    if (Showing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu))) {
        panel->Hide();
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::OpenProfilePanelInit;
    }
    // Runs even when the menu has just opened and overrides that change: without the outfit in his
    // pockets there is nothing to equip, so the player returns to the guard.
    ItemContainer* pockets = PlayersContainer();
    if (!pockets || pockets->GetItemCount(kGuardsOutfit) == 0) {
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::LootGuard;
    }
}

void TutorialLevelMan::OpenProfilePanelInit() {
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!upper) return;
    if (!HasObject(Obj::ProfilePanel)) AddObject(Obj::ProfilePanel, FirstUnderRoot<PausePlayerPanel>());
    // Reset before either exit, so that EquipOutfit shows its instruction on its first frame,
    // whether the panel was already open or is opened in the next stage.
    m_previous_selection = -1;
    if (Showing(GetObject<PausePlayerPanel>(Obj::ProfilePanel))) {
        m_stage = Stage::EquipOutfit;
        return;
    }
    upper->ShowText(m_openProfileTabKey);
    if (IsControllerOrFireTV()) {
        if (const auto* menu = GetObject<MainPauseMenuPanel>(Obj::PauseMenu))
            TapDemo(menu->GetButtonItem(MainPauseMenuPanel::EPanelType::Profile));
    }
    m_stage = Stage::OpenProfilePanel;
}

void TutorialLevelMan::OpenProfilePanel() {
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!upper) return;
    if (Showing(GetObject<PausePlayerPanel>(Obj::ProfilePanel))) {
        upper->Hide();
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::EquipOutfit;
    }
    // A closed pause menu wins over the profile panel test above and restarts the lesson at
    // opening the menu.
    if (!Showing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu))) {
        upper->Hide();
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::OpenPauseMenu2Init;
    }
}

// Shows the drag onto the outfit slot, or the request to close the menu once the guard's outfit is
// on. It ends only after the profile panel has closed.
void TutorialLevelMan::EquipOutfit() {
    auto* profile = GetObject<PausePlayerPanel>(Obj::ProfilePanel);
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!profile || !upper) return;
    const ItemInventory* items = PlayersItems();
    const int count = items ? items->GetItemCount() : 0;
    if (count != m_previous_selection || m_bRefreshTouchTutorial) {
        m_previous_selection = count;
        if (WearsGuardOutfit()) {
            upper->ShowText(m_closePauseMenu2Key);
            if (HasObject(Obj::PauseButton)) TapDemo(GetObject<engine::GameObject>(Obj::PauseButton));
        } else {
            upper->ShowText(m_equipOutfitKey);
            Drag(GetItemPosition(kGuardsOutfit), CellObject(profile->OutfitSlot.Get()));
        }
    }
    if (profile->IsShowing()) return;
    m_previous_selection = -1;
    TutorialStage next = Stage::OpenProfilePanelInit;
    if (WearsGuardOutfit()) {
        // Dressed, but the pause menu is still open on another tab. The stage waits here, and
        // because the remembered count is now -1 the closing instruction is shown again on the
        // next frame.
        if (Showing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu))) return;
        next = Stage::DropOutfit;
    }
    // If he closed the panel without the outfit on, next is still OpenProfilePanelInit. Should the
    // whole menu be closed, OpenProfilePanel then falls back to opening it.
    upper->Hide();
    TouchControlTutorialMan::StopTutorial();
    m_stage = next;
}

void TutorialLevelMan::OutfitOnFloorInit() {
    TouchControlTutorialMan::StopTutorial();
    if (auto* outfit = GetObject<engine::GameObject>(Obj::GuardOutfit))
        SetHightlightTarget(outfit->GetTransform(), Btn::B, Btn::none);
    // Registers once, as for the sock mace; PickedUp_guardoutfit removes the observer and leads
    // back to the pause menu lesson.
    if (ItemContainer* pockets = PlayersContainer(); pockets && m_guardOutfitKey < 0) {
        m_guardOutfitKey = pockets->RegisterObservingItemsAdded(
            kGuardsOutfit,
            [this](const std::string& item, ItemContainer* c) { PickedUp_guardoutfit(item, c); });
    }
    m_stage = Stage::OutfitOnFloor;
}

void TutorialLevelMan::PickedUp_guardoutfit(const std::string&, ItemContainer*) {
    StopWatchingAdded(m_guardOutfitKey, kGuardsOutfit);
    m_stage = Stage::OpenPauseMenu2Init;
}

// Permits dropping only as long as the inmate's outfit has to go. The permission is a static flag,
// so both ways out of the stage shown here switch it off again.
void TutorialLevelMan::DropOutfit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    const ItemInventory* items = PlayersItems();
    const int count = items ? items->GetItemCount() : 0;
    if (count != m_previous_selection || m_bRefreshTouchTutorial) {
        m_previous_selection = count;
        const int at = PlayersIndexOf(kInmatesOutfit);
        // The old outfit is no longer in the pockets. Dropping is forbidden again, and the outer
        // doors open so that the hole can be reached.
        if (at < 0) {
            panel->Hide();
            TouchControlTutorialMan::StopTutorial();
            m_previous_selection = -1;
            m_bCanDropItems = false;
            if (DoorManager* doors = DoorManager::GetInstance()) doors->UnlockOuterDoors();
            m_stage = Stage::GoToHole;
        } else {
            m_bCanDropItems = true;
            panel->ShowText(m_dropOutfitKey);
            UIInventoryView* bar = PlayersBar();
            UIInventoryItem* cell =
                bar && IsControllerOrFireTV() ? bar->GetInventorySlotByIndex(at) : nullptr;
            if (cell) DropDemo(*cell);
        }
    }
    // Comes after the count check and overrides it: a player who has taken off the guard's outfit
    // must put it on again, even if the inmate's outfit was dropped in the same frame.
    if (!WearsGuardOutfit()) {
        m_bCanDropItems = false;
        m_stage = Stage::EquipOutfit;
    }
}

void TutorialLevelMan::DropDemo(UIInventoryItem& cell) {
    const engine::Vector3 from = cell.GetTransform()->GetPosition();
    float height = 0.0f;
    if (const auto* widget = cell.GetGameObject()->GetComponentInChildren<engine::UIWidget>(true)) {
        engine::Vector3 corners[4];
        widget->GetWorldCorners(corners);
        // The height is the spread of the four corners' y values, whatever their order. With y
        // values 1.0, 1.4, 1.4 and 1.0 it is 0.4, so a cell at y 1.2 gives a drag ending at 1.6.
        // With no widget the height stays 0 and both ends coincide.
        float low = corners[0].y, high = corners[0].y;
        for (const engine::Vector3& c : corners) {
            low = std::min(low, c.y);
            high = std::max(high, c.y);
        }
        height = high - low;
    }
    const engine::Vector3 to = from + engine::Vector3{0.0f, height, 0.0f};
    std::vector<engine::UI2DSprite*> pictures;
    if (cell.GetImage()) pictures.push_back(cell.GetImage());
    TouchControlTutorialMan::StartControlTutorial(TouchControlTutorialMan::TouchControlEnum::Drag, {from, to},
                                                  pictures, false);
}

void TutorialLevelMan::GoToHole() {
    TutorialLevelInfoPanel* panel = MainPanel();
    auto* hole = GetObject<engine::GameObject>(Obj::Hole);
    if (!panel) return;
    if (!HighlightShowing()) {
        panel->ShowText(m_GoToHoleKey);
        if (hole) SetHightlightTarget(hole->GetTransform(), Btn::none, Btn::none);
    }
    // Set only when empty, so the arrow keeps its target from frame to frame and regains it after
    // it has been cleared.
    if (ObjectiveArrowMan* arrow = ObjectiveArrow.Get(); arrow && !arrow->TutorialTarget)
        arrow->TutorialTarget = hole;
    DoorRuleC();
    // Losing the disguise sends him back to EquipOutfit, unless he has already reached floor 0,
    // which is tested below and wins.
    if (!WearsGuardOutfit()) m_stage = Stage::EquipOutfit;
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (world && world->uCurrentFloorIndex == 0) {
        panel->Hide();
        RemoveHighlight();
        ClearArrowTarget();
        // With the way up removed he can't return through the yard's hole. It also means that a
        // valid up point seen later by DigUp is one made since.
        if (m_underground_floor) m_underground_floor->RemoveAllUpTransitionPoints();
        m_stage = Stage::PickUpShovelInit;
    }
}

// ---------------------------------------------------------------- stages 48 to 54: the tunnel

void TutorialLevelMan::PickUpShovelInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    panel->ShowText(m_ShovelKey);
    if (auto* shovel = GetObject<engine::GameObject>(Obj::Shovel))
        SetHightlightTarget(shovel->GetTransform(), Btn::B, Btn::X);
    m_stage = Stage::PickUpShovel;
}

// Looks only at the pockets, so the stage ends at once if the player already carries the shovel.
void TutorialLevelMan::PickUpShovel() {
    ItemContainer* pockets = PlayersContainer();
    if (!pockets || pockets->GetItemCount(kShovel) < 1) return;
    if (TutorialLevelInfoPanel* panel = MainPanel()) panel->Hide();
    RemoveHighlight();
    m_stage = Stage::EquipShovelInit;
}

// Run again whenever the shovel is put away during DigForward or a refresh is asked for, so it
// sets up the prompt from scratch.
void TutorialLevelMan::EquipShovelInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    RemoveHighlight();
    if (IsControllerOrFireTV()) TapDemo(GetItemPosition(kShovel));
    panel->ShowPanel(Page::EquipShovel);
    m_stage = Stage::EquipShovel;
}

void TutorialLevelMan::EquipShovel() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    // Possession is tested before equipping: having something equipped counts only while the
    // shovel is in the inventory. A missing shovel leads back to picking it up.
    if (PlayersIndexOf(kShovel) < 0) {
        panel->Hide();
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::PickUpShovelInit;
    } else if (PlayerEquipped()) {
        TouchControlTutorialMan::StopTutorial();
        if (engine::GameObject* spot = GetTiledObject(kDigUpLocation))
            SetHightlightTarget(spot->GetTransform(), Btn::B, Btn::X);
        m_ActionDiggingDone = false;
        m_stage = Stage::DigForward;
    }
    // Placed last so that a refresh overrides the choice above. The Init stage shows its prompt
    // again, and the next pass through this stage repeats the tests.
    if (m_bRefreshTouchTutorial) m_stage = Stage::EquipShovelInit;
}

void TutorialLevelMan::DigForward() {
    if (!m_ActionDiggingDone && DiggingStarted()) {
        RemoveHighlight();
        m_ActionDiggingDone = true;
    }
    // Soil in the pockets is the sign that the forward dig has succeeded. The signal is consumed
    // here, and m_ActionDiggingDone is cleared so that DigUp can detect the start of its own dig.
    if (m_bSoilAdded) {
        if (TutorialLevelInfoPanel* panel = MainPanel()) panel->ShowText(m_DigUpKey);
        engine::GameObject* spot = GetTiledObject(kDigUpLocation);
        if (spot) SetHightlightTarget(spot->GetTransform(), Btn::B, Btn::X);
        if (!HasObject(Obj::DigUpX)) MarkDigUpSpot(spot);
        m_ActionDiggingDone = false;
        m_bSoilAdded = false;
        m_stage = Stage::DigUp;
    }
    // Last, so an empty hand wins over the step to DigUp.
    if (!PlayerEquipped()) m_stage = Stage::EquipShovelInit;
}

// Reuses the marker from the desk lesson. Nothing is registered if a part is missing, and since
// DigForward calls this only while DigUpX is absent, a completed move isn't repeated.
void TutorialLevelMan::MarkDigUpSpot(engine::GameObject* spot) {
    auto* marker = GetObject<engine::BoxCollider2D>(Obj::DeskPlacement);
    engine::GameObject* x = marker ? marker->GetGameObject() : nullptr;
    if (!x || !spot || !m_underground_floor) return;
    if (engine::GameObject* objects = m_underground_floor->ObjectsLayer.Get())
        x->GetTransform()->SetParent(objects->GetTransform());
    // Set after the change of parent, so the marker ends on the spot whatever the new parent did
    // to its placement.
    x->GetTransform()->SetPosition(spot->GetTransform()->GetPosition());
    auto* renderer = x->GetComponent<engine::Renderer>();
    if (renderer) renderer->SetSortingLayerName("Underground");
    x->SetActive(true);
    // Both the object and its renderer are switched on, since either one being off would keep the
    // X hidden. Its first child is switched off.
    if (renderer) renderer->SetEnabled(true);
    if (x->GetTransform()->GetChildCount() > 0)
        x->GetTransform()->GetChild(0)->GetGameObject()->SetActive(false);
    AddObject(Obj::DigUpX, x);
}

// Polls for the result of the dig and not for the action: the stage ends when the spot's tile has
// a valid way up.
void TutorialLevelMan::DigUp() {
    if (!m_ActionDiggingDone && DiggingStarted()) {
        RemoveHighlight();
        m_ActionDiggingDone = true;
    }
    engine::GameObject* spot = GetTiledObject(kDigUpLocation);
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!spot || !world || !m_underground_floor) return;
    const engine::Vector2 tile = world->WorldPointToTileIndex(spot->GetTransform()->GetPosition());
    // The conversion to whole numbers drops any fraction toward zero, so 12.0 becomes column 12.
    const GameFloor::TileIndex at{static_cast<int>(tile.x), static_cast<int>(tile.y)};
    if (!m_underground_floor->IsValidTransitionPoint(at, TransitionDirection::Up)) return;
    if (TutorialLevelInfoPanel* panel = MainPanel()) panel->ShowText(m_LeaveHole);
    TouchControlTutorialMan::StopTutorial();
    SetHightlightTarget(spot->GetTransform(), Btn::none, Btn::none);
    m_stage = Stage::LeaveHole;
}

void TutorialLevelMan::LeaveHole() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    // Waits for the prison floor's own index, so being on any other floor keeps the stage going.
    if (!world || !m_prison_floor || world->uCurrentFloorIndex != m_prison_floor->m_GeneralLayerIndex) return;
    // Taken away only after he is up, so he can't go back down into the tunnel during the escape.
    m_prison_floor->RemoveAllDownTransitionPoints();
    if (TutorialLevelInfoPanel* panel = MainPanel()) panel->ShowText(m_EscapeKey);
    RemoveHighlight();
    TouchControlTutorialMan::StopTutorial();
    ClearArrowTarget();
    m_stage = Stage::Escape;
}
