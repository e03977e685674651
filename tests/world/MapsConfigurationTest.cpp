// Map list: the shipped list, unlock progress, selection, extra maps, assets and map properties.
#include <gtest/gtest.h>

#include <memory>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "framework/Encryption.h"
#include "framework/ExtendedSave.h"
#include "platform/DLCManager.h"
#include "world/MapEnum.h"
#include "world/MapsConfiguration.h"

namespace {
using engine::Files;

// Builds the flag list a test expects: n entries, all false but the listed ones, so Unlocked({0,
// 6}) is true at 0 and 6 and false at 1 to 5. An index must be below n, because the vector's
// operator[] does not check it.
std::vector<bool> Unlocked(std::initializer_list<int> open, size_t n = 7) {
    std::vector<bool> v(n, false);
    for (int i : open) v[static_cast<size_t>(i)] = true;
    return v;
}

// A headless run with a fresh profile store (loaded) and private data and config folders.
class MapList : public ::testing::Test {
protected:
    // Both paths are redirected before the app and the store exist, so the run starts on the
    // scratch folder and not on a player's own profile. The store's result is read only after one
    // frame has run. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        m_App = std::make_unique<test::TestApp>();
        m_Store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        m_App->Frames(1);
        ASSERT_EQ(m_Store->result(), ExtSaveResult::kSuccess);
    }
    // The app ends first, while both overrides still point into the scratch folder. bLoadMapBundle
    // is static and would otherwise carry a bundle selection over into the next test.
    void TearDown() override {
        m_App.reset();
        MapsConfiguration::bLoadMapBundle = false;
        Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }
    // A list of the seven built-in maps (6 the tutorial), each with a map text.
    MapsConfiguration* MakeList() {
        // Needs the running app and the store from SetUp. Index and MapID are the same number for
        // these seven maps, so the tests can use either; that stops being true once an extra map
        // is added.
        auto* maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        for (int i = 0; i < 7; ++i) {
            MapData m;
            m.MapName = "Map" + std::to_string(i);
            m.MapID = i;
            m.IsTutorial = i == 6;
            // All seven share one text owned by the fixture. It has to be set, since a map without
            // a file is refused by SetLevelToLoad.
            m.MapTMXFile = &m_MapText;
            maps->MapsInfo.push_back(m);
        }
        // The unlock flags are worked out here from the progress in the store, so a list made
        // after a restart shows what was saved.
        maps->RefreshUnlockedStatus();
        return maps;
    }
    // Completes the maps in the order given. The order counts, because the newly unlocked map
    // follows the latest completion that opened something: {0, 1} leaves it at 2.
    void Complete(MapsConfiguration* maps, std::initializer_list<int> ids) {
        for (int id : ids) maps->SetLevelComplete(id);
    }

    // Declared first and so destroyed last, after everything that may still use files in the
    // folder.
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    // Belongs to the run it was created in. A test that rebuilds m_App has to assign it again.
    ExtendedSave* m_Store = nullptr;
    engine::TextAsset m_MapText{"<map><properties/></map>"};
};

TEST(MapListTemplate, HoldsTheSevenBuiltInMapsInOrder) {
    test::TestApp app;
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(MapsConfiguration::GetInstance(), maps);
    EXPECT_EQ(maps->GetGameObject()->GetScene(), app.App().GetDontDestroyOnLoadScene());
    // One row for each map; the row's position is also the expected index in MapsInfo, so the
    // order is checked together with the content.
    struct Expected {
        MapEnum id;
        const char* name;
        RoutineConfig routine;
    };
    const Expected expected[] = {
        {MapEnum::Vulmo, "Vulmo", RoutineConfig::MinSecVulmo},
        {MapEnum::Brinot, "Brinot", RoutineConfig::CampBrinot},
        {MapEnum::Dorva, "Dorva", RoutineConfig::MedSecDorva},
        {MapEnum::Tarnel, "Tarnel", RoutineConfig::MedSecTarnel},
        {MapEnum::Kezu, "Kezu", RoutineConfig::CampKezu},
        {MapEnum::Oxmo, "Oxmo", RoutineConfig::MaxSecOxmo},
        {MapEnum::Tutorial, "Tutorial", RoutineConfig::Tutorial},
    };
    // Has to stop the test on a mismatch, because the loop below indexes MapsInfo by row and would
    // read past the end of a shorter list.
    ASSERT_EQ(maps->MapsInfo.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const MapData& m = maps->MapsInfo[i];
        SCOPED_TRACE(m.MapName);
        EXPECT_EQ(m.MapID, static_cast<int>(expected[i].id));
        EXPECT_EQ(m.MapName, expected[i].name);
        EXPECT_EQ(m.eRoutineConfig, expected[i].routine);
        EXPECT_EQ(m.IsTutorial, expected[i].id == MapEnum::Tutorial);
        EXPECT_FALSE(m.LocalisePrisonName.empty());
        EXPECT_FALSE(m.LocalisePrisonDifficulty.empty());
        EXPECT_GT(m.NumGuards, 0);
        EXPECT_EQ(m.dlcId, 0);
        // The two maps that have content leave the loop early, here and in the tutorial branch.
        // All others fall through to the 94 x 94 grid and the refusal to start, so a map that
        // gains a file needs a branch of its own.
        if (expected[i].id == MapEnum::Vulmo) {
            EXPECT_EQ(m.AStarNodeSize.front(), engine::Vector2(60, 50)) << "the first prison's own grid";
            EXPECT_TRUE(m.HasMapFile()) << "the first prison has its map";
            continue;
        }
        if (expected[i].id == MapEnum::Tutorial) {
            EXPECT_EQ(m.AStarNodeSize.front(), engine::Vector2(30, 22)) << "the tutorial prison's own grid";
            EXPECT_TRUE(m.HasMapFile()) << "the tutorial prison has its map";
            EXPECT_EQ(m.NumInmates, 2) << "the player and the vendor";
            continue;
        }
        EXPECT_EQ(m.AStarNodeSize.front(), engine::Vector2(94, 94));
        EXPECT_FALSE(m.HasMapFile()) << "no map content exists yet";
        EXPECT_FALSE(maps->SetLevelToLoad(static_cast<int>(i))) << "a map without content is not started";
    }
    EXPECT_TRUE(maps->MapsInfo[6].LeaderboardId.empty()) << "no leaderboard for the tutorial";
    EXPECT_FALSE(maps->MapsInfo[6].IsCustomisable);
}

TEST_F(MapList, DefaultUnlocksAreTheFirstMapAndTheTutorial) {
    MapsConfiguration* maps = MakeList();
    EXPECT_EQ(maps->GetMapUnlockedStates(), Unlocked({0, 6}));
    EXPECT_EQ(maps->GetProgressBitArray(), std::vector<bool>(7, false));
    // -1 means that no newly unlocked map is recorded. The two maps open by default do not count
    // as newly unlocked.
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), -1);
}

TEST_F(MapList, CompletionsUnlockTheNextMapOnce) {
    MapsConfiguration* maps = MakeList();
    // A map is open when its own bit or the bit of the map before it is set. Bits 0 and 1
    // therefore open 0, 1 and 2, and the last one to open, 2, is recorded.
    Complete(maps, {0, 1});
    EXPECT_EQ(maps->GetMapUnlockedStates(), Unlocked({0, 1, 2, 6}));
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), 2);
    maps->SetLevelComplete(2);
    EXPECT_EQ(maps->GetMapUnlockedStates(), Unlocked({0, 1, 2, 3, 6}));
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), 3);
    // The store keeps one bit for each of the seven maps, the tutorial included, under this key.
    EXPECT_EQ(m_Store->GetBitArray("LevelsCompleted", {}), (std::vector<bool>{1, 1, 1, 0, 0, 0, 0}));

    maps->ClearNewlyUnlockedMap();
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), -1);
    // Bit 0 is already set, so completing map 0 again opens nothing and must not overwrite the
    // recorded 3.
    maps->SetNewlyUnlockedMap(3);
    maps->SetLevelComplete(0);
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), 3) << "a repeated completion changes nothing";
    EXPECT_EQ(maps->GetMapUnlockedStates(), Unlocked({0, 1, 2, 3, 6}));
    maps->SetLevelComplete(99);
    EXPECT_EQ(maps->GetMapUnlockedStates(), Unlocked({0, 1, 2, 3, 6})) << "unknown id";
}

TEST_F(MapList, CompletingAnUnlockedButUnescapedMapOpensTheNext) {
    MapsConfiguration* maps = MakeList();
    maps->SetLevelComplete(3);  // open only in progress terms: its bit set, the map before not
    EXPECT_EQ(maps->GetMapUnlockedStates(), Unlocked({0, 3, 4, 6}));
    // Bit 3 opens both 3 and 4 in a single step, and the lower one is recorded. Completing 4
    // afterwards opens just 5, so 5 replaces it.
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), 3) << "the first map that opened";
    maps->SetLevelComplete(4);
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), 5);
}

TEST_F(MapList, ProgressOutlivesTheRun) {
    MapsConfiguration* maps = MakeList();
    Complete(maps, {0});
    m_App->Frames(1);
    // Ends the run and starts another on the same preferences path. The app, the store and the
    // list are all new, so map 1 can be open only because bit 0 was written out and read back.
    m_App.reset();
    m_App = std::make_unique<test::TestApp>();
    m_Store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
    m_App->Frames(1);
    EXPECT_EQ(MakeList()->GetMapUnlockedStates(), Unlocked({0, 1, 6}));
}

TEST_F(MapList, SelectingAMap) {
    MapsConfiguration* maps = MakeList();
    // Locked by hand, since a refresh opens the tutorial by default. A selection needs an index
    // within the list, a map file and an unlocked map; the tutorial is excused from the last.
    maps->MapsInfo[6].IsUnlocked = false;
    EXPECT_TRUE(maps->SetLevelToLoad(6)) << "a locked tutorial may be started";
    EXPECT_EQ(maps->GetCurrentMapID(), 6);
    EXPECT_FALSE(maps->SetLevelToLoad(2)) << "a locked prison may not";
    // -1 and 7 lie just outside the valid range of 0 to 6.
    EXPECT_FALSE(maps->SetLevelToLoad(-1));
    EXPECT_FALSE(maps->SetLevelToLoad(7));
    EXPECT_EQ(maps->LevelIndex, 6) << "a refusal keeps the selection";
    // Opening map 1 first leaves the missing file as the one reason to refuse it.
    maps->MapsInfo[1].IsUnlocked = true;
    maps->MapsInfo[1].MapTMXFile = nullptr;
    EXPECT_FALSE(maps->SetLevelToLoad(1)) << "no map file";
    EXPECT_TRUE(maps->SetLevelToLoad(0));
    EXPECT_FALSE(MapsConfiguration::bLoadMapBundle);
    EXPECT_EQ(MapsConfiguration::CurrentMapData(), &maps->MapsInfo[0]);
    EXPECT_EQ(maps->GetCurrentMapIDString(), "");
    // LevelIndex can be written directly, past the checks in SetLevelToLoad, so each getter has to
    // cope with an index outside the list by itself.
    maps->LevelIndex = 42;
    EXPECT_EQ(maps->GetCurrentMapInfo(), nullptr);
    EXPECT_EQ(maps->GetCurrentMapID(), -1);
    EXPECT_EQ(MapsConfiguration::CurrentMapData(), nullptr);
    EXPECT_FALSE(MapsConfiguration::CurrentMapHasTutorial());
}

TEST_F(MapList, ExtraMapsAreAddedAndReplacedByMapID) {
    MapsConfiguration* maps = MakeList();
    MapData extra;
    extra.MapName = "Island";
    // Extra maps are found by MapID, not by position: this one sits at index 7. AddMapData returns
    // true when it appends and false when it replaces an entry with the same MapID, and a built-in
    // map can be replaced in the same way.
    extra.MapID = 1742657369;
    extra.dlcId = 1742657369;
    EXPECT_TRUE(maps->AddMapData(extra));
    ASSERT_EQ(maps->MapsInfo.size(), 8u);
    MapData replacement = extra;
    replacement.MapName = "Island v2";
    EXPECT_FALSE(maps->AddMapData(replacement)) << "same MapID: replaced in place";
    ASSERT_EQ(maps->MapsInfo.size(), 8u);
    EXPECT_EQ(maps->MapsInfo[7].MapName, "Island v2");
    MapData sameAsBuiltIn;
    sameAsBuiltIn.MapID = 2;
    sameAsBuiltIn.MapName = "Other";
    EXPECT_FALSE(maps->AddMapData(sameAsBuiltIn));
    EXPECT_EQ(maps->MapsInfo[2].MapName, "Other");
    // The result points into MapsInfo itself, so adding or removing maps can leave it dangling.
    EXPECT_EQ(maps->GetMapInfo(1742657369), &maps->MapsInfo[7]);
    EXPECT_TRUE(maps->RemoveMapData(1742657369));
    EXPECT_FALSE(maps->RemoveMapData(1742657369));
    EXPECT_EQ(maps->MapsInfo.size(), 7u);
}

TEST_F(MapList, CompletingAnExtraMapSetsNoBit) {
    MapsConfiguration* maps = MakeList();
    auto* dlc = engine::GameObject::Create("DLC")->AddComponent<DLCManager>();
    // The id is given in upper case but hashed in lower case, and the same key serves as both
    // MapID and dlcId of the listed entry.
    const int32_t key = dlc->ParseDLC({.productId = "DLCID-0", .name = "Island"});
    EXPECT_EQ(key, 1742657369) << "the hash of the lower-cased product id";
    ASSERT_EQ(maps->MapsInfo.size(), 8u) << "a set without bundle is listed by its placeholder";
    EXPECT_EQ(maps->MapsInfo[7].MapID, key);
    EXPECT_EQ(maps->MapsInfo[7].LocalisePrisonName, "Island");
    EXPECT_EQ(maps->MapsInfo[7].dlcId, key);
    EXPECT_TRUE(maps->MapsInfo[7].IsUnlocked);
    // An extra map has no place among the seven progress bits. Its completion goes to the stored
    // DLC item, which is read back below under the lower-cased id.
    maps->SetLevelComplete(key);
    EXPECT_EQ(maps->GetProgressBitArray(), std::vector<bool>(7, false));
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), -1);
    DLCItem stored;
    ASSERT_TRUE(m_Store->LoadDLCItem(stored, "dlcid-0"));
    EXPECT_TRUE(stored.bCompleted);
    maps->RefreshUnlockedStatus();
    EXPECT_TRUE(maps->MapsInfo[7].IsUnlocked) << "extra maps are not touched by the refresh";
}

TEST_F(MapList, AssetsComeFromTheMapsBundleOrTheResources) {
    MapsConfiguration* maps = MakeList();
    EXPECT_EQ(MapsConfiguration::Load("//Config/Scrambler"),
              engine::Resources::Load<engine::TextAsset>("Config/Scrambler"))
        << "leading slashes are removed";
    EXPECT_EQ(MapsConfiguration::Load(""), nullptr);
    // Nothing is left once the slashes are removed, so this ends like the empty path.
    EXPECT_EQ(MapsConfiguration::Load("///"), nullptr);

    test::ScratchFolder bundleDir;
    // The bundle folder has a Resources folder of its own, and assets are asked for without
    // extension: "//Tiles/a" finds Resources/Tiles/a.txt.
    ASSERT_TRUE(Files::CreateFolders(bundleDir / "Resources/Tiles"));
    ASSERT_TRUE(Files::WriteText(bundleDir / "Resources/Tiles/a.txt", "tile a"));
    auto* dlc = engine::GameObject::Create("DLC")->AddComponent<DLCManager>();
    const int32_t key =
        dlc->ParseDLC({.productId = "dlcid-1", .name = "Cove", .bundlePath = bundleDir.Path()});
    MapData extra;
    extra.MapID = key;
    extra.dlcId = key;
    extra.IsUnlocked = true;
    extra.MapTMXFile = &m_MapText;
    // Whether or not ParseDLC has already listed an entry with this key, the map ends up at index
    // 7: it is either replaced there or appended after the seven built-in ones.
    maps->AddMapData(extra);
    ASSERT_TRUE(maps->SetLevelToLoad(7));
    EXPECT_TRUE(MapsConfiguration::bLoadMapBundle);
    ASSERT_NE(MapsConfiguration::GetCurrentAssetBundle(), nullptr);
    engine::TextAsset* a = MapsConfiguration::Load("//Tiles/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetText(), "tile a");
    engine::MemoryLogSink log;
    EXPECT_EQ(MapsConfiguration::Load("Config/Scrambler"), nullptr)
        << "the game's files are not the bundle's";
    EXPECT_EQ(MapsConfiguration::Load("../secret"), nullptr);
    // Choosing a built-in map has to switch the flag back, or later loads would still look in the
    // bundle.
    EXPECT_TRUE(maps->SetLevelToLoad(0));
    EXPECT_FALSE(MapsConfiguration::bLoadMapBundle);
    EXPECT_EQ(MapsConfiguration::GetCurrentAssetBundle(), nullptr);
}

TEST_F(MapList, MapPropertiesInAnyCapitalisation) {
    MapsConfiguration* maps = MakeList();
    // Covers both ways to give a value, as an attribute and as the element's text, with names in
    // mixed capitals.
    const std::string map =
        "<?xml version=\"1.0\"?>\n<map><properties>"
        "<property name=\"BlockCustomisation\" value=\"true\"/><property name=\"totalfloors\" value=\"4\"/>"
        "<property name=\"Note\">line one</property></properties><layer name=\"Ground\"/></map>";
    engine::TextAsset plain(map);
    engine::TextAsset scrambled(Encryption::XOR(map));
    // The map text may be plain or scrambled with Encryption::XOR; both forms have to give the
    // same answers.
    for (engine::TextAsset* text : {&plain, &scrambled}) {
        maps->MapsInfo[0].MapTMXFile = text;
        ASSERT_TRUE(maps->SetLevelToLoad(0));
        Pellan::Property p;
        ASSERT_TRUE(maps->TryGetProperty("BlockCustomisation", p));
        EXPECT_EQ(p.RawValue, "true");
        EXPECT_EQ(p.Name, "BlockCustomisation");
        for (const char* name : {"blockcustomisation", "BLOCKCUSTOMISATION", "TotalFloors"}) {
            EXPECT_TRUE(maps->TryGetProperty(name, p)) << name;
        }
        ASSERT_TRUE(maps->TryGetProperty("note", p));
        EXPECT_EQ(p.RawValue, "line one");
        // A miss also clears the output, which still held "line one" from the lookup before.
        EXPECT_FALSE(maps->TryGetProperty("Missing", p));
        EXPECT_EQ(p.RawValue, "");
    }
    engine::TextAsset noProperties("<map><layer/></map>");
    // The file is swapped without selecting the map again, so the lookup must follow the current
    // pointer and not reuse properties read from the earlier text.
    maps->MapsInfo[0].MapTMXFile = &noProperties;
    Pellan::Property p;
    EXPECT_FALSE(maps->TryGetProperty("BlockCustomisation", p));
    engine::TextAsset twice(
        "<map><properties><property name=\"A\" value=\"1\"/><property name=\"A\" value=\"2\"/>"
        "<property name=\"B\" value=\"1\"/><property name=\"B\" value=\"1\"/></properties></map>");
    maps->MapsInfo[0].MapTMXFile = &twice;
    engine::MemoryLogSink log;
    // A is given with 1 and 2, B twice with 1. The lookup of B fails although its values agree,
    // and the logged message is about A.
    EXPECT_FALSE(maps->TryGetProperty("B", p));
    EXPECT_TRUE(log.Contains("Multiple properties of name A exist with different values: 1 and 2"));
    engine::TextAsset garbage("\x01\x02 not a map");
    maps->MapsInfo[0].MapTMXFile = &garbage;
    EXPECT_FALSE(maps->TryGetProperty("A", p));
    // A missing file is a plain miss, like unreadable text. It also leaves the list without a
    // pointer to the local texts, which are gone before TearDown runs.
    maps->MapsInfo[0].MapTMXFile = nullptr;
    EXPECT_FALSE(maps->TryGetProperty("A", p));
}

TEST(MapListWithoutProfile, ProgressIsLeftAlone) {
    test::TestApp app;
    auto* maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
    // With no ExtendedSave in the run there is no progress to work from. The refresh leaves the
    // flags alone: 3 stays open, and 0 stays closed although it is open by default. A newly
    // unlocked map cannot be kept either, so setting 2 still reads back as -1.
    maps->MapsInfo.resize(7);
    maps->MapsInfo[3].IsUnlocked = true;
    maps->RefreshUnlockedStatus();
    EXPECT_TRUE(maps->MapsInfo[3].IsUnlocked);
    EXPECT_FALSE(maps->MapsInfo[0].IsUnlocked);
    maps->SetNewlyUnlockedMap(2);
    EXPECT_EQ(maps->GetNewlyUnlockedMap(), -1);
    EXPECT_EQ(maps->GetProgressBitArray(), std::vector<bool>(7, false));
}

}  // namespace
