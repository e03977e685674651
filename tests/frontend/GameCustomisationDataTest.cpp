// The hand-over record: the controller path rule, the map choice, the cast and its profile form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "framework/ExtendedSave.h"
#include "frontend/GameCustomisationData.h"
#include "world/MapsConfiguration.h"

namespace {
using Data = GameCustomisationData;

// One case of the path rule: the name passed in, and whether the animations folder is expected in
// front of it. The first field also becomes the last part of the test's name.
struct AnimationName {
    const char* name;
    std::string given;
    bool getsFolder;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnimationName. Without it a failing case would be printed as raw bytes.
void PrintTo(const AnimationName& c, std::ostream* os) {
    *os << c.name << " \"" << c.given << "\"";
}

class PlayerAnimationPath : public ::testing::TestWithParam<AnimationName> {};

TEST_P(PlayerAnimationPath, FollowsTheBareNameRule) {
    // The animation name is static state, so each case starts from a reset.
    Data::ResetStatics();
    Data::SetPlayerAnimation(GetParam().given);
    EXPECT_EQ(Data::GetPlayerAnimation(),
              GetParam().getsFolder ? Data::AnimationsPath() + GetParam().given : GetParam().given);
}

// The cases sit on both sides of the rule's limits. At 19 characters a name still gets the folder,
// at 20 it is kept as given. One slash in a short name still gets the folder, while two slashes
// mark it as a path already.
INSTANTIATE_TEST_SUITE_P(Names, PlayerAnimationPath,
                         ::testing::Values(AnimationName{"LookTwelve15", "avatar_12_anims", true},
                                           AnimationName{"Nineteen", "avatar_12_anims_abc", true},
                                           AnimationName{"Twenty", "avatar_12_anims_wxyz", false},
                                           AnimationName{"TwoSlashesShort", "a/b/c", false},
                                           AnimationName{"OneSlashShort", "Looks/avatar_1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A headless run with a loaded profile store and a list of three maps.
class HandOver : public ::testing::Test {
protected:
    void SetUp() override {
        // The override comes before the app and the store exist, so the profile is looked for in
        // the scratch folder from the first frame on.
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        m_App = std::make_unique<test::TestApp>();
        m_Store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        m_Maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        for (int i = 0; i < 3; ++i) {
            MapData m;
            m.MapName = "Map" + std::to_string(i);
            m.MapID = i;
            m_Maps->MapsInfo.push_back(m);
        }
        m_App->Frames(1);
        // The single frame above is enough for the store to finish loading. A failure here is
        // fatal, so the test body does not run on a store that is not ready.
        ASSERT_EQ(m_Store->result(), ExtSaveResult::kSuccess);
    }
    void TearDown() override {
        // The app goes first, while the override still points into the scratch folder.
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
    }
    // Profile writes during the frames.
    int Writes(int frames) {
        // The handler is added on the first call only; a second one would count each write twice.
        // Returning the difference from the count before the frames keeps earlier writes out of
        // the result.
        if (!m_Counting) m_Store->m_SaveFile.Add([this] { ++m_Writes; });
        m_Counting = true;
        const int before = m_Writes;
        m_App->Frames(frames);
        return m_Writes - before;
    }

    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    ExtendedSave* m_Store = nullptr;
    MapsConfiguration* m_Maps = nullptr;
    int m_Writes = 0;
    bool m_Counting = false;
};

TEST_F(HandOver, SetMapIndexTakesOnlyAnIndexOfTheList) {
    Data::SetMapIndex(1);
    // The list holds indices 0 to 2, so these are the nearest values outside it on either side. A
    // refused index must leave the index, the selected record and the list's own LevelIndex as
    // they were.
    for (int refused : {-1, 3}) {
        Data::SetMapIndex(refused);
        EXPECT_EQ(Data::GetMapIndex(), 1) << refused;
        EXPECT_EQ(Data::GetSelectedMapData(), &m_Maps->MapsInfo[1]) << refused;
        EXPECT_EQ(m_Maps->LevelIndex, 1) << refused;
    }
    Data::SetMapIndex(2);
    EXPECT_EQ(Data::GetMapIndex(), 2);
    EXPECT_EQ(Data::GetSelectedMapData(), &m_Maps->MapsInfo[2]);
    EXPECT_EQ(m_Maps->LevelIndex, 2);

    // An extra map added later may move the list's records; the choice follows them.
    for (int id = 10; id < 20; ++id) {
        MapData extra;
        extra.MapID = id;
        m_Maps->AddMapData(extra);
    }
    ASSERT_NE(Data::GetSelectedMapData(), nullptr);
    // Checked by name and not by address, since the record may now lie elsewhere.
    EXPECT_EQ(Data::GetSelectedMapData()->MapName, "Map2");
}

TEST_F(HandOver, SetNameKeepsTheLookOfAnEntryAndSetAnimationIndexMakesNone) {
    Data::SetName("Guard01", "Kowalski");
    EXPECT_TRUE(Data::IsCharacterDataCreated("Guard01"));
    EXPECT_EQ(Data::GetAnimationNameIndex("Guard01"), 0) << "a new entry starts at look 0";
    Data::SetAnimationIndex("Guard01", 4);
    // Holding the pointer across the second SetName shows that the entry is changed in place and
    // not replaced.
    const std::shared_ptr<CharacterData> entry = Data::GetCharacterData("Guard01");
    Data::SetName("Guard01", "Nowak");
    EXPECT_EQ(Data::GetCharacterData("Guard01"), entry) << "the same record";
    EXPECT_EQ(Data::GetCharacterName("Guard01"), "Nowak");
    EXPECT_EQ(Data::GetAnimationNameIndex("Guard01"), 4);

    // Only SetName creates an entry. A look set for an unknown key is dropped, and reading it back
    // gives -1, which can't be mistaken for look 0.
    Data::SetAnimationIndex("Inmate07", 2);
    EXPECT_FALSE(Data::IsCharacterDataCreated("Inmate07"));
    EXPECT_EQ(Data::GetCharacterData("Inmate07"), nullptr);
    EXPECT_EQ(Data::GetAnimationNameIndex("Inmate07"), -1);
}

TEST_F(HandOver, BothClearsResetTheChoicesAndKeepTheIndexAndLook) {
    for (const bool retain : {true, false}) {
        SCOPED_TRACE(retain ? "Clear(true)" : "Clear(false)");
        // Everything is set again on each pass, because the Clear before it has reset most of it.
        // Each value differs from the one expected after a reset, so a field left untouched would
        // show.
        Data::SetMapIndex(2);
        Data::AnimationIndex = 5;
        Data::bNewGame = Data::bLoadGame = true;
        Data::bPlayTutorial = false;
        Data::SetPlayerName("Someone");
        Data::SetPlayerAnimation("avatar_3_anims");
        Data::SetName("Guard01", "Kowalski");

        Data::Clear(retain);
        EXPECT_FALSE(Data::bNewGame);
        EXPECT_FALSE(Data::bLoadGame);
        EXPECT_TRUE(Data::bPlayTutorial);
        EXPECT_TRUE(Data::character_data.empty());
        EXPECT_EQ(Data::GetPlayerName(), "Elwin");
        EXPECT_EQ(Data::GetPlayerAnimation(), Data::kDefaultPlayerAnimation);
        // The selected map is the only thing the argument decides. After Clear(false) the index
        // still reads 2 with no map selected, so the index alone doesn't tell whether there is a
        // selection.
        EXPECT_EQ(Data::GetSelectedMapData(), retain ? &m_Maps->MapsInfo[2] : nullptr);
        EXPECT_EQ(Data::GetMapIndex(), 2);
        EXPECT_EQ(Data::AnimationIndex, 5);
    }
}

TEST_F(HandOver, SaveCustomiseDataWritesTheCastUnderTheMapsKeyInOneWrite) {
    Data::SetMapIndex(2);
    Data::SetName("Guard01", "Kowalski");
    Data::SetAnimationIndex("Guard01", 3);
    Data::SetName("Inmate02", "Lis");
    Data::SaveCustomiseData();
    // The save is only asked for above and happens during the frames that follow, so counting may
    // start after the call. Two cast entries still make one write.
    EXPECT_EQ(Writes(3), 1);
    const pugi::xml_node cast = m_Store->Document().document_element().child("prison2");
    ASSERT_TRUE(cast) << "the key is prison + the map index";
    EXPECT_STREQ(cast.child("Guard01").attribute("name").value(), "Kowalski");
    EXPECT_STREQ(cast.child("Guard01").attribute("animID").value(), "3");
    EXPECT_STREQ(cast.child("Inmate02").attribute("name").value(), "Lis");
    // This inmate was never given a look, so the starting look 0 is written.
    EXPECT_STREQ(cast.child("Inmate02").attribute("animID").value(), "0");

    // Passing true empties the cast but keeps map 2 selected.
    Data::Clear(true);
    Data::SaveCustomiseData();
    EXPECT_EQ(Writes(3), 1) << "an empty cast still asks for one profile write";
}

}  // namespace
