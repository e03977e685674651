// Shared set-up of the UI tests: a headless app, a UI root and helpers that build widgets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace uitest {

// A screen of width x height pixels and a root of the same virtual height, so one virtual pixel
// is one screen pixel and UI (0, 0) is the middle of the screen.
class UiTest : public ::testing::Test {
public:
    void SetUp() override { Screen(200, 100); }

    void Screen(int width, int height) {
        engine::RenderModule::Get()->SetScreenSize(width, height);
        if (!root) {
            root = engine::UIRoot::Create("UI Root", height);
        } else {
            root->SetManualHeight(height);
        }
    }

    engine::GameObject* Child(engine::Transform* parent, const char* name = "Child",
                              engine::Vector3 pos = {}) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? parent : root->GetTransform());
        go->SetLayer(root->GetGameObject()->GetLayer());
        go->GetTransform()->SetLocalPosition(pos);
        return go;
    }

    engine::UIPanel* Panel(int depth, engine::Transform* parent = nullptr) {
        auto* p = Child(parent, "Panel")->AddComponent<engine::UIPanel>();
        p->SetDepth(depth);
        return p;
    }

    template <class W = engine::UIWidget>
    W* Widget(engine::Transform* parent, int w, int h, int depth = 0, engine::Vector3 pos = {}) {
        auto* x = Child(parent, "Widget", pos)->AddComponent<W>();
        x->SetDimensions(w, h);
        x->SetDepth(depth);
        return x;
    }

    // A 16 x 16 texture: a solid sprite "Solid" and a sprite "Sliced" with 4-texel borders.
    static std::shared_ptr<engine::UIAtlas> TestAtlas(engine::Color32 fill = {255, 255, 255, 255},
                                                      float pixelSize = 1.0f) {
        auto tex = engine::Texture::Create(16, 16, "test atlas", fill);
        engine::UIAtlas::SpriteData solid{"Solid", {0, 0, 16, 16}};
        engine::UIAtlas::SpriteData sliced{"Sliced", {0, 0, 16, 16}, 4, 4, 4, 4};
        return engine::UIAtlas::Create(tex, {solid, sliced}, pixelSize);
    }

    // A solid sprite of the colour filling w x h at pos.
    engine::UISprite* Solid(engine::Transform* parent, engine::Color32 color, int w, int h, int depth,
                            engine::Vector3 pos = {}) {
        auto* s = Widget<engine::UISprite>(parent, w, h, depth, pos);
        s->SetAtlas(TestAtlas(color));
        s->SetSpriteName("Solid");
        return s;
    }

    engine::UICamera* UiCamera() { return root->GetGameObject()->GetComponentInChildren<engine::UICamera>(); }

    engine::Image Shot() {
        engine::UIModule::Get()->LayoutNow();
        return engine::RenderModule::Get()->RenderScreenToImage();
    }
    // Screen pixel of UI point (x, y) for the default 1:1 set-up (image rows run downwards).
    engine::Color32 PixelAt(const engine::Image& img, int x, int y) {
        return img.GetPixel(img.Width() / 2 + x, img.Height() / 2 - y - 1);
    }

    test::TestApp app;
    engine::UIRoot* root = nullptr;
};

}  // namespace uitest
