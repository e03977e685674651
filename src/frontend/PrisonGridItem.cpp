// Filling a prison card.
#include "frontend/PrisonGridItem.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/Localization.h"
#include "world/MapsConfiguration.h"

// Fills a card from one MapsConfiguration entry: Initialise looks the entry up and passes its
// parts to SetImage and SetInfo, which leave their widgets untouched when given nothing.
ENGINE_REGISTER_COMPONENT(PrisonGridItem)

void PrisonGridItem::DescribeFields(engine::FieldTable<PrisonGridItem>& f) {
    ENGINE_FIELD(f, m_ImageSprite);
    ENGINE_FIELD(f, m_DescriptionLabel);
    ENGINE_FIELD(f, m_MapPreview);
}

void PrisonGridItem::Initialise(int mapIndex) {
    m_MapIndex = mapIndex;
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    // The index is already stored at this point. With five maps 0 to 4 pass; -1 or 5 leaves
    // picture and text as they were.
    if (!maps || mapIndex < 0 || mapIndex >= static_cast<int>(maps->MapsInfo.size())) return;
    const MapData& m = maps->MapsInfo[static_cast<size_t>(mapIndex)];
    SetImage(m.Atlas, m.SpriteName);
    SetInfo(m.LocalisePrisonDesc);
}

void PrisonGridItem::SetImage(const std::string& atlas, const std::string& sprite) {
    if (!m_ImageSprite || atlas.empty() || sprite.empty()) return;
    m_ImageSprite->SetAtlas(atlas);
    m_ImageSprite->SetSpriteName(sprite);
}

void PrisonGridItem::SetInfo(const std::string& description) {
    // The map entry holds a localisation key, not text to show.
    if (m_DescriptionLabel && !description.empty())
        m_DescriptionLabel->SetText(Localization::Get(description));
}
