// A renderer's picture named in a template, for child pictures the map cannot set.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Sets the own SpriteRenderer's picture from m_Sprite ("Atlases/Name/Sprite") on creation. A path
// outside the data folders, without an atlas, or naming no sprite is logged and draws nothing.
class AuthoredSprite : public engine::Component {
public:
    std::string m_Sprite;

    void Awake() override;

    static void DescribeFields(engine::FieldTable<AuthoredSprite>& f);
};
