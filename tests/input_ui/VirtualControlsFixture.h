// Set-up of the on-screen control tests: a 1280 x 720 screen, a UI root of the same height, the
// level's controls from their template, a profile store in a scratch folder, fingers and a probe.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputUiFixture.h"
#include "engine/core/Files.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIRoot.h"
#include "framework/ExtendedSave.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/VirtualInputs.h"

namespace controls {

// Runs a callback in every Update after the controls' own (it is created after them), where a
// game component would read the facade.
class Probe : public engine::Component {
public:
    std::function<void()> each;
    void Update() override {
        if (each) each();
    }
};

class ControlsTest : public inputui::InputUiTest {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/VirtualControls";

    ControlsTest() {
        engine::Files::SetDataFolderOverride(m_Folder / "data");
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        In().SetScreenSize(1280, 720);
        root = engine::UIRoot::Create("UI Root", 720);
    }
    ~ControlsTest() override {
        engine::Files::SetDataFolderOverride("");
        VirtualInputs::OnControlSchemeChanged.Clear();
    }

    // The profile store on a persistent object; it loads in the next frame's late phase.
    ExtendedSave* Store() {
        if (!store) store = engine::GameObject::Create("Persist")->AddComponent<ExtendedSave>();
        return store;
    }

    // The controls under the root. With before set, the tree is made inactive, before() may
    // change fields, then it is activated (its Awake and Start run then).
    VirtualInputs* MakeControls(const std::function<void(VirtualInputs&)>& before = {}) {
        const auto* t = engine::Resources::Load<engine::Template>(kTemplate);
        EXPECT_NE(t, nullptr) << kTemplate;
        if (!t) return nullptr;
        engine::InstantiateOptions o;
        o.parent = root->GetTransform();
        if (before) o.active = false;
        auto roots = engine::InstantiateTree(t->GetTree(), o, false);
        if (roots.empty()) return nullptr;
        // The controls are on the level's UI layer: the root's camera draws and hits it too.
        engine::Camera* cam = root->GetGameObject()->GetComponentInChildren<engine::Camera>();
        cam->SetCullingMask(cam->GetCullingMask() | (1u << roots.front()->GetLayer()));
        auto* vi = roots.front()->GetComponent<VirtualInputs>();
        if (before) {
            before(*vi);
            roots.front()->SetActive(true);
        }
        probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
        return vi;
    }

    // Finger events, applied at the next frame's input poll; positions in screen pixels.
    void Finger(int id, engine::Vector2 at, engine::TouchPhase phase) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Touch;
        e.device = engine::InputEvent::kScriptTouch;
        e.finger = id;
        e.x = at.x;
        e.y = at.y;
        e.phase = phase;
        In().Queue(e);
    }
    void Mouse(engine::InputEvent::Type type, engine::Vector2 at, int button = 0) {
        engine::InputEvent e;
        e.type = type;
        e.code = button;
        e.x = at.x;
        e.y = at.y;
        In().Queue(e);
    }
    // A tap: down in one frame, up in the next.
    void Tap(engine::Vector2 at, int id = 0) {
        Finger(id, at, engine::TouchPhase::Began);
        Frame();
        Finger(id, at, engine::TouchPhase::Ended);
        Frame();
    }

    // The screen pixel of an object's position (UI world units are virtual pixels).
    engine::Vector2 ScreenOf(const engine::GameObject* go) const {
        engine::UICamera* cam = root->GetGameObject()->GetComponentInChildren<engine::UICamera>();
        return cam->WorldToScreenPoint(go->GetTransform()->GetPosition());
    }
    static engine::GameObject* Find(VirtualInputs* vi, const char* path) {
        engine::Transform* t = vi->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetGameObject() : nullptr;
    }

    // Names whose button went down / up in the frames since the last Clear, one entry per frame
    // and name, read through the facade.
    void Watch(std::vector<std::string> names) {
        probe->each = [this, names] {
            for (const std::string& n : names) {
                if (PlatformInput::GetButtonDown(n)) downs.push_back(n);
                if (PlatformInput::GetButtonUp(n)) ups.push_back(n);
            }
        };
    }

    engine::UIRoot* root = nullptr;
    ExtendedSave* store = nullptr;
    Probe* probe = nullptr;
    std::vector<std::string> downs;
    std::vector<std::string> ups;
};

}  // namespace controls
