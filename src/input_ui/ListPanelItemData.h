// The data of one row of a static list.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

struct ListPanelItemData {
    // Called with the row's own object when its button is clicked.
    using Callback = std::function<void(engine::GameObject*)>;

    // Atlas sprite name, title and subtitle; empty ones hide their widget.
    std::string ui_sprite;
    std::string ui_label_tile;
    std::string ui_label_subtitle;
    // A picture for the row's 2D sprite widget; null hides it.
    std::shared_ptr<engine::Sprite> UI2dSprite;
    // Null: the row's button is disabled.
    Callback button_callback;
    int identifier = 0;
};
