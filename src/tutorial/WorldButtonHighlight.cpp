// The tutorial's world marker and the two-version screen switcher.
#include "tutorial/WorldButtonHighlight.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "input_ui/ControllerMapping.h"

// Places a marker over a target and picks the button picture that suits the current input.
// SetTarget stores one button per input kind and activates the object, RefreshButton chooses
// between them, and LateUpdate keeps the marker on the target until it goes away. A focus event
// from ControllerMapping forces a refresh, so a marker already on screen changes too. The switcher
// uses the same controller test, but only when it is enabled.
ENGINE_REGISTER_COMPONENT(WorldButtonHighlight)
ENGINE_REGISTER_COMPONENT(IsControllerTutorialSwitcher)

namespace {
// Without a ControllerMapping the answer is false, which selects the on-screen buttons.
bool ControllerMode() {
    ControllerMapping* mapping = ControllerMapping::instance();
    return mapping && mapping->isControllerFocusedAndNotRunningFireTV();
}

}  // namespace

std::vector<std::shared_ptr<engine::Sprite>> WorldButtonHighlight::LoadPictures(
    const std::vector<std::string>& names, const std::string& owner) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& path : names) {
        const size_t slash = path.rfind('/');
        std::shared_ptr<engine::Sprite> sprite;
        // Both sides of the last slash must have text: "HUD/Icons/A" splits into "HUD/Icons" and
        // "A", while "A", "/A" and "HUD/" leave the sprite null.
        if (slash != std::string::npos && slash > 0 && slash + 1 < path.size())
            sprite = engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
        if (!sprite) engine::Log::Error("the button picture \"" + path + "\" is missing", owner);
        // A null is stored as well, because the position in the list is the button's value;
        // skipping it would shift the later pictures.
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

void WorldButtonHighlight::DescribeFields(engine::FieldTable<WorldButtonHighlight>& f) {
    ENGINE_FIELD(f, m_arrow_image_name);
    ENGINE_FIELD(f, m_button_image_names);
    ENGINE_FIELD(f, m_button_image_names_Controller);
    ENGINE_FIELD(f, m_button_image);
    ENGINE_FIELD(f, m_arrow_image);
    ENGINE_FIELD(f, m_offset);
    ENGINE_FIELD(f, m_ControllerButtonSize);
    ENGINE_FIELD(f, m_NonControllerButtonSize);
}

void WorldButtonHighlight::Awake() {
    // Lists that already hold pictures are kept, and names are loaded only into empty ones.
    if (m_button_images.empty())
        m_button_images = LoadPictures(m_button_image_names, GetGameObject()->GetName());
    if (m_button_images_Controller.empty())
        m_button_images_Controller =
            LoadPictures(m_button_image_names_Controller, GetGameObject()->GetName());
    if (engine::SpriteRenderer* arrow = m_arrow_image.Get();
        arrow && !arrow->GetSprite() && !m_arrow_image_name.empty()) {
        auto pictures = LoadPictures({m_arrow_image_name}, GetGameObject()->GetName());
        // LoadPictures returns one entry per name, so front() exists here even when the picture is
        // missing.
        arrow->SetSprite(pictures.front());
    }
    if (engine::SpriteRenderer* button = m_button_image.Get()) {
        m_CurrentButton = Button::none;
        button->SetSprite(nullptr);
        button->SetEnabled(false);
    }
    if (ControllerMapping* mapping = ControllerMapping::instance()) {
        // The mapping is remembered so that OnDestroy removes the callback, which captures this
        // component, from the same object it was added to.
        m_Mapping = mapping;
        // The refresh is forced because both inputs may want the same button, say A; the value
        // would then look unchanged and the old picture and scale would stay.
        m_FocusKey = mapping->onControllerFocusChanged.Add([this](bool) { RefreshButton(true); }, this);
    }
}

void WorldButtonHighlight::OnDestroy() {
    if (ControllerMapping* mapping = m_Mapping.Get(); mapping && m_FocusKey)
        mapping->onControllerFocusChanged.Remove(m_FocusKey);
    m_FocusKey = 0;
}

void WorldButtonHighlight::RefreshButton(bool forceRefresh) {
    const bool controller = ControllerMode();
    const Button wanted = controller ? m_Controllerbutton : m_NonControllerButton;
    if (wanted == m_CurrentButton && !forceRefresh) return;
    if (engine::SpriteRenderer* renderer = m_button_image.Get()) {
        renderer->GetTransform()->SetLocalScale(controller ? m_ControllerButtonSize
                                                           : m_NonControllerButtonSize);
        const auto& pictures = controller ? m_button_images_Controller : m_button_images;
        const int index = static_cast<int>(wanted);
        // Button::none is -1 and lands here, as does a value beyond the loaded list; both hide the
        // renderer.
        if (index < 0 || index >= static_cast<int>(pictures.size())) {
            renderer->SetSprite(nullptr);
            renderer->SetEnabled(false);
        } else {
            renderer->SetSprite(pictures[index]);
            renderer->SetEnabled(true);
        }
    }
    m_CurrentButton = wanted;
}

void WorldButtonHighlight::SetTarget(engine::Transform* value, Button nonControllerButton,
                                     Button controllerButton) {
    m_NonControllerButton = nonControllerButton;
    m_Controllerbutton = controllerButton == Button::none ? nonControllerButton : controllerButton;
    // The buttons are stored before this because RefreshButton reads them. Activation comes before
    // the refresh because Awake blanks the button, and would wipe the picture if it ran
    // afterwards.
    SetTarget(value);
    RefreshButton(false);
    SetArrowState(true);
}

// Leaves the stored buttons alone, so a marker moved with this overload keeps its current picture;
// null hides it.
void WorldButtonHighlight::SetTarget(engine::Transform* value) {
    m_target = value;
    GetGameObject()->SetActive(value != nullptr);
}

void WorldButtonHighlight::RemoveTarget() {
    m_target.Reset();
    GetGameObject()->SetActive(false);
}

void WorldButtonHighlight::SetArrowState(bool active) {
    if (engine::SpriteRenderer* arrow = m_arrow_image.Get()) arrow->SetEnabled(active);
}

void WorldButtonHighlight::LateUpdate() {
    engine::Transform* target = m_target.Get();
    // A target whose destruction has only been requested already counts as gone, so the marker
    // does not follow it any further.
    if (!target || target->GetGameObject()->IsDestroyRequested()) {
        m_target.Reset();
        GetGameObject()->SetActive(false);
        return;
    }
    GetTransform()->SetPosition(target->GetPosition() + m_offset);
}

void IsControllerTutorialSwitcher::DescribeFields(engine::FieldTable<IsControllerTutorialSwitcher>& f) {
    ENGINE_FIELD(f, ControllerMenu);
    ENGINE_FIELD(f, NonControllerMenu);
}

// The choice is made only here, so a change of input while the screen is open shows the next time
// it is enabled.
void IsControllerTutorialSwitcher::OnEnable() {
    const bool controller = ControllerMode();
    if (engine::GameObject* go = ControllerMenu.Get()) go->SetActive(controller);
    if (engine::GameObject* go = NonControllerMenu.Get()) go->SetActive(!controller);
}
