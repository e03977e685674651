// The hand-over record through which the front end tells the level what to start.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "characters/CharacterData.h"

class MapData;

// Class-wide, for the life of the process: the flags of the next level start, the chosen map, the
// player character's name and look, and the customised cast by character id. Plain data: apart
// from SetMapIndex's bound nothing is checked, and nothing reports failure.
class GameCustomisationData {
public:
    static constexpr const char* kDefaultPlayerName = "Elwin";
    // The body controller of the first look.
    static constexpr const char* kDefaultPlayerAnimation =
        "Prefabs/Characters/AnimatorControllers/avatar_1_anims";
    // Profile key of a map's cast: this + the decimal map index ("prison3").
    static constexpr const char* kCastKeyPrefix = "prison";

    // The next level start is a new game (no save is loaded; the level makes its first save).
    static bool bNewGame;
    // The next level start continues from the map's save file.
    static bool bLoadGame;
    // Zero-based number of the player's look (the controller whose name carries n has index n - 1).
    static int32_t AnimationIndex;
    // A new game of a map with a tutorial level plays that level first.
    static bool bPlayTutorial;
    // The next level's intro is the plain one of a prison without a tutorial (no intro lines, no
    // first save): a developer's start skips the front end. The intro takes it and clears it.
    static bool bPlainIntro;
    static std::string str_player_name;
    // Resource path of the player's body controller.
    static std::string str_player_anim;
    // Index in the map list of the chosen map.
    static int32_t iMapIndex;
    // The chosen map's record in the map list; null after Clear(false) or before a choice. Read it
    // through GetSelectedMapData, which follows the list when its entries move.
    static MapData* selected_map_data;
    // The customised cast, one entry per character id. Entries are shared: later changes to a
    // record added with AddItem are seen here.
    static std::map<std::string, std::shared_ptr<CharacterData>> character_data;

    // For a new selection: the flags, the cast, the player's name and controller back to their
    // start values (bPlayTutorial true); the map record is dropped unless bRetainSelectedMap.
    // iMapIndex and AnimationIndex are kept.
    static void Clear(bool bRetainSelectedMap);
    // Every member back to its value at process start; for tests.
    static void ResetStatics();

    static const std::string& GetPlayerName() { return str_player_name; }
    static void SetPlayerName(std::string name) { str_player_name = std::move(name); }
    static const std::string& GetPlayerAnimation() { return str_player_anim; }
    // A bare controller name (at most one '/' and under 20 characters) gets AnimationsPath in
    // front; anything else is taken as a full resource path.
    static void SetPlayerAnimation(const std::string& name);

    // Names the character: an existing entry keeps its look, a new one starts at look 0.
    static void SetName(const std::string& id, const std::string& name);
    // Sets the entry's look; nothing when the id has no entry.
    static void SetAnimationIndex(const std::string& id, int32_t look);
    // Stores the record under its characterID, replacing an entry with that id; null is ignored.
    static void AddItem(std::shared_ptr<CharacterData> data);
    // The entry, or null.
    static std::shared_ptr<CharacterData> GetCharacterData(const std::string& id);
    static bool IsCharacterDataCreated(const std::string& id);
    // The name stored for the id, or none when the id has no entry.
    static std::optional<std::string> GetCharacterName(const std::string& id);
    // The entry's animation_index (one-based look number), or -1 when the id has no entry.
    static int GetAnimationNameIndex(const std::string& id);

    // Chooses the map: iMapIndex, selected_map_data and the map list's LevelIndex all become the
    // index. An index outside the map list (or no map list) changes nothing.
    static void SetMapIndex(int32_t value);
    // A new game of the first prison that plays its lesson first: "Loading" then loads the
    // first prison's tutorial map, and the lesson's end goes on to the prison. Sets the level
    // to load to the first prison.
    static void ChooseFirstPrisonLesson();
    static int32_t GetMapIndex() { return iMapIndex; }
    // The map list's entry at iMapIndex while a map is chosen; null otherwise.
    static MapData* GetSelectedMapData();

    // Writes the cast into the profile under kCastKeyPrefix + iMapIndex, one child per character
    // id with "name" and "animID", and asks for one profile write (also for an empty cast).
    // Without a profile store it logs a warning and writes nothing.
    static void SaveCustomiseData();

    // The resource folder of all character animator controllers.
    static std::string AnimationsPath() { return "Prefabs/Characters/AnimatorControllers/"; }
    // The controller name of look n: "@" replaced by the decimal text of n.
    static std::string AnimationNameTemplate() { return "avatar_@_anims"; }
};
