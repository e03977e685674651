// cellbreak-tool save dump: both save formats printed readably, bad files and usage refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestApp.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ToolResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the tool from the build folder (the tests' working directory).
ToolResult RunSaveTool(const std::string& args) {
    const std::string base = testing::TempDir() + "/save_tool_" + std::to_string(getpid());
    const std::string cmd = "./cellbreak-tool save " + args + " >'" + base + ".out' 2>'" + base + ".err'";
    const int status = std::system(cmd.c_str());
    ToolResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(base + ".out"), Slurp(base + ".err")};
    std::filesystem::remove(base + ".out");
    std::filesystem::remove(base + ".err");
    return r;
}

class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists("cellbreak-tool"))
            << "cellbreak-tool is not built next to the tests";
    }
    // Prints the save with its folder masked, so the dump does not depend on the checkout.
    static ToolResult Dump(const std::string& name) {
        ToolResult r = RunSaveTool("dump '" + test::FixturePath("saves/" + name) + "'");
        const std::string folder = test::FixturePath("saves/");
        for (size_t at = r.out.find(folder); at != std::string::npos; at = r.out.find(folder))
            r.out.replace(at, folder.size(), "<saves>/");
        return r;
    }
};

TEST_F(SaveTool, DumpsATypedTextSaveUnscrambled) {
    ToolResult r = Dump("round_trip.bjsn");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Slurp(test::FixturePath("saves/round_trip.bjsn.dump")));
}

TEST_F(SaveTool, DumpsAnXmlSave) {
    ToolResult r = Dump("round_trip.xml");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Slurp(test::FixturePath("saves/round_trip.xml.dump")));
}

TEST_F(SaveTool, ReadsAnUnscrambledTypedTextToo) {
    ToolResult r = Dump("round_trip.bjsn.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "typed-text save (not scrambled) <saves>/round_trip.bjsn.txt");
}

TEST_F(SaveTool, RefusesWhatIsNoSave) {
    ToolResult r = RunSaveTool("dump '" + test::FixturePath("saves/round_trip.bjsn.dump") + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is no save"), std::string::npos) << r.err;
    r = RunSaveTool("dump /nonexistent/save.bjsn");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
    EXPECT_EQ(RunSaveTool("print x").code, 2);
    EXPECT_EQ(RunSaveTool("dump").code, 2);
}

}  // namespace
