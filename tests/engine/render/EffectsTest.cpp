// Line renderer and particle system.
#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace rendertest {
namespace {

TEST_F(RenderTest, LineRendererDrawsThroughItsPoints) {
    MakeCamera();
    auto* line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    // A right angle: along the x axis to the centre, then straight up. Pixel rows count downwards,
    // so (32, 10) lies above the centre at about y = 1.4.
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}});
    line->SetWidth(0.25f);
    line->SetColor(engine::Color::red());
    engine::Image img = Shot();
    EXPECT_EQ(img.GetPixel(10, 32), kRed) << "on the first segment";
    EXPECT_EQ(img.GetPixel(32, 10), kRed) << "on the second segment";
    EXPECT_EQ(img.GetPixel(10, 10), kBlack);
    // The line is 0.25 units or 4 pixels wide, so eight pixels below the first segment is already
    // clear of it.
    EXPECT_EQ(img.GetPixel(10, 40), kBlack);

    // A segment needs two points, so the renderer drops out of the drawn count altogether.
    line->SetPositionCount(1);
    Shot();
    EXPECT_EQ(render->GetDrawnCount(), 0) << "one point draws nothing";

    // Local points follow the object.
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->SetUseWorldSpace(false);
    line->GetTransform()->SetPosition({0, 1, 0});
    img = Shot();
    EXPECT_EQ(img.GetPixel(32, 16), kRed);
    EXPECT_EQ(img.GetPixel(32, 32), kBlack);
}

TEST_F(RenderTest, ParticleSystemPlaysStopsAndClears) {
    MakeCamera();
    auto* go = engine::GameObject::Create("Dust");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->emissionRate = 60.0f;
    ps->startLifetime = 0.5f;
    // Without speed the particles stay on the emitter, so the centre pixel is sure to be covered.
    ps->startSpeed = 0.0f;
    ps->startSize = 0.5f;
    // Equal start and end colours keep the colour constant over a particle's life, so it can be
    // compared exactly at any age.
    ps->startColor = ps->endColor = engine::Color::green();
    app.Frames(10);
    EXPECT_TRUE(ps->IsPlaying()) << "plays on start";
    EXPECT_GT(ps->GetParticleCount(), 5);
    EXPECT_EQ(Shot().GetPixel(32, 32), kGreen);
    // The whole system counts as one renderer, however many particles it holds.
    EXPECT_EQ(render->GetDrawnCount(), 1);

    ps->Stop();
    int before = ps->GetParticleCount();
    app.Frames(1);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_LE(ps->GetParticleCount(), before) << "no new particles once stopped";
    // Playing means still emitting; alive also covers the particles left over after the stop.
    EXPECT_TRUE(ps->IsAlive());
    // Long enough to outlast the lifetime of half a second, so even the youngest particle is gone.
    app.Frames(40);
    EXPECT_EQ(ps->GetParticleCount(), 0) << "the rest die out";
    EXPECT_FALSE(ps->IsAlive());

    // Emitting by hand works on a stopped system and counts at once, without a frame in between.
    ps->Emit(3);
    EXPECT_EQ(ps->GetParticleCount(), 3);
    ps->Clear();
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_EQ(Shot().GetPixel(32, 32), kBlack);

    // A cycle that does not loop stops by itself.
    ps->loop = false;
    ps->duration = 0.1f;
    ps->Play();
    // The frames have to outlast the cycle of 0.1 seconds but not the 0.5 seconds a particle
    // lives, so emission has ended while particles remain.
    app.Frames(12);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_GT(ps->GetParticleCount(), 0);
}

TEST_F(RenderTest, ParticleSystemCapsItsCount) {
    auto* ps = engine::GameObject::Create("Many")->AddComponent<engine::ParticleSystem>();
    // It has to be cleared before the first frame; the last check shows that the frame then leaves
    // the system stopped.
    ps->playOnAwake = false;
    ps->maxParticles = 10;
    ps->Emit(50);
    // No frame has run yet, so it is Emit itself that keeps to the limit and drops the other 40.
    EXPECT_EQ(ps->GetParticleCount(), 10);
    app.Frames(1);
    EXPECT_FALSE(ps->IsPlaying());
}

}  // namespace
}  // namespace rendertest
