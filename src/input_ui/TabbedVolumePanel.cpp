// Notebook tabs.
#include "input_ui/TabbedVolumePanel.h"

#include "engine/core/ComponentRegistry.h"

// Passes entries on to the tab's volume and empties it on close, before the base close tells the
// parent. Closing goes through the virtual ClearVolume, so a subclass's override runs then too.
ENGINE_REGISTER_COMPONENT(TabbedVolumePanel)

void TabbedVolumePanel::DescribeFields(engine::FieldTable<TabbedVolumePanel>& f) {
    f.Inherit<TabbedPanel>();
    ENGINE_FIELD(f, m_Volume);
}

bool TabbedVolumePanel::AddEntry(const BaseEntryDataPackage* data) {
    BaseVolume* v = m_Volume.Get();
    return v && v->AddEntry(data);
}

void TabbedVolumePanel::ClearVolume() {
    if (BaseVolume* v = m_Volume.Get()) v->Clear();
}

void TabbedVolumePanel::OnClose() {
    ClearVolume();
    TabbedPanel::OnClose();
}
