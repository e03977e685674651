// A profile that has played the first prison's lesson, for runs from the title that are about
// other things: New game on it asks whether to play the lesson first (the runs answer No), and
// the first-run question (which controls) was answered in the lesson.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestApp.h"
#include "ToolRun.h"

namespace test {

// Writes it as the data folder's profile.
inline void WriteLessonPlayedProfile(const std::string& dataFolder) {
    const ToolRun run = RunTool("scramble encrypt '" + FixturePath("profiles/lesson_played.xml") + "' '" +
                                dataFolder + "/ExtendedSave.xml'");
    ASSERT_EQ(run.code, 0) << run.err;
}

}  // namespace test
