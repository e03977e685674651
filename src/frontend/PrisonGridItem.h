// One prison card of the prison lists: picture, description, map index and video preview.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frontend/MapPreview.h"

class PrisonGridItem : public engine::Component {
public:
    engine::Ref<engine::UISprite> m_ImageSprite;
    engine::Ref<engine::UILabel> m_DescriptionLabel;
    int m_MapIndex = -1;
    engine::Ref<::MapPreview> m_MapPreview;

    int MapIndex() const { return m_MapIndex; }
    ::MapPreview* MapPreview() const { return m_MapPreview.Get(); }

    // Picture and description of the map; an index outside the list only stores the index.
    void Initialise(int mapIndex);
    // Changes the picture only with a sprite widget, an atlas and a sprite name.
    void SetImage(const std::string& atlas, const std::string& sprite);
    // Sets the localised description only with a label and a key.
    void SetInfo(const std::string& description);

    static void DescribeFields(engine::FieldTable<PrisonGridItem>& f);
};
