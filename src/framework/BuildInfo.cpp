// Build constants and the build-number label.
#include "framework/BuildInfo.h"

#include "BuildInfoConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(BuildInfo)

const char* BuildInfo::Version() {
    return CELLBREAK_BUILD_VERSION;
}
const char* BuildInfo::Commit() {
    return CELLBREAK_BUILD_COMMIT;
}
int BuildInfo::VersionCode() {
    return CELLBREAK_BUILD_COMMIT_COUNT;
}
const char* BuildInfo::BuildType() {
    return CELLBREAK_BUILD_TYPE;
}
const char* BuildInfo::BuildTarget() {
    return CELLBREAK_BUILD_TARGET;
}

void BuildInfo::Start() {
    if (!BuildReader) BuildReader = engine::Resources::Load<engine::TextAsset>(kBuildAsset);
    if (!BuildLabel) BuildLabel = GetComponent<engine::UILabel>();
    if (BuildReader && BuildLabel) BuildLabel->SetText("Build#" + BuildReader->GetText());
}
