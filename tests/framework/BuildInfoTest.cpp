// Build constants from the build, the build-number label, the target line and timed removal.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/UILabel.h"
#include "framework/BuildInfo.h"
#include "framework/BuildTargetNotifier.h"
#include "framework/DestroySelf.h"

namespace build_info_test {

// Checks the build constants against the values compiled in, then follows them into the engine:
// the generated text asset, the label that shows it and the log line naming the target. A last
// test covers timed removal of objects. The component tests set up objects under a TestApp and run
// frames before they look at the result.
TEST(BuildInfo, ConstantsComeFromTheBuild) {
    EXPECT_STREQ(BuildInfo::Version(), CELLBREAK_VERSION);
    // The whole string has to match: "3fa9" passes, "3fa" is too short and capital letters fail.
    EXPECT_TRUE(std::regex_match(BuildInfo::Commit(), std::regex("[0-9a-f]{4,40}|unknown")))
        << BuildInfo::Commit();
    EXPECT_STRNE(BuildInfo::BuildType(), "");
    EXPECT_STRNE(BuildInfo::BuildTarget(), "");
}

TEST(BuildInfo, LabelShowsTheBuildAsset) {
    test::TestApp app;
    auto* asset = engine::Resources::Load<engine::TextAsset>(BuildInfo::kBuildAsset);
    ASSERT_NE(asset, nullptr) << "the build writes the asset into the generated resources";
    EXPECT_EQ(asset->GetText(), std::string(BuildInfo::Version()) + " (" + BuildInfo::Commit() + ", " +
                                    BuildInfo::BuildType() + ")");

    engine::GameObject* go = engine::GameObject::Create("Version");
    auto* label = go->AddComponent<engine::UILabel>();
    // The old text shows that the component replaces what the label held.
    label->SetText("old");
    go->AddComponent<BuildInfo>();
    app.Frames(1);
    EXPECT_EQ(label->GetText(), "Build#" + asset->GetText());

    // Without a label nothing happens; a label set in the editor may sit on another object.
    engine::GameObject::Create("Bare")->AddComponent<BuildInfo>();
    auto* elsewhere = engine::GameObject::Create("Elsewhere")->AddComponent<engine::UILabel>();
    auto* info = engine::GameObject::Create("Info")->AddComponent<BuildInfo>();
    // Lives on the stack and is handed over by address, so it has to outlast the frame below. Both
    // fields are set before that frame runs.
    engine::TextAsset custom("7");
    info->BuildReader = &custom;
    info->BuildLabel = elsewhere;
    app.Frames(1);
    EXPECT_EQ(elsewhere->GetText(), "Build#7");
}

TEST(BuildTargetNotifier, LogsTheTarget) {
    test::TestApp app;
    // The sink has to exist before the frame in which the line is logged.
    engine::MemoryLogSink log;
    engine::GameObject::Create("Notifier")->AddComponent<BuildTargetNotifier>();
    app.Frames(1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, std::string("Build Target is: ") + BuildInfo::BuildTarget()));
}

TEST(DestroySelf, RemovesItsObjectAfterTheChosenTime) {
    test::TestApp app(0.1);
    // Both objects get both times and differ only in the flag, so the moment of removal shows
    // which time was used.
    auto make = [](const char* name, bool timer) {
        auto* d = engine::GameObject::Create(name)->AddComponent<DestroySelf>();
        d->animLength = 0.5f;
        d->fTimerLength = 1.0f;
        d->bTimerBased = timer;
        // The Ref tests false once the object is destroyed, where a plain pointer would dangle.
        return engine::Ref<engine::GameObject>(d->GetGameObject());
    };
    auto anim = make("anim", false);
    auto timer = make("timer", true);
    // With steps of 0.1 the checks fall at 0.4, 0.6 and 1.1 seconds, clear of the limits at 0.5
    // and 1.0.
    app.Frames(4);
    EXPECT_TRUE(anim && timer);
    app.Frames(2);
    EXPECT_FALSE(anim) << "gone after animLength";
    EXPECT_TRUE(timer);
    app.Frames(5);
    EXPECT_FALSE(timer) << "gone after fTimerLength";
}

}  // namespace build_info_test
