// Registration of the table-use marker.
#include "regime/UsableFromTable.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UsableFromTable)
