// The marker over the thing in the world the tutorial wants used next: an arrow and the button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}
class ControllerMapping;

// Follows its target late in each frame and shows the controller's button while a controller is
// in use (not on a TV box), else the on-screen one; swaps at once when the focus changes. Shown
// exactly while it has a target; a destroyed target hides it the next frame. The pictures are
// authored as "Atlas/sprite" names, one per button value.
class WorldButtonHighlight : public engine::Component {
public:
    enum class Button : int { none = -1, A = 0, B = 1, X = 2, Y = 3, Dup = 4, Dright = 5 };

    // A controllerButton of none means the same as nonControllerButton.
    void SetTarget(engine::Transform* value, Button nonControllerButton, Button controllerButton);
    void SetTarget(engine::Transform* value);
    void RemoveTarget();
    void SetArrowState(bool active);
    void RefreshButton(bool forceRefresh);
    bool isShowing() const { return GetGameObject()->ActiveInHierarchy(); }

    Button CurrentButton() const { return m_CurrentButton; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<WorldButtonHighlight>& f);
    // The sprites of "Atlas/sprite" names, in order; a missing one is logged (naming the owner)
    // and left null.
    static std::vector<std::shared_ptr<engine::Sprite>> LoadPictures(const std::vector<std::string>& names,
                                                                     const std::string& owner);

    // "Atlas/sprite" of the arrow, given to the arrow renderer when it has no picture yet.
    std::string m_arrow_image_name;
    std::vector<std::string> m_button_image_names;
    std::vector<std::string> m_button_image_names_Controller;
    std::vector<std::shared_ptr<engine::Sprite>> m_button_images;
    std::vector<std::shared_ptr<engine::Sprite>> m_button_images_Controller;
    engine::Ref<engine::SpriteRenderer> m_button_image;
    engine::Ref<engine::SpriteRenderer> m_arrow_image;
    engine::Ref<engine::Transform> m_target;
    engine::Vector3 m_offset = engine::Vector3::zero();
    engine::Vector3 m_ControllerButtonSize = engine::Vector3::one();
    engine::Vector3 m_NonControllerButtonSize = engine::Vector3::one();
    Button m_CurrentButton = Button::none;
    Button m_NonControllerButton = Button::none;
    Button m_Controllerbutton = Button::none;

private:
    engine::Ref<ControllerMapping> m_Mapping;
    engine::EventKey m_FocusKey = 0;
};
ENGINE_ENUM_NAMES(WorldButtonHighlight::Button, none, A, B, X, Y, Dup, Dright)

// For a screen made in two versions: each time it is enabled it shows the controller version
// while a controller is in use (not on a TV box), else the other one.
class IsControllerTutorialSwitcher : public engine::Component {
public:
    void OnEnable() override;

    static void DescribeFields(engine::FieldTable<IsControllerTutorialSwitcher>& f);

    engine::Ref<engine::GameObject> ControllerMenu;
    engine::Ref<engine::GameObject> NonControllerMenu;
};
