// Records in the object format: plain data classes held by value, alone or in lists, nested.
#include <gtest/gtest.h>

#include "FixtureRoots.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectFormat.h"

namespace records_test {

// Used both as a single record (Trip::m_Home) and as a list element (Trip::m_Stops), so nesting is
// tested in both forms. It is a plain struct with no engine base class; its field table is what
// makes it a record.
struct Stop {
    std::string m_Place;
    engine::Vector2 m_At;
    static void DescribeFields(engine::FieldTable<Stop>& f) {
        ENGINE_FIELD(f, m_Place);
        ENGINE_FIELD(f, m_At);
    }
};

// Holds one field of each sort a record may have: plain values, a list of values, a list of
// records, a nested record and a resource pointer.
struct Trip {
    static constexpr const char* kRecordName = "Trip";
    // The initial values here and on m_Days are what an empty <Item/> must produce, and
    // ReadAndCopiedByValue checks for both. Changing them means changing that test.
    std::string m_Name = "unnamed";
    int m_Days = 1;
    std::vector<int> m_Seats;
    std::vector<Stop> m_Stops;
    Stop m_Home;
    // Written in a file as a resource path such as Texts/Notes. It stays null when that resource
    // cannot be loaded.
    engine::TextAsset* m_Notes = nullptr;
    static void DescribeFields(engine::FieldTable<Trip>& f) {
        ENGINE_FIELD(f, m_Name);
        ENGINE_FIELD(f, m_Days);
        ENGINE_FIELD(f, m_Seats);
        ENGINE_FIELD(f, m_Stops);
        ENGINE_FIELD(f, m_Home);
        ENGINE_FIELD(f, m_Notes);
    }
};

// Holds the same record type directly and in a list, because the two are written differently:
// m_Main takes its fields on its own element, while m_Trips has one <Item> for each record.
class TripPlanner : public engine::Component {
public:
    int m_Budget = 0;
    Trip m_Main;
    std::vector<Trip> m_Trips;
    static void DescribeFields(engine::FieldTable<TripPlanner>& f) {
        ENGINE_FIELD(f, m_Budget);
        ENGINE_FIELD(f, m_Main);
        ENGINE_FIELD(f, m_Trips);
    }
};

}  // namespace records_test

using records_test::TripPlanner;
// The using declaration above lets the class be registered without its namespace, which matches
// the plain <TripPlanner> element in the test files.
ENGINE_REGISTER_COMPONENT(TripPlanner)

namespace {
using engine::ObjectFormat;
using engine::ObjectTree;

// Derives from FixtureRoots so that resource paths inside records, such as Texts/Notes, are looked
// up in the fixture folders and not in the game's data.
class RecordFields : public FixtureRoots {
protected:
    // Returns null if the text does not load, and also if no root comes out or the root has no
    // TripPlanner. Only the first case fills error, so a null result with an empty error points to
    // instantiation.
    TripPlanner* Load(const std::string& body, std::string* error = nullptr) {
        ObjectTree tree;
        std::string why;
        const std::string text = "<Template><Object name=\"P\">" + body + "</Object></Template>";
        if (!ObjectFormat::LoadString(text, "trips.xml", tree, &why)) {
            if (error) *error = why;
            return nullptr;
        }
        auto roots = engine::InstantiateTree(tree, {}, true);
        return roots.empty() ? nullptr : roots.front()->GetComponent<TripPlanner>();
    }
};

// The second <Item/> is left empty on purpose, to show that fields not given keep the record's
// defaults.
TEST_F(RecordFields, ReadAndCopiedByValue) {
    TripPlanner* p = Load(R"(<TripPlanner m_Budget="5">
        <m_Main m_Name="Coast" m_Days="3" m_Notes="Texts/Notes">
          <m_Home m_Place="Cell" m_At="1 2"/>
          <m_Seats><Item value="4"/><Item value="7"/></m_Seats>
        </m_Main>
        <m_Trips>
          <Item m_Name="A"><m_Stops><Item m_Place="Yard"/><Item m_Place="Gym" m_At="3 4"/></m_Stops></Item>
          <Item/>
        </m_Trips>
      </TripPlanner>)");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_Budget, 5);
    EXPECT_EQ(p->m_Main.m_Name, "Coast");
    EXPECT_EQ(p->m_Main.m_Days, 3);
    EXPECT_EQ(p->m_Main.m_Home.m_Place, "Cell");
    EXPECT_EQ(p->m_Main.m_Home.m_At, engine::Vector2(1, 2));
    EXPECT_EQ(p->m_Main.m_Seats, (std::vector<int>{4, 7}));
    ASSERT_NE(p->m_Main.m_Notes, nullptr);
    // The size checks use ASSERT because the lines after them index into the vectors.
    ASSERT_EQ(p->m_Trips.size(), 2u);
    EXPECT_EQ(p->m_Trips[0].m_Name, "A");
    ASSERT_EQ(p->m_Trips[0].m_Stops.size(), 2u);
    EXPECT_EQ(p->m_Trips[0].m_Stops[1].m_Place, "Gym");
    EXPECT_EQ(p->m_Trips[0].m_Stops[1].m_At, engine::Vector2(3, 4));
    EXPECT_EQ(p->m_Trips[1].m_Name, "unnamed") << "defaults of the record's constructor";
    EXPECT_EQ(p->m_Trips[1].m_Days, 1);

    // The original is changed only after the copy is made. If the two shared their list, the
    // copy's first name would read "changed" as well.
    TripPlanner* copy = engine::Instantiate(p);
    ASSERT_NE(copy, nullptr);
    p->m_Trips[0].m_Name = "changed";
    EXPECT_EQ(copy->m_Trips[0].m_Name, "A") << "records are copied by value";
    EXPECT_EQ(copy->m_Main.m_Seats, (std::vector<int>{4, 7}));
}

TEST_F(RecordFields, ErrorsNameTheLine) {
    struct Case {
        const char* body;
        const char* expect;
    };
    // Records and lists must be child elements and plain values must be attributes, and the rows
    // break this in both directions. In a list of records an <Item> takes the record's own fields,
    // so value is an unknown field there, unlike in a list of numbers. The element must be <Item>
    // even though Trip has a kRecordName.
    const Case cases[] = {
        {"<TripPlanner m_Main=\"x\"/>", "field \"m_Main\" of <TripPlanner> is a record"},
        {"<TripPlanner><m_Main m_Nmae=\"x\"/></TripPlanner>", "unknown field \"m_Nmae\" in <m_Main>"},
        {"<TripPlanner><m_Main m_Home=\"x\"/></TripPlanner>", "field \"m_Home\" in <m_Main> is a record"},
        {"<TripPlanner><m_Main m_Seats=\"1\"/></TripPlanner>", "field \"m_Seats\" in <m_Main> is a list"},
        {"<TripPlanner><m_Main><m_Days/></m_Main></TripPlanner>",
         "field \"m_Days\" in <m_Main> is not a list"},
        {"<TripPlanner><m_Main m_Days=\"many\"/></TripPlanner>", "field \"m_Days\" (int)"},
        {"<TripPlanner><m_Main><m_Home/><m_Home/></m_Main></TripPlanner>", "field \"m_Home\" is given twice"},
        {"<TripPlanner><m_Main/><m_Main/></TripPlanner>", "field \"m_Main\" is given twice"},
        {"<TripPlanner><m_Trips><Item value=\"1\"/></m_Trips></TripPlanner>",
         "unknown field \"value\" in <Item>"},
        {"<TripPlanner><m_Trips><Trip/></m_Trips></TripPlanner>",
         "unknown element <Trip> in list \"m_Trips\""},
        {"<TripPlanner><m_Trips><Item>text</Item></m_Trips></TripPlanner>", "unexpected text inside <Item>"},
    };
    // The checks use EXPECT, so one failing row does not hide the rows after it, and the trace
    // shows which body was being loaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string error;
        EXPECT_EQ(Load(c.body, &error), nullptr);
        EXPECT_NE(error.find("trips.xml:1: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

// A missing resource is not a format error: the load succeeds, the pointer stays null and m_Days,
// written after it, is still read. The sink has to exist before Load to catch the message.
TEST_F(RecordFields, AMissingResourceInARecordIsLoggedAndLeftEmpty) {
    engine::MemoryLogSink log;
    TripPlanner* p = Load("<TripPlanner><m_Main m_Notes=\"Texts/Nothing\" m_Days=\"2\"/></TripPlanner>");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_Main.m_Notes, nullptr);
    EXPECT_EQ(p->m_Main.m_Days, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "trips.xml:1: field \"m_Notes\""));
}

}  // namespace
