// The front end's hand-over record.
#include "frontend/GameCustomisationData.h"

bool GameCustomisationData::bNewGame = false;
bool GameCustomisationData::bLoadGame = false;
int32_t GameCustomisationData::AnimationIndex = 0;
std::string GameCustomisationData::str_player_name = GameCustomisationData::kDefaultPlayerName;
std::string GameCustomisationData::str_player_anim = GameCustomisationData::kDefaultPlayerAnimation;
