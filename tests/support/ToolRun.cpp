// Files and programs for tests.
#include "ToolRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestApp.h"
#include "engine/core/Files.h"

namespace test {

// Reads whole files, compares output with golden files and runs built programs through the shell.
// RunTool goes through RunProgram, which sends stdout and stderr to two temporary files, reads
// them back with ReadFile and removes them. ExpectGolden reports through test failures and returns
// nothing to its caller.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ExpectGolden(const std::string& fixture, const std::string& actual) {
    const std::string path = FixturePath(fixture);
    // Only the exact value "1" rewrites; with "0" the comparison still runs.
    if (const char* update = std::getenv("CELLBREAK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(engine::Files::WriteText(path, actual));
        return;
    }
    std::string expected;
    std::string error;
    const bool have = engine::Files::ReadText(path, expected, &error);
    if (have && expected == actual) {
        // A match clears the .actual file that an earlier mismatch may have left.
        engine::Files::Delete(path + ".actual");
        return;
    }
    engine::Files::WriteText(path + ".actual", actual);
    ADD_FAILURE() << "the output differs from the golden file " << path << (have ? "" : " (" + error + ")")
                  << "; the actual bytes are in " << path
                  << ".actual (CELLBREAK_UPDATE_GOLDEN=1 rewrites it)";
}

ToolRun RunProgram(const std::string& given) {
    // The game's runs from the tests check other things than the hints, unless they ask for them.
    std::string commandLine = given;
    // The space after "cellbreak" keeps "cellbreak-tool" out. The insertion point 9 is the length
    // of "cellbreak": "cellbreak --map X" becomes "cellbreak --hints off --map X".
    if (commandLine.rfind("cellbreak ", 0) == 0 && commandLine.find("--hints") == std::string::npos)
        commandLine.insert(9, " --hints off");
    // ctest runs the cases as parallel processes: one pair of files per process and run.
    static std::atomic<int> runs{0};
    const std::string base =
        testing::TempDir() + "/program_" + std::to_string(getpid()) + "_" + std::to_string(runs.fetch_add(1));
    const std::string out = base + ".out";
    const std::string err = base + ".err";
    const std::string cmd = "./" + commandLine + " >'" + out + "' 2>'" + err + "'";
    ToolRun r;
    const int status = std::system(cmd.c_str());
    // A program the shell cannot find still counts as a normal exit, with the shell's code 127; -1
    // is left for endings such as a signal.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

ToolRun RunTool(const std::string& args) {
    return RunProgram("cellbreak-tool " + args);
}

}  // namespace test
