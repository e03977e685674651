// Registration of the test-only components that the spawn fixture templates name.
#include "SpawnTestUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"

using spawntest::SignalReceiver;
using spawntest::SpawnRecord;

ENGINE_REGISTER_COMPONENT(SpawnRecord)
ENGINE_REGISTER_COMPONENT(SignalReceiver)
ENGINE_REGISTER_MESSAGE(SignalReceiver, "SetState", &SignalReceiver::SetState);
