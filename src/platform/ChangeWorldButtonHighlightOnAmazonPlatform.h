// On the TV box, the world marker on the same object shows the remote's buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Once, when created: the marker's button pictures (by WorldButtonHighlight::Button, each
// "Atlas/sprite") become these; a missing one is logged and shows nothing.
class ChangeWorldButtonHighlightOnAmazonPlatform : public engine::Component {
public:
    std::vector<std::string> m_button_image_names;

    void Awake() override;
    static void DescribeFields(engine::FieldTable<ChangeWorldButtonHighlightOnAmazonPlatform>& f);
};
