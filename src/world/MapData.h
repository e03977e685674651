// The settings record of one map: names, keys, counts, schedules, path-finding grid, materials.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/Opinion.h"
#include "characters/CharStatsEnum.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "world/FightFrequency.h"
#include "world/RoutineConfig.h"
#include "world/SortingLayerInfo.h"

class ItemObject;
namespace engine {
class Texture;
}

// Authored in the map list (the template "Prefabs/LevelSelectConfig", or an extra prison's own
// list); every field below is set there by name. Pictures, atlases, sounds, videos and animator
// controllers are named by resource path ("" = none); a sprite is its atlas path, "/" and the
// sprite's name ("Atlases/Items/Knife").
//
// A map whose MapTMXFile is not set has no content yet: it is listed (and unlocked as progress
// says) but SetLevelToLoad refuses it, so it cannot be started.
class MapData {
public:
    static constexpr const char* kRecordName = "MapData";

    struct ColliderLayersInfo {
        static constexpr const char* kRecordName = "ColliderLayersInfo";
        std::string ColliderLayerName;
        bool LayerIsTrigger = false;
        float CollidersZDepth = 0.0f;
        float CollidersWidth = 1.0f;
        bool CollidersIsInner = false;
        static void DescribeFields(engine::FieldTable<ColliderLayersInfo>& f);
    };

    // Per-item replacements, matched by the item id of the item template's ItemObject.
    struct ItemMapCustomisation {
        static constexpr const char* kRecordName = "ItemMapCustomisation";
        engine::Template* item = nullptr;
        std::string newSprite;  // sprite path; "" = keep
        std::string newAnim;    // animator controller path; "" = keep
        std::string new_sName;  // localisation name; "" = keep
        static void DescribeFields(engine::FieldTable<ItemMapCustomisation>& f);
    };

    std::string MapName;
    int MapID = 0;
    std::string sMapIDString;
    bool IsTutorial = false;
    bool IsUnlocked = false;
    // Preview picture of an extra map, once loaded (not authored).
    std::shared_ptr<engine::Texture> ImageName;
    std::string Atlas;
    std::string PreviewVideo;
    std::string SpriteName;
    std::string ScreenshotSpriteName;
    std::string LocalisePrisonDifficulty;
    bool IsCustomisable = true;
    std::string LocalisePrisonName;
    std::string LocalisePrisonDesc;
    std::string LeaderboardId;
    std::string ScoreLeaderBoard_GPGSID;
    std::string TimeLeaderBoard_GPGSID;
    std::string ScoreLeaderBoard_GameCircle;
    std::string TimeLeaderBoard_GameCircle;
    std::string ScoreLeaderBoard_IOS;
    std::string TimeLeaderBoard_IOS;
    std::string IntroSequenceScene;
    std::string EscapeSequenceScene;
    std::string WardenName;
    int SkippedRoutineHeat = 20;
    float m_PriceModifier = 1.0f;
    int NumVendors = 2;
    int VendorRestockTime = 360;
    int NumGuards = 0;
    std::string GuardNames;
    Opinion eGuardOpinion = Opinion::Lowest;
    int NumInmates = 0;
    Opinion eInmateOpinion = Opinion::Lowest;
    float m_ChanceOfRocks = 0.2f;
    float cleanablesRespawnDist = 30.0f;
    std::string AssignedCharacterName;
    bool useRandomInmateNames = false;
    RoutineConfig eRoutineConfig = RoutineConfig::MinSecVulmo;
    FightFrequency eAIFightFreq = FightFrequency::Low;
    FightFrequency ePlayerFightFreq = FightFrequency::Low;
    CharStatsEnum eCharacterStats = CharStatsEnum::Lowest;
    float playerSpeedBaseline = 0.0f;
    float playerIntellectBaseline = 0.0f;
    float playerStrengthBaseline = 0.0f;
    std::string mapBell;
    int NumWeaponizedInmates = 4;
    // The map's tiled-map text (may be scrambled); null = no content yet.
    engine::TextAsset* MapTMXFile = nullptr;
    std::string MapPath = "GameMapResources/";
    int TutorialMapID = -1;
    int dlcId = 0;
    bool isFreeExtraDLC = false;
    std::string LanguageFilePath;
    // Per path-finding graph (0 main floor, 1 vents, 2 roof): centre and size in nodes; (-1, -1),
    // a negative component or a missing entry means entry 0's value.
    std::vector<engine::Vector2> AStarNodeCentre{{47, -47}, {-1, -1}, {-1, -1}};
    std::vector<engine::Vector2> AStarNodeSize{{94, 94}, {-1, -1}, {-1, -1}};
    std::vector<SortingLayerInfo> m_SortingLayerMaterials;
    int DefaultSortingOrder = 0;
    std::vector<ColliderLayersInfo> ColliderLayers;
    engine::Color m_MapColour = engine::Color::white();
    bool m_enableParticals = false;
    std::vector<engine::Template*> AllowedItems;
    std::string customPlayerBodyAnimator;
    std::string customInmateOutfitAnimator;
    std::string customGuardOutfitAnimator;
    std::string customMedicOutfitAnimator;
    std::string customWardenAnimator;
    std::string customMedicAnimator;
    int m_iWardensLetter = 0;
    bool m_bCustomQuests = false;
    bool m_bInmatesAsQuestSubjects = true;
    std::vector<engine::Template*> m_CustomQuestPrefabs;
    std::vector<ItemMapCustomisation> m_itemCustomisations;
    int m_iCleanables_MaxDirtyFloor = 0;
    int m_iCleanables_MaxWeeds = 0;
    float m_fChancePlayersDeskIsSearched = 0.0f;
    bool m_fTakeoverEnabled = true;
    // Built from m_itemCustomisations on first use; unset until then.
    std::optional<std::map<int, ItemMapCustomisation>> m_itemCustomisationsHashSet;
    std::string m_sWardenPrefix;

    static constexpr const char* kNoWardenNames = "This map needs names added in LevelSelectConfig";

    bool isDLC() const { return dlcId != 0; }
    bool HasMapFile() const { return MapTMXFile != nullptr; }
    const std::string& getPlaftormScoreLeaderBoardID() const { return ScoreLeaderBoard_GPGSID; }
    const std::string& getPlaftormTimeLeaderBoardID() const { return TimeLeaderBoard_GPGSID; }

    // The warden's name for the current game: the stored one whenever a name was drawn (or loaded
    // with the game); otherwise one entry of the localised comma-separated list "Names.Wardens",
    // trimmed, put into the localised title (m_sWardenPrefix, default "Text.WardenName") in place
    // of "$NAME$", then stored. With no names in the list, kNoWardenNames (nothing stored).
    std::string GetWardenName();
    // Applies the customisation of the item's id: a new sprite for its sprite renderer, a new
    // animator controller, a new localisation name (blanks removed). Nothing without one. A second
    // customisation of one id is logged and ignored.
    void SetItemSpecialism(ItemObject* item);
    // False without sorting layer materials, else true when every entry is valid.
    bool IsSortingDataValid() const;

    static void DescribeFields(engine::FieldTable<MapData>& f);
};
