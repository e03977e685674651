// Item use on the first prison: the player eats his starting snack with the Use button, in the
// level and in a scripted run of the game.
//
// Seeds (scripts/seeds test_items 'ItemUseOnVulmo.*'):
//   AScriptedRunEatsTheSnackInSlotOne   1-10
#include <gtest/gtest.h>

#include <algorithm>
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
// and "Use" (F) pressed. Against the same run without the Use key, the snack took 10 off his fatigue.
// The run ends before the 08:00 restock, which brings the map's snack back.
TEST(ItemUseOnVulmo, AScriptedRunEatsTheSnackInSlotOne) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    engine::Files::SetDataFolderOverride(folder.Path());
    // Once he can walk (a walk to where he stands ends then): E, then F or the same frames without.
    auto run = [&](const char* use) {
        const std::string script = folder / "eat.txt";
        std::ofstream(script) << "version 2\nwalk to 20 10 within 600\nhold E 2\nwait 8\n"
                              << use << "wait 30\nend\n";
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--clock", "07:30", "--seed",
                           test::RunSeed(), "--input", script, "--frames", "2000"}),
                  0);
        const std::string out = testing::internal::GetCapturedStdout();
        return out.substr(std::min(out.rfind("summary:"), out.size()));
    };
    const std::string kept = run("wait 3\n");
    const std::string eaten = run("hold F 2\n");
    engine::Files::SetDataFolderOverride({});
    auto fatigue = [](const std::string& out) {
        const size_t at = out.find(" player_fatigue=");
        float f = -1.0f;
        EXPECT_TRUE(at != std::string::npos && std::sscanf(out.c_str() + at, " player_fatigue=%f", &f) == 1)
            << out;
        return f;
    };
    EXPECT_NE(kept.find(" hand=Energy_Bar inventory=Energy_Bar,"), std::string::npos) << kept;
    EXPECT_NE(eaten.find(" inventory=-,"), std::string::npos) << "slot 1 emptied: " << eaten;
    EXPECT_NEAR(fatigue(kept) - fatigue(eaten), 10.0f, 0.15f) << kept << "\n" << eaten;
}

}  // namespace
