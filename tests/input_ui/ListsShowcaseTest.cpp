// The lists test screen: what it builds, and the keys that work it.
#include <gtest/gtest.h>

#include <filesystem>

#include "InputUiFixture.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "frontend/GameRunner.h"
#include "input_ui/GridItemHelper.h"
#include "input_ui/GridItemMarks.h"
#include "input_ui/GridItemPageNumber.h"
#include "input_ui/ListsShowcase.h"
#include "input_ui/StaticListView.h"
#include "input_ui/TabbedListPanel.h"
#include "input_ui/TabbedParentPanel.h"
#include "input_ui/TabbedVolumePanel.h"
#include "input_ui/UIPanelManager.h"

namespace {

// Builds the whole lists screen at 1280x720 and works it as a player would, through queued key and
// mouse events. The constructor builds the scene, runs two frames so that its components start,
// and then looks up the carousel, page number, list and tabs by object name. Press and MouseButton
// run frames themselves, while MouseTo and MouseAt only queue a move that the next frame applies.
// The last test goes through RunGame instead and looks at the saved screenshot.
class ListsShowcaseTest : public inputui::InputUiTest {
public:
    ListsShowcaseTest() {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        ListsShowcase::Build();
        Frame(2);
        helper = Find<GridItemHelper>("Grid");
        page = Find<GridItemPageNumber>("Page");
        items = Find<StaticListView>("Items");
        tabs = Find<TabbedParentPanel>("Tabs");
    }
    // Gives null both when no object has the name and when the object lacks the component, so a
    // caller has to check before use.
    template <class T>
    T* Find(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Down and up get a frame each, so that the press is seen as held for one frame and is over
    // before the next Press.
    void Press(SDL_Keycode key) {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }
    engine::Vector2 ScreenOf(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        // The check above does not end the function, and a fatal one cannot be used where a value
        // is returned, so a missing object yields the zero point.
        if (!go) return {};
        return engine::UICamera::GetAll().front()->WorldToScreenPoint(go->GetTransform()->GetPosition());
    }
    void MouseTo(engine::Vector2 at) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::MouseMove;
        e.x = at.x;
        e.y = at.y;
        In().Queue(e);
    }
    void MouseAt(const char* name) { MouseTo(ScreenOf(name)); }
    // The event carries no position, so the pointer has to be moved, and a frame run, beforehand.
    void MouseButton(bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::MouseDown : engine::InputEvent::Type::MouseUp;
        In().Queue(e);
        Frame();
    }
    std::string Top() {
        BasePanel* top = UIPanelManager::Instance()->GetTopPanel();
        return top ? top->GetGameObject()->GetName() : "-";
    }

    GridItemHelper* helper = nullptr;
    GridItemPageNumber* page = nullptr;
    StaticListView* items = nullptr;
    TabbedParentPanel* tabs = nullptr;
};

TEST_F(ListsShowcaseTest, BuildsTheCarouselTheListAndTheTabs) {
    // Fatal, because the lines below dereference all four pointers.
    ASSERT_TRUE(helper && page && items && tabs);
    EXPECT_EQ(helper->NumGridItems(), 6);
    EXPECT_EQ(helper->FocusedGridItemIndex(), 2);
    EXPECT_EQ(page->m_TheLabel->GetText(), "Page 3/6");
    EXPECT_EQ(engine::GameObject::Find("Marks")->GetComponent<GridItemMarks>()->m_Marks.size(), 6u);
    EXPECT_EQ(items->GetSlotCount(), 3);
    EXPECT_EQ(items->GetDataCount(), 7);
    EXPECT_EQ(tabs->Tabs().size(), 3u);
    EXPECT_EQ(Top(), "NotebookTab") << "the first-shown tab";
    auto* notebook = static_cast<TabbedVolumePanel*>(tabs->Tabs()[1].Get());
    // Six notes at four to a page fill one page and leave two for a second.
    EXPECT_EQ(notebook->m_Volume->m_Pages.size(), 2u) << "six notes on four-slot pages";
}

TEST_F(ListsShowcaseTest, KeysPageTheCarouselAndTheListAndSwitchAndCloseTheTabs) {
    Press(SDLK_RIGHT);
    // Press runs only two frames; the extra sixty let the centring carry the next card to the
    // middle.
    Frame(60);
    EXPECT_EQ(helper->FocusedGridItemIndex(), 3);
    Press(SDLK_DOWN);
    // The list moves by a full page of three slots, so the first one now shows the entry at index
    // 3.
    EXPECT_EQ(items->GetStart(), 3);

    // From tab 1 the next is 2, which is locked, so the step goes on and wraps to 0. Going back
    // from 0 meets 2 again and ends on 1.
    Press(SDLK_e);
    EXPECT_EQ(Top(), "JobsTab") << "the locked tab is skipped and the list wraps";
    EXPECT_EQ(static_cast<TabbedListPanel*>(tabs->Tabs()[0].Get())->m_list_view->GetDataCount(), 6);
    Press(SDLK_q);
    EXPECT_EQ(Top(), "NotebookTab");
    tabs->OnSelectTab(2);
    EXPECT_EQ(Top(), "NotebookTab") << "the locked tab refuses selection";

    Press(SDLK_BACKSPACE);
    EXPECT_EQ(UIPanelManager::Instance()->GetStackCount(), 0);
    // Reopening brings back the tab that was on top when the panel closed.
    Press(SDLK_o);
    EXPECT_EQ(Top(), "NotebookTab");
}

TEST_F(ListsShowcaseTest, TheMouseDragsTheCardsAndClicksRowsAndHeaders) {
    const engine::Vector2 from = ScreenOf("Card2");
    MouseTo(from);
    Frame();
    MouseButton(true);
    for (int step = 1; step <= 5; ++step) {
        // Offsets are measured from the starting point, not added up, so the last step lies 250
        // pixels to the left. A frame per step lets the drag see a series of moves instead of one
        // leap.
        MouseTo(from + engine::Vector2{-50.0f * step, 0.0f});
        Frame();
    }
    MouseButton(false);
    Frame(90);
    EXPECT_EQ(helper->FocusedGridItemIndex(), 3) << "dragged a card's width to the left";
    EXPECT_LT(helper->FocusedGridItemDist(), 0.05f) << "and centred again";

    MouseAt("Slot0");
    Frame();
    MouseButton(true);
    MouseButton(false);
    EXPECT_EQ(engine::GameObject::Find("Status")->GetComponent<engine::UILabel>()->GetText(),
              "Clicked: Comb");

    MouseAt("Header0");
    Frame();
    MouseButton(true);
    MouseButton(false);
    EXPECT_EQ(Top(), "JobsTab");
}

TEST(ListsShowcaseRunner, TheRunnerTakesItAsATestScene) {
    // The process id keeps test processes running at the same time from writing to one another's
    // screenshot.
    auto path =
        std::filesystem::temp_directory_path() / ("cellbreak-lists-" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--frames", "30", "--test-scene", "lists", "--screenshot",
                       path.string()}),
              0);
    engine::Image img = engine::Image::LoadFile(path.string());
    EXPECT_EQ(img.Width(), 1280);
    // Both points lie in the same column, so a difference shows that the card was drawn and not
    // just the backdrop.
    EXPECT_NE(img.GetPixel(310, 200), img.GetPixel(310, 660)) << "the centred card over the backdrop";
    std::filesystem::remove(path);
}

}  // namespace
