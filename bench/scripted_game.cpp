// The scripted game from the title (tests/fixtures/runs/title_to_escape.input, seed 15): the game
// binary plays it headless, title to escape and back to the title, as the tests run it. Reported:
// the whole run as a multiple of real time and the game process's peak resident memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// Back at the title after the escape's results (about frame 27100).
constexpr int kFrames = 27200;

struct GameRun {
    bool ok = false;
    std::string error;
    double peakMegabytes = 0.0;
};

// Runs the game binary on the script with a fresh data folder; ok when it ended at the title with
// the escape on its summary line.
GameRun PlayScriptedGame(const std::string& folder) {
    GameRun run;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string out = folder + "/summary.txt";
    const std::string data = folder + "/data";
    std::vector<std::string> args = {CELLBREAK_GAME_BINARY,
                                     "--headless",
                                     "--seed",
                                     "15",
                                     "--frames",
                                     std::to_string(kFrames),
                                     "--data-dir",
                                     data,
                                     "--input",
                                     CELLBREAK_FIXTURES_DIR "/runs/title_to_escape.input"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        run.error = "the game binary could not be started";
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = "the game binary failed";
        return run;
    }
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.ok =
        text.find(" scene=TitleScene ") != std::string::npos && text.find(" escaped=1 ") != std::string::npos;
    if (!run.ok) run.error = "the run did not end at the title after an escape";
    return run;
}

void BM_ScriptedGameFromTitle(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "cellbreak-bench-scripted").string();
    double wall = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const GameRun run = PlayScriptedGame(folder);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        peak = std::max(peak, run.peakMegabytes);
    }
    std::filesystem::remove_all(folder);
    const double gameSeconds = kFrames * kFrameTime * static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0.0 ? gameSeconds / wall : 0.0;
    state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_ScriptedGameFromTitle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
