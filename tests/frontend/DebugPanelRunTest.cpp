// The developers' panel through the runner's door: guards off and three presses of the money button.
#include <gtest/gtest.h>

#include "ScriptRun.h"

namespace {

TEST(DebugPanelRun, GuardsOffAndMoneyThreeTimes) {
    const test::ScriptRun run = test::RunScript("debug_panel.input", {"--map", "Vulmo", "--debug-panel"});
    ASSERT_TRUE(run.Completed()) << run.Report();
    EXPECT_EQ(run.Number("after", "money") - run.Number("before", "money"), 600) << run.Report();
}

}  // namespace
