// The end of a prison: the profile, the map list, the score, the statistics and the escape scene.
#include "regime/EscapeDetection.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "framework/ExtendedSave.h"
#include "framework/LoadingManager.h"
#include "input_ui/PlatformInput.h"
#include "items/CraftedItemTracking.h"
#include "platform/SocialAccountManager.h"
#include "platform/StatSystem.h"
#include "regime/ScoreManager.h"
#include "world/MapsConfiguration.h"

// Ends a level once the player's body is out and turns that into saved progress, a score and
// statistics. A zone's trigger event passes the loading check and calls Escaped, while scripted
// escapes reach it through the EscapeAfter routine. s_EscapedPlayer is shared by all zones, so
// whichever reports first does the work and the others return early.
ENGINE_REGISTER_COMPONENT(EscapeDetection)

namespace {
void SaveKnownRecipes() {
    if (CraftedItemTracking* tracking = CraftedItemTracking::Instance()) tracking->Save();
}
}  // namespace

bool EscapeDetection::IsPlayersSolidCollider(const engine::Collider2D* other) {
    return other && !other->IsTrigger() && other->CompareTag("Player");
}

bool EscapeDetection::IsPlayersSolidColliderInLevel(const engine::Collider2D* other) {
    // While the level loads the player may pass the zones on his way to his start.
    return LoadingManager::IsLoadingFinished() && IsPlayersSolidCollider(other);
}

void EscapeDetection::ResetEscape() {
    s_EscapedPlayer = nullptr;
}

std::string EscapeDetection::EscapeSceneOfCurrentMap(bool logMissing) {
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (!map || map->EscapeSequenceScene.empty()) return {};
    // An existing scene is returned before logMissing matters. Escaped passes false, so a missing
    // scene is not logged again at the escape itself.
    if (engine::SceneManager::SceneExists(map->EscapeSequenceScene)) return map->EscapeSequenceScene;
    if (logMissing)
        engine::Log::Error("The escape scene \"" + map->EscapeSequenceScene + "\" of map \"" + map->MapName +
                           "\" does not exist; an escape there stays in the level.");
    return {};
}

void EscapeDetection::Escaped() {
    Player* player = Player::GetInstance();
    // The player object is compared rather than a plain flag, so a different player in a later
    // level can escape without ResetEscape. With no player the guard does not apply and the steps
    // below run on every call.
    if (player && s_EscapedPlayer.Get() == player) return;
    s_EscapedPlayer = player;

    SaveKnownRecipes();
    if (ExtendedSave* profile = ExtendedSave::Instance()) {
        profile->SetInt("WasInGame", 0);
        profile->Save();
    }
    SaveKnownRecipes();

    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    if (const std::string scene = EscapeSceneOfCurrentMap(false); !scene.empty())
        engine::SceneManager::LoadScene(scene);
    // A non-null map implies a non-null maps, because it was read from it; that is why maps needs
    // no check of its own here.
    if (map) {
        ScoreManager::SetPrisonName(map->LocalisePrisonName);
        maps->SetLevelComplete(map->MapID);
    }
    if (ScoreManager* score = ScoreManager::GetInstance())
        score->CalculateScore();
    else
        engine::Log::Error("No ScoreManager in the level: the escape keeps the last score.");
    ScoreManager::HasEscaped = true;

    if (StatSystem* stats = StatSystem::TheInstance()) {
        if (maps) stats->AddIDStat(StatSystem::EscapeIDs, maps->LevelIndex);
        // Without a player the route counts as Fence, the same value a player's route starts with.
        const EscapeMethod method = player ? player->ePlayerEscapeMethod : EscapeMethod::Fence;
        stats->AddIDStat(StatSystem::EscapeMethodsIDs, static_cast<int>(method));
    }
    // Comes after CalculateScore, so the reported score and days are those of this escape. Without
    // map data there is no map to report them for.
    if (SocialAccountManager* social = SocialAccountManager::instance(); social && map)
        social->ReportScore(map->MapID, ScoreManager::GetCurrentScore(), ScoreManager::GetDaysTaken());
}

void EscapeDetection::Start() {
    if (engine::GameObject* dialog = engine::GameObject::Find("EscapeDialog")) {
        if (engine::Transform* panel = dialog->GetTransform()->Find("EscapePanel"))
            EscapeDialog = panel->GetGameObject();
    }
}

// Several of these routines may be waiting at once; the first to finish ends the level and the
// rest stop at the guard in Escaped.
engine::Routine EscapeDetection::EscapeAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Escaped();
}

void EscapeDetection::Update() {
    // The reference stays empty when Start found no dialog or no panel in it, and then there is
    // nothing to hide.
    engine::GameObject* panel = EscapeDialog.Get();
    if (!panel || !panel->ActiveSelf() || !engine::Log::IsDevelopmentBuild()) return;
    if (PlatformInput::GetButtonDown("UIcancel")) panel->SetActive(false);
}

void EscapeDetection::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsPlayersSolidColliderInLevel(other)) Escaped();
}
