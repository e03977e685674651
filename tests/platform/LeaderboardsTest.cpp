// The leaderboards screen: blocks, pages, the busy note, the filter triggers and the prisons, over
// the placeholder rows and over the local games service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GamesServiceScreens.h"
#include "RecordingGamesService.h"
#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UILabel.h"
#include "platform/Leaderboards.h"
#include "world/MapsConfiguration.h"

namespace {
using Filter = Leaderboards::eFilter;

// Drives the leaderboards screen through its button handlers and trigger axis, and reads back its
// labels and state. SetUp installs a recording service and builds the screen from its prefabs;
// Open then picks the row source and waits for the first read. The board reads ranks in blocks of
// 50 and pages through them 10 at a time, so a step inside a block shows at once, while leaving it
// starts a new read that needs Settle. Most tests use the placeholder rows, and the last one feeds
// the board prepared answers from the service.
class Board : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the screen is built, so the board finds this service and not the usual
        // one.
        service = test::RecordingGamesService::Install();
        for (const char* path : {"Prefabs/LevelSelectConfig", "Prefabs/UI/Leaderboards"}) {
            const auto* t = engine::Resources::Load<engine::Template>(path);
            ASSERT_NE(t, nullptr) << path;
            engine::InstantiateTree(t->GetTree(), engine::InstantiateOptions{}, false);
        }
        engine::Transform* panel = engine::GameObject::Find("Leaderboards")->GetTransform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        board = panel->GetGameObject()->GetComponent<Leaderboards>();
        ASSERT_NE(board, nullptr);
    }
    void Open(bool placeholder) {
        // Has to be set before the screen opens, since opening starts the first read.
        board->m_UsePlaceholderRows = placeholder;
        ASSERT_TRUE(test::OpenLeaderboardsScreen());
        ASSERT_TRUE(board->IsReady());
        Settle();
    }
    // Frames until a read has been shown (at most 3 s).
    void Settle() {
        // One frame up front gives a read just asked for the chance to begin; without it the loop
        // could see an idle board and stop at once.
        m_App.Frames(1);
        for (int i = 0; i < 180 && (board->IsBusy() || board->IsReadPending()); ++i) {
            m_App.Frames(1);
            // The service answers from Update, so without this call a read through it would stay
            // pending until the loop gives up.
            service->Update();
        }
    }
    std::vector<std::string> Column(const std::vector<engine::Ref<engine::UILabel>>& labels) const {
        std::vector<std::string> out;
        for (const auto& l : labels) out.push_back(l->GetText());
        return out;
    }
    int HiddenButtons() const {
        int n = 0;
        // A row without an entry has its name button deactivated, so this counts the empty rows on
        // the page.
        for (const auto& b : board->NameButtons()) n += b->GetGameObject()->ActiveSelf() ? 0 : 1;
        return n;
    }
    // Queues the value without running a frame; the caller does that. The axis keeps its value
    // until another event changes it, which is how a held trigger is made.
    void Axis(const char* action, float value) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::ActionAxis;
        e.text = action;
        e.x = value;
        engine::InputModule::Get()->Queue(e);
    }

    test::TestApp m_App;
    test::RecordingGamesService* service = nullptr;
    Leaderboards* board = nullptr;
};

TEST_F(Board, TheFirstBlockHoldsFiftyRanksOnFivePages) {
    Open(true);
    ASSERT_EQ(board->RowsPerPage(), 10);
    ASSERT_EQ(board->Results().rows.size(), 50u);
    EXPECT_EQ(board->Results().totalRows, 1494);
    EXPECT_EQ(board->Results().displayName, "Escape.Vulmo");
    EXPECT_EQ(board->NumPages(), 5);
    EXPECT_EQ(board->Results().rows.front().name, Leaderboards::PlaceholderNames().front());
    // Pages of the same block are already in memory, so no Settle is needed here.
    board->OnNextPage();
    board->OnNextPage();
    EXPECT_EQ(board->PageNumber(), 3);
    const std::vector<std::string> ranks = Column(board->RankLabels()), scores = Column(board->ScoreLabels());
    // Page 3 starts at (3 - 1) * 10 + 1 = 21. The placeholder scores fit 2000 minus the rank: 1979
    // for 21 and 1970 for 30.
    EXPECT_EQ(ranks.front(), "21.");
    EXPECT_EQ(ranks.back(), "30.");
    EXPECT_EQ(scores.front(), "1979");
    EXPECT_EQ(scores.back(), "1970");
    // rows is indexed within the block, so rank - 1 is right here because the first block begins
    // at rank 1.
    for (auto [rank, days] : {std::pair{7, "1"}, {6, "7"}, {1, "2"}})
        EXPECT_EQ(board->Results().rows[rank - 1].days, days) << "rank " << rank;

    board->OnNextPage();
    board->OnNextPage();
    board->OnNextPage();  // past the block: the next one
    // The third press leaves page 5 and asks for the block from 51, which has to be read first.
    Settle();
    EXPECT_EQ(board->FirstRow(), 51);
    EXPECT_EQ(board->Results().rows.front().rank, 51);
    EXPECT_EQ(board->Results().rows.front().name, Leaderboards::PlaceholderNames().front())
        << "names restart";
    EXPECT_EQ(board->PageNumber(), 1);
}

TEST_F(Board, TheLastPageEndsTheBoardWithDashes) {
    Open(true);
    board->OnLastPage();
    EXPECT_TRUE(board->IsBusy());
    board->OnFirstPage();  // while the busy note shows: nothing
    board->OnLastPage();
    Settle();
    // 1494 ranks fill 29 blocks of 50, which is 1450, so the last block starts at 1451 and has 44
    // rows. Its fifth page holds the remaining 4, from 1491 to 1494, and 6 dashes.
    EXPECT_EQ(board->FirstRow(), 1451);
    ASSERT_EQ(board->Results().rows.size(), 44u);
    EXPECT_EQ(board->Results().rows.back().rank, 1494);
    // Going to the end opens the last page of the block; stepping forward into a block opens its
    // first.
    EXPECT_EQ(board->PageNumber(), 5);
    const std::vector<std::string> ranks = Column(board->RankLabels());
    EXPECT_EQ(ranks[0], "1491.");
    EXPECT_EQ(ranks[3], "1494.");
    for (int i = 4; i < 10; ++i) EXPECT_EQ(ranks[i], "-") << i;
    EXPECT_EQ(Column(board->NameLabels())[9], "-");
    EXPECT_EQ(HiddenButtons(), 6);
    // Rank 1 lies in another block, so this reads again.
    board->OnFirstPage();
    Settle();
    EXPECT_EQ(board->FirstRow(), 1);
    EXPECT_EQ(Column(board->RankLabels())[0], "1.");
}

TEST_F(Board, AHeldTriggerChangesTheFilterOnce) {
    Open(true);
    Axis("ExerciseRight", 1.0f);
    // Five frames with the axis held at 1 must count as one press: the filter goes from Overall to
    // MyScore and no further.
    for (int i = 0; i < 5; ++i) m_App.Frames(1);
    EXPECT_EQ(board->Filter(), Filter::MyScore);
    Settle();
    EXPECT_EQ(board->Filter(), Filter::MyScore) << "held through the read";
    // The trigger has to fall back before it can fire again, and the two frames let the board see
    // that.
    Axis("ExerciseRight", 0.0f);
    m_App.Frames(2);
    Axis("ExerciseRight", 1.0f);
    m_App.Frames(2);
    EXPECT_EQ(board->Filter(), Filter::Friends);
    Axis("ExerciseRight", 0.0f);
    Settle();
    // The filters form a ring of Overall, MyScore and Friends, so next from Friends wraps to
    // Overall and previous goes back.
    board->OnNextFilter();
    EXPECT_EQ(board->Filter(), Filter::Overall);
    board->OnPrevFilter();
    EXPECT_EQ(board->Filter(), Filter::Friends);
}

TEST_F(Board, PrisonsStepOverThoseWithoutABoard) {
    Open(true);
    std::vector<MapData>& maps = MapsConfiguration::GetInstance()->MapsInfo;
    // Going back from map 0 wraps to the end of the list, passes the tutorial, which has no board,
    // and stops at 5.
    board->OnPrevLeaderboard();
    EXPECT_EQ(board->MapIndex(), 5u) << "wraps back past the tutorial";
    board->OnNextLeaderboard();
    EXPECT_EQ(board->MapIndex(), 0u);
    // Changes the live list through the reference. With no id left, the search for a neighbour
    // must end by itself and stay on map 0.
    for (MapData& m : maps) m.LeaderboardId.clear();
    board->OnNextLeaderboard();
    board->OnPrevLeaderboard();
    EXPECT_EQ(board->MapIndex(), 0u) << "no valid map keeps the prison";
}

TEST_F(Board, TheServiceBoardShowsThePlayersRowAndTheFriendsNote) {
    // Set before Open, because opening sends the query at once. The row carries a score of 1840,
    // 12 days and rank 1, and the trailing 1 is the total.
    service->scoreAnswer = {true, {{"local:1", "Player", 1840, "2026-12-28", 12, 1}}, 1};
    Open(false);
    ASSERT_EQ(service->queries.size(), 1u);
    EXPECT_EQ(service->queries[0].boardId, "Escape.Vulmo");
    ASSERT_EQ(board->Results().rows.size(), 1u);
    EXPECT_EQ(board->NumPages(), 1);
    EXPECT_EQ(Column(board->RankLabels())[0], "1.");
    EXPECT_EQ(Column(board->NameLabels())[0], "Player");
    EXPECT_EQ(Column(board->ScoreLabels())[0], "1840");
    EXPECT_EQ(Column(board->DaysLabels())[0], "12");
    // One row on a page of ten leaves 10 - 1 = 9 buttons hidden.
    EXPECT_EQ(HiddenButtons(), 9);

    // A successful answer without rows, not a failed one: it is what brings up the note about
    // friends.
    service->scoreAnswer = {true, {}, 0};
    // Previous from Overall wraps round to Friends, which the query shows as the FriendsOnly
    // scope.
    board->OnPrevFilter();
    Settle();
    EXPECT_EQ(service->queries.back().scope, GamesService::UserScope::FriendsOnly);
    EXPECT_TRUE(board->NotificationBox()->ActiveSelf());
    EXPECT_EQ(board->NotificationKey(), "Text.UI.Leaderboards.FriendsNotPosted");
}

}  // namespace
