// The hand-over record through which the front end tells the level what to start.
#pragma once

#include <string>

// Class-wide. Holds so far only the player character's name.
class GameCustomisationData {
public:
    static constexpr const char* kDefaultPlayerName = "Elwin";

    static const std::string& GetPlayerName() { return str_player_name; }
    static void SetPlayerName(std::string name) { str_player_name = std::move(name); }

    static std::string str_player_name;
};
