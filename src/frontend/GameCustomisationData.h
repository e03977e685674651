// The hand-over record through which the front end tells the level what to start.
#pragma once

#include <cstdint>
#include <string>

// Class-wide; the flags and AnimationIndex are read and written directly. Holds so far whether a
// new or a saved game starts and the player character's name and look.
class GameCustomisationData {
public:
    static constexpr const char* kDefaultPlayerName = "Elwin";
    // The body controller of the first look.
    static constexpr const char* kDefaultPlayerAnimation = "Animators/Characters/Body1";

    // The next level start is a new game (no save is loaded).
    static bool bNewGame;
    // The next level start continues from the map's save.
    static bool bLoadGame;
    // Zero-based number of the player's look (the controller named with n has index n - 1).
    static int32_t AnimationIndex;

    static const std::string& GetPlayerName() { return str_player_name; }
    static void SetPlayerName(std::string name) { str_player_name = std::move(name); }
    // Resource path of the player's body controller.
    static const std::string& GetPlayerAnimation() { return str_player_anim; }
    static void SetPlayerAnimation(std::string path) { str_player_anim = std::move(path); }

    static std::string str_player_name;
    static std::string str_player_anim;
};
