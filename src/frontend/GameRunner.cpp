// Runner: window or headless, fixed frame time, seed, data folder; prints a summary line.
#include "frontend/GameRunner.h"

#include "framework/GameWideState.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/os/DeviceInfo.h"
#include "engine/os/UrlOpener.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/ui/UIShowcase.h"
#include "engine/xml/XmlConvert.h"
#include "framework/BuildInfo.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/LoadingScreen.h"
#include "frontend/LoggersTestScene.h"
#include "frontend/MapViewCamera.h"
#include "frontend/RunScriptHost.h"
#include "frontend/RunSummary.h"
#include "frontend/SoundTestScene.h"
#include "frontend/TutorialTestScene.h"
#include "input_ui/ControlSchemeSelectController.h"
#include "input_ui/ListsShowcase.h"
#include "input_ui/MessageBoxShowcase.h"
#include "input_ui/QuitButton.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualControlsShowcase.h"
#include "input_ui/VirtualInputs.h"
#include "input_ui/WidgetsShowcase.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/DEMO_CycleInmateFocus.h"
#include "platform/DLCDeveloperDelivery.h"
#include "platform/DebugPanel.h"
#include "platform/TestScript.h"
#include "regime/DoorManager.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "tutorial/TutorialManager.h"
#include "world/GameWorldManager.h"
#include "world/MapLoader.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {
// Runs one session of the game from command-line arguments and turns its outcome into an exit
// code. RunGame parses the options, resets process-wide state, checks most values before the
// Application exists, then starts a test scene, the title or, through StartMap, a prison. Work
// that has to wait for a level is left to small components that survive scene changes, poll in
// Update and act once. After the frame loop the summary is printed while the Application is still
// alive. The exit code is 0 for success, 1 for a failed window or screenshot, 2 for refused
// arguments and 3 for a failed input script.
constexpr const char* kTitleScene = "TitleScene";

// The benchmark --benchmark selects for the "benchmarks" test scene (0: none).
int g_Benchmark = 0;

// An object with a QuitButton and no AIChat, whose TestScript runs the selected benchmark.
void BuildBenchmarkScene() {
    engine::GameObject* go = engine::GameObject::Create("TestScript");
    go->AddComponent<QuitButton>();
    // The number is cast straight to the enum, so the enumerators' values are the numbers the
    // command line takes. RunGame has to set g_Benchmark before it builds the scene.
    go->AddComponent<TestScript>()->m_TypeToTest = static_cast<TestScript::TestTypes>(g_Benchmark);
}

// The developer test scenes of --test-scene, each with what builds it.
struct TestScene {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing, which also
    // lets the table be constexpr.
    void (*build)();
};
constexpr TestScene kTestScenes[] = {
    {"sounds", [] { engine::GameObject::Create("SoundTest")->AddComponent<SoundTestScene>(); }},
    {"ui", [] { engine::UIShowcase::Build(); }},
    {"messagebox", [] { MessageBoxShowcase::Build(); }},
    {"controls", [] { VirtualControlsShowcase::Build(); }},
    {"lists", [] { ListsShowcase::Build(); }},
    {"widgets", [] { WidgetsShowcase::Build(); }},
    {"tutorial", [] { TutorialTestScene::Build(); }},
    {"loggers", [] { LoggersTestScene::Build(); }},
    {"benchmarks", [] { BuildBenchmarkScene(); }},
};

const TestScene* FindTestScene(const std::string& name) {
    for (const TestScene& scene : kTestScenes) {
        // Points into the constant table, so the result stays valid for the whole run. The match
        // is exact, including case.
        if (name == scene.name) return &scene;
    }
    return nullptr;
}

// "sounds, ui, ...".
std::string TestSceneNames() {
    std::string names;
    // The separator is empty only before the first name. The name is wrapped in a std::string
    // because two C strings cannot be joined with +.
    for (const TestScene& scene : kTestScenes) names += (names.empty() ? "" : ", ") + std::string(scene.name);
    return names;
}

// What a run does when it has no --hints of its own. It outlives single runs, unlike the option's
// value.
bool g_DefaultHints = true;

const std::vector<engine::OptionSpec>& GameOptions() {
    // Built on the first call and then shared by the parser, the usage line and the help text. The
    // bool says whether the option takes a value: the ones marked false are plain switches. An
    // option added here also needs its line in RunGame's loop over opts.extra, or it is accepted
    // and has no effect.
    static const std::vector<engine::OptionSpec> options = {
        {"--screenshot", true, "write the last frame as a PNG to this file"},
        {"--input", true, "input script to play (see engine/input/InputScript.h)"},
        {"--device-model", true, "device model to report, e.g. a TV box's"},
        {"--test-scene", true, "a developer test scene instead of the game: " + TestSceneNames()},
        {"--map", true, "start a new game on this prison (its MapName, e.g. Vulmo), skipping the front end"},
        {"--floor", true, "with --map: the floor to show once loaded (0 underground, 1 main floor, ...)"},
        {"--clock", true,
         "with --map: the time of day HH:MM the first day starts at (instead of the schedule's)"},
        {"--window-size", true, "WIDTHxHEIGHT of the window, or of the picture headless (default 1280x720)"},
        {"--safe-area-insets", true,
         "LEFT,TOP,RIGHT,BOTTOM: screen pixels at each edge that a phone's notch or rounded corners "
         "cover (the game keeps its view and UI out of them); default none"},
        {"--save-at", true,
         "save the game at this frame (or as soon after it as a level has finished loading), made in "
         "the current routine period, to the prison's save file in the data folder; the summary's "
         "saved=N counts the saves written"},
        {"--continue", false,
         "with --map: continue the prison's saved game from the data folder instead of a new game, "
         "as the front end's Continue does; the summary shows loaded=1 once it has loaded"},
        {"--save-format", true,
         "typed or xml: the save format of this run (saving and continuing), not stored in the profile"},
        {"--debug-panel", false,
         "with --map: push the developers' debug panel once the level has finished loading"},
        {"--benchmark", true,
         "with --test-scene benchmarks: the developer benchmark to run (1 to 20), one line per member "
         "(name, milliseconds) on stdout"},
        {"--demo-cycle", false,
         "once a level has loaded, the camera watches a random inmate and N moves it on to the next"},
        {"--bundle", true,
         "an extra prison set's folder (a content bundle with DLCItem.xml), delivered to the game as a "
         "platform's discovery would once the map list is built"},
        {"--hints", true,
         "on or off: off leaves the situational hints out of the level (no hint manager: no letter, "
         "bubble or clipboard), for runs that check other things; default on"},
    };
    return options;
}
// Chooses the prison named mapName for a new game without its tutorial (or, with continueGame,
// for its saved game), the way the front end does, and loads "Loading"; false (with a message on
// stderr) when there is no such prison or it cannot be started.
bool StartMap(const std::string& program, const std::string& mapName, bool continueGame) {
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    if (!config) {
        std::fprintf(stderr, "%s: the map list could not be loaded\n", program.c_str());
        return false;
    }
    // Gathers the names passed over on the way. It is printed only when the loop finds no match,
    // and by then it has seen the whole list.
    std::string known;
    for (size_t i = 0; i < config->MapsInfo.size(); ++i) {
        MapData& map = config->MapsInfo[i];
        if (map.MapName != mapName) {
            if (map.HasMapFile()) known += (known.empty() ? "" : ", ") + map.MapName;
            continue;
        }
        // A developer's start: the profile's unlock progress does not stand in the way (the
        // profile itself is not changed).
        map.IsUnlocked = true;
        // Has to come after the unlock above, which is there so that the profile's progress does
        // not decide this call.
        if (!config->SetLevelToLoad(static_cast<int>(i))) {
            std::fprintf(stderr, "%s: the map \"%s\" cannot be started (see the log)\n", program.c_str(),
                         mapName.c_str());
            return false;
        }
        // Continuing a tutorial map takes the ordinary path below, because the lesson path always
        // starts a new game.
        if (map.IsTutorial && !continueGame) {
            // The lesson as the first prison's, as the prison list's Tutorial button starts it:
            // "Loading" chooses the first prison's lesson, and the lesson's end goes on to that
            // prison, which the profile's progress does not stand in the way of either.
            if (config->MapsInfo.empty() || config->MapsInfo[0].TutorialMapID != static_cast<int>(i)) {
                std::fprintf(stderr, "%s: the map \"%s\" is not the first prison's tutorial\n",
                             program.c_str(), mapName.c_str());
                return false;
            }
            config->MapsInfo[0].IsUnlocked = true;
            // Moves the chosen index and the list's LevelIndex to 0, replacing the tutorial's own
            // index i. The tutorial is reached through bPlayTutorial instead.
            GameCustomisationData::ChooseFirstPrisonLesson();
            engine::SceneManager::LoadScene(LoadingScreen::kLoadingScene);
            return true;
        }
        GameCustomisationData::SetMapIndex(static_cast<int>(i));
        // Exactly one of the two start flags ends up true, whatever an earlier start left in them.
        GameCustomisationData::bNewGame = !continueGame;
        GameCustomisationData::bLoadGame = continueGame;
        GameCustomisationData::bPlayTutorial = false;
        // The front end's questions are skipped, and so is a new game's intro of lines.
        GameCustomisationData::bPlainIntro = !continueGame;
        engine::SceneManager::LoadScene(LoadingScreen::kLoadingScene);
        return true;
    }
    std::fprintf(stderr, "%s: no map \"%s\" (maps with content: %s)\n", program.c_str(), mapName.c_str(),
                 known.c_str());
    // Reached only when no name matched; the failures above have printed their own message and
    // returned.
    return false;
}

// "WIDTHxHEIGHT", each 1 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    // For "1280x720" the 'x' is at 4, so the parts are "1280" and "720". Only a lower-case 'x'
    // separates them.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!engine::XmlConvert::TryParse(std::string_view(text).substr(0, x), w) ||
        !engine::XmlConvert::TryParse(std::string_view(text).substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    // Written only after both numbers have passed, so a refused text leaves the caller's defaults
    // as they were.
    width = w;
    height = h;
    return true;
}

// "LEFT,TOP,RIGHT,BOTTOM", each 0 to 8192.
bool ParseInsets(const std::string& text, engine::DeviceInfo::Insets& insets) {
    int v[4] = {};
    std::string_view rest(text);
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma and the fourth takes all that is left. "1,2,3"
        // fails in the third round, where the rest is "3" and has no comma.
        const size_t comma = i < 3 ? rest.find(',') : rest.size();
        if (comma == std::string_view::npos) return false;
        if (!engine::XmlConvert::TryParse(rest.substr(0, comma), v[i]) || v[i] < 0 || v[i] > 8192)
            return false;
        // The last round must not step past a comma: there comma equals rest.size(), and substr
        // from one beyond the end would throw.
        rest = i < 3 ? rest.substr(comma + 1) : std::string_view();
    }
    insets = {v[0], v[1], v[2], v[3]};
    return true;
}

// "HH:MM", 00:00 to 23:59.
bool ParseClock(const std::string& text, int& hours, int& minutes) {
    // The fixed length makes both substr calls below valid and forces leading zeros: "07:30"
    // passes, "7:30" does not.
    if (text.size() != 5 || text[2] != ':') return false;
    int h = 0, m = 0;
    if (!engine::XmlConvert::TryParse(std::string_view(text).substr(0, 2), h) ||
        !engine::XmlConvert::TryParse(std::string_view(text).substr(3, 2), m))
        return false;
    // The lower bounds matter too: "-1:30" has the right length and its colon in the right place.
    if (h < 0 || h > 23 || m < 0 || m > 59) return false;
    hours = h;
    minutes = m;
    return true;
}

// The save file a continued game of that map reads: the run's format, else the typed text's or,
// without one, the XML file; "" when neither exists.
std::string SaveToContinue(const std::string& mapName, std::optional<SaveGame::SaveType> format) {
    const std::string typed = SaveGame::FormatSaveName_BasicJSon(mapName);
    const std::string xml = SaveGame::FormatSaveName(mapName);
    // A format asked for is binding: if its file is missing the result is empty, even when the
    // other format's file exists.
    if (format) {
        const std::string& file = *format == SaveGame::SaveType::Original ? xml : typed;
        return SaveGame::SaveFileExists(file) ? file : std::string();
    }
    // When both files exist, the typed one wins.
    if (SaveGame::SaveFileExists(typed)) return typed;
    return SaveGame::SaveFileExists(xml) ? xml : std::string();
}

// Asks the save registry for one save, made in the current routine period (a start-of-day save
// before the first period), at the first frame from Frame on at which a level has finished
// loading and the registry takes the request.
class SaveAtFrame : public engine::Component {
public:
    // The earliest frame, not an exact one: with 300 and a level that finishes loading at frame
    // 420, the first request is made at 420.
    int Frame = 0;

    void Update() override {
        // MapLoader's instance is required as well, so a finished loading state without a level
        // does not count.
        if (m_Done || engine::Time::FrameCount() < Frame || !MapLoader::GetInstance() ||
            !LoadingManager::IsLoadingFinished())
            return;
        SaveGame* registry = SaveGame::Instance();
        if (!registry) return;
        // Takes the registry's answer, so a refused request leaves m_Done false and is made again
        // in the next frame.
        m_Done = registry->SAVE(SaveGame::PeriodToSaveIn());
        if (m_Done)
            engine::Log::Info("Saving at frame " + std::to_string(engine::Time::FrameCount()), GetName());
    }

private:
    bool m_Done = false;
};

// Sets the level's clock once, right after the routine has set it to the schedule's start (so
// before the level intro holds it).
class StartClock : public engine::Component {
public:
    int Hours = 0;
    int Minutes = 0;

    void Update() override {
        WorldTime* clock = WorldTime::GetInstance();
        // Waits for the clock, then for the map's routine or the end of loading, whichever is seen
        // first. Acting earlier would let the schedule's start overwrite the time set here.
        if (m_Done || !clock || (!RoutineManager::GetMapRoutine() && !LoadingManager::IsLoadingFinished()))
            return;
        clock->SetTime(Hours, Minutes);
        // Comes after SetTime because the doors' day is started from the clock's new time. Without
        // a door manager the clock alone is set, and the work still counts as done.
        if (DoorManager* doors = DoorManager::GetInstance()) doors->StartDayAtTheClock();
        m_Done = true;
    }

private:
    bool m_Done = false;
};

// Pushes the level's developer panel once, in the first frame a level has finished loading.
class PushDebugPanel : public engine::Component {
public:
    void Update() override {
        if (m_Done || !MapLoader::GetInstance() || !LoadingManager::IsLoadingFinished()) return;
        // Set before the lookups, so a level without a panel or a panel stack logs one error
        // instead of one in each frame.
        m_Done = true;
        DebugPanel* panel = engine::FindObjectOfType<DebugPanel>(true);
        UIPanelManager* stack = UIPanelManager::Instance();
        if (!panel || !stack) {
            engine::Log::Error("The level has no debug panel", "GameRunner");
            return;
        }
        stack->PushPanel(panel);
    }

private:
    bool m_Done = false;
};

// Switches the demonstrations' inmate cycler on in the first frame a level has finished loading.
class SwitchOnDemoCycle : public engine::Component {
public:
    void Update() override {
        if (m_Done || !MapLoader::GetInstance() || !LoadingManager::IsLoadingFinished()) return;
        // Marks the one attempt as used whether or not a cycler is found, which keeps the error
        // below to a single line.
        m_Done = true;
        DEMO_CycleInmateFocus* cycler = engine::FindObjectOfType<DEMO_CycleInmateFocus>(true);
        if (!cycler) {
            engine::Log::Error("The level has no inmate cycler", "GameRunner");
            return;
        }
        // The cycler is already part of the level, so enabling the component is all it takes.
        cycler->SetEnabled(true);
    }

private:
    bool m_Done = false;
};

// Calls the watch's levelLoaded in the first frame a level has finished loading.
class LevelLoadedWatch : public engine::Component {
public:
    // May be empty: Update then returns early and the component stays idle.
    std::function<void()> Call;

    void Update() override {
        if (m_Done || !Call || !MapLoader::GetInstance() || !LoadingManager::IsLoadingFinished()) return;
        // Set before the call, so the callback cannot be run a second time if it leads back into
        // Update.
        m_Done = true;
        Call();
    }

private:
    bool m_Done = false;
};
}  // namespace

void SetDefaultHints(bool on) {
    // Remembered for later runs as well as applied now, because RunGame works the setting out
    // afresh from this default each time.
    g_DefaultHints = on;
    TutorialManager::SetHintsLeftOut(!on);
}

int RunGame(const std::vector<std::string>& args) {
    // A default RunWatch has no callbacks, so no watcher object and no scene listener are created.
    return RunGame(args, RunWatch{});
}

int RunGame(const std::vector<std::string>& args, const RunWatch& watch) {
    const std::string program = args.empty() ? "cellbreak" : args[0];
    engine::RunnerOptions opts;
    std::string error;
    // Skips the program name. The check for empty args keeps begin() from being moved past the
    // end.
    std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    for (const std::string& a : rest) {
        // Looked for before parsing, so help is printed even when other arguments are wrong.
        if (a == "--help" || a == "-h") {
            std::fputs(engine::CommandLine::Help(program, GameOptions()).c_str(), stdout);
            return 0;
        }
    }
    if (!engine::CommandLine::Parse(rest, GameOptions(), opts, error)) {
        std::fprintf(stderr, "%s: %s (%s)\n", program.c_str(), error.c_str(),
                     engine::CommandLine::Usage(program, GameOptions()).c_str());
        return 2;
    }
    // Every run starts as a fresh process does (tests run the game several times in one).
    GameWideState::Reset();
    engine::DeviceInfo::SetModel("");
    engine::DeviceInfo::SetSafeAreaInsets({});

    std::string inputFile;
    std::string screenshot;
    std::string testScene;
    std::string mapName;
    std::string floorText;
    std::string sizeText;
    std::string insetsText;
    std::string clockText;
    std::string saveAtText;
    std::string formatText;
    std::string hintsText;
    bool continueGame = false;
    bool debugPanel = false;
    std::string benchmarkText;
    std::string bundleDir;
    bool demoCycle = false;
    // The engine's own options are already in separate fields of opts; these are the pairs
    // declared in GameOptions. Apart from the device model they are only stored here and checked
    // further down, where a bad value can be reported with exit code 2.
    for (const auto& [name, value] : opts.extra) {
        if (name == "--screenshot") screenshot = value;
        if (name == "--test-scene") testScene = value;
        if (name == "--map") mapName = value;
        if (name == "--floor") floorText = value;
        if (name == "--input") inputFile = value;
        if (name == "--device-model") engine::DeviceInfo::SetModel(value);
        if (name == "--window-size") sizeText = value;
        if (name == "--safe-area-insets") insetsText = value;
        if (name == "--clock") clockText = value;
        if (name == "--save-at") saveAtText = value;
        if (name == "--save-format") formatText = value;
        if (name == "--hints") hintsText = value;
        if (name == "--continue") continueGame = true;
        if (name == "--debug-panel") debugPanel = true;
        if (name == "--benchmark") benchmarkText = value;
        if (name == "--bundle") bundleDir = value;
        if (name == "--demo-cycle") demoCycle = true;
    }
    if (!bundleDir.empty()) {
        DLCItem delivered;
        std::string panel;
        // A trial read: what it fills in is thrown away and only its success counts. A faulty
        // bundle is thus refused here, before Install is given the folder.
        if (!DLCDeveloperDelivery::Read(bundleDir, delivered, panel, error)) {
            std::fprintf(stderr, "%s: --bundle: %s\n", program.c_str(), error.c_str());
            return 2;
        }
        DLCDeveloperDelivery::Install(bundleDir);
    }
    // -1 stands for no save. Accepted numbers start at 0, so the test for saveAt >= 0 near the end
    // tells the two apart.
    int saveAt = -1;
    if (!saveAtText.empty() &&
        (!engine::XmlConvert::TryParse(std::string_view(saveAtText), saveAt) || saveAt < 0)) {
        std::fprintf(stderr, "%s: --save-at wants a frame number (0 or more), not \"%s\"\n", program.c_str(),
                     saveAtText.c_str());
        return 2;
    }
    // Stays empty without --save-format, which is different from either format: a continued game
    // then picks its format from the file it finds.
    std::optional<SaveGame::SaveType> saveFormat;
    if (formatText == "typed") {
        saveFormat = SaveGame::SaveType::BasicJSon;
    } else if (formatText == "xml") {
        saveFormat = SaveGame::SaveType::Original;
    } else if (!formatText.empty()) {
        std::fprintf(stderr, "%s: --save-format wants typed or xml, not \"%s\"\n", program.c_str(),
                     formatText.c_str());
        return 2;
    }
    if (!hintsText.empty() && hintsText != "on" && hintsText != "off") {
        std::fprintf(stderr, "%s: --hints wants on or off, not \"%s\"\n", program.c_str(), hintsText.c_str());
        return 2;
    }
    // Set for every run, so an earlier run's choice never carries over.
    TutorialManager::SetHintsLeftOut(hintsText.empty() ? !g_DefaultHints : hintsText == "off");
    if (continueGame && mapName.empty()) {
        std::fprintf(stderr, "%s: --continue needs --map\n", program.c_str());
        return 2;
    }
    // Set for every run, so an earlier run's format never carries over.
    SaveGame::SetRunSaveType(saveFormat);
    // These values stand unless ParseSize succeeds, as it writes nothing on failure.
    int width = 1280, height = 720;
    if (!sizeText.empty() && !ParseSize(sizeText, width, height)) {
        std::fprintf(stderr, "%s: --window-size wants WIDTHxHEIGHT (each 1 to 8192), not \"%s\"\n",
                     program.c_str(), sizeText.c_str());
        return 2;
    }
    engine::DeviceInfo::Insets insets;
    if (!insetsText.empty() && !ParseInsets(insetsText, insets)) {
        std::fprintf(stderr, "%s: --safe-area-insets wants LEFT,TOP,RIGHT,BOTTOM in pixels, not \"%s\"\n",
                     program.c_str(), insetsText.c_str());
        return 2;
    }
    // Called for every run; without the option it passes the default insets.
    engine::DeviceInfo::SetSafeAreaInsets(insets);
    const TestScene* scene = testScene.empty() ? nullptr : FindTestScene(testScene);
    if (!testScene.empty() && !scene) {
        std::fprintf(stderr, "%s: unknown test scene \"%s\" (known: %s)\n", program.c_str(),
                     testScene.c_str(), TestSceneNames().c_str());
        return 2;
    }
    // Cleared for each run, since the variable outlives RunGame and a previous run may have set
    // it.
    g_Benchmark = 0;
    if (!benchmarkText.empty()) {
        if (testScene != "benchmarks") {
            std::fprintf(stderr, "%s: --benchmark needs --test-scene benchmarks\n", program.c_str());
            return 2;
        }
        if (!engine::XmlConvert::TryParse(std::string_view(benchmarkText), g_Benchmark)) {
            std::fprintf(stderr, "%s: --benchmark wants a number, not \"%s\"\n", program.c_str(),
                         benchmarkText.c_str());
            return 2;
        }
    }
    engine::InputScript script;
    // The error_code overload does not throw. A path that does not exist gives false here and is
    // left for LoadFile to report.
    if (std::error_code ec; !inputFile.empty() && std::filesystem::is_directory(inputFile, ec)) {
        std::fprintf(stderr, "%s: --input wants an input script, \"%s\" is a folder\n", program.c_str(),
                     inputFile.c_str());
        return 2;
    }
    // The game's side of the script's steps; a script with any error is refused before the run.
    RunScriptHost scriptHost;
    if (!inputFile.empty()) {
        std::vector<engine::SourceError> errors;
        const bool read = engine::InputScript::LoadFile(inputFile, script, errors);
        // The steps that were read are checked even when the file had errors, so one attempt lists
        // the problems of both kinds.
        for (const engine::InputScript::Step& step : script.GetSteps()) {
            // LoadFile and the host share one limit, so a script full of mistakes does not flood
            // stderr.
            if (errors.size() >= static_cast<size_t>(engine::InputScript::kMaxErrors)) break;
            if (std::string why = scriptHost.Check(step); !why.empty())
                errors.push_back({.Line = step.line, .Message = why});
        }
        for (const auto& e : errors)
            std::fprintf(stderr, "%s: %s\n", inputFile.c_str(), e.ToString().c_str());
        // The closing line is for a file that was read but is faulty. An unreadable file has only
        // its own errors printed, and both cases end with exit code 2.
        if (read && !errors.empty())
            std::fprintf(stderr, "%s: the input script %s has errors; nothing was run\n", program.c_str(),
                         inputFile.c_str());
        if (!errors.empty()) return 2;
    }

    engine::ApplicationOptions appOptions;
    appOptions.headless = opts.headless;
    appOptions.seed = opts.seed;
    appOptions.dataDir = opts.dataDir;
    // A given dt wins in both modes. Headless without one advances 1/60 s a frame, so 600 frames
    // are 10 seconds of game time however fast they run. A window without one keeps the option's
    // default.
    if (opts.dt) {
        appOptions.fixedFrameTime = opts.dt;
    } else if (opts.headless) {
        appOptions.fixedFrameTime = 1.0 / 60.0;
    }

    // Developer channels and debug output are on in every build but an optimised release.
    engine::Log::SetDevelopmentBuild(std::string(BuildInfo::BuildType()) != "Release");
    // Declared after scriptHost, so it is destroyed first on every return from here on, while the
    // host given to its script player still exists.
    engine::Application app(appOptions);
    // Writes this start makes never meet what an interrupted one left behind.
    engine::Files::RemoveStaleTemporaries(engine::Files::DataFolder());
    // The two folders may be the same one, which then needs no second sweep.
    if (engine::Files::ConfigFolder() != engine::Files::DataFolder())
        engine::Files::RemoveStaleTemporaries(engine::Files::ConfigFolder());
    // Before any scene names a layer.
    PhysicsLayerTable::Load();
    SortingLayerTable::Load();
    // Headless runs record web links instead of opening them.
    engine::UrlOpener::SetRecording(opts.headless);
    if (!opts.headless) {
        auto* window = app.AddModule<engine::WindowModule>();
        // Without a window there is nothing to show the game in, so the run ends before any scene
        // is loaded.
        if (!window->Open("cellbreak", width, height)) return 1;
    } else {
        // No window exists to pass on a size, so the renderer and the input module are both told
        // it. They have to agree, or scripted pointer positions would not fit the picture.
        engine::RenderModule::Get()->SetScreenSize(width, height);
        app.GetModule<engine::InputModule>()->SetScreenSize(width, height);
        // Path searches are spread over frames by wall time in a window; headless every search ends
        // in the frame it is asked in, so a run with a seed repeats however busy the machine is.
        if (engine::Pathfinder* paths = engine::Pathfinder::Get()) paths->SetTimeBudget(0.0);
    }

    // A game from the title meets the first-run questions; a start straight into a level skips them.
    ControlSchemeSelectController::SetFirstRunChoiceOffered(mapName.empty());
    // A desktop plays with its keys until the screen is clicked (for this run only).
    struct DesktopDefaults {
        // A scope guard: the destructor switches the defaults off on every way out, including the
        // error returns below, so they do not reach a later run in the same process.
        DesktopDefaults() { VirtualInputs::SetDesktopDefaults(VirtualInputs::IsRunningOnDesktop()); }
        ~DesktopDefaults() { VirtualInputs::SetDesktopDefaults(false); }
    } desktopDefaults;
    engine::InputModule* input = app.GetModule<engine::InputModule>();
    if (!inputFile.empty()) {
        // The host is set before the script starts, so it is there for the first step. The script
        // is moved away in the next call and must not be read afterwards.
        input->GetScriptPlayer().SetHost(&scriptHost);
        input->PlayScript(std::move(script));
    }
    if (scene) scene->build();
    // The title is the start only when neither a test scene nor a map was named.
    if (!scene && mapName.empty()) engine::SceneManager::LoadScene(kTitleScene);
    if (!mapName.empty()) {
        if (!testScene.empty()) {
            std::fprintf(stderr, "%s: --map and --test-scene exclude each other\n", program.c_str());
            return 2;
        }
        // -1 means that no floor was asked for, and it is handed to the view camera like that.
        int floor = -1;
        if (!floorText.empty() &&
            (!engine::XmlConvert::TryParse(std::string_view(floorText), floor) || floor < 0)) {
            std::fprintf(stderr, "%s: --floor wants a floor number (0 or more), not \"%s\"\n",
                         program.c_str(), floorText.c_str());
            return 2;
        }
        int clockHours = 0, clockMinutes = 0;
        if (!clockText.empty() && !ParseClock(clockText, clockHours, clockMinutes)) {
            std::fprintf(stderr, "%s: --clock wants a time of day HH:MM (00:00 to 23:59), not \"%s\"\n",
                         program.c_str(), clockText.c_str());
            return 2;
        }
        if (continueGame && !clockText.empty()) {
            std::fprintf(stderr,
                         "%s: --clock and --continue exclude each other (the save has its own time)\n",
                         program.c_str());
            return 2;
        }
        // Checked before StartMap, so a missing save ends the run with a message instead of
        // loading a level with nothing to continue.
        if (continueGame && SaveToContinue(mapName, saveFormat).empty()) {
            std::fprintf(
                stderr, "%s: --continue: no saved game of \"%s\" in the data folder (%s)\n", program.c_str(),
                mapName.c_str(),
                (saveFormat == SaveGame::SaveType::Original ? SaveGame::FormatSaveName(mapName)
                                                            : SaveGame::FormatSaveName_BasicJSon(mapName))
                    .c_str());
            return 2;
        }
        // Without a format of its own the run continues the file found above (a prison saved
        // only in XML included), not whichever format the profile names.
        if (continueGame && !saveFormat) {
            // If only the XML file exists, SaveToContinue returns the FormatSaveName text, the
            // comparison holds and the run uses Original. Any other result here is the typed file,
            // as an empty one was refused above.
            SaveGame::SetRunSaveType(SaveToContinue(mapName, saveFormat) == SaveGame::FormatSaveName(mapName)
                                         ? SaveGame::SaveType::Original
                                         : SaveGame::SaveType::BasicJSon);
        }
        // StartMap has already printed the reason, so only the exit code is left to give.
        if (!StartMap(program, mapName, continueGame)) return 2;
        if (!clockText.empty()) {
            engine::GameObject* clock = engine::GameObject::Create("StartClock");
            // StartMap has asked for "Loading", and the level follows it. Without this the object
            // would go with the scene it was created in, before there is a clock to set.
            app.DontDestroyOnLoad(clock);
            StartClock* start = clock->AddComponent<StartClock>();
            start->Hours = clockHours;
            start->Minutes = clockMinutes;
        }
        if (debugPanel) {
            engine::GameObject* pusher = engine::GameObject::Create("PushDebugPanel");
            app.DontDestroyOnLoad(pusher);
            pusher->AddComponent<PushDebugPanel>();
        }
        engine::GameObject* viewer = engine::GameObject::Create("MapViewCamera");
        app.DontDestroyOnLoad(viewer);
        // The view camera is added for every run with --map, also when no floor was given.
        viewer->AddComponent<MapViewCamera>()->ShowFloor = floor;
    } else if (debugPanel) {
        std::fprintf(stderr, "%s: --debug-panel needs --map\n", program.c_str());
        return 2;
    } else if (!floorText.empty()) {
        std::fprintf(stderr, "%s: --floor needs --map\n", program.c_str());
        return 2;
    } else if (!clockText.empty()) {
        std::fprintf(stderr, "%s: --clock needs --map\n", program.c_str());
        return 2;
    }

    // Outside the --map branch, so it also works for a level that is reached from the title.
    if (demoCycle) {
        engine::GameObject* cycle = engine::GameObject::Create("SwitchOnDemoCycle");
        app.DontDestroyOnLoad(cycle);
        cycle->AddComponent<SwitchOnDemoCycle>();
    }
    if (saveAt >= 0) {
        engine::GameObject* saver = engine::GameObject::Create("SaveAtFrame");
        app.DontDestroyOnLoad(saver);
        // Here 0 is a real request: save as soon as a level is ready.
        saver->AddComponent<SaveAtFrame>()->Frame = saveAt;
    }

    if (watch.levelLoaded) {
        engine::GameObject* watcher = engine::GameObject::Create("LevelLoadedWatch");
        app.DontDestroyOnLoad(watcher);
        watcher->AddComponent<LevelLoadedWatch>()->Call = watch.levelLoaded;
    }
    if (watch.sceneLoaded) {
        engine::SceneManager::AddSceneLoadedListener(
            [call = watch.sceneLoaded](engine::Scene* loaded, engine::LoadSceneMode) {
                if (loaded) call(loaded->GetName());
            });
    }

    // Timed around the frame loop alone, so start-up and the screenshot are not part of
    // wall_seconds. A steady clock is not disturbed by changes to the system time.
    auto start = std::chrono::steady_clock::now();
    int frames = app.Run(opts.frames);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Printed for failed and unfinished scripts too, because their outcome is looked at only
    // further down. The cast matches the step count to %llu.
    std::printf("summary: frames=%d fixed_steps=%llu wall_seconds=%.3f%s\n", frames,
                static_cast<unsigned long long>(app.GetFixedStepCount()), wall,
                (RunSummary::SceneFields() + RunSummary::GameFields()).c_str());
    // The last frame again, through the off-screen target, so it works without a display.
    if (!screenshot.empty() && !engine::RenderModule::Get()->SaveScreenshot(screenshot)) return 1;
    if (inputFile.empty()) return 0;
    engine::InputScriptPlayer& player = input->GetScriptPlayer();
    // The loop is over, so the player needs the host no more; the results read below come from the
    // player itself.
    player.SetHost(nullptr);
    if (const auto& failure = player.GetFailure()) {
        std::fprintf(stderr, "%s: %s: the run failed: %s\n", program.c_str(), inputFile.c_str(),
                     failure->ToString().c_str());
        // A code of its own, so a caller can tell a failed script from refused arguments.
        return 3;
    }
    // A script cut short by the end of the run is reported on stderr but still counts as success,
    // with exit code 0.
    if (player.IsRunning()) {
        const engine::InputScript::Step* step = player.GetCurrentStep();
        std::fprintf(
            stderr, "%s: %s: the run ended before the script did%s\n", program.c_str(), inputFile.c_str(),
            step ? (" (line " + std::to_string(step->line) + ": " + step->ToString() + ")").c_str() : "");
    }
    return 0;
}
