// The build target line.
#include "framework/BuildTargetNotifier.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/BuildInfo.h"

ENGINE_REGISTER_COMPONENT(BuildTargetNotifier)

void BuildTargetNotifier::Start() {
    engine::Log::Info(std::string("Build Target is: ") + BuildInfo::BuildTarget());
}
