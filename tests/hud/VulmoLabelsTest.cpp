// The first prison's world labels: the level's builder starts complete, forced names stand over
// the whole cast on the main floor, a stat pop-up rises over the player, a neighbour talks and a
// damaged wall beside the player shows its health. The frame is saved as a picture (into
// CELLBREAK_SCREENSHOTS when set) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FirstPrison.h"
#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "hud/FollowingText.h"
#include "hud/ObjectHealth.h"
#include "hud/UIDamage.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/SpeechBox.h"
#include "input_ui/UICameraHelper.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

// Loads the real main scene instead of a hand-built one, then drives UIItemBuilder's static
// functions and reads back the name labels, speech box, wall health display and pop-up they made.
// The data folder, layer tables, level choice and new-game flags are set before LoadScene. Loading
// is then waited out, the labels are requested, and twenty frames pass before they are checked
// against the characters' own positions. The process-wide flag and folder override are changed
// back at the end.
TEST(VulmoLabels, ForcedNamesStandOverTheCastAndAPopUpOverThePlayer) {
    test::ScratchFolder folder;
    engine::Files::SetDataFolderOverride(folder.Path());
    const test::QuietLog quiet;
    test::TestApp app;
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    test::LoadLayerTables();
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    // MapsInfo[0] is read next, so an empty list has to stop the test here.
    ASSERT_TRUE(config && !config->MapsInfo.empty());
    config->MapsInfo[0].IsUnlocked = true;
    ASSERT_TRUE(config->SetLevelToLoad(0));
    GameCustomisationData::bNewGame = true;
    GameCustomisationData::bLoadGame = false;
    engine::SceneManager::LoadScene("MainScene");
    // Stops at the first frame that reports loading finished, with 600 frames as the limit, so a
    // load that hangs fails at the assertion below instead of running forever.
    for (int i = 0; i < 600 && !LoadingManager::IsLoadingFinished(); ++i) app.Frames(1);
    ASSERT_TRUE(LoadingManager::IsLoadingFinished());
    app.Frames(400);
    ASSERT_TRUE(UIItemBuilder::IsValid()) << "the level's builder is configured";
    ASSERT_EQ(UIItemBuilder::GetLayers().size(), 4u);
    Player* player = Player::GetInstance();
    ASSERT_TRUE(player && player->character);

    // The front end names the cast of a new game; a start straight into the map leaves it nameless.
    static const char* const kNames[] = {
        "Brannock", "Tully",  "Odessa", "Rook", "Mags",  "Fenwick", "Dace",  "Hollis", "Juno",  "Kestrel",
        "Lark",     "Morrow", "Nettle", "Pike", "Quill", "Rusk",    "Sable", "Thorne", "Vance", "Wren"};
    // Fills only empty names, in list order, from twenty entries. From a twenty-first nameless
    // character on, names stay empty, and the checking loop skips those characters.
    size_t next = 0;
    for (Character* c : Character::allCharacters) {
        if (c->characterName.empty() && next < std::size(kNames)) c->characterName = kNames[next++];
    }
    UIItemBuilder::SetForcedToShow(true);
    for (Character* c : Character::allCharacters) UIItemBuilder::ShowCharacterName(c, false);
    UIItemBuilder::ShowStatAdjustment(player->character->GetGameObject(), "+HEAT",
                                      eStatDisplayType::Negative);
    // A neighbour talks, and the wall beside the player is damaged.
    const engine::Vector3 at = player->character->GetTransform()->GetPosition();
    // Finds the inmate nearest to the player, leaving out the player's own character and other
    // roles. The strict comparison keeps the first of two at equal distance, and no inmate at all
    // leaves this null for the assertion after the loop.
    Character* speaker = nullptr;
    for (Character* c : Character::allCharacters) {
        if (c == player->character.Get() || c->role != Character::eRole::Inmate) continue;
        const float d = engine::Vector3::Distance(c->GetTransform()->GetPosition(), at);
        if (!speaker || d < engine::Vector3::Distance(speaker->GetTransform()->GetPosition(), at))
            speaker = c;
    }
    ASSERT_NE(speaker, nullptr);
    SpeechBox* bubble = UIItemBuilder::CreateSpeechBox(speaker->GetGameObject(), "Text.Inmates.Banter2");
    ASSERT_NE(bubble, nullptr);
    bubble->Show();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    // One unit across and one down puts the wall about 1.41 units from the player, near enough for
    // its health to show.
    wall->GetTransform()->SetPosition(at + engine::Vector3{1.0f, -1.0f, 0.0f});
    UIItemBuilder::SetTileHealth(wall, "Prison", 40.0f, 100.0f, false);
    app.Frames(20);
    EXPECT_TRUE(bubble->GetVisibile());
    ASSERT_NE(UIItemBuilder::GetTileHealth(wall), nullptr);
    EXPECT_TRUE(UIItemBuilder::GetTileHealth(wall)->GetGameObject()->ActiveSelf()) << "near the player";

    // Counts the characters that were really checked. Without the minimum after the loop, a cast
    // that was nameless or inactive would be skipped entirely and the test would still pass.
    int named = 0;
    for (const Character* c : Character::allCharacters) {
        SCOPED_TRACE(c->characterName);
        // A nameless character gets no label, so it must be skipped before the null assertion
        // below.
        if (c->characterName.empty() || !c->GetGameObject()->ActiveInHierarchy()) continue;
        const FollowingText* label = c->m_CharacterNameTagIndex.Get();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->GetGameObject()->ActiveSelf()) << "forced names stay";
        EXPECT_EQ(label->Text(), c->characterName);
        const engine::Vector3 ui = UICameraHelper::WorldToUIPosition(c->GetTransform()->GetPosition());
        EXPECT_NEAR(label->GetTransform()->GetPosition().x, ui.x, 0.5f) << "over its character";
        EXPECT_NEAR(label->GetTransform()->GetPosition().y, ui.y, 0.5f);
        ++named;
    }
    EXPECT_GE(named, 15);
    std::vector<UIDamage*> popUps;
    // Searches only beneath the root of layer 1, so a pop-up placed on another floor's layer
    // leaves the list empty and fails the size check.
    UIItemBuilder::GetLayers()[1].m_Root->GetGameObject()->GetComponentsInChildren<UIDamage>(popUps);
    ASSERT_EQ(popUps.size(), 1u) << "the player's pop-up on the main floor's layer";
    EXPECT_TRUE(popUps[0]->CurrentLabel()->IsVisible());

    const char* keep = std::getenv("CELLBREAK_SCREENSHOTS");
    const std::string shot =
        keep ? (std::filesystem::path(keep) / "vulmo_labels.png").string() : folder / "vulmo_labels.png";
    EXPECT_TRUE(engine::RenderModule::Get()->SaveScreenshot(shot));
    GameCustomisationData::bNewGame = false;
    // The override must not outlive `folder`, which goes out of scope right after this.
    engine::Files::SetDataFolderOverride("");
}

}  // namespace
