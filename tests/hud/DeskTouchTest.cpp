// The desk window played with the mouse alone, as on a phone: a tap chooses a cell, the take
// button takes its item, a drag puts it on the item bar, and the close button or a tap outside
// the window closes it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InventoryHudFixture.h"
#include "engine/core/Layers.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIPanel.h"
#include "input_ui/UIPanelBlocker.h"

namespace hud {
namespace {

struct Window {
    const char* name;
    const char* path;
    int cells;
    const char* closeButton;
};
void PrintTo(const Window& w, std::ostream* os) {
    *os << w.name;
}

// The desk's window and the container window of other containers share the touch controls.
class DeskTouch : public InventoryHud, public ::testing::WithParamInterface<Window> {
protected:
    DeskTouch() {
        desk = Make(GetParam().path)->GetComponent<UIInventoryView>();
        engine::GameObject* go = engine::GameObject::Create("Blocker", root->GetTransform());
        go->SetLayer(engine::LayerMask::NameToLayer("UI"));
        go->AddComponent<engine::UIPanel>();
        go->AddComponent<engine::UIHitArea>()->SetSize({1280.0f, 720.0f});
        go->AddComponent<UIPanelBlocker>();
        engine::GameObject* owner = engine::GameObject::Create("DeskObject");
        owner->AddComponent<ItemContainer>()->iMaxNumItems = GetParam().cells;
        drawer = owner->AddComponent<ItemInventory>();
        drawer->SetUp();
        EXPECT_TRUE(drawer->AddItemToSlot(Item("Sock"), 0));
        EXPECT_TRUE(drawer->AddItemToSlot(Item("Rope"), 3));
        m_App.Frames(2);
        desk->OpenInventoryUI(drawer);
        m_App.Frames(30);
    }
    engine::Vector2 ScreenOfChild(const char* path) const {
        const engine::Transform* t = desk->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return engine::UICamera::GetAll().front()->WorldToScreenPoint(t ? t->GetPosition()
                                                                        : engine::Vector3{});
    }
    // Press and release without moving, a few frames apart (a tap, not a drag).
    void Tap(engine::Vector2 at) {
        Mouse(engine::InputEvent::Type::MouseMove, at);
        Mouse(engine::InputEvent::Type::MouseDown, at);
        m_App.Frames(3);
        Mouse(engine::InputEvent::Type::MouseUp, at);
        m_App.Frames(3);
    }
    bool Open() const { return UIPanelManager::Instance()->IsPanelOnStack(desk); }
    UIInventoryItem* Cell(int i) const { return desk->GetInventorySlotByIndex(i); }

    UIInventoryView* desk = nullptr;
    ItemInventory* drawer = nullptr;
};

TEST_P(DeskTouch, ATapChoosesACellAndTheTakeButtonTakesItsItem) {
    ASSERT_TRUE(Open());
    Tap(ScreenOf(Cell(3)));
    EXPECT_EQ(desk->GetCurrentSelection(), 3);
    // The window's lower left corner, beside its cells and its buttons.
    Tap(ScreenOfChild("Background") + engine::Vector2{-240.0f, -140.0f});
    EXPECT_EQ(desk->GetCurrentSelection(), 3) << "a tap on the window keeps the choice";
    EXPECT_TRUE(Open());
    Tap(ScreenOfChild("Take"));
    EXPECT_EQ(drawer->GetItemAtIndex(3), nullptr);
    ASSERT_NE(pockets->GetItemAtIndex(0), nullptr);
    EXPECT_EQ(pockets->GetItemAtIndex(0)->GetName(), "Rope");
    EXPECT_TRUE(Cell(3)->isEmpty());
    EXPECT_NE(drawer->GetItemAtIndex(0), nullptr) << "only the chosen item goes";
    EXPECT_TRUE(Open());

    // Nothing chosen: the button takes nothing.
    desk->SetSelected(-1);
    Tap(ScreenOfChild("Take"));
    EXPECT_NE(drawer->GetItemAtIndex(0), nullptr);
}

TEST_P(DeskTouch, ADragFromACellOntoTheBarTakesTheItem) {
    Drag(ScreenOf(Cell(0)), ScreenOf(bar->GetInventorySlotByIndex(2)), 6);
    m_App.Frames(30);
    EXPECT_EQ(drawer->GetItemAtIndex(0), nullptr);
    ASSERT_NE(pockets->GetItemAtIndex(2), nullptr);
    EXPECT_EQ(pockets->GetItemAtIndex(2)->GetName(), "Sock");
}

TEST_P(DeskTouch, TheCloseButtonOrATapOutsideTheWindowClosesIt) {
    Tap(ScreenOfChild(GetParam().closeButton));
    EXPECT_FALSE(Open()) << "the close button";
    EXPECT_TRUE(UIPanelManager::Instance()->IsPanelOnStack(bar)) << "the bar stays";

    desk->OpenInventoryUI(drawer);
    m_App.Frames(30);
    ASSERT_TRUE(Open());
    Tap({1200.0f, 600.0f});
    EXPECT_FALSE(Open()) << "a tap outside";
    EXPECT_EQ(pockets->GetItemAtIndex(0), nullptr) << "closing takes nothing";
}

INSTANTIATE_TEST_SUITE_P(Windows, DeskTouch,
                         ::testing::Values(Window{"Desk", "Prefabs/UI/DeskView", 10, "CrossButton"},
                                           Window{"Container", "Prefabs/UI/ContainerView", 6, "Close"}),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hud
