// Filling the prison-unlocked panel.
#include "frontend/PrisonUnlockedPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/Localization.h"
#include "frontend/TitleScreen.h"
#include "world/MapsConfiguration.h"

// Fills the panel's labels and picture from a map record and passes the Okay press to the title
// screen, which does the closing. Populate has to run before the panel is shown, or it displays
// its previous content.
ENGINE_REGISTER_COMPONENT(PrisonUnlockedPanel)

void PrisonUnlockedPanel::DescribeFields(engine::FieldTable<PrisonUnlockedPanel>& f) {
    ENGINE_FIELD(f, m_TitleScreen);
    ENGINE_FIELD(f, m_TitleLabel);
    ENGINE_FIELD(f, m_DescriptionLabel);
    ENGINE_FIELD(f, m_Image);
}

void PrisonUnlockedPanel::Populate(int mapIndex) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (!maps || mapIndex < 0 || mapIndex >= static_cast<int>(maps->MapsInfo.size())) return;
    const MapData& m = maps->MapsInfo[static_cast<size_t>(mapIndex)];
    if (m_TitleLabel) m_TitleLabel->SetText(Localization::Get(m.LocalisePrisonName));
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(Localization::Get(m.LocalisePrisonDesc));
    // Only the sprite name changes; unlike the list's background, the atlas stays as the scene set
    // it.
    if (m_Image) m_Image->SetSpriteName(m.ScreenshotSpriteName);
}

void PrisonUnlockedPanel::OnOkayButton() {
    if (m_TitleScreen) m_TitleScreen->DismissPrisonUnlocked();
}
