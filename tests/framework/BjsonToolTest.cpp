// cellbreak-tool bjson: output, error reports and exit codes of the built tool.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestApp.h"
#include "ToolRun.h"

namespace {

using test::ReadFile;
using test::RunTool;
using test::ToolRun;

// Runs the built tool with a command line and compares exit code, standard output and standard
// error with files under bjson/. SetUp first looks for the binary in the working directory, so a
// missing build is reported as such before any comparison. The codes checked are 0 for converted
// input, 1 for input that cannot be used and 2 for wrong arguments.
class BjsonTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists("cellbreak-tool"))
            << "cellbreak-tool is not built next to the tests (working directory "
            << std::filesystem::current_path() << ")";
    }
    // The single quotes keep a path with spaces together as one argument; the path itself must not
    // hold a single quote.
    static std::string Fixture(const std::string& name) {
        return "'" + test::FixturePath("bjson/" + name) + "'";
    }
};

TEST_F(BjsonTool, PrintGivesTheOneLineForm) {
    ToolRun r = RunTool("bjson print " + Fixture("sample.bjsn"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(test::FixturePath("bjson/sample.print")));
    EXPECT_EQ(r.err, "");
}

TEST_F(BjsonTool, PrintReadsStandardInput) {
    ToolRun r = RunTool("bjson print - <" + Fixture("sample.bjsn"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(test::FixturePath("bjson/sample.print")));
}

TEST_F(BjsonTool, PrintedFormReadsBackUnchanged) {
    // The expected output serves as the input too, so print must accept its own text form and add
    // or drop nothing.
    ToolRun r = RunTool("bjson print " + Fixture("sample.print"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(test::FixturePath("bjson/sample.print")));
}

TEST_F(BjsonTool, TreeGivesTheDump) {
    ToolRun r = RunTool("bjson tree " + Fixture("sample.bjsn"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(test::FixturePath("bjson/sample.tree")));
}

TEST_F(BjsonTool, ParseErrorPrintsTheReport) {
    for (const char* mode : {"print", "tree"}) {
        // Both modes must give the same report and leave standard output empty, so a caller never
        // takes part of a broken file for a result.
        ToolRun r = RunTool(std::string("bjson ") + mode + " " + Fixture("truncated.bjsn"));
        EXPECT_EQ(r.code, 1) << mode;
        EXPECT_EQ(r.out, "") << mode;
        EXPECT_EQ(r.err, ReadFile(test::FixturePath("bjson/truncated.report"))) << mode;
    }
}

TEST_F(BjsonTool, NoSingleObjectAndUnreadableFiles) {
    // Empty input fails on the object count, not on parsing.
    ToolRun r = RunTool("bjson print - </dev/null");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("holds 0 top-level objects"), std::string::npos) << r.err;
    r = RunTool("bjson print " + Fixture("no_such_file.bjsn"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
}

TEST_F(BjsonTool, BadUsage) {
    // In order: no mode, no file, an unknown mode, one file too many.
    for (const char* args : {"bjson", "bjson print", "bjson dump x", "bjson print a b"}) {
        ToolRun r = RunTool(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.err, "usage: cellbreak-tool bjson print|tree FILE|-\n") << args;
    }
}

}  // namespace
