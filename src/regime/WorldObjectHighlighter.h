// The tile highlight: a sprite shown over the tile the player is about to act on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

// On a child of the world floors manager, with a sprite renderer. The fade in and out comes with
// the regime's highlight; until then showing and hiding are immediate.
class WorldObjectHighlighter : public engine::Component {
public:
    // The sprite a renderer without one takes at start, by atlas and name ("" for none).
    std::string m_SpriteAtlas;
    std::string m_SpriteName;

    // Places the sprite at the position on that sorting layer, scaled to the size (1 x 1 when none
    // is given), and shows it; nothing without a sprite renderer that has a sprite.
    void Show(engine::Vector3 position, std::string_view sortingLayerName,
              std::optional<engine::Vector2> size = std::nullopt);
    // Hides the sprite (immediately or by fading, both at once for now).
    void Hide(bool immediately);
    bool IsShown() const { return m_Shown; }

    void Awake() override;
    static void DescribeFields(engine::FieldTable<WorldObjectHighlighter>& f);

private:
    engine::SpriteRenderer* Sprite() const;
    bool m_Shown = false;
};
