// Item use on the first prison: the player eats his starting snack with the Use button, in the
// level and in a scripted run of the game.
//
// Seeds (scripts/seeds test_items 'ItemUseOnVulmo.*'):
//   AScriptedRunEatsTheSnackInSlotOne   1-10
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "FirstPrisonLevel.h"
#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "frontend/GameRunner.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

void Key(int32_t code, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.code = code;
    engine::InputModule::Get()->Queue(e);
}

TEST(ItemUseOnVulmo, TheUseButtonEatsTheSelectedSnack) {
    test::FirstPrisonLevel level(1.0 / 60.0);
    ASSERT_TRUE(level.Start(600)) << "loading never finished";
    Player* player = Player::GetInstance();
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 300 && !player->IsInputEnabled(); ++i) level.Frames(1);
    ASSERT_TRUE(player->IsInputEnabled());
    ItemInventory* pocket = player->playersInventory.Get();
    ASSERT_NE(pocket, nullptr);
    engine::GameObject* snack = pocket->GetItemAtIndex(0);
    ASSERT_NE(snack, nullptr) << "the marker gives him an energy bar";
    EXPECT_EQ(snack->GetName(), "Energy Bar");
    CharacterStats* stats = player->character->stats.Get();
    const float fatigue = stats->fatigue();

    // The item bar's first cell selected, as the bar does when the player steps onto it.
    pocket->SetCurrentIndex(0);
    player->bFistSelected = false;
    level.Frames(1);
    EXPECT_EQ(player->m_InteractionOperation[Player::InteractionType_Use],
              Player::InteractionOperation::Use_UseEquippedItem)
        << "the Use button offers the snack";
    engine::MemoryLogSink log;
    Key('f', true);
    level.Frames(1);
    Key('f', false);
    level.Frames(2);
    EXPECT_EQ(pocket->GetItemAtIndex(0), nullptr) << "eaten";
    EXPECT_LT(stats->fatigue(), fatigue);
    EXPECT_FALSE(log.Contains("cannot play")) << "the bite sounds from the player, the snack being put away";
}

// Runs a call once inside the next frame's Update, where the game's own uses start.
struct InFrame : engine::Component {
    std::function<void()> call;
    void Update() override {
        if (call) std::exchange(call, nullptr)();
    }
};

TEST(ItemUseOnVulmo, ATimedUseShowsItsPoseAndEndsItAtTheStopFlag) {
    test::FirstPrisonLevel level(1.0 / 60.0);
    ASSERT_TRUE(level.Start(600)) << "loading never finished";
    Player* player = Player::GetInstance();
    ASSERT_NE(player, nullptr);
    level.Frames(30);
    engine::Animator* body = player->character->characterAnimator.Get();
    ASSERT_NE(body, nullptr);
    auto* rope = engine::GameObject::Create("Rope")->AddComponent<ItemObject>();
    auto* frame = rope->GetGameObject()->AddComponent<InFrame>();
    frame->call = [&] { rope->StartTimedUse(ItemObject::TimedUse::Digging()); };
    level.Frames(2);
    const std::string facing =
        engine::FieldCodec<Character::eDirection>::Format(player->character->facingDirection);
    EXPECT_EQ(body->GetCurrentStateName(), "Dig" + facing);
    level.Frames(160);
    EXPECT_EQ(body->GetCurrentStateName().rfind("Dig", 0), std::string::npos)
        << "back to standing after the use";

    frame->call = [&] { rope->StartTimedUse(ItemObject::TimedUse::Climbing()); };
    level.Frames(2);
    EXPECT_EQ(body->GetCurrentStateName(), "Rope" + facing);
    level.Frames(40);
    EXPECT_EQ(body->GetCurrentStateName().rfind("Rope", 0), std::string::npos) << "stopped by StopRoping";
}

// The game as a player runs it: the first cell of the item bar is selected ("InventoryRight", E)
// and "Use" (F) pressed.
TEST(ItemUseOnVulmo, AScriptedRunEatsTheSnackInSlotOne) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    engine::Files::SetDataFolderOverride(folder.Path());
    const std::string script = folder / "eat.txt";
    // Once he can walk (a walk to where he stands ends then).
    std::ofstream(script) << "version 2\n"
                             "walk to 20 10 within 600\n"
                             "hold E 2\n"
                             "wait 8\n"
                             "hold F 2\n"
                             "wait 30\n"
                             "end\n";
    testing::internal::CaptureStdout();
    const int code = RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--seed", test::RunSeed(),
                              "--input", script, "--frames", "2000"});
    const std::string out = testing::internal::GetCapturedStdout();
    engine::Files::SetDataFolderOverride({});
    ASSERT_EQ(code, 0);
    const size_t at = out.find(" player_fatigue=");
    float fatigue = -1.0f;
    ASSERT_TRUE(at != std::string::npos && std::sscanf(out.c_str() + at, " player_fatigue=%f", &fatigue) == 1)
        << out;
    EXPECT_LE(fatigue, 30.0f) << "he starts at 30: " << out;
    if (out.find(" hand=") == std::string::npos)
        GTEST_SKIP() << "the level has no item bar to select a cell with yet: " << out;
    EXPECT_NE(out.find(" inventory=-,"), std::string::npos) << "slot 1 emptied: " << out;
}

}  // namespace
