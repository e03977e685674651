// The build's version, commit, type and target, and the label that shows the build number.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/UILabel.h"

// The constants come from the build (cmake/BuildInfo.cmake, refreshed at every build); the text
// asset "BuildXB1" is written by the same step into the generated resources as
// "<version> (<commit>, <build type>)".
class BuildInfo : public engine::Component {
public:
    static constexpr const char* kBuildAsset = "BuildXB1";

    // "0.1.0".
    static const char* Version();
    // The short commit hash, or "unknown" when the build had no git work tree.
    static const char* Commit();
    // The number of commits behind the build (the build number); 0 when it had no git work tree.
    static int VersionCode();
    // "Debug", "Release", "RelWithDebInfo"...
    static const char* BuildType();
    // The store or platform target: "DESKTOP_LINUX" on Linux desktops (CELLBREAK_BUILD_TARGET at
    // configure time overrides it, e.g. "GOOGLE_PLAY").
    static const char* BuildTarget();

    // Set at start from kBuildAsset when not set in the editor.
    engine::TextAsset* BuildReader = nullptr;
    // The label (the object's own when not set in the editor); without the asset it keeps its
    // text.
    engine::Ref<engine::UILabel> BuildLabel;

    // Label text "Build#" + the asset's text.
    void Start() override;

    static void DescribeFields(engine::FieldTable<BuildInfo>& f) {
        ENGINE_FIELD(f, BuildReader);
        ENGINE_FIELD(f, BuildLabel);
    }
};
