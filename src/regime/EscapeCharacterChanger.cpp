// Registration of the escape look holder.
#include "regime/EscapeCharacterChanger.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(EscapeCharacterChanger)
