// Every singleton and level manager the game asks for is where ScenePlacements.h says: named by its
// scene or template, and present once in the title scene and in Vulmo's level loaded through the
// real loader; every manager class is in the table.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

#include "FirstPrisonLevel.h"
#include "QuietLog.h"
#include "ScenePlacements.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "ToolRun.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/BaseManagerNoUpdate.h"
#include "framework/LoadingManager.h"
#include "frontend/StartUp.h"
#include "world/IndoorTriggerArea.h"
#include "world/LocationManager.h"

namespace {

using test::kScenePlacements;
using test::ScenePlacement;

// Adds the live components of one object and its descendants to counts. An object already marked
// for destruction is left out with its whole subtree, since its children go with it.
void CountTree(engine::GameObject* go, std::map<std::type_index, int>& counts) {
    if (go->IsDestroyRequested()) return;
    for (engine::Component* c : go->GetComponentList()) {
        // typeid of the dereferenced pointer gives the dynamic class, so a derived component is
        // counted under its own type and not under its base.
        if (!c->IsDestroyRequested()) ++counts[std::type_index(typeid(*c))];
    }
    for (engine::Transform* child : go->GetTransform()->GetChildren())
        CountTree(child->GetGameObject(), counts);
}

// Live components by exact class, inactive objects included, across every loaded scene.
std::map<std::type_index, int> CountComponents() {
    std::map<std::type_index, int> counts;
    for (const auto& scene : engine::Application::Current().GetScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) CountTree(root, counts);
    }
    return counts;
}

// Gives 0 both for a class with no live instance and for a name that is not registered. A row that
// must be present therefore fails on an unregistered class, while a row that must be absent
// passes.
int CountOf(const std::map<std::type_index, int>& counts, const ScenePlacement& row) {
    const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(row.name);
    if (!entry) return 0;
    const auto it = counts.find(std::type_index(*entry->type));
    return it == counts.end() ? 0 : it->second;
}

// Builds the failure text. A row without a file is described by what makes it instead.
std::string Where(const ScenePlacement& row) {
    return std::string(row.name) + " (" +
           (row.file.empty() ? std::string(row.madeBy) : std::string(row.file)) + "; needed for " +
           std::string(row.neededFor) + ")";
}

// The data file of a scene name or template path, "" when it cannot be read.
std::string DataFile(std::string_view file) {
    const std::string name(file);
    // Scenes are tried first, so a name that exists in both folders is read as a scene. An empty
    // file counts as unreadable.
    std::string text = test::ReadFile(test::DataPath("Scenes/" + name + ".xml"));
    if (text.empty()) text = test::ReadFile(test::DataPath("Resources/" + name + ".xml"));
    return text;
}

// The file, or a template it includes, names the class as an element.
bool FileNames(std::string_view file, std::string_view className, std::set<std::string>& seen) {
    // A file already visited cannot add anything: had it named the class, the search would have
    // ended with true. This also stops templates that include each other from recursing forever.
    if (!seen.insert(std::string(file)).second) return false;
    const std::string text = DataFile(file);
    const std::string open = "<" + std::string(className);
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        // The character after the match must end the element name, so looking for Door does not
        // accept an element called DoorFrame. At the end of the text the '\0' stands in and
        // matches none of the accepted characters.
        const char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
        if (next == ' ' || next == '/' || next == '>' || next == '\n') return true;
    }
    constexpr std::string_view kInclude = "m_Template=\"";
    for (size_t at = text.find(kInclude); at != std::string::npos; at = text.find(kInclude, at + 1)) {
        // Steps over the 12 characters of kInclude to the start of the path. For a match at 40
        // with the value Prefabs/X, from is 52, the closing quote is at 61, and the 9 characters
        // between them are searched as the next file.
        const size_t from = at + kInclude.size();
        const size_t to = text.find('"', from);
        if (to != std::string::npos && FileNames(text.substr(from, to - from), className, seen)) return true;
    }
    return false;
}

TEST(ScenePlacement, EachRowsFileNamesItsClass) {
    for (const ScenePlacement& row : kScenePlacements) {
        // Rows without a file have no text to search, so only the tests that count live components
        // cover them.
        if (row.file.empty()) continue;
        SCOPED_TRACE(Where(row));
        ASSERT_FALSE(DataFile(row.file).empty()) << "no scene or template " << row.file;
        // A new set for each row, because the visited files were searched for one class only.
        // Sharing it would make later rows miss files that do name them.
        std::set<std::string> seen;
        EXPECT_TRUE(FileNames(row.file, row.name, seen)) << row.file << " does not name " << row.name;
    }
}

TEST(ScenePlacement, EveryManagerClassHasARow) {
    std::set<std::string_view> rows;
    for (const ScenePlacement& row : kScenePlacements) rows.insert(row.name);
    for (const auto& [name, entry] : engine::ComponentRegistry::All()) {
        // Creates one loose instance of each registered class, since the base class is tested with
        // dynamic_cast on an object. The unique_ptr deletes it at the end of the pass, so
        // constructors must cope with running outside a scene.
        const std::unique_ptr<engine::Component> made = entry.create();
        if (!dynamic_cast<BaseManagerNoUpdate*>(made.get())) continue;
        EXPECT_TRUE(rows.contains(name)) << name << " is a level manager: give it a row in ScenePlacements.h "
                                         << "with the scene that holds it";
    }
}

TEST(ScenePlacement, TheTitleSceneHoldsItsRowsOnce) {
    test::QuietLog quiet;
    test::ScratchFolder data;
    // Set before the application is built, so that it works in the scratch folder from its start.
    engine::Files::SetDataFolderOverride(data.Path());
    {
        test::TestApp app(0.05);
        StartUp::m_bShownBefore = true;
        engine::SceneManager::LoadScene("TitleScene");
        // Counting waits for these frames, so duplicates that have been marked for destruction by
        // then are not counted.
        app.Frames(20);
        const auto counts = CountComponents();
        for (const ScenePlacement& row : kScenePlacements) {
            if (!row.inTitle) continue;
            EXPECT_EQ(CountOf(counts, row), 1) << Where(row);
        }
    }
    // Comes after the inner block has destroyed the application, so nothing it does while shutting
    // down falls outside the scratch folder.
    engine::Files::SetDataFolderOverride("");
}

TEST(ScenePlacement, VulmosLevelHoldsItsRowsOnceAndNoneNotYetPlaced) {
    test::QuietLog quiet;
    test::FirstPrisonLevel level(1.0 / 60.0);
    // Start reports false if the level is not ready within its limit. Being fatal, this keeps the
    // counts from running on a half-loaded level.
    ASSERT_TRUE(level.Start(3000)) << "loading never finished";
    level.Frames(5);
    const auto counts = CountComponents();
    for (const ScenePlacement& row : kScenePlacements) {
        // A row for the level must be there exactly once, and a row for neither place must be
        // absent. A row for the title scene alone is not checked here, whether or not it is
        // present. Placing a missing manager in the level thus fails until its row is updated.
        if (row.inLevel) {
            EXPECT_EQ(CountOf(counts, row), 1) << Where(row);
        } else if (!row.inTitle) {
            EXPECT_EQ(CountOf(counts, row), 0)
                << Where(row) << " is in the level now: give its row the scene that holds it";
        }
    }
}

// The map's indoor markers give the location manager one box over each building and go.
TEST(ScenePlacement, VulmosBuildingsAreIndoorsAndTheRestOutdoors) {
    test::QuietLog quiet;
    test::FirstPrisonLevel level(1.0 / 60.0);
    ASSERT_TRUE(level.Start(3000)) << "loading never finished";
    level.Frames(2);
    const LocationManager* locations = LocationManager::GetInstance();
    ASSERT_NE(locations, nullptr);
    // One box for each building, so a change to the map that adds or joins buildings has to change
    // this number.
    EXPECT_EQ(locations->m_IndoorAreaList.size(), 4u)
        << "the cell block, the east wing, the staff block, the visiting room";
    EXPECT_TRUE(engine::FindObjectsOfType<IndoorTriggerArea>(true).empty()) << "the markers are gone";
    // The x and y are a tile's column and row, with rows counted downwards from the top of the
    // map.
    struct Case {
        const char* place;
        int x, y;
        LocationTypeEnum kind;
    };
    // The list type is spelled out because the bare braces of the entries would give the loop no
    // type to deduce.
    for (const Case& c : std::initializer_list<Case>{
             {"the player's cell", 20, 10, LocationTypeEnum::Indoors},
             {"the corridor", 30, 14, LocationTypeEnum::Indoors},
             {"the canteen", 36, 20, LocationTypeEnum::Indoors},
             {"the gym", 50, 20, LocationTypeEnum::Indoors},
             {"the infirmary", 18, 30, LocationTypeEnum::Indoors},
             {"solitary", 8, 38, LocationTypeEnum::Indoors},
             {"the doorstep outside the canteen's outer door", 37, 25, LocationTypeEnum::Outdoors},
             {"the yard below the cell block", 10, 22, LocationTypeEnum::Outdoors},
             {"the exercise yard", 40, 33, LocationTypeEnum::Outdoors},
             {"behind the buildings", 4, 4, LocationTypeEnum::Outdoors},
             {"the road", 30, 48, LocationTypeEnum::Outdoors},
         }) {
        // Turns the tile into the world position of its middle. World y falls as rows go down, so
        // the cell at 20, 10 is tested at 20.5, -10.5. Using the middle keeps the point off the
        // edges of the boxes.
        const engine::Vector2 centre{static_cast<float>(c.x) + 0.5f, -static_cast<float>(c.y) - 0.5f};
        EXPECT_EQ(locations->GetLocationAtPos(centre, 1), c.kind) << c.place;
    }
    EXPECT_EQ(locations->GetPlayersLocation(), LocationTypeEnum::Indoors) << "in his cell";
}

}  // namespace
