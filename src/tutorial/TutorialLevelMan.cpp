// The tutorial prison's stage machine: its start, the per-frame driver, the helpers the stages
// share and the end of the lesson.
#include "tutorial/TutorialLevelMan.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"
#include "framework/LoadingManager.h"
#include "frontend/LoadingScreen.h"
#include "hud/BuyTab.h"
#include "hud/InformationTicker.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/ObjectiveArrowMan.h"
#include "hud/UIDeskController.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIInventoryView.h"
#include "hud/UIPlayerStats.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/MessageBox.h"
#include "input_ui/MessageBoxButtons.h"
#include "input_ui/TabbedParentPanel.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "items/CraftedItemTracking.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/StatSystem.h"
#include "regime/ActivityInfo.h"
#include "regime/GuardTowersManager.h"
#include "regime/ObjectInteraction.h"
#include "regime/VentCover.h"
#include "regime/WorldTime.h"
#include "tutorial/TouchControlTutorialMan.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "world/CameraFade.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapData.h"
#include "world/MapMaterials.h"
#include "world/MapsConfiguration.h"

// Steps a lesson through an ordered set of stages, one handler per frame. Update waits for loading
// to end, runs StartLevel once, then calls RunStage each frame. Many stages come as a pair: an
// Init handler puts up the text, highlight or hand, and the next one polls the world until the
// player has done it or has to be sent back. The handlers share m_stage, the object registry
// m_objects, flags set by inventory callbacks, and m_previous_selection, which tells whether a
// view has changed. The container callbacks capture this object, so OnDestroy takes them off
// again.
ENGINE_REGISTER_COMPONENT(TutorialLevelMan)

namespace {
constexpr const char* kLog = "TutorialLevelMan";
constexpr const char* kHudTemplate = "Prefabs/TutorialLevel/TutorialHUD";
constexpr const char* kHighlightTemplate = "Prefabs/TutorialLevel/ArrowHighlight";
constexpr const char* kBoardTemplate = "Prefabs/TutorialLevel/TutorialBlockingPanel";
// The statistic of the prisons whose lesson was finished.
constexpr int kTutorialDoneStat = 1015;

using Stage = TutorialLevelMan::TutorialStage;
using Obj = TutorialLevelMan::TutorialObjects;
using Btn = WorldButtonHighlight::Button;
using Loc = TutorialLocation::Location;

engine::Transform* FirstUIRoot() {
    const std::vector<engine::UIRoot*>& roots = engine::UIRoot::GetAll();
    return roots.empty() ? nullptr : roots.front()->GetTransform();
}

// Logs a missing template and returns null, so a caller has to test the result and nothing else.
engine::GameObject* FromTemplate(const char* path, engine::Transform* parent) {
    const auto* t = engine::Resources::Load<engine::Template>(path);
    if (!t) {
        engine::Log::Error(std::string("the template \"") + path + "\" is missing", kLog);
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = parent;
    return engine::Instantiate(t, options);
}

// The first T below the first UI root, inactive ones included; with a name, the first on an object
// of that name.
template <typename T>
T* UnderUIRoot(const char* objectName = nullptr) {
    engine::Transform* root = FirstUIRoot();
    if (!root) return nullptr;
    std::vector<T*> found;
    root->GetGameObject()->GetComponentsInChildren<T>(found, true);
    for (T* t : found) {
        if (!objectName || t->GetGameObject()->GetName() == objectName) return t;
    }
    return nullptr;
}

// Three-entry set: the controller entry is the default key with "_Controller".
TutorialLevelMan::Keys Set3(const std::string& key, const std::string& touch = "") {
    // An entry left empty makes ChooseKey fall back to entry 0. Set3("Text.Dream.TutCraft") gives
    // that key, an empty touch entry and "Text.Dream.TutCraft_Controller", so touch players read
    // the same text as those with on-screen buttons.
    return {key, touch, key + "_Controller"};
}

bool PanelShowing(const BasePanel* panel) {
    return panel && panel->IsShowing();
}

}  // namespace

bool TutorialLevelMan::m_bCanDropItems = false;
// Raised by MoveDesk; lowered when the desk lies on its spot or the player is on the vent floor.
bool TutorialLevelMan::s_bIsAtMoveDeskStage = false;
engine::Vector3 TutorialLevelMan::s_vDeskTargetPosition{};
// Shared by all instances and filled through AddItem; the lesson looks up its vents, shovel and
// brace point here by name.
std::map<std::string, engine::Ref<engine::GameObject>> TutorialLevelMan::m_tiled_objects;
TutorialLevelMan* TutorialLevelMan::s_Instance = nullptr;

// Entries are indexed by control type: 0 on-screen buttons, 1 touch, 2 controller. The two-entry
// sets such as m_GoToHoleKey leave touch empty and have no entry 2, so ChooseKey answers entry 0
// for each type.
TutorialLevelMan::TutorialLevelMan()
    : m_openDeskKey(Set3("Text.Dream.Tut2", "Dream.Text.TouchMoveToDesk")),
      m_collectItemsKey(Set3("Text.Dream.TutCollectItems")),
      m_closeDeskKey(Set3("Text.Dream.TutCloseDesk")),
      m_pickUpDeskKey(Set3("Text.Dream.Tut3", "Dream.Text.TouchPickUpDesk")),
      m_standOnDeskKey(Set3("Text.Dream.TutClimbOnDesk", "Dream.Text.TouchClimbOnDesk")),
      m_selectScrewdriver(Set3("Text.Dream.TutSelecScrewdriver", "Text.Dream.TutSelecScrewdriver")),
      m_ventScrewdriverInfoKey(Set3("Text.Dream.TutScrewdriverVent", "Dream.Text.TouchUseScrewDriverAgain")),
      m_ventsInfoKey(Set3("Text.Dream.TutEnterVentNew", "Dream.Text.TouchNavigateThroughVent")),
      m_dropDownKey(Set3("Text.Dream.EnterInmatesCell", "Dream.Text.TouchEnterCell")),
      m_buyItemsKey(Set3("Text.Dream.TutTalkToInmateNew", "Dream.Text.TouchBuySoap")),
      m_buySoapKey(Set3("Text.Dream.TutBuySoap")),
      m_closeBuyTabKey(Set3("Text.Dream.TutCloseBuyTab")),
      m_openPauseMenuKey(Set3("Text.Dream.TutOpenPauseMenuCraft")),
      m_openCraftTabKey(Set3("Text.Dream.TutOpenCraftTab")),
      m_craftKey(Set3("Text.Dream.TutCraft")),
      m_craftCompleteKey(Set3("Text.Dream.TutCraftOutcome")),
      m_closePauseMenuKey(Set3("Text.Dream.TutClosePauseMenu")),
      m_EqupiSockMaceInMenu({"Text.Dream.TutEquipWeaponInMenu", "Text.Dream.TutEquipWeaponInMenu",
                             "Text.Dream.TutEquipWeaponInMenu"}),
      m_FightGuardKey(Set3("Text.Dream.TutFight", "Dream.Text.TouchAttackGuard")),
      m_LootGuardKey(Set3("Text.Dream.TutStealOutfit1", "Dream.Text.TouchLootGuard")),
      m_LootGuardKey2(Set3("Text.Dream.TutStealOutfit2")),
      m_closeGuardKey(Set3("Text.Dream.TutCloseLootMenu")),
      m_openPauseMenu2Key(Set3("Text.Dream.TutOpenPauseMenuOutfit")),
      m_openProfileTabKey(Set3("Text.Dream.TutOpenProfileTab")),
      m_equipOutfitKey(Set3("Text.Dream.TutEquipOutfit")),
      m_closePauseMenu2Key(Set3("Text.Dream.TutClosePauseMenuOutfit")),
      m_dropOutfitKey(Set3("Text.Dream.TutDropOutfit")),
      m_GoToHoleKey({"Text.Dream.TutWearingGuardOutfitNew", ""}),
      m_ShovelKey(Set3("Text.Dream.TutPickUpShovel", "Dream.Text.TouchEquipShovel")),
      m_DigUpKey(Set3("Text.Dream.TutDigUp", "Dream.Text.TouchDigUp")),
      m_LeaveHole(Set3("Text.Dream.TutLeaveHole", "Dream.Text.TouchEmerge")),
      m_EscapeKey({"Text.Dream.Tut14", ""}) {}

void TutorialLevelMan::DescribeFields(engine::FieldTable<TutorialLevelMan>& f) {
    (void)f;
}

// ---------------------------------------------------------------- queries and registry

bool TutorialLevelMan::IsTutorialLevel() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    return map && map->IsTutorial;
}

// Clears what outlives an instance, apart from s_Instance, which Awake and OnDestroy manage.
void TutorialLevelMan::ResetStatics() {
    m_bCanDropItems = false;
    s_bIsAtMoveDeskStage = false;
    s_vDeskTargetPosition = {};
    m_tiled_objects.clear();
}

void TutorialLevelMan::AddItem(const std::string& key, engine::GameObject* obj) {
    if (key.empty() || !obj) return;
    engine::Ref<engine::GameObject>& slot = m_tiled_objects[key];
    // The first object registered under a name keeps it; later ones are ignored unless the slot's
    // reference is empty.
    if (!slot) slot = obj;
}

engine::GameObject* TutorialLevelMan::GetTiledObject(const std::string& key) {
    // Null both for an unknown name and for an entry whose reference is empty, so callers need one
    // test.
    auto it = m_tiled_objects.find(key);
    return it == m_tiled_objects.end() ? nullptr : it->second.Get();
}

void TutorialLevelMan::ClearItems() {
    m_tiled_objects.clear();
}

bool TutorialLevelMan::HasObject(TutorialObjects key) const {
    auto it = m_objects.find(key);
    // An entry with an empty reference counts as missing, which lets AddObject fill it again.
    return it != m_objects.end() && it->second;
}

void TutorialLevelMan::AddObject(TutorialObjects key, engine::Object* obj) {
    // Null is ignored, so the result of a search can be passed in unchecked; an object already
    // held is not replaced.
    if (!obj || HasObject(key)) return;
    m_objects[key] = obj;
}

// ---------------------------------------------------------------- helpers

void TutorialLevelMan::SetHightlightTarget(engine::Transform* target, Btn button, Btn controllerButton) {
    WorldButtonHighlight* highlight = m_world_highlight.Get();
    // A null target leaves the highlight where it was; use RemoveHighlight to clear it.
    if (!highlight || !target) return;
    // Touch has no buttons to press, so the marker points at the target without naming a button.
    if (TutorialLevelInfoPanel::CurrentControlType() == 1) {
        button = Btn::none;
        controllerButton = Btn::none;
    }
    highlight->SetTarget(target, button, controllerButton);
}

void TutorialLevelMan::RemoveHighlight() {
    if (WorldButtonHighlight* highlight = m_world_highlight.Get()) highlight->RemoveTarget();
}

bool TutorialLevelMan::HighlightShowing() const {
    const WorldButtonHighlight* highlight = m_world_highlight.Get();
    return highlight && highlight->isShowing();
}

bool TutorialLevelMan::IsControllerOrFireTV() {
    const ControllerMapping* mapping = ControllerMapping::instance();
    // Unlike the controller test in CurrentControlType this is also true on a TV box, even with no
    // controller in focus, so the two can disagree there.
    return mapping && (mapping->isControllerFocused() || mapping->isRunningFireTV());
}

engine::GameObject* TutorialLevelMan::GetItemPosition(const std::string& item) const {
    const Player* player = Player::GetInstance();
    if (!player || !player->playersInventory) return nullptr;
    // The bar cell is looked up with the item's index in the pockets, so both must number their
    // slots alike. Null when the item is not carried; TapDemo ignores that.
    const int index = player->playersInventory->GetItemIndexFromName(item);
    const auto* bar = dynamic_cast<const UIInventoryView*>(player->InventoryPanel());
    if (index < 0 || !bar) return nullptr;
    UIInventoryItem* cell = bar->GetInventorySlotByIndex(index);
    return cell ? cell->GetGameObject() : nullptr;
}

void TutorialLevelMan::PlaceItemInWorld(engine::GameObject* item) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!item || !world) return;
    // Read before the item is put in the floor's container and given a new parent, because
    // AlignObjectToTile at the end needs the place where the item stood.
    const engine::Vector3 at = item->GetTransform()->GetPosition();
    auto* renderer = item->GetComponent<engine::Renderer>();
    // The sorting layer's name is what ties an item to its floor; with no floor of that name the
    // item is left alone.
    const std::string layer = renderer ? renderer->GetSortingLayerName() : std::string();
    GameFloor* floor = nullptr;
    for (const auto& f : world->Floors) {
        if (f && f->GetLayerName() == layer) {
            floor = f.get();
            break;
        }
    }
    if (!floor) {
        engine::Log::Warning("no floor for the sorting layer \"" + layer + "\" of " + item->GetName() +
                                 "; it stays where it is",
                             kLog);
        return;
    }
    ItemObject* object = item->GetComponent<ItemObject>();
    if (ItemContainer* floorItems = floor->GetFloorContainer()) {
        // Refused just when the current floor index is 0 or lower and the item is an ItemObject
        // that may not be dropped underground.
        if (world->GetCurrentFloorIndex() > 0 || !object || object->bCanDropUnderground) {
            floorItems->AddItem(item, false, true, true);
        } else {
            MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "text.help.soilfail");
        }
    }
    MapMaterials::SetObjectsMaterial(item, layer, MaterialType::MT_TileOrGameObject, true);
    if (renderer) renderer->SetEnabled(true);
    item->SetActive(true);
    if (engine::GameObject* objects = floor->ObjectsLayer.Get()) {
        item->GetTransform()->SetParent(objects->GetTransform());
        item->SetLayer(objects->GetLayer());
    }
    world->AlignObjectToTile(at, item);
    if (object) object->OnDiscardItem();
}

void TutorialLevelMan::OnInventoryUpdated(engine::GameObject*, bool, ItemContainer*) {
    // The next RunStage may restart its hand demonstration, since the item it points at may have
    // moved to another slot.
    m_bRefreshTouchTutorial = true;
}

void TutorialLevelMan::SoilAdded(const std::string& item, ItemContainer* container) {
    // Soil is taken straight out of the container it arrived in. The item bar is refreshed later
    // by Update, through m_bRefreshInventory, rather than from inside the container's own
    // callback.
    if (item != "Soil" || !container) return;
    container->RemoveItemByName("Soil", false, false);
    m_bSoilAdded = true;
    m_bRefreshInventory = true;
}

TutorialLocation::Location TutorialLevelMan::Location() const {
    const TutorialLocation* tracker = TutorialLocation::Instance();
    return tracker ? tracker->GetLocation() : Loc::LOST;
}

bool TutorialLevelMan::LeftSpotAboveInmate() const {
    // Between areas the location is LOST, and so it is for a moment when he drops through the
    // vent (the vent floor's areas stop touching him as his floor changes): only another area
    // counts as having left the spot.
    const Loc where = Location();
    return where != Loc::VentsAboveInmate && where != Loc::LOST;
}

bool TutorialLevelMan::PlayerStandsOnSomething() const {
    const Player* player = Player::GetInstance();
    return player && player->character && player->character->IsCharacterStandingOnSomething();
}

bool TutorialLevelMan::PlayerCarries() const {
    const Player* player = Player::GetInstance();
    return player && player->character && player->character->isCarryingObject;
}

bool TutorialLevelMan::PlayerEquipped() const {
    const Player* player = Player::GetInstance();
    return player && player->IsEquippedWithItem();
}

bool TutorialLevelMan::ChippingStarted() const {
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    return c && c->characterAnimator && c->characterAnimator->GetBool("StartChipping");
}

bool TutorialLevelMan::VentOpen(const std::string& key) {
    engine::GameObject* go = GetTiledObject(key);
    const VentCover* cover = go ? go->GetComponent<VentCover>() : nullptr;
    // A state other than Normal counts as open; a missing vent or cover counts as closed.
    return cover && cover->GetVentState() != VentCover::VentStateEnum::Normal;
}

ItemContainer* TutorialLevelMan::PlayersContainer() const {
    const Player* player = Player::GetInstance();
    return player && player->character ? player->character->inventory.Get() : nullptr;
}

TutorialLevelInfoPanel* TutorialLevelMan::MainPanel() {
    return GetObject<TutorialLevelInfoPanel>(Obj::TutorialInfoPanel);
}

TutorialLevelInfoPanel* TutorialLevelMan::UpperPanel() {
    return GetObject<TutorialLevelInfoPanel>(Obj::TutorialInfoPanelUI);
}

void TutorialLevelMan::TapDemo(engine::GameObject* target) {
    // Callers pass lookups such as GetItemPosition straight in, so null means no new demonstration
    // and leaves a running one alone.
    if (!target) return;
    TouchControlTutorialMan::StartControlTutorial(TouchControlTutorialMan::TouchControlEnum::QuickTap,
                                                  {target}, {});
}

// ---------------------------------------------------------------- lifecycle

void TutorialLevelMan::Awake() {
    // The newest instance wins. OnDestroy clears s_Instance just when it still points at itself,
    // so the replaced one cannot wipe its successor.
    if (s_Instance && s_Instance != this)
        engine::Log::Warning("a second tutorial stage machine replaces the first", kLog);
    s_Instance = this;
    m_objects.clear();
    // The HUD is made here, before StartLevel searches for the instruction panels. Without them
    // MainPanel and UpperPanel are null, and the stages that need them return early and stay where
    // they are.
    if (engine::Transform* root = FirstUIRoot()) {
        if (engine::GameObject* hud = FromTemplate(kHudTemplate, root)) hud->SetName("TutorialHUD");
    } else {
        engine::Log::Error("no UI root: the tutorial's instruction panels are left out", kLog);
    }
}

void TutorialLevelMan::OnDestroy() {
    UnwatchDeskView();
    if (ItemContainer* pockets = PlayersContainer()) {
        // A negative key means nothing is registered. The callbacks hold this object, so one left
        // behind would run on a destroyed instance.
        if (m_playerSoilKey >= 0) pockets->UnRegisterObservingItemsAdded("Soil", m_playerSoilKey);
        if (m_playerContentsKey >= 0) pockets->UnRegisterObservingALL(m_playerContentsKey);
        if (m_soapKey >= 0) pockets->UnRegisterObservingItemsAdded("Bar Of Soap", m_soapKey);
    }
    StopWatchingAdded(m_sockMaceKey, "Sock Mace");
    StopWatchingAdded(m_guardOutfitKey, "Guards Outfit");
    Unwatch(m_craftWatch);
    Unwatch(m_lootWatch);
    m_tiled_objects.clear();
    m_objects.clear();
    if (s_Instance == this) s_Instance = nullptr;
}

void TutorialLevelMan::StartLevel() {
    m_bStarted = true;
    m_managers = engine::GameObject::Find("Managers");
    if (WorldTime* clock = WorldTime::GetInstance()) clock->SetTime(12, 0);
    if (InformationTicker* ticker = InformationTicker::Instance()) {
        // Scaled to zero rather than made inactive: the ticker and the player's stats go out of
        // sight but their components keep running.
        if (engine::Transform* parent = ticker->GetTransform()->GetParent())
            parent->SetLocalScale(engine::Vector3::zero());
    }
    if (UIPlayerStats* stats = UnderUIRoot<UIPlayerStats>())
        stats->GetTransform()->SetLocalScale(engine::Vector3::zero());
    Player* player = Player::GetInstance();
    // Location() reads this tracker, so stages that wait for an area depend on it. A player that
    // already carries one keeps it.
    if (player && !player->GetGameObject()->GetComponent<TutorialLocation>())
        player->GetGameObject()->AddComponent<TutorialLocation>();
    if (engine::GameObject* marker = FromTemplate(kHighlightTemplate, nullptr))
        m_world_highlight = marker->GetComponent<WorldButtonHighlight>();

    // Inactive panels are searched too. One whose name holds "Upper" becomes UpperPanel, which
    // carries the text while a desk or shop view is open; the first of the rest becomes MainPanel.
    std::vector<TutorialLevelInfoPanel*> panels = engine::FindObjectsOfType<TutorialLevelInfoPanel>(true);
    TutorialLevelInfoPanel* upper = nullptr;
    for (TutorialLevelInfoPanel* p : panels) {
        if (p->GetGameObject()->GetName().find("Upper") != std::string::npos) {
            upper = p;
            break;
        }
    }
    AddObject(Obj::TutorialInfoPanelUI, upper);
    for (TutorialLevelInfoPanel* p : panels) {
        if (p != upper) {
            AddObject(Obj::TutorialInfoPanel, p);
            break;
        }
    }

    for (engine::GameObject* tagged : engine::GameObject::FindGameObjectsWithTag("Tutorial")) {
        if (tagged->GetName().find("XMarksTheSpot") == std::string::npos) continue;
        auto* box = tagged->GetComponent<engine::BoxCollider2D>();
        if (!box) {
            engine::Log::Error("the desk's spot has no box collider", kLog);
            break;
        }
        // The map's own box stays the area that MoveDesk tests the desk against. The second box,
        // added on the same object with the same size and offset, is solid; both go on and off
        // with the object, which stays inactive until MoveDeskInit.
        AddObject(Obj::DeskPlacement, box);
        tagged->SetActive(false);
        auto* solid = tagged->AddComponent<engine::BoxCollider2D>();
        solid->SetIsTrigger(false);
        solid->SetSize(box->GetSize());
        solid->SetOffset(box->GetOffset());
        AddObject(Obj::DeskPlacementCollider, solid);
        break;
    }
    AddObject(Obj::TutorialFighter, engine::GameObject::Find("TutorialFightGuard"));
    AddObject(Obj::Hole, engine::GameObject::Find("DigHole"));
    if (engine::GameObject* arrow = engine::GameObject::Find("PlayerObjectiveUI"))
        ObjectiveArrow = arrow->GetComponent<ObjectiveArrowMan>();
    if (!ObjectiveArrow) ObjectiveArrow = ObjectiveArrowMan::GetInstance();
}

void TutorialLevelMan::Update() {
    if (!m_bStarted) {
        // The map's objects are made while the level loads; the lesson starts after.
        if (LoadingManager::IsLoadingFinished()) StartLevel();
        return;
    }
    RunStage();
    // Cleared after the stage has run, so a change to the contents since the last frame is seen by
    // one RunStage call. Clearing it before would hide such changes from the stages.
    m_bRefreshTouchTutorial = false;
    if (m_bRefreshInventory) {
        // Lowered before the calls below, so a request they raise is kept for the next frame.
        m_bRefreshInventory = false;
        Player* player = Player::GetInstance();
        if (auto* bar = player ? dynamic_cast<UIInventoryView*>(player->InventoryPanel()) : nullptr)
            bar->ContainerCallback();
        if (ItemContainer* pockets = PlayersContainer()) {
            if (engine::GameObject* soil = pockets->RemoveItemByName("Soil", false, false))
                engine::Destroy(soil);
        }
    }
    if (TouchControlTutorialMan::IsPlaying()) {
        // With a finger held down the pause is sent every other frame: frame 1 pauses and sets the
        // flag, frame 2 clears it, frame 3 pauses again, for as long as IsPlaying holds.
        if (m_bTouchTutorialPaused) {
            m_bTouchTutorialPaused = false;
        } else if (engine::Input::TouchCount() >= 1) {
            TouchControlTutorialMan::PauseTutorial();
            m_bTouchTutorialPaused = true;
        }
    }
}

// A handler changes m_stage for the next frame, not for this one: StandOnDeskInit sets
// StandOnDesk, and that handler first runs in the following Update. Stages without a case, INVALID
// among them, do nothing per frame.
void TutorialLevelMan::RunStage() {
    switch (m_stage) {
        case Stage::Startup:
            return Startup();
        case Stage::WaitForPlayer:
            return WaitForPlayer();
        case Stage::DismissPanel:
            return DismissPanel();
        case Stage::CollectDeskItemsInit:
            return CollectDeskItemsInit();
        case Stage::PlayersDeskOpen:
            return PlayersDeskOpen();
        case Stage::CollectDeskItems:
            return CollectDeskItems();
        case Stage::MoveDeskInit:
            return MoveDeskInit();
        case Stage::MoveDesk:
            return MoveDesk();
        case Stage::StandOnDeskInit:
            return StandOnDeskInit();
        case Stage::StandOnDesk:
            return StandOnDesk();
        case Stage::EquipScrewdriverInit:
            return EquipScrewdriverInit();
        case Stage::EquipScrewdriver:
            return EquipScrewdriver();
        case Stage::ChippingVent:
            return ChippingVent();
        case Stage::InVentInit:
            return InVentInit();
        case Stage::InVent:
            return InVent();
        case Stage::ChipOtherVentInit:
            return ChipOtherVentInit();
        case Stage::ChipOtherVentEquip:
            return ChipOtherVentEquip();
        case Stage::ChipOtherVent:
            return ChipOtherVent();
        case Stage::DropDown:
            return DropDown();
        case Stage::InmateCellInit:
            return InmateCellInit();
        case Stage::InmateCell:
            return InmateCell();
        case Stage::BuyingSoapInit:
            return BuyingSoapInit();
        case Stage::BuyingSoap:
            return BuyingSoap();
        case Stage::OpenPauseMenuInit:
            return OpenPauseMenuInit();
        case Stage::OpenPauseMenu:
            return OpenPauseMenu();
        case Stage::OpenCraftPanelInit:
            return OpenCraftPanelInit();
        case Stage::OpenCraftPanel:
            return OpenCraftPanel();
        case Stage::CraftingInit:
            return CraftingInit();
        case Stage::Crafting:
            return Crafting();
        case Stage::ClosePauseMenuInit:
            return ClosePauseMenuInit();
        case Stage::ClosePauseMenu:
            return ClosePauseMenu();
        case Stage::EquipWeaponInit:
            return EquipWeaponInit();
        case Stage::EquipWeapon:
            return EquipWeapon();
        case Stage::WeaponOnFloorInit:
            return WeaponOnFloorInit();
        case Stage::ExitDoor:
            return ExitDoor();
        case Stage::AttackGuard:
            return AttackGuard();
        case Stage::LootGuard:
            return LootGuard();
        case Stage::StealOutfit:
            return StealOutfit();
        case Stage::OpenPauseMenu2Init:
            return OpenPauseMenu2Init();
        case Stage::OpenPauseMenu2:
            return OpenPauseMenu2();
        case Stage::OpenProfilePanelInit:
            return OpenProfilePanelInit();
        case Stage::OpenProfilePanel:
            return OpenProfilePanel();
        case Stage::EquipOutfit:
            return EquipOutfit();
        case Stage::OutfitOnFloorInit:
            return OutfitOnFloorInit();
        case Stage::DropOutfit:
            return DropOutfit();
        case Stage::GoToHole:
            return GoToHole();
        case Stage::PickUpShovelInit:
            return PickUpShovelInit();
        case Stage::PickUpShovel:
            return PickUpShovel();
        case Stage::EquipShovelInit:
            return EquipShovelInit();
        case Stage::EquipShovel:
            return EquipShovel();
        case Stage::DigForward:
            return DigForward();
        case Stage::DigUp:
            return DigUp();
        case Stage::LeaveHole:
            return LeaveHole();
        case Stage::Escape:
            return EscapeStage();
        case Stage::FadeWait:
            return FadeWait();
        // Waiting for a pick-up callback: no per-frame work.
        default:
            return;
    }
}

// ---------------------------------------------------------------- stage 0

bool TutorialLevelMan::StartupSetUp() {
    Player* player = Player::GetInstance();
    Character* pc = player ? player->character.Get() : nullptr;
    // The character may not exist yet. Nothing has been changed at this point, so Startup can try
    // again each frame.
    if (!pc) return false;
    // Raised before the work, so money, board and callbacks are set up once.
    m_bSetUpDone = true;
    if (pc->stats) pc->stats->money = 25;
    currentLocation = Location();
    if (GameWorldManager* world = GameWorldManager::GetInstance()) {
        for (const auto& f : world->Floors) {
            // The vent floor is the first whose layer name contains "Vent"; the two floors below
            // need an exact match.
            if (f && f->GetLayerName().find("Vent") != std::string::npos) {
                m_vent_layer = f.get();
                break;
            }
        }
        for (const auto& f : world->Floors) {
            if (!f) continue;
            if (!m_underground_floor && f->GetLayerName() == "Underground") m_underground_floor = f.get();
            if (!m_prison_floor && f->GetLayerName() == "Prison") m_prison_floor = f.get();
        }
    }
    engine::GameObject* vendor = engine::GameObject::Find("TutorialVendor");
    AddObject(Obj::InmateVender, vendor);
    // The loot view and the desk view use the same component type and are told apart by object
    // name.
    if (UIDeskController* loot = UnderUIRoot<UIDeskController>("AIInventoryController"))
        AddObject(Obj::AILootUIView, loot->GetComponent<UIInventoryView>());
    if (engine::GameObject* shovel = GetTiledObject("Sturdy Shovel"); shovel && !HasObject(Obj::Shovel)) {
        if (ItemObject* item = shovel->GetComponent<ItemObject>()) {
            item->eDigValue = ItemDigEnum::Cheating;
            // Four digs: under the fence, out beyond it, up, and one to spare.
            item->iUsageDecay = 25;
        }
        PlaceItemInWorld(shovel);
        AddObject(Obj::Shovel, shovel);
    }
    if (engine::Transform* root = FirstUIRoot()) {
        if (engine::GameObject* board = FromTemplate(kBoardTemplate, root)) {
            board->GetTransform()->SetLocalScale(engine::Vector3::one());
            board->GetTransform()->SetLocalPosition(engine::Vector3::zero());
            board->SetActive(false);
            m_blocking_panel = board->GetComponent<TutorialLevelBlockingInfo>();
        }
    }
    if (UIDeskController* desk = UnderUIRoot<UIDeskController>("DeskUIController"))
        AddObject(Obj::DeskUIView, desk->GetComponent<UIInventoryView>());
    if (engine::GameObject* brace = GetTiledObject("BraceLocation")) {
        GameWorldManager* world = GameWorldManager::GetInstance();
        if (m_underground_floor && world) {
            const engine::Vector2 tile = world->WorldPointToTileIndex(brace->GetTransform()->GetPosition());
            m_underground_floor->AddBracePoint({static_cast<int>(tile.x), static_cast<int>(tile.y)});
        }
    } else {
        engine::Log::Error("the map has no tutorial object \"BraceLocation\"", kLog);
    }
    OpenYardHole();
    if (GuardTowersManager* towers = GuardTowersManager::GetInstance()) towers->SetEnabled(false);
    for (ActivityInfo* info : engine::FindObjectsOfType<ActivityInfo>(true)) {
        const std::string& name = info->GetGameObject()->GetName();
        // Activities named exactly "Toilet" or "Bed" are stripped of their screen's name and their
        // state handler; the bed's alternate action goes too.
        if (name != "Toilet" && name != "Bed") continue;
        info->UI_Controller_Name.clear();
        if (auto* interaction = info->GetGameObject()->GetComponent<ObjectInteraction>()) {
            interaction->characterStateHandler.clear();
            if (name == "Bed") interaction->altInteractCallback = nullptr;
        }
    }
    if (ItemContainer* pockets = PlayersContainer()) {
        // Two watches on the pockets: one removes Soil as it arrives, the other flags each change
        // so that a demonstration can be restarted.
        m_playerSoilKey = pockets->RegisterObservingItemsAdded(
            "Soil", [this](const std::string& item, ItemContainer* c) { SoilAdded(item, c); });
        m_playerContentsKey =
            pockets->RegisterObservingALL([this](engine::GameObject* item, bool added, ItemContainer* c) {
                OnInventoryUpdated(item, added, c);
            });
    }
    return true;
}

void TutorialLevelMan::Startup() {
    if (!m_bSetUpDone && !StartupSetUp()) return;
    // Every desk is emptied and stocked once; until the player's desk turns up only the search
    // runs again.
    const Player* player = Player::GetInstance();
    const Character* pc = player ? player->character.Get() : nullptr;
    const std::string playerID = pc && pc->characterID ? *pc->characterID : std::string();
    auto* register_ = m_managers ? m_managers->GetComponent<GenericItemContainerManager>() : nullptr;
    if (!register_) register_ = GenericItemContainerManager::GetInstance();
    ItemManager* items = ItemManager::GetInstance();
    // Both managers are needed before a desk is marked as stocked; otherwise the attempt is left
    // to the next frame.
    if (!register_ || !items) return;
    // Makes an item and puts it in the desk. A desk that refuses it leaves the item without an
    // owner, so it is destroyed; null tells the caller that nothing was added.
    auto give = [items](ItemContainer& desk, const char* name) -> engine::GameObject* {
        engine::GameObject* go = items->InstantiateItemByName(name, false);
        if (!go) return nullptr;
        if (!desk.AddItem(go, false, true, true)) {
            engine::Destroy(go);
            return nullptr;
        }
        return go;
    };
    for (const engine::Ref<engine::GameObject>& deskObject : register_->GetDesks()) {
        ItemContainer* desk = deskObject ? deskObject->GetComponent<ItemContainer>() : nullptr;
        // insert().second is false for a desk already in the set, so one that was stocked is not
        // emptied again after the player has used it.
        if (!desk || !m_stockedDesks.insert(desk).second) continue;
        desk->RemoveAllItems(true);
        // The desk whose owner is the player gets a Screwdriver in addition to the Sock each desk
        // receives, and becomes the desk the following stages work with.
        if (!playerID.empty() && desk->GetOwnerID() == playerID) {
            if (engine::GameObject* tool = give(*desk, "Screwdriver")) {
                if (ItemObject* item = tool->GetComponent<ItemObject>()) {
                    item->eDamageValue = ItemDamageEnum::Cheating;
                    item->iUsageDecay = 50;
                }
            }
            AddObject(Obj::PlayersDesk, desk);
        }
        give(*desk, "Sock");
    }
    // The lesson starts when the player's desk is known, because the next stages highlight, empty
    // and move it.
    if (HasObject(Obj::PlayersDesk)) m_stage = Stage::WaitForPlayer;
}

// ---------------------------------------------------------------- stages 1 to 22

void TutorialLevelMan::WaitForPlayer() {
    const CameraFade* fade = CameraFade::Instance();
    UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    // Waits for a clear picture and for no more than one panel on the stack, so the board does not
    // open during a fade or on top of a second panel. No CameraFade counts as faded in.
    if ((fade && fade->currentFade() >= 0.001f) || !panels || panels->GetStackCount() > 1) return;
    if (TutorialLevelBlockingInfo* board = m_blocking_panel.Get()) {
        panels->PushPanel(board);
        m_stage = Stage::DismissPanel;
    }
}

void TutorialLevelMan::DismissPanel() {
    UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    // The board takes itself off the stack after its fade-out, so its absence is the sign to go
    // on.
    if (!panels || !panels->IsPanelOnStack(m_blocking_panel.Get())) m_stage = Stage::CollectDeskItemsInit;
}

void TutorialLevelMan::CollectDeskItemsInit() {
    auto* desk = GetObject<ItemContainer>(Obj::PlayersDesk);
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!desk || !panel) return;
    SetHightlightTarget(desk->GetTransform(), Btn::A, Btn::none);
    panel->ShowText(m_openDeskKey);
    // No item count is -1, so the first frame of PlayersDeskOpen shows its instruction.
    m_previous_selection = -1;
    m_stage = Stage::CollectDeskItems;
}

void TutorialLevelMan::UnwatchDeskView() {
    if (ItemContainer* watched = m_deskViewContainer.Get(); watched && m_deskViewContentsKey >= 0)
        watched->UnRegisterObservingALL(m_deskViewContentsKey);
    // Resetting both makes a second call harmless: this runs when the view closes, before a new
    // watch and in OnDestroy.
    m_deskViewContentsKey = -1;
    m_deskViewContainer = nullptr;
}

void TutorialLevelMan::PlayersDeskOpen() {
    auto* view = GetObject<UIInventoryView>(Obj::DeskUIView);
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!view || !upper) return;
    ItemInventory* inventory = view->GetItemInventory();
    const int count = inventory ? inventory->GetItemCount() : 0;
    // Acts on a change, not each frame. With two items the count goes from -1 to 2 and the drag is
    // shown; after one is taken, 1 differs from 2 and it starts again from the first slot still
    // taken. The refresh flag catches changes that leave the count the same, such as one item
    // exchanged for another.
    if (count != m_previous_selection || m_bRefreshTouchTutorial) {
        m_previous_selection = count;
        const bool touch = !IsControllerOrFireTV();
        // Nothing is left to take, so the text and the tap now ask for the view to be closed.
        if (count <= 0) {
            if (touch) {
                if (engine::Transform* cross = view->GetTransform()->Find("CrossButton"))
                    TapDemo(cross->GetGameObject());
            }
            upper->ShowText(m_closeDeskKey);
        } else if (engine::GameObject* taken = view->GetFirstTakenSlot()) {
            if (touch) {
                const Player* player = Player::GetInstance();
                const auto* bar =
                    player ? dynamic_cast<const UIInventoryView*>(player->InventoryPanel()) : nullptr;
                engine::GameObject* free = bar ? bar->GetFirstFreeSlot() : nullptr;
                const UIInventoryItem* cell = taken->GetComponent<UIInventoryItem>();
                // Without a free slot in the item bar there is nowhere to drag to, so the text
                // appears alone.
                if (free) {
                    std::vector<engine::UI2DSprite*> pictures;
                    if (cell && cell->GetImage()) pictures.push_back(cell->GetImage());
                    TouchControlTutorialMan::StartControlTutorial(
                        TouchControlTutorialMan::TouchControlEnum::Drag, {taken, free}, pictures);
                }
            }
            upper->ShowText(m_collectItemsKey);
        }
    }
    // Checked last, so Hide and StopTutorial also undo what the block above may have started in
    // this frame. An emptied desk leads on to moving it; otherwise the player is sent to open it
    // again.
    if (!view->IsShowing()) {
        upper->Hide();
        TouchControlTutorialMan::StopTutorial();
        UnwatchDeskView();
        m_previous_selection = -1;
        m_stage = count <= 0 ? Stage::MoveDeskInit : Stage::CollectDeskItemsInit;
    }
}

void TutorialLevelMan::CollectDeskItems() {
    auto* desk = GetObject<ItemContainer>(Obj::PlayersDesk);
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!desk || !panel) return;
    // As long as something is in the desk, the stage waits for the view to open and then hands
    // over to PlayersDeskOpen.
    if (desk->Count() >= 1) {
        auto* view = GetObject<UIInventoryView>(Obj::DeskUIView);
        if (!view || !view->IsShowing()) return;
        ItemInventory* inventory = view->GetItemInventory();
        if (ItemContainer* shown = inventory ? inventory->GetItemContainer() : nullptr) {
            // The old watch goes first, because its key and container are overwritten below and it
            // could not be taken off later.
            UnwatchDeskView();
            m_deskViewContainer = shown;
            m_deskViewContentsKey =
                shown->RegisterObservingALL([this](engine::GameObject* item, bool added, ItemContainer* c) {
                    OnInventoryUpdated(item, added, c);
                });
        }
        panel->Hide();
        RemoveHighlight();
        m_stage = Stage::PlayersDeskOpen;
        return;
    }
    panel->Hide();
    RemoveHighlight();
    const Player* player = Player::GetInstance();
    const engine::GameObject* target =
        player && player->character ? player->character->interactionTarget.Get() : nullptr;
    // With the desk empty the stage still waits while the player's interaction target is a desk,
    // told by "Desk" in its name.
    if (target && target->GetName().find("Desk") != std::string::npos) return;
    m_stage = Stage::MoveDeskInit;
}

void TutorialLevelMan::MoveDeskInit() {
    auto* desk = GetObject<ItemContainer>(Obj::PlayersDesk);
    auto* spot = GetObject<engine::BoxCollider2D>(Obj::DeskPlacement);
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!desk || !spot || !panel) return;
    panel->ShowText(m_pickUpDeskKey);
    SetHightlightTarget(desk->GetTransform(), Btn::B, Btn::X);
    // The renderer is off before the object goes on, so the spot works as an area and an obstacle
    // without being drawn.
    if (auto* renderer = spot->GetGameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    spot->GetGameObject()->SetActive(true);
    m_stage = Stage::MoveDesk;
}

void TutorialLevelMan::MoveDesk() {
    auto* desk = GetObject<ItemContainer>(Obj::PlayersDesk);
    auto* spot = GetObject<engine::BoxCollider2D>(Obj::DeskPlacement);
    if (!desk || !spot) return;
    // Both statics are written each frame, so they follow the stage even when it is entered again.
    s_bIsAtMoveDeskStage = true;
    s_vDeskTargetPosition = spot->GetTransform()->GetPosition();
    // The spot is tested once the desk has been put down. The highlight follows the same rule: on
    // while the desk stands in the wrong place, off while it is carried.
    if (!PlayerCarries()) {
        const engine::Vector3 p = desk->GetTransform()->GetPosition();
        // The desk's position, not its whole outline, has to lie within the box, and z is left
        // out.
        if (spot->GetBounds().Contains({p.x, p.y})) {
            spot->GetGameObject()->SetActive(false);
            s_bIsAtMoveDeskStage = false;
            m_stage = Stage::StandOnDeskInit;
        } else if (!HighlightShowing()) {
            SetHightlightTarget(desk->GetTransform(), Btn::B, Btn::X);
        }
    } else if (HighlightShowing()) {
        RemoveHighlight();
    }
    GameWorldManager* world = GameWorldManager::GetInstance();
    const Player* player = Player::GetInstance();
    const GameFloor* floor = player && player->character ? player->character->GetCharactersFloor() : nullptr;
    // A player who has reached the vents by now skips the climbing stages. This comes after the
    // spot test, so it overrides the stage set there.
    if (world && floor && m_vent_layer && floor->GetLayerName() == m_vent_layer->GetLayerName()) {
        s_bIsAtMoveDeskStage = false;
        m_stage = Stage::InVentInit;
    }
}

void TutorialLevelMan::StandOnDeskInit() {
    auto* desk = GetObject<ItemContainer>(Obj::PlayersDesk);
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!desk || !panel) return;
    SetHightlightTarget(desk->GetTransform(), Btn::none, Btn::none);
    panel->ShowText(m_standOnDeskKey);
    m_stage = Stage::StandOnDesk;
}

void TutorialLevelMan::StandOnDesk() {
    if (PlayerCarries()) {
        // Picking the desk up again returns to MoveDeskInit, which switches the spot back on.
        m_stage = Stage::MoveDeskInit;
        return;
    }
    if (!PlayerStandsOnSomething()) return;
    RemoveHighlight();
    // A cover already open needs no screwdriver, so that part is left out, for instance when the
    // player climbs back after dropping out of the vents.
    m_stage = VentOpen("PlayerVent") ? Stage::InVentInit : Stage::EquipScrewdriverInit;
}

void TutorialLevelMan::RegisterFirstUnderUIRoot(TutorialObjects key, const char* type) {
    if (HasObject(key)) return;
    // Compared as string_view so that the text decides, not the pointer. A type name other than
    // these two registers nothing, and an object not found is looked for again on the next call.
    if (std::string_view(type) == "MainPauseMenuPanel") AddObject(key, UnderUIRoot<MainPauseMenuPanel>());
    if (std::string_view(type) == "BuyTab") AddObject(key, UnderUIRoot<BuyTab>());
}

void TutorialLevelMan::EquipScrewdriverInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    if (!IsControllerOrFireTV()) {
        RemoveHighlight();
        TapDemo(GetItemPosition("Screwdriver"));
    }
    RegisterFirstUnderUIRoot(Obj::PauseMenu, "MainPauseMenuPanel");
    panel->ShowPanel(TutorialLevelInfoPanel::SubPanels::EquipScrewdriver);
    m_stage = Stage::EquipScrewdriver;
}

void TutorialLevelMan::EquipScrewdriver() {
    TutorialLevelInfoPanel* panel = MainPanel();
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!panel || !upper) return;
    const ControllerMapping* mapping = ControllerMapping::instance();
    const bool tvBox = mapping && mapping->isRunningFireTV();
    if (!PlayerStandsOnSomething()) {
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::StandOnDeskInit;
    } else if (tvBox && PanelShowing(GetObject<MainPauseMenuPanel>(Obj::PauseMenu))) {
        // With the pause menu open on a TV box the instruction moves to the upper panel; closing
        // the menu brings the page back through the branch below.
        panel->Hide();
        upper->ShowText(m_selectScrewdriver);
    } else {
        upper->Hide();
        panel->ShowPanel(TutorialLevelInfoPanel::SubPanels::EquipScrewdriver);
        if (PlayerEquipped()) {
            if (engine::GameObject* vent = GetTiledObject("PlayerVent"))
                SetHightlightTarget(vent->GetTransform(), Btn::B, Btn::X);
            TouchControlTutorialMan::StopTutorial();
            m_stage = Stage::ChippingVent;
        }
    }
    // Overrides the stage chosen above: after a change in the pockets the item may sit in another
    // slot, so Init aims the tap anew, and the checks above are made again once it has run.
    if (m_bRefreshTouchTutorial) m_stage = Stage::EquipScrewdriverInit;
}

void TutorialLevelMan::ChippingVent() {
    if (!PlayerStandsOnSomething()) {
        m_stage = Stage::StandOnDeskInit;
        return;
    }
    if (!PlayerEquipped()) {
        m_stage = Stage::EquipScrewdriverInit;
        return;
    }
    // The flag makes this happen once: the highlight goes at the first chip and is not removed
    // again.
    if (!m_ActionChippingDone && ChippingStarted()) {
        m_ActionChippingDone = true;
        RemoveHighlight();
    }
    // The checks above return at once, so an open cover is acted on just when the player stands on
    // something with an item equipped.
    if (VentOpen("PlayerVent")) m_stage = Stage::InVentInit;
}

void TutorialLevelMan::InVentInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    // MoveDesk can jump here with the spot still active, so it is switched off for that path.
    if (auto* spot = GetObject<engine::BoxCollider2D>(Obj::DeskPlacement))
        spot->GetGameObject()->SetActive(false);
    engine::Log::Info("  ******  InVentInit    ", kLog);
    engine::GameObject* other = GetTiledObject("OtherVent");
    if (other) SetHightlightTarget(other->GetTransform(), Btn::none, Btn::none);
    panel->ShowText(m_ventsInfoKey);
    if (ObjectiveArrowMan* arrow = ObjectiveArrow.Get()) arrow->TutorialTarget = other;
    m_stage = Stage::InVent;
    // Here the flag records whether the second cover is already open. InVent reads it to choose
    // between DropDown and the chipping stages.
    m_ActionChippingDone = VentOpen("OtherVent");
}

void TutorialLevelMan::InVent() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    const Loc where = Location();
    if (where == Loc::VentsAboveInmate) {
        if (m_ActionChippingDone) {
            panel->ShowText(m_dropDownKey);
            m_stage = Stage::DropDown;
        } else {
            m_stage = Stage::ChipOtherVentInit;
        }
        return;
    }
    GameWorldManager* world = GameWorldManager::GetInstance();
    // The player is sent back just when he is off the vent floor, stands on nothing and is in his
    // own cell. A moment between areas, where the location is LOST, changes nothing.
    if ((world && world->IsCurrentLayerVentLayer()) || PlayerStandsOnSomething() || where != Loc::PlayerCell)
        return;
    panel->Hide();
    TouchControlTutorialMan::StopTutorial();
    RemoveHighlight();
    if (ObjectiveArrowMan* arrow = ObjectiveArrow.Get()) arrow->TutorialTarget = nullptr;
    m_stage = Stage::StandOnDeskInit;
}

void TutorialLevelMan::ChipOtherVentInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    if (!IsControllerOrFireTV()) TapDemo(GetItemPosition("Screwdriver"));
    if (engine::GameObject* other = GetTiledObject("OtherVent"))
        SetHightlightTarget(other->GetTransform(), Btn::none, Btn::none);
    panel->ShowText(m_ventScrewdriverInfoKey);
    m_stage = Stage::ChipOtherVentEquip;
    // From InVentInit the flag meant an open cover; from here it means that chipping has begun.
    m_ActionChippingDone = false;
}

void TutorialLevelMan::ChipOtherVentEquip() {
    if (LeftSpotAboveInmate()) {
        TouchControlTutorialMan::StopTutorial();
        m_stage = Stage::InVentInit;
    }
    // An equipped item overrides the step back above. ChipOtherVent makes the same location check
    // a frame later, so leaving the spot is still noticed.
    if (PlayerEquipped()) {
        TouchControlTutorialMan::StopTutorial();
        if (engine::GameObject* other = GetTiledObject("OtherVent"))
            SetHightlightTarget(other->GetTransform(), Btn::B, Btn::X);
        m_stage = Stage::ChipOtherVent;
    } else if (m_bRefreshTouchTutorial) {
        // The pockets changed without anything being equipped: Init aims the tap at the item's
        // present slot.
        m_stage = Stage::ChipOtherVentInit;
    }
}

void TutorialLevelMan::ChipOtherVent() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    // The tests run in rising priority, each able to overwrite m_stage: leaving the spot, then a
    // missing tool before chipping has begun, then the open cover.
    if (LeftSpotAboveInmate()) m_stage = Stage::InVentInit;
    if (!m_ActionChippingDone) {
        if (ChippingStarted()) m_ActionChippingDone = true;
        // Once chipping has begun in an earlier frame, a tool no longer in hand does not send the
        // player back.
        if (!PlayerEquipped()) m_stage = Stage::ChipOtherVentInit;
    }
    if (VentOpen("OtherVent")) {
        RemoveHighlight();
        panel->ShowText(m_dropDownKey);
        m_previous_selection = -1;
        m_stage = Stage::DropDown;
    }
}

void TutorialLevelMan::DropDown() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    if (LeftSpotAboveInmate()) m_stage = Stage::InVentInit;
    // Has to come second. The inmate's cell is also an area other than the spot above it, so
    // LeftSpotAboveInmate is true there and has just chosen InVentInit; this replaces it.
    if (Location() == Loc::InmateCell) {
        panel->Hide();
        RemoveHighlight();
        m_stage = Stage::InmateCellInit;
    }
}

void TutorialLevelMan::InmateCellInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    auto* vendor = GetObject<engine::GameObject>(Obj::InmateVender);
    if (!panel || !vendor) return;
    panel->ShowText(m_buyItemsKey);
    SetHightlightTarget(vendor->GetTransform(), Btn::A, Btn::none);
    m_stage = Stage::InmateCell;
    RegisterFirstUnderUIRoot(Obj::BuyPanel, "BuyTab");
    if (ObjectiveArrowMan* arrow = ObjectiveArrow.Get()) arrow->TutorialTarget = nullptr;
}

void TutorialLevelMan::InmateCell() {
    auto* buy = GetObject<BuyTab>(Obj::BuyPanel);
    if (!buy || !buy->IsShowing()) return;
    RemoveHighlight();
    m_stage = Stage::BuyingSoapInit;
}

void TutorialLevelMan::BuyingSoapInit() {
    TutorialLevelInfoPanel* panel = MainPanel();
    if (!panel) return;
    panel->Hide();
    // The key guards against a second registration, since leaving the shop without soap leads
    // through here again.
    if (ItemContainer* pockets = PlayersContainer(); pockets && m_soapKey < 0) {
        m_soapKey = pockets->RegisterObservingItemsAdded(
            "Bar Of Soap", [this](const std::string& item, ItemContainer* c) { SoapAddedCallback(item, c); });
    }
    // No slot index matches, so stage 22's first frame shows its instruction even though the
    // panel's default selection has already chosen the first slot.
    m_previous_selection = -2;
    m_stage = Stage::BuyingSoap;
}

void TutorialLevelMan::BuyingSoap() {
    auto* buy = GetObject<BuyTab>(Obj::BuyPanel);
    TutorialLevelInfoPanel* upper = UpperPanel();
    if (!buy || !upper) return;
    ItemContainer* pockets = PlayersContainer();
    const int soap = pockets ? pockets->GetItemCount("Bar Of Soap") : 0;
    UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    const BasePanel* parent = buy->GetParent();
    // The tab's parent is the panel on the stack, so its absence means the shop was closed.
    // Without soap the player is sent back to the vendor; with it the lesson moves to the pause
    // menu.
    if (!panels || !parent || !panels->IsPanelOnStack(parent)) {
        upper->Hide();
        TouchControlTutorialMan::StopTutorial();
        m_previous_selection = -1;
        m_stage = soap < 1 ? Stage::InmateCellInit : Stage::OpenPauseMenuInit;
        return;
    }
    const int selected = buy->selectedSlotIndex();
    // Works on a change of slot. Starting from -2, even a selection of -1 counts as a change on
    // the first frame.
    if (selected == m_previous_selection) return;
    m_previous_selection = selected;
    // With the soap bought, SoapAddedCallback has already put up the closing text, and the buying
    // text must not replace it.
    if (soap >= 1) return;
    upper->ShowText(m_buySoapKey);
    if (!IsControllerOrFireTV()) return;
    if (selected < 0) {
        if (engine::GameObject* first =
                buy->m_SlotButtons.empty() ? nullptr : buy->m_SlotButtons.front().Get())
            TapDemo(first);
    } else if (engine::GameObject* button = buy->m_buyButton.Get()) {
        TapDemo(button);
    }
}

void TutorialLevelMan::SoapAddedCallback(const std::string&, ItemContainer* container) {
    if (auto* buy = GetObject<BuyTab>(Obj::BuyPanel); buy && IsControllerOrFireTV()) {
        if (const BasePanel* parent = buy->GetParent()) {
            if (engine::Transform* cross = parent->GetTransform()->Find("PanelCloser/CrossButton"))
                TapDemo(cross->GetGameObject());
        }
    }
    if (TutorialLevelInfoPanel* upper = UpperPanel()) upper->ShowText(m_closeBuyTabKey);
    // The watch serves one purchase: it takes itself off and clears the key, so a later
    // BuyingSoapInit could register again and OnDestroy does not remove it twice.
    if (container && m_soapKey >= 0) container->UnRegisterObservingItemsAdded("Bar Of Soap", m_soapKey);
    m_soapKey = -1;
}

// ---------------------------------------------------------------- the end

void TutorialLevelMan::EscapeStage() {
    // The stage waits until the player is in the Exit area; the steps below then run once, as
    // m_stage moves on.
    if (Location() != Loc::Exit) return;
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (StatSystem* stats = StatSystem::TheInstance(); stats && map)
        stats->AddIDStat(kTutorialDoneStat, MapsConfiguration::GetInstance()->LevelIndex);
    if (CameraFade* fade = CameraFade::Instance()) {
        fade->FadeToTexture();
        fade->fadeTime = 2.0f;
    }
    if (CraftedItemTracking* recipes = CraftedItemTracking::Instance()) recipes->Save();
    m_stage = Stage::FadeWait;
}

void TutorialLevelMan::FadeWait() {
    const CameraFade* fade = CameraFade::Instance();
    // Waits until the fade is above 0.999, so the change of scene is hidden behind it; without a
    // CameraFade it happens at once.
    if (fade && fade->currentFade() <= 0.999f) return;
    engine::SceneManager::LoadScene(LoadingScreen::kLoadingScene);
    // INVALID has no handler, so the load is not requested again while this object still gets
    // updates.
    m_stage = Stage::INVALID;
}
