// Typed text tree: names and their hash, path lookup and creation, typed reads and writes, attach rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/BasicJSon.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Reference hash over UTF-16 units, written out independently of the UTF-8 decoder.
int32_t ReferenceHash(std::u16string_view units) {
    // Unsigned arithmetic wraps modulo 2^32, while signed overflow would be undefined behaviour.
    // The cast happens once at the end, so a long name can yield a negative hash.
    uint32_t h = 0;
    for (char16_t u : units) h = h * 31u + u;
    return static_cast<int32_t>(h);
}

TEST(BasicJSonName, HashOverUtf16Units) {
    EXPECT_EQ(BasicJSon::HashName(""), 0);
    EXPECT_EQ(BasicJSon::HashName("a"), 97);
    EXPECT_EQ(BasicJSon::HashName("Aa"), 2112);
    // Worked through: "Aa" gives 65 * 31 + 97 = 2112 and "BB" gives 66 * 31 + 66 = 2112. Later
    // tests build on this pair, because a shared prefix or suffix of equal length keeps the two
    // hashes equal.
    EXPECT_EQ(BasicJSon::HashName("BB"), 2112) << "the classic collision must stay a collision";
    // Long enough to wrap several times.
    EXPECT_EQ(BasicJSon::HashName("SaveGameVersionNumber"), ReferenceHash(u"SaveGameVersionNumber"));
    // An accented letter takes two UTF-8 bytes but one UTF-16 unit, so hashing the raw bytes would
    // give a different result.
    EXPECT_EQ(BasicJSon::HashName("\xC3\xA9l\xC3\xA8ve"), ReferenceHash(u"\u00E9l\u00E8ve"));
    EXPECT_EQ(BasicJSon::HashName("\xEC\xA3\x84\xEC\x88\x98"), ReferenceHash(u"\uC8C4\uC218"));
    // A code point above U+FFFF hashes as its two surrogates.
    EXPECT_EQ(BasicJSon::HashName("x\xF0\x9F\x98\x80"), ReferenceHash(u"x\U0001F600"));
}

TEST(BasicJSonName, ValidNames) {
    // A tab is accepted inside a name although a space is refused below.
    for (const char* good : {"a", "Player_1", "[x]", "tab\there", "\xC3\xA9"}) {
        EXPECT_TRUE(BasicJSon::IsValidName(good)) << good;
    }
    for (const char* bad : {"", "a{", "}", "a:b", "a.b", "a b", "a/b"}) {
        EXPECT_FALSE(BasicJSon::IsValidName(bad)) << bad;
        // The constructor reports a refused name through the object's state: the type is INVALID,
        // the name is dropped and the hash reads -1, which differs from the 0 that HashName gives
        // for an empty string.
        BasicJSon o(bad, 5);
        EXPECT_EQ(o.GetType(), BasicJSon::INVALID) << bad;
        EXPECT_EQ(o.GetArrayType(), BasicJSon::INVALID);
        EXPECT_EQ(o.GetName(), "");
        EXPECT_EQ(o.GetHashcode(), -1);
        EXPECT_EQ(o.GetInt("", 9), 9) << "an INVALID object holds no value";
    }
}

// Names with one hash are two children, in a node that is scanned and in one big enough to be
// looked up through its name table; the same name twice is still one child.
class CollidingNames : public ::testing::TestWithParam<int> {
protected:
    // With parameter 0 the root stays empty, with 40 it starts with filler0 to filler39. A failed
    // ASSERT here keeps the test body from running on a half-built fixture.
    void SetUp() override {
        for (int i = 0; i < GetParam(); ++i) ASSERT_TRUE(root.SetInt(-i, "filler" + std::to_string(i)));
    }
    // The empty path addresses root itself. The result is dereferenced unchecked, which holds
    // because root is a node; the same call on an array returns null.
    size_t Children() const { return root.GetNodesChildren("")->size(); }
    BasicJSon root{"r"};
};

TEST_P(CollidingNames, LiveSideBySide) {
    // Besides being the base for the size checks, this count is the index the next new child gets.
    // "Aa" therefore sits at 0 in the small case and at 40 in the big one, which the GetKeyIndex
    // check relies on.
    const size_t before = Children();
    ASSERT_TRUE(root.SetInt(1, "Aa"));
    ASSERT_TRUE(root.SetInt(2, "BB"));
    EXPECT_EQ(Children(), before + 2);
    // Equal hashes must be settled by comparing the names themselves; a lookup that stopped at the
    // hash would return "Aa" for both.
    EXPECT_NE(root.GetObject("BB"), root.GetObject("Aa"));
    EXPECT_EQ(root.GetInt("Aa", 0), 1);
    EXPECT_EQ(root.GetInt("BB", 0), 2);
    EXPECT_EQ(root.GetObject("BB")->GetHashcode(), root.GetObject("Aa")->GetHashcode()) << "the hash stays";
    EXPECT_EQ(root.GetKeyIndex(2112), static_cast<int>(before)) << "by hash: the first child of that hash";

    EXPECT_TRUE(root.SetInt(3, "BB"));
    EXPECT_EQ(root.GetInt("Aa", 0), 1) << "a write to BB must not reach Aa";
    EXPECT_EQ(Children(), before + 2) << "the same name twice is one child";

    // The shared prefix "Desk_" leaves both names with the same hash, so the collision is now
    // exercised through node creation and, further down, through dotted paths.
    BasicJSon* aa = root.CreateNode("Desk_Aa");
    BasicJSon* bb = root.CreateNode("Desk_BB");
    ASSERT_NE(aa, nullptr);
    ASSERT_NE(bb, nullptr);
    EXPECT_NE(aa, bb) << "CreateNode(\"Desk_BB\") after \"Desk_Aa\" must make its own node";
    // Creating a node that already exists returns the existing one, so the pointer stays the same.
    EXPECT_EQ(root.CreateNode("Desk_BB"), bb);
    ASSERT_TRUE(root.SetInt(5, "Desk_Aa.Money"));
    ASSERT_TRUE(root.SetInt(6, "Desk_BB.Money"));
    EXPECT_EQ(root.GetInt("Desk_Aa.Money", 0), 5);
    EXPECT_EQ(root.GetInt("Desk_BB.Money", 0), 6);

    // RemoveObject hands ownership to the caller. The returned temporary dies at the end of this
    // statement, so the removed child is destroyed here.
    EXPECT_NE(root.RemoveObject("Aa"), nullptr);
    EXPECT_EQ(root.GetObject("Aa"), nullptr);
    EXPECT_EQ(root.GetInt("BB", 0), 3) << "removing Aa leaves BB";
    // Desk_BB was added after Aa, so a lookup that kept positions from before the removal could
    // miss it or land on a neighbour.
    EXPECT_EQ(root.GetInt("Desk_BB.Money", 0), 6) << "children after the removed one are still found";
}

// AddObject does not test names: lookups find the first of a repeated name, then the next once
// the first is gone.
TEST_P(CollidingNames, RepeatedNamesFindTheFirst) {
    // AddObject takes ownership and returns a plain pointer to the child, which stays usable while
    // the tree holds that child.
    BasicJSon* first = root.AddObject(std::make_unique<BasicJSon>("dup", 1));
    BasicJSon* second = root.AddObject(std::make_unique<BasicJSon>("dup", 2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(root.GetObject("dup"), first);
    // The returned owner is a temporary, so `first` dangles after this line and must not be used
    // again. `second` is still owned by root.
    EXPECT_NE(first->Remove(), nullptr);
    EXPECT_EQ(root.GetObject("dup"), second);
}

// The lambda turns the parameter into the test name suffix. Any further nonzero value would also
// become "Big", and googletest rejects duplicate names, so extend the lambda along with the list.
INSTANTIATE_TEST_SUITE_P(Nodes, CollidingNames, ::testing::Values(0, 40), [](const auto& info) {
    return info.param == 0 ? std::string("Small") : std::string("Big");
});

// Many names, colliding pairs among them, through growth of the name table and removals.
TEST(BasicJSonTree, EveryNameOfAWideNodeIsFound) {
    BasicJSon root("r");
    // Consecutive indices form a colliding pair: 0 gives "BB0" and 1 gives "Aa0", both hashing to
    // 2112 * 31 + 48 = 65520.
    auto name = [](int i) { return (i % 2 ? "Aa" : "BB") + std::to_string(i / 2); };
    const int n = 5000;
    for (int i = 0; i < n; ++i) ASSERT_TRUE(root.SetInt(i, name(i)));
    ASSERT_EQ(BasicJSon::HashName(name(0)), BasicJSon::HashName(name(1))) << "the fixture needs collisions";
    ASSERT_EQ(root.GetNodesChildren("")->size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ASSERT_EQ(root.GetInt(name(i), -1), i) << name(i);
    // Steps of three take at most one name from each colliding pair. Index 3 ("Aa1") goes while
    // index 2 ("BB1") stays, so survivors must be found after their hash partner has left.
    for (int i = 0; i < n; i += 3) ASSERT_NE(root.RemoveObject(name(i)), nullptr);
    // Stored values are all zero or above, so the fallback -1 can't be mistaken for one of them.
    for (int i = 0; i < n; ++i) ASSERT_EQ(root.GetInt(name(i), -1), i % 3 ? i : -1) << name(i);
    EXPECT_EQ(root.FindChild("missing"), -1);
}

// A setter whose kind differs from the existing child's returns false and leaves both kind and
// value as they were.
TEST(BasicJSonTree, SetKeepsTheFirstKind) {
    BasicJSon root("r");
    EXPECT_TRUE(root.SetInt(1, "x"));
    EXPECT_FALSE(root.SetFloat(2.0f, "x"));
    EXPECT_TRUE(root.GetObject("x")->IsInt());
    EXPECT_EQ(root.GetInt("x", 0), 1);
}

TEST(BasicJSonTree, PathsCreateNodesAndSkipEmptySegments) {
    BasicJSon root("r");
    ASSERT_TRUE(root.SetInt(7, "a.b.c"));
    EXPECT_TRUE(root.GetObject("a")->IsNode());
    EXPECT_TRUE(root.GetObject("a.b")->IsNode());
    EXPECT_EQ(root.GetInt("a.b.c", 0), 7);
    // Empty segments between, before or after dots are skipped, so this resolves exactly like
    // "a.b.c". A path made of nothing but dots ends at the starting object.
    EXPECT_EQ(root.GetInt(".a..b.c.", 0), 7);
    EXPECT_EQ(root.GetObject("a.b.c")->GetPathAndName(), "r.a.b.c");
    EXPECT_EQ(root.GetObject("."), &root);
    EXPECT_EQ(root.GetObject(""), &root);
    EXPECT_EQ(root.GetObject("a.nope"), nullptr);
    // A value on the way stops both lookup and creation.
    EXPECT_EQ(root.GetObject("a.b.c.d"), nullptr);
    // "c" already holds an int, and creation does not turn it into a node to make room for "d".
    EXPECT_FALSE(root.SetInt(1, "a.b.c.d"));
}

TEST(BasicJSonTree, ArraysAnswerSingleNamesOnly) {
    BasicJSon root("r");
    BasicJSon* a = root.CreateArray(BasicJSon::JSon_Int, "a");
    ASSERT_NE(a, nullptr);
    BasicJSon* first = a->AddObject(std::make_unique<BasicJSon>("b", 1));
    a->AddObject(std::make_unique<BasicJSon>("b", 2));
    BasicJSon fallback("fallback");
    // A dotted path does not step through an array into its elements, so the fallback comes back
    // even though "b" exists there. Asking the array directly for a single name works and finds
    // the first match.
    EXPECT_EQ(root.GetObject("a.b", &fallback), &fallback);
    EXPECT_EQ(a->GetObject("b"), first);
    EXPECT_EQ(a->GetInt("b", 0), 1);
    EXPECT_EQ(root.GetObjectInArray("a", 1)->GetInt("", 0), 2);
    EXPECT_EQ(root.GetObjectInArray("a", -1, &fallback), &fallback);
    EXPECT_EQ(root.GetObjectInArray("a", 2, &fallback), &fallback);
    EXPECT_EQ(root.GetArrayElements("a")->size(), 2u);
    EXPECT_EQ(root.GetNodesChildren("a"), nullptr);
    EXPECT_TRUE(a->IsArrayOfType(BasicJSon::JSon_Int));
    // INVALID acts as a wildcard here: it asks whether the object is an array at all, whatever its
    // element type.
    EXPECT_TRUE(a->IsArrayOfType(BasicJSon::INVALID));
    EXPECT_FALSE(a->IsArrayOfType(BasicJSon::JSon_Bool));
}

TEST(BasicJSonTree, TypedReadsNeverConvert) {
    BasicJSon root("r");
    // 5 << 40 does not fit in 32 bits, so a read that narrowed it to int would lose the value.
    root.SetLong(int64_t{5} << 40, "l");
    root.SetInt(-3, "i");
    root.SetFloat(0.25f, "f");
    root.SetDouble(0.1, "d");
    root.SetBool(true, "b");
    root.SetString("text", "s");
    root.SetVector2({1, 2}, "v2");
    root.SetVector3({1, 2, 3}, "v3");
    root.SetQuaternion({1, 2, 3, 4}, "q");
    EXPECT_EQ(root.GetInt("l", 9), 9);
    EXPECT_EQ(root.GetLong("l", 0), int64_t{5} << 40);
    // Even the lossless widening from int to long is refused; the stored kind must match the
    // getter exactly.
    EXPECT_EQ(root.GetLong("i", 9), 9);
    EXPECT_EQ(root.GetInt("i", 0), -3);
    EXPECT_EQ(root.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(root.GetFloat("f", 0), 0.25f);
    EXPECT_EQ(root.GetDouble("f", 9.0), 9.0);
    // Exact comparison is intended: 0.1 passed through a float would come back as a different
    // double.
    EXPECT_EQ(root.GetDouble("d", 0), 0.1);
    EXPECT_TRUE(root.GetBool("b", false));
    EXPECT_EQ(root.GetString("s", ""), "text");
    EXPECT_EQ(root.GetString("b", "dflt"), "dflt");
    EXPECT_EQ(root.GetVector2("v2"), (Vector2{1, 2}));
    EXPECT_EQ(root.GetVector3("v3"), (Vector3{1, 2, 3}));
    EXPECT_EQ(root.GetQuaternion("q"), (Quaternion{1, 2, 3, 4}));
    // The vector and quaternion getters are called without a fallback. A missing path or another
    // kind yields zeros, or the identity for a quaternion.
    EXPECT_EQ(root.GetVector2("none"), (Vector2{0, 0}));
    EXPECT_EQ(root.GetVector3("v2"), (Vector3{0, 0, 0}));
    EXPECT_EQ(root.GetQuaternion("none"), Quaternion::identity());
    // An empty path reads and writes the object itself.
    BasicJSon* i = root.GetObject("i");
    EXPECT_TRUE(i->SetInt(8, ""));
    EXPECT_EQ(i->GetInt("", 0), 8);
    EXPECT_FALSE(i->SetBool(true, ""));
}

TEST(BasicJSonTree, CreationResults) {
    BasicJSon root("r");
    EXPECT_EQ(root.CreateNode(""), nullptr);
    // CreatePath accepts the empty path and returns the object itself, whereas CreateNode refuses
    // it.
    EXPECT_EQ(root.CreatePath("", BasicJSon::JSon_Node), &root);
    EXPECT_EQ(root.CreatePath("x", BasicJSon::INVALID), nullptr);
    EXPECT_EQ(root.CreatePath("x", BasicJSon::JSon_Array, BasicJSon::INVALID), nullptr);
    BasicJSon* ints = root.CreateArray(BasicJSon::JSon_Int, "list");
    ASSERT_NE(ints, nullptr);
    ints->AddObject(std::make_unique<BasicJSon>("e", 1));
    // The element type is part of the match: the existing int array is returned for JSon_Int
    // further down, but a request for strings under the same name fails.
    EXPECT_EQ(root.CreateArray(BasicJSon::JSon_String, "list"), nullptr);
    EXPECT_EQ(root.CreateArray(BasicJSon::INVALID, "other"), nullptr);
    EXPECT_EQ(root.CreateArray(BasicJSon::JSon_Int, "list"), ints);
    EXPECT_EQ(ints->GetArrayElements("")->size(), 1u) << "the existing array is left alone";
    EXPECT_EQ(root.CreateNode("list"), nullptr);
    root.SetInt(1, "n");
    EXPECT_EQ(root.CreateNode("n.deeper"), nullptr);
    // Neutral values of AddObjectOfType.
    EXPECT_EQ(root.AddObjectOfType("q", BasicJSon::JSon_Quaternion)->GetQuaternion(""),
              Quaternion::identity());
    // The fallback "x" differs from the expected result, which proves that an empty string was
    // really stored.
    EXPECT_EQ(root.AddObjectOfType("s", BasicJSon::JSon_String)->GetString("", "x"), "");
    EXPECT_EQ(root.AddObjectOfType("bad", BasicJSon::INVALID), nullptr);
    // The earlier refused CreatePath calls left no "x" behind, so the first call creates an int
    // here and its result can be dereferenced.
    EXPECT_EQ(root.CreatePath("x", BasicJSon::JSon_Int)->CreatePath("y", BasicJSon::JSon_Int), nullptr)
        << "a value cannot hold children";
}

TEST(BasicJSonTree, AttachRules) {
    BasicJSon root("r");
    BasicJSon* ints = root.CreateArray(BasicJSon::JSon_Int, "ints");
    ints->AddObject(std::make_unique<BasicJSon>("a", 1));
    ints->AddObject(std::make_unique<BasicJSon>("b", 2));

    auto flag = std::make_unique<BasicJSon>("flag", true);
    // std::move is just a cast; ownership passes when the callee takes the pointer. Because a
    // refusal leaves it untouched, the same `flag` can be offered again below.
    EXPECT_EQ(ints->AddObject(std::move(flag)), nullptr);
    ASSERT_NE(flag, nullptr) << "a refused object stays with the caller";
    EXPECT_EQ(flag->GetParent(), nullptr);
    EXPECT_EQ(ints->InsertObjectInArray(0, std::move(flag)), nullptr);

    BasicJSon* c = ints->InsertObjectInArray(0, std::make_unique<BasicJSon>("c", 3));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ints->GetObjectInArray("", 2), c) << "inserted at the end whatever the index";
    EXPECT_EQ(c->GetParent(), ints);
    EXPECT_EQ(root.InsertObjectInArray(0, std::make_unique<BasicJSon>("d", 4)), nullptr)
        << "a node is no array";

    // A node takes any valid child, repeated names included; lookups find the first.
    BasicJSon* first = root.AddObject(std::make_unique<BasicJSon>("dup", 1));
    EXPECT_NE(root.AddObject(std::make_unique<BasicJSon>("dup", 2)), nullptr);
    EXPECT_EQ(root.GetObject("dup"), first);
    // Index 0 is the "ints" array, so the first "dup" sits at 1 and the second at 2.
    EXPECT_EQ(root.GetKeyIndex(BasicJSon::HashName("dup")), 1);
    EXPECT_EQ(root.GetKeyIndex(BasicJSon::HashName("missing")), -1);
}

// Objects that could never be written readably stay out of trees.
TEST(BasicJSonTree, InvalidObjectsAreNotAttachable) {
    BasicJSon root("r");
    auto invalid = std::make_unique<BasicJSon>("bad name", 1);
    ASSERT_EQ(invalid->GetType(), BasicJSon::INVALID);
    EXPECT_EQ(root.AddObject(std::move(invalid)), nullptr);
    EXPECT_NE(invalid, nullptr);

    BasicJSon invalidArray("arr", BasicJSon::INVALID);
    // The name is fine here; the missing element type alone makes the array INVALID.
    EXPECT_EQ(root.AddObject(std::make_unique<BasicJSon>("arr", BasicJSon::INVALID)), nullptr);
    EXPECT_EQ(root.AddObjectOfType("arr", BasicJSon::JSon_Array, BasicJSon::INVALID), nullptr);
    EXPECT_EQ(invalidArray.InsertObjectInArray(0, std::make_unique<BasicJSon>("x y", 1)), nullptr);

    // Path creation with a refused name attaches nothing.
    EXPECT_FALSE(root.SetInt(1, "Player 1"));
    // Creation proceeds segment by segment without rollback: "ok" is attached before "with space"
    // is refused. A false result can therefore leave an empty node behind.
    EXPECT_FALSE(root.SetInt(1, "ok.with space.x"));
    EXPECT_EQ(root.CreateNode("a/b"), nullptr);
    EXPECT_EQ(root.GetObject("ok")->GetNodesChildren("")->size(), 0u)
        << "the valid first segment exists, the refused one was not attached";
    for (const auto& child : *root.GetNodesChildren("")) EXPECT_NE(child->GetType(), BasicJSon::INVALID);
}

TEST(BasicJSonTree, RemovalDetachesTheObjectItself) {
    BasicJSon root("r");
    BasicJSon* items = root.CreateArray(BasicJSon::JSon_Node, "items");
    BasicJSon* first = items->AddObject(std::make_unique<BasicJSon>("Item"));
    BasicJSon* second = items->AddObject(std::make_unique<BasicJSon>("Item"));
    // Setters take the value first and the path last. With two strings, swapping them would still
    // compile.
    second->SetString("second", "Name");

    // `removed` now owns the element, so `second` remains a valid pointer for the checks that
    // follow.
    std::unique_ptr<BasicJSon> removed = second->Remove();
    ASSERT_EQ(removed.get(), second) << "the element itself, not the first one of its name";
    EXPECT_EQ(removed->GetParent(), nullptr);
    ASSERT_EQ(items->GetArrayElements("")->size(), 1u);
    EXPECT_EQ(items->GetObjectInArray("", 0), first);
    EXPECT_EQ(removed->GetPathAndName(), "Item");

    EXPECT_EQ(root.Remove(), nullptr) << "a root has no parent";
    EXPECT_EQ(items->RemoveObjectFromArray(1), nullptr);
    // Index removal is split by container: RemoveObject(index) serves nodes and
    // RemoveObjectFromArray serves arrays, each returning null on the other.
    EXPECT_EQ(items->RemoveObject(0), nullptr) << "index removal of a node on an array";
    EXPECT_EQ(items->RemoveObjectFromArray(0).get(), first);

    root.SetInt(1, "a.b");
    root.SetInt(2, "c");
    EXPECT_EQ(root.RemoveObject(""), nullptr);
    EXPECT_EQ(root.RemoveObject("a.missing"), nullptr);
    EXPECT_NE(root.RemoveObject("a.b"), nullptr);
    EXPECT_EQ(root.GetObject("a.b"), nullptr);
    EXPECT_EQ(root.RemoveObjectFromArray(0), nullptr);
    // The children are "items" at 0, "a" at 1 and "c" at 2. Removing "a.b" left "a" in place as an
    // empty node, which keeps this index right.
    std::unique_ptr<BasicJSon> c = root.RemoveObject(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetInt("", 0), 2);
    EXPECT_EQ(root.GetKeyIndex(BasicJSon::HashName("c")), -1) << "the hash goes with the child";
}

// Nesting far deeper than a call stack allows: built, written, read back (beyond the reader's
// usual depth limit, which refuses it) and destroyed.
TEST(BasicJSonTree, VeryDeepTree) {
    constexpr int kDepth = 200000;
    auto root = std::make_unique<BasicJSon>("d");
    BasicJSon* cur = root.get();
    // Each step descends into the child just added, giving 200001 nested nodes including the root.
    for (int i = 0; i < kDepth; ++i) cur = cur->AddObject(std::make_unique<BasicJSon>("d"));
    cur->SetInt(1, "v");
    std::string text = root->OutputText(true);
    // Each of the 200001 nodes adds four characters and the innermost value six: 200001 * 4 + 6 =
    // 800010.
    ASSERT_EQ(text.size(), static_cast<size_t>(kDepth + 1) * 4 + 6);
    // The result is dropped on purpose. The error is kept statically by the class, so it must be
    // read before the next parse replaces it.
    BasicJSon::CreateFromText(text);
    EXPECT_EQ(BasicJSon::GetLastError(), BasicJSon::InvalidNestedTooDeep);
    // The limit counts the root as a level, hence kDepth + 1. The error check below also shows
    // that a successful parse clears the earlier failure.
    std::unique_ptr<BasicJSon> back = BasicJSon::CreateFromText(text, {.depth = kDepth + 1});
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(BasicJSon::WasThereAnError()) << BasicJSon::GetErrorString();
    EXPECT_EQ(back->OutputText(true), text);
    // Both trees are destroyed when the test ends, so teardown at this depth must also work
    // without one stack frame per level.
    EXPECT_FALSE(root->OutputText(false).empty());
}

}  // namespace
