// The front end's hand-over record.
#include "frontend/GameCustomisationData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/ExtendedSave.h"
#include "world/MapsConfiguration.h"

// Holds what the front end has chosen for the next level start, as static state that one caller
// fills and another reads later in the process. Choosing a map sets the index, a pointer into the
// map list and the list's own level index together, and readers work the pointer out again from
// the index. The cast is a map of shared records that the setters add or change in place. Saving
// builds its profile key from the current map index, so the map has to be chosen before the cast
// is saved.
bool GameCustomisationData::bNewGame = false;
bool GameCustomisationData::bLoadGame = false;
int32_t GameCustomisationData::AnimationIndex = 0;
bool GameCustomisationData::bPlayTutorial = true;
bool GameCustomisationData::bPlainIntro = false;
std::string GameCustomisationData::str_player_name = GameCustomisationData::kDefaultPlayerName;
std::string GameCustomisationData::str_player_anim = GameCustomisationData::kDefaultPlayerAnimation;
int32_t GameCustomisationData::iMapIndex = 0;
MapData* GameCustomisationData::selected_map_data = nullptr;
std::map<std::string, std::shared_ptr<CharacterData>> GameCustomisationData::character_data;

namespace {
// A bare controller name has at most this many '/' and fewer characters than the limit.
constexpr long kBareNameSlashes = 1;
constexpr size_t kBareNameLength = 20;
}  // namespace

void GameCustomisationData::Clear(bool bRetainSelectedMap) {
    bNewGame = false;
    bLoadGame = false;
    bPlayTutorial = true;
    bPlainIntro = false;
    // Drops only this map's share of each record; a caller that still holds one keeps it alive,
    // but its changes no longer reach the cast.
    character_data.clear();
    str_player_name = kDefaultPlayerName;
    str_player_anim = kDefaultPlayerAnimation;
    // After Clear(false) the null pointer alone says that no map is chosen, since the index still
    // names the last one.
    if (!bRetainSelectedMap) selected_map_data = nullptr;
}

void GameCustomisationData::ResetStatics() {
    Clear(false);
    AnimationIndex = 0;
    iMapIndex = 0;
}

void GameCustomisationData::SetPlayerAnimation(const std::string& name) {
    const long slashes = std::count(name.begin(), name.end(), '/');
    // "avatar_3_anims" (14 characters, no '/') gets the folder in front; kDefaultPlayerAnimation
    // has three '/' and is stored unchanged.
    if (slashes <= kBareNameSlashes && name.size() < kBareNameLength) {
        str_player_anim = AnimationsPath() + name;
    } else {
        str_player_anim = name;
    }
}

void GameCustomisationData::SetName(const std::string& id, const std::string& name) {
    auto it = character_data.find(id);
    if (it != character_data.end()) {
        // Changed in place, so whoever shares the record sees the new name as well.
        it->second->name = name;
        return;
    }
    auto data = std::make_shared<CharacterData>();
    data->characterID = id;
    data->name = name;
    data->animation_index = 0;
    character_data[id] = std::move(data);
}

void GameCustomisationData::SetAnimationIndex(const std::string& id, int32_t look) {
    auto it = character_data.find(id);
    if (it != character_data.end()) it->second->animation_index = look;
}

void GameCustomisationData::AddItem(std::shared_ptr<CharacterData> data) {
    if (!data) return;
    // The key is copied out first, so nothing reads the record through data once it has been moved
    // from.
    const std::string id = data->characterID;
    character_data[id] = std::move(data);
}

std::shared_ptr<CharacterData> GameCustomisationData::GetCharacterData(const std::string& id) {
    auto it = character_data.find(id);
    return it == character_data.end() ? nullptr : it->second;
}

bool GameCustomisationData::IsCharacterDataCreated(const std::string& id) {
    return character_data.count(id) != 0;
}

std::optional<std::string> GameCustomisationData::GetCharacterName(const std::string& id) {
    auto it = character_data.find(id);
    if (it == character_data.end()) return std::nullopt;
    return it->second->name;
}

int GameCustomisationData::GetAnimationNameIndex(const std::string& id) {
    auto it = character_data.find(id);
    return it == character_data.end() ? -1 : it->second->animation_index;
}

void GameCustomisationData::SetMapIndex(int32_t value) {
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    // The sign is tested before the cast, which would turn -1 into a huge index. Returning here
    // keeps the three values below in step: they change together or not at all.
    if (!config || value < 0 || static_cast<size_t>(value) >= config->MapsInfo.size()) return;
    iMapIndex = value;
    selected_map_data = &config->MapsInfo[static_cast<size_t>(value)];
    config->LevelIndex = value;
}

void GameCustomisationData::ChooseFirstPrisonLesson() {
    SetMapIndex(0);
    bNewGame = true;
    bLoadGame = false;
    bPlayTutorial = true;
}

MapData* GameCustomisationData::GetSelectedMapData() {
    if (!selected_map_data) return nullptr;
    // The list keeps its records by value: adding a map may move them.
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    // The old pointer is compared with null but never followed, as it may dangle. If the list no
    // longer reaches the index, the choice is dropped.
    if (!config || iMapIndex < 0 || static_cast<size_t>(iMapIndex) >= config->MapsInfo.size()) {
        selected_map_data = nullptr;
        return nullptr;
    }
    selected_map_data = &config->MapsInfo[static_cast<size_t>(iMapIndex)];
    return selected_map_data;
}

void GameCustomisationData::SaveCustomiseData() {
    ExtendedSave* store = ExtendedSave::Instance();
    if (!store) {
        engine::Log::Warning(
            "[GameCustomisationData::SaveCustomiseData] no profile store; the cast is not saved");
        return;
    }
    const std::string key = kCastKeyPrefix + std::to_string(iMapIndex);
    // Auto-save is off while the records go in, so the single Save below covers the whole cast
    // instead of a write per character.
    store->SetAutoSave(false);
    for (const auto& [id, data] : character_data) {
        if (data) store->SetCharacterData(key, *data);
    }
    store->SetAutoSave(true);
    store->Save();
}
