// The hand-over record through which the front end tells the level what to start.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "characters/CharacterData.h"

// Class-wide. So far the flags of the next level start, the player character's name and the
// customised cast by character id, the player's look; the map selection comes with the front end.
class GameCustomisationData {
public:
    static constexpr const char* kDefaultPlayerName = "Elwin";
    // The body controller of the first look.
    static constexpr const char* kDefaultPlayerAnimation =
        "Prefabs/Characters/AnimatorControllers/avatar_1_anims";

    // The next level start is a new game (no save is loaded; the level makes its first save).
    static bool bNewGame;
    // The next level start continues from the map's save file.
    static bool bLoadGame;
    // Zero-based number of the player's look (the controller whose name carries n has index n - 1).
    static int32_t AnimationIndex;
    static std::string str_player_name;
    // Resource path of the player's body controller.
    static std::string str_player_anim;
    // The customised cast, one entry per character id. Entries are shared: later changes to a
    // record added with AddItem are seen here.
    static std::map<std::string, std::shared_ptr<CharacterData>> character_data;

    static const std::string& GetPlayerName() { return str_player_name; }
    static void SetPlayerName(std::string name) { str_player_name = std::move(name); }
    static const std::string& GetPlayerAnimation() { return str_player_anim; }
    static void SetPlayerAnimation(std::string path) { str_player_anim = std::move(path); }

    // Stores the record under its characterID, replacing an entry with that id; null is ignored.
    static void AddItem(std::shared_ptr<CharacterData> data);
    // The name stored for the id, or none when the id has no entry.
    static std::optional<std::string> GetCharacterName(const std::string& id);
    // The entry's animation_index (one-based look number), or -1 when the id has no entry.
    static int GetAnimationNameIndex(const std::string& id);

    // The resource folder of all character animator controllers.
    static std::string AnimationsPath() { return "Prefabs/Characters/AnimatorControllers/"; }
    // The controller name of look n: "@" replaced by the decimal text of n.
    static std::string AnimationNameTemplate() { return "avatar_@_anims"; }
};
