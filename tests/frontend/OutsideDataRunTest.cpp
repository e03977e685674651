// Hostile files and odd paths given to the game and its tool, one case each: what is refused and
// how, what the data folder holds before and after (byte for byte), and that nothing is written
// anywhere else (the home folder, the working folder, the folder beside the data folder).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "ToolRun.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapLoader.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"

namespace {
namespace fs = std::filesystem;

// ---------------------------------------------------------------- folders of one case

// R/data is the run's data folder, R/home its HOME (and XDG folders), R/cwd its working folder,
// R/outside what lies beside the data folder (maps, pipes, files that links point at).
struct Folders {
    // Everything a case creates lies below this one scratch folder, so it is removed together when
    // the struct goes away.
    test::ScratchFolder root;
    std::string Data() const { return root / "data"; }
    std::string Home() const { return root / "home"; }
    std::string Cwd() const { return root / "cwd"; }
    std::string Outside() const { return root / "outside"; }
    Folders() {
        // All four folders exist from the start: the shell changes into the working folder, and an
        // empty folder gives an empty snapshot to compare with.
        for (const std::string& f : {Data(), Home(), Cwd(), Outside()}) fs::create_directories(f);
    }
};

// Every entry below a folder: a file by its bytes (a large one by its size, inode and time, so a
// sparse file of gigabytes is never read), a link by its target, anything else by its kind.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // The error code keeps the walk from throwing; an error ends it instead. Links to folders are
    // listed but not entered, which is the iterator's default.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).string();
        struct stat st {};
        ::lstat(it->path().c_str(), &st);
        if (S_ISLNK(st.st_mode)) {
            out[name] = "link to " + fs::read_symlink(it->path()).string();
        } else if (S_ISDIR(st.st_mode)) {
            out[name] = "folder";
        } else if (S_ISREG(st.st_mode) && st.st_size <= (1 << 20)) {
            // Up to 1 MiB the bytes themselves are kept, which makes any change visible. The "file
            // " prefix is also used by the profile case to recognise a small regular file.
            out[name] = "file " + test::ReadFile(it->path().string());
        } else if (S_ISREG(st.st_mode)) {
            // A rename keeps the inode and the modification time, while a copy gets a new inode.
            // Equal text under a new name therefore means that the same file was moved.
            out[name] = "large file of " + std::to_string(st.st_size) + " bytes, inode " +
                        std::to_string(st.st_ino) + ", written " + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec);
        } else {
            out[name] = "special " + std::to_string(st.st_mode) + " " + std::to_string(st.st_rdev);
        }
    }
    return out;
}

std::string Describe(const std::map<std::string, std::string>& files) {
    std::string s;
    // Used for failure messages only; contents are cut to 80 characters so that a save does not
    // flood the report. Comparisons use the full map.
    for (const auto& [name, what] : files) s += "  " + name + ": " + what.substr(0, 80) + "\n";
    return s.empty() ? "  (nothing)\n" : s;
}

// A huge file that takes no room: the size is all there is.
void Sparse(const std::string& path) {
    ASSERT_TRUE(engine::Files::WriteText(path, ""));
    // 2 << 30 is 2147483648, the size named in the refusal text below. The wide type is needed
    // because the value does not fit a 32-bit int.
    fs::resize_file(path, uintmax_t{2} << 30);
}

// ---------------------------------------------------------------- programs

std::string Quote(const std::string& s) {
    // Within single quotes the shell treats everything literally except the quote itself, so that
    // one is written as close, escaped quote, reopen: it's becomes 'it'\''s'. An empty string
    // gives a pair of quotes and so still arrives as an argument, which the empty file name case
    // needs.
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The program of the build folder, in the case's working folder with the case's home.
test::ToolRun Run(const Folders& f, const std::string& program, const std::vector<std::string>& args) {
    // Taken once, at the first call, so the tests have to be started from the build folder. The cd
    // below happens in the child shell and leaves this process where it is.
    static const std::string build = fs::current_path().string();
    std::string cmd = "cd " + Quote(f.Cwd()) + " && HOME=" + Quote(f.Home()) +
                      " XDG_DATA_HOME=" + Quote(f.Home() + "/.local/share") +
                      " XDG_CONFIG_HOME=" + Quote(f.Home() + "/.config") + " " + Quote(build + "/" + program);
    for (const std::string& a : args) cmd += " " + Quote(a);
    // The output files lie directly in the root, beside the four folders and not in them, so they
    // never appear in a snapshot.
    const std::string out = f.root / "run.out";
    const std::string err = f.root / "run.err";
    cmd += " >" + Quote(out) + " 2>" + Quote(err);
    test::ToolRun r;
    const int status = std::system(cmd.c_str());
    // The value from system is a wait status and not an exit code. Anything but a normal exit
    // becomes -1, which no case expects, so it cannot pass for a refusal.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = test::ReadFile(out);
    r.err = test::ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

// ---------------------------------------------------------------- maps

std::string VulmoMapText() {
    return test::ReadFile(test::DataPath("Resources/Maps/Vulmo/Vulmo.tmx"));
}

std::string WithFloors(std::string map) {
    const std::string four = "name=\"TotalFloors\" type=\"int\" value=\"4\"";
    // The map is changed by replacing this exact text. If the shipped map comes to write the
    // property differently, the expectation fails here, instead of the case quietly running on an
    // unchanged map.
    const size_t at = map.find(four);
    EXPECT_NE(at, std::string::npos) << "the first prison no longer says its floors this way";
    if (at != std::string::npos)
        map.replace(at, four.size(), "name=\"TotalFloors\" type=\"int\" value=\"2000000000\"");
    return map;
}

// 2,000 more inmates, copies of the first one with ids of their own.
std::string WithInmates(std::string map) {
    // [^] matches line breaks too, and the lazy repeat stops at the first closing tag, so exactly
    // one whole object is taken.
    const std::regex inmate("<object id=\"[0-9]+\" name=\"Inmate\"[^]*?</object>");
    std::smatch m;
    if (!std::regex_search(map, m, inmate)) {
        ADD_FAILURE() << "the first prison places no inmate object";
        return map;
    }
    const std::string one = m.str();
    std::string more;
    // Copies get the ids 100000 to 101999 and the characters Extra0 to Extra1999. Both are made
    // unique so that the map is refused for its number of people and not for a duplicate. With a
    // limit of 256 the refusal comes among the first copies, which is why the cases look for
    // "object 100".
    for (int i = 0; i < 2000; ++i) {
        std::string copy = std::regex_replace(one, std::regex("<object id=\"[0-9]+\""),
                                              "<object id=\"" + std::to_string(100000 + i) + "\"",
                                              std::regex_constants::format_first_only);
        copy = std::regex_replace(copy, std::regex("name=\"CharacterID\" value=\"[^\"]*\""),
                                  "name=\"CharacterID\" value=\"Extra" + std::to_string(i) + "\"");
        more += copy;
    }
    // The copies go straight after the original, which puts them in the same object layer as valid
    // siblings.
    map.insert(static_cast<size_t>(m.position()) + one.size(), more);
    return map;
}

// The first prison's map folder copied beside the data folder, with the map's text changed.
std::string PlantMap(const Folders& f, const std::string& name, const std::string& text) {
    const fs::path vulmo = test::DataPath("Resources/Maps/Vulmo");
    // A map names its external tilesets relative to its own place, so the .tsx files have to lie
    // beside the changed copy for the check to get as far as the change under test.
    for (const auto& e : fs::directory_iterator(vulmo)) {
        if (e.path().extension() == ".tsx")
            fs::copy_file(e.path(), f.Outside() + "/" + e.path().filename().string(),
                          fs::copy_options::overwrite_existing);
    }
    const std::string path = f.Outside() + "/" + name;
    EXPECT_TRUE(engine::Files::WriteText(path, text));
    return path;
}

// A 4x1 map with one tileset whose picture is the given bytes.
std::string PlantSmallMap(const Folders& f, const std::string& pictureBytes) {
    // The map text is the same for both preview cases; only the picture bytes differ. Tiles 1 to 4
    // fill the single row, so the whole map is the rectangle 0, 0, 4, 1.
    EXPECT_TRUE(engine::Files::WriteText(f.Outside() + "/tiles.png", pictureBytes));
    const std::string path = f.Outside() + "/small.tmx";
    EXPECT_TRUE(engine::Files::WriteText(
        path,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" width=\"4\" height=\"1\" tilewidth=\"16\" "
        "tileheight=\"16\">\n"
        " <properties><property name=\"TotalFloors\" type=\"int\" value=\"2\"/></properties>\n"
        " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
        "columns=\"4\"><image source=\"tiles.png\" width=\"64\" height=\"16\"/></tileset>\n"
        " <layer id=\"1\" name=\"Prison\" width=\"4\" height=\"1\"><properties>"
        "<property name=\"FloorID\" type=\"int\" value=\"1\"/><property name=\"FloorType\" value=\"tile\"/>"
        "</properties><data encoding=\"csv\">1,2,3,4</data></layer>\n"
        "</map>\n"));
    return path;
}

// The level's loader on the first prison with its map text replaced, run until it gives up; the
// errors it logged.
std::string LoaderErrors(const std::string& mapText) {
    test::TestApp app;
    // The sink exists before the loader runs, so errors from its very first step are collected
    // too.
    engine::MemoryLogSink log;
    PhysicsLayerTable::Load();
    engine::GameObject* go = engine::GameObject::Create("MapLoader");
    MapLoader* loader = go->AddComponent<MapLoader>();
    GameWorldManager* world = go->AddComponent<GameWorldManager>();
    loader->GWManager = world;
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    MapData* vulmo = nullptr;
    for (size_t i = 0; i < config->MapsInfo.size(); ++i) {
        if (config->MapsInfo[i].MapName != "Vulmo") continue;
        // The level is unlocked and chosen by its index, so the loader takes the same route as for
        // a level picked in the game. The result is checked because a refused choice would leave
        // another level to be loaded.
        config->MapsInfo[i].IsUnlocked = true;
        EXPECT_TRUE(config->SetLevelToLoad(static_cast<int>(i)));
        vulmo = &config->MapsInfo[i];
    }
    if (!vulmo) {
        ADD_FAILURE() << "no first prison in the map list";
        return {};
    }
    // The replacement text lives on this function's stack while the configuration is a shared
    // instance. The shipped asset is therefore put back before returning; without that the
    // configuration would keep a pointer to a destroyed object.
    engine::TextAsset* shipped = vulmo->MapTMXFile;
    engine::TextAsset hostile(mapText);
    vulmo->MapTMXFile = &hostile;
    using R = EventDelegateSequenced::EventDelegateReturn;
    R r = R::Continue;
    // The loader works in steps: Continue means call again after a frame. The 600 rounds bound the
    // wait, and a loader still at Continue by then fails the check below.
    for (int frame = 0; frame < 600 && r == R::Continue; ++frame) {
        r = loader->LoadMap_Start();
        if (r == R::Continue) app.Frames(1);
    }
    EXPECT_EQ(r, R::FAILED) << "the loader must give up on the map, not build it";
    EXPECT_TRUE(world->Floors.empty()) << "no floor is made of a refused map";
    vulmo->MapTMXFile = shipped;
    std::string errors;
    for (const auto& e : log.Entries()) {
        if (e.level == engine::LogLevel::Error) errors += e.message + "\n";
    }
    return errors;
}

// ---------------------------------------------------------------- the cases

struct Outcome {
    // Filled by the cases that start a program; a loader case runs inside the test process and
    // leaves it at its defaults.
    test::ToolRun run;
    // Loader cases: the errors logged.
    std::string loaderErrors;
    // The case cannot be set up here (a device node needs root).
    bool skipped = false;
};

struct Case {
    const char* name;
    // Puts the case's files in place; the data folder already holds a profile and preferences
    // from a plain run.
    std::function<void(const Folders&)> plant = [](const Folders&) {};
    std::function<Outcome(const Folders&)> run;
    // The default 0 also fits runs that refuse a file and carry on. The cases use 2 where an
    // argument is turned down and 1 where the work itself fails.
    int code = 0;
    // Each must be in stdout, stderr or the loader's errors.
    std::vector<std::string> told = {};
    // Summary fields that must have these values.
    std::vector<std::pair<std::string, std::string>> summary = {};
    // Empty: the data folder is byte-equal before and after the run. Else the check of it.
    std::function<void(const Folders&, const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after)>
        changed = {};
};
// GoogleTest calls this to print the parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

Outcome Game(const Folders& f, std::vector<std::string> args) {
    // The common arguments go in front and always name the case's own data folder, so a case only
    // lists what is special to it.
    args.insert(args.begin(), {"--headless", "--data-dir", f.Data()});
    return {Run(f, "cellbreak", args), {}};
}
Outcome Tool(const Folders& f, std::vector<std::string> args) {
    // The tool gets no data folder argument. Its cases name their files in full, and the unchanged
    // data folder is still checked afterwards.
    return {Run(f, "cellbreak-tool", args), {}};
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    // Uses lstat, so a link to a regular file does not count as one; the check on the written save
    // relies on that.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void PlantVictimLink(const Folders& f, const std::string& linkName) {
    // The link's target lies in the outside folder, whose snapshot is compared after each run.
    // Writing through the link would change the victim's bytes and be caught there.
    ASSERT_TRUE(engine::Files::WriteText(f.Outside() + "/victim", "the player's own file"));
    fs::create_symlink(f.Outside() + "/victim", f.Data() + "/" + linkName);
}

// Starts with the quote that closes the file name in the message, so a case puts its file name in
// front and matches the whole phrase. The limit, 67108864, is 64 MiB.
const std::string kSizeRefusal = "\": it is 2147483648 bytes, more than the 67108864";

const Case kCases[] = {
    {.name = "AHugeSparseSaveIsRefusedUnread",
     .plant = [](const Folders& f) { Sparse(f.Data() + "/VulmoSave.bjsn"); },
     .run =
         [](const Folders& f) {
             // The run still ends with code 0: the refused save is reported, the level stays held
             // and nothing counts as loaded. With no change function given, the huge file must
             // also be left as it was.
             return Game(f, {"--map", "Vulmo", "--continue", "--frames", "60"});
         },
     .told = {"VulmoSave.bjsn" + kSizeRefusal},
     .summary = {{"loading", "not"}, {"game_state", "Held"}, {"loaded", "0"}}},
    // Also the only save there: --continue without --save-format finds it and the game reads it.
    {.name = "AHugeSparseXmlSaveIsRefusedUnread",
     .plant = [](const Folders& f) { Sparse(f.Data() + "/VulmoSave.xml"); },
     .run =
         [](const Folders& f) {
             return Game(f, {"--map", "Vulmo", "--continue", "--frames", "60"});
         },
     .told = {"VulmoSave.xml" + kSizeRefusal},
     .summary = {{"loading", "not"}, {"game_state", "Held"}, {"loaded", "0"}}},
    {.name = "AHugeSparseProfileIsMovedAsideUnread",
     .plant =
         [](const Folders& f) {
             fs::remove(f.Data() + "/ExtendedSave.xml");
             Sparse(f.Data() + "/ExtendedSave.xml");
         },
     .run =
         [](const Folders& f) {
             return Game(f, {"--frames", "30"});
         },
     .told = {"ExtendedSave.xml" + kSizeRefusal},
     .changed =
         [](const Folders&, const auto& before, const auto& after) {
             ASSERT_TRUE(after.count("ExtendedSave.xml.broken"));
             // The compared text holds size, inode and time, so equality means a rename and not a
             // copy. Together with the fresh profile that makes exactly one entry more than
             // before.
             EXPECT_EQ(after.at("ExtendedSave.xml.broken"), before.at("ExtendedSave.xml"))
                 << "the same file, moved aside whole";
             ASSERT_TRUE(after.count("ExtendedSave.xml"));
             EXPECT_EQ(after.at("ExtendedSave.xml").rfind("file ", 0), 0u) << "a fresh, small profile";
             EXPECT_EQ(after.size(), before.size() + 1);
         }},
    {.name = "DevZeroAsInputIsRefusedAtOnce",
     .run =
         [](const Folders& f) {
             // A read of this device never reaches an end, so the refusal has to come from the
             // kind of file and not from its contents or size.
             return Game(f, {"--input", "/dev/zero", "--frames", "10"});
         },
     .code = 2,
     .told = {"/dev/zero\": it is not a regular file"}},
    // Opened the usual way, a pipe without a writer would keep the run waiting for ever.
    {.name = "AFifoAsInputIsRefusedAtOnce",
     .plant = [](const Folders& f) { ASSERT_EQ(::mkfifo((f.Outside() + "/script").c_str(), 0600), 0); },
     .run =
         [](const Folders& f) {
             return Game(f, {"--input", f.Outside() + "/script", "--frames", "10"});
         },
     .code = 2,
     .told = {"script\": it is not a regular file"}},
    // Earlier versions wrote the save through that name; the stale link is removed at start.
    {.name = "ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough",
     .plant = [](const Folders& f) { PlantVictimLink(f, "VulmoSave.bjsn.tmp"); },
     .run =
         [](const Folders& f) {
             return Game(f, {"--map", "Vulmo", "--save-at", "10", "--frames", "30"});
         },
     .summary = {{"saved", "1"}},
     .changed =
         [](const Folders& f, const auto& before, const auto& after) {
             EXPECT_TRUE(IsRegularFile(f.Data() + "/VulmoSave.bjsn")) << "the save is a file, not a link";
             // The expectation starts from the folder as it was, drops the link and accepts the
             // new contents of just the two files that may be written. A leftover temporary file
             // or any other change still breaks the equality.
             auto expected = before;
             expected.erase("VulmoSave.bjsn.tmp");
             for (const char* written : {"VulmoSave.bjsn", "ExtendedSave.xml"}) {
                 if (after.count(written)) expected[written] = after.at(written);
             }
             EXPECT_EQ(after, expected) << "the stale link is gone; only the save and the profile changed";
         }},
    {.name = "ALinkPlantedAtTheSaveIsRefused",
     .plant = [](const Folders& f) { PlantVictimLink(f, "VulmoSave.bjsn"); },
     .run =
         [](const Folders& f) {
             return Game(f, {"--map", "Vulmo", "--save-at", "10", "--frames", "30"});
         },
     .told = {"VulmoSave.bjsn\": it is a link, not a regular file"},
     .summary = {{"saved", "0"}},
     // Writing the save's records stores the known recipes in the profile; the link stays.
     .changed =
         [](const Folders&, const auto& before, const auto& after) {
             // The link must survive with its old target, since its entry stays in the
             // expectation. The profile is the single entry whose new contents are accepted.
             auto expected = before;
             if (after.count("ExtendedSave.xml")) expected["ExtendedSave.xml"] = after.at("ExtendedSave.xml");
             EXPECT_EQ(after, expected) << "only the profile changed";
         }},
    {.name = "ADeviceNodeAsScreenshotIsRefused",
     .plant =
         [](const Folders& f) { ::mknod((f.Data() + "/shot.png").c_str(), S_IFCHR | 0600, makedev(1, 3)); },
     .run =
         [](const Folders& f) {
             // Making a device node needs rights that a normal user lacks, and the result of the
             // attempt is not looked at. If no node is there by now, the case reports itself as
             // skipped instead of testing an ordinary path.
             if (IsRegularFile(f.Data() + "/shot.png") || !fs::exists(f.Data() + "/shot.png"))
                 return Outcome{.skipped = true};
             return Game(f, {"--frames", "3", "--screenshot", f.Data() + "/shot.png"});
         },
     .code = 1,
     .told = {"shot.png\": it is not a regular file"}},
    {.name = "AFolderAsScreenshotIsRefused",
     .run =
         [](const Folders& f) {
             // The data folder itself serves as the picture's path. The frames are run all the
             // same, and the failed screenshot shows in the exit code.
             return Game(f, {"--frames", "3", "--screenshot", f.Data()});
         },
     .code = 1,
     .told = {"\": it is a folder"}},
    {.name = "TwoBillionFloorsAreRefusedByMapCheck",
     .plant = [](const Folders& f) { PlantMap(f, "floors.tmx", WithFloors(VulmoMapText())); },
     .run =
         [](const Folders& f) {
             return Tool(f, {"map", "check", f.Outside() + "/floors.tmx"});
         },
     .code = 1,
     .told =
         // The line of the property (the map's properties are sorted by name, so it moves).
     {"floors.tmx:", ": <property>: property \"TotalFloors\" is 2000000000; a map has at most 8 floors"}},
    {.name = "TwoBillionFloorsAreRefusedByTheLoader",
     .run = [](const Folders&) { return Outcome{.loaderErrors = LoaderErrors(WithFloors(VulmoMapText()))}; },
     .told = {"the level cannot be started: the map could not be read: ",
              ": <property>: property \"TotalFloors\" is 2000000000; a map has at most 8 floors"}},
    {.name = "TwoThousandExtraInmatesAreRefusedByMapCheck",
     .plant = [](const Folders& f) { PlantMap(f, "crowd.tmx", WithInmates(VulmoMapText())); },
     .run =
         [](const Folders& f) {
             return Tool(f, {"map", "check", f.Outside() + "/crowd.tmx"});
         },
     .code = 1,
     .told = {"crowd.tmx:", "<object>: object 100", "is one person more than the 256 a map may place"}},
    {.name = "TwoThousandExtraInmatesAreRefusedByTheLoader",
     .run = [](const Folders&) { return Outcome{.loaderErrors = LoaderErrors(WithInmates(VulmoMapText()))}; },
     .told = {"the level cannot be started: the map could not be read: ", "<object>: object 100",
              "is one person more than the 256 a map may place"}},
    {.name = "AnXmlOnlySaveIsContinued",
     .plant =
         [](const Folders& f) {
             // The save is made by the game itself during planting, before the snapshots are
             // taken, so it belongs to the starting state. Continuing from it must then leave the
             // data folder byte for byte the same.
             const Outcome saved =
                 Game(f, {"--map", "Vulmo", "--save-format", "xml", "--save-at", "10", "--frames", "40"});
             EXPECT_EQ(test::SummaryField(saved.run.out, "saved"), "1") << saved.run.out << saved.run.err;
         },
     .run =
         [](const Folders& f) {
             return Game(f, {"--map", "Vulmo", "--continue", "--frames", "60"});
         },
     .summary = {{"loading", "finished"}, {"game_state", "Running"}, {"loaded", "1"}}},
    {.name = "TheRecipeCheckRefusesAnEmptyFileName",
     .run =
         [](const Folders& f) {
             // The empty argument survives the shell because Quote turns it into a pair of quotes;
             // otherwise the tool would see a missing argument, which is a different mistake.
             return Tool(f, {"recipes", "check", ""});
         },
     .code = 2,
     .told = {"the table's file name is empty"}},
    {.name = "AMapPreviewOfAnOverflowingRegionIsRefused",
     .plant =
         [](const Folders& f) {
             PlantSmallMap(f, test::ReadFile(test::FixturePath("pictures/tiles_32x16.png")));
         },
     .run =
         [](const Folders& f) {
             // Both sides are the largest 32-bit signed number, so their product does not fit in
             // that type. The region has to be compared with the 4x1 map before sizes are
             // multiplied. The output path is in the working folder, whose snapshot shows that no
             // picture was written.
             return Tool(f, {"mappreview", f.Outside() + "/small.tmx", "1", f.Cwd() + "/out.png", "--region",
                             "0", "0", "2147483647", "2147483647"});
         },
     .code = 2,
     .told = {"is not a rectangle of tiles inside the 4x1 map"}},
    {.name = "AMapPreviewWithAnUnreadableTilesetPictureFails",
     .plant = [](const Folders& f) { PlantSmallMap(f, "not a picture at all"); },
     .run =
         [](const Folders& f) {
             // The map itself is valid here and the failure comes from its picture, hence code 1
             // and not the 2 of a bad region.
             return Tool(f, {"mappreview", f.Outside() + "/small.tmx", "1", f.Cwd() + "/out.png"});
         },
     .code = 1,
     .told = {"cannot read the picture tiles.png"}},
};

// The profile and preferences of plain runs (the title, a prison), made once: every case starts
// from a data folder that has them, so a run that writes them again with the same bytes changes
// nothing.
const std::map<std::string, std::string>& PlainDataFolder() {
    // Made at the first use and kept for the life of the process. Only the bytes are kept: the
    // folder they came from is removed when the lambda returns.
    static const std::map<std::string, std::string> files = [] {
        Folders f;
        for (const std::vector<std::string>& start : {std::vector<std::string>{}, {"--map", "Vulmo"}}) {
            std::vector<std::string> args = {"--headless", "--data-dir", f.Data(), "--frames", "60"};
            args.insert(args.end(), start.begin(), start.end());
            const test::ToolRun r = Run(f, "cellbreak", args);
            EXPECT_EQ(r.code, 0) << r.err;
        }
        std::map<std::string, std::string> out;
        // Only the top level is read, as plain files, so the runs above must leave no subfolder
        // behind in the data folder.
        for (const auto& e : fs::directory_iterator(f.Data()))
            out[e.path().filename().string()] = test::ReadFile(e.path().string());
        return out;
    }();
    return files;
}

class OutsideData : public ::testing::TestWithParam<Case> {};

TEST_P(OutsideData, RefusedOrHandledWithNothingWrittenWhereItShouldNotBe) {
    const Case& c = GetParam();
    Folders f;
    // The order matters: the plain files first, then the planted ones, which may replace them, and
    // the snapshots last. What a case plants is thus part of the state before the run and never
    // counts as a change.
    for (const auto& [name, bytes] : PlainDataFolder())
        ASSERT_TRUE(engine::Files::WriteText(f.Data() + "/" + name, bytes));
    c.plant(f);
    const auto before = Snapshot(f.Data());
    const auto home = Snapshot(f.Home()), cwd = Snapshot(f.Cwd()), outside = Snapshot(f.Outside());

    const Outcome o = c.run(f);
    if (o.skipped) GTEST_SKIP() << "the case cannot be set up here (a device node needs root)";
    // The three sources are joined, so a case need not say where a message appears.
    const std::string said = o.run.out + o.run.err + o.loaderErrors;
    // Loader cases have no exit code to compare. Should the loader log nothing, the fragments in
    // told are still looked for and missed, so the case fails there.
    if (o.loaderErrors.empty()) {
        EXPECT_EQ(o.run.code, c.code) << said;
    }
    for (const std::string& part : c.told)
        EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
    for (const auto& [field, value] : c.summary) {
        // The loading state stands in the output as the word followed by a blank and its value, so
        // it is searched for as text and not read through SummaryField.
        if (field == "loading") {
            EXPECT_NE(o.run.out.find(" loading " + value), std::string::npos) << o.run.out;
        } else {
            EXPECT_EQ(test::SummaryField(o.run.out, field), value) << field << ": " << o.run.out;
        }
    }

    const auto after = Snapshot(f.Data());
    if (c.changed) {
        // A case with its own check takes over the whole judgement of the data folder; the other
        // three folders are compared strictly for each case.
        c.changed(f, before, after);
    } else {
        EXPECT_EQ(after, before) << "the data folder changed; before:\n"
                                 << Describe(before) << "after:\n"
                                 << Describe(after);
    }
    EXPECT_EQ(Snapshot(f.Home()), home) << "written in the home folder:\n" << Describe(Snapshot(f.Home()));
    EXPECT_EQ(Snapshot(f.Cwd()), cwd) << "written in the working folder:\n" << Describe(Snapshot(f.Cwd()));
    // Covers the planted maps, pipes and link targets, so a file that was only to be read must
    // come out unchanged as well.
    EXPECT_EQ(Snapshot(f.Outside()), outside) << "written beside the data folder";
}

// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Runs, OutsideData, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
