// Set-up of the slide-in panel, sizing and small-widget tests: a 1280 x 720 UI root and helpers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "InputUiFixture.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace inputui {

class WidgetsTest : public InputUiTest {
public:
    WidgetsTest() {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        root = engine::UIRoot::Create("UI Root", 720);
        Frame();
    }

    // An object under the UI root (or parent), on the UI layer; inactive ones wait for their
    // fields to be set before they wake.
    engine::GameObject* Object(const char* name, engine::Transform* parent = nullptr, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? parent : root->GetTransform());
        go->SetLayer(root->GetGameObject()->GetLayer());
        go->SetActive(active);
        return go;
    }

    // An atlas of 8 x 8 sprites with these names, in this order.
    static std::shared_ptr<engine::UIAtlas> Atlas(const std::vector<std::string>& names) {
        auto tex = engine::Texture::Create(8, 8, "widgets test atlas", engine::Color32{255, 255, 255, 255});
        std::vector<engine::UIAtlas::SpriteData> sprites;
        for (const std::string& n : names) sprites.push_back({n, {0, 0, 8, 8}});
        return engine::UIAtlas::Create(tex, sprites);
    }

    engine::UIRoot* root = nullptr;
};

}  // namespace inputui
