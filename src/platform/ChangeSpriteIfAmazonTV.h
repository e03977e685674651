// On the TV box, the sprite widget on the same object shows another sprite of its atlas.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Once, when created; an empty name changes nothing, and so does an object without a sprite
// widget.
class ChangeSpriteIfAmazonTV : public engine::Component {
public:
    std::string newSpriteName;

    void Awake() override;
    static void DescribeFields(engine::FieldTable<ChangeSpriteIfAmazonTV>& f);
};
