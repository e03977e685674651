// Tabbed screens: tab order and choice, switching past unavailable tabs, closing rules, list and notebook
// tabs.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/core/Log.h"
#include "input_ui/TabbedListPanel.h"
#include "input_ui/TabbedParentPanel.h"
#include "input_ui/TabbedVolumePanel.h"

namespace {

using engine::UICamera;
using inputui::PanelTest;
using inputui::RecordingPanel;
using Log = std::vector<std::string>;

// Drives tabbed screens through a real panel stack, where an open screen takes two places: the
// parent and, above it, the current tab. RecordingTab writes its shows and closes to the fixture's
// log before passing them to the base class, so tests can check the order of events as well as the
// end state. MakeParent builds an inactive parent with inactive tabs, and Show then opens it.
// Tests look tabs up by sorted position only after Show, and use Top and the stack count to see
// what is open. The last test builds its own parent, with a list tab and a notebook tab.
class RecordingTab : public TabbedPanel {
public:
    // Lets a test switch a tab's availability at will, even while the screen is open.
    bool IsAvailable() override { return available; }
    void OnShow() override {
        if (log) log->push_back(GetGameObject()->GetName() + ":show");
        TabbedPanel::OnShow();
    }
    void OnClose() override {
        if (log) log->push_back(GetGameObject()->GetName() + ":close");
        TabbedPanel::OnClose();
    }
    bool available = true;
    std::vector<std::string>* log = nullptr;
};

class TabsTest : public PanelTest {
public:
    // A parent with tabs of these indexes, named "Tab<index>", in this hierarchy order.
    TabbedParentPanel* MakeParent(std::initializer_list<int> indexes, bool headers = true) {
        engine::GameObject* go = Child(root->GetTransform(), "Parent");
        go->AddComponent<engine::UIPanel>();
        parent = go->AddComponent<TabbedParentPanel>();
        for (int index : indexes) {
            engine::GameObject* t = Child(go->GetTransform(), ("Tab" + std::to_string(index)).c_str());
            t->AddComponent<engine::UIPanel>();
            auto* tab = t->AddComponent<RecordingTab>();
            tab->m_iIndex = index;
            // All tabs share the fixture's log, so entries from different tabs keep their relative
            // order.
            tab->log = &log;
            if (headers)
                tab->m_TabImage = Child(go->GetTransform(), "Header")->AddComponent<engine::UISprite>();
            t->SetActive(false);
        }
        go->SetActive(false);
        return parent;
    }
    engine::GameObject* Child(engine::Transform* p, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, p);
        go->SetLayer(root->GetGameObject()->GetLayer());
        return go;
    }
    // Takes a position in the parent's sorted list, not in the hierarchy. The cast holds only for
    // tabs made by MakeParent, which are all RecordingTab.
    RecordingTab* Tab(int i) { return static_cast<RecordingTab*>(parent->Tabs()[i].Get()); }
    std::string Top() {
        BasePanel* top = manager->GetTopPanel();
        return top ? top->GetGameObject()->GetName() : "-";
    }

    // The parent made last. Tab reads it, so a test that builds several parents in a loop always
    // works on the newest.
    TabbedParentPanel* parent = nullptr;
};

TEST_F(TabsTest, TabsAreSortedByIndexAndTheFirstShownOneOpens) {
    struct Case {
        const char* name;
        int firstShown;  // hierarchy position marked first-shown, -1 none
        std::string opens;
    };
    // The tabs are made in the order 2, 0, 1, so hierarchy position 0 is Tab2, which sorts last.
    // Unmarked, the lowest index opens; marked, Tab2 opens despite its place in the order.
    for (const Case& c : {Case{"none marked", -1, "Tab0"}, Case{"the last marked", 0, "Tab2"}}) {
        SCOPED_TRACE(c.name);
        MakeParent({2, 0, 1});
        if (c.firstShown >= 0) {
            std::vector<TabbedPanel*> tabs;
            // The tabs are collected from the hierarchy because the mark has to be set before
            // Show, and the flag is passed because they are still inactive.
            parent->GetGameObject()->GetComponentsInChildren(tabs, true);
            tabs[c.firstShown]->m_IsFirstShown = true;
        }
        parent->Show(nullptr);
        ASSERT_EQ(parent->Tabs().size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Tab(i)->m_iIndex, i);
        EXPECT_EQ(Top(), c.opens);
        EXPECT_EQ(manager->GetStackCount(), 2);
        EXPECT_TRUE(parent->GetGameObject()->ActiveSelf()) << "drawn under its tab";
        EXPECT_TRUE(parent->IsShowing());
        EXPECT_EQ(Tab(parent->CurrentTab())->GetParent(), parent);
        EXPECT_EQ(Tab(parent->CurrentTab())->m_TabImage->GetDepth(), 1);
        // The neighbour wraps round: when Tab2 is current, position 0 is checked as the header
        // lying behind.
        EXPECT_EQ(Tab((parent->CurrentTab() + 1) % 3)->m_TabImage->GetDepth(), -1);
        parent->OnCancel();
        EXPECT_EQ(manager->GetStackCount(), 0);
        // Removes this case's tree before the next case builds another one with the same names.
        engine::Destroy(parent->GetGameObject());
        Frame();
    }
}

TEST_F(TabsTest, SwitchingSkipsAnUnavailableTabBothWaysAndWraps) {
    MakeParent({0, 1, 2});
    parent->Show(nullptr);
    Tab(1)->available = false;
    struct Step {
        bool right;
        std::string top;
    };
    // With Tab1 unavailable, right goes from 0 past 1 to 2, then wraps to 0; left wraps from 0 to
    // 2, then passes 1 back to 0.
    for (const Step& s : {Step{true, "Tab2"}, Step{true, "Tab0"}, Step{false, "Tab2"}, Step{false, "Tab0"}}) {
        if (s.right) {
            manager->GetInputPanel()->OnTabRight();
        } else {
            manager->GetInputPanel()->OnTabLeft();
        }
        EXPECT_EQ(Top(), s.top);
        EXPECT_EQ(manager->GetStackCount(), 2) << "the parent stays under the new tab";
        // The flag must be down again after each switch, since closing a tab during a switch keeps
        // the parent open while closing it otherwise ends the screen.
        EXPECT_FALSE(parent->m_bShowingTab);
    }
}

TEST_F(TabsTest, WithOnlyTheCurrentTabAvailableNothingMovesButTheFocusIsSet) {
    MakeParent({0, 1, 2});
    engine::GameObject* focus = MakeButton("Focus");
    parent->m_focus_on_change = focus;
    parent->Show(nullptr);
    Tab(1)->available = Tab(2)->available = false;
    // Drops the entries from opening, so the log can only hold what the two switch attempts cause.
    log.clear();
    Tab(0)->OnTabRight();
    Tab(0)->OnTabLeft();
    EXPECT_TRUE(log.empty()) << "no pop, no push";
    EXPECT_EQ(Top(), "Tab0");
    // The search comes back to the current tab in both directions, yet the focus object is still
    // selected.
    EXPECT_EQ(UICamera::GetSelectedObject(), focus);
}

TEST_F(TabsTest, TheRetainedTabReopensEvenUnavailableAndAVanishedOneFallsBack) {
    MakeParent({0, 1, 2});
    parent->m_bRetainTabAfterClose = true;
    parent->Show(nullptr);
    parent->OnSelectTab(1);
    EXPECT_EQ(Top(), "Tab1");
    // Cancel is called on the parent while Tab1 is on top, and both have to leave the stack.
    parent->OnCancel();
    EXPECT_EQ(manager->GetStackCount(), 0);
    EXPECT_EQ(parent->CurrentTab(), 1) << "survives closing";
    // Availability is not asked when opening.
    parent->GetTransform()->Find("Tab1")->GetGameObject()->GetComponent<RecordingTab>()->available = false;
    parent->Show(nullptr);
    EXPECT_EQ(Top(), "Tab1");
    parent->OnCancel();

    // A kept index past the rebuilt list: the first-shown tab, else the first.
    parent->m_iCurrentTab = 7;
    parent->Show(nullptr);
    EXPECT_EQ(Top(), "Tab0");
    EXPECT_EQ(parent->CurrentTab(), 0);
}

TEST_F(TabsTest, AnExclusiveBoxOverATabClosesTabAndParentANonExclusiveOneDoesNot) {
    for (bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "not exclusive");
        MakeParent({0, 1});
        parent->Show(nullptr);
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Lights out!", {}, nullptr, false, false,
                              exclusive);
        // Parent, tab and box make three panels. An exclusive box closes the two below it and
        // remains as the only one.
        EXPECT_EQ(manager->GetStackCount(), exclusive ? 1 : 3);
        EXPECT_EQ(parent->IsShowing(), !exclusive);
        EXPECT_EQ(manager->IsPanelOnStack(parent), !exclusive);
        while (manager->GetStackCount()) manager->PopPanel();
        engine::Destroy(parent->GetGameObject());
        Frame();
    }
}

TEST_F(TabsTest, CancelOnATabClosesTabAndParentAndResumesThePanelBelow) {
    RecordingPanel* below = MakePanel("Below");
    manager->PushPanel(below);
    MakeParent({0, 1});
    parent->Show(nullptr);
    EXPECT_EQ(manager->GetStackCount(), 3);
    log.clear();
    // Cancel goes in through the input panel, as a player's key press would, rather than straight
    // to the parent.
    InFrame([&] { manager->GetInputPanel()->OnCancel(); });
    EXPECT_EQ(manager->GetStackCount(), 1);
    EXPECT_EQ(Top(), "Below");
    EXPECT_FALSE(parent->GetGameObject()->ActiveSelf());
    ASSERT_FALSE(log.empty());
    // The tab has to close first; for the panel below, only the presence of its resume entry is
    // checked, not its place in the log.
    EXPECT_EQ(log.front(), "Tab0:close");
    EXPECT_NE(std::find(log.begin(), log.end(), "Below:resume"), log.end());
    EXPECT_TRUE(below->IsShowing());
}

TEST_F(TabsTest, SelectingTheShownTabShowsItAnewAndAMissingHeaderIsLogged) {
    // Created before Show so that it catches the error logged while the tabs are set up.
    engine::MemoryLogSink sink;
    MakeParent({0, 1}, false);
    parent->Show(nullptr);
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error,
                              "The 'Tab0' tabbed panel does not have it's tab set in the editor."));
    log.clear();
    parent->OnSelectTab(0);
    // Choosing the current tab is a full switch: it is closed and shown again, while the parent
    // stays and the stack keeps its two panels.
    EXPECT_EQ(log, (Log{"Tab0:close", "Tab0:show"}));
    EXPECT_EQ(manager->GetStackCount(), 2);
    // With two tabs the valid positions are 0 and 1, so 5 and -1 are both ignored and Tab0 stays
    // on top.
    parent->OnSelectTab(5);
    parent->OnSelectTab(-1);
    EXPECT_EQ(Top(), "Tab0");
    // The switch left no flag behind: closing the tab now closes the screen.
    manager->PopPanel();
    // One pop removes the tab, and the parent follows it off the stack.
    EXPECT_EQ(manager->GetStackCount(), 0);
}

TEST_F(TabsTest, ListAndNotebookTabsEmptyThemselvesWhenSwitchedAway) {
    engine::GameObject* go = Child(root->GetTransform(), "Parent");
    go->AddComponent<engine::UIPanel>();
    parent = go->AddComponent<TabbedParentPanel>();
    engine::GameObject* lt = Child(go->GetTransform(), "ListTab");
    lt->AddComponent<engine::UIPanel>();
    auto* listTab = lt->AddComponent<TabbedListPanel>();
    listTab->m_TabImage = Child(go->GetTransform(), "H0")->AddComponent<engine::UISprite>();
    auto* list = Child(lt->GetTransform(), "List")->AddComponent<StaticListView>();
    // A single item below the list gives the view its one slot. The list is not assigned to the
    // tab, which has to find it by itself.
    Child(list->GetTransform(), "Row")->AddComponent<ListPanelItem>();
    engine::GameObject* vt = Child(go->GetTransform(), "NotebookTab");
    vt->AddComponent<engine::UIPanel>();
    auto* volumeTab = vt->AddComponent<TabbedVolumePanel>();
    volumeTab->m_iIndex = 1;
    volumeTab->m_TabImage = Child(go->GetTransform(), "H1")->AddComponent<engine::UISprite>();
    // Asked before a volume is assigned: adding an entry is then refused, and the volume counts as
    // not valid.
    EXPECT_FALSE(volumeTab->AddEntry(nullptr));
    EXPECT_FALSE(volumeTab->IsValidVolume());
    auto* volume = Child(vt->GetTransform(), "Volume")->AddComponent<BaseVolume>();
    volumeTab->m_Volume = volume;
    auto* pageTemplate = Child(vt->GetTransform(), "PageTemplate")->AddComponent<BasePage>();
    volume->m_PageTemplate = pageTemplate;

    parent->Show(nullptr);
    EXPECT_EQ(listTab->m_list_view.Get(), list) << "found below the tab";
    EXPECT_EQ(list->GetSlotCount(), 1);
    // One default item is enough to show that the switch empties the data. The slot count was
    // checked beforehand, so the view is known to be set up.
    list->AddItem({});
    listTab->OnTabRight();
    EXPECT_EQ(list->GetDataCount(), 0) << "emptied when switched away";
    // The page is added only after the switch to the notebook tab, so the check on the way back
    // covers that tab's own close.
    volume->AddNewPage();
    EXPECT_EQ(volume->m_Pages.size(), 1u);
    volumeTab->OnTabLeft();
    EXPECT_TRUE(volume->m_Pages.empty()) << "emptied when switched away";
    EXPECT_EQ(Top(), "ListTab");
}

}  // namespace
