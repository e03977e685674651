// The nights the player sleeps through.
#pragma once

// So far the night without a save that follows a transfer; sleeping at bed time comes with the
// regime.
class SleepHandler {
public:
    // Lets the night pass without saving: so far logged and counted.
    static void SleepNoSave();
    static int SleepsWithoutSave() { return s_SleepsWithoutSave; }

private:
    static inline int s_SleepsWithoutSave = 0;
};
