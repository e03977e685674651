// Whether the game runs on the TV box, for the components that adapt scenes to it.
#pragma once

#include "engine/os/DeviceInfo.h"
#include "input_ui/ControllerMapping.h"

// The controller mapping's answer; before one exists, the device model's (see IsFireTVModel).
inline bool IsRunningOnAmazonPlatform() {
    if (ControllerMapping* mapping = ControllerMapping::instance()) return mapping->isRunningFireTV();
    return ControllerMapping::IsFireTVModel(engine::DeviceInfo::GetModel());
}
