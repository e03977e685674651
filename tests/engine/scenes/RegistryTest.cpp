// Registry-wide checks: every registered component class, template and scene resolves.
#include <gtest/gtest.h>

#include "SampleComponents.h"
#include "TestApp.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFormat.h"
#include "engine/core/Template.h"
#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlWriter.h"

namespace {
using engine::ComponentRegistry;
using engine::FieldKind;

// A record field: its own fields resolve, hold no object references, and the values of a default
// record survive writing as text and reading back.
void CheckRecord(const engine::FieldInfo& f, void* ownerA, void* ownerB) {
    // An owner is whatever holds the field: the component on the first call, the enclosing record
    // on a nested one. The ASSERTs leave only the current call, so the caller goes on with its
    // next field.
    const engine::FieldList* fields = f.RecordFields();
    ASSERT_NE(fields, nullptr);
    for (const std::string& e : fields->Errors()) ADD_FAILURE() << e;
    // A default list of records may be empty, so each side is given one default element to look
    // at.
    if (f.IsList()) {
        f.ResizeIn(ownerA, 1);
        f.ResizeIn(ownerB, 1);
    }
    // Taken after the resize, because element 0 has to exist and growing a list can move its
    // elements.
    void* a = f.RecordIn(ownerA, 0);
    void* b = f.RecordIn(ownerB, 0);
    ASSERT_TRUE(a && b);
    for (const auto& g : fields->All()) {
        SCOPED_TRACE("record field " + g->Name() + " (" + g->TypeName() + ")");
        // The order of these branches matters. A list of records is also a list, so Record must be
        // tested before IsList, or its elements would be treated as text values.
        if (g->Kind() == FieldKind::Object) {
            ADD_FAILURE() << "records hold no object references";
        } else if (g->Kind() == FieldKind::Record) {
            // Goes down one level with the two inner records as owners, as from a trip to the
            // stops it holds.
            CheckRecord(*g, a, b);
        } else if (g->IsList()) {
            // Parsing into a list field adds an element at the end. Starting from an empty list,
            // the value parsed in round i is therefore element i, which the next check reads back.
            g->ResizeIn(b, 0);
            for (size_t i = 0; i < g->ListSizeIn(a); ++i) {
                std::string text = g->FormatIn(a, i), error;
                EXPECT_TRUE(g->ParseIn(b, text, &error)) << text << ": " << error;
                EXPECT_EQ(g->FormatIn(b, i), text);
            }
        } else {
            // a keeps the default and b receives the parsed text. Comparing text with text means
            // the field types need no equality operator.
            std::string text = g->FormatIn(a), error;
            EXPECT_TRUE(g->ParseIn(b, text, &error)) << "default \"" << text << "\": " << error;
            EXPECT_EQ(g->FormatIn(b), text);
        }
    }
}

// Each class can be created, has a usable element name, declares valid distinct field names,
// and every value field's default survives writing as text and reading back.
TEST(ComponentRegistry, EveryClassFieldTableResolves) {
    // An empty registry would pass the loop below without checking a single class.
    ASSERT_FALSE(ComponentRegistry::All().empty());
    for (const auto& [name, entry] : ComponentRegistry::All()) {
        SCOPED_TRACE("component class " + name);
        EXPECT_TRUE(engine::XmlWriter::IsValidName(name)) << "the class name is its element name in files";
        // A class of that name could not be told apart from a child object when a file is read.
        EXPECT_NE(name, "Object") << "<Object> is a child object in files";
        const engine::FieldList& fields = entry.Fields();
        for (const std::string& e : fields.Errors()) ADD_FAILURE() << e;
        // Two separate instances: a supplies the default values as text, and b is the one written
        // to.
        auto a = entry.create();
        auto b = entry.create();
        ASSERT_TRUE(a && b);
        ASSERT_NE(entry.type, nullptr);
        // typeid of the dereferenced pointer gives the dynamic type, so this fails if create()
        // makes some other class than the one registered.
        EXPECT_EQ(typeid(*a), *entry.type);
        // Compares addresses, not contents. The loop binds entry by reference, so &entry is the
        // registry's own element, and looking up by type must lead to that same one.
        EXPECT_EQ(ComponentRegistry::FindByType(*entry.type), &entry);
        for (const auto& f : fields.All()) {
            SCOPED_TRACE("field " + f->Name() + " (" + f->TypeName() + ")");
            // Object references are given as paths to objects in the same file, so there is no
            // text round trip to make here. The copy is only run with a null last argument, and
            // nothing about its result is checked.
            if (f->Kind() == FieldKind::Object) {
                f->Copy(b.get(), a.get(), nullptr);
                continue;
            }
            if (f->Kind() == FieldKind::Record) {
                CheckRecord(*f, a.get(), b.get());
                continue;
            }
            // Lists of records were handled above, so the elements here are plain values. Each
            // parse adds one element to b, which is why b is emptied first and why the two sizes
            // must match at the end.
            if (f->IsList()) {
                f->Resize(b.get(), 0);
                for (size_t i = 0; i < f->ListSize(a.get()); ++i) {
                    std::string text = f->Format(a.get(), i), error;
                    EXPECT_TRUE(f->Parse(b.get(), text, &error)) << text << ": " << error;
                    EXPECT_EQ(f->Format(b.get(), i), text);
                }
                EXPECT_EQ(f->ListSize(b.get()), f->ListSize(a.get()));
            } else {
                std::string text = f->Format(a.get()), error;
                EXPECT_TRUE(f->Parse(b.get(), text, &error)) << "default \"" << text << "\": " << error;
                EXPECT_EQ(f->Format(b.get()), text);
            }
        }
    }
}

// Extended must add exactly one field to those of Sample, and Inheriting none, while fields of the
// base can still be found by name.
TEST(ComponentRegistry, FieldTablesInheritAndReportBadDeclarations) {
    const auto* sample = ComponentRegistry::Find("Sample");
    const auto* extended = ComponentRegistry::Find("Extended");
    const auto* inheriting = ComponentRegistry::Find("Inheriting");
    ASSERT_TRUE(sample && extended && inheriting);
    EXPECT_EQ(extended->Fields().All().size(), sample->Fields().All().size() + 1);
    EXPECT_EQ(inheriting->Fields().All().size(), sample->Fields().All().size());
    EXPECT_NE(inheriting->Fields().Find("m_Count"), nullptr);

    engine::FieldList list;
    // The table writes into list, so the result of each declaration below can be read from there.
    engine::FieldTable<Sample> table(list);
    ENGINE_FIELD(table, m_Count);
    // Refused for its name alone, although it points to a different member. "enabled" is refused
    // too, being an attribute that components already have in files, and so is "1bad", since an
    // XML name cannot start with a digit. That leaves one field and three errors.
    table.Add("m_Count", &Sample::m_Speed);
    table.Add("enabled", &Sample::m_Flag);
    table.Add("1bad", &Sample::m_Label);
    EXPECT_EQ(list.All().size(), 1u);
    EXPECT_EQ(list.Errors().size(), 3u);
}

TEST(FieldCodec, TextForms) {
    using engine::FieldCodec;
    std::string error;
    engine::Vector2 v2;
    // Spaces around the numbers and a comma between them are both accepted.
    EXPECT_TRUE(FieldCodec<engine::Vector2>::Parse("  1.5 ,-2 ", v2, &error));
    EXPECT_EQ(v2, engine::Vector2(1.5f, -2));
    engine::Vector3 v3;
    // Two numbers are enough for a Vector3 and leave z at 0, but one or four are refused.
    EXPECT_TRUE(FieldCodec<engine::Vector3>::Parse("1 2", v3, &error));
    EXPECT_EQ(v3, engine::Vector3(1, 2, 0));
    EXPECT_FALSE(FieldCodec<engine::Vector3>::Parse("1", v3, &error));
    EXPECT_FALSE(FieldCodec<engine::Vector3>::Parse("1 2 3 4", v3, &error));
    engine::Vector2Int vi;
    EXPECT_TRUE(FieldCodec<engine::Vector2Int>::Parse("3 -4", vi, &error));
    EXPECT_EQ(vi, (engine::Vector2Int{3, -4}));
    // Whole-number vectors refuse a fraction and do not round it.
    EXPECT_FALSE(FieldCodec<engine::Vector2Int>::Parse("3.5 4", vi, &error));
    engine::Color c;
    // With three numbers alpha becomes 1. Formatting writes all four numbers even when alpha is 1.
    EXPECT_TRUE(FieldCodec<engine::Color>::Parse("1 0.5 0", c, &error));
    EXPECT_EQ(c, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(FieldCodec<engine::Color>::Parse("#00FF00", c, &error));
    EXPECT_EQ(c, engine::Color::green());
    EXPECT_EQ(FieldCodec<engine::Color>::Format(engine::Color{0.25f, 0, 1, 1}), "0.25 0 1 1");
    Mood m = Mood::Calm;
    EXPECT_TRUE(FieldCodec<Mood>::Parse(" Asleep ", m, &error));
    EXPECT_EQ(m, Mood::Asleep);
    // The unnamed number must also survive being written, so Format falls back to "7".
    EXPECT_TRUE(FieldCodec<Mood>::Parse("7", m, &error)) << "a number without a name is kept";
    EXPECT_EQ(FieldCodec<Mood>::Format(m), "7");
    EXPECT_EQ(FieldCodec<Mood>::Format(Mood::Angry), "Angry");
    // No value names are declared for this enum, so only its number can be read: 1 gives B, while
    // the text "B" fails.
    enum class Bare { A, B };
    Bare bare = Bare::A;
    EXPECT_TRUE(FieldCodec<Bare>::Parse("1", bare, &error));
    EXPECT_EQ(bare, Bare::B);
    EXPECT_FALSE(FieldCodec<Bare>::Parse("B", bare, &error)) << "an enum without names takes numbers";
}

// Without an error argument the reason is logged instead, as with engine::Files.
TEST(FieldCodec, ReasonIsLoggedWhenNoErrorIsGiven) {
    // Created before the failing calls, so that it receives what they log.
    engine::MemoryLogSink log;
    engine::Vector2 v2;
    EXPECT_FALSE(engine::FieldCodec<engine::Vector2>::Parse("1", v2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"1\" is not a Vector2"));
    engine::ObjectTree tree;
    EXPECT_FALSE(engine::ObjectFormat::LoadString("<Scene><Nope/></Scene>", "bad.xml", tree));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.xml:1: unknown element <Nope>"));
    // Two failed calls give exactly two errors, so a failed load is logged once and not again at
    // an outer level.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// Every template and scene the game ships loads without an error.
TEST(ShippedContent, EveryTemplateAndSceneLoads) {
    // An empty path brings back the default root. This test needs the game's own data, not fixture
    // folders that another test may have set.
    engine::DataRoots::SetSourceRoot("");
    engine::DataRoots::SetGeneratedRoot("");
    engine::DataRoots::ClearBundleRoots();
    test::TestApp app;
    // Created after the app, so messages from the app's start do not count in the check at the
    // end.
    engine::MemoryLogSink log;
    // Other XML under Resources/ (controllers, atlases...) is not in the object format.
    for (const std::string& rel : engine::DataRoots::ListFiles("Resources")) {
        if (!rel.ends_with(".xml")) continue;
        SCOPED_TRACE(rel);
        // The extension list is empty because rel already ends in .xml.
        auto path = engine::DataRoots::Resolve(rel, {});
        ASSERT_TRUE(path.has_value());
        engine::XmlDocument doc;
        engine::SourceError error;
        // The document element is read only after a successful load, so the order of the two
        // conditions matters. A file that does not parse as XML is passed over here as well.
        if (!doc.LoadFile(*path, error) || std::string_view(doc.DocumentElement().name()) != "Template")
            continue;
        // Cuts "Resources/" (10 characters) from the front and ".xml" (4) from the end, which
        // makes 14 in all. "Resources/Prefabs/Guard.xml" has 27 characters, so 13 remain:
        // "Prefabs/Guard".
        std::string resourcePath = rel.substr(10, rel.size() - 14);
        EXPECT_NE(engine::Resources::Load<engine::Template>(resourcePath), nullptr);
    }
    // Scenes have no filter on the root element: each .xml file in this folder must load.
    for (const std::string& rel : engine::DataRoots::ListFiles("Scenes")) {
        if (!rel.ends_with(".xml")) continue;
        SCOPED_TRACE(rel);
        auto path = engine::DataRoots::Resolve(rel, {});
        ASSERT_TRUE(path.has_value());
        engine::ObjectTree tree;
        std::string error;
        EXPECT_TRUE(engine::ObjectFormat::LoadFile(*path, tree, &error)) << error;
    }
    // A load can succeed and still log a problem, such as a missing resource in a record, so any
    // message from Warning upwards fails the test.
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.level >= engine::LogLevel::Warning) ADD_FAILURE() << e.message;
    }
    // The cache outlives this test, so it is emptied to keep later tests from being handed the
    // game's resources.
    engine::Resources::UnloadAll();
}

}  // namespace
