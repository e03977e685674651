// Transforms, activation through the hierarchy, finds and scenes.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/RememberedComponent.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Builds small object trees and checks what flows through them: world positions, active state,
// look-ups and scene membership. Changes are made on a parent or a component and read back from
// another object, since most rules here concern effects across the tree. Destroyed objects and
// components matter too, because look-ups must stop returning them before their memory is
// released.
class HierarchyTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every tree starts in a fresh application.
    test::TestApp t;
};

// Rotation brings rounding errors, so each axis is compared within 1e-4; the text names the step
// that failed.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST_F(HierarchyTest, WorldPositionThroughParents) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->GetTransform());
    p->GetTransform()->SetPosition({10, 5, 1});
    c->GetTransform()->SetLocalPosition({1, 0, 0});
    ExpectNear(c->GetTransform()->GetPosition(), {11, 5, 1}, "translation");
    // A quarter turn takes the child's offset (1, 0) to (0, 1), so its world position moves from
    // (11, 5) to (10, 6).
    p->GetTransform()->SetLocalRotation(90);
    ExpectNear(c->GetTransform()->GetPosition(), {10, 6, 1}, "rotation about z");
    // The scale doubles the turned offset to (0, 2), so the child lands at 5 + 2 = 7 in y.
    p->GetTransform()->SetLocalScale({2, 2, 1});
    ExpectNear(c->GetTransform()->GetPosition(), {10, 7, 1}, "scale");
    // Setting a world position undoes the parent's transform in reverse. The offset from the
    // parent is (-10, -5, -1); turned back by 90 degrees it is (-5, 10, -1), and divided by the
    // scale (2, 2, 1) it becomes (-2.5, 5, -1).
    c->GetTransform()->SetPosition({0, 0, 0});
    ExpectNear(c->GetTransform()->GetPosition(), {0, 0, 0}, "world set");
    ExpectNear(c->GetTransform()->GetLocalPosition(), {-2.5f, 5, -1}, "local from world");
}

TEST_F(HierarchyTest, SetParentKeepsWorldPositionAndOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->GetTransform()->SetPosition({3, 3, 0});
    b->GetTransform()->SetPosition({5, 1, 0});
    // By default the world position is kept and the local one recomputed: (5, 1) minus the
    // parent's (3, 3) is (2, -2).
    b->GetTransform()->SetParent(a->GetTransform());
    ExpectNear(b->GetTransform()->GetPosition(), {5, 1, 0}, "world stays");
    ExpectNear(b->GetTransform()->GetLocalPosition(), {2, -2, 0}, "local adjusted");
    GameObject* c = GameObject::Create("c", a->GetTransform());
    // A new child is appended after its siblings, so moving c to the front pushes b to index 1.
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(a->GetTransform()->GetChild(0), c->GetTransform());
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 1);
    // b is already a child of a, so this would close a loop; the call must leave a as a root.
    a->GetTransform()->SetParent(b->GetTransform());
    EXPECT_EQ(a->GetTransform()->GetParent(), nullptr) << "a cycle is refused";
    // With false the local values (2, -2, 0) stay untouched, and without a parent they become the
    // world position.
    b->GetTransform()->SetParent(nullptr, false);
    ExpectNear(b->GetTransform()->GetPosition(), {2, -2, 0}, "local kept when asked");
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", mid->GetTransform());
    mid->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(leaf->ActiveSelf());
    root->SetActive(false);
    // The own flag of mid is on again, but an object is active in the hierarchy only if all its
    // ancestors are, and root is still off.
    mid->SetActive(true);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // Moving under an inactive parent deactivates.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    mid->GetTransform()->SetParent(off->GetTransform());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
}

TEST_F(HierarchyTest, FindsByNameTagTypeAndPath) {
    struct Marker : engine::Component {};
    GameObject* ui = GameObject::Create("UI Root");
    GameObject* fade = GameObject::Create("FullScreenFade", ui->GetTransform());
    fade->SetTag("Fade");
    fade->AddComponent<Marker>();
    GameObject* hidden = GameObject::Create("Hidden", ui->GetTransform());
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("FullScreenFade"), fade);
    EXPECT_EQ(GameObject::Find("UI Root/FullScreenFade"), fade);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "find by name skips inactive objects";
    // Searching from a transform walks its children directly, unlike the global search, which
    // passes over inactive objects.
    EXPECT_EQ(ui->GetTransform()->Find("Hidden"), hidden->GetTransform())
        << "child paths include inactive ones";
    EXPECT_EQ(GameObject::FindWithTag("Fade"), fade);
    // The type search leaves out inactive objects unless told otherwise: one marker by default,
    // two with true.
    EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(ui->GetComponentInChildren<Marker>(), fade->GetComponent<Marker>());
    // The search upwards begins at the object itself, so it finds its own transform before that of
    // the parent.
    EXPECT_EQ(hidden->GetComponentInParent<engine::Transform>(), hidden->GetTransform());
    std::vector<Marker*> all;
    ui->GetComponentsInChildren<Marker>(all, true);
    EXPECT_EQ(all.size(), 2u);
}

// Look-ups by class answer as dynamic_cast does: derived classes match, a class reached through a
// second base (the component part not at offset 0) comes back adjusted, creation order decides,
// and the answers stay the same when asked again (they are remembered per class).
struct Shape : engine::Component {};
struct Circle : Shape {};
struct Square final : Shape {};
struct Tagged {
    virtual ~Tagged() = default;
    // A known value: reading it through a pointer that was not adjusted to this base would most
    // likely give something else.
    int tagValue = 7;
};
struct TaggedSquare : Tagged, Shape {};

TEST_F(HierarchyTest, LookupsByClassMatchDerivedClassesInCreationOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* go = GameObject::Create("go", root->GetTransform());
    Square* square = go->AddComponent<Square>();
    TaggedSquare* tagged = go->AddComponent<TaggedSquare>();
    Circle* circle = go->AddComponent<Circle>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first ask" : "asked again");
        EXPECT_EQ(go->GetComponent<Shape>(), square);
        EXPECT_EQ(go->GetComponent<Circle>(), circle);
        // Asking for the const type must find the same component as asking for the plain one.
        EXPECT_EQ(go->GetComponent<const Circle>(), circle);
        EXPECT_EQ(go->GetComponent<TaggedSquare>(), tagged);
        Tagged* t = go->GetComponent<Tagged>();
        ASSERT_EQ(t, static_cast<Tagged*>(tagged)) << "a cross cast lands on the second base";
        EXPECT_EQ(t->tagValue, 7);
        // Each component matches the base class, so the first entry of the list is the answer.
        EXPECT_EQ(go->GetComponent<engine::Component>(), go->GetComponentList().front());
        std::vector<Shape*> shapes;
        go->GetComponents<Shape>(shapes);
        EXPECT_EQ(shapes, (std::vector<Shape*>{square, tagged, circle}));
        // Asked from a component, the search starts at its own object, where the circle sits
        // beside the square.
        EXPECT_EQ(square->GetComponentInParent<Circle>(), circle);
        // GetComponent looks at this one object and does not descend to the child that holds the
        // shapes.
        EXPECT_EQ(root->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(root->GetComponentInChildren<Tagged>(), static_cast<Tagged*>(tagged));
        EXPECT_EQ(engine::FindObjectsOfType<Shape>().size(), 3u);
    }
    // No frame runs after this, so the square still exists in memory; look-ups have to skip it
    // from the moment it is marked.
    engine::Destroy(square);
    EXPECT_EQ(go->GetComponent<Shape>(), tagged) << "a component being destroyed is skipped";
    std::vector<Shape*> shapes;
    go->GetComponents<Shape>(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{tagged, circle}));
}

// A remembered look-up answers as GetComponent does, whichever object it is asked about and
// whatever happened to the component it kept.
TEST_F(HierarchyTest, ARememberedComponentAnswersAsGetComponent) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Square* first = a->AddComponent<Square>();
    Circle* second = a->AddComponent<Circle>();
    engine::RememberedComponent<Shape> shape;
    EXPECT_EQ(shape.Of(nullptr), nullptr);
    EXPECT_EQ(shape.Of(a), first);
    // The square of a is still remembered here and must not be handed out for b.
    EXPECT_EQ(shape.Of(b), nullptr) << "another object";
    Circle* onB = b->AddComponent<Circle>();
    // A failed look-up must not be remembered as a lasting answer, or the new circle would be
    // missed.
    EXPECT_EQ(shape.Of(b), onB) << "added after a look-up found none";
    EXPECT_EQ(shape.Of(a), first);
    engine::Destroy(first);
    // The kept square no longer counts, so the search runs again and finds the next shape in
    // creation order.
    EXPECT_EQ(shape.Of(a), second) << "the kept one is being destroyed";
    // This frame completes the destruction of the square; the answer must not change with it.
    t.Frames(1);
    EXPECT_EQ(shape.Of(a), second);
    // The remembered circle goes away with its object, and the next question is about b, so the
    // stale entry must not get in the way.
    engine::Destroy(a);
    t.Frames(1);
    EXPECT_EQ(shape.Of(b), onB);
}

TEST_F(HierarchyTest, DontDestroyOnLoadSurvivesSceneUnload) {
    auto& app = t.App();
    engine::Scene* first = app.GetActiveScene();
    GameObject* keep = GameObject::Create("keep");
    GameObject* child = GameObject::Create("child", keep->GetTransform());
    GameObject* drop = GameObject::Create("drop");
    app.DontDestroyOnLoad(child);  // moves its root
    // A weak handle reads as null once its object is gone, whereas the raw pointer drop could no
    // longer be used after the unload.
    engine::Ref<GameObject> rk(keep), rd(drop);
    engine::Scene* next = app.CreateScene("Next");
    // The new scene becomes active before the old one is unloaded, so objects created afterwards
    // have a scene to go to.
    app.SetActiveScene(next);
    app.UnloadScene(first);
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rd);
    EXPECT_EQ(app.GetActiveScene(), next);
    // Kept objects move to a scene of their own and do not join the active one.
    EXPECT_EQ(keep->GetScene()->GetName(), "DontDestroyOnLoad");
    EXPECT_EQ(GameObject::Create("new")->GetScene(), next);
}

TEST(Layers, NamesAndMasks) {
    // The layer names are shared by the whole process, so they are reset before and after to keep
    // this test apart from others.
    engine::LayerMask::ResetNames();
    engine::LayerMask::SetLayerName(20, "PrisonTriggers");
    EXPECT_EQ(engine::LayerMask::NameToLayer("PrisonTriggers"), 20);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(engine::LayerMask::NameToLayer(""), -1);
    // A layer number past the 32 bits of a mask gives an empty name, not an error.
    EXPECT_EQ(engine::LayerMask::LayerToName(40), "");
    // Each known name sets the bit of its layer, 0 for Default and 20 for the new one; an unknown
    // name adds nothing.
    EXPECT_EQ(engine::LayerMask::GetMask({"Default", "PrisonTriggers", "Nope"}), (1u << 0) | (1u << 20));
    engine::LayerMask::ResetNames();
}

}  // namespace
