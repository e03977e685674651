// Showing, pulsing and hiding the tile highlight.
#include "regime/WorldObjectHighlighter.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"

// Fades a sprite in over a chosen spot, optionally pulses it, and fades it out again. Show and
// Hide mostly just switch m_VisibilityState, and Update moves the alpha towards it frame by frame.
// The alpha lives in the renderer's own colour, which is read back each frame, so a fade can turn
// round midway without a jump. Without a renderer and a sprite, Show, Hide and Update do nothing.
ENGINE_REGISTER_COMPONENT(WorldObjectHighlighter)

void WorldObjectHighlighter::DescribeFields(engine::FieldTable<WorldObjectHighlighter>& f) {
    ENGINE_FIELD(f, m_SpriteAtlas);
    ENGINE_FIELD(f, m_SpriteName);
    ENGINE_FIELD(f, m_FadeSpeed);
    ENGINE_FIELD(f, m_bPulse);
    ENGINE_FIELD(f, m_PulseRate);
    ENGINE_FIELD(f, m_PulseMagnitude);
    ENGINE_FIELD(f, m_Colorise);
}

void WorldObjectHighlighter::Awake() {
    engine::SpriteRenderer* renderer = Sprite();
    // A sprite already on the renderer wins over the one named in the fields.
    if (!renderer || renderer->GetSprite() || m_SpriteName.empty()) return;
    renderer->SetSprite(engine::ArtLibrary::GetSprite(m_SpriteAtlas, m_SpriteName));
    if (!renderer->GetSprite())
        engine::Log::Warning(
            "no highlight sprite " + m_SpriteAtlas + "/" + m_SpriteName + "; the highlight stays hidden",
            "WorldObjectHighlighter");
}

void WorldObjectHighlighter::Start() {
    if (engine::SpriteRenderer* renderer = Sprite()) {
        renderer->SetEnabled(false);
        m_VisibilityState = Visibility::Off;
    }
}

engine::SpriteRenderer* WorldObjectHighlighter::Sprite() const {
    return GetComponent<engine::SpriteRenderer>();
}

void WorldObjectHighlighter::Show(engine::Vector3 position, std::string_view sortingLayerName,
                                  std::optional<engine::Vector2> size) {
    engine::SpriteRenderer* renderer = Sprite();
    if (!renderer || !renderer->GetSprite()) return;
    // Coming back from a fade-out keeps the present alpha; only a highlight that was off starts
    // from 0.
    if (m_VisibilityState == Visibility::FadingOut) {
        m_VisibilityState = Visibility::FadingIn;
    } else if (m_VisibilityState == Visibility::Off) {
        engine::Color c = m_Colorise;
        c.a = 0.0f;
        renderer->SetColor(c);
        m_VisibilityState = Visibility::FadingIn;
        renderer->SetEnabled(true);
    }
    // An empty name keeps the current sorting layer. Position and scale below are set in every
    // state, so a visible highlight moves at once without a new fade.
    if (!sortingLayerName.empty()) renderer->SetSortingLayerName(sortingLayerName);
    const engine::Vector2 s = size.value_or(engine::Vector2::one());
    GetTransform()->SetPosition(position);
    GetTransform()->SetLocalScale({s.x, s.y, 1.0f});
}

void WorldObjectHighlighter::Hide(bool immediately) {
    engine::SpriteRenderer* renderer = Sprite();
    if (!renderer || !renderer->GetSprite()) return;
    if (immediately) {
        engine::Color c = m_Colorise;
        c.a = 0.0f;
        renderer->SetColor(c);
        m_VisibilityState = Visibility::Off;
        renderer->SetEnabled(false);
    } else if (m_VisibilityState == Visibility::FadingIn || m_VisibilityState == Visibility::On) {
        m_VisibilityState = Visibility::FadingOut;
    }
}

void WorldObjectHighlighter::Update() {
    engine::SpriteRenderer* renderer = Sprite();
    if (!renderer || !renderer->GetSprite()) return;
    const float dt = engine::Time::DeltaTime();
    engine::Color c = renderer->GetColor();
    switch (m_VisibilityState) {
        case Visibility::Off:
            return;
        case Visibility::FadingIn: {
            // m_FadeSpeed is alpha per second: at 4, a frame of 0.02 s adds 0.08. The target is
            // the alpha of m_Colorise, not 1.
            const float alpha = c.a + m_FadeSpeed * dt;
            if (m_Colorise.a <= alpha) {
                m_VisibilityState = Visibility::On;
                // Picks the time at which the sine is 1, so the pulse joins the end of the fade
                // smoothly. A rate of 2 gives about 0.785, and 0.785 * 2 is a quarter turn. A rate
                // of 0 would divide by zero, so the time is then 0.
                m_t = m_PulseRate != 0.0f ? std::numbers::pi_v<float> / 2.0f / m_PulseRate : 0.0f;
                c.a = m_Colorise.a;
            } else {
                c.a = alpha;
            }
            break;
        }
        case Visibility::On: {
            // Without a pulse the colour left by the fade-in simply stays.
            if (!m_bPulse) return;
            // Starts at the top of the sine so the pulse begins at full alpha.
            const float wave = (std::sin(m_t * m_PulseRate) + 1.0f) / 2.0f;
            c = m_Colorise;
            // The magnitude is how deep the pulse dips: with 0.4 and a full alpha of 1, it swings
            // between 0.6 and 1.
            c.a = m_Colorise.a * (1.0f - m_PulseMagnitude + m_PulseMagnitude * wave);
            m_t += dt;
            break;
        }
        case Visibility::FadingOut: {
            const float alpha = c.a - m_FadeSpeed * dt;
            if (alpha <= 0.0f) {
                m_VisibilityState = Visibility::Off;
                // The renderer is switched off only once the alpha has run out, so the fade can be
                // seen to its end.
                renderer->SetEnabled(false);
                c.a = 0.0f;
            } else {
                c.a = alpha;
            }
            break;
        }
        default:
            engine::Log::Error(" TileHighlighter is in a unknown state! ", GetName());
            return;
    }
    renderer->SetColor(c);
}
