// Registration of the sample component classes.
#include "SampleComponents.h"

int Sample::s_Awakes = 0;
std::vector<std::string> Probe::s_Log;

ENGINE_REGISTER_COMPONENT(Sample)
ENGINE_REGISTER_COMPONENT(Extended)
ENGINE_REGISTER_COMPONENT(Inheriting)
ENGINE_REGISTER_COMPONENT(Marker)
ENGINE_REGISTER_COMPONENT(Probe)
