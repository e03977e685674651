// Carousels: the tracker's focus and scrolls, marks, page label and buttons, scaling, full-screen cells.
#include <gtest/gtest.h>

#include "CarouselFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "input_ui/FullScreenGrid.h"
#include "input_ui/GridItemMarks.h"
#include "input_ui/GridItemPageNumber.h"
#include "input_ui/GridItemScaler.h"

namespace {

using engine::UICamera;
using inputui::CarouselTest;

// Runs carousels of cards through whole frames and checks what depends on the card nearest the
// centre: marks, page label, paging buttons, a card scaler and the helper's own focus notices,
// besides the sizes of full-screen cells. The base fixture supplies the grid, scroll view and
// helper, and MakeCompanions gives the marks and the page number that same helper. A test builds
// its scene, fills in public fields, runs frames so that the components start and refresh, and
// then compares their state. Jumps, scroll moves and added or destroyed cards serve as input.
class CarouselCompanionsTest : public CarouselTest {
public:
    // Needs MakeCarousel first, because the current helper is wired in here. The fields are filled
    // in after AddComponent, so this has to run before the next Frame, when the components start
    // and begin to use them.
    void MakeCompanions(bool displaySingle = true) {
        engine::GameObject* marksGo = Child(root->GetTransform(), "Marks");
        auto* markTemplate = Child(marksGo->GetTransform(), "MarkTemplate")->AddComponent<engine::UISprite>();
        markTemplate->GetGameObject()->SetActive(false);
        marks = marksGo->AddComponent<GridItemMarks>();
        marks->m_GridItemHelper = helper;
        marks->m_MarkTemplate = markTemplate;
        marks->m_DisplaySingle = displaySingle;

        engine::GameObject* pageGo = Child(root->GetTransform(), "Page");
        // The label is added to the page object ahead of the component that writes to it.
        // m_TheLabel is not assigned here, so the component has to get it by itself, and Label()
        // works only after frames have run.
        pageGo->AddComponent<engine::UILabel>();
        left = Child(root->GetTransform(), "Left")->AddComponent<engine::UIButton>();
        right = Child(root->GetTransform(), "Right")->AddComponent<engine::UIButton>();
        page = pageGo->AddComponent<GridItemPageNumber>();
        page->m_GridItemHelper = helper;
        page->leftPageButton = left;
        page->rightPageButton = right;
    }
    std::string Label() { return page->m_TheLabel->GetText(); }
    // Recognises the active mark by its sprite name and returns the lowest index that has it, or
    // -1 when none does or m_Marks is empty.
    int ActiveMark() {
        for (size_t i = 0; i < marks->m_Marks.size(); ++i)
            if (marks->m_Marks[i]->GetSpriteName() == "ActiveMark") return static_cast<int>(i);
        return -1;
    }

    // The four pointers are null until MakeCompanions runs; the ten-mark test sets marks alone. A
    // second call overwrites them, so the old objects have to be destroyed before that.
    GridItemMarks* marks = nullptr;
    GridItemPageNumber* page = nullptr;
    engine::UIButton* left = nullptr;
    engine::UIButton* right = nullptr;
};

TEST_F(CarouselCompanionsTest, FiveCardsWithTheThirdCentredAndTheFirstReachedByAJump) {
    MakeCarousel(5);
    MakeCompanions();
    Frame(2);
    // Indices count from 0 and the label from 1: the middle of five cards is index 2 and reads as
    // page 3.
    EXPECT_EQ(helper->FocusedGridItemIndex(), 2);
    EXPECT_FLOAT_EQ(helper->FocusedGridItemDist(), 0.0f);
    EXPECT_EQ(helper->FocusedGridItem(), grid->GetTransform()->GetChild(2));
    EXPECT_EQ(Label(), "3/5");
    EXPECT_TRUE(left->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(right->GetGameObject()->ActiveSelf());
    ASSERT_EQ(marks->m_Marks.size(), 5u);
    EXPECT_EQ(ActiveMark(), 2);

    // Selecting the left button and jumping to the first card hides it: the right one takes over.
    UICamera::SetSelectedObject(left->GetGameObject());
    helper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, 0);
    EXPECT_EQ(helper->FocusedGridItemIndex(), 0) << "performed at once once the items are known";
    // Cells are 200 units wide and the scroll view rests at 0 with card 2 centred, so bringing
    // card 0 to the centre takes 2 * 200 = 400. This is read before another frame runs.
    EXPECT_FLOAT_EQ(scroll->GetTransform()->GetLocalPosition().x, 400.0f);
    Frame();
    EXPECT_EQ(Label(), "1/5");
    EXPECT_FALSE(left->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(right->GetGameObject()->ActiveSelf());
    EXPECT_EQ(UICamera::GetSelectedObject(), right->GetGameObject());
    EXPECT_EQ(ActiveMark(), 0);

    // Paging right asks the centring for the next card; an index past the items is dropped.
    page->onPageRight();
    // Valid indices for five cards are 0 to 4, so 5 is the first one out of range. It must neither
    // stay pending nor move the view, and as no frame has run since onPageRight, x is still 400.
    helper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, 5);
    EXPECT_FALSE(helper->m_PendingScroll.has_value());
    EXPECT_FLOAT_EQ(scroll->GetTransform()->GetLocalPosition().x, 400.0f);
}

TEST_F(CarouselCompanionsTest, OneCardHasNoLabelNoButtonsAndAMarkOnlyWhenSinglesShow) {
    for (bool single : {true, false}) {
        SCOPED_TRACE(single ? "m_DisplaySingle" : "no single mark");
        MakeCarousel(1);
        MakeCompanions(single);
        Frame(2);
        EXPECT_EQ(helper->FocusedGridItemIndex(), 0);
        EXPECT_EQ(Label(), "");
        EXPECT_FALSE(left->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(right->GetGameObject()->ActiveSelf());
        EXPECT_EQ(marks->m_Marks.size(), single ? 1u : 0u);
        for (auto* go : {scroll->GetGameObject(), marks->GetGameObject(), page->GetGameObject(),
                         left->GetGameObject(), right->GetGameObject()})
            engine::Destroy(go);
        // Gives the destroyed objects a frame to go before the second pass builds a carousel and
        // companions of the same names.
        Frame();
    }
}

TEST_F(CarouselCompanionsTest, PageLabelFormats) {
    MakeCarousel(5);
    MakeCompanions();
    struct Case {
        GridItemPageNumber::FormatType format;
        std::string key;
        std::string text;
    };
    // Every row describes the same focus, card index 2 of five. The format decides whether the
    // total follows the number, and a key wraps the result in localised text: "3/5" becomes "Page
    // 3/5".
    const Case cases[] = {
        {GridItemPageNumber::FormatType::PageNumAndTotal, "", "3/5"},
        {GridItemPageNumber::FormatType::PageNumOnly, "", "3"},
        {GridItemPageNumber::FormatType::PageNumAndTotal, "Text.UI.Page", "Page 3/5"},
        {GridItemPageNumber::FormatType::PageNumOnly, "Text.UI.Page", "Page 3"},
    };
    Frame(2);
    for (const Case& c : cases) {
        page->m_FormatType = c.format;
        page->m_LocalisationKey = c.key;
        // Called directly, so each row takes effect without a frame; the frames before the loop
        // have already set up the label and the focus.
        page->UpdateLabelAndButtons();
        EXPECT_EQ(Label(), c.text);
    }
}

TEST_F(CarouselCompanionsTest, TenMarksShrinkIntoTheirWidget) {
    MakeCarousel(10);
    engine::GameObject* marksGo = Child(root->GetTransform(), "Marks");
    // MakeCompanions is not used because its marks object has no widget, and here the widget's 600
    // units are the limit that the marks must fit.
    marksGo->AddComponent<engine::UISprite>()->SetDimensions(600, 128);
    auto* markTemplate = Child(marksGo->GetTransform(), "MarkTemplate")->AddComponent<engine::UISprite>();
    markTemplate->GetGameObject()->SetActive(false);
    marks = marksGo->AddComponent<GridItemMarks>();
    marks->m_GridItemHelper = helper;
    marks->m_MarkTemplate = markTemplate;
    marks->m_MatchToHeight = true;
    Frame(2);
    ASSERT_EQ(marks->m_Marks.size(), 10u);
    // Ten marks in 600 units leave 60 each. One scale accounts for all three numbers: 60 / 0.6667
    // = 90 and 42.667 / 0.6667 = 64 give the cell before shrinking, so width and height shrink
    // together.
    EXPECT_NEAR(marks->m_Marks[0]->GetTransform()->GetLocalScale().x, 0.6667f, 1e-4f);
    EXPECT_NEAR(marks->m_GridContainer->GetCellWidth(), 60.0f, 1e-3f);
    EXPECT_NEAR(marks->m_GridContainer->GetCellHeight(), 42.667f, 1e-3f);
}

TEST_F(CarouselTest, ListenersSeeMinusOneThenTheNewFocusWhenACardIsAdded) {
    MakeCarousel(3);
    helper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, 2);
    EXPECT_TRUE(helper->m_PendingScroll.has_value()) << "waits for the first refresh";
    Frame();
    EXPECT_EQ(helper->FocusedGridItemIndex(), 2) << "the jump came before the focus";
    // Three cards would otherwise rest on index 1. A log holding just 2 shows that listeners were
    // never told of a focus that the pending jump was about to replace.
    EXPECT_EQ(focusLog, (std::vector<int>{2})) << "the first refresh finds the focus at -1 already";
    focusLog.clear();
    AddCard();
    Frame();
    EXPECT_EQ(helper->NumGridItems(), 4);
    ASSERT_EQ(focusLog.size(), 2u);
    // The -1 tells listeners that their old index no longer holds once the set of cards changes.
    // Which card gains the focus afterwards is left open, hence the loose check on the second
    // entry.
    EXPECT_EQ(focusLog[0], -1);
    EXPECT_GE(focusLog[1], 0);

    focusLog.clear();
    engine::Destroy(grid->GetTransform()->GetChild(0)->GetGameObject());
    Frame(2);
    EXPECT_EQ(helper->NumGridItems(), 3);
    ASSERT_FALSE(focusLog.empty());
    EXPECT_EQ(focusLog[0], -1);
}

TEST_F(CarouselTest, TheScalerGrowsTheCentredCardAndLeavesOneHalfACellAwayAsItWas) {
    MakeCarousel(3);
    engine::Transform* card = grid->GetTransform()->GetChild(1);
    auto* scaler = card->GetGameObject()->AddComponent<GridItemScaler>();
    GridItemScaler::ItemScale e;
    e.m_Item = card->GetGameObject();
    // The initial values belong to a card half a cell or more from the centre, the final ones to a
    // card exactly on it.
    e.m_InitialAlpha = 0.5f;
    e.m_FinalAlpha = 1.0f;
    e.m_InitialScale = {1.0f, 1.0f, 1.0f};
    e.m_FinalScale = {1.5f, 1.5f, 1.0f};
    scaler->m_ItemScales.push_back(e);
    Frame(2);
    EXPECT_FLOAT_EQ(card->GetLocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(card->GetGameObject()->GetComponent<engine::UISprite>()->GetAlpha(), 1.0f);

    // 100 is half of a 200-unit cell. Cards 1 and 2 are then equally far from the centre, so the
    // distance is 1.0 whichever of them holds the focus.
    scroll->MoveRelative({-100.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(helper->FocusedGridItemDist(), 1.0f) << "half a cell off";
    EXPECT_FLOAT_EQ(card->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(card->GetGameObject()->GetComponent<engine::UISprite>()->GetAlpha(), 0.5f);

    // The move adds to the earlier one: -100 + 50 = -50, a quarter of a cell, which is distance
    // 0.5. The scale is then halfway between 1.5 and 1.0, that is 1.25.
    scroll->MoveRelative({50.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(helper->FocusedGridItemDist(), 0.5f);
    EXPECT_FLOAT_EQ(card->GetLocalScale().x, 1.25f);
}

TEST_F(CarouselTest, WithoutGridOrScrollViewTheTrackerLogsAndStandsDown) {
    // The sink has to exist before the helpers are made, because they log and disable themselves
    // without waiting for a frame.
    engine::MemoryLogSink sink;
    auto* noGrid = Make<GridItemHelper>("Loose");
    EXPECT_FALSE(noGrid->IsEnabled());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "'Loose'"));
    engine::GameObject* go = engine::GameObject::Create("GridOnly");
    go->AddComponent<engine::UIGrid>();
    EXPECT_FALSE(go->AddComponent<GridItemHelper>()->IsEnabled());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "'GridOnly'"));
    // Runs a frame with both disabled helpers in the scene, where neither has what it needs to
    // work on.
    Frame();
}

TEST_F(CarouselTest, FullScreenCellsAreOneScreenOfTheRoot) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::RenderModule::Get()->SetScreenSize(w, h);
        MakeCarousel(2);
        auto* full = grid->GetGameObject()->AddComponent<FullScreenGrid>();
        full->MakeFullScreen();
        const float aspect = static_cast<float>(w) / h;
        EXPECT_FLOAT_EQ(grid->GetCellHeight(), 720.0f) << "the root's height, not 1080";
        EXPECT_NEAR(grid->GetCellWidth(), 720.0f * aspect, 0.01f);
        auto* card = grid->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::UISprite>();
        // At 1280x720 and 1920x1080 the width is 720 * 16 / 9 = 1280 and the height 1280 / 1.3333
        // = 960, taller than the cell. At 1024x768 they are 960 and 720, which fills it exactly.
        EXPECT_EQ(card->GetWidth(), static_cast<int>(720.0f * aspect));
        EXPECT_EQ(card->GetHeight(), static_cast<int>(std::lround(card->GetWidth() / 1.3333334f)));
        engine::Destroy(scroll->GetGameObject());
        Frame();
    }
}

}  // namespace
