// Resources: confined paths, root order, caching, load-all, typed loaders.
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "FixtureRoots.h"
#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Template.h"

namespace {
using engine::DataRoots;
using engine::Resources;
using engine::TextAsset;

// Adds nothing to the base; it gives these tests a suite name of their own.
class ResourcesTest : public FixtureRoots {};

// A failed load becomes the text "<null>", so a comparison fails with a readable message where a
// null pointer would crash.
std::string TextOf(const char* path) {
    const TextAsset* t = Resources::Load<TextAsset>(path);
    return t ? t->GetText() : "<null>";
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedAndNeverLookedUp) {
    // Some of these, such as "Texts/../Texts/Notes", would end at a real file inside the root.
    // They are refused for the way they are written, not for where they lead.
    for (const char* bad : {"../x", "/etc/passwd", "Texts/../Texts/Notes", "Texts\\Notes", "..\\Texts\\Notes",
                            "Texts//Notes", "./Texts/Notes", "Texts/Notes/", "", "Texts/.."}) {
        // A new sink for each path, so a message from an earlier one cannot satisfy this check.
        engine::MemoryLogSink log;
        EXPECT_EQ(Resources::Load<TextAsset>(bad), nullptr) << bad;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused")) << bad;
        EXPECT_FALSE(Resources::ResolveFile(bad, {".txt"}).has_value()) << bad;
    }
    EXPECT_EQ(TextOf("Texts/Notes"), "Guard notes\n") << "the safe form of the same path loads";
}

TEST_F(ResourcesTest, FilesOutsideTheRootAreNotReached) {
    test::ScratchFolder dir;
    ASSERT_TRUE(engine::Files::CreateFolders(dir / "root/Resources"));
    // Inside the data root but beside Resources, so "../secret" would reach it if parent steps
    // were followed.
    ASSERT_TRUE(engine::Files::WriteText(dir / "root/secret.txt", "secret"));
    ASSERT_TRUE(engine::Files::WriteText(dir / "outside.txt", "outside"));
    // The name "Link" is well formed, so this case has to be caught after the link is resolved,
    // not by the check on the path's text.
    std::filesystem::create_symlink(dir / "outside.txt", dir / "root/Resources/Link.txt");
    // Replaces the fixture's source root for this test only; TearDown sets it back.
    DataRoots::SetSourceRoot(dir / "root");
    engine::MemoryLogSink log;
    EXPECT_EQ(Resources::Load<TextAsset>("../secret"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Link"), nullptr) << "a link leaving the root is not followed";
    EXPECT_TRUE(log.Contains("leaves its root"));
}

// The order is source, generated, then bundles. Each step below changes the roots or the cache, so
// the steps cannot be reordered freely.
TEST_F(ResourcesTest, FirstRootHoldingThePathWins) {
    EXPECT_EQ(TextOf("Texts/Shared"), "from source\n") << "an artist's file overrides the generated one";
    EXPECT_EQ(TextOf("Texts/Generated"), "generated only\n");
    {
        engine::MemoryLogSink log;
        // This failed lookup is remembered. The same path must load further down, once a bundle
        // root holding it has been added.
        EXPECT_EQ(Resources::Load<TextAsset>("Texts/Bundle"), nullptr);
        EXPECT_TRUE(log.Contains("no resource \"Texts/Bundle\""));
    }
    DataRoots::AddBundleRoot(test::FixturePath("roots/bundle"));
    DataRoots::AddBundleRoot(test::FixturePath("roots/bundle"));
    // Source, generated and one bundle make three, although the bundle was added twice.
    EXPECT_EQ(DataRoots::All().size(), 3u) << "a root is listed once";
    EXPECT_EQ(TextOf("Texts/Bundle"), "bundle only\n") << "a remembered failure ends when the roots change";
    // Without this, Texts/Shared would come from the cache and show nothing about the order of
    // roots now that the bundle is among them.
    Resources::UnloadAll();
    EXPECT_EQ(TextOf("Texts/Shared"), "from source\n") << "a bundle never replaces the game's own files";

    // Extensions are tried in turn: there is no .csv file for this path, so .txt is the one found.
    auto resolved = Resources::ResolveFile("Texts/Bundle", {".csv", ".txt"});
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, test::FixturePath("roots/bundle/Resources/Texts/Bundle.txt"));
    EXPECT_FALSE(Resources::ResolveFile("Texts/Bundle", {".png"}).has_value());
    // One removal is enough after the two calls that added it.
    DataRoots::RemoveBundleRoot(test::FixturePath("roots/bundle"));
    EXPECT_FALSE(Resources::ResolveFile("Texts/Bundle", {".txt"}).has_value());
}

TEST_F(ResourcesTest, CachedByTypeAndPath) {
    const TextAsset* a = Resources::Load<TextAsset>("Texts/Notes");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetResourcePath(), "Texts/Notes");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/Notes"), a);
    // "Guard notes" has 11 characters, and the line break makes 12 bytes.
    EXPECT_EQ(a->GetBytes().size(), 12u);
    // The same path is loaded as two types. A cache keyed by path alone would hand the text asset
    // back when a Template is asked for.
    const TextAsset* asText = Resources::Load<TextAsset>("Prefabs/Guard");
    ASSERT_NE(asText, nullptr) << "a template file is also a text asset";
    EXPECT_NE(asText->GetText().find("<Template"), std::string::npos);
    EXPECT_NE(Resources::Load<engine::Template>("Prefabs/Guard"), nullptr);
}

TEST_F(ResourcesTest, LoadAllCoversSubfoldersSortedByPath) {
    std::vector<std::string> paths;
    // A folder may end in a slash here, while Load refuses "Texts/Notes/". The call without the
    // slash must find the same three templates.
    for (const engine::Template* t : Resources::LoadAll<engine::Template>("Prefabs/Items/"))
        paths.push_back(t->GetResourcePath());
    EXPECT_EQ(paths, (std::vector<std::string>{"Prefabs/Items/Cup", "Prefabs/Items/Spoon",
                                               "Prefabs/Items/Tools/Shovel"}));
    EXPECT_EQ(Resources::LoadAll<engine::Template>("Prefabs/Items").size(), 3u);

    // With the bundle added, the listing merges all roots. Texts/Shared is in more than one of
    // them and still appears once.
    DataRoots::AddBundleRoot(test::FixturePath("roots/bundle"));
    paths.clear();
    for (const TextAsset* t : Resources::LoadAll<TextAsset>("Texts")) paths.push_back(t->GetResourcePath());
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Texts/Bundle", "Texts/Generated", "Texts/Notes", "Texts/Shared"}));

    engine::MemoryLogSink log;
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("../roots").empty());
    EXPECT_TRUE(log.Contains("refused"));
    // A folder that does not exist gives an empty list, just as a refused path does.
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("NoSuchFolder").empty());
}

// A resource type with no loader registered. Texts/Notes does exist, so the failure below can only
// come from the type.
struct Unregistered : engine::Resource {};

TEST_F(ResourcesTest, TypeWithoutLoaderFails) {
    engine::MemoryLogSink log;
    EXPECT_EQ(Resources::Load<Unregistered>("Texts/Notes"), nullptr);
    EXPECT_TRUE(log.Contains("no loader"));
    EXPECT_TRUE(Resources::ExtensionsOf(typeid(Unregistered)).empty());
    EXPECT_EQ(Resources::ExtensionsOf(typeid(TextAsset)).front(), ".txt");
}

// Uses no fixture and therefore sets the roots to their defaults itself.
TEST(DataRoots, DefaultsComeFromTheBuild) {
    DataRoots::SetSourceRoot("");
    DataRoots::SetGeneratedRoot("");
    // When the environment variable is set, the default may be a different folder, so the
    // comparison is skipped.
    if (!std::getenv("CELLBREAK_DATA_ROOT")) {
        EXPECT_EQ(DataRoots::GetSourceRoot(), CELLBREAK_SOURCE_DIR "/data");
    }
    if (!std::getenv("CELLBREAK_GENERATED_ROOT")) {
        EXPECT_EQ(DataRoots::GetGeneratedRoot(), CELLBREAK_GENERATED_DIR);
    }
    auto all = DataRoots::All();
    // Holds only while no bundle root is registered. This test does not clear them itself and
    // relies on the fixture's TearDown having done so.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], DataRoots::GetSourceRoot());
    EXPECT_EQ(all[1], DataRoots::GetGeneratedRoot());
}

}  // namespace
