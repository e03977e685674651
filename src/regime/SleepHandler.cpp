// The night without a save.
#include "regime/SleepHandler.h"

#include "engine/core/Log.h"

void SleepHandler::SleepNoSave() {
    ++s_SleepsWithoutSave;
    engine::Log::Info("the night passes without a save");
}
