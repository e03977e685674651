// The notebook's favours tab, its entries and their data.
#include "hud/FavoursTab.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "framework/Localization.h"
#include "hud/EntryFavours.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

// ---------------------------------------------------------------- the package

void FavoursDataPackage::Copy(const BaseEntryDataPackage& data) {
    const auto* other = dynamic_cast<const FavoursDataPackage*>(&data);
    // Both the class and the type tags must say favour; on a mismatch this package keeps its old
    // contents.
    if (!other || !IsType(PackageType::Favour) || !data.IsType(PackageType::Favour)) return;
    BaseEntryDataPackage::Copy(data);
    m_strSprite = other->m_strSprite;
    m_strDescription = other->m_strDescription;
    m_ID = other->m_ID;
    m_CallBack = other->m_CallBack;
}

void FavoursDataPackage::Clear() {
    if (!IsType(PackageType::Favour)) return;
    BaseEntryDataPackage::Clear();
    m_strSprite.clear();
    m_strDescription.clear();
    m_ID = 0;
    // Without the callback a press on the cleared entry does nothing.
    m_CallBack = nullptr;
}

// ---------------------------------------------------------------- the entry

void EntryFavours::Awake() {
    if (auto* b = GetComponentInChildren<engine::UIButton>(true))
        b->Clicked().Add(this, &EntryFavours::OnPressed);
}

bool EntryFavours::SetEntryData(const BaseEntryDataPackage* data) {
    // A refusal comes before any change, so the entry keeps its previous data and look.
    if (!data || !data->IsType(BaseEntryDataPackage::PackageType::Favour) || !IsValid()) return false;
    // The entry keeps its own copy, so the caller's package may be a local that dies after the
    // call.
    m_Data.Copy(*data);
    if (engine::UISprite* icon = m_Icon.Get()) icon->SetSpriteName(m_Data.m_strSprite);
    if (engine::UILabel* label = m_Description.Get()) label->SetText(m_Data.m_strDescription);
    GetGameObject()->SetActive(true);
    SetAsUsed();
    return true;
}

void EntryFavours::CheckValid() {
    // Only the description label is required; an entry without an icon still works, as
    // SetEntryData skips it.
    if (m_Description) SetValid();
}

void EntryFavours::Clear() {
    // Read before the base class clears, so the test below sees the state the entry had when the
    // call began.
    const bool used = IsUsed();
    BasePageEntry::Clear();
    if (!used) return;
    if (engine::UILabel* label = m_Description.Get()) label->SetText("");
    m_Data.Clear();
    SetAsFree();
}

void EntryFavours::OnPressed() {
    if (m_Data.m_CallBack) m_Data.m_CallBack(GetGameObject());
}

void EntryFavours::DescribeFields(engine::FieldTable<EntryFavours>& f) {
    f.Inherit<BasePageEntry>();
    ENGINE_FIELD(f, m_Icon);
    ENGINE_FIELD(f, m_Description);
}

ENGINE_REGISTER_COMPONENT(EntryFavours)

// ---------------------------------------------------------------- the tab

const char* FavoursTab::IconOf(QuestTypeEnum kind) {
    switch (kind) {
        case QuestTypeEnum::BeatUp:
            return "FistIcon";
        case QuestTypeEnum::RetrieveItem:
            return "ProfileIcon";
        case QuestTypeEnum::GiveItem:
            return "MinionFollwIcon";
        case QuestTypeEnum::Distraction:
            return "TalkIcon";
    }
    return "";
}

void FavoursTab::OnShow() {
    TabbedVolumePanel::OnShow();
    // The rebuild lists favours only while the object is active in the hierarchy, so it follows
    // the base class's own show handling.
    SetupFavoursVolume();
}

void FavoursTab::OnResume() {
    TabbedVolumePanel::OnResume();
    SetupFavoursVolume();
}

void FavoursTab::OnHide() {
    // A hide normally pops the tab off the panel manager. While the yes/no question is pending the
    // flag is false, and the hide takes the plain BasePanel path instead, so the tab is not popped
    // from under its own question.
    if (m_bCloseOnHide) {
        if (UIPanelManager* m = UIPanelManager::Instance()) m->PopPanel(this);
        return;
    }
    BasePanel::OnHide();
}

void FavoursTab::SetupFavoursVolume() {
    // Reset before the validity test, so EntryCount answers 0 when there is no usable volume.
    m_entries = 0;
    if (!IsValidVolume()) return;
    // Old entries go first; otherwise each show or resume would list the same favours again.
    ClearVolume();
    const QuestManager* manager = QuestManager::GetInstance();
    if (manager && GetGameObject()->ActiveInHierarchy()) {
        for (const auto& q : manager->activeQuests) {
            engine::GameObject* go = q.Get();
            const QuestCommon* quest = go ? go->GetComponent<QuestCommon>() : nullptr;
            // The active list can still hold a favour that has ended or whose object is gone.
            if (!quest || quest->HasEnded()) continue;
            FavoursDataPackage package;
            package.m_strSprite = IconOf(quest->type);
            package.m_strDescription = QuestCommon::GetQuestDiscription(quest);
            package.m_CallBack = [this](engine::GameObject* o) { OnClickCallback(o); };
            package.m_ID = go->GetInstanceID();
            // Counts only the entries that were accepted, so the "no favours" object also shows
            // when every favour was turned down.
            if (AddEntry(&package)) ++m_entries;
        }
    }
    if (engine::GameObject* none = m_no_Favour_entries.Get()) none->SetActive(m_entries == 0);
}

void FavoursTab::OnClickCallback(engine::GameObject* o) {
    const EntryFavours* entry = o ? o->GetComponent<EntryFavours>() : nullptr;
    const QuestManager* manager = QuestManager::GetInstance();
    if (!entry || !manager) return;
    QuestCommon* chosen = nullptr;
    for (const auto& q : manager->activeQuests) {
        // The entry stores an instance id, not a pointer, so a favour that has left the list since
        // the last rebuild is simply not found.
        if (engine::GameObject* go = q.Get(); go && go->GetInstanceID() == entry->GetFavourID())
            chosen = go->GetComponent<QuestCommon>();
    }
    if (!chosen || chosen->HasEnded()) return;
    m_selected_quest = chosen;
    // Must be cleared before the box opens, because a hide of this tab would otherwise pop it.
    // OnMessageBoxCallback sets it again for every answer.
    m_bCloseOnHide = false;
    MessageBox::ShowSmall(MessageBoxButtons::YesNo_Buttons, "Text.Quest.UI.cancel",
                          [this](int32_t result) { OnMessageBoxCallback(result); });
}

void FavoursTab::OnMessageBoxCallback(int result) {
    m_bCloseOnHide = true;
    // Zero and negative results keep the favour; only a positive one drops it.
    if (result <= 0) return;
    // The favour may be gone by the time the answer arrives, hence the test.
    if (QuestCommon* quest = m_selected_quest.Get()) quest->QuestFailed(true);
    m_selected_quest = nullptr;
    // Rebuilds at once, so the ended favour leaves the list while the tab stays open.
    SetupFavoursVolume();
}

void FavoursTab::DescribeFields(engine::FieldTable<FavoursTab>& f) {
    f.Inherit<TabbedVolumePanel>();
    ENGINE_FIELD(f, m_no_Favour_entries);
}

ENGINE_REGISTER_COMPONENT(FavoursTab)
