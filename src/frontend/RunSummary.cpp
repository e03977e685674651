// Summary providers of the headless runner, in the order the summary line lists their fields.
#include "frontend/RunSummary.h"
#include "hud/MainPauseMenuPanel.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AICharacter_Visitor.h"
#include "ai/AIChat.h"
#include "ai/AIInmateRoutine.h"
#include "ai/AIJobWorker.h"
#include "ai/AIMealTime_Inmates.h"
#include "ai/AIMovement.h"
#include "ai/AIRandomFights_Inmates.h"
#include "ai/AISnitch.h"
#include "ai/AISnitchResponse.h"
#include "ai/AIToiletHandler.h"
#include "ai/AIVisit_Wanderer.h"
#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "framework/GameStateManager.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "frontend/CustomisationScreen.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/LoadingScreen.h"
#include "hud/ObjectiveArrowMan.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/BasePanel.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "jobs/JobShift.h"
#include "jobs/QuestManager.h"
#include "regime/Checkpoint.h"
#include "regime/CleanablesManager.h"
#include "regime/ClimbableObject.h"
#include "regime/RollCallManager.h"
#include "regime/RoutineManager.h"
#include "regime/ScoreManager.h"
#include "regime/SolitaryManager.h"
#include "regime/TakeoverManager.h"
#include "regime/WorldDayNight.h"
#include "regime/WorldTime.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "tutorial/TutorialLevelMan.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPassivePanel.h"
#include "world/GameWorldManager.h"
#include "world/LocationManager.h"
#include "world/MapLoader.h"
#include "world/MapsConfiguration.h"
#include "world/Pellan/MapProperties.h"
#include "world/Pellan/Tile.h"
#include "world/Pellan/TileSet.h"

namespace RunSummary {
namespace {

namespace MP = Pellan::MapProperties;

// A summary name: "-" for none, blanks as "_".
std::string SummaryName(const engine::GameObject* item) {
    if (!item) return "-";
    std::string name = item->GetName();
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// A message box is stacked: it stops game time until it is answered.
bool HeldByMessageBox() {
    const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    if (!panels) return false;
    return std::any_of(panels->GetStack().begin(), panels->GetStack().end(),
                       [](const engine::Ref<BasePanel>& p) { return dynamic_cast<MessageBox*>(p.Get()); });
}

// " game_state=Held" while a message box holds the game (over the pause menu too, and in a level
// that could not start, before any game state exists); else " game_state=Running" or
// " game_state=Paused" while a game state exists.
std::string GameStateFields() {
    if (HeldByMessageBox()) return " game_state=Held";
    const GameStateManager* state = GameStateManager::GetInstanceIfAny();
    if (!state) return {};
    return std::string(" game_state=") + (state->IsGamePaused() ? "Paused" : "Running");
}

// " daylight=L": the day level last applied to the prison (1 day, 0 night), while one has been.
std::string DaylightFields() {
    const engine::GameObject* light = engine::GameObject::Find("WorldLight");
    const WorldDayNight* dayNight = light ? light->GetComponent<WorldDayNight>() : nullptr;
    if (!dayNight || dayNight->LastAlphaNormal < 0.0f) return {};
    char text[32];
    std::snprintf(text, sizeof text, " daylight=%.2f", static_cast<double>(dayNight->LastAlphaNormal));
    return text;
}

// " player_floor=F player_position=X,Y".
std::string PlayerFields() {
    const Player* player = Player::GetInstance();
    if (!player) return {};
    const GameWorldManager* world = GameWorldManager::GetInstance();
    const engine::Vector3 p = player->GetTransform()->GetPosition();
    char text[96];
    std::snprintf(text, sizeof text, " player_floor=%d player_position=%.2f,%.2f",
                  world ? world->uCurrentFloorIndex : -1, static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// " player_name="NAME" player_look=N" while the customisation screen shows: the name and look
// chosen for the player there; "" when it does not show.
std::string ChosenLookFields() {
    const CustomisationScreen* screen = engine::FindObjectOfType<CustomisationScreen>();
    const auto data =
        screen ? GameCustomisationData::GetCharacterData(CustomisationScreen::kPlayerID) : nullptr;
    if (!data) return {};
    std::string name = data->name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return " player_name=\"" + name + "\" player_look=" + std::to_string(data->animation_index);
}

// " player_name="NAME" player_look=N": the player's name (blanks as "_") and the 1-based number of
// his body look, read from his controller's name ("avatar_N_anims"); "-" for another controller.
// Before a level, on the customisation screen, the name and look chosen there.
std::string PlayerLookFields() {
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    if (!character) return MapLoader::GetInstance() ? std::string() : ChosenLookFields();
    std::string name = character->characterName;
    std::replace(name.begin(), name.end(), ' ', '_');
    // The controller's file name: "avatar_" digits "_anims".
    const std::string& path = character->animationPath;
    const std::string file = path.substr(path.rfind('/') + 1);
    constexpr std::string_view kHead = "avatar_", kTail = "_anims";
    std::string look = "-";
    if (file.size() > kHead.size() + kTail.size() && file.starts_with(kHead) && file.ends_with(kTail)) {
        const std::string digits = file.substr(kHead.size(), file.size() - kHead.size() - kTail.size());
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            look = digits;
    }
    return " player_name=\"" + name + "\" player_look=" + look;
}

// " player_state=NAME": the class of the player's running state, "-" for none.
std::string PlayerStateFields() {
    const Player* player = Player::GetInstance();
    if (!player) return {};
    const Character* character = player->character.Get();
    const BaseCharacterState* state = character ? character->state.Get() : nullptr;
    return " player_state=" +
           (state && !state->GetClassName().empty() ? state->GetClassName() : std::string("-"));
}

// " player_location=NAME": the player's location class.
std::string PlayerLocationFields() {
    const Player* player = Player::GetInstance();
    if (!player) return {};
    return " player_location=" + engine::FieldCodec<Player::eLocation>::Format(player->location);
}

// " standing_on=NAME": the climbable object the player stands on, "-" for none.
std::string StandingOnFields() {
    const Player* player = Player::GetInstance();
    if (!player) return {};
    const ClimbableObject* on = ClimbableObject::StandingOn(player->character.Get());
    return " standing_on=" + (on ? on->GetGameObject()->GetName() : std::string("-"));
}

// " player_health=H player_fatigue=F": the player's health and fatigue, one decimal each.
std::string PlayerHealthFields() {
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    const CharacterStats* stats = character ? character->stats.Get() : nullptr;
    if (!stats) return {};
    char text[64];
    std::snprintf(text, sizeof text, " player_health=%.1f player_fatigue=%.1f",
                  static_cast<double>(stats->health()), static_cast<double>(stats->fatigue()));
    return text;
}

// " player_strength=S player_speed=P player_intellect=I": the player's trained stats, one decimal
// each.
std::string PlayerTrainingFields() {
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    const CharacterStats* stats = character ? character->stats.Get() : nullptr;
    if (!stats) return {};
    char text[96];
    std::snprintf(text, sizeof text, " player_strength=%.1f player_speed=%.1f player_intellect=%.1f",
                  static_cast<double>(stats->strength()), static_cast<double>(stats->speed()),
                  static_cast<double>(stats->intellect()));
    return text;
}

// " knocked_out=0|1": 1 while the player lies knocked out.
std::string KnockedOutFields() {
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    if (!character) return {};
    return std::string(" knocked_out=") + (character->isKnockedOut ? "1" : "0");
}

// " hand=NAME": the item of the item bar's selected cell, "fist" for none.
std::string HandFields() {
    const UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer();
    if (!bar) return {};
    const UIInventoryItem* cell = bar->GetInventorySlotByIndex(bar->GetCurrentSelection());
    const engine::GameObject* item = cell ? cell->GetItem() : nullptr;
    return " hand=" + (item ? SummaryName(item) : std::string("fist"));
}

// " inventory=S1,...,S6 outfit=NAME": the player's pocket slots in order, "-" for an empty one.
std::string InventoryFields() {
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    const ItemInventory* inventory = character ? character->item_inventory.Get() : nullptr;
    if (!inventory) return {};
    std::string text = " inventory=";
    for (int i = 0; i < std::max(inventory->GetTotalItems(), 0); ++i)
        text += (i ? "," : "") + SummaryName(inventory->GetItemAtIndex(i));
    const ItemObject* outfit = character->outfit();
    return text + " outfit=" + SummaryName(outfit ? outfit->GetGameObject() : nullptr);
}

// " carrying=NAME": what the player carries, while he carries something.
std::string CarryingFields() {
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    const engine::GameObject* carried = character ? character->CarriedObject() : nullptr;
    if (!carried || !character->isCarryingObject) return {};
    return " carrying=" + SummaryName(carried);
}

// " ai=N": the characters with a behaviour controller, while the level has characters.
std::string AIFields() {
    if (Character::allCharacters.empty()) return {};
    int n = 0;
    for (const Character* c : Character::allCharacters) n += c && c->GetComponent<AIBehaviourController>();
    return " ai=" + std::to_string(n);
}

// " ai_walking=N ai_at_place=M": AI characters walking a path, and inmates standing at the place
// of their routine period (at meals: seated with food).
std::string AIRoutineFields() {
    if (Character::allCharacters.empty()) return {};
    int walking = 0;
    int atPlace = 0;
    std::vector<AIInmateRoutine*> routines;
    std::vector<AIJobWorker*> workers;
    for (const Character* c : Character::allCharacters) {
        if (!c || !c->GetComponent<AIBehaviourController>()) continue;
        const AIMovement* move = c->GetComponent<AIMovement>();
        walking += move && move->IsWalkingAPath();
        routines.clear();
        c->GetGameObject()->GetComponents<AIInmateRoutine>(routines);
        const AIMealTime_Inmates* meal = c->GetComponent<AIMealTime_Inmates>();
        workers.clear();
        c->GetGameObject()->GetComponents<AIJobWorker>(workers);
        atPlace +=
            std::any_of(routines.begin(), routines.end(),
                        [](const AIInmateRoutine* r) { return r->IsAtPlace(); }) ||
            (meal && meal->IsSeatedWithFood()) ||
            std::any_of(workers.begin(), workers.end(), [](const AIJobWorker* w) { return w->IsAtPlace(); });
    }
    return " ai_walking=" + std::to_string(walking) + " ai_at_place=" + std::to_string(atPlace);
}

// " items=N": every live item, held or lying anywhere; the registry's templates are none.
std::string ItemsFields() {
    if (!ItemManager::GetInstance()) return {};
    size_t count = 0;
    for (const ItemObject* item : engine::FindObjectsOfType<ItemObject>(true)) {
        const engine::Transform* parent = item->GetTransform()->GetParent();
        if (!parent || parent->GetGameObject()->GetName() != ItemManager::kItemsListName) ++count;
    }
    return " items=" + std::to_string(count);
}

// " context=A,B,C,D,E,F": the operations of the player's six context slots in slot order.
std::string ContextFields() {
    const Player* player = Player::GetInstance();
    if (!player) return {};
    std::string text = " context=";
    for (int slot = 0; slot < Player::InteractionType_Count; ++slot) {
        if (slot) text += ',';
        text +=
            engine::FieldCodec<Player::InteractionOperation>::Format(player->m_InteractionOperation[slot]);
    }
    return text;
}

// " holes=N wall_holes=N fence_holes=N": the dug holes, chipped walls and cut fences registered
// as escape damage.
std::string HoleFields() {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (!solitary) return {};
    return " holes=" + std::to_string(solitary->GetHoles().size()) +
           " wall_holes=" + std::to_string(solitary->GetWallHoles().size()) +
           " fence_holes=" + std::to_string(solitary->GetFenceHoles().size());
}

// " mess=D,W": the dirty floors and weed patches shown.
std::string MessFields() {
    const CleanablesManager* mess = CleanablesManager::GetInstance();
    if (!mess) return {};
    return " mess=" + std::to_string(mess->CountActiveCleanablesOfType(eCleanable::DirtyFloor)) + "," +
           std::to_string(mess->CountActiveCleanablesOfType(eCleanable::Weeds));
}

// " blocked_toilets=N": the toilets waiting for a guard to fix them.
std::string BlockedToiletFields() {
    if (!SolitaryManager::GetInstance()) return {};
    return " blocked_toilets=" + std::to_string(AIToiletHandler::BlockedToilets().size());
}

// " heat=H guards_in_combat=N": the shared heat, and the guards fighting.
std::string HeatFields() {
    if (!AICharacter_Guards::c_GuardList) return {};
    int fighting = 0;
    for (const AICharacter_Guards* guard : *AICharacter_Guards::c_GuardList)
        fighting += guard && guard->inCombat;
    char text[64];
    std::snprintf(text, sizeof text, " heat=%.2f guards_in_combat=%d",
                  static_cast<double>(AICharacter_Guards::GetHeat()), fighting);
    return text;
}

// " bubbles=N": speech bubbles showing.
std::string BubbleFields() {
    if (Character::allCharacters.empty()) return {};
    int n = 0;
    for (const AIChat* chat : engine::FindObjectsOfType<AIChat>()) n += chat->IsShowing();
    return " bubbles=" + std::to_string(n);
}

// " solitary=0|1": 1 while the player is in solitary.
std::string SolitaryFields() {
    const SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (!solitary) return {};
    return std::string(" solitary=") + (solitary->IsPlayerInSolitary() ? "1" : "0");
}

// " escaped=0|1 score=N": while a level has a score manager, and after an escape for the rest of
// the run (the results scene has none).
std::string EscapeFields() {
    if (!ScoreManager::HasEscaped && !ScoreManager::GetInstance()) return {};
    return std::string(" escaped=") + (ScoreManager::HasEscaped ? "1" : "0") +
           " score=" + std::to_string(ScoreManager::HasEscaped ? ScoreManager::GetCurrentScore() : 0);
}

// " money=N": the player's money, while he has stats.
std::string MoneyFields() {
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    const CharacterStats* stats = c ? c->stats.Get() : nullptr;
    if (!stats) return {};
    return " money=" + std::to_string(stats->money);
}

// " followers=N": the player's followers, while there is a player.
std::string FollowerFields() {
    const Player* player = Player::GetInstance();
    if (!player) return {};
    return " followers=" + std::to_string(player->GetNumMinions());
}

// " job=NAME jobs_held=N" while the level has a job manager and a player: the player's job (None
// without one) and the offered jobs held by anyone; during the player's shift " quota=DONE/TOTAL".
std::string JobFields() {
    const JobManager* jobs = JobManager::GetInstance();
    const Player* player = Player::GetInstance();
    if (!jobs || !player) return {};
    const JobCommon* job = jobs->GetCharactersJob(player->character.Get());
    std::string fields = " job=" + engine::FieldCodec<eJobEnum>::Format(job ? job->jobId : eJobEnum::None) +
                         " jobs_held=" + std::to_string(jobs->NumJobsHeld());
    const JobShift* mechanic = job ? job->mechanic.Get() : nullptr;
    if (mechanic && mechanic->Shift().inShift)
        fields += " quota=" + std::to_string(mechanic->Shift().done) + "/" +
                  std::to_string(mechanic->Shift().quota);
    return fields;
}

// " favours=OFFERED/ACCEPTED" while the level has a favour manager.
std::string FavourFields() {
    const QuestManager* quests = QuestManager::GetInstance();
    if (!quests) return {};
    return " favours=" + std::to_string(quests->NumAvailableQuests()) + "/" +
           std::to_string(quests->NumActiveQuests());
}

// " fights=N snitch_calls=N" while a level runs: random fights between inmates started (volunteers
// attacked) and snitches' calls for a guard, in this level.
std::string FightFields() {
    if (!MapLoader::GetInstance()) return {};
    return " fights=" + std::to_string(AIRandomFights_Inmates::fightsStarted) +
           " snitch_calls=" + std::to_string(AISnitch::callsMade);
}

// " guard_responses=N" while a level runs: guards who answered a call for a guard and reached the
// caller's place, in this level.
std::string GuardResponseFields() {
    if (!MapLoader::GetInstance()) return {};
    return " guard_responses=" + std::to_string(AISnitchResponse::responsesMade);
}

// " takeover=quiet|attempt|taken" while the level has a takeover manager (taken once the
// takeover proper happened in this attempt), then " checkpoint=open|closed" while the level has
// a "CheckpointGate" (as the manager found it).
std::string TakeoverFields() {
    const TakeoverManager* takeover = TakeoverManager::GetInstance();
    if (!takeover) return {};
    const char* state = !takeover->IsTakeoverAttemptInProgress() ? "quiet"
                        : takeover->gateIsOpen                   ? "taken"
                                                                 : "attempt";
    std::string out = std::string(" takeover=") + state;
    const engine::GameObject* gate = takeover->checkpoint.Get();
    if (const Checkpoint* cp = gate ? gate->GetComponent<Checkpoint>() : nullptr)
        out += std::string(" checkpoint=") + (cp->IsOpen() ? "open" : "closed");
    return out;
}

// " visiting=N" while a level runs: the people from outside shown in the prison now (visitors, the
// warden, prison workers).
std::string VisitingFields() {
    if (!MapLoader::GetInstance()) return {};
    int n = 0;
    for (const Character* c : Character::allCharacters) {
        if (!c || c->HasLeftPrison) continue;
        const engine::GameObject* go = c->GetGameObject();
        n += go->GetComponent<AICharacter_Visitor>() || go->GetComponent<AIVisit_Wanderer>();
    }
    return " visiting=" + std::to_string(n);
}

// " shakedown=ID1,ID2": the current list's primary and secondary targets ("-" for a missing one),
// while a roll-call manager exists.
std::string ShakedownFields() {
    RollCallManager* rollCall = RollCallManager::GetInstance();
    if (!rollCall) return {};
    auto id = [rollCall](int i) {
        std::string v = rollCall->GetShakedownTargetID(i).value_or("");
        std::replace(v.begin(), v.end(), ' ', '_');
        return v.empty() ? std::string("-") : v;
    };
    return " shakedown=" + id(0) + "," + id(1);
}

// " objective=NAME": the object the objective arrow points at ("-" for none), while the HUD has
// the arrow.
std::string ObjectiveFields() {
    const ObjectiveArrowMan* arrow = ObjectiveArrowMan::GetInstance();
    if (!arrow) return {};
    const engine::GameObject* target = arrow->ObjectiveTarget.Get();
    return " objective=" + (target ? SummaryName(target) : std::string("-"));
}

// " saved=N loaded=0|1" while a level runs: the saves written in this run (the new game's first
// one included), and 1 once a saved game has been loaded.
std::string SaveFields() {
    const SaveGame* registry = SaveGame::Instance();
    if (!registry || !MapLoader::GetInstance()) return {};
    return " saved=" + std::to_string(registry->GetSavesWritten()) +
           " loaded=" + (registry->HasLoadedSave() ? "1" : "0");
}

// " player_location_kind=KIND": the kind of place the player was in at the last physics step
// (Underground, Outdoors, Indoors, Vent, Roof; UNKNOWN on a floor the world lacks), while the level
// has a location manager and a player.
std::string PlayerLocationKindFields() {
    const LocationManager* locations = LocationManager::GetInstance();
    if (!locations || !Player::GetInstance()) return {};
    const char* kind = "UNKNOWN";
    switch (locations->GetPlayersLocation()) {
        case LocationTypeEnum::Underground:
            kind = "Underground";
            break;
        case LocationTypeEnum::Outdoors:
            kind = "Outdoors";
            break;
        case LocationTypeEnum::Indoors:
            kind = "Indoors";
            break;
        case LocationTypeEnum::Vent:
            kind = "Vent";
            break;
        case LocationTypeEnum::Roof:
            kind = "Roof";
            break;
        default:
            break;
    }
    return std::string(" player_location_kind=") + kind;
}

// " panel=NAME" while a level runs: the object name of the top panel, "-" when none but the
// player's item bar is stacked.
std::string PanelFields() {
    const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    if (!panels || !MapLoader::GetInstance()) return {};
    const BasePanel* top = panels->GetTopPanel();
    if (!top || dynamic_cast<const UIPlayersInventoryPanel*>(top)) return " panel=-";
    return " panel=" + SummaryName(top->GetGameObject());
}

// " front=KIND" while a level has a player: the tile he faces on his floor as it shows, "earth"
// (earth not yet dug out), "tunnel" (dug-out earth he can walk on), "rock" (the rock a dig turned
// up instead of a tunnel) or "-" (anything else, or no tile).
std::string FrontFields() {
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!c || !world) return {};
    const engine::Vector3 p = c->GetTilePositionInfrontOfCharacter();
    const Pellan::Tile* tile = world->GetTileAt({p.x, p.y});
    const char* kind = "-";
    if (tile) {
        const int rock = tile->TileSet ? MP::DamagedTileRock.Read(*tile->TileSet) : 0;
        if (rock > 0 && tile->m_ReplacedIndex == rock) {
            kind = "rock";
        } else if (MP::Earth.Read(*tile)) {
            kind = MP::Walkable.Read(*tile) ? "tunnel" : "earth";
        }
    }
    return std::string(" front=") + kind;
}

// " hint=NAME" while a hint manager exists: the hint on the modal hint panel, else the one in the
// bubble, "-" for none.
std::string HintFields() {
    const TutorialManager* manager = TutorialManager::Instance();
    if (!manager) return {};
    std::optional<TutorialManager::Tutorials> shown;
    if (const TutorialBlockingPanel* modal = manager->BlockingPanel()) shown = modal->ShownHint();
    if (!shown) {
        if (const TutorialPassivePanel* bubble = manager->PassivePanel()) shown = bubble->ShownHint();
    }
    return " hint=" +
           (shown ? engine::FieldCodec<TutorialManager::Tutorials>::Format(*shown) : std::string("-"));
}

// " pause_page=TYPE" while a level runs: the page open beside the pause menu, "-" while the menu is
// not stacked (Invalid while it shows without a page).
std::string PausePageFields() {
    const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    if (!panels || !MapLoader::GetInstance()) return {};
    for (const engine::Ref<BasePanel>& panel : panels->GetStack()) {
        if (const auto* menu = dynamic_cast<const MainPauseMenuPanel*>(panel.Get()))
            return " pause_page=" +
                   engine::FieldCodec<MainPauseMenuPanel::EPanelType>::Format(menu->OpenPageType());
    }
    return " pause_page=-";
}

// " tutorial_stage=NAME" while the tutorial's stage machine exists: its current stage.
std::string TutorialStageFields() {
    const TutorialLevelMan* lesson = TutorialLevelMan::Instance();
    if (!lesson) return {};
    return " tutorial_stage=" + engine::FieldCodec<TutorialLevelMan::TutorialStage>::Format(lesson->Stage());
}

using Provider = std::string (*)();
struct Fields {
    Provider provider;
    // The keys it prints, blank-separated.
    const char* keys;
};
// New fields join this list at their place in the summary's order.
constexpr Fields kProviders[] = {
    {&GameStateFields, "game_state"},
    {&ClockFields, "day time period"},
    {&DaylightFields, "daylight"},
    {&PlayerFields, "player_floor player_position"},
    {&PlayerLookFields, "player_name player_look"},
    {&PlayerStateFields, "player_state"},
    {&PlayerLocationFields, "player_location"},
    {&StandingOnFields, "standing_on"},
    {&PlayerHealthFields, "player_health player_fatigue"},
    {&PlayerTrainingFields, "player_strength player_speed player_intellect"},
    {&KnockedOutFields, "knocked_out"},
    {&HandFields, "hand"},
    {&InventoryFields, "inventory outfit"},
    {&CarryingFields, "carrying"},
    {&ContextFields, "context"},
    {&HeatFields, "heat guards_in_combat"},
    {&AIFields, "ai"},
    {&AIRoutineFields, "ai_walking ai_at_place"},
    {&BubbleFields, "bubbles"},
    {&ItemsFields, "items"},
    {&HoleFields, "holes wall_holes fence_holes"},
    {&MessFields, "mess"},
    {&BlockedToiletFields, "blocked_toilets"},
    {&SolitaryFields, "solitary"},
    {&EscapeFields, "escaped score"},
    {&MoneyFields, "money"},
    {&FollowerFields, "followers"},
    {&JobFields, "job jobs_held quota"},
    {&FavourFields, "favours"},
    {&FightFields, "fights snitch_calls"},
    {&GuardResponseFields, "guard_responses"},
    {&TakeoverFields, "takeover checkpoint"},
    {&VisitingFields, "visiting"},
    {&ShakedownFields, "shakedown"},
    {&ObjectiveFields, "objective"},
    {&PanelFields, "panel"},
    {&SaveFields, "saved loaded"},
    {&PlayerLocationKindFields, "player_location_kind"},
    {&FrontFields, "front"},
    {&HintFields, "hint"},
    {&PausePageFields, "pause_page"},
    {&TutorialStageFields, "tutorial_stage"},
};

// The provider printing the key; null for none.
const Fields* ProviderOf(std::string_view key) {
    for (const Fields& f : kProviders) {
        std::string_view keys = f.keys;
        while (!keys.empty()) {
            const size_t blank = keys.find(' ');
            if (keys.substr(0, blank) == key) return &f;
            if (blank == std::string_view::npos) break;
            keys.remove_prefix(blank + 1);
        }
    }
    return nullptr;
}

// The value of " key=value" in fields; nullopt when it is not there.
std::optional<std::string> ValueIn(const std::string& fields, std::string_view key) {
    const std::string head = " " + std::string(key) + "=";
    const size_t at = fields.find(head);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + head.size();
    return fields.substr(from, fields.find(' ', from) - from);
}

// The scene the game is in: the active one, except that a level's scenes (MainScene and the
// GameScene its loader brings in) count as the level scene.
std::string SceneName() {
    return MapLoader::GetInstance() ? LoadingScreen::kLevelScene : engine::SceneManager::GetActiveSceneName();
}

}  // namespace

std::string ClockFields() {
    if (!WorldTime::GetInstance()) return {};
    const std::string period = RoutineManager::ActiveRoutineType() == RoutineManager::Routines::Lockdown
                                   ? "Lockdown"
                                   : engine::FieldCodec<RoutineManager::RoutineSubTypes>::Format(
                                         RoutineManager::GetCurrentRoutinePeriod());
    return " day=" + std::to_string(WorldTime::day) + " time=" + WorldTime::GetAsString() +
           " period=" + period;
}

std::string GameFields() {
    std::string fields;
    for (const Fields& f : kProviders) fields += f.provider();
    return fields;
}

std::string SceneFields() {
    std::string fields = " scene=" + SceneName();
    if (!MapLoader::GetInstance()) return fields;
    const MapData* map = MapsConfiguration::CurrentMapData();
    return fields + " map=" + (map ? map->MapName : std::string("?")) +
           (LoadingManager::IsLoadingFinished() ? " loading finished" : " loading not finished");
}

bool IsKnownField(std::string_view name) {
    return name == "scene" || name == "map" || name == "loading" || ProviderOf(name);
}

std::optional<std::string> FieldValue(std::string_view name) {
    if (name == "scene") return SceneName();
    if (name == "map" || name == "loading") {
        if (!MapLoader::GetInstance()) return std::nullopt;
        if (name == "loading") return LoadingManager::IsLoadingFinished() ? "finished" : "not_finished";
        const MapData* map = MapsConfiguration::CurrentMapData();
        return map ? map->MapName : std::string("?");
    }
    const Fields* f = ProviderOf(name);
    return f ? ValueIn(f->provider(), name) : std::nullopt;
}

}  // namespace RunSummary
