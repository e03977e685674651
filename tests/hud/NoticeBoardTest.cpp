// The canteen's notice board and the custom message panel on the first prison.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hud/UICustomMessageController.h"
#include "input_ui/UIPanelManager.h"
#include "regime/CustomMessageInteraction.h"

namespace {

// Drives the notice board's component twice in a loaded level. ShowMessage first puts the panel on
// top of the stack with page 0 active, and OnCancel takes both away again; then an index without a
// page logs an error and leaves the panel off the stack. A frame is stepped after each of these
// calls before the results are read.
TEST(NoticeBoard, ShowsItsPageUntilCancelledAndRefusesAPageItHasNot) {
    test::FirstPrisonLevel level{0.02};
    ASSERT_TRUE(level.Start(500));
    engine::GameObject* board = engine::GameObject::Find("NoticeBoard");
    ASSERT_TRUE(board) << "Vulmo's canteen has a notice board";
    auto* notice = board->GetComponent<CustomMessageInteraction>();
    UICustomMessageController* panel = UICustomMessageController::Find();
    ASSERT_TRUE(notice && panel);
    Character* me = Player::GetInstance()->character.Get();
    engine::GameObject* rules = panel->Page(0);
    ASSERT_TRUE(rules);
    EXPECT_FALSE(rules->ActiveSelf());

    notice->ShowMessage(me);
    level.Frames(1);
    EXPECT_EQ(UIPanelManager::Instance()->GetTopPanel(), panel);
    EXPECT_TRUE(rules->ActiveInHierarchy()) << "page 0: the rules";
    panel->OnCancel();
    level.Frames(1);
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(panel));
    EXPECT_FALSE(rules->ActiveSelf());

    // The sink has to exist before the failing call, as it can only hold what is logged during its
    // life.
    engine::MemoryLogSink log;
    notice->m_iCustomMessageIndex = 3;
    notice->ShowMessage(me);
    level.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no message page 3"));
    EXPECT_FALSE(UIPanelManager::Instance()->IsPanelOnStack(panel)) << "nothing shows";
}

}  // namespace
