// Offering the map's main escape point to the monitor.
#include "regime/MainEscapePoint.h"

#include "engine/core/ComponentRegistry.h"
#include "regime/IllegalActivityMonitor.h"

ENGINE_REGISTER_COMPONENT(MainEscapePoint)

void MainEscapePoint::Awake() {
    if (IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find()) monitor->SetMainEscapePoint(this);
}
