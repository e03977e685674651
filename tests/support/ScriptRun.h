// A scripted run of the game as the runner plays it from outside: its exit code, its output (the
// marks the script printed and the summary line) and its errors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QuietLog.h"
#include "RunSeed.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "frontend/GameRunner.h"

namespace test {

struct ScriptRun {
    int code = -1;
    std::string out;
    std::string err;

    // The fields of "mark NAME: ..." (each " key=value"); "" when the run printed no such mark.
    std::string Mark(const std::string& name) const { return MarkLine(out, name); }
    // The summary line's fields.
    std::string Summary() const {
        const size_t at = out.rfind("summary:");
        return at == std::string::npos ? std::string() : " " + out.substr(at + 9);
    }
    // A field of the mark ("summary" for the summary line); "(absent)" when it is not there.
    std::string Field(const std::string& mark, const std::string& name) const {
        return SummaryField(mark == "summary" ? Summary() : Mark(mark), name);
    }
    // The number a field of the mark holds; a failure with a message and NaN when it holds none.
    double Number(const std::string& mark, const std::string& name) const {
        return FieldNumber(mark == "summary" ? Summary() : Mark(mark), name);
    }
    // Exit code 0 and the script played to its end (not cut short by --frames).
    bool Completed() const {
        return code == 0 && err.find("ended before the script did") == std::string::npos;
    }
    // Everything, for a failure's message.
    std::string Report() const { return "exit " + std::to_string(code) + "\n" + err + out; }
};

// `cellbreak --headless ARGS`, its output captured.
inline ScriptRun RunHeadless(std::vector<std::string> args) {
    args.insert(args.begin(), {"cellbreak", "--headless"});
    QuietLog quiet;
    ScriptRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.code = RunGame(args);
    run.err = testing::internal::GetCapturedStderr();
    run.out = testing::internal::GetCapturedStdout();
    return run;
}

// `cellbreak --headless ARGS --seed SEED --input tests/fixtures/runs/SCRIPT --frames FRAMES`, the
// seed being RunSeed(seed); FRAMES is only a cap: the scripts end their runs.
inline ScriptRun RunScript(const std::string& script, std::vector<std::string> args, const char* seed = "1",
                           int frames = 40000) {
    args.insert(args.end(), {"--seed", RunSeed(seed), "--input", FixturePath("runs/" + script), "--frames",
                             std::to_string(frames)});
    return RunHeadless(std::move(args));
}

// The same on the first prison from CLOCK: --map Vulmo --clock CLOCK.
inline ScriptRun RunVulmoScript(const std::string& script, const std::string& clock, const char* seed = "1",
                                int frames = 40000) {
    return RunScript(script, {"--map", "Vulmo", "--clock", clock}, seed, frames);
}

}  // namespace test
