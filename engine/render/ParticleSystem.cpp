// Particle emission, motion and drawing.
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

// Simulates particles in world space and draws each as a sprite or a plain rectangle. Update first
// turns the elapsed time into a whole number of new particles, then ages and moves all of them and
// removes the expired, so new ones take their first step in the same frame. Play restarts the
// clock and drops the emission remainder, but leaves living particles alone.
ENGINE_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Start() {
    // A system that is already playing, or whose clock has moved, is not restarted.
    if (playOnAwake && !m_Playing && m_Time == 0.0f) Play();
}

void ParticleSystem::Play() {
    m_Playing = true;
    m_Time = 0.0f;
    m_EmitDebt = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    m_Playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    if (m_Particles.empty()) return;
    m_Particles.clear();
    BoundsChanged();
}

void ParticleSystem::Emit(int n) {
    Vector2 origin = GetTransform()->GetPosition();
    int cap = std::max(maxParticles, 0);
    // Particles over the cap are dropped, not saved for later: with 998 alive, a cap of 1000 and n
    // = 5, two appear.
    for (int i = 0; i < n && static_cast<int>(m_Particles.size()) < cap; ++i) {
        float a = Random::Range(0.0f, 2.0f * Mathf::PI);
        float speed = std::max(startSpeed, 0.0f);
        m_Particles.push_back({origin,
                               {std::cos(a) * speed, std::sin(a) * speed},
                               0.0f,
                               std::max(startLifetime, 0.0f),
                               std::max(startSize, 0.0f)});
    }
    if (n > 0) BoundsChanged();
}

void ParticleSystem::Update() {
    float dt = Time::DeltaTime();
    if (m_Playing) {
        m_Time += dt;
        float emitTime = dt;
        if (!loop && m_Time >= duration) {
            // Only the part of the frame before the end emits: duration 1.0, dt 0.1 and m_Time
            // 1.04 leave 0.06 seconds.
            emitTime = std::max(0.0f, dt - (m_Time - duration));
            m_Playing = false;
        } else if (loop && duration > 0.0f && m_Time >= duration) {
            m_Time = std::fmod(m_Time, duration);
        }
        // The fraction carries over between frames: at rate 10 and dt 0.016 the debt grows by
        // 0.16, so the seventh frame reaches 1.12, emits one particle and keeps 0.12.
        m_EmitDebt += std::max(emissionRate, 0.0f) * emitTime;
        int n = static_cast<int>(m_EmitDebt);
        m_EmitDebt -= static_cast<float>(n);
        Emit(n);
    }
    if (m_Particles.empty()) return;
    for (Particle& p : m_Particles) {
        p.age += dt;
        // Velocity changes before position, so the step already includes this frame's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    BoundsChanged();
}

bool ParticleSystem::GetWorldBounds(Rect& out) const {
    if (m_Particles.empty()) return false;
    float minX = Mathf::Infinity, minY = Mathf::Infinity, maxX = -Mathf::Infinity, maxY = -Mathf::Infinity;
    for (const Particle& p : m_Particles) {
        float h = p.size * 0.5f;
        minX = std::min(minX, p.position.x - h);
        maxX = std::max(maxX, p.position.x + h);
        minY = std::min(minY, p.position.y - h);
        maxY = std::max(maxY, p.position.y + h);
    }
    out = Rect::MinMax(minX, minY, maxX, maxY);
    return true;
}

void ParticleSystem::Draw(DrawContext& ctx) {
    const Material& mat = *GetSharedMaterial();
    BlendMode blend = mat.GetShader()->GetBlendMode();
    float z = GetTransform()->GetPosition().z;
    const ViewTransform& v = ctx.view;
    for (const Particle& p : m_Particles) {
        // Avoids dividing by a zero lifetime; such a particle shows endColor.
        float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        Color32 c = Color32::From(ctx.Shade(Color::Lerp(startColor, endColor, t), mat, p.position));
        Vector2 d = v.ToDevice({p.position.x, p.position.y, z});
        float w = std::max(p.size * v.pixelsPerUnitX, 1.0f), h = std::max(p.size * v.pixelsPerUnitY, 1.0f);
        Rect dst{std::round(d.x - w * 0.5f), std::round(d.y - h * 0.5f), std::round(w), std::round(h)};
        if (sprite && sprite->GetTexture()) {
            ctx.device->DrawTexture(*sprite->GetTexture(), sprite->GetRect(), dst, c, blend);
        } else {
            ctx.device->FillRect(dst, c, blend);
        }
    }
}

}  // namespace engine
