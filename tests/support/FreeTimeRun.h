#pragma once
// A test fixture for scripted runs in Vulmo's free time: the game from 14:00 in a scratch data
// folder, the script after "version 2" and a walk to where he stands (it ends once he can walk),
// then a few frames and the end; at most 3000 frames. Returns the last summary line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "frontend/GameRunner.h"

namespace test {

class FreeTimeRun : public ::testing::Test {
protected:
    QuietLog m_QuietLog;
    ScratchFolder m_Folder;
    FreeTimeRun() { engine::Files::SetDataFolderOverride(m_Folder.Path()); }
    ~FreeTimeRun() override { engine::Files::SetDataFolderOverride(""); }

    std::string RunFreeTime(const std::string& script, int framesAfter) {
        const std::string path = (std::filesystem::path(m_Folder.Path()) / "free_time.input").string();
        std::ofstream(path) << "version 2\nwalk to 20 10 within 900\n"
                            << script << "wait " << framesAfter << "\nend\n";
        const std::vector<std::string> args = {"cellbreak", "--headless", "--map",    "Vulmo",
                                               "--clock",   "14:00",      "--seed",   RunSeed("3"),
                                               "--input",   path,         "--frames", "3000"};
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame(args), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        return out.substr(std::min(out.rfind("summary:"), out.size()));
    }
};

}  // namespace test
