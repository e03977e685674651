// Memory-manager tuning hook called once at start-up by the persistent root object.
#pragma once

class LibGC_Setting {
public:
    // Nothing to tune on this platform.
    static void ConfigureLibGC() {}
};
