// Favours.
#include "jobs/QuestCommon.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(QuestCommon)
