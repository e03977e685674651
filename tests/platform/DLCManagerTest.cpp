// The extra-prison registry: the game's own sets and their keys, announcements and their records,
// delivered sets with and without bundles, refused ids and names, and cutting preview pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FirstPrison.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRoot.h"
#include "framework/ExtendedSave.h"
#include "framework/LoadingManager.h"
#include "framework/Localization.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/TitleScreen.h"
#include "input_ui/UIPanelManager.h"
#include "platform/DLCConfig.h"
#include "platform/DLCDeveloperDelivery.h"
#include "platform/DLCImageFetch.h"
#include "platform/DLCManager.h"
#include "platform/DLCUpSellPanel.h"
#include "regime/RoutineManager.h"
#include "world/MapsConfiguration.h"

namespace {

using engine::Files;

// The product id carries the set's position in the list of the game's own sets. As literal
// numbers, these also fail the tests if KeyOf starts to derive different keys; ids that differ by
// one in their last character get neighbouring keys here.
constexpr int32_t kKey0 = 1742657369;  // "dlcid-0"
constexpr int32_t kKey1 = 1742657370;  // "dlcid-1"

// Builds a set's configuration template with one map item per id. ConfigXml("SetA", {501, 502},
// ...) lists maps SetA501 and SetA502, both with the name key Text.Prison.SetA, inside an object
// called SetAConfig. The strings go in unescaped, so they must hold no XML special characters.
std::string ConfigXml(const std::string& name, const std::vector<int>& mapIds, bool withConfig,
                      const std::string& music = "") {
    std::string maps;
    for (int id : mapIds)
        maps += "<Item MapName=\"" + name + std::to_string(id) + "\" MapID=\"" + std::to_string(id) +
                "\" LocalisePrisonName=\"Text.Prison." + name + "\" />";
    // Three outcomes are possible: no DLCConfig element, an empty one, or one that names its
    // default music.
    std::string config;
    if (withConfig)
        config = music.empty() ? "<DLCConfig />" : "<DLCConfig default_music=\"" + music + "\" />";
    return "<?xml version=\"1.0\"?><Template version=\"1\"><Object name=\"" + name +
           "Config\"><MapsConfiguration><MapsInfo>" + maps + "</MapsInfo></MapsConfiguration>" + config +
           "</Object></Template>";
}

// The template names no set, so one text can serve several sets; the tests tell the panels apart
// by m_dlc_ID at run time.
const char* kPanelXml =
    "<?xml version=\"1.0\"?><Template version=\"1\"><Object name=\"UpSell\"><UIPanel m_Depth=\"40\" />"
    "<DLCUpSellPanel /></Object></Template>";

// A picture fetched from files of a folder: the address is the file's name.
class FolderImageFetch : public DLCImageFetch {
public:
    explicit FolderImageFetch(std::string folder) : m_Folder(std::move(folder)) {}
    // An empty image is the sign that loading failed. The error text is written just in that case,
    // so a caller has to go by the returned value.
    bool Fetch(const std::string& url, engine::Image& picture, std::string& error) override {
        picture = engine::Image::LoadFile(m_Folder + "/" + url);
        if (picture.Empty()) error = "no file " + url;
        return !picture.Empty();
    }

private:
    std::string m_Folder;
};

// A headless run with a fresh profile, a UI root, a map list of two built-in maps and a folder of
// templates (the game's own sets' configurations and panels) as a data root.
class Registry : public ::testing::Test {
protected:
    // The scratch data folder and preference file are set before the app is created, so nothing it
    // starts can read or write the real profile. The templates are on disk and their root is
    // registered before the manager exists and before a test loads them.
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        m_App = std::make_unique<test::TestApp>();
        m_Store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        m_App->Frames(1);
        engine::UIRoot::Create();
        m_Maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        // These two maps are the base for the list sizes expected later: two plus whatever the
        // sets add.
        for (int i = 0; i < 2; ++i) {
            MapData m;
            m.MapName = "Map" + std::to_string(i);
            m.MapID = i;
            m_Maps->MapsInfo.push_back(m);
        }
        Write("Prefabs/SetAConfig.xml", ConfigXml("SetA", {501, 502}, true, "Music/Lockdown"));
        Write("Prefabs/SetBConfig.xml", ConfigXml("SetB", {601}, true, "Music/LightsOut"));
        Write("Prefabs/SetCConfig.xml", ConfigXml("SetC", {701}, false));
        Write("Prefabs/UpSell.xml", kPanelXml);
        engine::DataRoots::AddBundleRoot(m_Templates.Path());
        m_Dlc = engine::GameObject::Create("DLC")->AddComponent<DLCManager>();
    }
    // The app goes first, while its folders and data root are still in place. The remaining
    // settings are static and outlive the fixture, so they are put back for the next test.
    void TearDown() override {
        m_App.reset();
        engine::DataRoots::RemoveBundleRoot(m_Templates.Path());
        Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
        engine::Log::SetStderrEnabled(true);
    }
    // Paths are relative to the Resources folder of the template root, and the parent folder is
    // made first. A failed ASSERT leaves just this helper, not the SetUp that called it; the test
    // is still marked as failed.
    void Write(const std::string& path, const std::string& text) {
        const std::string file = m_Templates / ("Resources/" + path);
        ASSERT_TRUE(Files::CreateFolders(file.substr(0, file.rfind('/'))));
        ASSERT_TRUE(Files::WriteText(file, text));
    }
    static engine::Template* T(const char* path) { return engine::Resources::Load<engine::Template>(path); }
    // Sets A (two maps) and B, one without configuration, C without DLCConfig; panels for the
    // first map of A (never chosen) and for the last maps of A and B.
    void ListTheGamesSets() {
        // Position decides the product id: SetA is dlcid-0 and SetB is dlcid-1. The entry without
        // configuration still uses up number 2, which makes SetC dlcid-3.
        m_Dlc->m_Mobile_DLCNames = {{"SetA", T("Prefabs/SetAConfig")},
                                    {"SetB", T("Prefabs/SetBConfig")},
                                    {"NoConfig", nullptr},
                                    {"SetC", T("Prefabs/SetCConfig")}};
        m_Dlc->DLCUpSellPanels = {
            {501, T("Prefabs/UpSell")}, {502, T("Prefabs/UpSell")}, {601, T("Prefabs/UpSell")}};
    }
    // A missing panel manager counts as an empty stack, so tests can ask before a panel was
    // pushed.
    int Panels() const {
        UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
        return stack ? stack->GetStackCount() : 0;
    }
    // Null covers both a missing stack and a top panel of another type, hence the check for null
    // before the first use.
    DLCUpSellPanel* Top() const {
        UIPanelManager* stack = UIPanelManager::GetInstanceIfAny();
        return stack ? dynamic_cast<DLCUpSellPanel*>(stack->GetTopPanel()) : nullptr;
    }

    test::ScratchFolder m_Dir;
    test::ScratchFolder m_Templates;
    std::unique_ptr<test::TestApp> m_App;
    ExtendedSave* m_Store = nullptr;
    MapsConfiguration* m_Maps = nullptr;
    DLCManager* m_Dlc = nullptr;
};

TEST_F(Registry, TheGamesSetsRegisterTheirFirstMapsUnderTheirKeys) {
    ListTheGamesSets();
    // The sink has to exist before discovery runs, or the message about SetC would be missed.
    engine::MemoryLogSink log;
    m_Dlc->DiscoverDLC(nullptr);
    EXPECT_EQ(m_Dlc->GetDLCCount(), 3) << "the entry without configuration is skipped";
    ASSERT_NE(m_Maps->GetMapInfo(501), nullptr);
    EXPECT_EQ(m_Maps->GetMapInfo(501)->dlcId, kKey0);
    EXPECT_TRUE(m_Maps->GetMapInfo(501)->IsUnlocked);
    EXPECT_EQ(m_Maps->GetMapInfo(502), nullptr) << "only a set's first map is registered";
    ASSERT_NE(m_Maps->GetMapInfo(601), nullptr);
    EXPECT_EQ(m_Maps->GetMapInfo(601)->dlcId, kKey1);
    // One set has two map ids in play: the map list gets the first, 501, while the record holds
    // the last, 502. Panels are looked up by the latter.
    EXPECT_EQ(m_Dlc->GetDLCItem(kKey0)->mapID, 502) << "the set's record names its last map";
    EXPECT_STREQ(m_Dlc->GetDLCProductId(kKey1), "dlcid-1");
    EXPECT_EQ(m_Dlc->GetDLCName(kKey1), "SetB");
    EXPECT_TRUE(m_Dlc->IsDLCInstalled(DLCManager::KeyOf("dlcid-3")));
    EXPECT_TRUE(
        log.Contains("Unable to get DLC Config script from the DLCConfig game object for the SetC dlc."));
    EXPECT_NE(m_Maps->GetMapInfo(701), nullptr) << "a set without DLCConfig keeps its map";
    // Unknown keys.
    EXPECT_EQ(m_Dlc->GetDLCProductId(5), nullptr);
    EXPECT_EQ(m_Dlc->GetDLCName(5), "");
    EXPECT_FALSE(m_Dlc->IsDLCInstalled(5));
    EXPECT_EQ(m_Dlc->GetDLCAssetBundle(5), nullptr);
    // Nothing is asserted for these two calls; the point is that an unknown key passes through
    // them without a crash.
    m_Dlc->SetDLCToOld(5);
    m_Dlc->CompleteDLCMap(5);
    // A second discovery registers nothing again.
    m_Dlc->DiscoverDLC(nullptr);
    EXPECT_EQ(m_Dlc->GetDLCCount(), 3);
    // Two built-in maps plus 501, 601 and 701 make five, also after the second discovery.
    EXPECT_EQ(m_Maps->MapsInfo.size(), 5u);
    // Each set keeps its own configuration.
    ASSERT_TRUE(m_Dlc->SelectDLCConfig(kKey0));
    ASSERT_NE(DLCConfig::Instance(), nullptr);
    ASSERT_NE(DLCConfig::Instance()->default_music, nullptr);
    EXPECT_EQ(DLCConfig::Instance()->default_music->GetResourcePath(), "Music/Lockdown");
    ASSERT_TRUE(m_Dlc->SelectDLCConfig(kKey1));
    EXPECT_EQ(DLCConfig::Instance()->default_music->GetResourcePath(), "Music/LightsOut");
    // SetC is registered and has a map, yet there is no DLCConfig to select, so the call reports
    // false.
    EXPECT_FALSE(m_Dlc->SelectDLCConfig(DLCManager::KeyOf("dlcid-3")));
}

TEST_F(Registry, NewSetsAreAnnouncedOnceEachAndTheMenuReturnsAfterTheLast) {
    auto* title = engine::GameObject::Create("Title")->AddComponent<TitleScreen>();
    auto* buttons = engine::GameObject::Create("Buttons")->AddComponent<engine::UIWidget>();
    title->m_MenuButtonContainers.push_back(buttons);
    // The buttons are shown first, so the false expected after discovery can be put down to the
    // announcements.
    title->ShowMenuButtons();
    ListTheGamesSets();
    m_Dlc->DiscoverDLC(nullptr);
    ASSERT_EQ(Panels(), 2) << "two new sets with panels, SetC has none";
    EXPECT_FALSE(title->m_bShowingMenuButtons);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->m_dlc_ID, kKey1) << "the later push is on top";
    // Thirty frames leave the panel younger than a second, so the select is ignored. The 40 frames
    // that follow take it past that limit, and the same call then closes it.
    m_App->Frames(30);
    Top()->OnSelect();
    EXPECT_EQ(Panels(), 2) << "select within the first second does not close";
    m_App->Frames(40);
    Top()->OnSelect();
    EXPECT_EQ(Panels(), 1);
    EXPECT_FALSE(title->m_bShowingMenuButtons) << "the menu waits for the last panel";
    DLCItem stored;
    // Closing the top panel stores a record for its own set, with bNew cleared. The set whose
    // panel is still waiting underneath has no record yet, so it would be announced again in a
    // later run.
    ASSERT_TRUE(m_Store->LoadDLCItem(stored, "dlcid-1"));
    EXPECT_FALSE(stored.bNew);
    EXPECT_FALSE(m_Store->LoadDLCItem(stored, "dlcid-0")) << "still unseen: no record";
    m_App->Frames(2);
    EXPECT_FALSE(title->m_bShowingMenuButtons) << "the remaining panel keeps the menu hidden";
    // This panel is popped directly instead of through OnSelect. The record and the menu's return
    // must follow all the same, so neither may depend on the select path.
    UIPanelManager::GetInstanceIfAny()->PopPanel();
    EXPECT_EQ(Panels(), 0);
    m_App->Frames(2);
    EXPECT_TRUE(title->m_bShowingMenuButtons)
        << "back after the last, and not hidden again by the closed one";
    ASSERT_TRUE(m_Store->LoadDLCItem(stored, "dlcid-0"));
    EXPECT_FALSE(stored.bNew);
    // Seen sets are not announced again; the flags come from the profile.
    m_Dlc->CompleteDLCMap(kKey0);
    // SetC had no panel and was not announced, and it does not make this true either.
    EXPECT_FALSE(m_Dlc->CheckForNewDLC(true));
    EXPECT_TRUE(m_Dlc->GetDLCItem(kKey0)->bCompleted);
    EXPECT_TRUE(m_Dlc->HasUninstalledDLC());
}

// A delivered set's bundle: its configuration, its text table, its music.
void WriteBundle(const test::ScratchFolder& dir, const std::string& name, bool withConfig) {
    ASSERT_TRUE(Files::CreateFolders(dir / "Resources/Prefabs"));
    if (withConfig)
        ASSERT_TRUE(Files::WriteText(dir / ("Resources/Prefabs/" + name + "Config.xml"),
                                     ConfigXml(name, {-1}, true, "Music/Exercise")));
    ASSERT_TRUE(Files::WriteText(dir / "Resources/Localization.csv",
                                 "KEY,English\nText.Prison." + name + "," + name + " prison\n"));
}

TEST_F(Registry, DeliveredSetsWithAndWithoutBundles) {
    const int32_t key = DLCManager::KeyOf("cove");
    // The id is lower-cased before the key is made, so "COVE" and "cove" lead to the same set.
    // Without that, a change of case in a delivery would register the set twice.
    EXPECT_EQ(
        m_Dlc->ParseDLC({.productId = "COVE", .name = "Cove", .description = "First line.\nSecond line."}),
        key);
    // A placeholder map uses the set's key as its MapID, which is why it is looked up by key here.
    const MapData* placeholder = m_Maps->GetMapInfo(key);
    ASSERT_NE(placeholder, nullptr) << "no bundle: a placeholder map";
    EXPECT_EQ(placeholder->LocalisePrisonName, "Cove");
    // Just the text before the first line break becomes the map's description.
    EXPECT_EQ(placeholder->LocalisePrisonDesc, "First line.");
    EXPECT_EQ(placeholder->dlcId, key);
    EXPECT_TRUE(placeholder->IsUnlocked);
    EXPECT_STREQ(m_Dlc->GetDLCProductId(key), "cove") << "stored lower-cased";
    EXPECT_EQ(m_Dlc->GetDLCAssetBundle(key), nullptr);

    engine::MemoryLogSink log;
    // A repeat without a bundle brings nothing new, so the set stays known but not installed.
    m_Dlc->ParseDLC({.productId = "cove", .name = "Cove"});
    EXPECT_TRUE(
        log.Contains("DLCManager : Non-local DLC Cove already known about and still hasn't been "
                     "downloaded. Skipping."));

    test::ScratchFolder bundle;
    WriteBundle(bundle, "Cove", true);
    // Its map's MapID is the key's placeholder's: give the real one its own.
    ASSERT_TRUE(Files::WriteText(bundle / "Resources/Prefabs/CoveConfig.xml",
                                 ConfigXml("Cove", {900}, true, "Music/Exercise")));
    // The same id now arrives with a bundle, which upgrades the known set instead of adding
    // another. The placeholder leaves the list, map 900 takes its place under the same key, and
    // the record's mapID follows.
    m_Dlc->ParseDLC({.productId = "cove", .name = "Cove", .bundlePath = bundle.Path()});
    EXPECT_EQ(m_Maps->GetMapInfo(key), nullptr) << "the placeholder gives way";
    ASSERT_NE(m_Maps->GetMapInfo(900), nullptr);
    EXPECT_EQ(m_Maps->GetMapInfo(900)->dlcId, key);
    EXPECT_NE(m_Dlc->GetDLCAssetBundle(key), nullptr);
    EXPECT_EQ(m_Dlc->GetDLCItem(key)->mapID, 900);
    EXPECT_EQ(Localization::Get("Text.Prison.Cove"), "Cove prison") << "the bundle's table is merged";
    ASSERT_TRUE(m_Dlc->SelectDLCConfig(key));
    EXPECT_EQ(DLCConfig::Instance()->default_music->GetResourcePath(), "Music/Exercise");
    m_Dlc->ParseDLC({.productId = "cove", .name = "Cove", .bundlePath = bundle.Path()});
    EXPECT_TRUE(log.Contains("DLCManager : DLC Cove already installed locally. Skipping."));
    // Two built-in maps plus map 900: the placeholder is gone and the repeated delivery added
    // nothing.
    EXPECT_EQ(m_Maps->MapsInfo.size(), 3u);

    test::ScratchFolder bare;
    WriteBundle(bare, "Bare", false);
    // A bundle without configuration still counts as installed. It has no map to offer, and
    // because placeholders stand for sets not yet downloaded, it gets none of those either.
    const int32_t bareKey = m_Dlc->ParseDLC({.productId = "bare", .name = "Bare", .bundlePath = bare.Path()});
    EXPECT_TRUE(
        log.Contains("  +++++++       DLCManager: Unable to load DlcConfig out of DLC asset bundle. "));
    EXPECT_TRUE(m_Dlc->IsDLCInstalled(bareKey));
    EXPECT_EQ(m_Maps->GetMapInfo(bareKey), nullptr) << "a loaded bundle gets no placeholder";
}

TEST_F(Registry, DeliveredIdsAndNamesThatWouldBreakAFileOrAPathAreRefused) {
    struct Case {
        const char* id;
        const char* name;
        bool accepted;
    };
    // Letters, digits, hyphens and underscores pass in both fields. A dot is accepted in an id but
    // refused in a name, and an empty value is refused in either. The last two rows sit on both
    // sides of the length limit: an id of 64 characters passes and one of 65 does not.
    const Case cases[] = {
        {"a.b-c_9", "Island_2-b", true},
        {"UPPER.Case", "Upper", true},
        {"", "Empty", false},
        {"has space", "Name", false},
        {"quote\"", "Name", false},
        {"a/b", "Name", false},
        {"x", "", false},
        {"y", "../Up", false},
        {"z", "Dot.Name", false},
        {"w", "Sub/Dir", false},
        {"0123456789012345678901234567890123456789012345678901234567890123", "Long64", true},
        {"01234567890123456789012345678901234567890123456789012345678901234", "Long65", false},
    };
    for (const Case& c : cases) {
        // A new sink for each case keeps an earlier refusal from matching the next case.
        engine::MemoryLogSink log;
        const int32_t key = m_Dlc->ParseDLC({.productId = c.id, .name = c.name});
        // A key of 0 is the answer for a refused delivery.
        EXPECT_EQ(key != 0, c.accepted) << c.id << " / " << c.name;
        EXPECT_EQ(log.Contains("is refused"), !c.accepted) << c.id << " / " << c.name;
    }
    // The three accepted rows are the ones counted, so a refused delivery leaves no record behind.
    EXPECT_EQ(m_Dlc->GetDLCCount(), 3);
}

TEST(DLCPictures, CutToThePlaceholdersShape) {
    struct Case {
        const char* name;
        int W, H;
        float aspect;
        DLCManager::CropRect expected;
    };
    // The cut is centred and keeps the full extent of the side that is too short. For 400 x 100 at
    // aspect 2 the width becomes 100 * 2 = 200 and x is (400 - 200) / 2 = 100. At 301 x 100 and
    // aspect 1 the margin of 100.5 is rounded down to 100. A zero width, height or aspect returns
    // the whole picture, which avoids a division by zero.
    const Case cases[] = {
        {"wide picture", 400, 100, 2.0f, {100, 0, 200, 100}},
        {"tall picture", 100, 400, 2.0f, {0, 175, 100, 50}},
        {"same shape", 280, 200, 1.4f, {0, 0, 280, 200}},
        {"square into square", 64, 64, 1.0f, {0, 0, 64, 64}},
        {"odd width", 301, 100, 1.0f, {100, 0, 100, 100}},
        {"odd height", 101, 203, 1.0f, {0, 51, 101, 101}},
        {"width 0", 0, 100, 1.4f, {0, 0, 0, 100}},
        {"height 0", 100, 0, 1.4f, {0, 0, 100, 0}},
        {"placeholder 0 wide", 100, 50, 0.0f, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(DLCManager::CropToAspect(c.W, c.H, c.aspect), c.expected) << c.name;

    // Rows of the cut picture count from the top, its bottom edge from the picture's bottom.
    engine::Image picture(4, 8);
    // The red value of the first column holds the row number, so a pixel of the cut tells which
    // row it came from. At aspect 1 the 4 x 8 picture keeps four rows with two dropped at each
    // end: rows 2 to 5, with row 2 on top.
    for (int y = 0; y < 8; ++y) picture.SetPixel(0, y, {static_cast<uint8_t>(y), 0, 0, 255});
    const engine::Image cut = DLCManager::CropImage(picture, 1.0f);
    ASSERT_EQ(cut.Width(), 4);
    ASSERT_EQ(cut.Height(), 4);
    EXPECT_EQ(cut.GetPixel(0, 0).r, 2);
    EXPECT_EQ(cut.GetPixel(0, 3).r, 5);
}

TEST_F(Registry, ADeliveredPictureIsFetchedCutAndShownOnItsMap) {
    m_Dlc->m_uninstalled_dlc_texture = T("Prefabs/DLC/DLCPlaceholder");
    ASSERT_NE(m_Dlc->m_uninstalled_dlc_texture, nullptr) << "the game's placeholder, 280 x 200";
    test::ScratchFolder pictures;
    // At the placeholder's aspect of 280 / 200 = 1.4, a picture 200 high is cut to 280 wide, so
    // 210 columns go from each side of the 700.
    ASSERT_TRUE(engine::Image(700, 200, {10, 20, 30, 255}).SavePNG(pictures / "cove.png"));
    // The fetcher is set before the deliveries, so that their image addresses are read from the
    // scratch folder.
    DLCManager::SetImageFetch(std::make_shared<FolderImageFetch>(pictures.Path()));
    const int32_t key = m_Dlc->ParseDLC({.productId = "cove", .name = "Cove", .image_url = "cove.png"});
    const int32_t missing = m_Dlc->ParseDLC({.productId = "gone", .name = "Gone", .image_url = "gone.png"});
    // The pictures are not expected right after ParseDLC; a few frames let the fetches finish.
    m_App->Frames(3);
    const DLCItem* item = m_Dlc->GetDLCItem(key);
    ASSERT_NE(item->image_tex, nullptr);
    EXPECT_EQ(item->image_tex->Width(), 280);
    EXPECT_EQ(item->image_tex->Height(), 200);
    // Map and record point to the same texture, so the list shows exactly what was fetched.
    EXPECT_EQ(m_Maps->GetMapInfo(key)->ImageName, item->image_tex);
    EXPECT_EQ(m_Dlc->GetDLCItem(missing)->image_tex, nullptr) << "nothing fetched, nothing shown";
    EXPECT_EQ(m_Maps->GetMapInfo(missing)->ImageName, nullptr);
}

}  // namespace

namespace {

// The test prison delivered from its folder, as the runner's bundle option delivers it, is a
// prison that loads: its map from its bundle, its set's music.
TEST(DeliveredPrison, TheTestPrisonsSetLoadsAsALevel) {
    // There is no fixture here, so the test sets up and restores the log and the data folder
    // itself.
    engine::Log::SetStderrEnabled(false);
    test::ScratchFolder dir;
    Files::SetDataFolderOverride(dir / "data");
    {
        // The inner block ends the app's life before the data folder is reset below, so its
        // shutdown still works on the scratch folder.
        test::TestApp app;
        test::LoadLayerTables();
        engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        app.Frames(1);
        auto* dlc = engine::GameObject::Create("DLC")->AddComponent<DLCManager>();
        DLCItem item;
        std::string panel, error;
        // Read turns the folder into the item that ParseDLC takes, and hands back the panel's path
        // separately.
        ASSERT_TRUE(DLCDeveloperDelivery::Read(test::FixturePath("roots/security"), item, panel, error))
            << error;
        EXPECT_EQ(panel, "Prefabs/SecurityTestUpSell");
        EXPECT_EQ(item.description.substr(0, item.description.find('\n')),
                  "A guard hut behind a live fence.");
        const int32_t key = dlc->ParseDLC(item);
        MapsConfiguration* maps = MapsConfiguration::GetInstance();
        ASSERT_NE(maps, nullptr);
        // SetLevelToLoad takes a position in MapsInfo, not a MapID or a key, so the set's map is
        // searched for by its dlcId. The -1 remains if no map belongs to the set.
        int index = -1;
        for (size_t i = 0; i < maps->MapsInfo.size(); ++i) {
            if (maps->MapsInfo[i].dlcId == key) index = static_cast<int>(i);
        }
        ASSERT_GE(index, 0) << "the set's map is listed";
        EXPECT_TRUE(maps->MapsInfo[static_cast<size_t>(index)].isFreeExtraDLC);
        ASSERT_TRUE(maps->SetLevelToLoad(index));
        // Choosing a delivered map has to raise this flag.
        EXPECT_TRUE(MapsConfiguration::bLoadMapBundle);
        // The start mode is kept in static flags, so both are set explicitly before the scene
        // loads; an earlier test may have left other values.
        GameCustomisationData::bNewGame = true;
        GameCustomisationData::bLoadGame = false;
        engine::SceneManager::LoadScene("MainScene");
        // Loading is spread over frames. The bound of 3000 turns a load that hangs into a failed
        // test instead of an endless run.
        for (int i = 0; i < 3000 && !LoadingManager::IsLoadingFinished(); ++i) app.Frames(1);
        ASSERT_TRUE(LoadingManager::IsLoadingFinished()) << "the delivered prison never loaded";
        ASSERT_NE(RoutineManager::m_DefaultMusic, nullptr);
        // The music comes from the delivered set's configuration, which shows that starting the
        // level selected that set.
        EXPECT_EQ(RoutineManager::m_DefaultMusic->GetResourcePath(), "Music/Lockdown") << "its set's music";
    }
    Files::SetDataFolderOverride("");
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
