// A profile that has played the first prison's lesson, for runs from the title that are about
// other things: New game on it asks whether to play the lesson first (the runs answer No).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRun.h"

namespace test {

// Writes it as the data folder's profile; with controlsChosen, the first-run question (which
// controls) was answered in the lesson, as a player's would have been.
inline void WriteLessonPlayedProfile(const std::string& dataFolder, bool controlsChosen = true) {
    const std::string plain = dataFolder + "/lesson_played.xml";
    {
        std::ofstream out(plain);
        out << "<ExtendedSave>\n  <PlayedTutotial0>1</PlayedTutotial0>\n"
            << (controlsChosen ? "  <SetControlScheme>1</SetControlScheme>\n" : "") << "</ExtendedSave>\n";
    }
    const ToolRun run = RunTool("scramble encrypt '" + plain + "' '" + dataFolder + "/ExtendedSave.xml'");
    std::filesystem::remove(plain);
    ASSERT_EQ(run.code, 0) << run.err;
}

}  // namespace test
