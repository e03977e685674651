// Mission objects on a running prison: a three-stage tank and three panels, fed by the player.
#include <gtest/gtest.h>

#include <string>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "platform/StatSystem.h"
#include "regime/EscapeYoven.h"
#include "regime/MissionAltInteraction.h"
#include "regime/MissionObject.h"
#include "regime/MissionStageStates.h"
#include "regime/ObjectInteraction.h"
#include "regime/ScoreManager.h"

namespace {

constexpr double kFrame = 0.02;
// Frames in one second of game time at normal speed, 1 / 0.02 = 50; it must change along with
// kFrame.
constexpr int kSecond = 50;

// Each test loads a level of its own, because escapes and mission progress are not undone
// afterwards.
class MissionObjects : public ::testing::Test {
protected:
    test::FirstPrisonLevel level{kFrame};
    Character* me = nullptr;
    ItemInventory* pockets = nullptr;

    void SetUp() override {
        ASSERT_TRUE(level.Start(500));
        me = Player::GetInstance()->character.Get();
        pockets = me->item_inventory.Get();
        ASSERT_TRUE(pockets);
        // Hold and the checks on the selected item all work on this one pocket.
        pockets->SetCurrentIndex(3);
    }
    // The time scale is global and the tank test sets it to 0; restoring it here also covers a
    // test that stops halfway.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // A mission object whose stages take the items in turn; the last stage is the finished look.
    // Each stage shows its child "LookN".
    template <class Alt>
    engine::GameObject* Make(const char* name, std::initializer_list<const char*> items) {
        // For the items Sock, Comb, Sock this makes four objectives with children Look0 to Look3
        // and a required progress of 3. Progress is thus both the index of the current stage and
        // the number of items delivered.
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* mission = go->AddComponent<MissionObject>();
        int i = 0;
        for (const char* item : items) {
            mission->objectives.push_back(
                {.objectsToEnable = {"Look" + std::to_string(i)}, .requiredItem = item});
            ++i;
        }
        // The finished stage asks for no item, and its index equals the required progress.
        mission->objectives.push_back({.objectsToEnable = {"Look" + std::to_string(i)}});
        mission->requiredProgress = i;
        // The children carry the names listed in the objectives, and Shows looks them up by the
        // same names.
        for (int k = 0; k <= i; ++k)
            engine::GameObject::Create("Look" + std::to_string(k))
                ->GetTransform()
                ->SetParent(go->GetTransform());
        // Deliver calls the callback on this component. The tests run at least one frame after
        // Make before they deliver anything.
        go->AddComponent<ObjectInteraction>();
        go->AddComponent<Alt>();
        return go;
    }
    // Puts a new item of that name in the selected pocket.
    void Hold(const char* item) {
        // Empties the pocket first, since a rejected item is still there from the delivery before.
        pockets->RemoveSelectedItem();
        ASSERT_TRUE(pockets->AddItemToCurrentSelection(
            ItemManager::GetInstance()->InstantiateItemByName(item, true)));
    }
    // Calls the delivery callback directly as the player, with no input or walking; the ordinary
    // interaction is a separate path.
    void Deliver(engine::GameObject* go) { go->GetComponent<ObjectInteraction>()->altInteractCallback(me); }
    // Reads the child's own active flag; a missing child counts as not shown.
    static bool Shows(engine::GameObject* go, int look) {
        const engine::Transform* t = go->GetTransform()->Find("Look" + std::to_string(look));
        return t && t->GetGameObject()->ActiveSelf();
    }
};

TEST_F(MissionObjects, TheTankTakesTheRightItemsStageByStageAndEscapesASecondOfGameTimeAfterTheLast) {
    engine::GameObject* tank = Make<TankAltInteraction>("TankBase", {"Sock", "Comb", "Sock"});
    tank->AddComponent<EscapeYoven>();
    level.Frames(1);
    auto* mission = tank->GetComponent<MissionObject>();
    EXPECT_TRUE(Shows(tank, 0));
    StatSystem* stats = StatSystem::TheInstance();
    ASSERT_TRUE(stats);
    // Later checks compare with this starting value, so they hold whatever the statistic stood at
    // before.
    const float before = stats->GetStat(StatSystem::TankFinished);

    // The first stage wants a Sock, so the Comb is refused and stays in the pocket.
    Hold("Comb");
    Deliver(tank);
    EXPECT_EQ(mission->progress, 0) << "a wrong item changes nothing";
    EXPECT_EQ(pockets->GetSelectedItemsName(), "Comb");
    Hold("Sock");
    Deliver(tank);
    EXPECT_EQ(mission->progress, 1);
    EXPECT_TRUE(Shows(tank, 1) && !Shows(tank, 0)) << "the next stage shows";
    EXPECT_TRUE(pockets->IsCurrentSelectionEmpty()) << "the item is used up";
    // The statistic rises with the first accepted item, not the last; the two later stages leave
    // it at before + 1.
    EXPECT_EQ(stats->GetStat(StatSystem::TankFinished), before + 1.0f);
    Hold("Comb");
    Deliver(tank);
    Hold("Sock");
    Deliver(tank);
    ASSERT_TRUE(mission->CheckMissionOjectWinState());
    EXPECT_TRUE(Shows(tank, 3));
    EXPECT_EQ(stats->GetStat(StatSystem::TankFinished), before + 1.0f) << "counted once";
    auto* escape = tank->GetComponent<EscapeYoven>();
    EXPECT_EQ(escape->EscapesStarted(), 1);
    // Once complete, the tank no longer looks at the item as progress: the count stays at 3, yet
    // the delivery starts another escape.
    Hold("Comb");
    Deliver(tank);
    EXPECT_EQ(mission->progress, 3) << "never past the last stage";
    EXPECT_EQ(escape->EscapesStarted(), 2) << "a complete tank starts the escape again";

    // 25 frames are half a second, too early for the escape.
    level.Frames(kSecond / 2);
    EXPECT_FALSE(ScoreManager::HasEscaped);
    engine::Time::SetTimeScale(0.0f);
    // 100 frames would be two seconds of real time, enough to escape if the delay ignored the time
    // scale.
    level.Frames(2 * kSecond);
    EXPECT_FALSE(ScoreManager::HasEscaped) << "not while paused";
    engine::Time::SetTimeScale(1.0f);
    // 30 more frames bring the game time to 1.1 seconds; the 5 extra frames are a margin past the
    // full second.
    level.Frames(kSecond / 2 + 5);
    EXPECT_TRUE(ScoreManager::HasEscaped) << "a second of game time after the last";
}

TEST_F(MissionObjects, ACompleteSleighDoesNotEscapeAgainAndOnlyThePlayerDelivers) {
    engine::GameObject* sleigh = Make<SleighAltInteraction>("Sleigh", {"Sock"});
    auto* escape = sleigh->AddComponent<EscapeYoven>();
    level.Frames(1);
    auto* mission = sleigh->GetComponent<MissionObject>();
    Hold("Sock");
    // Any one character other than the player will do. The Sock is in the player's pocket at this
    // point, and the attempt must not use it.
    for (Character* c : Character::allCharacters) {
        if (c != me) {
            sleigh->GetComponent<ObjectInteraction>()->altInteractCallback(c);
            break;
        }
    }
    EXPECT_EQ(mission->progress, 0) << "only the player delivers";
    Deliver(sleigh);
    ASSERT_TRUE(mission->CheckMissionOjectWinState());
    EXPECT_EQ(escape->EscapesStarted(), 1);
    Hold("Comb");
    // Unlike the tank, which would count a second start here, the sleigh stays at one.
    Deliver(sleigh);
    EXPECT_EQ(escape->EscapesStarted(), 1) << "a complete sleigh does not start it again";
    level.Frames(2 * kSecond);
    EXPECT_TRUE(ScoreManager::HasEscaped);
}

TEST_F(MissionObjects, ThePanelsShowTheirStageAndTheThirdEscapes) {
    // The registered panels are kept statically, so old ones are dropped before this test makes
    // its three.
    EscapeWrenmoor::ClearMissionObjects();
    engine::GameObject* stages = engine::GameObject::Create("Stages");
    stages->AddComponent<EscapeWrenmoor>();
    // Four stages for three panels: Stage0 is the start and each finished panel moves on by one.
    for (int i = 0; i <= 3; ++i)
        engine::GameObject::Create("Stage" + std::to_string(i))
            ->GetTransform()
            ->SetParent(stages->GetTransform());
    engine::GameObject* panels[3];
    for (int i = 0; i < 3; ++i) panels[i] = Make<WrenmoorPanelAltInteraction>("Panel", {"Sock"});
    // The panels register while the level runs, so the first stage is checked only after these
    // frames.
    level.Frames(2);
    auto shown = [stages](int n) {
        return stages->GetTransform()->Find("Stage" + std::to_string(n))->GetGameObject()->ActiveSelf();
    };
    EXPECT_TRUE(shown(0) && !shown(1)) << "set once all three have registered";
    // For panel 0 the Comb leaves Stage0 showing, then the Sock switches to Stage1; after panel 2
    // it is Stage3, which also starts the escape.
    for (int i = 0; i < 3; ++i) {
        Hold("Comb");
        Deliver(panels[i]);
        EXPECT_TRUE(shown(i)) << "a wrong item changes nothing";
        Hold("Sock");
        Deliver(panels[i]);
        EXPECT_TRUE(shown(i + 1) && !shown(i)) << "after panel " << i + 1;
    }
    level.Frames(kSecond / 2);
    EXPECT_FALSE(ScoreManager::HasEscaped);
    // 25 + 30 frames make 1.1 seconds, just past the delay of one second.
    level.Frames(kSecond / 2 + 5);
    EXPECT_TRUE(ScoreManager::HasEscaped) << "a second after the third";
}

// Using the tank or a panel (its ordinary interaction) shows the stage's task and recipe, titled by
// the object; a product without a recipe is reported first; a complete tank, or a panel at its
// achievement stage, shows nothing. Each state ends after its one step.
TEST_F(MissionObjects, TalkingToTheTankOrAPanelShowsTheStageUntilItIsDone) {
    EscapeWrenmoor::ClearMissionObjects();
    engine::GameObject* tank = Make<TankAltInteraction>("TankBase", {"Sock"});
    engine::GameObject* panel = Make<WrenmoorPanelAltInteraction>("Panel", {"Sock"});
    for (engine::GameObject* go : {tank, panel}) {
        MissionObject::Objective& stage = go->GetComponent<MissionObject>()->objectives[0];
        stage.progressText = "Text.Hint.Recipe";
        // The tank gets a product that has a recipe and the panel one that does not exist, so one
        // test covers both paths.
        stage.hintRecipe = go == tank ? "Shovel" : "No Such Thing";
    }
    level.Frames(1);
    UIPanelManager& panels = *UIPanelManager::Instance();
    // Starts the named state through the ordinary interaction, checks that it has ended within
    // three frames, then closes the message boxes one by one and returns their texts, topmost
    // first.
    auto use = [&](engine::GameObject* go, const char* state) {
        me->ClearObjectInteractionHandler(nullptr);
        EXPECT_TRUE(me->SetObjectInteractionHandler(go, state, nullptr, nullptr));
        EXPECT_TRUE(me->Interact(false));
        level.Frames(3);
        EXPECT_FALSE(me->isInteracting()) << state << ": one step, then done";
        std::vector<std::string> boxes;
        // Ends as soon as the top panel is no message box, or there is none.
        while (auto* box = dynamic_cast<MessageBox*>(panels.GetTopPanel())) {
            const engine::UILabel* title = box->m_label_title.Get();
            const engine::UILabel* text = box->m_label_message.Get();
            boxes.push_back((title ? title->GetText() + ": " : std::string()) +
                            (text ? text->GetText() : ""));
            box->OnCancel();
            // A frame passes after each cancel before the top panel is asked for again.
            level.Frames(1);
        }
        return boxes;
    };
    const std::string task = Localization::Get("Text.Hint.Recipe");
    std::vector<std::string> shown = use(tank, "TankState");
    ASSERT_EQ(shown.size(), 1u);
    // A search from position 0 that gives 0 means the text starts with this title and task.
    EXPECT_EQ(shown[0].rfind(Localization::Get(TankState::kTitleKey) + ": " + "[FFFFFF]" + task, 0), 0u)
        << shown[0];
    EXPECT_NE(shown[0].find(Localization::GetItem("Trowel", true)), std::string::npos) << "the recipe";

    shown = use(panel, "WrenmoorPanelState");
    // The error came first and so lies beneath: entry 0 is the stage box, entry 1 the missing
    // recipe.
    ASSERT_EQ(shown.size(), 2u) << "the missing recipe, under the stage box";
    EXPECT_EQ(shown[0].rfind(Localization::Get(WrenmoorPanelState::kTitleKey) + ": ", 0), 0u) << shown[0];
    EXPECT_NE(shown[1].find("The item 'No Such Thing' could not be found."), std::string::npos) << shown[1];

    // With one item each, progress 1 is the last stage, so it is set directly without a delivery.
    tank->GetComponent<MissionObject>()->progress = 1;
    panel->GetComponent<MissionObject>()->progress = 1;
    EXPECT_TRUE(use(tank, "TankState").empty()) << "a complete tank";
    EXPECT_TRUE(use(panel, "WrenmoorPanelState").empty()) << "a panel at its achievement stage";
}

}  // namespace
