// The front end's hand-over record.
#include "frontend/GameCustomisationData.h"

std::string GameCustomisationData::str_player_name = GameCustomisationData::kDefaultPlayerName;
