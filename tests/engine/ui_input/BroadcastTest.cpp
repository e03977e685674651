// Broadcasts to the UI roots and collecting components below an object.
#include "UiInputFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "engine/ui/UIHelpers.h"

namespace uitest {

// Checks how the UI reaches what lies below an object: by broadcasting a named message under the
// UI roots, and by collecting components from a tree. Localised counts the calls of its registered
// handler. Deaf has the same counter but no handler, so it shows that unregistered components are
// passed over.
class Localised : public engine::Component {
public:
    int calls = 0;
    void OnLocalize() { ++calls; }
};
// Ties the text "OnLocalize" to the handler. Broadcast is given only that text, so the two
// spellings must agree.
ENGINE_REGISTER_MESSAGE(Localised, "OnLocalize", &Localised::OnLocalize)

class Deaf : public engine::Component {
public:
    int calls = 0;
};

namespace {
using namespace engine;

TEST_F(UiInputTest, BroadcastReachesRegisteredComponentsUnderEveryRoot) {
    UIRoot* second = UIRoot::Create("Second Root", 100);
    auto* a = Child(nullptr, "A")->AddComponent<Localised>();
    auto* b = Child(second->GetTransform(), "B")->AddComponent<Localised>();
    auto* hidden = Child(nullptr, "Hidden")->AddComponent<Localised>();
    hidden->GetGameObject()->SetActive(false);
    auto* outside = GameObject::Create("Outside")->AddComponent<Localised>();
    auto* deaf = Child(nullptr, "Deaf")->AddComponent<Deaf>();
    UIRoot::Broadcast("OnLocalize");
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(hidden->calls, 0) << "inactive objects re-read when enabled";
    EXPECT_EQ(outside->calls, 0) << "only what lies under a UI root";
    EXPECT_EQ(deaf->calls, 0);
    // A message nobody registered for is ignored, so the count stays at 1.
    UIRoot::Broadcast("NoSuchMessage");
    EXPECT_EQ(a->calls, 1);
}

TEST_F(UiInputTest, GetAllComponentsInChildrenWalksDepthFirstInChildOrder) {
    GameObject* top = Child(nullptr, "Top");
    GameObject* first = Child(top->GetTransform(), "First");
    GameObject* inner = Child(first->GetTransform(), "Inner");
    GameObject* second = Child(top->GetTransform(), "Second");
    std::vector<UIWidget*> expect;
    // Lists the widgets in the order expected from the walk: Inner, a grandchild, comes before
    // Second, its parent's sibling.
    for (GameObject* go : {top, first, inner, second}) expect.push_back(go->AddComponent<UIWidget>());
    Child(second->GetTransform(), "Plain");
    second->SetActive(false);
    std::vector<UIWidget*> all;
    UIHelpers::GetAllComponentsInChildren<UIWidget>(top, all, false);
    EXPECT_EQ(all, expect);
    std::vector<UIWidget*> active{expect[0]};  // a list that already holds something keeps it
    UIHelpers::GetAllComponentsInChildren<UIWidget>(top, active, true);
    // The entry already present stays and the walk appends three, without dropping the repeated
    // top. Second is left out as inactive, and Plain has no widget to collect.
    EXPECT_EQ(active, (std::vector<UIWidget*>{expect[0], expect[0], expect[1], expect[2]}));
    // A null start adds nothing and does not clear the list.
    UIHelpers::GetAllComponentsInChildren<UIWidget>(nullptr, active, true);
    EXPECT_EQ(active.size(), 4u);
}

}  // namespace
}  // namespace uitest
