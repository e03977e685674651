// Files: folder resolution (data, config, pictures), bounded whole-file reads, durable writes that
// never follow a link, and the removal of what interrupted writes left.
#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "ToolRun.h"
#include "engine/core/Log.h"

namespace {
using engine::Files;

// Sets an environment variable for the scope of a test and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied before anything changes, because the pointer getenv returns may go
    // stale once setenv runs. A null value removes the variable for the scope, which is how a test
    // gets the unset case.
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty m_Old means the variable was not set at all, so it is removed again and not set to
    // an empty text. Nested scopes unwind in reverse order, which brings back the outermost value
    // last.
    ~ScopedEnv() {
        if (m_Old) {
            setenv(m_Name, m_Old->c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }

private:
    // Kept as a pointer, not a copy: the name must outlive the object. The tests here pass string
    // literals, which do.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

// Reports a failed read without ending the test, and then returns whatever is in s. A wrong
// content check after a failed read is a follow-on, so look at the first failure.
std::string Read(const std::string& path) {
    std::string s;
    EXPECT_TRUE(Files::ReadText(path, s)) << path;
    return s;
}

TEST(Files, DataAndConfigFoldersFollowXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        // The trailing slash is deliberate: the folder name must be joined on with one slash, not
        // two.
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data/");
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(Files::DataFolder(), "/xdg/data/cellbreak");
        EXPECT_EQ(Files::ConfigFolder(), "/xdg/config/cellbreak");
    }
    {
        // A relative XDG value is invalid and ignored.
        ScopedEnv data("XDG_DATA_HOME", "relative/data");
        // Null unsets this one, so the block covers both ways of falling back to HOME: a value
        // that is refused and a value that is absent.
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
        // The data folder from the options is in force as long as this object lives. The inner
        // braces end it before the last check of the test.
        engine::Application app(o);
        EXPECT_EQ(Files::DataFolder(), "/from/runner");
        // Set while the application is alive, to show that the override beats its option and not
        // merely the environment.
        Files::SetDataFolderOverride("/from/test");
        EXPECT_EQ(Files::DataFolder(), "/from/test");
        // The override is shared by the whole process, so it is reset here; left in place it would
        // decide the check below and leak into later tests.
        Files::SetDataFolderOverride("");
    }
    // With both the override and the application gone, the environment decides again, so the
    // runner's folder leaves nothing behind.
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
        // The relative value is passed over and the folder comes from HOME, with "Pictures" as the
        // part between.
        EXPECT_EQ(Files::PicturesFolder(), "/home/player/Pictures/cellbreak")
            << "a relative value is ignored";
        engine::ApplicationOptions o;
        o.dataDir = "/from/runner";
        // Nothing in the environment changes here, so the different result below comes from the
        // application's data folder alone. "Pictures" and the game's folder name are added under
        // it.
        engine::Application app(o);
        EXPECT_EQ(Files::PicturesFolder(), "/from/runner/Pictures/cellbreak")
            << "a run with its own data folder";
        Files::SetPicturesFolderOverride("/from/test");
        // The override is taken as it stands, with no subfolder added, unlike the other sources.
        EXPECT_EQ(Files::PicturesFolder(), "/from/test");
        Files::SetPicturesFolderOverride("");
    }
}

TEST(Files, BinaryRoundTripAndReadErrors) {
    test::ScratchFolder dir;
    // Zero bytes would cut the data short if it passed through a C string, and the line ends would
    // change in a translating text mode. Either would break the comparison.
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
    // Opening a folder for reading can succeed on Linux, so the refusal has to be a check of its
    // own or come from the read that follows.
    EXPECT_FALSE(Files::ReadText(dir.Path(), text, &error)) << "a folder is not a file";

    // The sink is created just before the read, so what it holds comes from the call that passes
    // no error string.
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
    // Returning true makes the write fail at the point between the finished temporary file and the
    // rename. The hook captures locals of this test by reference, so it must be cleared before
    // they go out of scope.
    Files::SetWriteFaultHook([&](const std::string& path) {
        seen = path;
        // The new bytes are complete in the temporary file beside it when the hook runs.
        std::vector<engine::FolderEntry> entries;
        EXPECT_TRUE(Files::List(dir.Path(), entries));
        // The two entries are the untouched target and the temporary file. A temporary in another
        // folder would make this 1, and renaming from another file system could not be atomic.
        EXPECT_EQ(entries.size(), 2u);
        for (const engine::FolderEntry& e : entries) {
            if (e.name == "save.xml") continue;
            EXPECT_EQ(Read(dir / e.name), "new content that never lands") << e.name;
        }
        return true;
    });
    // The result is stored and the hook cleared before anything is asserted. An ASSERT that
    // returned early with the hook still set would make later writes fail and call into dead
    // locals.
    std::string error;
    bool ok = Files::WriteText(save, "new content that never lands", &error);
    Files::SetWriteFaultHook(nullptr);

    EXPECT_FALSE(ok) << "a failed write must be reported";
    // The hook is told the target's path, not the temporary's.
    EXPECT_EQ(seen, save);
    EXPECT_NE(error.find("save.xml"), std::string::npos) << error;
    EXPECT_EQ(Read(save), "old content");
    std::vector<engine::FolderEntry> entries;
    ASSERT_TRUE(Files::List(dir.Path(), entries));
    ASSERT_EQ(entries.size(), 1u) << "the temporary file is cleaned up";
    EXPECT_EQ(entries[0].name, "save.xml");

    // A write after the failed one goes through, so the failure leaves no state that blocks the
    // same target.
    ASSERT_TRUE(Files::WriteText(save, "new"));
    EXPECT_EQ(Read(save), "new");
}

TEST(Files, WriteIntoMissingFolderOrOverFolderFails) {
    test::ScratchFolder dir;
    std::string error;
    // Writing does not create the folders on the way; a caller must use CreateFolders first.
    EXPECT_FALSE(Files::WriteText(dir / "no/such/folder/file.txt", "x", &error));
    EXPECT_NE(error.find("file.txt"), std::string::npos) << error;
    ASSERT_TRUE(Files::CreateFolders(dir / "sub"));
    EXPECT_FALSE(Files::WriteText(dir / "sub", "x", &error));
    EXPECT_TRUE(Files::IsFolder(dir / "sub")) << "a folder is never replaced by a file";
}

TEST(Files, FolderOperations) {
    test::ScratchFolder dir;
    // Creates each missing level, not just the last.
    ASSERT_TRUE(Files::CreateFolders(dir / "a/b/c"));
    EXPECT_TRUE(Files::CreateFolders(dir / "a/b")) << "an existing folder is fine";
    ASSERT_TRUE(Files::WriteText(dir / "a/z.txt", "z"));
    ASSERT_TRUE(Files::WriteText(dir / "a/m.txt", "m"));

    std::vector<engine::FolderEntry> entries;
    ASSERT_TRUE(Files::List(dir / "a", entries));
    // The list is in name order: z.txt was written before m.txt but comes after it, and the folder
    // stands among the files by its name.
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
    // The source was renamed away just above, so this is a rename of a missing file and must
    // report failure.
    EXPECT_FALSE(Files::Rename(dir / "a/m.txt", dir / "a/o.txt", &error));

    auto t = Files::LastWriteTime(dir / "a/n.txt");
    ASSERT_TRUE(t.has_value());
    auto age = std::chrono::system_clock::now() - *t;
    // The absolute value is taken because a file's time and the system clock can differ slightly
    // in either direction. Five minutes is wide enough for coarse file times, yet catches a wrong
    // epoch or unit.
    EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(5));
    EXPECT_FALSE(Files::LastWriteTime(dir / "a/none", &error).has_value());

    EXPECT_TRUE(Files::Delete(dir / "a/n.txt"));
    EXPECT_FALSE(Files::Exists(dir / "a/n.txt"));
    EXPECT_TRUE(Files::Delete(dir / "a/n.txt")) << "deleting a missing file is not an error";
    // a/b still holds the folder c, so Delete must refuse it instead of removing the whole tree.
    EXPECT_FALSE(Files::Delete(dir / "a/b", &error)) << "a folder with content stays";
    EXPECT_TRUE(Files::IsFolder(dir / "a/b"));
}

// ---------------------------------------------------------------- reads of outside data

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    // Makes what is read in the folder and returns its path.
    std::function<std::string(const test::ScratchFolder&)> make;
    // In bytes and inclusive: with a limit of 10, a file of 10 bytes is read and one of 11 is
    // refused.
    size_t limit;
    // Empty: the read succeeds with `content`; else a part of the reason.
    std::string refusal;
    // Compared only for a case that expects success; a refused case can leave it out.
    std::string content;
};
// GoogleTest finds this by argument lookup and uses it when it prints a parameter. Without it, it
// would fall back to dumping the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Creates a file with the given bytes and returns its path, so a case can do both in one
// expression. It writes through Files itself, and the folder it goes into must already exist.
std::string Plain(const test::ScratchFolder& dir, const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(Files::WriteText(dir / name, bytes));
    return dir / name;
}

class BoundedRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BoundedRead, OnlyRegularFilesWithinTheLimitAreRead) {
    const ReadCase& c = GetParam();
    test::ScratchFolder dir;
    const std::string path = c.make(dir);
    std::string text, error;
    std::vector<uint8_t> bytes;
    // The text and the byte reader get the same path and limit and must agree; that is why the
    // checks below look at asText alone. Both write to the same error string, so what is checked
    // later is what it holds after the second call.
    const bool asText = Files::ReadText(path, text, c.limit, &error);
    const bool asBytes = Files::ReadBytes(path, bytes, c.limit, &error);
    EXPECT_EQ(asText, asBytes);
    if (c.refusal.empty()) {
        ASSERT_TRUE(asText) << error;
        EXPECT_EQ(text, c.content);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
        return;
    }
    EXPECT_FALSE(asText);
    EXPECT_TRUE(text.empty() && bytes.empty()) << "a refused read hands nothing over";
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << "the reason names the file: " << error;
}

// Designated initializers leave unnamed members empty, so a case without .refusal expects success.
// The order of the names must follow the struct's declaration.
const ReadCase kReads[] = {
    {.name = "AFileAtItsLimit",
     .make = [](const test::ScratchFolder& d) { return Plain(d, "ten", "0123456789"); },
     .limit = 10,
     .content = "0123456789"},
    {.name = "OneByteOver",
     .make = [](const test::ScratchFolder& d) { return Plain(d, "eleven", "0123456789A"); },
     .limit = 10,
     .refusal = "11 bytes, more than the 10"},
    // Refused from its size: reading it would take seconds and gigabytes.
    {.name = "AHugeSparseFile",
     .make =
         [](const test::ScratchFolder& d) {
             // Growing the file this way normally stores no data, so the case costs almost no
             // disk. The size is 2 << 30 = 2147483648 bytes, computed in uintmax_t because it does
             // not fit a 32-bit int. Plain comes first since resize_file needs an existing file.
             std::filesystem::resize_file(Plain(d, "huge", ""), uintmax_t{2} << 30);
             return d / "huge";
         },
     .limit = Files::kDefaultMaxBytes,
     .refusal = "2147483648 bytes, more than the 67108864"},
    {.name = "ALinkToAFile",
     .make =
         [](const test::ScratchFolder& d) {
             // The target is written while the arguments are evaluated, so it exists before the
             // link does. Reading follows a link, whereas a write to one is refused, as the write
             // cases below show.
             std::filesystem::create_symlink(Plain(d, "real", "linked"), d / "link");
             return d / "link";
         },
     .limit = 100,
     .content = "linked"},
    {.name = "AFolder",
     .make = [](const test::ScratchFolder& d) { return d.Path(); },
     .limit = 100,
     .refusal = "it is a folder"},
    {.name = "ADevice",
     .make = [](const test::ScratchFolder&) { return std::string("/dev/zero"); },
     .limit = 100,
     .refusal = "not a regular file"},
    // Without a writer: opening it for reading in the usual way would wait for ever.
    {.name = "AFifo",
     .make =
         [](const test::ScratchFolder& d) {
             // Mode 0600 makes the FIFO readable by its owner, so the refusal comes from its type
             // and not from its permissions.
             EXPECT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
             return d / "fifo";
         },
     .limit = 100,
     .refusal = "not a regular file"},
    {.name = "AMissingFile",
     .make = [](const test::ScratchFolder& d) { return d / "none"; },
     .limit = 100,
     .refusal = "cannot open"},
};
// Each case runs as a test of its own, named after its entry, so one can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Files, BoundedRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Files, ReadStartTakesTheFirstBytesOfARegularFileOnly) {
    test::ScratchFolder dir;
    std::vector<uint8_t> head;
    ASSERT_TRUE(Files::ReadStart(Plain(dir, "f", "abcdef"), 4, head));
    EXPECT_EQ(std::string(head.begin(), head.end()), "abcd");
    // Asking for more than the file holds is no error: 40 wanted, 6 given. The 4 bytes of the
    // previous read are replaced, not added to, or the size would be 10.
    ASSERT_TRUE(Files::ReadStart(dir / "f", 40, head));
    EXPECT_EQ(head.size(), 6u);
    std::string error;
    // The device would gladly give 4 bytes, so the small count does not excuse skipping the type
    // check.
    EXPECT_FALSE(Files::ReadStart("/dev/zero", 4, head, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// ---------------------------------------------------------------- writes

struct WriteCase {
    const char* name;
    // Plants something in the folder; returns the path written to.
    std::function<std::string(const test::ScratchFolder&)> plant;
    // Empty: the write succeeds; else a part of the reason.
    std::string refusal;
};
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class DurableWrite : public ::testing::TestWithParam<WriteCase> {};

// Everything in a folder, by name: a link's target, a device's numbers, a file's bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    // An ordered map, so two snapshots compare with == whatever order the folder is walked in.
    std::map<std::string, std::string> out;
    // Does not descend: a subfolder appears as one "other" entry, without its content.
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // Filled by lstat, which describes a link itself. With stat a link would be recorded as
        // the file it points at, and a link replaced by such a file could go unseen.
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        if (S_ISLNK(st.st_mode)) {
            out[name] = "link to " + std::filesystem::read_symlink(e.path()).string();
        } else if (S_ISREG(st.st_mode)) {
            out[name] = "file " + test::ReadFile(e.path().string());
        } else {
            // The mode carries type and permissions, the device number tells nodes apart. Special
            // files are not opened, since reading a FIFO without a writer would block.
            out[name] = "other " + std::to_string(st.st_mode) + " " + std::to_string(st.st_rdev);
        }
    }
    return out;
}

TEST_P(DurableWrite, WritesOnlyARegularFileInItsFolderAndNothingElsewhere) {
    const WriteCase& c = GetParam();
    // The data folder, and beside it "outside" with a file of the player's that links point at.
    test::ScratchFolder dir;
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "outside");
    Plain(dir, "outside/victim", "the player's own file");
    // Planted after the victim file is written, because several cases make links to it.
    const std::string path = c.plant(dir);
    if (path.empty()) GTEST_SKIP() << "cannot plant the case here (a device node needs root)";
    // Taken after planting, so the planted entry counts as part of the state to keep.
    const auto before = Snapshot(dir / "data");
    const auto outsideBefore = Snapshot(dir / "outside");

    std::string error;
    const bool ok = Files::WriteText(path, "new save", &error);
    // Checked before the two outcomes part, so it holds for refused and successful writes alike.
    EXPECT_EQ(Snapshot(dir / "outside"), outsideBefore) << "nothing is written through a link";
    const auto after = Snapshot(dir / "data");
    if (!c.refusal.empty()) {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        EXPECT_EQ(after, before) << "a refused write leaves the folder as it was";
        return;
    }
    ASSERT_TRUE(ok) << error;
    // Again lstat, so a link at the path fails the regular-file check even when it leads to a
    // regular file.
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the target is a regular file, not a link";
    EXPECT_EQ(test::ReadFile(path), "new save");
    // The expected state is the old one with a single entry changed. For a link at save.tmp,
    // "save" goes from "file old save" to "file new save" while the link must still be there with
    // the same target.
    auto expected = before;
    expected[std::filesystem::path(path).filename().string()] = "file new save";
    EXPECT_EQ(after, expected) << "no temporary file is left and nothing else changed";
}

// Each plant function returns the path to write to; a case without .refusal must succeed.
const WriteCase kWrites[] = {
    {.name = "ALinkAtTheTarget",
     .plant =
         [](const test::ScratchFolder& d) {
             // The target comes first and the link second. Were the link followed, the victim's
             // text would become "new save" and the outside snapshot would differ.
             std::filesystem::create_symlink(d / "outside/victim", d / "data/save");
             return d / "data/save";
         },
     .refusal = "it is a link"},
    // Earlier versions wrote through "<target>.tmp": a link planted there is now never used.
    {.name = "ALinkAtTheOldTemporaryName",
     .plant =
         [](const test::ScratchFolder& d) {
             // Written before the link is planted, so that this setup write cannot touch it.
             Plain(d, "data/save", "old save");
             std::filesystem::create_symlink(d / "outside/victim", d / "data/save.tmp");
             return d / "data/save";
         }},
    {.name = "AFolderAtTheTarget",
     .plant =
         [](const test::ScratchFolder& d) {
             std::filesystem::create_directories(d / "data/save");
             return d / "data/save";
         },
     .refusal = "it is a folder"},
    {.name = "AFifoAtTheTarget",
     .plant =
         [](const test::ScratchFolder& d) {
             EXPECT_EQ(::mkfifo((d / "data/save").c_str(), 0600), 0);
             return d / "data/save";
         },
     .refusal = "not a regular file"},
    {.name = "ADeviceNodeAtTheTarget",
     .plant =
         [](const test::ScratchFolder& d) {
             const std::string node = d / "data/shot.png";
             // Making a device node needs a privilege ordinary users lack. On failure the empty
             // path tells the test to skip, so such a run does not count as a failure.
             return ::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0 ? node : std::string();
         },
     .refusal = "not a regular file"},
    {.name = "ARegularFileIsReplaced",
     .plant = [](const test::ScratchFolder& d) { return Plain(d, "data/save", "old save"); }},
};
INSTANTIATE_TEST_SUITE_P(Files, DurableWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Files, StaleTemporariesAreRemovedLinksIncludedNeverFollowed) {
    // Two separate folders: the link's target lies outside the one being cleaned, so a removal
    // that followed the link would show there.
    test::ScratchFolder dir, outside;
    const std::string victim = Plain(outside, "victim", "keep");
    Plain(dir, "VulmoSave.bjsn", "save");
    Plain(dir, "VulmoSave.bjsn.tmp", "old style");
    Plain(dir, "ExtendedSave.xml.tmp.a1b2c3", "interrupted");
    std::filesystem::create_symlink(victim, dir / "preferences.xml.tmp.zz09zz");
    // Has the same shape of ending as the entries to remove, so the ending alone must not decide.
    Plain(dir, "notes.tmp.ABCDEF", "not one of ours");
    std::filesystem::create_directories(dir / "folder.tmp");
    Plain(dir, "folder.tmp/inner.tmp", "in a subfolder");

    // The three are the old-style .tmp file, the file with the random ending, and the link. The
    // folder called folder.tmp is not counted, nor is the file inside it.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path()), 3);
    std::vector<engine::FolderEntry> entries;
    ASSERT_TRUE(Files::List(dir.Path(), entries));
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    // The names are in byte order, in which capitals come before small letters, hence the V first.
    EXPECT_EQ(names, (std::vector<std::string>{"VulmoSave.bjsn", "folder.tmp", "notes.tmp.ABCDEF"}));
    EXPECT_EQ(test::ReadFile(victim), "keep");
    EXPECT_TRUE(Files::IsFile(dir / "folder.tmp/inner.tmp"));
    // A folder that does not exist gives a count of 0, so a caller need not check for it first.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "none"), 0);
}

TEST(Files, PathHelpers) {
    EXPECT_EQ(Files::FolderOf("a/b/c.txt"), "a/b");
    // The root keeps its slash; cutting it off as in the case above would leave nothing to tell an
    // absolute path from a bare name.
    EXPECT_EQ(Files::FolderOf("/c.txt"), "/");
    EXPECT_EQ(Files::FolderOf("c.txt"), "");
    // Exactly one slash ends up between the parts, whether or not the first already has one.
    EXPECT_EQ(Files::Join("a/", "b"), "a/b");
    EXPECT_EQ(Files::Join("a", "b"), "a/b");
    EXPECT_EQ(Files::Join("", "b"), "b");
}

}  // namespace
