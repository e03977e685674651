// An extra prison set's configuration.
#include "platform/DLCConfig.h"

#include "engine/core/ComponentRegistry.h"

DLCConfig* DLCConfig::m_instance = nullptr;

void DLCConfig::OnDestroy() {
    if (m_instance == this) m_instance = nullptr;
}

// A template's detached copy is never destroyed as a component: it goes with its template.
DLCConfig::~DLCConfig() {
    if (m_instance == this) m_instance = nullptr;
}

void DLCConfig::DescribeFields(engine::FieldTable<DLCConfig>& f) {
    ENGINE_FIELD(f, default_music);
}

ENGINE_REGISTER_COMPONENT(DLCConfig)
