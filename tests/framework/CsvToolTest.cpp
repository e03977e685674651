// cellbreak-tool csv check: the shipped tables are clean and hold every key the game uses; broken
// tables and missing keys are reported one line each.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"

namespace {
using engine::Files;

// The code stays -1 until a run has ended normally, a value that none of the exit codes expected
// below (0, 1 and 2) can match.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
    // Splits standard output only. The newline that ends the last line adds no empty entry, and
    // empty output gives an empty list, so a test can compare the whole list with the lines it
    // expects.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

class CsvTool : public ::testing::Test {
protected:
    // The path is relative, so the tests must run from the folder that holds the tool. A fatal
    // failure here makes gtest skip the test body, which gives one clear message instead of a row
    // of wrong exit codes.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists("cellbreak-tool"))
            << "cellbreak-tool is not built next to the tests (working directory "
            << std::filesystem::current_path() << ")";
    }
    // The arguments go into a shell command as they stand, so callers must wrap paths in Q(). Both
    // output streams go to files in the scratch folder, which the next run overwrites; a result
    // must therefore be read before Tool() is called again, as is done here.
    ToolRun Tool(const std::string& args) {
        const std::string out = m_Dir / "stdout";
        const std::string err = m_Dir / "stderr";
        const std::string cmd = "./cellbreak-tool csv " + args + " >'" + out + "' 2>'" + err + "'";
        ToolRun r;
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 comes back
        // as 256. WEXITSTATUS has a meaning only after WIFEXITED has said yes.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        Files::ReadText(out, r.out);
        Files::ReadText(err, r.err);
        return r;
    }
    // Single quotes keep spaces and other shell characters in one argument. The path itself must
    // not contain a single quote.
    static std::string Q(const std::string& path) { return "'" + path + "'"; }
    // The name may hold folders, as "scan/Code.cpp" does; they are made first. The full path is
    // returned because the tool's messages begin with it.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = m_Dir / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(Files::WriteText(path, text));
        return path;
    }
    static std::string Shipped(const std::string& name) {
        return test::DataPath("Resources/UI/" + name + ".csv");
    }

    test::ScratchFolder m_Dir;
};

// The check CI relies on: a key used in src/ or data/ but missing from the tables fails here.
TEST_F(CsvTool, ShippedTablesHoldEveryKeyTheGameUses) {
    const std::string scan = " --scan " + Q(test::DataPath("../src")) + " --scan " + Q(test::DataPath(""));
    ToolRun r =
        Tool("check" + scan + " " + Q(Shipped("LocalizationNew")) + " " + Q(Shipped("Vezarareze2Upsell")));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    r = Tool("check" + scan + " " + Q(Shipped("LocalizationAmazonTV")) + " " +
             Q(Shipped("Vezarareze2Upsell")));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // No --scan is given here, so this run covers the tool's own choice of folders.
    r = Tool("check " + Q(Shipped("LocalizationNew")) + " " + Q(Shipped("Vezarareze2Upsell")));
    EXPECT_EQ(r.code, 0) << "the default scan is the source tree's src/ and data/\n" << r.out << r.err;
}

TEST_F(CsvTool, ReportsMalformedRowsAndMissingKeysOneLineEach) {
    // Reported line numbers count from 1 and include the header: "Q,short key" is the sixth line
    // of the text and is expected as ":6:".
    const std::string table = Write("table.csv",
                                    "KEY,English,Elvish\n"
                                    "Text.Good,Good,\n"
                                    "Text.Tip1,One,\n"
                                    "Text.Tip2,Two,\n"
                                    "Text.Rank0,Zero,\n"
                                    "Q,short key\n"
                                    "Text.Lonely\n"
                                    "Text.Long,a,b,c\n"
                                    "Text.Good,again,\n"
                                    "Text.NoEnglish,,traduit\n"
                                    "Text.Open,\"never closed\n");
    // The first five lines must pass. "Text.Tip" is in no row but is the stem of Text.Tip1 and
    // Text.Tip2, and "Text.Item." ends in a dot, so it counts as the start of a longer key.
    // Text.Tip3 is reported although its stem has other variants. The last string holds a space
    // and is not taken for a key.
    Write("scan/Code.cpp",
          "auto a = Get(\"Text.Good\");\n"
          "auto b = Get(\"Text.Tip2\");     // a variant\n"
          "auto c = Get(\"Text.Tip\");      // a stem\n"
          "auto d = Get(\"Text.Rank0\");    // an exact key ending in a digit\n"
          "auto e = Get(\"Text.Item.\" + name);  // a prefix\n"
          "auto f = Get(\"Text.Missing\");\n"
          "auto g = Get(\"Text.Tip3\");\n"
          "auto h = Get(\"Text.With space\");\n");
    Write("scan/Scene.xml",
          "<SetTextByMap m_textKey=\"Text.PerMap\" m_textKeyTouch = \"Text.PerMapTouch\" />\n"
          "<UILocalize key=\"Names.Missing\" />\n");
    // A .csv file inside a scanned folder is not searched for keys, so this name must not turn up
    // in the output.
    Write("scan/Notes.csv", "\"Text.NotScanned\"\n");
    const ToolRun r = Tool("check --scan " + Q(m_Dir / "scan") + " " + Q(table));
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    const std::vector<std::string> expected = {
        table + ":1: unknown language \"Elvish\"",
        table + ":6: key \"Q\" is shorter than two characters: row left out",
        table + ":7: a row with only one cell is left out",
        table + ":8: key \"Text.Long\": 4 cells, the header has 3 (a comma outside quotes?)",
        table + ":9: key \"Text.Good\" is written twice: the later row is only reachable as a variant",
        table + ":10: key \"Text.NoEnglish\" has no English text",
        table + ":11: a quote opened in this row is never closed: the rest of the table is one cell",
        (m_Dir / "scan/Scene.xml") + ":2: key \"Names.Missing\" is in no table",
        (m_Dir / "scan/Code.cpp") + ":6: key \"Text.Missing\" is in no table",
        (m_Dir / "scan/Code.cpp") + ":7: key \"Text.Tip3\" is in no table",
    };
    // Comparing whole lists also pins the order, table rows before missing keys, and fails on any
    // extra line.
    EXPECT_EQ(r.Lines(), expected) << r.out;
}

TEST_F(CsvTool, RowsOnlyAndTableSets) {
    const std::string a = Write("a.csv", "KEY,English,French\nText.A,A,\n");
    // The same two languages as in the first table, in another order: that alone counts as a
    // difference. The empty French cell is no finding.
    const std::string b = Write("b.csv", "KEY,French,English\nText.B,,B\n");
    const std::string notTable = Write("c.csv", "no header cells\n");
    // One key is in the first table and one in the second. Neither is reported, because a key has
    // to be in only one of the tables given.
    Write("scan/Code.cpp", "Get(\"Text.A\"); Get(\"Text.B\");\n");
    ToolRun r = Tool("check --scan " + Q(m_Dir / "scan") + " " + Q(a) + " " + Q(b));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{b + ":1: the languages differ from those of " + a}))
        << r.out;
    r = Tool("check --no-keys " + Q(a));
    EXPECT_EQ(r.code, 0) << r.out;
    r = Tool("check --no-keys " + Q(notTable));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.Lines().size(), 1u) << r.out;
    // A table that cannot be found ends with 1, like a bad table; a scan folder that cannot be
    // found ends with 2, as the next test shows.
    r = Tool("check --no-keys " + Q(m_Dir / "absent.csv"));
    EXPECT_EQ(r.code, 1);
}

TEST_F(CsvTool, BadUsageExitsWithTwo) {
    EXPECT_EQ(Tool("").code, 2);
    EXPECT_EQ(Tool("check").code, 2);
    EXPECT_EQ(Tool("check --scan").code, 2);
    EXPECT_EQ(Tool("check --frobnicate x.csv").code, 2);
    EXPECT_EQ(Tool("verify x.csv").code, 2);
    EXPECT_EQ(Tool("check --scan " + Q(m_Dir / "no such folder") + " x.csv").code, 2);
}

}  // namespace
