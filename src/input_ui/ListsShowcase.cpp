// The list components' test screen.
#include "input_ui/ListsShowcase.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "framework/Localization.h"
#include "input_ui/BaseVolume.h"
#include "input_ui/GridItemHelper.h"
#include "input_ui/GridItemMarks.h"
#include "input_ui/GridItemPageNumber.h"
#include "input_ui/GridItemScaler.h"
#include "input_ui/StaticListView.h"
#include "input_ui/TabbedListPanel.h"
#include "input_ui/TabbedParentPanel.h"
#include "input_ui/TabbedVolumePanel.h"
#include "input_ui/UIPanelManager.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::UIPivot;
using engine::Vector3;

// Builds a screen for trying out the list components by hand, with all objects made in code. Build
// creates the ListsDriver before the parts, because Row captures it through s_Driver while Items
// and Tabs make their rows. Afterwards the driver's Update turns keys into paging, scrolling and
// reopening, and clicks on rows come back to it as text for the status label. The arrow buttons
// and the keys share ListsDriver::Scroll, so both leave the arrows up to date.
const Color kPaper = Color::FromRGBA32(0xF3EFDEFF);
const Color kBrass = Color::FromRGBA32(0xD6B54AFF);
const Color kDim = Color::FromRGBA32(0x9CA1A9FF);
const Color kInk = Color::FromRGBA32(0x2F3340FF);

// The child takes its parent's layer, so a whole tree built through this helper stays on the layer
// of its root.
GameObject* Child(Transform* parent, const std::string& name, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(parent->GetGameObject()->GetLayer());
    go->GetTransform()->SetLocalPosition(pos);
    return go;
}

engine::UISprite* Sprite(Transform* parent, const std::string& name, const char* sprite, int w, int h,
                         Vector3 pos, int depth, bool sliced = false) {
    auto* s = Child(parent, name, pos)->AddComponent<engine::UISprite>();
    s->SetSpriteName(sprite);
    s->SetType(sliced ? engine::UISprite::Type::Sliced : engine::UISprite::Type::Simple);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
}

engine::UILabel* Label(Transform* parent, const std::string& name, const std::string& text, int size,
                       Vector3 pos, int depth, UIPivot pivot = UIPivot::Center, Color color = kPaper) {
    auto* l = Child(parent, name, pos)->AddComponent<engine::UILabel>();
    // The text sets the label's size by default. Callers that need a fixed width with wrapping
    // switch to ResizeHeight and set the dimensions afterwards, as the notes and the help line do.
    l->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    l->m_Pivot = pivot;
    l->SetFontSize(size);
    l->SetText(text);
    l->SetDepth(depth);
    l->SetColor(color);
    return l;
}

// A button on the widget's object, clickable over the widget's rectangle.
engine::UIButton* Clickable(engine::UIWidget* w) {
    // The hit area is added first, since the two calls after it work on it.
    w->GetGameObject()->AddComponent<engine::UIHitArea>();
    w->SetAutoResizeHitArea(true);
    w->ResizeHitArea();
    return w->GetGameObject()->AddComponent<engine::UIButton>();
}

// ---------------------------------------------------------------- the notebook's entries

class ListsNotePackage : public BaseEntryDataPackage {
public:
    // The tag matters: Copy and ListsNoteEntry::SetEntryData both refuse a package of another
    // type.
    ListsNotePackage() { m_Type = PackageType::Journal; }
    void Copy(const BaseEntryDataPackage& data) override {
        // Both tests must hold, the cast for a class that has a key and IsType for the tag;
        // otherwise the present key stays.
        if (auto* n = dynamic_cast<const ListsNotePackage*>(&data); n && IsType(data.m_Type)) key = n->key;
    }
    void Clear() override { key.clear(); }
    std::string key;
};

}  // namespace

// One note slot: a label showing the note's text.
class ListsNoteEntry : public BasePageEntry {
public:
    // Copies the note into the slot, shows it and marks the slot used. A null package, another
    // type or an invalid slot gives false and changes nothing. CheckValid marks a slot valid only
    // when it has a label, so m_Label is used here without a test of its own.
    bool SetEntryData(const BaseEntryDataPackage* data) override {
        if (!data || !data->IsType(BaseEntryDataPackage::PackageType::Journal) || !IsValid()) return false;
        m_Data.Copy(*data);
        m_Label->SetText(Localization::Get(m_Data.key));
        GetGameObject()->SetActive(true);
        SetAsUsed();
        return true;
    }
    const BaseEntryDataPackage* GetEntryData() const override { return &m_Data; }
    void CheckValid() override {
        if (m_Label) SetValid();
    }
    void Clear() override {
        // Read before the base class clears, so that the base call can't change the answer. A slot
        // that was free needs no more than the base part; a used one loses its text and key and is
        // handed back as free.
        const bool used = IsUsed();
        BasePageEntry::Clear();
        if (!used) return;
        if (engine::UILabel* l = m_Label.Get()) l->SetText("");
        m_Data.Clear();
        SetAsFree();
    }
    static void DescribeFields(engine::FieldTable<ListsNoteEntry>& f) {
        f.Inherit<BasePageEntry>();
        ENGINE_FIELD(f, m_Label);
    }

    engine::Ref<engine::UILabel> m_Label;
    ListsNotePackage m_Data;
};
ENGINE_REGISTER_COMPONENT(ListsNoteEntry)

namespace {

// ---------------------------------------------------------------- the tabs

class ListsJobsTab : public TabbedListPanel {
public:
    // The rows are added when the tab is shown, not when it is built, and after the base class has
    // done its part. The arrows are refreshed last, when the number of rows is final.
    void OnShow() override {
        TabbedListPanel::OnShow();
        if (StaticListView* list = m_list_view.Get()) {
            for (const ListPanelItemData& row : rows) list->AddItem(row);
            list->UpdateButtonAppearance();
        }
    }
    std::vector<ListPanelItemData> rows;
};

class ListsNotebookTab : public TabbedVolumePanel {
public:
    // Hands over six notes. The page template made in Tabs has four slots, so they need two pages,
    // with four notes on the first and two on the second. The package is a local of the loop,
    // which works because a slot keeps its own copy of the key.
    void OnShow() override {
        TabbedVolumePanel::OnShow();
        for (const char* key : kNotes) {
            ListsNotePackage note;
            note.key = key;
            AddEntry(&note);
        }
        // Entries can bring new pages with them, so the grid is arranged only after the last one.
        if (engine::UIGrid* grid = pages.Get()) grid->Reposition();
    }
    static constexpr const char* kNotes[] = {"Text.Test.Lists.NoteRollCall", "Text.Test.Lists.NoteVent",
                                             "Text.Test.Lists.NoteGuard",    "Text.Test.Lists.NoteFence",
                                             "Text.Test.Lists.NoteTools",    "Text.Test.Lists.NoteLights"};
    engine::Ref<engine::UIGrid> pages;
};

// Refuses every request for availability, which gives the screen a tab that can't be opened.
class ListsLockedTab : public TabbedPanel {
public:
    bool IsAvailable() override { return false; }
};

// The screen's keys and the readout of the last click.
class ListsDriver : public engine::Component {
public:
    // Each part is looked up on its own, so a missing one leaves the keys of the others working.
    void Update() override {
        using engine::Input;
        using engine::KeyCode;
        if (GridItemPageNumber* p = page.Get()) {
            if (Input::GetKeyDown(KeyCode::LeftArrow)) p->onPageLeft();
            if (Input::GetKeyDown(KeyCode::RightArrow)) p->onPageRight();
        }
        if (StaticListView* l = list.Get()) {
            if (Input::GetKeyDown(KeyCode::UpArrow)) Scroll(l, true);
            if (Input::GetKeyDown(KeyCode::DownArrow)) Scroll(l, false);
        }
        UIPanelManager* m = UIPanelManager::Instance();
        // The key counts only while the tabbed panel is off the manager's stack, so pressing it
        // again can't show an open panel a second time. The letter is passed as its lower-case
        // character.
        if (TabbedParentPanel* t = tabs.Get();
            t && m && !m->IsPanelOnStack(t) && Input::GetKeyDown(static_cast<KeyCode>('o'))) {
            t->Show(nullptr);
        }
    }
    // The arrows are refreshed after each step, because reaching or leaving an end of the list
    // changes which of them can be used. The list must not be null.
    static void Scroll(StaticListView* l, bool up) {
        if (up) {
            l->ScrollUp();
        } else {
            l->ScrollDown();
        }
        l->UpdateButtonAppearance();
    }
    void Clicked(const std::string& what) {
        std::string text = Localization::Get("Text.Test.Lists.Clicked");
        // Replaces the first placeholder only; 6 is the length of $NAME$ and must change with it.
        // A text without the placeholder is shown as it is.
        if (size_t at = text.find("$NAME$"); at != std::string::npos) text.replace(at, 6, what);
        if (engine::UILabel* l = status.Get()) l->SetText(text);
    }

    engine::Ref<GridItemPageNumber> page;
    engine::Ref<StaticListView> list;
    engine::Ref<TabbedParentPanel> tabs;
    engine::Ref<engine::UILabel> status;
};

// Set only while Build runs, as a way to hand the driver to Row without passing it through each
// function. It is null before and after.
ListsDriver* s_Driver = nullptr;

// Title and subtitle are localisation keys. An empty subtitle skips the lookup and stays empty,
// which hides its widget, while an empty sprite name hides the icon. A row that isn't clickable
// gets no callback, so its button ends up disabled.
ListPanelItemData Row(const char* title, const char* subtitle, const char* sprite, int id, bool clickable) {
    ListPanelItemData d;
    d.ui_label_tile = Localization::Get(title);
    d.ui_label_subtitle = subtitle[0] ? Localization::Get(subtitle) : "";
    d.ui_sprite = sprite;
    d.identifier = id;
    if (clickable) {
        // The driver and the name are captured by value now, since s_Driver is null again by the
        // time of a click. The reference is tested at each click, so a row that outlives the
        // driver does nothing.
        engine::Ref<ListsDriver> driver = s_Driver;
        std::string name = d.ui_label_tile;
        d.button_callback = [driver, name](GameObject*) {
            if (ListsDriver* dr = driver.Get()) dr->Clicked(name);
        };
    }
    return d;
}

// A static list under parent: slots rows high and width wide, the arrows to the right.
StaticListView* MakeList(Transform* parent, const std::string& name, Vector3 pos, int slots, int width) {
    GameObject* go = Child(parent, name, pos);
    auto* view = go->AddComponent<StaticListView>();
    // Centres the slots, 60 apart, on the list's origin. Three slots give a top of 60 and rows at
    // 60, 0 and -60; four give 90, 30, -30 and -90. With a height of 52 this leaves 8 between
    // rows.
    const float top = (slots - 1) * 30.0f;
    for (int k = 0; k < slots; ++k) {
        engine::UISprite* bg = Sprite(go->GetTransform(), "Slot" + std::to_string(k), "UI_Button", width, 52,
                                      {0.0f, top - k * 60.0f, 0.0f}, 1, true);
        engine::UIButton* button = Clickable(bg);
        button->SetStateSprite(engine::UIButton::State::Hover, "UI_Button_Hover");
        button->SetStateSprite(engine::UIButton::State::Pressed, "UI_Button_Pressed");
        button->SetStateSprite(engine::UIButton::State::Disabled, "UI_Button_Disabled");
        auto* item = bg->GetGameObject()->AddComponent<ListPanelItem>();
        item->m_button = button;
        Transform* t = bg->GetTransform();
        // Offsets count from the middle of the slot. At a width of 420 the left edge is at -210,
        // so the icon's middle is at -180 and both texts start at -154, clear of the icon's right
        // edge at -164.
        item->m_sprite = Sprite(t, "Icon", "IconKey", 32, 32, {-width * 0.5f + 30.0f, 0.0f, 0.0f}, 2);
        item->m_label_title =
            Label(t, "Title", "", 18, {-width * 0.5f + 56.0f, 9.0f, 0.0f}, 2, UIPivot::Left);
        item->m_label_subtitle =
            Label(t, "Subtitle", "", 14, {-width * 0.5f + 56.0f, -12.0f, 0.0f}, 2, UIPivot::Left, kDim);
    }
    // Both arrows stand outside the slots: at a width of 420 their middle is at 244, so with a
    // width of 40 they start 14 beyond the right edge at 210.
    engine::UISprite* up =
        Sprite(go->GetTransform(), "Up", "ListArrowUp", 40, 40, {width * 0.5f + 34.0f, 26.0f, 0.0f}, 2);
    engine::UISprite* down =
        Sprite(go->GetTransform(), "Down", "ListArrowDown", 40, 40, {width * 0.5f + 34.0f, -26.0f, 0.0f}, 2);
    view->m_UpButton = Clickable(up);
    view->m_DownButton = Clickable(down);
    // The click handlers run long after this function has returned, so they hold a reference by
    // value instead of using its locals.
    engine::Ref<StaticListView> ref = view;
    view->m_UpButton->AddOnClick([ref] { ListsDriver::Scroll(ref.Get(), true); }, view);
    view->m_DownButton->AddOnClick([ref] { ListsDriver::Scroll(ref.Get(), false); }, view);
    return view;
}

// ---------------------------------------------------------------- the three parts

GridItemPageNumber* Carousel(Transform* root) {
    static const char* kCards[] = {"Text.Test.Lists.CardCellBlock", "Text.Test.Lists.CardYard",
                                   "Text.Test.Lists.CardCanteen",   "Text.Test.Lists.CardLaundry",
                                   "Text.Test.Lists.CardTunnel",    "Text.Test.Lists.CardTower"};
    // The view sits on its holder's origin, so its window's middle is there.
    GameObject* holder = Child(root, "Carousel", {-330.0f, 150.0f, 0.0f});
    GameObject* view = Child(holder->GetTransform(), "View");
    auto* panel = view->AddComponent<engine::UIPanel>();
    panel->SetDepth(5);
    panel->SetClipping(engine::UIPanel::Clipping::Clip);
    // The window is 600 wide and a cell 190. A centred card's neighbours therefore reach 285 to
    // either side, inside the edge at 300, and the faces of the cards after them begin at 300,
    // just out of view.
    panel->SetBaseClipRegion({0.0f, 0.0f}, {600.0f, 250.0f});
    auto* scroll = view->AddComponent<engine::UIScrollView>();
    // Off, because the first and last cards must be able to come away from the window's edge and
    // stand in its middle.
    scroll->m_RestrictWithinPanel = false;
    GameObject* gridGo = Child(view->GetTransform(), "Grid");
    auto* grid = gridGo->AddComponent<engine::UIGrid>();
    grid->SetCellSize(190.0f, 250.0f);
    grid->SetPivot(UIPivot::Center);
    gridGo->AddComponent<engine::UICenterOnChild>();
    auto* helper = gridGo->AddComponent<GridItemHelper>();
    engine::Ref<GridItemHelper> helperRef = helper;
    for (int i = 0; i < 6; ++i) {
        GameObject* card = Child(gridGo->GetTransform(), "Card" + std::to_string(i));
        auto* hit = card->AddComponent<engine::UIHitArea>();
        // One hit area serves both dragging and clicking. At 170 in a cell of 190 it leaves 20
        // between neighbours.
        hit->SetSize({170.0f, 240.0f});
        card->AddComponent<engine::UIDragScrollView>();
        // The index is captured by value, as each card needs its own; a reference to i would be
        // dangling once the loop ends.
        card->AddComponent<engine::UIButton>()->AddOnClick(
            [helperRef, i] {
                if (GridItemHelper* h = helperRef.Get())
                    h->ScrollToItem(GridItemHelper::ScrollType::ScrollTo, i);
            },
            card);
        const std::string face = "CardFace" + std::to_string(i);
        // The face reaches from 114 down to -94, which leaves room for the name at -112 above the
        // cell's lower edge at -125.
        engine::UISprite* f =
            Sprite(card->GetTransform(), "Face", face.c_str(), 160, 208, {0.0f, 10.0f, 0.0f}, 1);
        engine::UILabel* name =
            Label(card->GetTransform(), "Name", Localization::Get(kCards[i]), 18, {0.0f, -112.0f, 0.0f}, 2);
        name->SetEffect(engine::UILabel::Effect::Shadow);
        auto* scaler = card->AddComponent<GridItemScaler>();
        // The face changes in both scale and alpha: at 0.72 its 160 by 208 shrinks to about 115 by
        // 150. The name below only sets an initial alpha and keeps the default scales.
        GridItemScaler::ItemScale grow;
        grow.m_Item = f->GetGameObject();
        grow.m_InitialAlpha = 0.55f;
        grow.m_InitialScale = {0.72f, 0.72f, 1.0f};
        grow.m_FinalScale = {1.0f, 1.0f, 1.0f};
        GridItemScaler::ItemScale fade;
        fade.m_Item = name->GetGameObject();
        fade.m_InitialAlpha = 0.4f;
        scaler->m_ItemScales = {grow, fade};
        // Called once both entries are in m_ItemScales, so it finds the complete list.
        scaler->RecordInitial();
    }
    // Index 2 is the third card, so there are cards on both sides from the start. The jump comes
    // after the loop because the card has to exist.
    helper->ScrollToItem(GridItemHelper::ScrollType::JumpTo, 2);

    GameObject* marksGo = Child(holder->GetTransform(), "Marks", {0.0f, -145.0f, 0.0f});
    engine::UISprite* mark = Sprite(marksGo->GetTransform(), "MarkTemplate", "InactiveMark", 16, 16, {}, 3);
    // The template is only a pattern for GridItemMarks, so it is hidden itself.
    mark->GetGameObject()->SetActive(false);
    auto* marks = marksGo->AddComponent<GridItemMarks>();
    marks->m_GridItemHelper = helper;
    marks->m_MarkTemplate = mark;
    marks->m_SpacingX = 28.0f;

    engine::UILabel* pageLabel = Label(holder->GetTransform(), "Page", " ", 20, {0.0f, -178.0f, 0.0f}, 3);
    auto* page = pageLabel->GetGameObject()->AddComponent<GridItemPageNumber>();
    // The same helper as for the marks, so page number, page buttons and marks all refer to one
    // carousel.
    page->m_GridItemHelper = helper;
    page->m_LocalisationKey = "Text.UI.Page";
    page->leftPageButton = Clickable(
        Sprite(holder->GetTransform(), "PageLeft", "IconArrowLeft", 40, 40, {-110.0f, -178.0f, 0.0f}, 3));
    page->rightPageButton = Clickable(
        Sprite(holder->GetTransform(), "PageRight", "IconArrowRight", 40, 40, {110.0f, -178.0f, 0.0f}, 3));
    return page;
}

StaticListView* Items(Transform* root) {
    StaticListView* view = MakeList(root, "Items", {-360.0f, -150.0f, 0.0f}, 3, 420);
    // Seven rows for three slots, so the list has to scroll. Between them the rows cover the empty
    // cases of ListPanelItem: the second has no subtitle, the fifth can't be clicked and the last
    // has no icon.
    view->m_list_data = {
        Row("Text.Test.Lists.ItemComb", "Text.Test.Lists.ItemCombInfo", "IconKey", 1, true),
        Row("Text.Test.Lists.ItemToothbrush", "", "IconTick", 2, true),
        Row("Text.Test.Lists.ItemSheet", "Text.Test.Lists.ItemSheetInfo", "IconKey", 3, true),
        Row("Text.Test.Lists.ItemTape", "Text.Test.Lists.ItemTapeInfo", "IconTick", 4, true),
        Row("Text.Test.Lists.ItemSpoon", "Text.Test.Lists.ItemSpoonInfo", "IconCross", 5, false),
        Row("Text.Test.Lists.ItemSock", "Text.Test.Lists.ItemSockInfo", "IconKey", 6, true),
        Row("Text.Test.Lists.ItemCup", "Text.Test.Lists.ItemCupInfo", "", 7, true),
    };
    // Comes after the slots and m_list_data are in place, and before the arrows are refreshed from
    // the result.
    view->Initalise();
    view->UpdateButtonAppearance();
    return view;
}

TabbedParentPanel* Tabs(Transform* root) {
    GameObject* go = Child(root, "Tabs", {330.0f, -30.0f, 0.0f});
    // The tabbed screen overlaps the middle of the window, so its depth is higher than the
    // carousel's 5 and the backdrop's 0.
    go->AddComponent<engine::UIPanel>()->SetDepth(20);
    auto* parent = go->AddComponent<TabbedParentPanel>();
    Sprite(go->GetTransform(), "Background", "PanelBackground", 560, 520, {}, 0, true);
    engine::Ref<TabbedParentPanel> parentRef = parent;

    const char* titles[] = {"Text.Test.Lists.TabJobs", "Text.Test.Lists.TabNotebook",
                            "Text.Test.Lists.TabLocked"};
    std::vector<TabbedPanel*> tabs;
    GameObject* jobs = Child(go->GetTransform(), "JobsTab");
    auto* jobsTab = jobs->AddComponent<ListsJobsTab>();
    // Kept on the tab and added to its list in OnShow, unlike Items, which fills m_list_data
    // directly. Six rows in four slots again need scrolling.
    jobsTab->rows = {
        Row("Text.Test.Lists.JobLaundry", "Text.Test.Lists.JobLaundryInfo", "IconTick", 1, true),
        Row("Text.Test.Lists.JobKitchen", "Text.Test.Lists.JobKitchenInfo", "IconTick", 2, true),
        Row("Text.Test.Lists.JobJanitor", "Text.Test.Lists.JobJanitorInfo", "IconTick", 3, true),
        Row("Text.Test.Lists.JobWoodshop", "Text.Test.Lists.JobWoodshopInfo", "IconTick", 4, true),
        Row("Text.Test.Lists.JobLibrary", "Text.Test.Lists.JobLibraryInfo", "IconTick", 5, true),
        Row("Text.Test.Lists.JobGardening", "Text.Test.Lists.JobGardeningInfo", "IconTick", 6, true),
    };
    jobsTab->m_list_view = MakeList(jobs->GetTransform(), "Jobs", {-30.0f, 40.0f, 0.0f}, 4, 400);
    tabs.push_back(jobsTab);

    GameObject* notebook = Child(go->GetTransform(), "NotebookTab");
    auto* notebookTab = notebook->AddComponent<ListsNotebookTab>();
    // Makes the notebook the tab on which the screen opens.
    notebookTab->m_IsFirstShown = true;
    auto* volume = notebook->AddComponent<BaseVolume>();
    GameObject* pagesGo = Child(notebook->GetTransform(), "Pages", {0.0f, -10.0f, 0.0f});
    auto* pages = pagesGo->AddComponent<engine::UIGrid>();
    pages->SetCellSize(260.0f, 420.0f);
    pages->SetPivot(UIPivot::Center);
    notebookTab->pages = pages;
    volume->m_PagesParent = pagesGo->GetTransform();
    GameObject* pageTemplate = Child(notebook->GetTransform(), "Page");
    // A pattern for the volume's pages, hidden itself; the pages belong under the grid's object
    // instead.
    pageTemplate->SetActive(false);
    Sprite(pageTemplate->GetTransform(), "Paper", "InputField", 244, 420, {}, 1, true);
    auto* basePage = pageTemplate->AddComponent<BasePage>();
    // The slots lie at 150, 50, -50 and -150 on paper 420 high, so the outer ones keep 60 to its
    // upper and lower edges.
    for (int k = 0; k < 4; ++k) {
        GameObject* slot = Child(pageTemplate->GetTransform(), "Note" + std::to_string(k),
                                 {0.0f, 150.0f - k * 100.0f, 0.0f});
        auto* entry = slot->AddComponent<ListsNoteEntry>();
        engine::UILabel* l = Label(slot->GetTransform(), "Text", "", 17, {}, 2, UIPivot::Center, kInk);
        // Replaces the free resizing set by Label. The width stays at 200 on paper 244 wide, a
        // margin of 22 on each side, and a longer note wraps and grows in height.
        l->SetOverflow(engine::UILabel::Overflow::ResizeHeight);
        l->SetDimensions(200, 40);
        entry->m_Label = l;
        // Slots are listed from top to bottom, in the order in which they were made.
        basePage->m_Entries.emplace_back(entry);
    }
    volume->m_PageTemplate = basePage;
    notebookTab->m_Volume = volume;
    tabs.push_back(notebookTab);

    GameObject* locked = Child(go->GetTransform(), "LockedTab");
    tabs.push_back(locked->AddComponent<ListsLockedTab>());

    // The index ties three things together: the order of tabs, the order of titles and the number
    // given to OnSelectTab. A new tab needs its title at the same place and a higher bound here.
    for (int i = 0; i < 3; ++i) {
        TabbedPanel* tab = tabs[i];
        tab->m_iIndex = i;
        tab->GetGameObject()->AddComponent<engine::UIPanel>();
        // Each tab starts hidden; showing the chosen one is left to the parent panel.
        tab->GetGameObject()->SetActive(false);
        // Headers 170 wide at -180, 0 and 180 leave gaps of 10 and span 530 of the background's
        // 560. Their lower edge at 258 overlaps the background's upper edge at 260 by 2, so no
        // seam shows.
        engine::UISprite* header = Sprite(go->GetTransform(), "Header" + std::to_string(i), "TabHeader", 170,
                                          48, {-180.0f + i * 180.0f, 282.0f, 0.0f}, 1, true);
        tab->m_TabImage = header;
        tab->m_TabLabel = Label(header->GetTransform(), "Label", Localization::Get(titles[i]), 20, {}, 3);
        Clickable(header)->AddOnClick(
            [parentRef, i] {
                if (TabbedParentPanel* p = parentRef.Get()) p->OnSelectTab(i);
            },
            header);
    }
    // Needs the header assigned in the loop above. Index 2 is the locked tab, and -60 lies 25
    // inside the header's left edge at -85.
    Sprite(tabs[2]->m_TabImage->GetTransform(), "Lock", "IconLock", 20, 20, {-60.0f, 0.0f, 0.0f}, 3);
    // Hidden until Show is called, which Build and the driver's O key do.
    go->SetActive(false);
    return parent;
}
}  // namespace

void ListsShowcase::Build() {
    engine::UIRoot* root = engine::UIRoot::Create("UI Root", 720);
    Transform* rt = root->GetTransform();
    // Called for its effect, not its result: the panel manager has to exist before the tabbed
    // screen is shown.
    UIPanelManager::Instance();

    GameObject* backdrop = Child(rt, "Backdrop");
    backdrop->AddComponent<engine::UIPanel>()->SetDepth(0);
    auto* fill = Sprite(backdrop->GetTransform(), "Fill", "White", 2, 2, {}, 0);
    fill->SetColor(Color::FromRGBA32(0x2B3A4AFF));
    // The sprite's size of 2 by 2 is only a start; anchored to the root with no offset on the four
    // sides, it covers the whole screen.
    fill->SetAnchor(rt, 0, 0, 0, 0);
    engine::UILabel* title =
        Label(backdrop->GetTransform(), "Title", Localization::Get("Text.Test.Lists.Title"), 26,
              {0.0f, 330.0f, 0.0f}, 2, UIPivot::Center, kBrass);
    title->SetEffect(engine::UILabel::Effect::Shadow);
    engine::UILabel* help = Label(backdrop->GetTransform(), "Help", Localization::Get("Text.Test.Lists.Help"),
                                  15, {0.0f, -335.0f, 0.0f}, 2, UIPivot::Center, kDim);
    help->SetOverflow(engine::UILabel::Overflow::ResizeHeight);
    help->SetDimensions(1200, 20);

    GameObject* driverGo = Child(rt, "ListsDriver");
    // Must come before Items and Tabs: a null driver captured by Row would leave clicks on its
    // rows without effect.
    s_Driver = driverGo->AddComponent<ListsDriver>();
    s_Driver->status = Label(backdrop->GetTransform(), "Status", " ", 17, {-570.0f, -270.0f, 0.0f}, 2,
                             UIPivot::Left, kBrass);

    s_Driver->page = Carousel(rt);
    s_Driver->list = Items(rt);
    TabbedParentPanel* tabs = Tabs(rt);
    s_Driver->tabs = tabs;
    s_Driver = nullptr;
    // Comes last, as showing the panel needs the tabs, their lists and the volume fully wired.
    tabs->Show(nullptr);
}
