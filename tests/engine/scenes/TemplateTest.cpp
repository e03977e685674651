// Templates: field values and references through load and Instantiate, copies of live objects.
#include <gtest/gtest.h>

#include "FixtureRoots.h"
#include "SampleComponents.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace {
using engine::GameObject;
using engine::Instantiate;
using engine::Resources;
using engine::Template;
using engine::Vector2;
using engine::Vector3;

// Loads templates from fixture files, instantiates them and compares the resulting object trees
// with the values expected. Guard() supplies the main fixture and ExpectGuard holds its values, so
// that file and that function must change together. Other tests copy live objects, place copies
// under a parent, and feed in null sources and faulty files. Sample notes in Awake what its fields
// held, which shows that values and references were set before it ran. Its static Awake counter is
// not reset here, so it is compared with an earlier reading.
class TemplateTest : public FixtureRoots {
protected:
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A
    // failed load therefore comes back as null, and the caller has to deal with it.
    const Template* Guard() {
        const Template* t = Resources::Load<Template>("Prefabs/Guard");
        EXPECT_NE(t, nullptr) << "fixture Prefabs/Guard failed to load";
        return t;
    }
};

// The guard fixture as created: every field value, and references into this copy only.
void ExpectGuard(GameObject* guard, const char* name) {
    // Failures below are reported with lines of this helper, so the trace adds the name being
    // checked. A failed ASSERT leaves only this function; the calling test goes on.
    SCOPED_TRACE(name);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->GetName(), name);
    EXPECT_EQ(guard->GetTag(), "Staff");
    EXPECT_EQ(guard->GetLayer(), 5);
    EXPECT_EQ(guard->GetTransform()->GetLocalRotation(), 45.0f);
    EXPECT_EQ(guard->GetTransform()->GetLocalScale(), Vector3(2, 2, 1)) << "scale \"x y\" keeps z = 1";

    ASSERT_EQ(guard->GetTransform()->GetChildCount(), 1);
    GameObject* hand = guard->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(hand->GetName(), "Hand");
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(hand->GetTransform()->GetLocalPosition(), Vector3(0.5f, 0, 0));
    GameObject* torch = hand->GetTransform()->Find("Torch")->GetGameObject();
    ASSERT_NE(torch, nullptr);

    auto* s = guard->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    // An Extended is a Sample as well, so the pointer's type proves nothing. typeid of the
    // dereferenced pointer gives the dynamic type.
    EXPECT_EQ(typeid(*s), typeid(Sample)) << "the first Sample is the Sample, not the Extended";
    EXPECT_EQ(s->m_Count, 7);
    EXPECT_EQ(s->m_Speed, 2.5f);
    EXPECT_TRUE(s->m_Flag);
    EXPECT_EQ(s->m_Label, "a & b");
    EXPECT_EQ(s->m_Mood, Mood::Angry);
    EXPECT_EQ(s->m_Offset, Vector2(1, -2));
    EXPECT_EQ(s->m_Target, Vector3(4, 5, 6));
    // Alpha is the byte 128 as a fraction of 255, about 0.502. The comparison is exact, so it is
    // written as the same division and not as a rounded decimal.
    EXPECT_EQ(s->m_Tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(s->m_Numbers, (std::vector<int>{1, -2}));
    EXPECT_EQ(s->m_Path, (std::vector<Vector2>{{0, 0}, {3.5f, -1}}));
    EXPECT_TRUE(s->m_Names.empty());
    EXPECT_EQ(s->m_Partner.Get(), hand);
    EXPECT_EQ(s->m_Anchor.Get(), torch->GetTransform());
    EXPECT_EQ(s->m_Other.Get(), torch->GetComponent<Sample>());
    // The empty middle entry keeps its slot, so the entries after it do not move up. The first
    // entry refers to the guard itself, the root of the tree.
    ASSERT_EQ(s->m_Group.size(), 3u);
    EXPECT_EQ(s->m_Group[0].Get(), guard);
    EXPECT_EQ(s->m_Group[1].Get(), nullptr);
    EXPECT_EQ(s->m_Group[2].Get(), hand);
    ASSERT_NE(s->m_Notes, nullptr);
    EXPECT_EQ(s->m_Notes->GetText(), "Guard notes\n");
    EXPECT_EQ(s->m_CountAtAwake, 7) << "fields are set before Awake";
    EXPECT_TRUE(s->m_PartnerAtAwake) << "references are set before Awake";

    auto* t = torch->GetComponent<Sample>();
    EXPECT_EQ(t->m_Count, 3);
    EXPECT_EQ(t->m_Mood, Mood::Asleep) << "an enum by value";
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_EQ(t->m_Label, "none") << "fields the file leaves out keep their defaults";
    EXPECT_FALSE(t->HasAwoken()) << "it sits under an inactive object";

    auto* e = guard->GetComponent<Extended>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_Extra, 9);
    EXPECT_EQ(e->m_Count, 11) << "inherited fields";
    EXPECT_EQ(guard->GetComponent<Marker>()->m_Extended.Get(), e) << "a component reference finds its type";
}

TEST_F(TemplateTest, InstantiateSetsEveryFieldAndReference) {
    const Template* t = Guard();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetName(), "Guard");
    EXPECT_EQ(Resources::Load<Template>("Prefabs/Guard"), t) << "cached";

    GameObject* a = Instantiate(t);
    ExpectGuard(a, "Guard (Clone)");
    // No position option was given, so the copy takes the one stored in the template.
    EXPECT_EQ(a->GetTransform()->GetPosition(), Vector3(1, 2, 3));
    GameObject* b = Instantiate(t);
    ExpectGuard(b, "Guard (Clone)");
    EXPECT_NE(a->GetComponent<Sample>()->m_Partner.Get(), b->GetComponent<Sample>()->m_Partner.Get())
        << "each copy refers to its own objects";
}

TEST_F(TemplateTest, InstantiateLiveObjectCopiesFieldsAndRemapsReferences) {
    GameObject* original = Instantiate(Guard());
    ASSERT_NE(original, nullptr);
    GameObject* outside = GameObject::Create("Outside");
    auto* s = original->GetComponent<Sample>();
    // The live object is moved away from its template: the count was 7, the names were empty and
    // the second group entry was null. A copy rebuilt from the file would fail the checks below.
    s->m_Count = 99;
    s->m_Names = {"changed at run time"};
    s->m_Group[1] = outside;

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<Sample>();
    // The suffix is added to the source's current name, which already carries one from the first
    // Instantiate.
    EXPECT_EQ(copy->GetName(), "Guard (Clone) (Clone)");
    EXPECT_EQ(c->m_Count, 99);
    EXPECT_EQ(c->m_CountAtAwake, 99) << "copied before Awake";
    EXPECT_EQ(c->m_Names, s->m_Names);
    EXPECT_EQ(c->m_Notes, s->m_Notes) << "resources are shared";
    GameObject* hand = copy->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(c->m_Partner.Get(), hand) << "a reference inside the tree points to the copy";
    EXPECT_EQ(c->m_Anchor.Get(), hand->GetTransform()->GetChild(0));
    EXPECT_EQ(c->m_Other.Get(), hand->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Sample>());
    EXPECT_EQ(c->m_Group[0].Get(), copy);
    EXPECT_EQ(c->m_Group[1].Get(), outside) << "a reference outside the tree stays";
    EXPECT_EQ(copy->GetComponent<Marker>()->m_Extended.Get(), copy->GetComponent<Extended>());
    // The enabled state of a component is copied too, although it is not among the fields that
    // Sample describes.
    EXPECT_FALSE(hand->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Sample>()->IsEnabled());

    // Given a component, Instantiate copies the whole object that holds it and returns the
    // matching component of the copy.
    Sample* fromComponent = Instantiate(s);
    ASSERT_NE(fromComponent, nullptr);
    EXPECT_NE(fromComponent, s);
    EXPECT_EQ(fromComponent->m_Count, 99);
    EXPECT_EQ(fromComponent->GetGameObject()->GetName(), "Guard (Clone) (Clone)");
}

TEST_F(TemplateTest, ParentPositionAndInactiveOptions) {
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({10, 0, 0});
    // The counter is shared by all Samples and keeps growing from test to test, so only the
    // difference from this reading means anything.
    int awakes = Sample::s_Awakes;
    GameObject* g = Instantiate(Guard(), {.parent = holder->GetTransform(), .active = false});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetTransform()->GetParent(), holder->GetTransform());
    // The template's (1, 2, 3) is taken as local, so under a holder at (10, 0, 0) the world
    // position is (11, 2, 3).
    EXPECT_EQ(g->GetTransform()->GetPosition(), Vector3(11, 2, 3)) << "local values kept under the parent";
    EXPECT_FALSE(g->ActiveSelf());
    EXPECT_EQ(Sample::s_Awakes, awakes) << "an inactive copy is not awake";
    g->SetActive(true);
    // Extended inherits Awake and so counts as well. The Sample on Torch does not, since its
    // parent Hand stays inactive; that makes two and not three.
    EXPECT_EQ(Sample::s_Awakes, awakes + 2) << "the Sample and the Extended on the root";

    // A position given as an option is in world space: the copy lands at (0, 5, 0) although its
    // parent stands at x = 10, which makes its local x -10.
    GameObject* placed = Instantiate(
        Guard(), {.parent = holder->GetTransform(), .position = Vector3(0, 5, 0), .rotation = 90.0f});
    EXPECT_EQ(placed->GetTransform()->GetPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(placed->GetTransform()->GetRotation(), 90.0f);

    // A copy under its own source is not copied again.
    GameObject* nested = Instantiate(placed, {.parent = placed->GetTransform()});
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetTransform()->GetChildCount(), 1) << "only the source's own child";
    // Hand was there before; the nested copy is the second child.
    EXPECT_EQ(placed->GetTransform()->GetChildCount(), 2);
}

TEST_F(TemplateTest, NullSourcesAreLoggedNotFollowed) {
    engine::MemoryLogSink log;
    // The casts choose the overload, as a bare nullptr would fit more than one. Each call logs one
    // error, hence the count of two.
    EXPECT_EQ(Instantiate(static_cast<const Template*>(nullptr)), nullptr);
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(TemplateTest, UnknownFieldFailsWithFileAndLineAndLoadsNothing) {
    engine::MemoryLogSink log;
    size_t before = m_App.App().GetObjectCount();
    EXPECT_EQ(Resources::Load<Template>("Prefabs/UnknownField"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/UnknownField.xml:6: unknown field \"m_Sped\" on <Sample>"))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_EQ(m_App.App().GetObjectCount(), before);
    // Emptied so that the next count covers only the repeated load, which still returns null but
    // must not log again.
    log.Clear();
    EXPECT_EQ(Resources::Load<Template>("Prefabs/UnknownField"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "a failure is logged once";
}

TEST_F(TemplateTest, MissingResourceIsLoggedWithLineAndLeftEmpty) {
    engine::MemoryLogSink log;
    // Unlike an unknown field, a missing resource does not fail the template: the field stays null
    // and the others, such as the count of 2, are still set.
    const Template* t = Resources::Load<Template>("Prefabs/MissingNotes");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Contains("MissingNotes.xml:4: field \"m_Notes\""));
    GameObject* g = Instantiate(t);
    EXPECT_EQ(g->GetComponent<Sample>()->m_Notes, nullptr);
    EXPECT_EQ(g->GetComponent<Sample>()->m_Count, 2);
}

}  // namespace
