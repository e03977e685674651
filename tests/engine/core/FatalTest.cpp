// The fatal path and the error type of outside data.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestApp.h"
#include "engine/core/Application.h"
#include "engine/core/Fatal.h"
#include "engine/core/SourceError.h"

namespace {

// The test main's handler throws: a programmer's error fails the test that reached it.
TEST(Fatal, ReachesTheHandlerInsteadOfAborting) {
    // Current() fails only while no application exists, so one left over from another test would
    // spoil the check below.
    ASSERT_EQ(engine::Application::CurrentOrNull(), nullptr);
    try {
        engine::Application::Current();
        // FAIL records the failure and returns without throwing, so the catch below cannot swallow
        // it.
        FAIL() << "Current() without an application returned";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no Application is running"), std::string::npos) << e.what();
    }
    test::TestApp app;
    // The constructor itself must throw, while the first application is still running.
    EXPECT_THROW(engine::Application second{engine::ApplicationOptions{}}, std::logic_error);
    EXPECT_EQ(&engine::Application::Current(), &app.App()) << "the refused second one must not take over";
}

TEST(SourceError, ToStringLeavesOutWhatIsUnknown) {
    // Fields not named in a row keep their defaults, which ToString treats as unknown.
    struct Case {
        engine::SourceError error;
        const char* text;
    };
    const Case cases[] = {
        {{.File = "a.tmx", .Line = 12, .Element = "layer", .Message = "bad"}, "a.tmx:12: <layer>: bad"},
        {{.File = "a.xml", .Line = 3, .Column = 14, .Message = "malformed XML: x"},
         "a.xml:3:14: malformed XML: x"},
        {{.File = "a.xml", .Column = 14, .Message = "m"}, "a.xml: m"},
        {{.File = "a.xml", .Message = "m"}, "a.xml: m"},
        {{.Line = 7, .Message = "m"}, "line 7: m"},
        {{.Element = "b", .Message = "m"}, "<b>: m"},
        {{.Message = "m"}, "m"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.ToString(), c.text);
}

}  // namespace
