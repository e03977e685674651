// The map list of the running game: every map's settings, the selected map, unlock progress, and
// loading the selected map's assets and map-level properties.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Resources.h"
#include "platform/ContentBundle.h"
#include "world/MapData.h"
#include "world/Pellan/Property.h"

// One for the run: taken from the scene, or made from the template "Prefabs/LevelSelectConfig" on
// first request and then kept across scene loads. Indices 0 to 6 of MapsInfo are the built-in maps
// in MapEnum order; extra prisons follow in the order they were added.
//
// Progress lives in the profile: "LevelsCompleted" (bit array, one bit per built-in map index,
// default 7 clear bits) and "NewlyUnlockedMap" (the index the last completion unlocked, -1 none).
// IsUnlocked of the built-in maps is derived from it: a map is open when it or the map before it
// was escaped from; map 0 and every tutorial map are always open. Extra maps arrive unlocked.
//
// MapData pointers handed out stay valid until the list changes (AddMapData, RemoveMapData).
class MapsConfiguration : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/LevelSelectConfig";
    static constexpr const char* kLevelsCompletedKey = "LevelsCompleted";
    static constexpr const char* kNewlyUnlockedMapKey = "NewlyUnlockedMap";
    static constexpr int kBuiltInMaps = 7;

    std::vector<MapData> MapsInfo;
    int LevelIndex = 0;
    // The selected map's assets come from its content bundle.
    static bool bLoadMapBundle;

    // The instance, found in the scene or made from the template (null, logged, when neither
    // works or no application runs).
    static MapsConfiguration* GetInstance();
    // The selected map's TutorialMapID is 0 or more.
    static bool CurrentMapHasTutorial();
    // The selected map's content bundle while bLoadMapBundle is set; else null.
    static ContentBundle* GetCurrentAssetBundle();
    // An asset of the selected map: leading "/" are removed, then the path is loaded from the
    // map's content bundle (bLoadMapBundle) or the game's resources. Null for "" or when missing.
    // Without a type the file is read as a text asset.
    template <class T>
    static T* Load(std::string_view path);
    static engine::TextAsset* Load(std::string_view path) { return Load<engine::TextAsset>(path); }

    // MapsInfo[LevelIndex]; null when LevelIndex is outside the list.
    MapData* GetCurrentMapInfo();
    // The selected map of the map list (made on first use, see GetInstance); null without a list or
    // without a selected map.
    static MapData* CurrentMapData();
    // The first map with that MapID; null when none.
    MapData* GetMapInfo(int mapID);
    // Of the selected map; -1, "" and false without one.
    int GetCurrentMapID();
    std::string GetCurrentMapIDString();
    bool GetCurrentMapParticalsEnabled();
    void SetCurrentMapIsCustomisable(bool value);

    // Selects a map: refused (false, selection unchanged) for an index outside the list, a map
    // neither unlocked nor a tutorial, or a map with no map file yet.
    bool SetLevelToLoad(int index);

    // Recomputes IsUnlocked of the built-in maps from the profile; nothing without a profile store.
    void RefreshUnlockedStatus();
    // Records an escape: an extra map is reported to the extra-content registry; a built-in map
    // gets its bit in "LevelsCompleted", and the first map this unlocked becomes
    // "NewlyUnlockedMap" (unchanged when none). Unknown ids do nothing.
    void SetLevelComplete(int mapID);
    std::vector<bool> GetProgressBitArray();
    std::vector<bool> GetMapUnlockedStates();
    // Stored only when the profile store exists; Get gives -1 without a store.
    void SetNewlyUnlockedMap(int index);
    int GetNewlyUnlockedMap();
    void ClearNewlyUnlockedMap();

    // A new game: the selected map's warden name is drawn again.
    void NewGame();

    // A map-level property of the selected map's tiled map (unscrambled first when needed),
    // looked up by name in any capitalisation. False (property emptied) without a map text, a
    // root, its "properties" element or such a property.
    bool TryGetProperty(std::string_view name, Pellan::Property& property);

    // Replaces the map with the same MapID in place (false) or appends the record (true).
    bool AddMapData(const MapData& data);
    // Removes the first map with that MapID; true when one was removed.
    bool RemoveMapData(int mapId);

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<MapsConfiguration>& f);

private:
    static std::string_view StripLeadingSlashes(std::string_view path);

    static MapsConfiguration* m_Instance;
};

template <class T>
T* MapsConfiguration::Load(std::string_view path) {
    path = StripLeadingSlashes(path);
    if (path.empty()) return nullptr;
    if (bLoadMapBundle) {
        ContentBundle* bundle = GetCurrentAssetBundle();
        return bundle ? bundle->Load<T>(path) : nullptr;
    }
    return engine::Resources::Load<T>(path);
}
