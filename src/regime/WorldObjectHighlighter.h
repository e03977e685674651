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

// On a child of the world floors manager, with a sprite renderer. Show fades the sprite in to
// m_Colorise; once full its alpha pulses (down to 1 - m_PulseMagnitude of full, at m_PulseRate
// radians per second, starting full); Hide fades it out, or hides it at once.
class WorldObjectHighlighter : public engine::Component {
public:
    enum class Visibility { Off = 0, FadingIn = 1, On = 2, FadingOut = 3 };

    // The sprite a renderer without one takes at start, by atlas and name ("" for none).
    std::string m_SpriteAtlas;
    std::string m_SpriteName;
    // Alpha change per second while fading.
    float m_FadeSpeed = 10.0f;
    bool m_bPulse = true;
    float m_PulseRate = 1.0f;
    // 0 no pulse, 1 from full down to nothing.
    float m_PulseMagnitude = 1.0f;
    // The colour and full alpha.
    engine::Color m_Colorise = engine::Color::white();
    // Pulse time.
    float m_t = 0.0f;
    Visibility m_VisibilityState = Visibility::Off;

    // Fades in at the position (from Off or while fading out; already shown it only moves),
    // scaled to the size (1 x 1 when none is given); a non-empty layer name becomes the sprite's
    // sorting layer. Nothing without a sprite renderer that has a sprite.
    void Show(engine::Vector3 position, std::string_view sortingLayerName,
              std::optional<engine::Vector2> size = std::nullopt);
    // Fades out (from FadingIn or On), or hides at once from any state.
    void Hide(bool immediately);
    bool IsShown() const { return m_VisibilityState != Visibility::Off; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void DescribeFields(engine::FieldTable<WorldObjectHighlighter>& f);

private:
    engine::SpriteRenderer* Sprite() const;
};
