// The game's class-level state back to how a fresh process starts.
#include "framework/GameWideState.h"

#include "ai/AIBedsheetRemoval.h"
#include "ai/AICharacter_Camera.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIFetchWeapon_Guards.h"
#include "ai/AIItemsHandler.h"
#include "ai/AIRandomFights_Inmates.h"
#include "ai/AIRollCall_Guard.h"
#include "ai/AISnitch.h"
#include "ai/AISnitchResponse.h"
#include "ai/AITallowindDetection.h"
#include "ai/AIToiletHandler.h"
#include "ai/AStarControl.h"
#include "ai/RoutinePatrols.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/SortingLayers.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "framework/SoundManager.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"
#include "hud/DragAndDropItem.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/ProfilePanelController.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/ControlSchemeSelectController.h"
#include "items/ItemInventory.h"
#include "jobs/QuestCommon.h"
#include "platform/AchievementsManager.h"
#include "platform/ChartboostMan.h"
#include "platform/DLCConfig.h"
#include "platform/DLCManager.h"
#include "platform/GamesService.h"
#include "platform/NativeBridge.h"
#include "platform/SocialAccountManager.h"
#include "platform/SocialPoster.h"
#include "regime/EscapeDetection.h"
#include "regime/EscapeYoven.h"
#include "regime/RoutineLocationsManager.h"
#include "regime/ScoreManager.h"
#include "regime/WorldTime.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/MapMaterials.h"
#include "world/MapsConfiguration.h"

namespace GameWideState {

// Puts static members, callbacks and installed services back to their start values, through the
// owner's own clear or reset function or by writing the static directly where it is public. The
// calls run once, in sequence, and report nothing back. Localization::Reset is not among them, so
// the text tables and the selected language carry over from whatever ran before. A class that
// gains new static state needs its reset added here or to the ResetStatics that is already called.
void Reset() {
    Character::ClearAllCharacters();
    Character::itemGivenEvent.Clear();
    // A callback left in place could still call into an object of the earlier run, so it goes back
    // to null, meaning no listener.
    AStarControl::ActivatedCB = nullptr;
    DragAndDropItem::c_CurrentDragItem.Reset();
    MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Profile);
    SoundManager::SetPendingMusic(nullptr);
    SaveGame::m_SaveGameEvent.Clear();
    SaveGame::m_LoadGameEvent.Clear();
    // The two times and the warned flag describe one countdown and are reset together; a flag left
    // true would belong to a countdown that no longer exists.
    WorldTime::LockdownTimer = 0.0f;
    WorldTime::LockdownWarningTime = 0.0f;
    WorldTime::LockdownWarned = false;
    RoutineWaypoints::ClearAll();
    RoutinePatrols::ClearAll();
    RoutineLocationsManager::Clear();
    EscapeWrenmoor::ClearMissionObjects();
    RoutineManager::ResetStatics();
    AICharacter_Guards::ResetStatics();
    AIRollCall_Guard::ResetStatics();
    AICharacter_Inmates::ResetStatics();
    AIRandomFights_Inmates::ResetStatics();
    AISnitch::ResetStatics();
    AISnitchResponse::ResetStatics();
    AIFetchWeapon_Guards::ResetStatics();
    AICharacter_Camera::ResetStatics();
    AITallowindDetection::ResetStatics();
    AIItemsHandler::ResetStatics();
    AIBedsheetRemoval::ResetStatics();
    AIToiletHandler::ResetStatics();
    // Empties both waiting queues and sets the state to Invalid. If Finished were left over,
    // AddManager and AddSaveRegister would drop whatever is queued before the next level's barrier
    // wakes.
    LoadingManager::Reset();
    SaveGame::SetAutoLoaded(false);
    // The empty optional stands for no save type at all, which no value of the type itself could
    // express.
    SaveGame::SetRunSaveType(std::nullopt);
    MapMaterials::ClearMaterials();
    UIItemBuilder::ResetSharedState();
    TutorialLevelMan::ResetStatics();
    ItemInventory::ClearInvSelectionChangeCallback();
    GameCustomisationData::ResetStatics();
    StartUp::m_bShownBefore = false;
    TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PressA;
    ControlSchemeSelectController::SetFirstRunChoiceOffered(false);
    MapsConfiguration::bLoadMapBundle = false;
    // LevelItemContainerSaver::RecordLoaded picks its material by layer name, so names left from
    // an earlier run could change its result.
    engine::LayerMask::ResetNames();
    engine::SortingLayers::Reset();
    engine::RenderSettings::Reset();
    engine::DataRoots::ClearBundleRoots();
    ScoreManager::ResetResults();
    EscapeDetection::ResetEscape();
    QuestCommon::ResetStatics();
    ProfilePanelController::ResetStatics();
    AchievementsManager::ResetStatics();
    // Null replaces the installed object here and in the image-fetch and poster calls below.
    GamesService::Install(nullptr);
    DLCConfig::ClearInstance();
    ChartboostMan::ResetStatics();
    DLCManager::SetPlatformDiscovery({});
    DLCManager::SetImageFetch(nullptr);
    SocialPoster::Install(nullptr);
    SocialAccountManager::ResetStatics();
    NativeBridge::Reset();
}

}  // namespace GameWideState
