// The notebook's favours tab: the accepted favours, and dropping one after a yes/no question.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "input_ui/TabbedVolumePanel.h"
#include "jobs/QuestTypeEnum.h"

class QuestCommon;

// The list is rebuilt whenever the tab shows or resumes, so a favour that ended meanwhile is
// not listed; an entry whose favour ended does nothing when pressed. Yes to "Text.Quest.UI.cancel"
// drops the favour (a failure: the giver's opinion and the failed counter).
class FavoursTab : public TabbedVolumePanel {
public:
    static const char* IconOf(QuestTypeEnum kind);

    bool AlwaysShow() override { return true; }
    void OnShow() override;
    void OnResume() override;
    void OnHide() override;
    void SetupFavoursVolume();
    void OnClickCallback(engine::GameObject* o) override;
    void OnMessageBoxCallback(int result);
    void onPageLeft() {}
    void onPageRight() {}
    // The number of entries the last rebuild added.
    int EntryCount() const { return m_entries; }

    static void DescribeFields(engine::FieldTable<FavoursTab>& f);

    engine::Ref<engine::GameObject> m_no_Favour_entries;
    engine::Ref<QuestCommon> m_selected_quest;
    bool m_bCloseOnHide = true;

private:
    int m_entries = 0;
};
