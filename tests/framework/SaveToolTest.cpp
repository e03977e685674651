// cellbreak-tool save dump: both save formats printed readably, bad files and usage refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestApp.h"
#include "ToolRun.h"

namespace {

using test::ReadFile;
using test::ToolRun;

// Runs the built tool as a separate program and judges it by exit code, printed output and error
// text. Good saves are compared with stored dumps, after Dump has masked the fixture folder in the
// output. The other tests feed it wrong files, wrong arguments and generated saves of great depth,
// the last through TempFile objects that must outlive the run.
ToolRun RunSaveTool(const std::string& args) {
    return test::RunTool("save " + args);
}

// A file of the test's own under the temporary folder, removed with the object.
struct TempFile {
    // The process id in the name keeps test programs running at the same time from sharing a file.
    explicit TempFile(const std::string& name, const std::string& text)
        : path(testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the tool opens the file.
        std::ofstream(path, std::ios::binary) << text;
    }
    ~TempFile() { std::filesystem::remove(path); }
    std::string path;
};

class SaveTool : public ::testing::Test {
protected:
    // The path is relative, so the tests must run in the folder that holds the tool. A failed
    // assertion here skips the test body.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists("cellbreak-tool"))
            << "cellbreak-tool is not built next to the tests";
    }
    // Prints the save with its folder masked, so the dump does not depend on the checkout.
    static ToolRun Dump(const std::string& name) {
        ToolRun r = RunSaveTool("dump '" + test::FixturePath("saves/" + name) + "'");
        const std::string folder = test::FixturePath("saves/");
        // Each search starts again at the front. The loop ends because the replacement text does
        // not contain the folder's path.
        for (size_t at = r.out.find(folder); at != std::string::npos; at = r.out.find(folder))
            r.out.replace(at, folder.size(), "<saves>/");
        return r;
    }
};

TEST_F(SaveTool, DumpsATypedTextSaveUnscrambled) {
    ToolRun r = Dump("round_trip.bjsn");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(test::FixturePath("saves/round_trip.bjsn.dump")));
}

TEST_F(SaveTool, DumpsAnXmlSave) {
    ToolRun r = Dump("round_trip.xml");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(test::FixturePath("saves/round_trip.xml.dump")));
}

TEST_F(SaveTool, ReadsAnUnscrambledTypedTextToo) {
    ToolRun r = Dump("round_trip.bjsn.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    // Just the first line is compared, the one that names the format and the file.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "typed-text save (not scrambled) <saves>/round_trip.bjsn.txt");
}

TEST_F(SaveTool, RefusesWhatIsNoSave) {
    // A dump is a readable file in neither save format, so this fails on its content; the next run
    // fails at opening. Both give exit code 1, and wrong usage gives 2.
    ToolRun r = RunSaveTool("dump '" + test::FixturePath("saves/round_trip.bjsn.dump") + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is no save"), std::string::npos) << r.err;
    r = RunSaveTool("dump /nonexistent/save.bjsn");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
    EXPECT_EQ(RunSaveTool("print x").code, 2);
    EXPECT_EQ(RunSaveTool("dump").code, 2);
}

// Deep saves print in output linear in their size: no recursion, and the indentation stops
// growing at 32 levels, deeper lines carrying their depth instead.
TEST_F(SaveTool, DumpsVeryDeepSavesOfBothFormats) {
    constexpr int kTypedDepth = 15000;
    std::string typed;
    for (int i = 0; i < kTypedDepth; ++i) typed += "N:{";
    typed += "Leaf:I{7}";
    for (int i = 0; i < kTypedDepth; ++i) typed += "}";
    const TempFile typedFile("deep.bjsn.txt", typed);
    ToolRun r = RunSaveTool("dump '" + typedFile.path + "'");
    ASSERT_NE(r.code, -1) << "the tool crashed on a save 15,000 levels deep";
    if (r.code == 0) {
        // At two spaces a level, unbounded indentation would take about 225 million characters for
        // 15,000 levels; the limit here is 1.5 million.
        EXPECT_LT(r.out.size(), 100u * kTypedDepth) << "indentation grows without bound";
        // 64 spaces are 32 levels of two. The outermost N has depth 0, so the leaf inside 15,000
        // of them has depth 15000.
        EXPECT_NE(r.out.find("\n" + std::string(64, ' ') + "[15000] Leaf: Int = 7\n"), std::string::npos);
        EXPECT_NE(r.out.find("\n" + std::string(64, ' ') + "N\n"), std::string::npos) << "level 32";
        EXPECT_NE(r.out.find("\n" + std::string(62, ' ') + "N\n"), std::string::npos) << "level 31";
    } else {
        EXPECT_EQ(r.code, 1) << "a depth the reader refuses is an error, not a crash: " << r.err;
    }

    constexpr int kXmlDepth = 100000;
    std::string xml;
    // A level takes seven bytes, three for the opening tag and four for the closing one.
    xml.reserve(kXmlDepth * 7 + 16);
    for (int i = 0; i < kXmlDepth; ++i) xml += "<a>";
    for (int i = 0; i < kXmlDepth; ++i) xml += "</a>";
    const TempFile xmlFile("deep.xml", xml);
    r = RunSaveTool("dump '" + xmlFile.path + "'");
    ASSERT_NE(r.code, -1) << "the tool crashed on XML 100,000 levels deep";
    if (r.code == 0) {
        EXPECT_LT(r.out.size(), 100u * kXmlDepth) << "indentation grows without bound";
        // The root is level 0, so the innermost of 100,000 elements is 99999.
        EXPECT_NE(r.out.find(std::string(64, ' ') + "[99999] a\n"), std::string::npos);
    }
}

}  // namespace
