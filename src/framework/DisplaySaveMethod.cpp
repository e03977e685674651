// The save-format debug label.
#include "framework/DisplaySaveMethod.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/SaveGame.h"

ENGINE_REGISTER_COMPONENT(DisplaySaveMethod)

void DisplaySaveMethod::DescribeFields(engine::FieldTable<DisplaySaveMethod>& f) {
    ENGINE_FIELD(f, m_Label);
}

void DisplaySaveMethod::Start() {
    SaveGame* registry = SaveGame::Instance();
    if (!m_Label || !registry) return;
    m_Label->SetText(registry->IsNewSaveSystem() ? "Save System: New" : "Save System: Original");
}
