// The title scene's panel announcing a newly unlocked prison.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class TitleScreen;

class PrisonUnlockedPanel : public engine::Component {
public:
    engine::Ref<TitleScreen> m_TitleScreen;
    engine::Ref<engine::UILabel> m_TitleLabel;
    engine::Ref<engine::UILabel> m_DescriptionLabel;
    engine::Ref<engine::UISprite> m_Image;

    // Name, description and announcement picture of the map; nothing for an index outside the list.
    void Populate(int mapIndex);
    void OnOkayButton();

    static void DescribeFields(engine::FieldTable<PrisonUnlockedPanel>& f);
};
