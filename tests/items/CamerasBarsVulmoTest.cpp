// The first prison's vent covers, barred windows and security cameras in use: the cover over the
// player's desk pried at from the desk, a bed sheet hung on a cell window's bars, a second one
// refused, and the corridor camera blinded with a cover.
// Set CELLBREAK_CAMS_SHOTS to a folder for pictures of the hung sheet and the covered camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FirstPrisonLevel.h"
#include "HeldItem.h"
#include "ai/AICharacter_Camera.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Localization.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/ActivityInfo.h"
#include "regime/BarsInteraction.h"
#include "regime/DamageableItem.h"
#include "regime/VentCover.h"
#include "regime/WorldTime.h"

namespace {

using Dir = Character::eDirection;

engine::Vector3 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0.0f};
}

class CamerasAndBarsOnVulmo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        ASSERT_TRUE(WorldTime::GetInstance());
        WorldTime::GetInstance()->SetTime(10, 0);
        player = Player::GetInstance();
        ASSERT_TRUE(player && player->character && ItemManager::GetInstance());
        me = player->character.Get();
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        player->playersInventory->RemoveAllContraband();
        if (me->stats) me->stats->fatigue(0.0f);
    }
    // A shipped item made, put in the pocket, selected and equipped.
    ItemObject* Hold(const char* name) { return test::PocketAndEquip(*player, name); }
    void StandAt(int x, int y, Dir facing) {
        player->GetGameObject()->GetTransform()->SetPosition(Centre(x, y));
        me->FaceDirection(facing);
        level.Frames(2);
    }
    int Count(const char* name) const {
        int n = 0;
        for (engine::GameObject* go : me->inventory->GetItems()) n += go->GetName() == name;
        return n;
    }
    // After the level's fade-in and the view's glide to the player.
    void Shot(const char* name) {
        const char* folder = std::getenv("CELLBREAK_CAMS_SHOTS");
        if (!folder) return;
        level.Frames(150);
        engine::RenderModule::Get()->SaveScreenshot(std::string(folder) + "/" + name);
    }
    template <class T>
    static T* NearestTo(engine::Vector3 at) {
        T* best = nullptr;
        float bestDistance = 1.0f;
        for (T* c : engine::FindObjectsOfType<T>(true)) {
            const engine::Vector3 p = c->GetTransform()->GetPosition();
            const float d = engine::Vector2::Distance({p.x, p.y}, {at.x, at.y});
            if (d < bestDistance) bestDistance = d, best = c;
        }
        return best;
    }

    test::FirstPrisonLevel level{0.02};
    Player* player = nullptr;
    Character* me = nullptr;
};

TEST_F(CamerasAndBarsOnVulmo, ThePrybarDamagesTheVentCoverOverThePlayersDesk) {
    VentCover* cover = NearestTo<VentCover>(Centre(20, 7));
    ASSERT_NE(cover, nullptr) << "the cover north of the player's desk";
    DamageableItem* damageable = cover->GetComponent<DamageableItem>();
    ASSERT_NE(damageable, nullptr);
    ItemObject* prybar = Hold("Prybar");
    ASSERT_NE(prybar, nullptr);
    // Up on the desk: climbing furniture is not built yet, so the player is kept there.
    StandAt(20, 9, Dir::Up);
    me->SetCharacterStandingOnSomething(true, true);
    level.Frames(2);
    const auto onTheDesk = [&] { player->GetGameObject()->GetTransform()->SetPosition(Centre(20, 8)); };
    onTheDesk();
    EXPECT_TRUE(prybar->IsUseFunctionalityValid());
    EXPECT_TRUE(player->UseEquipedItem());
    EXPECT_TRUE(prybar->bItemInUse) << "a timed use";
    for (int i = 0; i < 400 && prybar->bItemInUse; ++i) {
        level.Frames(1);
        onTheDesk();
    }
    EXPECT_FALSE(prybar->bItemInUse);
    EXPECT_LT(damageable->GetHealth(), damageable->m_MaxHealth) << "reached from the desk below";
}

TEST_F(CamerasAndBarsOnVulmo, ASheetHangsOnACellWindowsBarsAndASecondIsRefused) {
    // Cell S1's window in its west wall (6, 17), from the cell floor beside it.
    BarsInteraction* bars = NearestTo<BarsInteraction>(Centre(6, 17));
    ASSERT_NE(bars, nullptr) << "bars on S1's west window";
    ASSERT_NE(Hold("Bed Sheet"), nullptr);
    StandAt(7, 17, Dir::Left);
    EXPECT_TRUE(player->UseEquipedItem());
    level.Frames(2);
    EXPECT_TRUE(bars->HasBedSheet());
    EXPECT_TRUE(bars->IsFull());
    EXPECT_TRUE(bars->m_SheetSprite->IsEnabled());
    EXPECT_FALSE(bars->m_PlainSprite->IsEnabled());
    EXPECT_EQ(Count("Bed Sheet"), 0) << "the sheet left the pocket";
    Shot("sheet_on_bars.png");

    ASSERT_NE(Hold("Bed Sheet"), nullptr);
    StandAt(7, 17, Dir::Left);
    player->UseEquipedItem();
    level.Frames(2);
    EXPECT_EQ(Count("Bed Sheet"), 1) << "full bars take no second sheet";
    EXPECT_EQ(bars->GetItemContainer()->Count(), 1);
}

TEST_F(CamerasAndBarsOnVulmo, ACoverBlindsTheCorridorCamera) {
    AICharacter_Camera* camera = NearestTo<AICharacter_Camera>(Centre(45, 12));
    ASSERT_NE(camera, nullptr) << "the corridor's camera";
    const ActivityInfo* info = camera->GetComponent<ActivityInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Localization::Exists(info->InteractionLabel)) << info->InteractionLabel;
    ASSERT_NE(Hold("CameraCover"), nullptr);
    StandAt(45, 13, Dir::Up);
    EXPECT_TRUE(camera->canSeePlayer);
    EXPECT_TRUE(player->UseEquipedItem());
    level.Frames(2);
    EXPECT_FALSE(camera->IsCameraWorking());
    EXPECT_FALSE(AICharacter_Camera::CanAnyCamSeeThePlayer()) << "the player stands in front of it";
    EXPECT_EQ(camera->currentAnimState, AICharacter_Camera::CamAnimState::CamDisabled);
    EXPECT_TRUE(camera->deadCamAnim->IsEnabled());
    EXPECT_EQ(Count("CameraCover"), 0) << "the cover is used up";
    Shot("covered_camera.png");
}

}  // namespace
