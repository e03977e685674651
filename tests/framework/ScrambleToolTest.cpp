// cellbreak-tool scramble and profile: files through the built tool, and its errors.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "framework/Encryption.h"

namespace {
using engine::Files;

// Drives the tool through the shell and compares its files and output with what the Encryption
// code linked into the test gives for the same data. Tool sends both output streams to files in
// the test's scratch folder and reads them back once the command has ended. Input files are
// written there first, and Q quotes their paths for the command line.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

class ScrambleTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists("cellbreak-tool"))
            << "cellbreak-tool is not built next to the tests (working directory "
            << std::filesystem::current_path() << ")";
    }
    // The environment text goes in front of the command, so the shell sets it for that one run.
    // The arguments are passed as they are, which lets a test add its own input redirection.
    ToolRun Tool(const std::string& args, const std::string& env = "") {
        const std::string out = m_Dir / "stdout";
        const std::string err = m_Dir / "stderr";
        const std::string cmd = env + " ./cellbreak-tool " + args + " >'" + out + "' 2>'" + err + "'";
        ToolRun r;
        const int status = std::system(cmd.c_str());
        // The code stays -1 when the shell did not exit normally, a value no expected result uses.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        Files::ReadText(out, r.out);
        Files::ReadText(err, r.err);
        return r;
    }
    std::string Q(const std::string& name) const { return "'" + (m_Dir / name) + "'"; }
    std::string Read(const std::string& name) const {
        std::string s;
        Files::ReadText(m_Dir / name, s);
        return s;
    }

    // Each test gets a new fixture object and so its own folder.
    test::ScratchFolder m_Dir;
};

TEST_F(ScrambleTool, EncryptAndDecryptMatchTheGame) {
    const std::string text = "<ExtendedSave>\n  <A>1</A>\n</ExtendedSave>\n";
    ASSERT_TRUE(Files::WriteText(m_Dir / "plain.xml", text));
    ToolRun r = Tool("scramble encrypt " + Q("plain.xml") + " " + Q("scrambled"));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<uint8_t> expected = Encryption::EncryptData(text);
    EXPECT_EQ(Read("scrambled"), std::string(expected.begin(), expected.end()));
    // A dash as the output name prints to standard output.
    r = Tool("scramble decrypt " + Q("scrambled") + " -");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, text);
}

TEST_F(ScrambleTool, XorTwiceGivesTheMapBack) {
    const std::string map = "<map><properties/></map>";
    ASSERT_TRUE(Files::WriteText(m_Dir / "map.tmx", map));
    ASSERT_EQ(Tool("scramble xor " + Q("map.tmx") + " " + Q("map_E.tmx")).code, 0);
    EXPECT_EQ(Read("map_E.tmx"), Encryption::XOR(map));
    // Here both names are dashes: the map comes in through the shell's redirection and goes out on
    // standard output.
    ToolRun r = Tool("scramble xor - -  < " + Q("map_E.tmx"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, map);
}

TEST_F(ScrambleTool, ProfileDump) {
    const std::string text = "<ExtendedSave>\n  <MusicVolume>0.5</MusicVolume>\n</ExtendedSave>\n";
    std::vector<uint8_t> bytes = Encryption::EncryptData(text);
    ASSERT_TRUE(Files::CreateFolders(m_Dir / "home/cellbreak"));
    ASSERT_TRUE(Files::WriteBytes(m_Dir / "home/cellbreak/ExtendedSave.xml", bytes));
    ToolRun r = Tool("profile dump " + Q("home/cellbreak/ExtendedSave.xml"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, text);
    // With no file named, the tool looks for cellbreak/ExtendedSave.xml under XDG_DATA_HOME, which
    // is where the bytes were written above.
    r = Tool("profile dump", "XDG_DATA_HOME=" + Q("home"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, text) << "the default file is the profile in the data folder";
}

TEST_F(ScrambleTool, Errors) {
    ASSERT_TRUE(Files::WriteText(m_Dir / "plain.xml", "<ExtendedSave/>"));
    struct Case {
        std::string args;
        int code;
        const char* err;
    };
    // Code 2 is for a command line that makes no sense, 1 for a file that cannot be used. The
    // plain.xml case exists and is good XML, but it is not scrambled, so it is refused as a
    // profile.
    const Case cases[] = {
        {"scramble", 2, "usage"},
        {"scramble rot13 a b", 2, "usage"},
        {"scramble encrypt " + Q("missing") + " -", 1, "missing"},
        {"profile", 2, "usage"},
        {"profile dump " + Q("missing"), 1, "missing"},
        {"profile dump " + Q("plain.xml"), 1, "not a readable profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = Tool(c.args);
        EXPECT_EQ(r.code, c.code);
        // For the absent files the text looked for is the file's name, so the error has to say
        // which file it was.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Errors leave standard output empty, so a redirected result never holds an error text.
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
