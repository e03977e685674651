// Registration of the see-over marker, so map objects and templates can carry it.
#include "world/ObjectCanSeeOver.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ObjectCanSeeOver)
