// The front end's hand-over record.
#include "frontend/GameCustomisationData.h"

bool GameCustomisationData::bNewGame = false;
bool GameCustomisationData::bLoadGame = false;
int32_t GameCustomisationData::AnimationIndex = 0;
std::string GameCustomisationData::str_player_name = GameCustomisationData::kDefaultPlayerName;
std::string GameCustomisationData::str_player_anim = GameCustomisationData::kDefaultPlayerAnimation;
std::map<std::string, std::shared_ptr<CharacterData>> GameCustomisationData::character_data;

void GameCustomisationData::AddItem(std::shared_ptr<CharacterData> data) {
    if (!data) return;
    const std::string id = data->characterID;
    character_data[id] = std::move(data);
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
