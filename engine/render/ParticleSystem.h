// A simple particle system: coloured squares (or a sprite) emitted from its object, moving and fading.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem final : public Renderer {
public:
    // Settings; values below 0 count as 0.
    float emissionRate = 10.0f;  // particles per second while playing
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 1.0f;     // world units per second, in a random direction
    float startSize = 0.1f;      // world units across
    Color startColor = Color::white();
    Color endColor = Color::white();  // the colour at the end of a particle's life
    Vector2 gravity;                  // world units per second squared
    float duration = 1.0f;            // seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    std::shared_ptr<Sprite> sprite;  // null draws squares

    // Starts (or resumes) emitting from the beginning of a cycle.
    void Play();
    // Stops emitting; particles already out live on unless clear is set.
    void Stop(bool clear = false);
    // Removes every particle now.
    void Clear();
    // Emits n particles at once (also while stopped).
    void Emit(int n);
    // Emitting (between Play and Stop, or until a non-looping cycle ends).
    bool IsPlaying() const { return m_Playing; }
    // Playing or with particles still alive.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    float GetTime() const { return m_Time; }

    void Start() override;
    void Update() override;
    bool GetWorldBounds(Rect& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
    };

    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    float m_Time = 0.0f;
    float m_EmitDebt = 0.0f;
};

}  // namespace engine
