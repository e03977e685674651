// Object format: every load error names file, line and the offending name; a failed load is empty.
#include "engine/core/ObjectFormat.h"

#include <gtest/gtest.h>

#include <ostream>

#include "SampleComponents.h"
#include "engine/core/Layers.h"

namespace {
using engine::ObjectFormat;
using engine::ObjectTree;

// One row of the error table. The test loads body, wrapped where needed, under the file name
// bad.xml, and expect has to occur somewhere in the reported error, so it can be a fragment. name
// becomes part of the test's name, so it must be unique and hold letters, digits or underscores
// only.
struct BadFile {
    const char* name;
    const char* body;  // inside <Template> unless it starts with '<' at the top
    const char* expect;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

std::string Wrap(const char* body) {
    std::string b(body);
    if (b.rfind("<?", 0) == 0 || b.rfind("<Scene", 0) == 0 || b.rfind("<Template", 0) == 0 ||
        b.rfind("<Other", 0) == 0)
        return b;
    return "<Template>\n" + b + "\n</Template>\n";
}

class ObjectFormatErrors : public testing::TestWithParam<BadFile> {};

TEST_P(ObjectFormatErrors, FailWithLocationAndLeaveNothing) {
    const BadFile& c = GetParam();
    ObjectTree tree;
    std::string error;
    // Passing &error returns the reason in the string. With no error argument it would go to the
    // log instead.
    EXPECT_FALSE(ObjectFormat::LoadString(Wrap(c.body), "bad.xml", tree, &error));
    EXPECT_NE(error.find(c.expect), std::string::npos) << "error was: " << error;
    EXPECT_TRUE(tree.nodes.empty()) << "a failed load keeps no objects";
    EXPECT_TRUE(tree.roots.empty());
}

// Unless a row needs a certain line, its expect may leave out the location. The rows cover names,
// value text, layers, references, lists and document structure. MissingTarget and WrongTargetType
// differ in that A/B does exist, but has no Sample for the field to refer to.
const BadFile kBadFiles[] = {
    {"UnknownField", "<Object name=\"A\">\n  <Sample m_Count=\"1\" m_Sped=\"2\" />\n</Object>",
     "bad.xml:3: unknown field \"m_Sped\" on <Sample>"},
    {"UnknownFieldLateInFile",
     "<Object name=\"A\">\n<Sample/>\n<Object name=\"B\">\n<Object "
     "name=\"C\">\n<Sample>\n<m_Nope/>\n</Sample>\n</Object>\n</Object>\n</Object>",
     "bad.xml:7: unknown field \"m_Nope\" on <Sample>"},
    {"UnknownComponent", "<Object>\n  <Sampel />\n</Object>", "bad.xml:3: unknown component class <Sampel>"},
    {"UnknownObjectAttribute", "<Object nmae=\"A\" />", "bad.xml:2: unknown attribute \"nmae\" on <Object>"},
    {"UnknownRootChild", "<Thing />", "bad.xml:2: unknown element <Thing>"},
    {"BadNumber", "<Object>\n<Sample m_Count=\"seven\" />\n</Object>",
     "bad.xml:3: field \"m_Count\" (int): \"seven\""},
    {"BadFloat", "<Object><Sample m_Speed=\"1,5\" /></Object>", "bad.xml:2: field \"m_Speed\" (float)"},
    {"BadEnum", "<Object><Sample m_Mood=\"Grumpy\" /></Object>", "not a value of Mood (Calm, Angry, Asleep)"},
    {"BadVector", "<Object><Sample m_Offset=\"1 2 3\" /></Object>", "is not a Vector2"},
    {"BadColor", "<Object><Sample m_Tint=\"#12345\" /></Object>", "is not a Color"},
    {"BadBool", "<Object active=\"yes\" />", "bad.xml:2: active: \"yes\" is not true or false"},
    {"BadEnabled", "<Object><Sample enabled=\"maybe\" /></Object>", "enabled:"},
    {"UnknownLayer", "<Object layer=\"Nowhere\" />", "bad.xml:2: unknown layer \"Nowhere\""},
    {"LayerOutOfRange", "<Object layer=\"32\" />", "unknown layer \"32\""},
    {"MissingTarget", "<Object name=\"A\">\n<Sample m_Partner=\"A/Nobody\" />\n</Object>",
     "bad.xml:3: field \"m_Partner\": no object \"A/Nobody\" in this file"},
    {"WrongTargetType", "<Object name=\"A\">\n<Sample m_Other=\"A/B\" />\n<Object name=\"B\" />\n</Object>",
     "bad.xml:3: field \"m_Other\": object \"A/B\" has nothing it can refer to (reference to Sample)"},
    {"ListAsAttribute", "<Object><Sample m_Numbers=\"1 2\" /></Object>",
     "field \"m_Numbers\" of <Sample> is a list"},
    {"PlainAsElement", "<Object><Sample><m_Count /></Sample></Object>",
     "field \"m_Count\" of <Sample> is not a list"},
    {"ListTwice", "<Object><Sample><m_Numbers/><m_Numbers/></Sample></Object>",
     "field \"m_Numbers\" is given twice"},
    {"ListOtherChild", "<Object><Sample><m_Numbers><Value value=\"1\"/></m_Numbers></Sample></Object>",
     "unknown element <Value> in list \"m_Numbers\""},
    {"ItemWithoutValue", "<Object><Sample><m_Numbers><Item/></m_Numbers></Sample></Object>",
     "<Item> needs a value attribute"},
    {"BadItem", "<Object><Sample><m_Numbers><Item value=\"x\"/></m_Numbers></Sample></Object>",
     "field \"m_Numbers\""},
    {"TextInObject", "<Object>hello</Object>", "bad.xml:2: unexpected text inside <Object>"},
    {"TwoTemplateRoots", "<Object name=\"A\"/>\n<Object name=\"B\"/>",
     "a template holds exactly one root <Object>"},
    {"EmptyTemplate", "", "a template holds exactly one root <Object>"},
    {"WrongRoot", "<Other/>", "bad.xml:1: the root element must be <Scene> or <Template>"},
    {"NewerVersion", "<Template version=\"2\"><Object/></Template>",
     "version 2 is newer than this game reads"},
    {"RootAttribute", "<Scene name=\"x\"/>", "unknown attribute \"name\" on <Scene>"},
    {"Malformed", "<Object>\n<Sample>\n</Object>", "bad.xml:4:"},
};
// The lambda replaces the default numeric suffix with the row's name, so a failure reads as
// Cases/ObjectFormatErrors with UnknownField at its end. ValuesIn copies the rows, and their
// pointers stay valid because they point to string literals.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectFormatErrors, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// Nodes are numbered in document order, parents before children: A is 0, the first B is 1, C is 2,
// the second B is 3 and D is 4. The indexes below depend on that order, so an object added to the
// scene shifts them.
TEST(ObjectFormat, SceneWithSeveralRootsAndForwardReferences) {
    ObjectTree tree;
    std::string error;
    // ASSERT stops the test here on failure, since the checks below index into the tree.
    ASSERT_TRUE(
        ObjectFormat::LoadString("<Scene>\n"
                                 "  <Object name=\"A\"><Sample m_Partner=\"B/C\" /></Object>\n"
                                 "  <Object name=\"B\" layer=\"3\" tag=\"T\"><Object name=\"C\" /></Object>\n"
                                 "  <Object name=\"B\"><Object name=\"D\" /></Object>\n"
                                 "</Scene>",
                                 "scene.xml", tree, &error))
        << error;
    EXPECT_FALSE(tree.isTemplate);
    ASSERT_EQ(tree.roots.size(), 3u);
    ASSERT_EQ(tree.nodes.size(), 5u);
    EXPECT_EQ(tree.nodes[1].layer, 3) << "a layer by number";
    EXPECT_EQ(tree.FindPath("B/C"), 2);
    // The search does not go back to try the second B once the first one has no child D, so D
    // cannot be reached by path although it is in the tree.
    EXPECT_EQ(tree.FindPath("B/D"), -1) << "the first of same-named siblings wins";
    EXPECT_EQ(tree.PathOf(2), "B/C");
    EXPECT_EQ(tree.nodes[1].line, 3);
    ASSERT_EQ(tree.nodes[0].components[0].references.size(), 1u);
    // A refers to C before C has been read, so a reference can be turned into a node index only
    // once the whole file is known.
    EXPECT_EQ(tree.nodes[0].components[0].references[0].target, 2);
}

}  // namespace
