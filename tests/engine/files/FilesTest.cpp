// Files: folder resolution (data, config, pictures), whole-file reads and writes, atomic replacement.
#include "engine/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Log.h"

namespace {
using engine::Files;

// Sets an environment variable for the scope of a test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_Old) {
            setenv(m_Name, m_Old->c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

std::string Read(const std::string& path) {
    std::string s;
    EXPECT_TRUE(Files::ReadText(path, s)) << path;
    return s;
}

TEST(Files, DataAndConfigFoldersFollowXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data/");
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(Files::DataFolder(), "/xdg/data/cellbreak");
        EXPECT_EQ(Files::ConfigFolder(), "/xdg/config/cellbreak");
    }
    {
        // A relative XDG value is invalid and ignored.
        ScopedEnv data("XDG_DATA_HOME", "relative/data");
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(Files::DataFolder(), "/home/player/.local/share/cellbreak");
        EXPECT_EQ(Files::ConfigFolder(), "/home/player/.config/cellbreak");
    }
}

TEST(Files, DataFolderOverrideThenApplicationOptionWin) {
    ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
    {
        engine::ApplicationOptions o;
        o.dataDir = "/from/runner";
        engine::Application app(o);
        EXPECT_EQ(Files::DataFolder(), "/from/runner");
        Files::SetDataFolderOverride("/from/test");
        EXPECT_EQ(Files::DataFolder(), "/from/test");
        Files::SetDataFolderOverride("");
    }
    EXPECT_EQ(Files::DataFolder(), "/xdg/data/cellbreak");
}

TEST(Files, PicturesGoToTheOverrideTheRunsDataFolderXdgOrHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv pictures("XDG_PICTURES_DIR", "/xdg/pics/");
        EXPECT_EQ(Files::PicturesFolder(), "/xdg/pics/cellbreak");
    }
    {
        ScopedEnv pictures("XDG_PICTURES_DIR", "relative/pics");
        EXPECT_EQ(Files::PicturesFolder(), "/home/player/Pictures/cellbreak")
            << "a relative value is ignored";
        engine::ApplicationOptions o;
        o.dataDir = "/from/runner";
        engine::Application app(o);
        EXPECT_EQ(Files::PicturesFolder(), "/from/runner/Pictures") << "a run with its own data folder";
        Files::SetPicturesFolderOverride("/from/test");
        EXPECT_EQ(Files::PicturesFolder(), "/from/test");
        Files::SetPicturesFolderOverride("");
    }
}

TEST(Files, BinaryRoundTripAndReadErrors) {
    test::ScratchFolder dir;
    const std::vector<uint8_t> bytes = {0, 1, 255, '\n', '\r', 0, 42};
    ASSERT_TRUE(Files::WriteBytes(dir / "blob.bin", bytes));
    std::vector<uint8_t> back;
    ASSERT_TRUE(Files::ReadBytes(dir / "blob.bin", back));
    EXPECT_EQ(back, bytes);

    ASSERT_TRUE(Files::WriteText(dir / "empty.txt", ""));
    EXPECT_EQ(Read(dir / "empty.txt"), "");

    std::string error, text;
    EXPECT_FALSE(Files::ReadText(dir / "missing.txt", text, &error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    EXPECT_FALSE(Files::ReadText(dir.Path(), text, &error)) << "a folder is not a file";

    engine::MemoryLogSink log;
    EXPECT_FALSE(Files::ReadText(dir / "missing.txt", text));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing.txt"))
        << "without an error string it is logged";
}

TEST(Files, AtomicWriteFailingBeforeRenameKeepsOldContent) {
    test::ScratchFolder dir;
    const std::string save = dir / "save.xml";
    ASSERT_TRUE(Files::WriteText(save, "old content"));

    std::string seen;
    Files::SetWriteFaultHook([&](const std::string& path) {
        seen = path;
        // The new bytes are complete in the temporary file when the hook runs.
        EXPECT_EQ(Read(path + ".tmp"), "new content that never lands");
        return true;
    });
    std::string error;
    bool ok = Files::WriteText(save, "new content that never lands", &error);
    Files::SetWriteFaultHook(nullptr);

    EXPECT_FALSE(ok) << "a failed write must be reported";
    EXPECT_EQ(seen, save);
    EXPECT_NE(error.find("save.xml"), std::string::npos) << error;
    EXPECT_EQ(Read(save), "old content");
    std::vector<engine::FolderEntry> entries;
    ASSERT_TRUE(Files::List(dir.Path(), entries));
    ASSERT_EQ(entries.size(), 1u) << "the temporary file is cleaned up";
    EXPECT_EQ(entries[0].name, "save.xml");

    ASSERT_TRUE(Files::WriteText(save, "new"));
    EXPECT_EQ(Read(save), "new");
}

TEST(Files, WriteIntoMissingFolderOrOverFolderFails) {
    test::ScratchFolder dir;
    std::string error;
    EXPECT_FALSE(Files::WriteText(dir / "no/such/folder/file.txt", "x", &error));
    EXPECT_NE(error.find("file.txt"), std::string::npos) << error;
    ASSERT_TRUE(Files::CreateFolders(dir / "sub"));
    EXPECT_FALSE(Files::WriteText(dir / "sub", "x", &error));
    EXPECT_TRUE(Files::IsFolder(dir / "sub")) << "a folder is never replaced by a file";
}

TEST(Files, FolderOperations) {
    test::ScratchFolder dir;
    ASSERT_TRUE(Files::CreateFolders(dir / "a/b/c"));
    EXPECT_TRUE(Files::CreateFolders(dir / "a/b")) << "an existing folder is fine";
    ASSERT_TRUE(Files::WriteText(dir / "a/z.txt", "z"));
    ASSERT_TRUE(Files::WriteText(dir / "a/m.txt", "m"));

    std::vector<engine::FolderEntry> entries;
    ASSERT_TRUE(Files::List(dir / "a", entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "b");
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, "m.txt");
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_EQ(entries[2].name, "z.txt");
    std::string error;
    EXPECT_FALSE(Files::List(dir / "nothing", entries, &error));

    ASSERT_TRUE(Files::Copy(dir / "a/z.txt", dir / "a/m.txt"));
    EXPECT_EQ(Read(dir / "a/m.txt"), "z") << "copy replaces the destination";
    ASSERT_TRUE(Files::Rename(dir / "a/m.txt", dir / "a/n.txt"));
    EXPECT_FALSE(Files::Exists(dir / "a/m.txt"));
    EXPECT_TRUE(Files::IsFile(dir / "a/n.txt"));
    EXPECT_FALSE(Files::Rename(dir / "a/m.txt", dir / "a/o.txt", &error));

    auto t = Files::LastWriteTime(dir / "a/n.txt");
    ASSERT_TRUE(t.has_value());
    auto age = std::chrono::system_clock::now() - *t;
    EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(5));
    EXPECT_FALSE(Files::LastWriteTime(dir / "a/none", &error).has_value());

    EXPECT_TRUE(Files::Delete(dir / "a/n.txt"));
    EXPECT_FALSE(Files::Exists(dir / "a/n.txt"));
    EXPECT_TRUE(Files::Delete(dir / "a/n.txt")) << "deleting a missing file is not an error";
    EXPECT_FALSE(Files::Delete(dir / "a/b", &error)) << "a folder with content stays";
    EXPECT_TRUE(Files::IsFolder(dir / "a/b"));
}

TEST(Files, PathHelpers) {
    EXPECT_EQ(Files::FolderOf("a/b/c.txt"), "a/b");
    EXPECT_EQ(Files::FolderOf("/c.txt"), "/");
    EXPECT_EQ(Files::FolderOf("c.txt"), "");
    EXPECT_EQ(Files::Join("a/", "b"), "a/b");
    EXPECT_EQ(Files::Join("a", "b"), "a/b");
    EXPECT_EQ(Files::Join("", "b"), "b");
}

}  // namespace
