// Static lists: paging by whole windows, row set-up from data, button looks.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/ui/UILabel.h"
#include "input_ui/StaticListView.h"

namespace {

using inputui::PanelTest;

// Checks a list that shows its data through a fixed set of slots, one window of rows at a time.
// MakeList builds slots, scroll buttons and rows, then initialises the view; each test moves the
// window and reads the result back from the slots. Shown turns a slot into its title text, or a
// dash when it is hidden, so one string covers both visibility and content. The row callbacks
// write to the fixture's clicked field, which links a button press to the slot that was pressed.
class StaticListTest : public PanelTest {
public:
    // Three slots, made bottom first so the view has to sort them.
    void MakeList(int rows) {
        engine::GameObject* go = Child(root->GetTransform(), "List");
        view = go->AddComponent<StaticListView>();
        for (int k = 2; k >= 0; --k) {
            engine::GameObject* slot = Child(go->GetTransform(), ("Slot" + std::to_string(k)).c_str());
            // Puts Slot0 at y 0, Slot1 at -60 and Slot2 at -120, so the number in a name equals
            // the slot's expected place from the top.
            slot->GetTransform()->SetLocalPosition({0.0f, -60.0f * k, 0.0f});
            // Slots start hidden, so the view has to find inactive children and switch on those
            // that get a row.
            slot->SetActive(false);
            auto* item = slot->AddComponent<ListPanelItem>();
            item->m_label_title = Child(slot->GetTransform(), "Title")->AddComponent<engine::UILabel>();
            item->m_label_subtitle = Child(slot->GetTransform(), "Subtitle")->AddComponent<engine::UILabel>();
            item->m_sprite = Child(slot->GetTransform(), "Icon")->AddComponent<engine::UISprite>();
            item->m_button = slot->AddComponent<engine::UIButton>();
        }
        view->m_UpButton = Child(go->GetTransform(), "Up")->AddComponent<engine::UIButton>();
        view->m_DownButton = Child(go->GetTransform(), "Down")->AddComponent<engine::UIButton>();
        for (int i = 0; i < rows; ++i) {
            ListPanelItemData d;
            d.ui_label_tile = "Row " + std::to_string(i);
            // Row 1 alone lacks a subtitle and row 2 alone lacks a callback, so the first window
            // of three shows both exceptions next to ordinary rows.
            d.ui_label_subtitle = i == 1 ? "" : "sub";
            d.ui_sprite = "IconKey";
            d.identifier = 100 + i;
            if (i != 2) d.button_callback = [this](engine::GameObject* row) { clicked = row; };
            view->m_list_data.push_back(d);
        }
        // Comes last because the tests expect the slots found and the first window drawn right
        // after it, with no separate UpdateView.
        view->Initalise();
    }
    engine::GameObject* Child(engine::Transform* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->SetLayer(root->GetGameObject()->GetLayer());
        return go;
    }
    std::string Shown(int k) {
        ListPanelItem* item = view->Slots()[k].Get();
        // Visibility is asked before the text, so a title left in a hidden slot cannot pass for a
        // shown row.
        if (!item->GetGameObject()->ActiveSelf()) return "-";
        return item->m_label_title->GetText();
    }

    StaticListView* view = nullptr;
    engine::GameObject* clicked = nullptr;
};

TEST_F(StaticListTest, PagesSevenRowsThroughThreeSlotsByWholeWindows) {
    MakeList(7);
    ASSERT_EQ(view->GetSlotCount(), 3);
    EXPECT_EQ(view->Slots()[0]->GetGameObject()->GetName(), "Slot0") << "sorted top to bottom";
    struct Step {
        // A null move checks the state just after set-up, before any scrolling.
        void (StaticListView::*move)();
        int start;
        std::string first, last;
    };
    // With 7 rows and 3 slots the windows start at 0, 3 and 6. The last holds only row 6, and
    // another step down stays there because a start of 9 would lie past the data.
    const Step steps[] = {
        {nullptr, 0, "Row 0", "Row 2"},
        {&StaticListView::ScrollDown, 3, "Row 3", "Row 5"},
        {&StaticListView::ScrollDown, 6, "Row 6", "-"},
        {&StaticListView::ScrollDown, 6, "Row 6", "-"},
        {&StaticListView::ScrollUp, 3, "Row 3", "Row 5"},
        {&StaticListView::ScrollUp, 0, "Row 0", "Row 2"},
    };
    for (const Step& s : steps) {
        if (s.move) (view->*s.move)();
        EXPECT_EQ(view->GetStart(), s.start);
        EXPECT_EQ(Shown(0), s.first);
        EXPECT_EQ(Shown(2), s.last);
    }
}

TEST_F(StaticListTest, RowsHideEmptyTextsAndDisableButtonsWithoutCallback) {
    MakeList(7);
    ListPanelItem* row1 = view->Slots()[1].Get();
    EXPECT_FALSE(row1->m_label_subtitle->IsEnabled()) << "an empty subtitle hides its label";
    EXPECT_TRUE(view->Slots()[0]->m_label_subtitle->IsEnabled());
    EXPECT_EQ(row1->m_identifier, 101);
    EXPECT_FALSE(view->Slots()[2]->m_button->IsEnabled()) << "no callback";
    EXPECT_TRUE(row1->m_button->IsEnabled());
    row1->m_button->OnClick();
    EXPECT_EQ(clicked, row1->GetGameObject());

    view->ScrollDown();
    // Slot 2 now shows row 5, so the disabled state it had for row 2 must not stick to the slot.
    EXPECT_TRUE(view->Slots()[2]->m_button->IsEnabled()) << "the slot's next row has a callback";
}

TEST_F(StaticListTest, ButtonLooksFollowTheWindowAndRemovalWaitsForARedraw) {
    MakeList(7);
    view->UpdateButtonAppearance();
    EXPECT_EQ(view->m_UpButton->GetState(), engine::UIButton::State::Disabled);
    EXPECT_EQ(view->m_DownButton->GetState(), engine::UIButton::State::Normal);
    // Selecting the Up button makes it look hovered rather than normal once it is enabled again.
    engine::UICamera::SetSelectedObject(view->m_UpButton->GetGameObject());
    view->ScrollDown();
    view->ScrollDown();
    view->UpdateButtonAppearance();
    EXPECT_EQ(view->m_UpButton->GetState(), engine::UIButton::State::Hover);
    EXPECT_EQ(view->m_DownButton->GetState(), engine::UIButton::State::Disabled);

    view->SetStart(7);
    EXPECT_EQ(view->GetStart(), 6) << "a start past the data is refused";
    view->RemoveItemByID(106);
    EXPECT_EQ(view->GetDataCount(), 6);
    EXPECT_EQ(Shown(0), "Row 6") << "not redrawn";
    view->UpdateView();
    // The start stays at 6 while 6 rows remain, at 0 to 5, so the redraw finds no row for slot 0
    // and hides it.
    EXPECT_EQ(Shown(0), "-");
    view->ClearList();
    EXPECT_EQ(view->GetDataCount(), 0);
}

}  // namespace
