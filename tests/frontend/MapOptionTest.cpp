// The runner's --map option: a new game on a prison, headless, with the map and the loading state
// in the summary line; unknown maps and misplaced options are refused.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "frontend/GameRunner.h"

namespace {

class MapOption : public ::testing::Test {
protected:
    MapOption() {
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        engine::Log::SetStderrEnabled(false);
    }
    ~MapOption() override {
        engine::Log::SetStderrEnabled(true);
        engine::Files::SetDataFolderOverride("");
    }
    test::ScratchFolder m_Folder;
};

TEST_F(MapOption, StartsThePrisonAndReportsTheEndOfLoading) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--floor", "0", "--frames", "90"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("summary: frames=90 "), std::string::npos) << out;
    EXPECT_NE(out.find(" map=Vulmo loading finished\n"), std::string::npos) << out;

    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--frames", "1"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(" map=Vulmo loading not finished"),
              std::string::npos);
}

TEST_F(MapOption, RefusesUnknownMapsAndMisplacedOptions) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Nowhere", "--frames", "1"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("maps with content: Vulmo"), std::string::npos);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Brinot", "--frames", "1"}), 2)
        << "no map file yet";
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--floor", "1", "--frames", "1"}), 2)
        << "--floor needs --map";
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--floor", "up", "--frames", "1"}), 2);
    EXPECT_EQ(RunGame({"cellbreak", "--headless", "--map", "Vulmo", "--test-scene", "ui", "--frames", "1"}),
              2);
}

}  // namespace
