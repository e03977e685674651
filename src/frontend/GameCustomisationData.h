// The hand-over record through which the front end tells the level what to start.
#pragma once

#include <string>

// Class-wide. Holds so far the player character's name and what the next level start is.
class GameCustomisationData {
public:
    static constexpr const char* kDefaultPlayerName = "Elwin";

    static const std::string& GetPlayerName() { return str_player_name; }
    static void SetPlayerName(std::string name) { str_player_name = std::move(name); }

    static std::string str_player_name;
    // The next level start is a new game (no save is loaded; the level makes its first save).
    static bool bNewGame;
    // The next level start continues from the map's save file.
    static bool bLoadGame;
};
