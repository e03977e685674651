// One how-to-play page: its picture and text follow the name of the page object it fills.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

// The page object (this object's parent, which the page template is placed under) is named
// after its title key, "Text.HowToPlay.Jobs": the picture is m_PictureFolder + "Jobs" and the
// text the key + ".Body". The page's objects take the page object's layer.
class HowToPlayPage : public engine::Component {
public:
    static constexpr const char* kBodySuffix = ".Body";

    std::string m_PictureFolder = "Textures/HowToPlay/";
    engine::Ref<engine::UITexture> m_Picture;
    engine::Ref<engine::UILabel> m_Body;

    // The title key this page shows: its page object's name.
    std::string Key() const;

    static void DescribeFields(engine::FieldTable<HowToPlayPage>& f);
    void Awake() override;
    void Start() override;
};
