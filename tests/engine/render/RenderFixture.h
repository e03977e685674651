// Shared set-up of the render tests: a headless app, a 64 x 64 screen and a camera showing
// world x and y from -2 to 2 at 16 pixels a unit, so world (0, 0) is pixel (32, 32).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

// Tests compare pixels with these exactly, alpha included. Black is also the background MakeCamera
// sets, so it stands for "nothing drawn here".
constexpr engine::Color32 kRed{255, 0, 0, 255};
constexpr engine::Color32 kBlue{0, 0, 255, 255};
constexpr engine::Color32 kGreen{0, 255, 0, 255};
constexpr engine::Color32 kBlack{0, 0, 0, 255};

// GoogleTest builds a new fixture for each test, so each starts with its own app and an empty
// scene. Tests build the scene with MakeCamera and Put, then look at it through Shot or the
// counters of the render module.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Layers and render settings are global and outlive the app, so they are reset before and
        // after each test to keep one test's layers or ambient light out of the next.
        engine::SortingLayers::Reset();
        engine::RenderSettings::Reset();
        render = engine::RenderModule::Get();
        // A fatal failure here makes GoogleTest skip the test body, which uses the pointer without
        // checking it.
        ASSERT_NE(render, nullptr) << "the render module is a built-in module of every application";
        render->SetScreenSize(64, 64);
    }
    void TearDown() override {
        engine::SortingLayers::Reset();
        engine::RenderSettings::Reset();
    }

    // The size is half the height of the view: 2 shows 4 units over 64 pixels, hence 16 pixels a
    // unit. Each camera gets the MainCamera tag, whatever its name.
    engine::Camera* MakeCamera(engine::Vector3 pos = {0, 0, -10}, float size = 2.0f,
                               const char* name = "Main Camera") {
        auto* go = engine::GameObject::Create(name);
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition(pos);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographicSize(size);
        cam->SetBackgroundColor(engine::Color::black());
        return cam;
    }

    // A one-colour sprite, 16 x 16 texels (one world unit), pivot at its centre.
    static std::shared_ptr<engine::Sprite> Solid(engine::Color32 c, int w = 16, int h = 16) {
        auto tex = engine::Texture::Create(w, h, "solid", c);
        return engine::Sprite::Create(tex, {0, 0, float(w), float(h)}, {0.5f, 0.5f}, 16.0f);
    }

    // Each call makes a new object, so the order of the calls is the creation order that decides
    // ties in drawing.
    engine::SpriteRenderer* Put(std::shared_ptr<engine::Sprite> sprite, engine::Vector3 pos = {},
                                const char* layer = "Default", int order = 0) {
        auto* go = engine::GameObject::Create("Sprite");
        go->GetTransform()->SetPosition(pos);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }

    // Draws a fresh pass, so the drawn, candidate and sort counts read afterwards describe this
    // picture.
    engine::Image Shot() { return render->RenderScreenToImage(); }

    // As a member it exists before SetUp runs, which is why the render module can be looked up
    // there.
    test::TestApp app;
    engine::RenderModule* render = nullptr;
};

}  // namespace rendertest
