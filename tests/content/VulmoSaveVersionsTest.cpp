// Saves of every earlier version load onto the first prison (values they lack keep their defaults),
// and a save of a newer version is refused, naming both versions, before anything changes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "framework/SaveGame.h"
#include "framework/SaveVersion.h"

namespace {

// Reads stored saves, turns them into the text the loaders take and feeds them to SaveGame on a
// freshly started level. Fixture gives the raw bytes, Text unscrambles those of a .bjsn file, and
// Load picks the loader by the ending of the same name, so the name decides the format throughout.
// The level has to be started before Load, as the checks read its player. One test loads the
// fixtures as they are; the other raises the version number in the text first and expects a
// refusal.
std::string Fixture(const std::string& name) {
    std::ifstream in(test::FixturePath("saves/versions/" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loads the text in its format; false with the reason.
bool Load(const std::string& name, const std::string& text, std::string& error) {
    SaveGame* save = SaveGame::Instance();
    if (name.ends_with(".xml")) return save->LoadXmlText(text, name, error);
    return save->LoadBasicJSonText(text, error);
}

std::string Text(const std::string& name) {
    const std::string bytes = Fixture(name);
    if (!name.ends_with(".bjsn")) return bytes;
    return SaveGame::UnscrambleSaveBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Each fixture was saved at 14:05 on a new game, with the player in his cell.
TEST(VulmoSaveVersions, EveryEarlierVersionLoads) {
    const char* const fixtures[] = {"v1_first.xml", "v2_accessories.xml", "v3_whole_people.xml",
                                    "v3_whole_people.bjsn"};
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        // Built inside the loop, so a fixture loads onto a new level and not onto what the one
        // before it left behind.
        test::FirstPrisonLevel level(1.0 / 60.0);
        ASSERT_TRUE(level.Start(600)) << "loading never finished";
        const std::string text = Text(name);
        // An ASSERT ends the whole test, so a missing fixture also skips those after it, while a
        // failed load below lets the loop go on.
        ASSERT_FALSE(text.empty()) << "no fixture";
        std::string error;
        EXPECT_TRUE(Load(name, text, error)) << error;
        const Character* player = Player::GetInstance()->character.Get();
        EXPECT_EQ(player->characterName, "Elwin");
        EXPECT_EQ(player->outfit() != nullptr, true) << "the outfit is worn";
    }
}

TEST(VulmoSaveVersions, ANewerVersionIsRefusedNamingBothVersions) {
    const std::string current = std::to_string(static_cast<int>(kCurrentSaveVersion));
    const std::string newer = std::to_string(static_cast<int>(kCurrentSaveVersion) + 1);
    for (const char* name : {"v3_whole_people.xml", "v3_whole_people.bjsn"}) {
        SCOPED_TRACE(name);
        test::FirstPrisonLevel level(1.0 / 60.0);
        ASSERT_TRUE(level.Start(600)) << "loading never finished";
        std::string text = Text(name);
        // The fixture must hold exactly this spelling, or the search finds nothing and the test
        // stops before altering the text.
        const std::string xmlKey = "SaveGameVersionNumber=\"1\"";
        const std::string typedKey = "SaveGameVersionNumber:I{1}";
        const bool xml = std::string(name).ends_with(".xml");
        const size_t at = text.find(xml ? xmlKey : typedKey);
        ASSERT_NE(at, std::string::npos) << text.substr(0, 200);
        text.replace(
            at, (xml ? xmlKey : typedKey).size(),
            xml ? "SaveGameVersionNumber=\"" + newer + "\"" : "SaveGameVersionNumber:I{" + newer + "}");
        Character* player = Player::GetInstance()->character.Get();
        // A marker set after the level has started: a load that got as far as the player would
        // overwrite it with the saved name.
        player->characterName = "Unchanged";
        std::string error;
        EXPECT_FALSE(Load(name, text, error));
        EXPECT_NE(error.find("save version " + newer), std::string::npos) << error;
        EXPECT_NE(error.find("up to " + current), std::string::npos) << error;
        EXPECT_EQ(player->characterName, "Unchanged") << "a refused save changes nothing";
    }
}

}  // namespace
