// A notebook tab: its volume is emptied whenever the tab closes and refilled by subclasses when shown.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/BaseVolume.h"
#include "input_ui/TabbedPanel.h"

class TabbedVolumePanel : public TabbedPanel {
public:
    bool IsValidVolume() const { return static_cast<bool>(m_Volume); }
    // The volume's AddEntry; false without a volume.
    bool AddEntry(const BaseEntryDataPackage* data);
    virtual void ClearVolume();
    // Empties the volume, then the tab's close.
    void OnClose() override;
    virtual void OnClickCallback(engine::GameObject* /*context*/) {}

    static void DescribeFields(engine::FieldTable<TabbedVolumePanel>& f);

    engine::Ref<BaseVolume> m_Volume;
};
